// Ball-carrier steering: avoidance of defenders, the try vector and the smoothed stick input.
#include "player_ai/SteeringTasks.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

#include "engine/Mathf.h"
#include "player_ai/PlayerAITestSupport.h"

namespace RugbyBase::Testing {
namespace {

using BT::TaskStatus;
using Engine::Vector2;

class SteeringTasksTest : public PlayerAIFixture {
protected:
    // A carrier of `side` with the ball at `at`, and an avoidance task of range 10 bound to it.
    void Carry(Team* side, const Vector2 at) {
        carrier = MakePlayer(side, at, side->TeamHeading);
        GiveBall(carrier);
        avoidance.Player = PlayerBehavior::SharedPlayer(Engine::Ref<Player>(carrier));
        avoidance.Threat = 0.0f;
        avoidance.ThreatLefthandSide = 0.0f;
        avoidance.ThreatRighthandSide = 0.0f;
        avoidance.ThreatDirectlyAhead = 0.0f;
        avoidance.AvoidanceVector = Vector2::zero;
        avoidance.Intensity = 1.5f;
        avoidance.LookaheadTime = 0.0f;
        avoidance.Range = 10.0f;
        avoidance.OnStart();
    }
    // A defender of the other side at `at`, last in the ball-distance order.
    Player* Defend(const Vector2 at) {
        Team* const other = carrier->Team.Get() == home ? away : home;
        Player* const defender = MakePlayer(other, at);
        BoardOf(other).order.push_back(defender);
        return defender;
    }
    void Resample() {
        for (Player* const p : BoardOf(home).order) BlackboardOf(p).Resample();
        for (Player* const p : BoardOf(away).order) BlackboardOf(p).Resample();
    }
    Vector2 Avoid() {
        Resample();
        EXPECT_EQ(avoidance.OnUpdate(), TaskStatus::Success);
        return avoidance.AvoidanceVector.Value();
    }
    static Vector2 AtAngle(const float degrees, const float h, const float intensity) {
        const float r = degrees * Engine::Mathf::Deg2Rad;
        return Vector2(2.0f * std::sin(r), 2.0f * std::cos(r)) * h * intensity;
    }

