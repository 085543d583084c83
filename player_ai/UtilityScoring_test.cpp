/*
 * Checks the score arithmetic on plain numbers first, then several tasks on a small match built by
 * the fixture, and last that a registry can find tasks by name. The arithmetic tests pass jitter
 * as a fixed number, so the expected values are exact. The task tests assert refusals, and two of
 * them go on to supply what was missing and assert a finite score.
 */
#include "player_ai/UtilityScoring.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "behavior/Composites.h"
#include "match/Breakdown.h"
#include "player_ai/PlayerAITestSupport.h"

namespace RugbyBase::PlayerBehavior {
namespace {

using Difference = UtilityScores::Difference;
// Positive infinity, so -kUnbounded in the expectations is the same value as kNotApplicable.
constexpr float kUnbounded = std::numeric_limits<float>::infinity();

TEST(UtilityScoresTest, EndPeriodWinMatchesExactlyOneState) {
    struct Case {
        bool ended;
        int own, opposing;
        Difference wanted;
        float expected;
    };
    // The first two rows differ in nothing but ended and the expected score, which pins the
    // refusal on the clock.
    const Case cases[] = {
        {false, 10, 10, Difference::Tied, -kUnbounded},  // before the period ends
        {true, 10, 10, Difference::Tied, kUnbounded},
        {true, 11, 10, Difference::Winning, kUnbounded},
        {true, 11, 10, Difference::Tied, -kUnbounded},
        {true, 7, 10, Difference::Losing, kUnbounded},
        {true, 7, 10, Difference::Winning, -kUnbounded},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(UtilityScores::EndPeriodWin(c.ended, c.own, c.opposing, c.wanted), c.expected)
            << c.own << "-" << c.opposing << " wanted " << static_cast<int>(c.wanted);
    }
}

TEST(UtilityScoresTest, DropGoalNeedsADeficitBelowADropGoalAndIncludesBothRangeEnds) {
    const MinMaxRangeFloat range{15.0f, 30.0f};
    // Position and remaining time default to their best values, so a line that leaves them out
    // tests the deficit and the distance alone. The drop goal is worth 3 here, so deficits of 1
    // and 2 qualify.
    const auto score = [&](const int deficit, const float distance, const float x = 0.0f, const float remaining = 0.0f) {
        return UtilityScores::DropGoalKick(deficit, 3, distance, range, x, 10.0f, remaining, 900.0f, 0.0f);
    };
    EXPECT_EQ(score(0, 20.0f), -kUnbounded);   // level
    EXPECT_EQ(score(3, 20.0f), -kUnbounded);   // behind by exactly a drop goal
    EXPECT_EQ(score(-2, 20.0f), -kUnbounded);  // ahead
    EXPECT_EQ(score(1, 14.9f), -kUnbounded);
    EXPECT_EQ(score(1, 30.1f), -kUnbounded);
    EXPECT_FLOAT_EQ(score(1, 15.0f), 1.1f);           // in front of the posts, time up: 1 x 1 x 1.1
    EXPECT_FLOAT_EQ(score(2, 30.0f), 0.0f);           // 30 m out: cy = 0
    EXPECT_FLOAT_EQ(score(1, 15.0f, 5.0f), 0.55f);    // 5 m off centre: cx = 0.5
    // With the full 900 left the lateness part is 0 and a base of 0.1 remains, against 1.1 with no
    // time left.
    EXPECT_FLOAT_EQ(score(1, 15.0f, 0.0f, 900.0f), 0.1f);  // not yet late
}

TEST(UtilityScoresTest, GrubberKickNeedsFacingTheAttackAndIncludesBothRangeEnds) {
    const MinMaxRangeFloat range{10.0f, 15.0f};
    EXPECT_EQ(UtilityScores::GrubberKick(0.0f, 12.0f, range, 3, 3, 0.0f), -kUnbounded);
    EXPECT_EQ(UtilityScores::GrubberKick(1.0f, 9.9f, range, 3, 3, 0.0f), -kUnbounded);
    EXPECT_EQ(UtilityScores::GrubberKick(1.0f, 15.1f, range, 3, 3, 0.0f), -kUnbounded);
    EXPECT_FLOAT_EQ(UtilityScores::GrubberKick(1.0f, 10.0f, range, 3, 3, 0.0f), 1.0f);
    EXPECT_FLOAT_EQ(UtilityScores::GrubberKick(1.0f, 15.0f, range, 3, 3, 0.0f), 0.0f);
    // The sum is 0.5 for the middle of the range, 2 for the breakdowns over the minimum and 0.25
    // jitter; the facing of 0.5 does not scale it.
    EXPECT_FLOAT_EQ(UtilityScores::GrubberKick(0.5f, 12.5f, range, 5, 3, 0.25f), 2.75f);
}

TEST(UtilityScoresTest, PassTurnsNegativeAtTheTryLine) {
    // Quality 0.5, threat 2: at the line -Q*A, ignore-offset short of it +Q*A.
    EXPECT_FLOAT_EQ(UtilityScores::Pass(0.5f, 2.0f, 50.0f, 10.0f, 50.0f, 0.0f), -1.0f);
    EXPECT_FLOAT_EQ(UtilityScores::Pass(0.5f, 2.0f, 50.0f, 10.0f, 40.0f, 0.0f), 1.0f);
    // Half way through the last 10 the try line factor is 0, so the jitter of 0.3 is what is left.
    EXPECT_FLOAT_EQ(UtilityScores::Pass(0.5f, 2.0f, 50.0f, 10.0f, 45.0f, 0.3f), 0.3f);
}

TEST(UtilityScoresTest, DodgeRules) {
    // The four cases further down copy this one, which passes, and change one input, so that a
    // refusal has a single cause.
    UtilityScores::DodgeInputs in;
    in.touchLineOffset = 35.0f;
    in.pitchVelocity = {0.0f, 5.0f};
    in.threatRight = 0.8f;
    in.minimumThreat = 0.2f;
    in.threatMultiplier = 2.0f;
    EXPECT_FLOAT_EQ(UtilityScores::Dodge(in, 0.0f), 1.2f);  // left, away from a threat on the right

    UtilityScores::DodgeInputs towardThreat = in;
    // The 0.8 now lies on the side dodged toward, far above the 0.1 that
    // kMaximimThreatToDodgeTowards allows.
    towardThreat.dodgeDirection = 1;
    EXPECT_EQ(UtilityScores::Dodge(towardThreat, 0.0f), -kUnbounded);

    UtilityScores::DodgeInputs slow = in;
    slow.pitchVelocity = {0.0f, 2.0f};  // exactly MinSpeed
    EXPECT_EQ(UtilityScores::Dodge(slow, 0.0f), -kUnbounded);

    UtilityScores::DodgeInputs nearTouch = in;
    nearTouch.relativeX = -27.0f;  // edge at 35 - 8 = 27
    EXPECT_EQ(UtilityScores::Dodge(nearTouch, 0.0f), -kUnbounded);

    UtilityScores::DodgeInputs sideways = in;
    // The speed is about 5.7, above the minimum, so the angle is what fails: 45 degrees against a
    // limit of 20.
    sideways.pitchVelocity = {4.0f, 4.0f};  // 45 degrees off the heading
    EXPECT_EQ(UtilityScores::Dodge(sideways, 0.0f), -kUnbounded);
}

TEST(UtilityScoresTest, TouchdownNearThePostsScoresUpToOneMore) {
    EXPECT_FLOAT_EQ(UtilityScores::TouchdownTry(0.5f, 0.0f, 20.0f, 0.0f), 1.5f);
    EXPECT_FLOAT_EQ(UtilityScores::TouchdownTry(0.5f, 0.0f, 20.0f, -10.0f), 1.0f);
    // At 30 the plain ratio would give 1 - 30/20 = -0.5, but the bonus stops at 0 and leaves the
    // threat of 0.5.
    EXPECT_FLOAT_EQ(UtilityScores::TouchdownTry(0.5f, 0.0f, 20.0f, 30.0f), 0.5f);
}

class UtilityTaskTest : public Testing::PlayerAIFixture {};

TEST_F(UtilityTaskTest, PickAndGoWithoutABreakdownDoesNotApply) {
    Player* const player = MakePlayer(home, {0.0f, 0.0f});
    // Pass is made available and the dodge check is switched off, so neither can be the reason for
    // the refusal.
    player->SetActionAvailable(Player::InputActions::Pass);
    PickAndGoUtility task;
    task.Player = PlayerRef(player);
    task.CheckDodgeAvailability = false;
    EXPECT_EQ(task.GetUtility(), -kUnbounded);
}

TEST_F(UtilityTaskTest, TackleUtilitiesScoreZeroWhenTheyDoNotApply) {
    Player* const tackler = MakePlayer(home, {0.0f, 0.0f});
    DiveTackleUtility dive;
    StandingTackleUtility standing;
    dive.Player = PlayerRef(tackler);
    standing.Player = PlayerRef(tackler);
    EXPECT_EQ(dive.GetUtility(), 0.0f);  // no event
    EXPECT_EQ(standing.GetUtility(), 0.0f);

    Player* const carrier = MakePlayer(away, {0.0f, 2.0f});
    auto event = std::make_shared<BaseEvent>("Tackle");
    // The dive takes its target from the event, here a carrier 2 away who is then set as downed.
    event->ReferencePlayer = Engine::Ref<Player>(carrier);
    dive.Event = std::shared_ptr<BaseEvent>(event);
    AIOf(carrier).SetIsDowned(true);
    EXPECT_EQ(dive.GetUtility(), 0.0f);  // downed target
}

TEST_F(UtilityTaskTest, PassUtilityNeedsThePassAction) {
    Player* const player = MakePlayer(home, {0.0f, 0.0f});
    PassUtility task;
    task.Player = PlayerRef(player);
    EXPECT_EQ(task.GetUtility(), -kUnbounded);
}

TEST_F(UtilityTaskTest, OffloadNeedsTheOffloadActionAReceiverAndAThreat) {
    Player* const carrier = MakePlayer(home, {0.0f, 0.0f});
    OffloadUtility task;
    task.Player = PlayerRef(carrier);
    // A threat above the minimum keeps the low-threat case out, so the first refusal comes from
    // the missing action and the second from the missing receiver.
    task.ThreatValue = 1.0f;
    task.MinimumThreat = 0.6f;
    EXPECT_EQ(task.GetUtility(), -kUnbounded);  // the offload is not available
    carrier->SetActionAvailable(Player::InputActions::Offload);
    EXPECT_EQ(task.GetUtility(), -kUnbounded);  // nobody on either shoulder
}

TEST_F(UtilityTaskTest, QuickKickAfterCatchingAnOpponentsKick) {
    Player* const kicker = MakePlayer(away, {0.0f, 30.0f});
    Player* const catcher = MakePlayer(home, {0.0f, 5.0f});
    // The ball is set up as an opponent's kick in flight before the catch, since the score depends
    // on how possession came about.
    ball->SetBallMode(Ball::Mode::Kicked);
    ball->SetPreviousPossessionPlayer(Engine::Ref<Player>(kicker));
    PlaceBall({0.0f, 1.0f, 5.0f});
    QuickKickUtility task;
    task.Player = PlayerRef(catcher);
    task.ThreatValue = 0.7f;
    task.MinimumThreat = 0.2f;
    task.OnAwake();
    EXPECT_EQ(task.GetUtility(), -kUnbounded);  // not holding the ball yet
    catcher->PlayerPossession->PossessBall(Engine::Ref<Ball>(ball));
    EXPECT_FLOAT_EQ(task.GetUtility(), 0.5f);
    task.RelativeYMaximum = 4.0f;  // the catch was further up the pitch than that
    EXPECT_EQ(task.GetUtility(), -kUnbounded);
}

TEST_F(UtilityTaskTest, ClearanceKickNeedsTheBall) {
    Player* const player = MakePlayer(home, {0.0f, -45.0f});
    GoalAreaClearanceKickUtility task;
    task.Player = PlayerRef(player);
    task.ThreatValue = 1.0f;
    task.ThreatMultiplier = 3.0f;
    EXPECT_EQ(task.GetUtility(), -kUnbounded);
    player->PlayerPossession->PossessBall(Engine::Ref<Ball>(ball));
    // MinimumThreat keeps its default of 0, so the whole threat is multiplied: 1 * 3.
    EXPECT_FLOAT_EQ(task.GetUtility(), 3.0f);
}

TEST(UtilityRegistrationTest, TasksLoadByQualifiedNameWithTheirFields) {
    // A registry of its own keeps the test from depending on what the global one already holds.
    BT::TaskRegistry registry;
    RegisterUtilityScoring(registry);
    for (const char* name : {"BaselineUtility", "CloseDefenseUtility", "DiveTackleUtility", "StandingTackleUtility",
                             "GrubberKickUtility", "DropGoalKickUtility", "EndPeriodWinUtility", "InGoalUtility",
                             "GoalAreaClearanceKickUtility", "QuickKickUtility", "TouchdownUtility", "PassUtility",
                             "DodgeUtility", "PickAndGoUtility"}) {
        EXPECT_NE(registry.FindTask(std::string("RugbyBase.PlayerBehavior.") + name), nullptr) << name;
    }
}

}  // namespace
}  // namespace RugbyBase::PlayerBehavior
