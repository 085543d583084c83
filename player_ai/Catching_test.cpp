#include "player_ai/Catching.h"

#include <gtest/gtest.h>

#include <limits>
#include <memory>

#include "engine/Log.h"
#include "match/Layers.h"
#include "player_ai/PlayerSkillsTestSupport.h"

namespace RugbyBase::PlayerBehavior {
namespace {

using Direction = CatchPassAction::Direction;

TEST(CatchRulesTest, DirectionFromTheBallsBearing) {
    struct Case {
        float angle;
        Direction expected;
    };
    // Forward below 60 degrees, a side below 140, and a ball from behind uses Left.
    const Case cases[] = {{0.0f, Direction::Forward},  {59.9f, Direction::Forward}, {60.0f, Direction::Right},
                          {-60.0f, Direction::Left},   {139.9f, Direction::Right},  {140.0f, Direction::Left},
                          {-179.0f, Direction::Left},  {175.0f, Direction::Left}};
    for (const Case& c : cases) {
        EXPECT_EQ(CatchRules::DirectionFromSignedAngle(c.angle, 60.0f, 140.0f), c.expected) << c.angle;
    }
}

TEST(CatchRulesTest, LowQualityCatchesOnlyOnAGoodRoll) {
    EXPECT_TRUE(CatchRules::WillCatch(0.3f, 0.3f, 0.1f, 0.0f));   // at LowQuality: always attempted
    EXPECT_TRUE(CatchRules::WillCatch(0.0f, 0.3f, 0.0f, 0.0f));   // quality 0, roll 0, success 0
    EXPECT_FALSE(CatchRules::WillCatch(0.0f, 0.3f, 0.1f, 0.0f));  // quality 0, roll 0, success 0.1
    EXPECT_TRUE(CatchRules::WillCatch(0.2f, 0.3f, 0.1f, 0.5f));
}

TEST(CatchRulesTest, PressureScalesTheCatchFromCloseContactToThreeMetres) {
    struct Case {
        float distance, factor;
    };
    const Case cases[] = {{0.0f, 0.6f}, {1.0f, 0.6f}, {2.0f, 0.8f}, {3.0f, 1.0f}, {std::numeric_limits<float>::infinity(), 1.0f}};
    for (const Case& c : cases) EXPECT_NEAR(CatchRules::PressureFactor(c.distance), c.factor, 1e-6f) << c.distance;
}

TEST(CatchRulesTest, AFumbleIsJudgedAlikeForBothSides) {
    // A stationary catcher: the ball's line is gone, the fumble follows the catcher's facing.
    const Engine::Vector3 homeFumble = CatchRules::FumbleDirection({0.0f, 0.0f, 0.0f}, {0.0f, 1.0f});
    const Engine::Vector3 awayFumble = CatchRules::FumbleDirection({0.0f, 0.0f, 0.0f}, {0.0f, -1.0f});
    EXPECT_TRUE(CatchRules::IsKnockOn(homeFumble, 1.0f));
    EXPECT_TRUE(CatchRules::IsKnockOn(awayFumble, -1.0f));
    EXPECT_FALSE(CatchRules::IsKnockOn(homeFumble, -1.0f));
    // A ball met head-on cancels the facing: an exactly zero direction is forward for nobody.
    const Engine::Vector3 none = CatchRules::FumbleDirection({0.0f, 0.0f, -10.0f}, {0.0f, 1.0f});
    EXPECT_FALSE(CatchRules::IsKnockOn(none, 1.0f));
    EXPECT_FALSE(CatchRules::IsKnockOn(none, -1.0f));
}

TEST(CatchRulesTest, NearestApproachOfTheBallsPath) {
    struct Case {
        Engine::Vector2 from, to;
        float nearest;
    };
    const Case cases[] = {
        {{-1.0f, 0.0f}, {1.0f, 0.0f}, 0.0f},    // through the catcher
        {{2.0f, 0.5f}, {-2.0f, 0.5f}, 0.5f},    // past him, half a metre off
        {{1.0f, 1.0f}, {3.0f, 1.0f}, 1.4142135f},  // moving away: the start is nearest
        {{0.0f, -3.0f}, {0.0f, -1.0f}, 1.0f},   // still coming: the end is nearest
        {{0.6f, 0.8f}, {0.6f, 0.8f}, 1.0f},     // not moving
    };
    for (const Case& c : cases) EXPECT_NEAR(CatchRules::NearestApproach(c.from, c.to), c.nearest, 1e-6f) << c.nearest;
}

class CatchingTest : public Testing::PlayerSkillsFixture {};

// The catch moment falls between ticks, so a ball that went through the hands in the last tick
// is caught; one that passed out of reach is not.
TEST_F(CatchingTest, TheCatchReadsTheBallsNearestApproachSinceTheLastTick) {
    struct Case {
        float across;
        bool caught;
    };
    for (const Case c : {Case{0.3f, true}, Case{0.8f, false}}) {
        Player* const catcher = MakeActingPlayer(home, {0.0f, 0.0f});
        PlaceBall({c.across, 1.3f, -1.0f});
        auto event = std::make_shared<CatchPassEvent>();
        event->ReferenceBall = Engine::Ref<Ball>(ball);
        event->ReferencePosition = Engine::Vector2(0.0f, 0.0f);
        event->ReferenceTime = 0.01f;
        event->PassQuality = 1.0f;
        CatchPassTask task;
        Bind(task, catcher, event);
        task.OnStart();
        ASSERT_TRUE(task.WillCatch());
        task.OnUpdate();
        PlaceBall({c.across, 1.3f, 1.0f});  // over a metre past him now, beyond a catch's reach
        task.AnimationTrigger = true;
        task.OnUpdate();
        EXPECT_EQ(ball->PossessionPlayer().Get() == catcher, c.caught) << c.across;
        if (ball->PossessionPlayer()) ball->PossessionPlayer()->PlayerPossession->DepossessBall();
    }
}

TEST_F(CatchingTest, AnEventOfAnotherKindIsRefusedWithoutActing) {
    Player* const catcher = MakeActingPlayer(home, {0.0f, 0.0f});
    CatchPassTask task;
    Bind(task, catcher, std::make_shared<BaseEvent>("CatchPass"));
    Engine::LogCapture log;
    task.OnStart();
    EXPECT_EQ(task.OnUpdate(), BT::TaskStatus::Success);
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Warning, "CatchPassTask: the current event is not a CatchPassEvent"));
    ASSERT_NE(task.Action(), nullptr);
    EXPECT_FALSE(task.Action()->IsActionActive());
}

