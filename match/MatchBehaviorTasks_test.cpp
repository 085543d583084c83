/*
 * Runs the match behaviour tasks and conditions against a fixture match and checks both the status
 * each returns and what it did to the match, clock, ball or teams. Many tests build a task
 * directly, give it its variables, call OnStart or OnUpdate by hand and look at the result, with
 * no tree involved. Tests that depend on frames write a small tree as JSON, attach it to the
 * match's game object and advance the fixture frame by frame, reading back tree variables. The
 * repeated-branch tests go further and run two trees over one scripted course of the match,
 * expecting equal counts after each frame. The last part checks the registry that maps type and
 * field names to tasks.
 */
#include "match/MatchBehaviorTasks.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "behavior/BehaviorTree.h"
#include "behavior/ExternalBehaviorTree.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Time.h"
#include "match/MatchBehaviorDirectorConditions.h"
#include "match/MatchBehaviorEventTasks.h"
#include "match/MatchTestFixture.h"

namespace RugbyBase::MatchBehavior {
namespace {

using BT::TaskStatus;
using State = RugbyBase::Match::MatchState;
using Period = RugbyBase::Match::MatchPeriod;

// Base for tests that call tasks by hand. Tests that must set something up before the match's
// first frame use plain TEST and a FixtureMatch of their own instead, because this constructor has
// already run that frame.
class MatchTasksTest : public ::testing::Test {
protected:
    MatchTasksTest() { f.RunFrames(1); }

    // Builds a new variable on each call, so tasks bound in one test hold separate variables that
    // refer to the same match.
    SharedMatch MatchVar() const { return SharedMatch(Engine::Ref<RugbyBase::Match>(f.match)); }
    template <class T>
    void Bind(T& task) const {
        task.Match = MatchVar();
    }
    // Installs a breakdown of the given kind as the current one. The local owner ends with this
    // call, so the raw pointer returned is good only while something else, here the match, still
    // holds the breakdown; after a second MakeCurrent or a reset the earlier pointer must not be
    // used.
    FixtureBreakdown* MakeCurrent(const Breakdown::Kind kind) const {
        auto breakdown = std::make_shared<FixtureBreakdown>(kind);
        f.match->CurrentBreakdown = breakdown;
        return breakdown.get();
    }

