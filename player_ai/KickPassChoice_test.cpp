/*
 * Checks where each kick task aims, what SolveKick makes of a target, and how posted events share
 * or keep their variables. The target tests call TargetPosition directly, while the posting tests
 * run OnStart and then OnUpdate, since the first fills EventValues and the second posts it to
 * ResultEvent. The fixture's pitch has touch lines at 35 and try lines at 50, and the away side
 * heads toward -y, which explains the signs in the expected values.
 */
#include "player_ai/KickPassChoice.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/Random.h"
#include "match/ProjectileHelpers.h"
#include "player_ai/PlayerAITestSupport.h"
#include "player_ai/UtilityScoring.h"

namespace RugbyBase::PlayerBehavior {
namespace {

class KickPassChoiceTest : public Testing::PlayerAIFixture {
protected:
    // Serves the tasks that have a Match variable; FireAIKickEvent has none and is set up by
    // AimKick.
    template <class T>
    void Bind(T& task, Player* kicker) {
        task.Match = Engine::Ref<RugbyBase::Match>(match);
        task.Ball = Engine::Ref<RugbyBase::Ball>(ball);
        task.Player = PlayerRef(kicker);
        // Air correction would bend angle and speed, so it is off and the expected values follow
        // from geometry alone.
        task.CorrectForWind = false;
        task.ResultEvent = std::shared_ptr<BaseEvent>();
    }
    // A kick by kicker toward (0, 20), posting into a slot of its own.
    void AimKick(FireAIKickEvent& task, Player* kicker) {
        task.Ball = Engine::Ref<RugbyBase::Ball>(ball);
        task.Player = PlayerRef(kicker);
        task.CorrectForWind = false;
        task.ResultEvent = std::shared_ptr<BaseEvent>();
        task.TargetPosition = Engine::Vector2(0.0f, 20.0f);
    }
    // Call it only after OnUpdate has posted. A posted event of another type makes the reference
    // cast throw std::bad_cast, which fails the test.
    static const KickEvent& Posted(const SharedBaseEvent& result) {
        return dynamic_cast<const KickEvent&>(*result.Value());
    }
};

TEST_F(KickPassChoiceTest, KickToTouchAimsBeyondTheNearTouchLine) {
    Player* const kicker = MakePlayer(home, {-5.0f, 10.0f});
    FireAIKickToTouchEvent task;
    Bind(task, kicker);
    EXPECT_FLOAT_EQ(task.TargetPosition().x, -38.5f);  // 35 m half-width x 1.1
    EXPECT_FLOAT_EQ(task.TargetPosition().y, 10.0f);   // YFromPlayer 0: straight across

    // The kicker stands on the centre line, so neither touch line is nearer. His y moves with his
    // heading: 45 + 10 x -1 = 35.
    Player* const central = MakePlayer(away, {0.0f, 45.0f});
    FireAIKickToTouchEvent centralTask;
    Bind(centralTask, central);
    centralTask.YFromPlayer = 10.0f;  // away side heads toward -y
    EXPECT_FLOAT_EQ(centralTask.TargetPosition().x, 38.5f);  // sign of 0 is +1
    EXPECT_FLOAT_EQ(centralTask.TargetPosition().y, 35.0f);
}

TEST_F(KickPassChoiceTest, KickToAreaResolvesEachModeTeamRelative) {
    Player* const kicker = MakePlayer(away, {3.0f, -20.0f});
    FireAIKickToAreaEvent task;
    Bind(task, kicker);
    task.MinimumX = 5.0f;
    task.MaximumX = 15.0f;
    // The line offset is taken away from both bounds: 5 - 35 = -30 and 15 - 35 = -20, the range
    // checked in the loop.
    task.MinimumXMode = task.MaximumXMode = FireAIKickToAreaEvent::OffsetMode::NegativePitchLineOffset;
    task.MinimumY = 7.0f;
    task.MaximumY = 7.0f;
    task.MinimumYMode = task.MaximumYMode = FireAIKickToAreaEvent::OffsetMode::PlayerOffset;
    // X is random, so several draws are checked against the bounds, while y has equal bounds and
    // must come out the same each time.
    for (int i = 0; i < 20; ++i) {
        const Engine::Vector2 relative = task.TargetPosition() * -1.0f;  // back into the away side's frame
        EXPECT_GE(relative.x, -30.0f);
        EXPECT_LE(relative.x, -20.0f);
        EXPECT_FLOAT_EQ(relative.y, 27.0f);  // relative y 20 + 7, an equal pair gives it exactly
    }
    // The line itself plus the value: 50 + 2 = 52. GetYValue answers in the team's frame, so the
    // away side's heading does not change the sign.
    EXPECT_FLOAT_EQ(task.GetYValue(2.0f, FireAIKickToAreaEvent::OffsetMode::PitchLineOffset), 52.0f);
    EXPECT_FLOAT_EQ(task.GetXValue(2.0f, FireAIKickToAreaEvent::OffsetMode::NoOffset), 2.0f);
}

TEST_F(KickPassChoiceTest, KickToGoalAimsAtThePostsTheSideAttacks) {
    FireAIKickToGoalEvent task;
    Bind(task, MakePlayer(away, {0.0f, 0.0f}));
    EXPECT_FLOAT_EQ(task.TargetPosition().x, 0.0f);
    EXPECT_FLOAT_EQ(task.TargetPosition().y, -50.0f);
}

TEST_F(KickPassChoiceTest, AimedKickSolutionLandsAtTheTargetPlusTheExtraRange) {
    PlaceBall({0.0f, 0.1f, 0.0f});
    Player* const kicker = MakePlayer(home, {0.0f, 0.0f});
    FireAIKickEvent task;
    task.Ball = Engine::Ref<RugbyBase::Ball>(ball);
    task.Player = PlayerRef(kicker);
    task.CorrectForWind = false;
    task.TargetPosition = Engine::Vector2(0.0f, 20.0f);
    task.AdditionalRange = 5.0f;
    task.ResultEvent = std::shared_ptr<BaseEvent>();
    task.OnStart();
    ASSERT_EQ(task.OnUpdate(), BT::TaskStatus::Success);
    const KickEvent& kick = Posted(task.ResultEvent);
    EXPECT_FLOAT_EQ(kick.PitchAngle.Value(), 90.0f);
    EXPECT_FLOAT_EQ(kick.ProjectileAngle.Value(), 45.0f);
    // The range is 20 to the target plus 5 extra. The ball's height of 0.1 plays no part, as the
    // solution starts from its pitch position.
    EXPECT_NEAR(kick.Velocity.Value(), ProjectileHelpers::GetInitialProjectileSpeed(25.0f, 45.0f), 1e-4f);
    ASSERT_TRUE(kick.ReferenceDirection.has_value());
    EXPECT_NEAR(kick.ReferenceDirection->y, 1.0f, 1e-6f);
}

// Air correction stays on by default here. The expected values still hold, because a conversion
// sets elevation and speed after that step.
TEST_F(KickPassChoiceTest, ConversionKickUsesTheElevationAndMaximumSpeedWhateverTheDistance) {
    Player* const kicker = MakePlayer(home, {0.0f, 0.0f});
    KickSolutionInputs in;
    in.target = {10.0f, 30.0f};
    in.projectileAngle = 30.0f;
    in.kickToExecute = AIKickType::ConversionKick;
    const KickSolution solution = SolveKick(in, kicker, ball);
    EXPECT_FLOAT_EQ(solution.ProjectileAngle, 30.0f);
    EXPECT_FLOAT_EQ(solution.Velocity, kicker->GetMaximumKickSpeed());
}

// The extra range of 5 must not give this kick a length: scaling by it would divide by a zero
// length. The null kicker and ball also show that SolveKick works without either.
TEST_F(KickPassChoiceTest, KickAtTheBallItselfIsZero) {
    KickSolutionInputs in;
    in.target = {0.0f, 0.0f};
    in.ballPosition = {0.0f, 0.0f};
    in.additionalRange = 5.0f;
    const KickSolution solution = SolveKick(in, nullptr, nullptr);
    EXPECT_EQ(solution.PitchAngle, 0.0f);
    EXPECT_EQ(solution.Velocity, 0.0f);
    EXPECT_EQ(solution.Direction.SqrMagnitude(), 0.0f);
}

TEST_F(KickPassChoiceTest, ClonesKeepTheVariablesTheyWereGiven) {
    Player* const kicker = MakePlayer(home, {0.0f, 0.0f});
    FireAIKickEvent task;
    AimKick(task, kicker);
    task.OnStart();
    task.OnUpdate();
    // Holding this pointer is what the test rests on: the first event now has an owner besides the
    // slot, so the second kick may not write into its variables.
    const std::shared_ptr<BaseEvent> first = task.ResultEvent.Value();
    task.TargetPosition.SetValue(Engine::Vector2(20.0f, 0.0f));
    task.OnStart();
    task.OnUpdate();
    // The first kick went toward (0, 20), which is 90 degrees, and the second toward (20, 0),
    // which is 0. A shared variable would show 0 in both.
    EXPECT_FLOAT_EQ(dynamic_cast<const KickEvent&>(*first).PitchAngle.Value(), 90.0f);
    EXPECT_FLOAT_EQ(Posted(task.ResultEvent).PitchAngle.Value(), 0.0f);
}

// Once no one but the slot it goes back into holds the last kick, the next kick refills that
// record and writes its variables in place.
TEST_F(KickPassChoiceTest, AKickNoOneHoldsIsRefilledWithItsOwnVariables) {
    Player* const kicker = MakePlayer(home, {0.0f, 0.0f});
    FireAIKickEvent task;
    AimKick(task, kicker);
    task.OnAwake();
    task.OnStart();
    task.OnUpdate();
    // Raw pointers on purpose: a shared_ptr kept here would count as another holder, and the next
    // kick would no longer refill the record.
    const BaseEvent* const first = task.ResultEvent.Value().get();
    const BT::TypedVariable<float>* const pitchAngle = Posted(task.ResultEvent).PitchAngle.GetVariable().get();
    task.TargetPosition.SetValue(Engine::Vector2(20.0f, 0.0f));
    task.OnStart();
    task.OnUpdate();
    // The same record and the same variable with a new angle show that the second kick was written
    // in place.
    EXPECT_EQ(task.ResultEvent.Value().get(), first);
    EXPECT_EQ(Posted(task.ResultEvent).PitchAngle.GetVariable().get(), pitchAngle);
    EXPECT_FLOAT_EQ(Posted(task.ResultEvent).PitchAngle.Value(), 0.0f);
}

TEST_F(KickPassChoiceTest, PassChoiceNamesTheUtilitysBestReceiver) {
    Player* const receiver = MakePlayer(home, {5.0f, -2.0f});
    PassUtility utility;
    // The result is set by hand, so no scoring has to run and the test covers only the copying
    // into the event.
    utility.BestResult.Player = PlayerRef(receiver);
    FireAIPassToPlayerEvent task;
    task.Match = Engine::Ref<RugbyBase::Match>(match);
    // The task keeps a plain pointer, so the utility has to outlive it.
    task.PassUtility = &utility;
    task.ResultEvent = std::shared_ptr<BaseEvent>();
    task.OnStart();
    task.OnUpdate();
    const BaseEvent& event = *task.ResultEvent.Value();
    EXPECT_EQ(event.ReferencePlayer.Get(), receiver);
    EXPECT_EQ(event.ReferenceBall.Get(), ball);
}

}  // namespace
}  // namespace RugbyBase::PlayerBehavior
