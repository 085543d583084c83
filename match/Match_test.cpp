/*
 * Checks the match's state machine and what hangs on it: possession, breakdowns, period ends, the
 * clock's pace and restart positions. Tests act through SetupRestartOfPlayState, TransitionToState
 * or the fixture ball, then read the match, the fixture's counters and the recorded state changes.
 * Many expected numbers rest on the fixture's defaults: a touch line at 35, a try line at 50, and
 * home heading to +1. Counters that belong to the engine or the world are compared with a value
 * read beforehand, never with an absolute one.
 */
#include "match/Match.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/Debug.h"
#include "engine/Memory.h"
#include "engine/World.h"
#include "match/MatchTaskExtensions.h"
#include "match/MatchTestFixture.h"
#include "match/Pitch.h"

namespace RugbyBase {
namespace {

using State = Match::MatchState;

// Gives each test a fresh fixture match that has run one frame, and records the states it enters,
// in order.
class MatchTest : public ::testing::Test {
protected:
    MatchTest() {
        // Subscribed before the first frame, so a change made while starting would be recorded
        // too; the tests that compare the whole list rely on there being none.
        f.match->OnMatchStateChanged.AddListener([this](const State state) { changes.push_back(state); });
        f.RunFrames(1);  // started: the match listens to the ball
    }
    // The unchecked cast holds because this match makes its breakdowns through the fixture's
    // factory. A null breakdown stays null.
    FixtureBreakdown* Current() const { return static_cast<FixtureBreakdown*>(f.match->CurrentBreakdown.get()); }
    FixtureBreakdown* Potential() const {
        return static_cast<FixtureBreakdown*>(f.match->PotentialFutureBreakdown.get());
    }

