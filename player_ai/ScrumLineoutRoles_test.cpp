/*
 * Runs the role tasks by hand, with no behaviour tree driving them: a fixture test binds a task to
 * a player, calls OnStart and OnAnimationTrigger itself, then reads the outcome from the ball, the
 * players' messages or the lineout double. TestLineout takes the place of team tactics as the
 * match's current breakdown. It answers from entry points the test sets, and keeps what the tasks
 * report back. Both the lineout and the task's Match are in place before OnStart. The first three
 * tests need no match, as they check the aiming sums and the length comparison alone.
 */
#include "player_ai/ScrumLineoutRoles.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game_test_support/BreakdownStandIn.h"
#include "match/Breakdown.h"
#include "match/Messages.h"
#include "physics/Rigidbody.h"
#include "player_ai/PlayerSkillsTestSupport.h"

namespace RugbyBase::PlayerBehavior {
namespace {

// A lineout with a fixed thrower, catcher and delays, recording what it is told.
class TestLineout final : public Testing::BreakdownStandIn, public ILineoutRoles {
public:
    TestLineout() {
        kind = Kind::Lineout;
        // Along +x, which is infield from the mark at x = -35 that MakeLineout sets.
        facing = {1.0f, 0.0f};
        near = true;
    }

    // The entry is copied out even when the answer is false; a thrower counts as present once his
    // Player is set.
    bool GetThrowerEntryPoint(LineoutEntryPointView& out) const override {
        out = Thrower;
        return static_cast<bool>(Thrower.Player);
    }
    // LengthDecided alone decides the answer, so a test that leaves Catcher unset still gets true,
    // with an entry that names no player.
    bool GetWinningCatcher(LineoutEntryPointView& out) const override {
        out = Catcher;
        return LengthDecided;
    }
    // Unlike the two getters above, this leaves out untouched when the player is neither thrower
    // nor catcher.
    bool GetEntryPoint(const PlayerRef& player, LineoutEntryPointView& out) const override {
        for (const LineoutEntryPointView* entry : {&Thrower, &Catcher}) {
            if (entry->Player == player) {
                out = *entry;
                return true;
            }
        }
        return false;
    }
    void AdjustDelays(float, float airTime, float) override { AirTime = airTime; }
    // Keeps the name only and delivers nothing to the players, so a test checks that the event was
    // fired, not that anyone received it.
    void FireEventOnEngagers(const BaseEvent& event) override { Told.push_back(event.EventName); }

