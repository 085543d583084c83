#include "player_ai/Passing.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "engine/Log.h"
#include "player_ai/PlayerSkillsTestSupport.h"

namespace RugbyBase::PlayerBehavior {
namespace {

using Direction = PassAction::Direction;

void ExpectNear(const Engine::Vector2 actual, const Engine::Vector2 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
}

TEST(PassingRulesTest, TurnsByYawTowardPlusX) {
    ExpectNear(PassingRules::TurnByYaw({0.0f, 1.0f}, 90.0f), {1.0f, 0.0f});
    ExpectNear(PassingRules::TurnByYaw({0.0f, 1.0f}, -90.0f), {-1.0f, 0.0f});
}

TEST(PassingRulesTest, MeetingPointLeadsTheReceiverAndFallsBackWhenItCannotMeet) {
    float time = 0.0f;
    ExpectNear(PassingRules::MeetingPoint({10.0f, 0.0f}, {0.0f, 0.0f}, {0.0f, 0.0f}, 10.0f, time), {10.0f, 0.0f});
    EXPECT_NEAR(time, 1.0f, 1e-4f);
    // The receiver runs away at 20 m/s from a ball at 10 m/s: it goes to where he stands, in finite time.
    const Engine::Vector2 point = PassingRules::MeetingPoint({10.0f, 0.0f}, {20.0f, 0.0f}, {0.0f, 0.0f}, 10.0f, time);
    ExpectNear(point, {10.0f, 0.0f});
    EXPECT_TRUE(std::isfinite(time));
    EXPECT_NEAR(time, 1.0f, 1e-4f);
}

TEST(PassingRulesTest, AMeetingBeyondTheThrowsReachIsMovedBackAlongTheReceiversLine) {
    float time = 0.0f;
    // A receiver 10 m across running up-field at 9 m/s from a ball at 10 m/s: they would meet
    // after 2.29 s, 20.6 m up-field. With 1.5 s of flight the ball goes 15 m instead, to the
    // receiver's line 11.18 m up-field, which he reaches first.
    const Engine::Vector2 at{10.0f, 0.0f};
    const Engine::Vector2 velocity{0.0f, 9.0f};
    const Engine::Vector2 point = PassingRules::MeetingPoint(at, velocity, {0.0f, 0.0f}, 10.0f, time, 1.5f);
    ExpectNear(point, {10.0f, std::sqrt(125.0f)});
    EXPECT_NEAR(time, 1.5f, 1e-4f);
    EXPECT_LT(point.y / velocity.y, time);
    // Within reach the true meeting point stands.
    PassingRules::MeetingPoint(at, velocity, {0.0f, 0.0f}, 10.0f, time, 3.0f);
    EXPECT_NEAR(time, 10.0f / std::sqrt(19.0f), 1e-4f);
    // A receiver already beyond the reach: the ball goes to where he stands.
    ExpectNear(PassingRules::MeetingPoint({20.0f, 0.0f}, velocity, {0.0f, 0.0f}, 10.0f, time, 1.5f), {20.0f, 0.0f});
    EXPECT_NEAR(time, 2.0f, 1e-4f);
}

TEST(PassingRulesTest, LongestFlightLeavesSpeedToRiseAndNeverUndercutsAFlatThrow) {
    // 15 m/s at most, 12 across: 9 m/s to rise, 2 * 9 / g of flight, trimmed for drag.
    EXPECT_NEAR(PassingRules::LongestFlight(12.0f, 15.0f, 10.0f),
                PassingRules::kFlightReach * 18.0f / PassingRules::kGravity, 1e-4f);
    // No speed left to rise: the flat time over the distance.
    EXPECT_NEAR(PassingRules::LongestFlight(8.0f, 8.0f, 4.0f), 0.5f, 1e-6f);
    EXPECT_EQ(PassingRules::LongestFlight(0.0f, 8.0f, 4.0f) > 0.0f, true);
}

TEST(PassingRulesTest, UntargetedThrowDirections) {
    const Engine::Vector2 h{0.0f, 1.0f};
    ExpectNear(PassingRules::UntargetedPassDirection(h, Direction::Forward, 0.0f), {0.0f, -1.0f});  // straight back
    ExpectNear(PassingRules::UntargetedPassDirection(h, Direction::Right, 10.0f), {1.0f, 0.0f});
    ExpectNear(PassingRules::UntargetedPassDirection(h, Direction::Left, 10.0f), {-1.0f, 0.0f});
    // The offload's Forward is 160 degrees turned toward the left at r = 0.
    ExpectNear(PassingRules::UntargetedOffloadDirection(h, Direction::Forward, 0.0f),
               PassingRules::TurnByYaw(h, -160.0f));
}

class PassingTest : public Testing::PlayerSkillsFixture {
protected:
    std::shared_ptr<BaseEvent> PassEventTo(Player* const receiver) const {
        auto event = std::make_shared<BaseEvent>("PassToPlayer");
        event->ReferencePlayer = Engine::Ref<Player>(receiver);
        event->ReferenceBall = Engine::Ref<Ball>(ball);
        return event;
    }
};

TEST_F(PassingTest, APassToAPlayerTellsTheReceiverWhereAndWhenToCatch) {
    Player* const passer = MakeActingPlayer(home, {0.0f, 0.0f});
    Player* const receiver = MakePlayer(home, {-6.0f, -2.0f});
    Testing::GiveTree(receiver);
    Hold(passer);
    ASSERT_TRUE(passer->PlayerInPossession());
    const auto event = PassEventTo(receiver);
    PassToPlayerTask task;
    Bind(task, passer, event);
    task.OnStart();
    EXPECT_EQ(task.Action()->TargetPlayer.Get(), receiver);
    EXPECT_EQ(task.Action()->ThrowDirection, Direction::Left);
    EXPECT_TRUE(task.OnAnimationTrigger());
    EXPECT_FALSE(passer->PlayerInPossession());
    const auto* const catchEvent = dynamic_cast<const CatchPassEvent*>(AIOf(receiver).CurrentEventRecord().get());
    ASSERT_NE(catchEvent, nullptr);
    EXPECT_EQ(catchEvent->EventName, "CatchPass");
    EXPECT_EQ(catchEvent->ReferencePlayer.Get(), passer);
    EXPECT_FALSE(catchEvent->FromOffload);
    EXPECT_FLOAT_EQ(catchEvent->PassQuality, 1.0f);
    ASSERT_TRUE(catchEvent->ReferencePosition && catchEvent->ReferenceTime);
    ExpectNear(*catchEvent->ReferencePosition, {-6.0f, -2.0f});  // a standing receiver is met where he stands
    EXPECT_GT(*catchEvent->ReferenceTime, 0.0f);
}

TEST_F(PassingTest, APassBegunWithoutTheBallTakesItAtTheFirstTrigger) {
    Player* const passer = MakeActingPlayer(home, {0.0f, 0.0f});
    Player* const receiver = MakePlayer(home, {-6.0f, -2.0f});
    Testing::GiveTree(receiver);
    const auto event = PassEventTo(receiver);
    PassToPlayerFromRuckTask task;
    Bind(task, passer, event);
    task.OnStart();
    task.OnAnimationTrigger();
    EXPECT_TRUE(passer->PlayerInPossession());
    EXPECT_EQ(AIOf(receiver).CurrentEventRecord(), nullptr);
    task.OnAnimationTrigger();
    EXPECT_FALSE(passer->PlayerInPossession());
    EXPECT_TRUE(AIOf(receiver).IsEventActive("CatchPass"));
}

// A restart set up while the pass animation plays takes the ball back (frozen on its mark):
// the pass must leave it there, whether it began with the ball in hand or was to take it at
// its first trigger, or the passer carries the ball off and the restart is never taken.
TEST_F(PassingTest, APassLeavesTheBallToARestartSetUpBeforeItsTrigger) {
    for (const bool begunWithTheBall : {true, false}) {
        SCOPED_TRACE(begunWithTheBall ? "begun with the ball" : "begun without the ball");
        PlaceBall({0.0f, 0.1f, 0.0f});
        match->TransitionToState(Match::MatchState::Ruck);
        Player* const passer = MakeActingPlayer(home, {0.0f, 0.0f});
        Player* const receiver = MakePlayer(home, {-6.0f, -2.0f});
        Testing::GiveTree(receiver);
        if (begunWithTheBall) Hold(passer);
        const auto event = PassEventTo(receiver);
        PassToPlayerFromRuckTask task;
        Bind(task, passer, event);
        task.OnStart();
        match->SetupRestartOfPlayState(Match::MatchState::Dropout, {0.0f, -28.0f}, home);
        ASSERT_FALSE(passer->PlayerInPossession());
        for (int trigger = 0; trigger < 2; ++trigger) EXPECT_TRUE(task.OnAnimationTrigger());
        EXPECT_FALSE(passer->PlayerInPossession());
        EXPECT_EQ(ball->BallMode(), Ball::Mode::Frozen);
        EXPECT_NEAR(ball->PitchPosition().y, -28.0f, 1e-3f);
        EXPECT_EQ(AIOf(receiver).CurrentEventRecord(), nullptr);
        ball->UnfreezeBall();
    }
}

TEST_F(PassingTest, AnOffloadOfTheWrongEventKindIsRefused) {
    Player* const passer = MakePlayer(home, {0.0f, 0.0f});
    Hold(passer);
    OffloadTask task;
    task.Player = PlayerRef(passer);
    task.Event = std::shared_ptr<BaseEvent>(std::make_shared<BaseEvent>("Offload"));
    Engine::LogCapture log;
    EXPECT_EQ(task.OnUpdate(), BT::TaskStatus::Success);
    EXPECT_TRUE(passer->PlayerInPossession());
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Warning, "OffloadTask: the current event is not a PassToDirectionEvent"));
}

TEST_F(PassingTest, AnOffloadWithAnEmptyCellIsThrownUntargeted) {
    Player* const passer = MakePlayer(home, {0.0f, 0.0f});
    Hold(passer);
    auto event = std::make_shared<PassToDirectionEvent>();
    event->Direction = Direction::Right;
    event->Length = PassAction::PassLength::Offload;
    OffloadTask task;
    task.Player = PlayerRef(passer);
    task.Event = std::shared_ptr<BaseEvent>(event);
    EXPECT_EQ(task.OnUpdate(), BT::TaskStatus::Success);
    EXPECT_FALSE(passer->PlayerInPossession());
    EXPECT_FALSE(task.TargetPlayer());
}

}  // namespace
}  // namespace RugbyBase::PlayerBehavior