    FixtureMatch f;
    std::vector<State> changes;
};

// The expected answer of each family question for one state; the families overlap, so each has its
// own flag.
struct FamilyCase {
    State state;
    bool live, breakdown, restart, collect;
};

TEST(MatchExtensionsTest, StateFamilies) {
    // Scrum and Lineout are breakdowns as well as restarts, but not live play. Conversion is a
    // restart that also collects garbage when it ends, a trait it shares with Stopped.
    const FamilyCase cases[] = {
        {State::KickOff, false, false, true, false},  {State::OpenPlay, true, false, false, false},
        {State::Ruck, true, true, false, false},      {State::Maul, true, true, false, false},
        {State::Scrum, false, true, true, false},     {State::Lineout, false, true, true, false},
        {State::Stopped, false, false, false, true},  {State::Penalty, false, false, true, false},
        {State::Dropout, false, false, true, false},  {State::Conversion, false, false, true, true},
    };
    // The state's name is attached to each check, because a failure inside the loop would not say
    // which row it came from.
    for (const FamilyCase& c : cases) {
        EXPECT_EQ(MatchExtensions::IsLivePlayState(c.state), c.live) << ToString(c.state);
        EXPECT_EQ(MatchExtensions::IsBreakdownState(c.state), c.breakdown) << ToString(c.state);
        EXPECT_EQ(MatchExtensions::IsRestartOfPlayState(c.state), c.restart) << ToString(c.state);
        EXPECT_EQ(MatchExtensions::ShouldGarbageCollectAtEnd(c.state), c.collect) << ToString(c.state);
    }
}

TEST_F(MatchTest, NewMatchIsStoppedInControlWithTapAndGo) {
    EXPECT_EQ(f.match->State(), State::Stopped);
    EXPECT_TRUE(f.match->IsInControl);
    EXPECT_EQ(f.match->SelectedPenaltyOption(), Match::PenaltyOption::TapAndGo);
    EXPECT_FALSE(f.match->PossessionTeam());
    // With no side in possession there is no other side either, so this is empty rather than one
    // of the two teams.
    EXPECT_FALSE(f.match->NonPossessionTeam());
    EXPECT_EQ(f.match->CurrentBreakdown, nullptr);
}

TEST_F(MatchTest, RestartOfTheCurrentStateChangesNothing) {
    // StateChanges returns a pointer to a running counter; dereferencing it here takes a copy to
    // compare with later.
    const uint64_t counted = *Match::StateChanges();
    f.match->SetupRestartOfPlayState(State::Scrum, {1.0f, 2.0f}, f.home);
    const auto scrum = f.match->CurrentBreakdown;
    // A different spot and team, yet nothing is taken over: the state is already Scrum, so the
    // call is dropped whole and home keeps possession.
    f.match->SetupRestartOfPlayState(State::Scrum, {5.0f, 5.0f}, f.away);
    EXPECT_EQ(f.match->PossessionTeam(), f.home);
    EXPECT_EQ(f.match->CurrentBreakdown, scrum);
    EXPECT_EQ(changes, std::vector<State>{State::Scrum});
    EXPECT_EQ(*Match::StateChanges(), counted + 1);  // what remembered tree checks go by
}

// Repeating the same team leaves the count alone, while going from a team to none counts like any
// other change.
TEST_F(MatchTest, OnlyANewPossessionTeamCountsAsAPossessionChange) {
    const uint64_t counted = *Match::PossessionChanges();
    f.match->SetPossessionTeam(f.home);
    f.match->SetPossessionTeam(f.home);
    EXPECT_EQ(*Match::PossessionChanges(), counted + 1);
    f.match->SetPossessionTeam({});
    EXPECT_EQ(*Match::PossessionChanges(), counted + 2);
}

// A match on another thread counts in its own world: its remembered checks never see this one.
TEST_F(MatchTest, TheChangeCountsAreThoseOfThisWorldsMatches) {
    // Declared outside the inner block because the counters it owns are read through pointers
    // until the end of the test.
    Engine::World other;
    const uint64_t* theirStates = nullptr;
    const uint64_t* theirPossessions = nullptr;
    {
        // Makes the other world current for this block only, so the two calls below return its
        // counters; afterwards the fixture's world is current again.
        const Engine::WorldScope current(other);
        theirStates = Match::StateChanges();
        theirPossessions = Match::PossessionChanges();
    }
    EXPECT_NE(theirStates, Match::StateChanges());
    const uint64_t states = *Match::StateChanges();
    f.match->SetupRestartOfPlayState(State::Scrum, {1.0f, 2.0f}, f.home);
    f.match->SetPossessionTeam(f.away);
    // One state change and one possession change are made here, and the other world's counters
    // must still be at zero.
    EXPECT_EQ(*Match::StateChanges(), states + 1);
    EXPECT_EQ(*theirStates, 0u);
    EXPECT_EQ(*theirPossessions, 0u);
}

// Pitch coordinates map to the ground plane: (3, -4) puts the ball at x 3, height 0, z -4.
TEST_F(MatchTest, KickOffFreezesTheBallOnTheSpotAndTakesItFromItsCarrier) {
    FixturePlayer* const carrier = f.HomePlayer(0);
    // Possession makes the match prepare a maul, which the check for a null
    // PotentialFutureBreakdown further down shows to be dropped again.
    f.ball->Possess(carrier);
    f.match->SetupRestartOfPlayState(State::KickOff, {3.0f, -4.0f}, f.away);
    EXPECT_EQ(carrier->DepossessCalls, 1);
    EXPECT_EQ(f.ball->FreezeCalls, 1);
    const Engine::Vector3 local = f.ball->GetTransform()->LocalPosition();
    EXPECT_FLOAT_EQ(local.x, 3.0f);
    EXPECT_FLOAT_EQ(local.y, 0.0f);
    EXPECT_FLOAT_EQ(local.z, -4.0f);
    EXPECT_EQ(f.match->PossessionTeam(), f.away);
    EXPECT_EQ(f.match->PotentialFutureBreakdown, nullptr);
    EXPECT_EQ(f.match->State(), State::KickOff);
}

TEST_F(MatchTest, ScrumAndLineoutCreateTheirBreakdownWithoutMovingTheBall) {
    // An arbitrary place away from both restart spots, so any move of the ball would show at the
    // end.
    f.ball->GetTransform()->SetLocalPosition({7.0f, 0.0f, 7.0f});
    f.match->SetupRestartOfPlayState(State::Lineout, {35.0f, 10.0f}, f.home);
    ASSERT_NE(Current(), nullptr);
    EXPECT_TRUE(Current()->IsKind(Breakdown::Kind::Lineout));
    // The restart only creates the breakdown; it is not switched on by being current.
    EXPECT_FALSE(Current()->Active());
    EXPECT_FLOAT_EQ(Current()->CurrentPosition.x, 35.0f);
    // Goes straight from one set piece to the next, so the lineout must be replaced, not kept.
    f.match->SetupRestartOfPlayState(State::Scrum, {1.0f, 1.0f}, f.home);
    EXPECT_TRUE(Current()->IsKind(Breakdown::Kind::Scrum));
    EXPECT_EQ(f.ball->FreezeCalls, 0);
    EXPECT_FLOAT_EQ(f.ball->GetTransform()->LocalPosition().x, 7.0f);
}

TEST_F(MatchTest, EachMatchMakesItsBreakdownsThroughItsOwnServicesAndNoneWithout) {
    // A second match in the same engine, first without services, then with a factory of its own.
    Match* const other = Engine::GameObject::Create("Other Match")->AddComponent<Match>();
    // Both matches share one ball, so a breakdown cannot be told apart by its ball, only by the
    // factory that counted it.
    other->SetBall(Engine::Ref<Ball>(), f.ball);
    other->SetupRestartOfPlayState(State::Scrum, {1.0f, 1.0f}, f.home);
    // Tries both routes that would make a breakdown, a restart and a transition; without a factory
    // each leaves the pointer null and neither fails.
    other->TransitionToState(State::Ruck);
    EXPECT_EQ(other->CurrentBreakdown, nullptr);
    EXPECT_EQ(other->GetBreakdownFactory(), nullptr);

    auto own = std::make_shared<FixtureBreakdownFactory>();
    other->SetServices(std::make_shared<const MatchServices>(MatchServices{own}));
    other->SetupRestartOfPlayState(State::Lineout, {35.0f, 10.0f}, f.home);
    ASSERT_NE(other->CurrentBreakdown, nullptr);
    EXPECT_TRUE(other->CurrentBreakdown->IsKind(Breakdown::Kind::Lineout));
    EXPECT_EQ(own->Created, 1);
    // The fixture's factory must stay untouched, which shows that services are looked up per
    // match.
    EXPECT_EQ(f.factory->Created, 0);
    EXPECT_EQ(Current(), nullptr);
}

// The two entry points divide the states: a setup call with a state that is no restart goes on to
// the transition, while the transition refuses a restart. Hence a single recorded change.
TEST_F(MatchTest, NonRestartStateIsPassedOnAndRestartIgnoredByTransition) {
    f.match->SetupRestartOfPlayState(State::OpenPlay, {}, f.home);
    EXPECT_EQ(f.match->State(), State::OpenPlay);
    EXPECT_FALSE(f.match->PossessionTeam());  // the transition writes no possession
    f.match->TransitionToState(State::Penalty);
    EXPECT_EQ(f.match->State(), State::OpenPlay);
    EXPECT_EQ(changes, std::vector<State>{State::OpenPlay});
}

TEST_F(MatchTest, PossessionPreparesAMaulThatTheMaulStatePromotes) {
    f.match->TransitionToState(State::OpenPlay);
    // The match hears of the carrier through the ball's listener, sets possession to his side and
    // prepares a maul that is not yet active.
    f.ball->Possess(f.HomePlayer(1));
    EXPECT_EQ(f.match->PossessionTeam(), f.home);
    EXPECT_EQ(f.match->NonPossessionTeam(), f.away);
    ASSERT_NE(Potential(), nullptr);
    EXPECT_TRUE(Potential()->IsKind(Breakdown::Kind::Maul));
    EXPECT_FALSE(Potential()->Active());
    // Keeps the address, so the checks below prove that the same object is promoted and no second
    // maul is made.
    FixtureBreakdown* const maul = Potential();
    f.match->TransitionToState(State::Maul);
    EXPECT_EQ(Current(), maul);
    EXPECT_EQ(Potential(), maul);
    EXPECT_TRUE(maul->Active());
    f.RunFrames(1);
    EXPECT_EQ(maul->Updates, 1);  // current and prepared are one object: updated once
}

TEST_F(MatchTest, RuckStaysReferencedAfterOpenPlayUntilReplaced) {
    f.match->TransitionToState(State::Ruck);
    // The shared pointer keeps the ruck alive through the test, so its address cannot be reused by
    // the scrum and make the last comparison misleading.
    const auto ruck = f.match->CurrentBreakdown;
    ASSERT_NE(ruck, nullptr);
    EXPECT_TRUE(ruck->Active());
    f.match->TransitionToState(State::OpenPlay);
    EXPECT_EQ(f.match->CurrentBreakdown, ruck);
    f.match->SetupRestartOfPlayState(State::Scrum, {}, f.home);
    EXPECT_NE(f.match->CurrentBreakdown, ruck);
}

TEST_F(MatchTest, AKickRestartLetsGoOfTheLastBreakdown) {
    // A ruck still referenced after play moved on would go on deciding possession.
    for (const State restart : {State::KickOff, State::Penalty, State::Dropout, State::Conversion}) {
        f.match->TransitionToState(State::Ruck);
        // Weak on purpose: a shared pointer here would itself keep the ruck alive, and expired()
        // could never become true.
        const std::weak_ptr<Breakdown> ruck = f.match->CurrentBreakdown;
        f.match->TransitionToState(State::OpenPlay);
        f.match->SetupRestartOfPlayState(restart, {}, f.home);
        EXPECT_EQ(f.match->CurrentBreakdown, nullptr) << ToString(restart);
        // A frame passes before the check, so a reference kept anywhere in the match beyond that
        // frame would be caught.
        f.RunFrames(1);
        EXPECT_TRUE(ruck.expired()) << ToString(restart);
        f.match->TransitionToState(State::OpenPlay);
    }
}

TEST_F(MatchTest, StoppedAndRestartsDropThePreparedMaul) {
    f.match->TransitionToState(State::OpenPlay);
    f.ball->Possess(f.HomePlayer(0));
    ASSERT_NE(Potential(), nullptr);
    // Possession alone had prepared the maul; stopping play must drop it even though the carrier
    // still has the ball.
    f.match->TransitionToState(State::Stopped);
    EXPECT_EQ(Potential(), nullptr);
}

TEST_F(MatchTest, LeavingStoppedOrConversionCollectsGarbage) {
    // Read first and compared by difference, since collections before this point count as well.
    const int before = Engine::Memory::CollectGarbageCount();
    f.match->TransitionToState(State::OpenPlay);  // leaves Stopped
    EXPECT_EQ(Engine::Memory::CollectGarbageCount(), before + 1);
    f.match->SetupRestartOfPlayState(State::Conversion, {}, f.home);
    // Entering Conversion from open play collects nothing; the collection belongs to leaving the
    // state, as the next step shows.
    EXPECT_EQ(Engine::Memory::CollectGarbageCount(), before + 1);
    f.match->TransitionToState(State::OpenPlay);  // leaves Conversion
    EXPECT_EQ(Engine::Memory::CollectGarbageCount(), before + 2);
}

TEST_F(MatchTest, PenaltyOptionOnlyFromThePossessionSideInPenalty) {
    f.match->RequestPenaltyOption(f.home, Match::PenaltyOption::KickToGoal);  // before the penalty: lost
    f.match->SetupRestartOfPlayState(State::Penalty, {}, f.home);
    // Entering the penalty clears the choice, including the TapAndGo a new match starts with, so
    // empty means that nobody has chosen yet.
    EXPECT_EQ(f.match->SelectedPenaltyOption(), std::nullopt);
    // The side without possession has no say, and its request leaves the choice empty.
    f.match->RequestPenaltyOption(f.away, Match::PenaltyOption::Scrum);
    EXPECT_EQ(f.match->SelectedPenaltyOption(), std::nullopt);
    f.match->RequestPenaltyOption(f.home, Match::PenaltyOption::KickToTouch);
    EXPECT_EQ(f.match->SelectedPenaltyOption(), Match::PenaltyOption::KickToTouch);
    // The option does not outlive the penalty: the next restart clears it.
    f.match->SetupRestartOfPlayState(State::Lineout, {}, f.away);
    EXPECT_EQ(f.match->SelectedPenaltyOption(), std::nullopt);
}

// Each call turns both sides round, so an odd number of calls swaps the ends and an even number
// restores them.
TEST_F(MatchTest, ChangeEndsTwiceRestoresHeadings) {
    f.match->ChangeEnds();
    EXPECT_FLOAT_EQ(f.home->TeamHeading.y, -1.0f);
    EXPECT_FLOAT_EQ(f.away->TeamHeading.y, 1.0f);
    f.match->ChangeEnds();
    EXPECT_FLOAT_EQ(f.home->TeamHeading.y, 1.0f);
    EXPECT_FLOAT_EQ(f.away->TeamHeading.y, -1.0f);
}

// Inputs are the two sides' control flags, where nullopt stands for a side without a team AI. The
// four results say which side is the user's and which the computer's; two false values mean no
// such side.
struct ControlCase {
    std::optional<bool> home, away;
    bool userIsHome, userIsAway, aiIsHome, aiIsAway;
};

TEST_F(MatchTest, UserAndComputerSides) {
    // Home is preferred when both sides qualify: two user sides give home as the user's and no
    // computer side, and two computer sides give home as the computer's. A nullopt side is
    // neither, so in the last row the computer side is away.
    const ControlCase cases[] = {
        {true, false, true, false, false, true},   {false, true, false, true, true, false},
        {true, true, true, false, false, false},   {false, false, false, false, true, false},
        {std::nullopt, false, false, false, false, true},
    };
    for (const ControlCase& c : cases) {
        f.home->UserControlled = c.home;
        f.away->UserControlled = c.away;
        EXPECT_EQ(f.match->UserTeam() == f.home, c.userIsHome);
        EXPECT_EQ(f.match->UserTeam() == f.away, c.userIsAway);
        EXPECT_EQ(f.match->AITeam() == f.home, c.aiIsHome);
        EXPECT_EQ(f.match->AITeam() == f.away, c.aiIsAway);
    }
}

TEST_F(MatchTest, BeginMatchFromAnInitialStateScalesAndClamps) {
    MatchInitialState initial;
    initial.State = State::Penalty;
    initial.NormalisedPitchPosition = {1.0f, -0.99f};
    initial.HomeTeamPossession = false;
    // Has to be in the match data before BeginMatch, which takes the state, spot, possession and
    // start time from there.
    f.data->InitialState = initial;
    f.data->Timekeeping->MatchStartTimeMinutes = 60;
    f.match->BeginMatch();
    EXPECT_EQ(f.match->State(), State::Penalty);
    EXPECT_EQ(f.match->PossessionTeam(), f.away);
    // Minute 60 lies past the 40-minute first half, so the match opens 20 minutes into the second.
    EXPECT_EQ(f.clock->CurrentPeriod(), Match::MatchPeriod::SecondHalf);
    EXPECT_FLOAT_EQ(f.clock->CurrentPeriodTime(), 20.0f * 60.0f);
    // The normalised position is scaled by the offsets, x 1.0 * 35 = 35 and y -0.99 * 50 = -49.5,
    // and then clamped for a penalty.
    const Engine::Vector3 ball = f.ball->GetTransform()->LocalPosition();
    EXPECT_FLOAT_EQ(ball.x, 30.0f);   // 35 clamped to 5 m in from touch
    EXPECT_FLOAT_EQ(ball.z, -45.0f);  // -49.5 clamped to 5 m out from the try line
    EXPECT_TRUE(f.match->IsInControl);
}

TEST_F(MatchTest, PeriodAndMatchEnding) {
    // Without an initial state the match opens with a kick-off for this side, so it is set before
    // BeginMatch.
    f.match->SetPeriodKickoffTeam(f.away);
    f.match->BeginMatch();
    EXPECT_EQ(f.match->State(), State::KickOff);
    EXPECT_EQ(f.match->PossessionTeam(), f.away);
    EXPECT_FALSE(f.match->CanEndPeriod());
    EXPECT_FALSE(f.match->HasEnded());
    f.clock->ResumeTime();
    // One second more than a 40-minute half of 2400 s, which is enough for the period to be
    // allowed to end.
    f.clock->AdvanceTime(2401.0f, false);
    EXPECT_TRUE(f.match->CanEndPeriod());
    f.match->EndPeriod();
    EXPECT_FALSE(f.match->HasEnded());  // the first half never ends the match
    f.match->BeginPeriod(Match::MatchPeriod::SecondHalf, 0, f.home, State::KickOff, {});
    // Starting a period takes control back, so the match does not count as ended until EndPeriod
    // is called again.
    EXPECT_TRUE(f.match->IsInControl);
    EXPECT_FALSE(f.match->HasEnded());
    f.match->EndPeriod();
    EXPECT_TRUE(f.match->HasEnded());  // a level score may end normal time by default
    // Nobody has scored, so the sides are level. The rule is read at the time of the question: the
    // answer flips with no further call to the match.
    f.data->Progression->CanTieEndOfNormalTime = false;
    EXPECT_FALSE(f.match->HasEnded());
}

TEST_F(MatchTest, SuddenDeathEndsEarlyOnlyOnAScoreDifference) {
    f.match->BeginPeriod(Match::MatchPeriod::SuddenDeath, 0, f.home, State::KickOff, {});
    // At 0-0 there is no winner yet, so the period must go on.
    EXPECT_FALSE(f.match->CanEndPeriod());
    f.RunFrames(1);  // statistics start
    // A message to a home player is enough to score: the statistics pick it up, and the difference
    // lets the period end without the clock moving.
    f.PostToPlayer(f.HomePlayer(0), "ScorePenalty");
    EXPECT_TRUE(f.match->CanEndPeriod());
}

TEST_F(MatchTest, SubstitutionsAndPitchEventsReachBothSides) {
    f.match->DoPreparedSubstitutions(true);
    EXPECT_EQ(f.home->PreparedSubstitutionCalls, 1);
    EXPECT_EQ(f.away->PreparedSubstitutionCalls, 1);
    EXPECT_TRUE(f.away->LastInactivePlayersBecomeSubs);
    int entered = 0;
    f.match->OnTeamsEnterPitch.AddListener([&](const TeamRef& home, const TeamRef& away) {
        // Counts only a call with the teams in home, away order, so swapped arguments would leave
        // the count at 0.
        entered += home == f.home && away == f.away ? 1 : 0;
    });
    f.match->NotifyTeamsEnterPitch();
    EXPECT_EQ(entered, 1);
}

TEST_F(MatchTest, ClockAdvancesWithTheFrame) {
    f.match->BeginPeriod(Match::MatchPeriod::FirstHalf, 0, f.home, State::KickOff, {});
    // Time is resumed explicitly after the period begins; the test then relies on frames alone to
    // move the clock.
    f.clock->ResumeTime();
    f.RunFrames(3, 0.1f);  // 0.3 real s at 80 * 60 / 180 match s per s
    EXPECT_NEAR(f.clock->CurrentOfficialTimeRaw(), 8.0f, 1e-3f);
}

TEST_F(MatchTest, ARestartAfterPlayRunsTheClockAtRealSpeed) {
    // The period's opening kick-off is no stoppage; every restart once play has gone on is, and
    // a new period opens afresh.
    struct Step {
        // One state to enter and how far the match clock should move while in it.
        State state;
        float expectedAdvance;  // match s over 0.3 real s
    };
    f.match->BeginPeriod(Match::MatchPeriod::FirstHalf, 0, f.home, State::KickOff, {});
    f.clock->ResumeTime();
    // In play 0.3 s counts as 0.3 * 80 * 60 / 180 = 8 match seconds, at a stoppage as 0.3. The
    // first KickOff repeats the state set by BeginPeriod and runs at full pace, while the last one
    // follows a conversion and counts as a stoppage.
    const Step steps[] = {{State::KickOff, 8.0f}, {State::OpenPlay, 8.0f}, {State::Scrum, 0.3f},
                          {State::Ruck, 8.0f},    {State::Penalty, 0.3f}, {State::Lineout, 0.3f},
                          {State::OpenPlay, 8.0f}, {State::Conversion, 0.3f}, {State::KickOff, 0.3f}};
    for (const Step& step : steps) {
        SCOPED_TRACE(ToString(step.state));
        // Restarts and other states need different entry points, because TransitionToState ignores
        // a restart.
        if (MatchExtensions::IsRestartOfPlayState(step.state)) {
            f.match->SetupRestartOfPlayState(step.state, {}, f.home);
        } else {
            f.match->TransitionToState(step.state);
        }
        // Each step is measured from its own start, so the sum of the earlier steps does not
        // matter.
        const float before = f.clock->CurrentOfficialTimeRaw();
        f.RunFrames(3, 0.1f);
        EXPECT_NEAR(f.clock->CurrentOfficialTimeRaw() - before, step.expectedAdvance, 1e-3f);
    }
    f.match->TransitionToState(State::OpenPlay);
    f.match->BeginPeriod(Match::MatchPeriod::SecondHalf, 0, f.away, State::KickOff, {});
    f.clock->ResumeTime();
    f.RunFrames(3, 0.1f);
    // The second half starts at 2400 s and its opening kick-off runs at full pace: 2400 + 8 =
    // 2408. The tolerance is wider because floats of this size are spaced more coarsely.
    EXPECT_NEAR(f.clock->CurrentOfficialTimeRaw(), 2408.0f, 1e-2f);
}

// Team data with only a name to give; the other answers are fixed.
class Named : public IMatchTeamData {
public:
    explicit Named(std::string name) : _name(std::move(name)) {}
    int32_t GetTeamType() const override { return 0; }
    std::string GetShortTeamName() const override { return _name; }
    bool GetPerformsHaka() const override { return false; }

private:
    std::string _name;
};

TEST_F(MatchTest, DirectorResetNamesTheMatchAndRunsSidesThenBallOneStepPerFrame) {
    f.data->HomeTeam = std::make_shared<Named>("ENG");
    f.data->AwayTeam = std::make_shared<Named>("FRA");
    Engine::Routine reset = f.match->DirectorReset();
    // The routine is stepped by hand, without the engine's loop, so each MoveNext that returns
    // true stands for one frame of waiting.
    int steps = 0;
    while (reset.MoveNext()) ++steps;
    EXPECT_EQ(f.match->Name(), "Match [ENG vs FRA]");
    // Home yields 2 frames, away 2 and the ball none. The sum shows that the sides run one after
    // the other; side by side they would need fewer steps.
    EXPECT_EQ(steps, 4);  // two frames per side in the fixture, the ball ends at once
    EXPECT_EQ(f.home->ResetRuns, 1);
    EXPECT_EQ(f.away->ResetRuns, 1);
    EXPECT_EQ(f.ball->ResetRuns, 1);
}

TEST_F(MatchTest, DevelopmentViewDrawsTheBreakdowns) {
    // The switch is shared debug state, so its old value is kept and put back at the end for the
    // tests that follow.
    const bool wasEnabled = Engine::Debug::Enabled();
    Engine::Debug::SetEnabled(true);
    f.match->TransitionToState(State::Ruck);
    f.ball->Possess(f.HomePlayer(0));  // a prepared maul as well
    // Drops shapes drawn so far, so the counts below come from the single frame after it.
    Engine::Debug::Clear();
    f.RunFrames(1);
    int red = 0, yellow = 0, translucent = 0;
    for (const Engine::DebugShape& shape : Engine::Debug::Shapes()) {
        // The radius picks out the breakdown circles from anything else drawn in that frame.
        if (shape.radius != 4.0f) continue;
        red += shape.color.r == 1.0f && shape.color.g == 0.0f ? 1 : 0;
        // A colour with a different alpha does not equal Color::yellow, so translucent circles are
        // recognised by their red and green parts instead.
        yellow += shape.color == Engine::Color::yellow || (shape.color.r == 1.0f && shape.color.g > 0.9f) ? 1 : 0;
        translucent += shape.color.a == 0.2f ? 1 : 0;
    }
    EXPECT_EQ(red, 2);
    EXPECT_EQ(yellow, 2);
    EXPECT_EQ(translucent, 2);
    Engine::Debug::SetEnabled(wasEnabled);
}

// ---- [Restart positions]

TEST_F(MatchTest, RestartPositions) {
    using Ext = MatchBehavior::MatchTaskExtensions;
    // The y of 48 is cut to 50 - 5 = 45, and the x goes out to the touch line.
    const Engine::Vector2 lineout = Ext::ClampLineoutPosition(*f.match, {0.0f, 48.0f}, 5.0f);
    EXPECT_FLOAT_EQ(lineout.x, 35.0f);  // x = 0 goes to the positive touch line
    EXPECT_FLOAT_EQ(lineout.y, 45.0f);
    EXPECT_FLOAT_EQ(Ext::ClampLineoutPosition(*f.match, {-3.0f, 0.0f}, 5.0f).x, -35.0f);
    // Both axes are beyond their limits of 30 and 45; the signs survive the clamp.
    const Engine::Vector2 penalty = Ext::ClampPenaltyPosition(*f.match, {33.0f, -49.0f}, 5.0f, 5.0f);
    EXPECT_FLOAT_EQ(penalty.x, 30.0f);
    EXPECT_FLOAT_EQ(penalty.y, -45.0f);
    // Home heads to +1, so its dropout lies on the negative side: -(50 - 22) = -28. Away gets +28
    // below, whatever the reference position.
    const Engine::Vector2 dropout = Ext::GetDropoutPosition(*f.match, f.home);
    EXPECT_FLOAT_EQ(dropout.x, 0.0f);
    EXPECT_FLOAT_EQ(dropout.y, -28.0f);
    EXPECT_FLOAT_EQ(Ext::ClampReferencePosition(*f.match, {9.0f, 9.0f}, f.away, State::Dropout).y, 28.0f);
    const Engine::Vector2 kickOff = Ext::ClampReferencePosition(*f.match, {9.0f, 9.0f}, f.away, State::KickOff);
    EXPECT_FLOAT_EQ(kickOff.x, 0.0f);
    // Open play has no restart rule, so the reference position comes back unchanged.
    EXPECT_FLOAT_EQ(Ext::ClampReferencePosition(*f.match, {9.0f, 9.0f}, f.away, State::OpenPlay).x, 9.0f);

    // The pitch played on gives the offsets once it is set.
    Pitch* const pitch = Engine::GameObject::Create("Pitch")->AddComponent<Pitch>();
    // Offsets unlike the defaults, so the results show where they came from: the lineout moves to
    // x 30 and home's dropout to -(40 - 22) = -18.
    pitch->SetTouchLineOffset(30.0f);
    pitch->SetTryLineOffset(40.0f);
    f.match->SetPitch(pitch);
    EXPECT_FLOAT_EQ(Ext::ClampLineoutPosition(*f.match, {1.0f, 48.0f}, 5.0f).x, 30.0f);
    EXPECT_FLOAT_EQ(Ext::GetDropoutPosition(*f.match, f.home).y, -18.0f);
}

}  // namespace
}  // namespace RugbyBase