TEST_F(CatchingTest, AShortFlightStartsTheCatchAtOnceOnTheCarriersLayer) {
    Player* const catcher = MakeActingPlayer(home, {0.0f, 0.0f});
    PlaceBall({0.0f, 1.3f, -3.0f});  // behind the catcher
    auto event = std::make_shared<CatchPassEvent>();
    event->EventName = "CatchPass";
    event->ReferenceBall = Engine::Ref<Ball>(ball);
    event->ReferencePosition = Engine::Vector2(0.0f, 0.0f);
    event->ReferenceTime = 0.01f;  // shorter than any catch time
    event->PassQuality = 1.0f;
    CatchPassTask task;
    Bind(task, catcher, event);
    task.OnStart();
    EXPECT_TRUE(task.WillCatch());
    EXPECT_LE(task.Delay(), 0.0f);
    EXPECT_EQ(task.Action()->CatchDirection, Direction::Left);
    EXPECT_TRUE(task.Action()->IsActionActive());
    EXPECT_EQ(catcher->GetGameObject()->Layer(), Layers::kPossessionPlayer);
}

TEST_F(CatchingTest, AMissingFlightTimeStartsTheCatchAtOnce) {
    Player* const catcher = MakeActingPlayer(home, {0.0f, 0.0f});
    auto event = std::make_shared<CatchPassEvent>();
    event->ReferenceBall = Engine::Ref<Ball>(ball);
    event->ReferenceTime = std::numeric_limits<float>::quiet_NaN();
    CatchPassTask task;
    Bind(task, catcher, event);
    task.OnStart();
    EXPECT_TRUE(task.Action()->IsActionActive());
}

TEST_F(CatchingTest, ACatchKickEndsWhenAnotherPlayerHasTheBall) {
    Player* const catcher = MakeActingPlayer(home, {0.0f, 0.0f});
    Player* const other = MakePlayer(away, {1.0f, 1.0f});
    GiveBall(other);
    auto event = std::make_shared<BaseEvent>("CatchKick");
    event->ReferenceBall = Engine::Ref<Ball>(ball);
    CatchKickTask task;
    Bind(task, catcher, event);
    task.OnStart();
    EXPECT_EQ(task.OnUpdate(), BT::TaskStatus::Success);
    EXPECT_FALSE(task.CatchStarted());
    EXPECT_EQ(ball->PossessionPlayer().Get(), other);
}

}  // namespace
}  // namespace RugbyBase::PlayerBehavior
