#include "player_ai/Kicking.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/Log.h"
#include "players/PlayerMotion.h"
#include "player_ai/PlayerSkillsTestSupport.h"

namespace RugbyBase::PlayerBehavior {
namespace {

using State = Match::MatchState;
using KickType = KickEvent::KickType;

TEST(GetKickTypeTest, RestartsKickRestartsAndEverythingElseRuns) {
    const std::pair<State, KickType> cases[] = {{State::KickOff, KickType::Restart},  {State::Penalty, KickType::Restart},
                                                {State::Dropout, KickType::Restart},  {State::Conversion, KickType::Running},
                                                {State::OpenPlay, KickType::Running}, {State::Ruck, KickType::Running}};
    for (const auto& [state, expected] : cases) EXPECT_EQ(GetKickType::KickTypeFor(state), expected) << ToString(state);
}

class KickingTest : public Testing::PlayerSkillsFixture {
protected:
    static std::shared_ptr<KickEvent> Kick(const KickType type, const float pitchAngle) {
        auto event = std::make_shared<KickEvent>();
        event->Type = type;
        event->PitchAngle = pitchAngle;
        event->Velocity = 15.0f;
        return event;
    }
};

TEST_F(KickingTest, OnlyAGrubberLeavesTheKickersNavigationAlone) {
    Player* const kicker = MakeActingPlayer(home, {0.0f, 0.0f});
    Hold(kicker);
    KickTask grubber;
    Bind(grubber, kicker, Kick(KickType::Grubber, 0.0f));
    grubber.OnStart();
    EXPECT_FALSE(kicker->PlayerMotion->SkipNavigationUpdate);

    KickTask box;
    Bind(box, kicker, Kick(KickType::Box, 0.0f));
    box.OnStart();
    EXPECT_TRUE(kicker->PlayerMotion->SkipNavigationUpdate);
    EXPECT_NEAR(kicker->PlayerMotion->DesiredFacing.x, 1.0f, 1e-5f);  // pitch angle 0: toward +x
    box.OnAnimationTrigger();
    EXPECT_FALSE(kicker->PlayerMotion->SkipNavigationUpdate);
    EXPECT_FALSE(kicker->PlayerInPossession());
}

TEST_F(KickingTest, AKickOfAnotherEventKindIsRefused) {
    Player* const kicker = MakeActingPlayer(home, {0.0f, 0.0f});
    KickTask task;
    Bind(task, kicker, std::make_shared<BaseEvent>("Kick"));
    Engine::LogCapture log;
    task.OnStart();
    EXPECT_EQ(task.OnUpdate(), BT::TaskStatus::Success);
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Warning, "KickTask: the current event is not a KickEvent"));
    EXPECT_FALSE(task.Action()->IsActionActive());
}

TEST_F(KickingTest, AConversionFacesThePostsAndTakesTheBallFromItsHolder) {
    struct Case {
        Team* side;
        float angle, yaw;
    };
    for (const Case c : {Case{home, 90.0f, 0.0f}, Case{away, -90.0f, 180.0f}}) {
        Player* const holder = MakePlayer(c.side == home ? away : home, {5.0f, 5.0f});
        Hold(holder);
        Player* const kicker = MakeActingPlayer(c.side, {0.0f, 0.0f});
        PlaceBall({0.0f, 0.0f, 0.0f});
        ConversionTask task;
        Bind(task, kicker);
        task.Match = Engine::Ref<Match>(match);
        task.OnStart();
        EXPECT_TRUE(kicker->PlayerInPossession());
        EXPECT_NEAR(task.InitialAngleToGoal(), c.angle, 1e-3f);
        EXPECT_NEAR(ball->ConversionYRotation(), c.yaw, 1e-3f);
        task.OnEnd();
        kicker->PlayerPossession->DepossessBall();
    }
}

TEST_F(KickingTest, SkippingAConversionPlacesTheBallAndSucceedsAtOnce) {
    Player* const kicker = MakeActingPlayer(home, {10.0f, 30.0f});
    ConversionTask task;
    Bind(task, kicker);
    task.Match = Engine::Ref<Match>(match);
    task.OnStart();
    task.Skipped.SetValue(true);
    EXPECT_EQ(task.OnUpdate(), BT::TaskStatus::Success);
    EXPECT_FALSE(kicker->PlayerInPossession());
    EXPECT_FALSE(task.Skipped.Value());
    EXPECT_NEAR(ball->Position().y, ConversionTask::kConversionPlaceBallY, 1e-4f);
    task.OnEnd();
    EXPECT_FALSE(kicker->PlayerMotion->MaintainCurrentFacing);
}

}  // namespace
}  // namespace RugbyBase::PlayerBehavior