    FixtureMatch f;
};

// ---- [Periods, clock and restarts]

TEST_F(MatchTasksTest, PlayPeriodFromMinuteFortyBeginsTheSecondHalfWithTheHomeKickOff) {
    // Minute 40 is where the second half begins. The task is told below to play the first half as
    // an initial period, so both the changed period and the cleared InitialPeriod flag must come
    // from this start minute.
    f.data->Timekeeping->MatchStartTimeMinutes = 40;
    PlayPeriod task;
    Bind(task);
    task.PeriodToPlay = Period::FirstHalf;
    task.InitialPeriod = true;
    task.SkipPlayerPositions = false;
    task.OnStart();
    EXPECT_EQ(task.PeriodToPlay.Value(), Period::SecondHalf);
    EXPECT_FALSE(task.InitialPeriod.Value());
    EXPECT_EQ(f.match->PeriodKickoffTeam(), f.home);
    EXPECT_EQ(f.match->PossessionTeam(), f.home);
    EXPECT_EQ(f.match->State(), State::KickOff);
    EXPECT_EQ(f.clock->CurrentPeriod(), Period::SecondHalf);
    EXPECT_FALSE(f.clock->ClockActive());  // waits for ResumeClock
    // OnStart sets the period up and OnUpdate just waits for it: it stays Running until the match
    // ends the period, which is what holds a rules tree at this task for a whole half.
    EXPECT_EQ(task.OnUpdate(), TaskStatus::Running);
    f.match->EndPeriod();
    EXPECT_EQ(task.OnUpdate(), TaskStatus::Success);
}

TEST(PlayPeriodSkip, SkipsPlayersToTheirPlacesOnTheNextTwoFrames) {
    // Registration comes first because the JSON below refers to its task and variable types by
    // their registered names.
    RegisterMatchBehavior();
    FixtureMatch f;
    auto* const rules = f.match->GetGameObject()->AddComponent<BT::BehaviorTree>();
    rules->SetExternalBehavior(BT::ExternalBehaviorTree::FromText("Skip.json", R"({
        "variables": [{"name": "Match", "type": "RugbyBase.MatchBehavior.SharedMatch"},
                      {"name": "Period", "type": "RugbyBase.MatchBehavior.SharedMatchPeriod"},
                      {"name": "Initial", "type": "BT.SharedBool", "value": true},
                      {"name": "Skip", "type": "BT.SharedBool", "value": true}],
        "root": {"type": "RugbyBase.MatchBehavior.PlayPeriod",
                 "fields": {"Match": {"var": "Match"}, "PeriodToPlay": {"var": "Period"},
                            "InitialPeriod": {"var": "Initial"}, "SkipPlayerPositions": {"var": "Skip"}}}})"));
    ASSERT_NE(rules->GetTree(), nullptr);
    // Has to be set before the first frame, since that is when the match binds its rules tree.
    // This is why the test does not use MatchTasksTest, whose first frame is already over.
    f.match->RulesBehavior = rules;
    f.RunFrames(1);  // the match binds the tree at start; the tree starts the period
    // The request is used up when the period starts: Skip is already false while no side has been
    // moved yet. Leaving it true would ask for the skip again at the next period.
    EXPECT_FALSE(rules->GetVariableValue<bool>("Skip"));
    EXPECT_EQ(f.home->SkipCalls, 0);
    f.RunFrames(1);
    EXPECT_EQ(f.home->SkipCalls, 1);
    EXPECT_EQ(f.away->SkipCalls, 1);
    // Three more frames bring just one more call per side. The count goes 0 after the first frame,
    // 1 after the second, 2 after the third, and stays at 2 over the last two.
    f.RunFrames(3);
    EXPECT_EQ(f.home->SkipCalls, 2);
    EXPECT_EQ(f.away->SkipCalls, 2);
    EXPECT_EQ(f.match->State(), State::KickOff);
}

TEST(WaitMatchTime, ASetUpWaitCountsItsTimeOnTheClockThenWaitsAtRealSpeedForAtLeast) {
    // 40 match s at 26.67 match s per real s: 1.5 real s, during which the clock keeps its scale
    // though the ball is dead; `AtLeast` holds the restart for players to reach their places.
    struct Case {
        const char* name;
        float atLeast;
        int frames;          // of 0.1 s until the wait is over
        float clockAdvance;  // match s by then
    };
    // The first case needs 40 / 26.67 = 1.5 s, or 15 frames, and advances the clock by 40. In the
    // second, AtLeast stretches the wait to 8 s, or 80 frames: the first 1.5 s give 40 match
    // seconds and the other 6.5 s pass at real speed, so the clock moves 40 + 6.5 = 46.5.
    for (const Case c : {Case{"the set-up alone", 0.0f, 15, 40.0f}, Case{"players still to reach their places", 8.0f, 80, 46.5f}}) {
        SCOPED_TRACE(c.name);
        RegisterMatchBehavior();
        FixtureMatch f;
        f.match->BeginPeriod(Period::FirstHalf, 0, f.home, State::KickOff, {});
        // BeginPeriod leaves the clock stopped, so without this the official time would not move
        // and the advance measured at the end would be nothing.
        f.clock->ResumeTime();
        f.match->TransitionToState(State::OpenPlay);
        f.match->SetupRestartOfPlayState(State::Penalty, {}, f.home);
        auto* const tree = f.match->GetGameObject()->AddComponent<BT::BehaviorTree>();
        tree->SetExternalBehavior(BT::ExternalBehaviorTree::FromText("SetUp.json", R"({
            "variables": [{"name": "Match", "type": "RugbyBase.MatchBehavior.SharedMatch"},
                          {"name": "AtLeast", "type": "BT.SharedFloat"}],
            "root": {"type": "RugbyBase.MatchBehavior.WaitMatchTime",
                     "fields": {"Match": {"var": "Match"}, "WaitTime": 40.0, "AtLeast": {"var": "AtLeast"}}}})"));
        ASSERT_NE(tree->GetTree(), nullptr);
        // Both variables are set before any frame has run, so the wait finds its match and its
        // minimum time when the tree first ticks.
        tree->SetVariable("Match", Engine::Ref<RugbyBase::Match>(f.match));
        tree->SetVariable("AtLeast", c.atLeast);
        int ends = 0;
        // Counts successful ends alone; a tree that failed early would leave the count at 0 and be
        // caught by the second check.
        tree->OnTreeEnd.AddListener([&ends](const TaskStatus status) { ends += status == TaskStatus::Success ? 1 : 0; });
        const float start = f.clock->CurrentOfficialTimeRaw();
        // Brackets the end of the wait by two frames on either side. For the first case the tree
        // must still be running after 13 frames and must have ended once by frame 17; for the
        // second the limits are 78 and 82.
        f.RunFrames(c.frames - 2);
        EXPECT_EQ(ends, 0);
        f.RunFrames(4);
        EXPECT_EQ(ends, 1);
        // At the scaled rate one frame of 0.1 s is worth about 2.67 match seconds, so a tolerance
        // of 3 allows for one such frame but not for two.
        EXPECT_NEAR(f.clock->CurrentOfficialTimeRaw() - start, c.clockAdvance, 3.0f);  // within a frame at either end
    }
}

TEST_F(MatchTasksTest, PlayPeriodLaterPeriodsKickOffFromTheCentre) {
    // Chosen beforehand so that the possession check below shows the task keeping the match's
    // kick-off side instead of falling back to home, as the start at minute 40 does.
    f.match->SetPeriodKickoffTeam(f.away);
    PlayPeriod task;
    Bind(task);
    task.PeriodToPlay = Period::ExtraTimeFirstHalf;
    task.InitialPeriod = false;
    task.OnStart();
    EXPECT_EQ(f.clock->CurrentPeriod(), Period::ExtraTimeFirstHalf);
    // The official time of extra time carries on from two full halves: 2 * 40 min = 80 min, or
    // 4800 s, whatever the clock showed before.
    EXPECT_FLOAT_EQ(f.clock->CurrentOfficialTimeRaw(), 80.0f * 60.0f);
    EXPECT_EQ(f.match->PossessionTeam(), f.away);
    EXPECT_TRUE(f.match->IsInControl);
}

TEST_F(MatchTasksTest, AdvancePeriodStopsAtTheLastPeriod) {
    AdvancePeriod task;
    task.Period = Period::SuddenDeath;
    EXPECT_EQ(task.OnUpdate(), TaskStatus::Success);
    EXPECT_EQ(task.Period.Value(), Period::KickingCompetition);
    // A second advance from the last period must leave it as it is. Stepping on would put a value
    // past the end of the enum into the variable.
    task.OnUpdate();
    EXPECT_EQ(task.Period.Value(), Period::KickingCompetition);
}

TEST_F(MatchTasksTest, FlipKickoffTeamAlternatesAndStartsFromHome) {
    FlipKickoffTeam task;
    Bind(task);
    // No period has been begun and no side chosen in this test, so the first flip has to settle on
    // home; the second then moves from home to away.
    task.OnUpdate();
    EXPECT_EQ(f.match->PeriodKickoffTeam(), f.home);
    task.OnUpdate();
    EXPECT_EQ(f.match->PeriodKickoffTeam(), f.away);
}

TEST_F(MatchTasksTest, SetKickoffTeamChoices) {
    f.home->UserControlled = true;
    f.away->UserControlled = true;  // two user sides: no computer side
    // With both sides user controlled, UserTeam resolves to home, while AITeam finds nobody and
    // gives null. The home row comes last so that it also shows a null choice being replaced by a
    // real one.
    const std::pair<SetKickoffTeam::KickOffTeam, FixtureTeam*> cases[] = {
        {SetKickoffTeam::KickOffTeam::AwayTeam, f.away},
        {SetKickoffTeam::KickOffTeam::UserTeam, f.home},
        {SetKickoffTeam::KickOffTeam::AITeam, nullptr},
        {SetKickoffTeam::KickOffTeam::HomeTeam, f.home},
    };
    SetKickoffTeam task;
    Bind(task);
    for (const auto& [choice, expected] : cases) {
        task.TeamToKickOff = choice;
        // The status is Success even for the AITeam row, where no side fits: the task then sets
        // the kick-off team to none and does not report a failure.
        EXPECT_EQ(task.OnUpdate(), TaskStatus::Success);
        EXPECT_EQ(f.match->PeriodKickoffTeam(), expected);
    }
}

TEST_F(MatchTasksTest, MatchCommands) {
    MatchCommand task;
    Bind(task);
    task.Command = MatchCommand::CommandType::ChangeEnds;
    EXPECT_EQ(task.OnUpdate(), TaskStatus::Success);
    // Home starts out heading toward +y, so one change of ends turns its heading to -1. Positions
    // and gains elsewhere depend on this sign.
    EXPECT_FLOAT_EQ(f.home->TeamHeading.y, -1.0f);
    int left = 0;
    f.match->OnTeamsLeavePitch.AddListener([&](const TeamRef&, const TeamRef&) { ++left; });
    task.Command = MatchCommand::CommandType::NotifyTeamsLeavePitch;
    EXPECT_EQ(task.OnUpdate(), TaskStatus::Success);
    EXPECT_EQ(left, 1);
    // A value that names no command. It must end in Failure, so that a tree with a bad command
    // does not carry on as though something had been done.
    task.Command = static_cast<MatchCommand::CommandType>(7);
    EXPECT_EQ(task.OnUpdate(), TaskStatus::Failure);
}

TEST_F(MatchTasksTest, ClockAndRestartTasks) {
    // The steps of this test share one match and build on each other, starting from a first half
    // begun at minute 10 with its clock not yet running.
    f.match->BeginPeriod(Period::FirstHalf, 10, f.home, State::KickOff, {});
    ResumeClock resume;
    Bind(resume);
    resume.OnUpdate();
    EXPECT_TRUE(f.clock->ClockActive());
    PauseClock pause;
    Bind(pause);
    pause.OnUpdate();
    EXPECT_FALSE(f.clock->ClockActive());
    GetRemainingTime remaining;
    Bind(remaining);
    // Output variables are given a plain value before the task runs, so that there is something to
    // write the result into. The same is done for positions, players, teams and messages in the
    // tests below.
    remaining.Value = 0.0f;
    remaining.OnUpdate();
    // Without MatchTime the time left is that of the half: 40 - 10 = 30 minutes, or 1800 s.
    EXPECT_FLOAT_EQ(remaining.Value.Value(), 30.0f * 60.0f);
    remaining.MatchTime = true;
    remaining.OnUpdate();
    // With MatchTime it is that of both halves: 80 - 10 = 70 minutes, or 4200 s.
    EXPECT_FLOAT_EQ(remaining.Value.Value(), 70.0f * 60.0f);

    SetupRestartOfPlayState restart;
    Bind(restart);
    restart.State = State::Penalty;
    restart.ReferencePosition = Engine::Vector2(4.0f, 5.0f);
    // Home had the ball from the kick-off, so away in possession afterwards can only come from the
    // restart.
    restart.PossessionTeam = SharedTeam(TeamRef(f.away));
    EXPECT_EQ(restart.OnUpdate(), TaskStatus::Success);
    EXPECT_EQ(f.match->State(), State::Penalty);
    EXPECT_EQ(f.match->PossessionTeam(), f.away);
    TransitionMatchState transition;
    Bind(transition);
    transition.State = State::OpenPlay;
    transition.OnUpdate();
    EXPECT_EQ(f.match->State(), State::OpenPlay);
    EndPeriod end;
    Bind(end);
    end.OnUpdate();
    EXPECT_FALSE(f.match->IsInControl);
    // Done after EndPeriod on purpose: possession can be changed even though the match is no
    // longer in control.
    SetPossessionTeam possession;
    Bind(possession);
    possession.Team = SharedTeam(TeamRef(f.home));
    possession.OnUpdate();
    EXPECT_EQ(f.match->PossessionTeam(), f.home);
}

TEST_F(MatchTasksTest, RestartPositionTasks) {
    ClampLineoutPosition lineout;
    Bind(lineout);
    // The expected values give the pitch used here: touch lines at x = -35 and 35, try lines at y
    // = -50 and 50. A lineout goes to the touch line on its own side, so x = -2 becomes -35, and
    // stays 5 m out from the try line, so y = 60 becomes 45.
    lineout.ReferencePosition = Engine::Vector2(-2.0f, 60.0f);
    lineout.OnUpdate();
    EXPECT_FLOAT_EQ(lineout.ReferencePosition.Value().x, -35.0f);
    EXPECT_FLOAT_EQ(lineout.ReferencePosition.Value().y, 45.0f);
    ClampPenaltyPosition penalty;
    Bind(penalty);
    penalty.ReferencePosition = Engine::Vector2(33.0f, -49.0f);  // 2 m from touch, 1 m from the try line
    penalty.OnUpdate();
    // Both distances are left at their defaults, which come out as 5 m: 35 - 5 = 30 across the
    // pitch, and 5 m in front of the try line at -50 gives -45.
    EXPECT_FLOAT_EQ(penalty.ReferencePosition.Value().x, 30.0f);
    EXPECT_FLOAT_EQ(penalty.ReferencePosition.Value().y, -45.0f);
    ClampScrumPosition scrum;
    Bind(scrum);
    scrum.ReferencePosition = Engine::Vector2(-40.0f, 0.0f);
    // Overrides the default distance. The reference lies beyond the touch line at -35, and is
    // brought back to -35 + 15 = -20.
    scrum.DistanceFromTouchLine = 15.0f;
    scrum.OnUpdate();
    EXPECT_FLOAT_EQ(scrum.ReferencePosition.Value().x, -20.0f);
    SetDropoutPosition dropout;
    Bind(dropout);
    dropout.NextPossessionTeam = SharedTeam(TeamRef(f.home));
    dropout.ReferencePosition = Engine::Vector2();
    dropout.OnUpdate();
    // Home heads toward +y and so defends the try line at -50; its dropout is taken 22 m in front
    // of that line, at -50 + 22 = -28.
    EXPECT_FLOAT_EQ(dropout.ReferencePosition.Value().y, -28.0f);
    // The ball lies 1 m beyond the try line that away attacks. The conversion keeps the x of that
    // spot, 12, and comes 22 m back into the field of play: -50 + 22 = -28.
    f.ball->EffectivePitchPosition = {12.0f, -51.0f};
    SetConversionPosition conversion;
    Bind(conversion);
    conversion.NextPossessionTeam = SharedTeam(TeamRef(f.away));
    conversion.ReferencePosition = Engine::Vector2();
    conversion.OnUpdate();
    EXPECT_FLOAT_EQ(conversion.ReferencePosition.Value().x, 12.0f);
    EXPECT_FLOAT_EQ(conversion.ReferencePosition.Value().y, -28.0f);
}

TEST_F(MatchTasksTest, SubstitutionsAndSkipPositions) {
    DoPreparedSubstitutions subs;
    Bind(subs);
    subs.OnUpdate();
    EXPECT_EQ(f.home->PreparedSubstitutionCalls, 1);
    EXPECT_TRUE(f.home->LastInactivePlayersBecomeSubs);
    SkipPositionsAvailable available;
    Bind(available);
    // Neither side can skip yet. One side being able to is enough for Success, as away alone shows
    // next, although SkipToPosition then moves both sides.
    EXPECT_EQ(available.OnUpdate(), TaskStatus::Failure);
    f.away->SkipAvailable = true;
    EXPECT_EQ(available.OnUpdate(), TaskStatus::Success);
    SkipToPosition skip;
    Bind(skip);
    skip.OnUpdate();
    EXPECT_EQ(f.home->SkipCalls, 1);
    EXPECT_EQ(f.away->SkipCalls, 1);
}

// Tasks built with no variables set at all. Each must see that its match is missing and return
// Failure before it uses it; a tree may tick a task whose Match variable was left empty.
TEST(MatchTasksNoMatch, EveryTaskWithoutAMatchFails) {
    EXPECT_EQ(PlayPeriod().OnUpdate(), TaskStatus::Failure);
    EXPECT_EQ(EndPeriod().OnUpdate(), TaskStatus::Failure);
    EXPECT_EQ(PopQueuedMessage().OnUpdate(), TaskStatus::Failure);
    EXPECT_EQ(StartKnockOn().OnUpdate(), TaskStatus::Failure);
    EXPECT_EQ(CompareMatchState().OnUpdate(), TaskStatus::Failure);
    EXPECT_EQ(IsMatchOver().OnUpdate(), TaskStatus::Failure);
}

// ---- [Messages, knock-ons, advantage and breakdowns]

TEST_F(MatchTasksTest, PopQueuedMessageRunsUntilAMessageArrives) {
    PopQueuedMessage pop;
    Bind(pop);
    pop.BaseMessage = MessagePtr();
    // An empty queue gives Running, not Failure, so that a tree stops at this task until there is
    // something to handle.
    EXPECT_EQ(pop.OnUpdate(), TaskStatus::Running);
    const MessagePtr posted = f.PostToPlayer(f.HomePlayer(0), "KnockOn");
    EXPECT_EQ(pop.OnUpdate(), TaskStatus::Success);
    EXPECT_EQ(pop.BaseMessage.Value(), posted);
    // The first message has already been popped, so this is the one message left for
    // ClearQueuedMessages to drop.
    f.PostToPlayer(f.HomePlayer(0), "FumbleBall");
    ClearQueuedMessages clear;
    Bind(clear);
    EXPECT_EQ(clear.OnUpdate(), TaskStatus::Success);
    EXPECT_FALSE(f.rules->HasQueuedMessages());
}

TEST_F(MatchTasksTest, ReferencesBallAndPoints) {
    // The message carries the player it is about, and the team is worked out from that same
    // message: away player 2 gives player 2 and the away side.
    const MessagePtr message = f.PostToPlayer(f.AwayPlayer(2), "SuccessfulPass");
    GetReferencePlayer player;
    player.Message = message;
    player.Player = PlayerRef();
    player.OnUpdate();
    EXPECT_EQ(player.Player.Value(), f.AwayPlayer(2));
    GetReferenceTeam team;
    team.Message = message;
    team.Team = TeamRef();
    team.OnUpdate();
    EXPECT_EQ(team.Team.Value(), f.away);
    EXPECT_EQ(GetReferenceTeam().OnUpdate(), TaskStatus::Failure);  // no message

    GetPointsRules points;
    Bind(points);
    points.Value = 0;
    // The drop goal leaves 3 in Value, so the 0 expected of the unknown type in the last row shows
    // that it is written and not merely left alone.
    const std::pair<GetPointsRules::PointsType, int32_t> cases[] = {
        {GetPointsRules::PointsType::Try, 5},     {GetPointsRules::PointsType::Conversion, 2},
        {GetPointsRules::PointsType::Penalty, 3}, {GetPointsRules::PointsType::DropGoal, 3},
        {static_cast<GetPointsRules::PointsType>(9), 0},
    };
    for (const auto& [type, value] : cases) {
        EXPECT_EQ(points.OnUpdate(), TaskStatus::Success);
        points.Points = type;
        points.OnUpdate();
        EXPECT_EQ(points.Value.Value(), value);
    }
}

TEST_F(MatchTasksTest, KnockOnNeedsAKnockOnMessage) {
    const Engine::LogCapture log;
    StartKnockOn start;
    Bind(start);
    // The name matches but the type is not KnockOnMessage, so there is no position or time to
    // record. The task must fail, log one error and leave the match without a knock-on.
    start.Message = std::make_shared<BaseMessage>("KnockOn");  // a plain message
    EXPECT_EQ(start.OnUpdate(), TaskStatus::Failure);
    EXPECT_EQ(f.match->CurrentKnockOn, nullptr);
    EXPECT_EQ(log.Count(Engine::LogLevel::Error), 1u);

    auto knockOn = std::make_shared<KnockOnMessage>();
    knockOn->MessageName = "KnockOn";
    knockOn->ReferencePlayer = f.HomePlayer(1);
    knockOn->KnockOnPosition = {4.0f, 20.0f};
    // Given apart from the current time, so that the record below is seen to take the time of the
    // knock-on itself and not the time at which the task ran.
    knockOn->KnockOnRealTime = 3.5f;
    start.Message = MessagePtr(knockOn);
    EXPECT_EQ(start.OnUpdate(), TaskStatus::Success);
    ASSERT_NE(f.match->CurrentKnockOn, nullptr);
    EXPECT_EQ(f.match->CurrentKnockOn->KnockOnPlayer, f.HomePlayer(1));
    EXPECT_FLOAT_EQ(f.match->CurrentKnockOn->MatchRealTime, 3.5f);
    GetKnockOnPosition position;
    Bind(position);
    position.Position = Engine::Vector2();
    EXPECT_EQ(position.OnUpdate(), TaskStatus::Success);
    EXPECT_FLOAT_EQ(position.Position.Value().y, 20.0f);
}

TEST_F(MatchTasksTest, EndKnockOnWithAndWithoutAdvantage) {
    EndKnockOn end;
    Bind(end);
    end.StartAdvantageToOpposingTeam = false;
    EXPECT_EQ(end.OnUpdate(), TaskStatus::Success);  // nothing recorded: nothing to do
    // EndKnockOn clears the match's record, also when it fails, so each part of this test has to
    // record a new knock-on first.
    const auto record = [&](FixturePlayer* const player) {
        auto knockOn = std::make_shared<KnockOn>();
        knockOn->KnockOnPlayer = player;
        knockOn->KnockOnPosition = {1.0f, -10.0f};
        f.match->CurrentKnockOn = knockOn;
    };
    record(f.HomePlayer(0));
    EXPECT_EQ(end.OnUpdate(), TaskStatus::Success);
    EXPECT_EQ(f.match->CurrentKnockOn, nullptr);
    EXPECT_EQ(f.match->CurrentAdvantage, nullptr);

    record(f.HomePlayer(0));
    end.StartAdvantageToOpposingTeam = true;
    EXPECT_EQ(end.OnUpdate(), TaskStatus::Success);
    ASSERT_NE(f.match->CurrentAdvantage, nullptr);
    // The player who knocked on is from home, so the advantage goes to away. Its position is that
    // of the knock-on, but its time is the moment the advantage starts, as the check on
    // MatchRealTime shows.
    EXPECT_EQ(f.match->CurrentAdvantage->AdvantageTeam, f.away);
    EXPECT_FLOAT_EQ(f.match->CurrentAdvantage->AdvantagePosition.y, -10.0f);
    EXPECT_FLOAT_EQ(f.match->CurrentAdvantage->MatchRealTime, Engine::Time::TimeSinceStart());
    GetAdvantagePosition position;
    Bind(position);
    position.Position = Engine::Vector2();
    EXPECT_EQ(position.OnUpdate(), TaskStatus::Success);
    EndAdvantage endAdvantage;
    Bind(endAdvantage);
    endAdvantage.OnUpdate();
    EXPECT_EQ(f.match->CurrentAdvantage, nullptr);
    // The same task succeeded while the advantage stood. Failing without one is what lets a tree
    // use GetAdvantagePosition as the condition that opens its advantage branch.
    EXPECT_EQ(position.OnUpdate(), TaskStatus::Failure);

    const Engine::LogCapture log;
    // With no side there is no opposing side to give the advantage to. The task fails with one
    // warning, yet still clears the knock-on, so the rules are not left holding a record that
    // can't be resolved.
    f.HomePlayer(2)->Team = nullptr;  // a knock-on player without a side
    record(f.HomePlayer(2));
    EXPECT_EQ(end.OnUpdate(), TaskStatus::Failure);
    EXPECT_EQ(f.match->CurrentKnockOn, nullptr);
    EXPECT_EQ(f.match->CurrentAdvantage, nullptr);
    EXPECT_EQ(log.Count(Engine::LogLevel::Warning), 1u);
}

TEST_F(MatchTasksTest, AdvanceIsOverAfterEnoughGainTowardTheSidesHeading) {
    auto advantage = std::make_shared<Advantage>();
    advantage->AdvantageTeam = f.away;  // heading -y
    advantage->AdvantagePosition = {0.0f, 10.0f};
    f.match->CurrentAdvantage = advantage;
    IsAdvantageOver over;
    Bind(over);
    // Away heads toward -y, so moving from y = 10 to 4 is a gain of 6 m, which is enough for the
    // default PitchGainToComplete.
    f.ball->EffectivePitchPosition = {0.0f, 4.0f};
    EXPECT_EQ(over.OnUpdate(), TaskStatus::Success);
    // Also 6 m from the mark, but backwards for away, a gain of -6. A check on distance alone
    // would wrongly end the advantage here.
    f.ball->EffectivePitchPosition = {0.0f, 16.0f};
    EXPECT_EQ(over.OnUpdate(), TaskStatus::Failure);
    f.match->CurrentAdvantage.reset();
    EXPECT_EQ(over.OnUpdate(), TaskStatus::Failure);
}

TEST_F(MatchTasksTest, BreakdownTasks) {
    FreezeBallWithBreakdown freeze;
    Bind(freeze);
    GetBreakdownPosition position;
    Bind(position);
    position.Position = Engine::Vector2();
    GetLineoutThrower thrower;
    Bind(thrower);
    thrower.Thrower = PlayerRef();
    // With no current breakdown all three tasks fail and the breakdown is not touched; the calls
    // are made again below once there is one.
    EXPECT_EQ(freeze.OnUpdate(), TaskStatus::Failure);
    EXPECT_EQ(position.OnUpdate(), TaskStatus::Failure);
    EXPECT_EQ(thrower.OnUpdate(), TaskStatus::Failure);

    FixtureBreakdown* const scrum = MakeCurrent(Breakdown::Kind::Scrum);
    scrum->CurrentPosition = {3.0f, 4.0f};
    EXPECT_EQ(freeze.OnUpdate(), TaskStatus::Success);
    EXPECT_EQ(scrum->Freezes, 1);
    EXPECT_EQ(position.OnUpdate(), TaskStatus::Success);
    EXPECT_FLOAT_EQ(position.Position.Value().x, 3.0f);
    EXPECT_EQ(thrower.OnUpdate(), TaskStatus::Failure);  // not a lineout

    f.match->SetPossessionTeam(f.home);
    FixtureBreakdown* const lineout = MakeCurrent(Breakdown::Kind::Lineout);
    // In a lineout with no thrower allocated yet the task keeps Running, so the tree waits for the
    // allocation. The Failure above is kept for breakdowns that can't have a thrower.
    EXPECT_EQ(thrower.OnUpdate(), TaskStatus::Running);
    lineout->AllocatedTeam = f.home;
    lineout->Allocated = f.HomePlayer(2);
    EXPECT_EQ(thrower.OnUpdate(), TaskStatus::Success);
    EXPECT_EQ(thrower.Thrower.Value(), f.HomePlayer(2));
}

TEST_F(MatchTasksTest, ResetPotentialMaulOnlyReplacesAMaul) {
    ResetPotentialMaul reset;
    Bind(reset);
    // Nothing is prepared yet: the task succeeds without making a maul of its own, as one exists
    // only once a player has the ball.
    EXPECT_EQ(reset.OnUpdate(), TaskStatus::Success);
    EXPECT_EQ(f.match->PotentialFutureBreakdown, nullptr);
    f.ball->Possess(f.HomePlayer(0));
    const auto prepared = f.match->PotentialFutureBreakdown;
    ASSERT_NE(prepared, nullptr);
    f.ball->EffectivePitchPosition = {5.0f, 6.0f};
    EXPECT_EQ(reset.OnUpdate(), TaskStatus::Success);
    // The prepared maul is replaced by another object, not moved. The new one takes the ball's
    // present position, so its y is 6.
    ASSERT_NE(f.match->PotentialFutureBreakdown, prepared);
    EXPECT_FLOAT_EQ(f.match->PotentialFutureBreakdown->CurrentPosition.y, 6.0f);
}

TEST_F(MatchTasksTest, PenaltyOptionRequestsAndConditions) {
    RequestPenaltyOption request;
    Bind(request);
    request.Team = SharedTeam(TeamRef(f.home));
    request.PenaltyOption = RugbyBase::Match::PenaltyOption::KickToGoal;
    ComparePenaltyOption compare;
    Bind(compare);
    compare.PenaltyOption = RugbyBase::Match::PenaltyOption::KickToGoal;
    ComparePenaltyOptionDefined defined;
    Bind(defined);
    // Compare holds the answer that counts as Success. Here it asks that no option be defined, so
    // this condition and `compare` give opposite results before and after the request.
    defined.Compare = false;
    f.match->SetupRestartOfPlayState(State::Penalty, {}, f.home);
    EXPECT_EQ(compare.OnUpdate(), TaskStatus::Failure);  // nobody has chosen since the restart
    EXPECT_EQ(defined.OnUpdate(), TaskStatus::Success);
    EXPECT_EQ(request.OnUpdate(), TaskStatus::Success);
    EXPECT_EQ(compare.OnUpdate(), TaskStatus::Success);
    EXPECT_EQ(defined.OnUpdate(), TaskStatus::Failure);
}

// ---- [Conditions]

TEST_F(MatchTasksTest, MatchConditions) {
    CompareMatchState state;
    Bind(state);
    state.State = State::Stopped;
    EXPECT_EQ(state.OnUpdate(), TaskStatus::Success);
    CompareMatchRestartOfPlay restart;
    Bind(restart);
    restart.RestartOfPlay = true;
    EXPECT_EQ(restart.OnUpdate(), TaskStatus::Failure);
    f.match->BeginPeriod(Period::FirstHalf, 0, f.home, State::KickOff, {});
    EXPECT_EQ(restart.OnUpdate(), TaskStatus::Success);
    IsMatchInControl inControl;
    Bind(inControl);
    EXPECT_EQ(inControl.OnUpdate(), TaskStatus::Success);
    IsMatchOver over;
    Bind(over);
    EXPECT_EQ(over.OnUpdate(), TaskStatus::Failure);  // defaults fail while a period is played
    CompareCanEndPeriod canEnd;
    Bind(canEnd);
    // As the match can't end the period yet, asking for false succeeds. After the clock passes
    // full time below, the same condition fails without being changed.
    canEnd.Compare = false;
    EXPECT_EQ(canEnd.OnUpdate(), TaskStatus::Success);
    ComparePeriodCanEndAnytime anytime;
    Bind(anytime);
    anytime.Compare = false;
    EXPECT_EQ(anytime.OnUpdate(), TaskStatus::Success);
    ComparePeriodTimeEnded ended;
    Bind(ended);
    ended.Compare = true;
    EXPECT_EQ(ended.OnUpdate(), TaskStatus::Failure);
    // A half lasts 40 * 60 = 2400 s; 2401 puts the clock one second past its end.
    f.clock->AdvanceTime(2401.0f, true);
    EXPECT_EQ(ended.OnUpdate(), TaskStatus::Success);
    EXPECT_EQ(canEnd.OnUpdate(), TaskStatus::Failure);
}

// Counts its runs into Count.
struct CountRun : BT::Action {
    BT::SharedInt Count;
    BT::TaskStatus OnUpdate() override {
        Count.SetValue(Count.Value() + 1);
        // Succeeds at once, so that a sequence goes on from the count to whatever body follows it.
        return TaskStatus::Success;
    }
};

// The bodies a waited-for branch may have after its count: `leave` ends what the branch waits for.
struct GatedBody {
    const char* name;
    std::string body;
};
// Each non-empty body starts with a comma because it is appended after kCountRun in a list of
// children; `leave` is passed without one and gets it here. Between them they cover a body that
// succeeds, one that fails, one that ends its own condition, one that lasts about three frames of
// 0.1 s and one that doesn't end by itself.
std::vector<GatedBody> GatedBodies(const std::string& leave) {
    return {{"ended in the tick it began", ""},
            {"failed in the tick it began", R"(, {"type": "BT.CompareBool", "fields": {"A": false, "B": true}})"},
            {"leaving what it waits for as it ends", ", " + leave},
            {"over a few ticks", R"(, {"type": "BT.Wait", "fields": {"WaitTime": 0.25}})"},
            {"until the tree stops it", R"(, {"type": "BT.Idle"})"}};
}

// The runs of Test.CountRun under `root` (into the tree variable Runs) after each of `frames`
// frames, `step` setting the match up before each one.
std::vector<int> CountedRuns(const std::string& root, const int frames,
                             const std::function<void(RugbyBase::Match&, int)>& step) {
    RegisterMatchBehavior();
    BT::TaskRegistry::Global().Register<CountRun>("Test.CountRun").Field("Count", &CountRun::Count);
    // A new match for each call, so that two trees being compared start from the same state and
    // see the same script.
    FixtureMatch f;
    f.match->BeginPeriod(Period::FirstHalf, 0, f.home, State::KickOff, {});
    f.match->TransitionToState(State::OpenPlay);
    auto* const tree = f.match->GetGameObject()->AddComponent<BT::BehaviorTree>();
    tree->SetExternalBehavior(BT::ExternalBehaviorTree::FromText("Gate.json", R"({
        "variables": [{"name": "Match", "type": "RugbyBase.MatchBehavior.SharedMatch"},
                      {"name": "Runs", "type": "BT.SharedInt", "value": 0},
                      {"name": "Position", "type": "BT.SharedVector2"}],
        "root": )" + root + "}"));
    std::vector<int> counts;
    // An empty result stands for a tree that could not be built. Callers check the size of their
    // first result, so two trees that both failed to build can't pass as equal.
    if (tree->GetTree() == nullptr) return counts;
    tree->SetVariable("Match", Engine::Ref<RugbyBase::Match>(f.match));
    for (int frame = 0; frame < frames; ++frame) {
        // The match is changed before the frame runs, so the tree sees the scripted state in the
        // very frame that names it.
        step(*f.match, frame);
        f.RunFrames(1);
        // Stores the running total, not the runs of this frame. Equal lists therefore mean that
        // the body was begun in the same frames as well as the same number of times.
        counts.push_back(tree->GetVariableValue<int>("Runs"));
    }
    return counts;
}

// Begins the branch again whenever it ends, whether it succeeded or failed. For a gated branch
// whose condition doesn't hold, that means one failed try per tick.
std::string Repeated(const std::string& branch) {
    return R"({"type": "BT.Repeater", "fields": {"RepeatForever": true}, "children": [)" + branch + "]}";
}
const char* const kCountRun = R"({"type": "Test.CountRun", "fields": {"Count": {"var": "Runs"}}})";

// A repeated branch opened by WaitForMatchState runs its body in the very ticks, and as often,
// as the same branch gated by its conditions alone, begun and failed by the repeater each tick:
// a branch under one gate, and a selector of gates waited for together.
TEST(WaitForMatchState, HoldsARepeatedBranchAsTheRepeaterWouldBeginIt) {
    // The script holds Ruck for stretches of three, one, four and one frames, so short and long
    // stays are both covered, and it goes straight from Ruck to Maul and from Maul to Ruck, where
    // one gate closes as the other opens.
    const State script[] = {State::OpenPlay, State::Ruck,     State::Ruck,     State::Ruck, State::OpenPlay, State::Ruck,
                            State::Maul,     State::Maul,     State::OpenPlay, State::Ruck, State::Ruck,     State::Ruck,
                            State::Ruck,     State::OpenPlay, State::Maul,     State::Ruck, State::OpenPlay};
    const int frames = static_cast<int>(std::size(script));
    const auto step = [&script](RugbyBase::Match& match, const int frame) {
        // Leaves the state alone while it already fits, so that a stretch of Ruck is one ruck and
        // not a new one per frame. If the body itself went to OpenPlay, the next scripted Ruck
        // frame puts the match back.
        if (match.State() != script[frame]) match.TransitionToState(script[frame]);
    };
    // The fragment ends in a comma and a blank so that it can stand directly before the next
    // child; the two waits below are written the same way.
    const auto gate = [](const char* state) {
        return std::string(R"({"type": "RugbyBase.MatchBehavior.CompareMatchState", "fields": {"Match": {"var": "Match"}, "State": ")") +
               state + R"("}}, )";
    };
    const std::string wait =
        R"({"type": "RugbyBase.MatchBehavior.WaitForMatchState", "fields": {"Match": {"var": "Match"}, "State": "Ruck"}}, )";
    // Waits for either state at once, to stand in front of a selector whose branches are gated by
    // Ruck and by Maul.
    const std::string waitEither =
        R"({"type": "RugbyBase.MatchBehavior.WaitForMatchState", "fields": {"Match": {"var": "Match"}, "State": "Ruck", "OrStates": ["Maul"]}}, )";
    // Makes the sequence check its condition again while a later child is running, so that a body
    // such as Idle is stopped when the match leaves Ruck.
    const std::string self = R"("fields": {"AbortType": "Self"}, )";
    for (const GatedBody& c :
         GatedBodies(R"({"type": "RugbyBase.MatchBehavior.TransitionMatchState", "fields": {"Match": {"var": "Match"}, "State": "OpenPlay"}})")) {
        SCOPED_TRACE(c.name);
        // Puts together a sequence of an optional opening, the gate, the count and the body. The
        // gate stays in place behind the wait, so the wait only spares the repeated failed tries
        // and doesn't replace the condition.
        const auto gated = [&](const std::string& opening, const char* state, const std::string& abort) {
            return R"({"type": "BT.Sequence", )" + abort + R"("children": [)" + opening + gate(state) + kCountRun + c.body + "]}";
        };
        const std::vector<int> oneGate = CountedRuns(Repeated(gated("", "Ruck", self)), frames, step);
        ASSERT_EQ(oneGate.size(), std::size(script));
        // The script has four separate stretches of Ruck and the sequence aborts itself, so even
        // the Idle body must be begun more than once. This keeps the comparison below from passing
        // on a count that hardly moves.
        EXPECT_GT(oneGate.back(), 1);
        EXPECT_EQ(CountedRuns(Repeated(gated(wait, "Ruck", self)), frames, step), oneGate);
        const std::string selector =
            R"({"type": "BT.Selector", "children": [)" + gated("", "Ruck", "") + ", " + gated("", "Maul", "") + "]}";
        const std::vector<int> gates = CountedRuns(Repeated(selector), frames, step);
        ASSERT_EQ(gates.size(), std::size(script));
        // These branches have no abort, so the Idle body holds the tree for good once begun and
        // one run is all that can be asked of every body.
        EXPECT_GT(gates.back(), 0);
        EXPECT_EQ(CountedRuns(Repeated(R"({"type": "BT.Sequence", "children": [)" + waitEither + selector + "]}"), frames, step),
                  gates);
    }
}