    LineoutEntryPointView Thrower, Catcher;
    bool LengthDecided = true;
    // Negative until AdjustDelays is called, so a missing call can't pass for a real air time.
    float AirTime = -1.0f;
    std::vector<std::string> Told;
};

TEST(ScrumLineoutRulesTest, TheThrowAimsOneMetreNearerTheTouchLine) {
    EXPECT_FLOAT_EQ(LineoutThrowTask::TargetX(-33.0f), -34.0f);
    // The centre line is the edge case: with a sign of 0 the aim point would stay at 0.
    EXPECT_FLOAT_EQ(LineoutThrowTask::TargetX(0.0f), 1.0f);
}

TEST(ScrumLineoutRulesTest, AThrowWithNoCatcherGoesTenMetresInfield) {
    // Infield means toward x = 0, so the ten metres are added on the negative side and taken off
    // on the positive one.
    EXPECT_FLOAT_EQ(LineoutThrowTask::UntargetedX(-35.0f), -25.0f);
    EXPECT_FLOAT_EQ(LineoutThrowTask::UntargetedX(35.0f), 25.0f);
}

TEST(ScrumLineoutRulesTest, LineoutLengthsCompareExactly) {
    CompareSharedLineoutLength compare;
    compare.Variable = LineoutLength::Long;
    compare.Value = LineoutLength::Long;
    EXPECT_EQ(compare.OnUpdate(), BT::TaskStatus::Success);
    // The same task is asked again after the change, which shows that the values are read at each
    // update and not kept from the first.
    compare.Value.SetValue(LineoutLength::Medium);
    EXPECT_EQ(compare.OnUpdate(), BT::TaskStatus::Failure);
}

class ScrumLineoutTest : public Testing::PlayerSkillsFixture {
protected:
    // The match and the test share one object, so entry points filled in after this call are still
    // seen by the task. A second call replaces the match's breakdown.
    std::shared_ptr<TestLineout> MakeLineout() {
        auto lineout = std::make_shared<TestLineout>();
        lineout->CurrentPosition = {-35.0f, 10.0f};
        match->CurrentBreakdown = lineout;
        return lineout;
    }
};

TEST_F(ScrumLineoutTest, AScrumPutInMirrorsForTheSideAttackingTheOtherWay) {
    Player* const halfBack = MakeActingPlayer(away, {0.0f, 0.0f});
    Hold(halfBack);
    ScrumPutInTask task;
    // Given relative to the side's direction of attack. For this player both x and z change sign,
    // a half turn rather than a reflection: (0.5, 0, 3) leaves as (-0.5, 0, -3).
    task.PutInRelativeVelocity = Engine::Vector3(0.5f, 0.0f, 3.0f);
    Bind(task, halfBack);
    task.OnStart();
    task.OnAnimationTrigger();
    EXPECT_FALSE(halfBack->PlayerInPossession());
    const Engine::Vector3 v = ball->Rigidbody()->Velocity();
    EXPECT_NEAR(v.x, -0.5f, 1e-4f);
    EXPECT_NEAR(v.z, -3.0f, 1e-4f);
    task.OnAnimationTrigger();  // the second trigger: ready at the back
    EXPECT_TRUE(task.ReadyAtBack());
    EXPECT_EQ(task.OnUpdate(), BT::TaskStatus::Success);
}

// A thrower left holding the ball would hold the lineout up for good.
TEST_F(ScrumLineoutTest, AThrowWithNoCatcherStillGoesIntoTheLine) {
    Player* const thrower = MakeActingPlayer(home, {-35.0f, 10.0f});
    Hold(thrower);
    auto lineout = MakeLineout();
    lineout->Thrower.Player = PlayerRef(thrower);
    // GetWinningCatcher now returns false, so the aim falls back to UntargetedX(-35) = -25. The
    // thrower and the lineout share y = 10, so the expected y fits either of them.
    lineout->LengthDecided = false;
    LineoutThrowTask task;
    Bind(task, thrower);
    task.Match = Engine::Ref<Match>(match);
    task.OnStart();
    EXPECT_FLOAT_EQ(task.Target().x, -25.0f);
    EXPECT_FLOAT_EQ(task.Target().y, 10.0f);
    EXPECT_EQ(lineout->Told, std::vector<std::string>{"BeginLineout"});
    task.OnAnimationTrigger();
    EXPECT_FALSE(thrower->PlayerInPossession());
}

TEST_F(ScrumLineoutTest, AThrowAimsAtTheCatcherAndTellsTheEngagers) {
    Player* const thrower = MakeActingPlayer(home, {-35.0f, 10.0f});
    Player* const catcher = MakeActingPlayer(home, {-33.0f, 10.0f});
    Hold(thrower);
    auto lineout = MakeLineout();
    lineout->Thrower.Player = PlayerRef(thrower);
    lineout->Catcher.Player = PlayerRef(catcher);
    LineoutThrowTask task;
    Bind(task, thrower);
    task.Match = Engine::Ref<Match>(match);
    task.OnStart();
    EXPECT_FLOAT_EQ(task.Target().x, -34.0f);
    EXPECT_FLOAT_EQ(task.Target().y, 10.0f);
    // Air time is ground distance over throw speed: from the thrower at -35 to the aim point at
    // -34 is 1 metre. The catch height plays no part in it.
    EXPECT_NEAR(lineout->AirTime, 1.0f / thrower->Limits().Breakdowns.LineoutThrowSpeed, 1e-5f);
    EXPECT_EQ(lineout->Told, std::vector<std::string>{"BeginLineout"});
    task.OnAnimationTrigger();
    EXPECT_FALSE(thrower->PlayerInPossession());
}

TEST_F(ScrumLineoutTest, TheCatchCreditsTheThrowerOfTheCatchersSideOnly) {
    for (const bool sameSide : {true, false}) {
        Player* const thrower = MakeActingPlayer(sameSide ? home : away, {-35.0f, 10.0f});
        Player* const catcher = MakeActingPlayer(home, {-33.0f, 10.0f});
        auto lineout = MakeLineout();
        lineout->Thrower.Player = PlayerRef(thrower);
        lineout->Catcher.Player = PlayerRef(catcher);
        lineout->Catcher.DelayBeforeAction = 5.0f;
        LineoutTask task;
        task.Prepare = true;  // forming up starts at once whatever the delay
        Bind(task, catcher);
        task.Match = Engine::Ref<Match>(match);
        task.OnStart();
        EXPECT_TRUE(task.Started());
        task.OnAnimationTrigger();
        // Nobody was given the ball with Hold, so this possession comes from the trigger itself.
        EXPECT_TRUE(catcher->PlayerInPossession());
        EXPECT_EQ(MessagesOf(catcher), std::vector<std::string>{"LineoutSuccessfulCatch"});
        // Only the number of the thrower's messages is checked, not their names: one when he is on
        // the catcher's side, none otherwise.
        EXPECT_EQ(MessagesOf(thrower).size(), sameSide ? 1u : 0u);
        // Frees the ball before the next pass, which makes new players and expects its own catcher
        // to take it.
        catcher->PlayerPossession->DepossessBall();
    }
}

TEST_F(ScrumLineoutTest, AJumperNamedToPassReleasesToHisHalfBack) {
    Player* const jumper = MakeActingPlayer(home, {-33.0f, 10.0f});
    Player* const halfBack = MakePlayer(home, {-30.0f, 8.0f});
    // The half-back runs no task here; the event sent to him is read back from his AI below.
    Testing::GiveTree(halfBack);
    Hold(jumper);
    auto lineout = MakeLineout();
    lineout->Catcher.Player = PlayerRef(jumper);
    lineout->halfBack = Engine::Ref<Player>(halfBack);
    LineoutTask task;
    task.PassEventNames = {"LineoutPass"};
    // The event the task is bound with carries the one name listed in PassEventNames; that match
    // is what makes this jumper pass the ball on.
    Bind(task, jumper, std::make_shared<BaseEvent>("LineoutPass"));
    task.Match = Engine::Ref<Match>(match);
    task.OnStart();
    task.OnAnimationTrigger();
    EXPECT_FALSE(jumper->PlayerInPossession());
    const auto* const event = dynamic_cast<const CatchPassEvent*>(AIOf(halfBack).CurrentEventRecord().get());
    // The cast gives null both for no event and for one of another type, so the test must stop
    // here before reading its fields.
    ASSERT_NE(event, nullptr);
    EXPECT_FLOAT_EQ(event->PassQuality, 1.0f);
    EXPECT_EQ(event->ReferencePlayer.Get(), jumper);
}

}  // namespace
}  // namespace RugbyBase::PlayerBehavior