    Player* carrier = nullptr;
    PlayerBehavior::GetPlayerAvoidanceVector avoidance;
};

// The search's run directions, worked out once, are the library's own sine and cosine of each
// angle it tries, bit for bit and in its order (the positive side first). Both are asked for
// together, as the search did: the library's paired sine and cosine may differ from its lone sine
// in the last bit.
TEST(FreeAngleDirections, AreTheLibrarySineAndCosineOfEachTriedAngle) {
    using Avoidance = PlayerBehavior::GetPlayerAvoidanceVector;
    const auto& directions = Avoidance::FreeAngleDirections();
    for (int step = 0; step < Avoidance::kFreeAngleSteps; ++step) {
        for (int side = 0; side < 2; ++side) {
            volatile float angle = (side == 0 ? 1.0f : -1.0f) * Avoidance::kFreeAngleStepDegrees *
                                   static_cast<float>(step) * Engine::Mathf::Deg2Rad;
            const float radians = angle;
            const Vector2 direct(std::sin(radians), std::cos(radians));
            const Vector2 tabled = directions[static_cast<std::size_t>(2 * step + side)];
            EXPECT_EQ(std::bit_cast<uint32_t>(tabled.x), std::bit_cast<uint32_t>(direct.x)) << step << side;
            EXPECT_EQ(std::bit_cast<uint32_t>(tabled.y), std::bit_cast<uint32_t>(direct.y)) << step << side;
        }
    }
}

TEST_F(SteeringTasksTest, NobodyInRangeRunsStraightAtTheLine) {
    for (const bool homeSide : {true, false}) {
        SetUp();
        Team* const team = homeSide ? home : away;
        Carry(team, {0.0f, 0.0f});
        Defend({0.0f, 30.0f});  // out of range: the walk stops there
        EXPECT_EQ(Avoid(), Vector2(0.0f, 3.0f) * team->TeamHeading.y);
        EXPECT_FLOAT_EQ(avoidance.Threat.Value(), 0.0f);
        EXPECT_FLOAT_EQ(avoidance.ThreatDirectlyAhead.Value(), 0.0f);
        EXPECT_EQ(avoidance.ThreatCount(), 0);
        TearDown();
    }
}

TEST_F(SteeringTasksTest, ADefenderStraightAheadSendsTheCarrierWideToThePositiveSide) {
    Carry(home, {0.0f, 0.0f});
    Defend({0.0f, 5.0f});  // R/2 ahead: threat 0.75
    EXPECT_NEAR((Avoid() - AtAngle(78.0f, 1.0f, 1.5f)).Magnitude(), 0.0f, 1e-4f);
    EXPECT_NEAR(avoidance.Threat.Value(), 0.75f, 1e-5f);
    EXPECT_NEAR(avoidance.ThreatAt(0).ThreatLevel, std::sqrt(0.75f), 1e-5f);
    EXPECT_NEAR(avoidance.ThreatDirectlyAhead.Value(), 0.75f, 1e-5f);
    EXPECT_NEAR(avoidance.ThreatLefthandSide.Value(), 0.75f, 1e-5f);  // within 22.5 of +11.25
    EXPECT_NEAR(avoidance.ThreatRighthandSide.Value(), 0.75f, 1e-5f);
}

TEST_F(SteeringTasksTest, OnTheOtherHeadingThePositiveAngleStillWins) {
    Carry(away, {0.0f, 0.0f});
    Defend({0.0f, -5.0f});
    EXPECT_NEAR((Avoid() - AtAngle(78.0f, -1.0f, 1.5f)).Magnitude(), 0.0f, 1e-4f);
}

TEST_F(SteeringTasksTest, ADefenderJustBehindIsRecordedButCostsNothingAhead) {
    Carry(home, {0.0f, 0.0f});
    Defend({0.0f, -1.0f});
    EXPECT_EQ(Avoid(), Vector2(0.0f, 3.0f));
    EXPECT_EQ(avoidance.ThreatCount(), 1);
    EXPECT_NEAR(avoidance.Threat.Value(), 0.99f, 1e-5f);
}

TEST_F(SteeringTasksTest, ADownedDefenderNeverCounts) {
    Carry(home, {0.0f, 0.0f});
    AIOf(Defend({0.0f, 1.0f})).SetIsDowned(true);
    EXPECT_EQ(Avoid(), Vector2(0.0f, 3.0f));
    EXPECT_FLOAT_EQ(avoidance.Threat.Value(), 0.0f);
}

TEST_F(SteeringTasksTest, DefendersOnEitherSideAtEqualCostLeaveThePositiveAngle) {
    Carry(home, {0.0f, 0.0f});
    Defend({-3.0f, 4.0f});
    Defend({3.0f, 4.0f});
    const Vector2 v = Avoid();
    EXPECT_GE(v.x, 0.0f);
    EXPECT_NEAR(avoidance.ThreatLefthandSide.Value(), avoidance.ThreatRighthandSide.Value(), 1e-5f);
}

// The search stops at the first direction that costs nothing, since none can cost less and a
// later tie never wins. Whatever the defenders, it picks the angle a search of every direction
// would: here worked out from the task's own threat records, with and without a free direction,
// straight ahead or off it, on either heading.
TEST_F(SteeringTasksTest, TheFreeAngleIsTheFullSearchsBest) {
    using Avoidance = PlayerBehavior::GetPlayerAvoidanceVector;
    const auto& directions = Avoidance::FreeAngleDirections();
    const auto fullSearch = [this, &directions](const float h) {
        float bestCost = std::numeric_limits<float>::infinity();
        float bestAngle = 0.0f;
        for (int step = 0; step < Avoidance::kFreeAngleSteps; ++step) {
            const float theta = Avoidance::kFreeAngleStepDegrees * static_cast<float>(step);
            const float weight = 0.5f + 0.5f * theta / Avoidance::kMaxRunAngleDegrees;
            for (int side = 0; side < 2; ++side) {
                const Vector2 direction = directions[static_cast<std::size_t>(2 * step + side)] * h;
                float cost = 0.0f;
                for (int32_t i = 0; i < avoidance.ThreatCount(); ++i) {
                    const Avoidance::ThreatRecord& threat = avoidance.ThreatAt(i);
                    cost += Engine::Mathf::Clamp01(Vector2::Dot(threat.PlayerVector, direction)) * threat.ThreatLevel;
                }
                if (cost * weight < bestCost) {
                    bestCost = cost * weight;
                    bestAngle = (side == 0 ? 1.0f : -1.0f) * theta;
                }
            }
        }
        return bestAngle;
    };
    struct Case {
        std::vector<Vector2> defenders;  // for the home side; turned about the ball for the away side
        float angle;                     // the full search's pick for the home side
    };
    const Case cases[] = {
        {{}, 0.0f},                               // nobody: straight ahead
        {{{0.0f, -1.0f}}, 0.0f},                  // just behind: straight ahead is free
        {{{0.0f, 5.0f}}, 78.0f},                  // dead ahead: nothing free
        {{{-4.33f, 2.5f}}, 32.0f},                // 60 degrees off: free from about 30 the other way
        {{{4.33f, 2.5f}}, -32.0f},                // the same on the other side
        {{{-4.33f, 2.5f}, {1.7f, 4.7f}}, 78.0f},  // both sides covered
        // Nothing free, and straight ahead the least dear.
        {{{-4.33f, 2.5f}, {0.5f, 6.0f}, {3.0f, 0.5f}}, 0.0f},
    };
    for (const bool homeSide : {true, false}) {
        for (const Case& c : cases) {
            SetUp();
            Team* const team = homeSide ? home : away;
            const float h = team->TeamHeading.y;
            Carry(team, {0.0f, 0.0f});
            for (const Vector2 at : c.defenders) Defend(at * h);
            const Vector2 avoid = Avoid();
            const float angle = fullSearch(h);
            EXPECT_FLOAT_EQ(angle, c.angle) << c.defenders.size();
            EXPECT_NEAR((avoid - AtAngle(angle, h, 1.5f)).Magnitude(), 0.0f, 1e-4f) << c.defenders.size() << angle;
            TearDown();
        }
    }
}

TEST_F(SteeringTasksTest, TheTryVectorAimsAtTheMiddleOfTheInGoalArea) {
    Player* const player = MakePlayer(away, {5.0f, 10.0f});
    PlayerBehavior::GetTryVector task;
    task.Player = PlayerBehavior::SharedPlayer(Engine::Ref<Player>(player));
    task.Result = Vector2::zero;
    task.OnStart();
    task.OnUpdate();
    EXPECT_EQ(task.Target(), Vector2(0.0f, -55.0f));
    EXPECT_EQ(task.Result.Value(), Vector2(-5.0f, -65.0f));
}

TEST_F(SteeringTasksTest, TheStickInputThinksAtItsRateAndRampsTowardItsTarget) {
    Player* const runner = MakePlayer(home, {0.0f, 0.0f});
    PlayerBehavior::OpenPlayPossessionMovementAI task;
    task.ControlledPlayer = PlayerBehavior::SharedPlayer(Engine::Ref<Player>(runner));
    task.Avoidance = Vector2::zero;
    task.TargetInputAxes = Vector2::zero;
    task.InputAxes = Vector2::zero;
    task.OldInputAxes = Vector2::zero;
    task.InterpolatedInputAxes = Vector2::zero;
    task.InputIntensity = 0.0f;
    task.ThinkTime = 0.5f;
    task.OnStart();

    constexpr float kStep = 0.125f;
    task.Step(kStep);  // thinks at once: straight up-field, (0, 2)
    EXPECT_EQ(task.TargetInputAxes.Value(), Vector2(0.0f, 2.0f));
    EXPECT_EQ(task.InterpolatedInputAxes.Value(), Vector2(0.0f, 0.75f));  // 6 per second
    EXPECT_EQ(task.InputAxes.Value(), Vector2(0.0f, 1.0f));
    EXPECT_NEAR(task.InputIntensity.Value(), 0.45f, 1e-5f);

    task.Avoidance.SetValue(Vector2(2.0f, 0.0f));  // not seen until the next think
    for (int i = 0; i < 3; ++i) task.Step(kStep);
    EXPECT_EQ(task.TargetInputAxes.Value(), Vector2(0.0f, 2.0f));
    EXPECT_EQ(task.InterpolatedInputAxes.Value(), Vector2(0.0f, 2.0f));
    EXPECT_NEAR(task.InputIntensity.Value(), 1.0f, 1e-5f);
    task.Step(kStep);  // 0.5 s after the first think
    EXPECT_EQ(task.TargetInputAxes.Value(), Vector2(2.0f, 2.0f));
    EXPECT_EQ(task.OldInputAxes.Value(), Vector2(0.0f, 1.0f));
}

TEST_F(SteeringTasksTest, NearATouchLineTheStickIsPushedInFromIt) {
    Player* const runner = MakePlayer(home, {33.0f, 0.0f});
    const Vector2 input = PlayerBehavior::OpenPlayPossessionMovementAI::NormalDirectionInput(*runner, Vector2::zero);
    // 2 m from the line, range 5: push (25 - 4) / 25 x 6 toward the middle.
    EXPECT_NEAR(input.x, -6.0f * 21.0f / 25.0f, 1e-4f);
    EXPECT_FLOAT_EQ(input.y, 2.0f);
}

}  // namespace
}  // namespace RugbyBase::Testing