// The same of the advantage branch, opened by WaitForAdvantage before its GetAdvantagePosition.
TEST(WaitForAdvantage, HoldsTheAdvantageBranchAsTheRepeaterWouldBeginIt) {
    // Four separate advantages, of three, one, four and one frames, with gaps of one and two
    // frames between them.
    const bool script[] = {false, true, true, true, false, true, false, false, true, true, true, true, false, true};
    const int frames = static_cast<int>(std::size(script));
    const auto step = [&script](RugbyBase::Match& match, const int frame) {
        const bool stands = match.CurrentAdvantage != nullptr;
        // Makes an advantage only when none stands, so that one stretch is one advantage. When the
        // body has ended it with EndAdvantage, the next scripted frame brings a new one.
        if (script[frame] && !stands) match.CurrentAdvantage = std::make_shared<Advantage>();
        if (!script[frame] && stands) match.CurrentAdvantage.reset();
    };
    // Serves as the gate of this branch: it fails while there is no advantage, so the ungated form
    // is tried and failed each tick, while WaitForAdvantage holds the other form until one stands.
    const std::string position =
        R"({"type": "RugbyBase.MatchBehavior.GetAdvantagePosition", "fields": {"Match": {"var": "Match"}, "Position": {"var": "Position"}}}, )";
    const std::string wait = R"({"type": "RugbyBase.MatchBehavior.WaitForAdvantage", "fields": {"Match": {"var": "Match"}}}, )";
    for (const GatedBody& c : GatedBodies(R"({"type": "RugbyBase.MatchBehavior.EndAdvantage", "fields": {"Match": {"var": "Match"}}})")) {
        SCOPED_TRACE(c.name);
        const auto branch = [&](const std::string& opening) {
            return Repeated(R"({"type": "BT.Sequence", "children": [)" + opening + position + kCountRun + c.body + "]}");
        };
        const std::vector<int> gated = CountedRuns(branch(""), frames, step);
        ASSERT_EQ(gated.size(), std::size(script));
        // As with the selector of gates, nothing aborts this sequence, so the Idle body runs once
        // and then holds the tree.
        EXPECT_GT(gated.back(), 0);
        EXPECT_EQ(CountedRuns(branch(wait), frames, step), gated);
    }
}

TEST_F(MatchTasksTest, CompareAttributeChanceLerpsTheChanceByTheRatingOrTheContest) {
    FixturePlayer* const player = f.HomePlayer(0);
    FixturePlayer* const opponent = f.AwayPlayer(0);
    struct Case {
        const char* name;
        uint8_t mental;
        uint8_t opponentPower;  // 0: no opponent
        float scale;
        float expected;
    };
    // From 0.4 at the lowest to 0.1 at the highest; fresh players, so the stored ratings hold.
    const Case cases[] = {
        {"rated 0", 0, 0, 1.0f, 0.4f},
        {"rated 100", 100, 0, 1.0f, 0.1f},
        {"rated 50, scaled by 2", 50, 0, 2.0f, 0.5f},
        {"level in a contest", 70, 70, 1.0f, 0.25f},
        {"60 up in a contest", 90, 30, 1.0f, 0.16f},
        {"100 down in a contest", 0, 100, 1.0f, 0.4f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        player->Mental = c.mental;
        opponent->Power = c.opponentPower;
        CompareAttributeChance chance;
        chance.Player = PlayerRef(player);
        chance.Attribute = PlayerAttribute::Mental;
        // Opponent is left unset for a power of 0, because it is its presence that turns the
        // rating into a contest.
        if (c.opponentPower > 0) chance.Opponent = PlayerRef(opponent);
        chance.OpponentAttribute = PlayerAttribute::Power;
        chance.ChanceAtLowest = 0.4f;
        chance.ChanceAtHighest = 0.1f;
        chance.Scale = c.scale;
        EXPECT_NEAR(chance.Chance(), c.expected, 1e-5f);
    }
}

TEST_F(MatchTasksTest, CompareAttributeChanceSucceedsAsOftenAsItsChanceAndNeverWithoutAPlayer) {
    // A fixed seed makes the count below the same on each run.
    Engine::Random::InitState(7);
    CompareAttributeChance chance;
    chance.Player = PlayerRef(f.HomePlayer(0));
    chance.ChanceAtLowest = 0.0f;
    chance.ChanceAtHighest = 0.5f;
    f.HomePlayer(0)->Mental = 40;  // a chance of 0.2
    int successes = 0;
    for (int i = 0; i < 2000; ++i) successes += chance.OnUpdate() == TaskStatus::Success ? 1 : 0;
    // For 2000 draws at 0.2 the standard deviation of the share is about 0.009, so 0.03 leaves a
    // little over three of them on either side.
    EXPECT_NEAR(successes / 2000.0, 0.2, 0.03);
    chance.ChanceAtHighest = 0.0f;  // never
    for (int i = 0; i < 200; ++i) ASSERT_EQ(chance.OnUpdate(), TaskStatus::Failure);
    const Engine::Random::State before = Engine::Random::state();
    CompareAttributeChance nobody;
    // With both ends at 1 a draw would be bound to succeed, so Failure can only come from the
    // missing player.
    nobody.ChanceAtLowest = 1.0f;
    nobody.ChanceAtHighest = 1.0f;
    EXPECT_EQ(nobody.OnUpdate(), TaskStatus::Failure);
    // A task that fails for want of a player must not use up a random number, or it would shift
    // the results of the draws that follow it.
    EXPECT_EQ(Engine::Random::state(), before);  // nothing drawn
}

TEST_F(MatchTasksTest, GetInfringementTypeReadsTheReasonOfAnInfringementMessageOnly) {
    auto infringement = std::make_shared<InfringementMessage>();
    infringement->InfringementType = "LateTackle";
    GetInfringementType get;
    get.InfringementType = std::string();  // a constant of its own to write into
    get.Message = MessagePtr(infringement);
    EXPECT_EQ(get.OnUpdate(), TaskStatus::Success);
    EXPECT_EQ(get.InfringementType.Value(), "LateTackle");
    get.Message = std::make_shared<BaseMessage>("CommitFoul");
    EXPECT_EQ(get.OnUpdate(), TaskStatus::Failure);
    // A message of another type fails and leaves the variable as it was, so a tree that goes on
    // after the failure still reads the earlier reason.
    EXPECT_EQ(get.InfringementType.Value(), "LateTackle");
}

TEST_F(MatchTasksTest, CompareScoreDifferenceReadsTheSidesScoreLessItsOpponents) {
    // The score is up to date as soon as the messages are posted; no frame is run before it is
    // read. It stands at 5 to 3, a difference of 2 for home and -2 for away.
    f.PostToPlayer(f.HomePlayer(0), "ScoreTry");      // home 5
    f.PostToPlayer(f.AwayPlayer(1), "ScorePenalty");  // away 3
    using Op = BT::CompareOperation;
    struct Case {
        const char* name;
        FixtureTeam* side;
        Op operation;
        int32_t difference;
        TaskStatus expected;
    };
    // The difference is signed from the given side's point of view: away at -2 is below 0 but not
    // below -3. The row with no side uses NotEqualTo 99, which holds for the real score whichever
    // side it is read from, so its Failure must come from the missing side.
    const Case cases[] = {
        {"home two up", f.home, Op::EqualTo, 2, TaskStatus::Success},
        {"away two down", f.away, Op::EqualTo, -2, TaskStatus::Success},
        {"away not behind by more than a penalty goal", f.away, Op::LessThan, -3, TaskStatus::Failure},
        {"away behind", f.away, Op::LessThan, 0, TaskStatus::Success},
        {"home at least two up", f.home, Op::GreaterThanOrEqualTo, 2, TaskStatus::Success},
        {"home not more than two up", f.home, Op::GreaterThan, 2, TaskStatus::Failure},
        {"no side", nullptr, Op::NotEqualTo, 99, TaskStatus::Failure},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CompareScoreDifference compare;
        Bind(compare);
        compare.Team = TeamRef(c.side);
        compare.Operation = c.operation;
        compare.Difference = c.difference;
        EXPECT_EQ(compare.OnUpdate(), c.expected);
    }
    CompareScoreDifference unbound;  // no match
    unbound.Team = TeamRef(f.home);
    EXPECT_EQ(unbound.OnUpdate(), TaskStatus::Failure);
}

TEST_F(MatchTasksTest, MessageConditions) {
    CompareMessageName name;
    name.Message = std::make_shared<BaseMessage>("ScoreTry");
    // Names are compared exactly: a change of case or a trailing blank is enough to make them
    // differ.
    for (const auto& [text, holds] : {std::pair{"ScoreTry", true}, {"scoretry", false}, {"ScoreTry ", false}}) {
        name.Name = std::string(text);
        EXPECT_EQ(name.OnUpdate(), holds ? TaskStatus::Success : TaskStatus::Failure) << text;
    }
    CompareReferenceBall ball;
    ball.BaseMessage = std::make_shared<BaseMessage>("Kick");
    ball.Ball = Engine::Ref<RugbyBase::Ball>();
    // A message without a ball matches an empty Ball variable. With no message at all the
    // condition fails, even though Ball is still empty.
    EXPECT_EQ(ball.OnUpdate(), TaskStatus::Success);  // both none
    ball.BaseMessage = MessagePtr();
    EXPECT_EQ(ball.OnUpdate(), TaskStatus::Failure);
}

TEST_F(MatchTasksTest, KnockOnAndAdvantageSideConditions) {
    CompareKnockOnActive active;
    Bind(active);
    active.Compare = true;
    CompareKnockOnTeam team;
    Bind(team);
    // A different home player from the one who knocks on below, to show that the sides are
    // compared and not the players.
    team.Player = PlayerRef(f.HomePlayer(2));
    EXPECT_EQ(active.OnUpdate(), TaskStatus::Failure);
    EXPECT_EQ(team.OnUpdate(), TaskStatus::Failure);
    auto knockOn = std::make_shared<KnockOn>();
    knockOn->KnockOnPlayer = f.HomePlayer(0);
    f.match->CurrentKnockOn = knockOn;
    EXPECT_EQ(active.OnUpdate(), TaskStatus::Success);
    EXPECT_EQ(team.OnUpdate(), TaskStatus::Success);
    team.Player = PlayerRef(f.AwayPlayer(0));
    EXPECT_EQ(team.OnUpdate(), TaskStatus::Failure);
    CompareAdvantageTeam advantage;
    Bind(advantage);
    advantage.Player = PlayerRef(f.AwayPlayer(0));
    EXPECT_EQ(advantage.OnUpdate(), TaskStatus::Failure);
    auto record = std::make_shared<Advantage>();
    record->AdvantageTeam = f.away;
    f.match->CurrentAdvantage = record;
    EXPECT_EQ(advantage.OnUpdate(), TaskStatus::Success);
    advantage.Player = PlayerRef();
    // No player means no side to compare, so the condition fails although the advantage still
    // stands.
    EXPECT_EQ(advantage.OnUpdate(), TaskStatus::Failure);
}

TEST_F(MatchTasksTest, KindConditionsFailForOtherKinds) {
    CompareMaulIsPushingForward pushing;
    Bind(pushing);
    CompareLineoutPhase lineoutPhase;
    Bind(lineoutPhase);
    CompareScrumPhase scrumPhase;
    Bind(scrumPhase);
    CompareScrumPushCount pushes;
    Bind(pushes);
    // The fixture has made no pushes, so 0 fits by value and only the kind of breakdown can make
    // this condition fail. The phase conditions likewise keep their defaults, which fit the
    // fixture's.
    pushes.PushCount = 0;
    for (const Breakdown::Kind kind : {Breakdown::Kind::Ruck, Breakdown::Kind::Maul, Breakdown::Kind::Scrum,
                                       Breakdown::Kind::Lineout}) {
        FixtureBreakdown* const breakdown = MakeCurrent(kind);
        breakdown->PushingForward = true;  // values of every kind set: only the kind decides
        // Compares two truth values, so each line checks both directions: Success for its own kind
        // and no Success for the other three.
        EXPECT_EQ(pushing.OnUpdate() == TaskStatus::Success, kind == Breakdown::Kind::Maul);
        EXPECT_EQ(lineoutPhase.OnUpdate() == TaskStatus::Success, kind == Breakdown::Kind::Lineout);
        EXPECT_EQ(scrumPhase.OnUpdate() == TaskStatus::Success, kind == Breakdown::Kind::Scrum);
        EXPECT_EQ(pushes.OnUpdate() == TaskStatus::Success, kind == Breakdown::Kind::Scrum);
    }
    f.match->CurrentBreakdown.reset();
    EXPECT_EQ(pushing.OnUpdate(), TaskStatus::Failure);
}

TEST_F(MatchTasksTest, BreakdownConditions) {
    FixtureBreakdown* const ruck = MakeCurrent(Breakdown::Kind::Ruck);
    CompareBreakdownSide side;
    Bind(side);
    // Asks for the side that is not left. Left means x below 0, so the middle of the pitch counts
    // as not left and -0.5 turns the answer round.
    side.CompareLeft = false;
    EXPECT_EQ(side.OnUpdate(), TaskStatus::Success);  // x = 0 is not left
    ruck->CurrentPosition = {-0.5f, 0.0f};
    EXPECT_EQ(side.OnUpdate(), TaskStatus::Failure);

    CompareBreakdownWinningTeam winner;
    Bind(winner);
    winner.Team = TeamRef();
    // No winner yet and no team asked for are taken as equal. The half-back condition below
    // differs: there a missing team is a Failure.
    EXPECT_EQ(winner.OnUpdate(), TaskStatus::Success);  // both none
    ruck->WinningTeam = f.home;
    EXPECT_EQ(winner.OnUpdate(), TaskStatus::Failure);

    CompareBreakdownHalfBack halfBack;
    Bind(halfBack);
    halfBack.Team = SharedTeam(TeamRef(f.home));
    halfBack.Player = SharedPlayer(PlayerRef(f.HomePlayer(1)));
    ruck->HalfBackTeam = f.home;
    ruck->HalfBack = f.HomePlayer(1);
    EXPECT_EQ(halfBack.OnUpdate(), TaskStatus::Success);
    halfBack.Team.SetValue(TeamRef());  // not one of the breakdown's sides
    EXPECT_EQ(halfBack.OnUpdate(), TaskStatus::Failure);

    CompareBreakdownFullyNear fullyNear;
    Bind(fullyNear);
    fullyNear.Team = SharedTeam(TeamRef(f.away));
    fullyNear.Compare = true;
    EXPECT_EQ(fullyNear.OnUpdate(), TaskStatus::Failure);
    ruck->FullyNearTeam = f.away;
    EXPECT_EQ(fullyNear.OnUpdate(), TaskStatus::Success);

    CompareBreakdownDistance distance;
    Bind(distance);
    distance.Player = SharedPlayer(PlayerRef(f.HomePlayer(0)));
    distance.Range = 3.0f;
    ruck->CurrentPosition = {3.0f, 0.0f};
    // With a range of 3, a breakdown at x = 3 is still near enough and one at 3.1 is not.
    EXPECT_EQ(distance.OnUpdate(), TaskStatus::Success);
    ruck->CurrentPosition = {3.1f, 0.0f};
    EXPECT_EQ(distance.OnUpdate(), TaskStatus::Failure);

    CompareBreakdownImmediateWin immediate;
    Bind(immediate);
    immediate.Compare = false;
    EXPECT_EQ(immediate.OnUpdate(), TaskStatus::Success);

    CompareBreakdownAnyEngaged engaged;
    Bind(engaged);
    EXPECT_EQ(engaged.OnUpdate(), TaskStatus::Failure);
    ruck->Engaged = true;
    EXPECT_EQ(engaged.OnUpdate(), TaskStatus::Success);
    // Turns the question to the breakdown prepared for later. None is prepared here, so it fails
    // although the current ruck is engaged.
    engaged.CurrentBreakdown = false;  // the prepared one: none
    EXPECT_EQ(engaged.OnUpdate(), TaskStatus::Failure);
}

// An event as the player behaviour has it: optional reference position and direction.
struct FixtureEvent {
    // Optional, so that the test can tell a position that was not written from one written as the
    // origin.
    std::optional<Engine::Vector2> ReferencePosition;
    std::optional<Engine::Vector2> ReferenceDirection;
};

TEST_F(MatchTasksTest, BreakdownReferenceFollowsTheBreakdownOfTheState) {
    // The task is a template over the handle it reaches the event through, so a small fixture
    // event will do in place of the player behaviour's own.
    UpdateBreakdownReferencePosition<std::shared_ptr<FixtureEvent>> task;
    Bind(task);
    task.Player = SharedPlayer(PlayerRef(f.HomePlayer(0)));
    const auto event = std::make_shared<FixtureEvent>();
    task.Event = event;
    // Having nothing to follow is not a failure: the task keeps Running and leaves the event
    // untouched until a breakdown turns up.
    EXPECT_EQ(task.OnUpdate(), TaskStatus::Running);  // no breakdown yet
    EXPECT_FALSE(event->ReferencePosition.has_value());
    f.match->TransitionToState(State::OpenPlay);
    f.ball->EffectivePitchPosition = {2.0f, 3.0f};
    f.ball->Possess(f.HomePlayer(0));  // prepares a maul at the ball
    EXPECT_EQ(task.OnUpdate(), TaskStatus::Running);
    ASSERT_TRUE(event->ReferencePosition.has_value());
    // In open play the prepared maul is the one followed, and it was made where the ball was, at y
    // = 3.
    EXPECT_FLOAT_EQ(event->ReferencePosition->y, 3.0f);
    f.match->TransitionToState(State::Ruck);  // a breakdown state: the current breakdown
    // Moved well away from the prepared maul's place, so that x = -8 in the event can only have
    // come from the current breakdown. The transition to Ruck must come first, as it provides that
    // breakdown.
    f.match->CurrentBreakdown->CurrentPosition = {-8.0f, 1.0f};
    task.OnUpdate();
    EXPECT_FLOAT_EQ(event->ReferencePosition->x, -8.0f);
    EXPECT_FLOAT_EQ(event->ReferenceDirection->y, 1.0f);
}

// The presentation director as the director conditions see it.
struct FixturePresentation {
    // The one member that the director conditions read from a presentation; it may be empty.
    Engine::Ref<RugbyBase::Director> Object;
};

// The smallest team record that will do for WillTeamPerformHaka. Only the haka answer varies, and
// the other values are fillers to satisfy the interface.
class HakaRecord : public IMatchTeamData {
public:
    explicit HakaRecord(const bool haka) : _haka(haka) {}
    int32_t GetTeamType() const override { return 0; }
    std::string GetShortTeamName() const override { return "T"; }
    bool GetPerformsHaka() const override { return _haka; }

private:
    bool _haka;
};

TEST_F(MatchTasksTest, DirectorConditionsThroughThePresentationOrTheDirector) {
    using Handle = std::shared_ptr<FixturePresentation>;
    using HighLevel = DirectorState::HighLevelState;
    auto* const director = Engine::GameObject::Create("Director")->AddComponent<RugbyBase::Director>();
    director->Match = f.match;
    director->SetHighLevelState(HighLevel::MatchInPlay);
    CheckMatchDirectorState<Handle> check;
    check.PresentationDirectorInstance = Handle();
    check.Director = SharedDirectorVariable(Engine::Ref<RugbyBase::Director>(director));
    check.HighLevelStateToCompare = HighLevel::MatchInPlay;
    EXPECT_EQ(check.OnUpdate(), TaskStatus::Success);  // no presentation: the director variable
    const auto presentation = std::make_shared<FixturePresentation>();
    check.PresentationDirectorInstance = presentation;
    // Once a presentation is given, its own director counts. An empty one is a Failure, and the
    // Director variable, still set and still fitting, is not used in its place.
    EXPECT_EQ(check.OnUpdate(), TaskStatus::Failure);  // a presentation without a director
    presentation->Object = director;
    EXPECT_EQ(check.OnUpdate(), TaskStatus::Success);
    check.HighLevelStateToCompare = HighLevel::HalfTime;
    EXPECT_EQ(check.OnUpdate(), TaskStatus::Failure);

    f.data->HomeTeam = std::make_shared<HakaRecord>(false);
    f.data->AwayTeam = std::make_shared<HakaRecord>(true);
    WillTeamPerformHaka<Handle> haka;
    // Only the presentation is given here, so the team records have to be reached through its
    // director and the match set on that director above.
    haka.PresentationDirector = presentation;
    using Side = WillTeamPerformHaka<Handle>::HakaTeam;
    const std::pair<Side, bool> cases[] = {
        {Side::HomeTeam, false}, {Side::AwayTeam, true}, {Side::EitherTeam, true}, {static_cast<Side>(5), false}};
    // With only away doing the haka, EitherTeam holds, as one side is enough. A value that names
    // no side is a Failure.
    for (const auto& [side, holds] : cases) {
        haka.TeamToCheck = side;
        EXPECT_EQ(haka.OnUpdate(), holds ? TaskStatus::Success : TaskStatus::Failure);
    }
    // The director conditions depend on the handle type, so they have a registration of their own
    // that takes it as a template argument. A local registry shows that this call alone adds both
    // names.
    BT::TaskRegistry registry;
    RegisterDirectorConditions<Handle>(registry);
    EXPECT_NE(registry.FindTask("RugbyBase.MatchBehavior.CheckMatchDirectorState"), nullptr);
    EXPECT_NE(registry.FindTask("RugbyBase.MatchBehavior.WillTeamPerformHaka"), nullptr);
}

// ---- [Registration and the seed rules tree]

TEST(MatchBehaviorRegistry, TasksCarryTheirFieldsInOrder) {
    // A registry of its own, so that what other tests put into the global one can't affect the
    // result.
    BT::TaskRegistry registry;
    RegisterMatchBehavior(registry);
    // A selection of the tasks, not the full list. These names are the keys that trees written as
    // JSON use under "fields", so renaming one would break the trees that mention it; comparing
    // whole lists also catches a field that was added, dropped or moved.
    const std::pair<const char*, std::vector<std::string>> cases[] = {
        {"PlayPeriod", {"Match", "PeriodToPlay", "InitialPeriod", "SkipPlayerPositions"}},
        {"AdvancePeriod", {"Period"}},
        {"MatchCommand", {"Match", "Command"}},
        {"SetupRestartOfPlayState", {"Match", "State", "ReferencePosition", "PossessionTeam"}},
        {"SkipToPosition", {"Match", "AndClear", "AndClearEvents"}},
        {"ClampPenaltyPosition", {"Match", "ReferencePosition", "DistanceFromTouchLine", "DistanceFromTryLine"}},
        {"SetConversionPosition", {"Match", "NextPossessionTeam", "ReferencePosition"}},
        {"PopQueuedMessage", {"Match", "BaseMessage"}},
        {"GetPointsRules", {"Match", "Points", "Value"}},
        {"EndKnockOn", {"Match", "StartAdvantageToOpposingTeam"}},
        {"RequestPenaltyOption", {"Match", "Team", "PenaltyOption"}},
        {"IsAdvantageOver", {"Match", "PitchGainToComplete"}},
        {"CompareReferenceBall", {"BaseMessage", "Ball"}},
        {"CompareBreakdownSide", {"Match", "CompareLeft"}},
        {"CompareBreakdownAnyEngaged", {"Match", "CurrentBreakdown"}},
        {"CompareScrumPushCount", {"Match", "PushCount"}},
        {"CompareScoreDifference", {"Match", "Team", "Operation", "Difference"}},
        {"CompareAttributeChance",
         {"Player", "Attribute", "Opponent", "OpponentAttribute", "ChanceAtLowest", "ChanceAtHighest", "Scale"}},
        {"GetInfringementType", {"Message", "InfringementType"}},
    };
    for (const auto& [name, fields] : cases) {
        const BT::TaskTypeInfo* const info = registry.FindTask(std::string("RugbyBase.MatchBehavior.") + name);
        // Stops here when a task is missing, because its fields are read through this pointer
        // next.
        ASSERT_NE(info, nullptr) << name;
        std::vector<std::string> names;
        for (const BT::FieldInfo& field : info->Fields) names.push_back(field.Name);
        EXPECT_EQ(names, fields) << name;
    }
}

}  // namespace
}  // namespace RugbyBase::MatchBehavior
