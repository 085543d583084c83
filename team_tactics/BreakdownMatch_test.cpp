// Each kind in a running headless match (50 frames a second), from creation by the match to a
// winner, with the players allocated by the side tasks and walked onto their places.
#include <gtest/gtest.h>

#include "team_tactics/BreakdownTestSupport.h"
#include "team_tactics/Lineout.h"
#include "team_tactics/Maul.h"
#include "team_tactics/Ruck.h"
#include "team_tactics/Scrum.h"

namespace RugbyBase::Testing {
namespace {

using namespace TeamBehavior;
using BT::TaskStatus;
using S = Match::MatchState;

// Plays ruck, maul, scrum and lineout through a live match, calling the side tasks directly where
// a side tree would. Each test stands players on the pitch, brings the match into the state, fills
// the breakdown through the tasks, then steps frames and checks the winner and the events sent.
// The order matters: the match must hold a breakdown before Current() is used, and players must be
// allocated before WalkOntoPlaces has anyone to move. The helpers share the fixture's match, teams
// and ball.
class BreakdownMatchTest : public BreakdownFixture {
protected:
    // Looks the breakdown up afresh on each call and dereferences it, so it needs a contested
    // breakdown to be current already.
    ContestedBreakdown& Current() const { return *CurrentContestedBreakdown(match); }
    // Stands every involved player on his place, then runs a frame; until a winner or the limit.
    int RunUntilWon(const int maxFrames) {
        // Counts from 1, so a result of 1 means the winner stood after the first frame, and -1
        // means none within the limit. The check follows the step, so even a winner set beforehand
        // costs one frame.
        for (int frame = 1; frame <= maxFrames; ++frame) {
            // Places are taken again before each frame because a moving breakdown carries them
            // along.
            WalkOntoPlaces();
            Frames(1);
            if (Current().WinningTeam) return frame;
        }
        return -1;
    }
    void WalkOntoPlaces() const {
        for (Team* const team : {home, away}) {
            for (const auto& player : team->ActivePlayerList) {
                // The ball carrier stays where he is, so the maul's number 8 is not shifted by the
                // helper.
                if (Current().IsPlayerInvolvedInBreakdown(player) && !player->PlayerInPossession()) {
                    Place(Current(), player.Get());
                }
            }
        }
    }
    // The responder tasks read ball distances from the player blackboards and the nearest-first
    // order from the side's, so both are refreshed by hand after players are put down and before
    // Respond.
    void Resample() {
        for (Team* const team : {home, away}) {
            for (const auto& player : team->ActivePlayerList) BlackboardOf(player.Get()).Resample();
            team->ActiveBlackboard->RepopulateLists();
        }
    }
    // The side tree's ruck response: its best responder, and a half-back.
    void Respond(Team* team) {
        // The output of each search feeds the next task, as a shared variable would in a tree.
        GetBestBreakdownResponder responder;
        responder.Team = RefOf(team);
        responder.Responder = PlayerRef();
        ASSERT_EQ(responder.OnUpdate(), TaskStatus::Success);
        AddToBreakdown add;
        add.Match = Engine::Ref<Match>(match);
        add.Responder = responder.Responder;
        EXPECT_EQ(add.OnUpdate(), TaskStatus::Success);
        GetBestHalfBack halfBack;
        halfBack.Team = RefOf(team);
        halfBack.HalfBack = PlayerRef();
        halfBack.MaxDistanceFromBreakdown = 15.0f;
        // This status is not checked because the search succeeds even with nobody found; an empty
        // half-back makes the add below fail instead.
        halfBack.OnUpdate();
        AddToBreakdown addHalfBack;
        addHalfBack.Match = Engine::Ref<Match>(match);
        addHalfBack.Responder = halfBack.HalfBack;
        addHalfBack.HalfBack = true;
        EXPECT_EQ(addHalfBack.OnUpdate(), TaskStatus::Success);
    }
    void FillSide(Team* team, const std::vector<PlayerPosition>& typical) {
        AddToBreakdownSpecific task;
        // No events are set here, so the task is used for its allocation alone.
        task.Match = Engine::Ref<Match>(match);
        task.Team = RefOf(team);
        task.TypicalPositions = typical;
        EXPECT_EQ(task.OnUpdate(), TaskStatus::Success);
    }
    void Pack(Team* team, const float y, const std::vector<PlayerPosition>& slots) {
        // The whole pack starts on one point, since WalkOntoPlaces spreads the men out later.
        // Position and side must be right, as FillSide finds players by that pair.
        for (const PlayerPosition& slot : slots) Pusher(team, {0.0f, y}, 100.0f, slot.PositionValue, slot.SideValue);
        MakePlayer(team, {5.0f, y}, Pos::ScrumHalf);
    }
    // The phase type is taken from the task's own member, so one helper serves both the scrum and
    // the lineout signals.
    template <class Task>
    void Signal(Team* team, const decltype(Task::Phase) phase) {
        Task task;
        task.Match = Engine::Ref<Match>(match);
        task.Team = RefOf(team);
        task.Phase = phase;
        EXPECT_EQ(task.OnUpdate(), TaskStatus::Success);
    }

    // The lineout test picks from this list by index, so moving an entry changes its thrower and
    // its catcher.
    const std::vector<PlayerPosition> kPack = {
        {Pos::Prop, Side::Left},  {Pos::Hooker, Side::Middle}, {Pos::Prop, Side::Right},   {Pos::Lock, Side::Left},
        {Pos::Lock, Side::Right}, {Pos::Flanker, Side::Left},  {Pos::Flanker, Side::Right}, {Pos::Number8, Side::Middle}};
};

TEST_F(BreakdownMatchTest, RuckIsContestedToAWinner) {
    Pusher(home, {0.0f, -3.0f}, 110.0f, Pos::Flanker, Side::Left);
    MakePlayer(home, {2.0f, -6.0f}, Pos::ScrumHalf);
    Pusher(away, {0.0f, 3.0f}, 100.0f, Pos::Lock, Side::Left);
    MakePlayer(away, {-2.0f, 6.0f}, Pos::ScrumHalf);
    match->TransitionToState(S::Ruck);
    ASSERT_TRUE(Current().IsKind(Breakdown::Kind::Ruck));
    Resample();
    Respond(home);
    Respond(away);
    // 100 frames are two seconds. A timeout gives -1, which fails the lower bound below as well.
    const int frames = RunUntilWon(100);
    EXPECT_GT(frames, 20);  // one against one: the struggle runs its half second
    EXPECT_EQ(Current().WinningTeam, RefOf(home));
    EXPECT_EQ(CountOf("RuckWinPlayer"), 1);
}

TEST_F(BreakdownMatchTest, HeldUpTackleBecomesAMovingMaul) {
    Player* const carrier = Pusher(home, {0.0f, 0.0f}, 100.0f, Pos::Number8);
    Player* const support = Pusher(home, {1.0f, -2.0f}, 300.0f, Pos::Lock, Side::Left);
    Player* const tackler = Pusher(away, {0.0f, 0.5f}, 150.0f, Pos::Flanker, Side::Left);
    // Only these two receive events in this test; the support player joins through AddToBreakdown,
    // which posts none.
    for (Player* const player : {carrier, tackler}) GiveEventSlots(player);
    {
        const Engine::LogCapture quiet;
        carrier->GetComponent<PlayerPossession>()->PossessBall(ball);
    }
    // Readied by hand, as a catch in open play would do, so that a maul is at hand when the state
    // changes.
    match->PotentialFutureBreakdown = match->GetBreakdownFactory()->CreateMaul(*match);
    match->TransitionToState(S::Maul);
    // TransitionToMaul gathers players by these event names; without them it would pass both men
    // over.
    GiveEvent(carrier, "StandingTackled");
    GiveEvent(tackler, "StandingTackle");
    for (Team* const team : {home, away}) {
        TransitionToMaul task;
        task.Team = RefOf(team);
        task.Event = std::make_shared<PlayerBehavior::BaseEvent>("EngageMaul");
        EXPECT_EQ(task.OnUpdate(), TaskStatus::Success);
    }
    AddToBreakdown add;
    add.Match = Engine::Ref<Match>(match);
    add.Responder = PlayerRef(support);
    EXPECT_EQ(add.OnUpdate(), TaskStatus::Success);
    EXPECT_EQ(AIOf(tackler).CurrentEventRecord()->EventName, "EngageMaul");
    // Home brings 100 and 300 against 150, and this is expected to settle the maul in its first
    // frame.
    EXPECT_EQ(RunUntilWon(5), 1);
    EXPECT_EQ(Current().WinningTeam, RefOf(home));
    // One second of play with the winner already known; RunUntilWon would stop at its first check.
    for (int i = 0; i < 50; ++i) {
        WalkOntoPlaces();
        Frames(1);
    }
    EXPECT_GT(Current().CurrentSpeed(), 0.0f);
    EXPECT_TRUE(Current().IsPushingForward());
    EXPECT_GT(Current().CurrentPosition.y, 0.0f);
}

TEST_F(BreakdownMatchTest, ScrumIsSetAndWonByTheFirstPush) {
    Pack(home, -8.0f, kPack);
    Pack(away, 8.0f, kPack);
    match->SetupRestartOfPlayState(S::Scrum, {10.0f, 5.0f}, RefOf(home));
    ASSERT_TRUE(Current().IsKind(Breakdown::Kind::Scrum));
    FillSide(home, kPack);
    FillSide(away, kPack);
    EXPECT_TRUE(Current().IsFull(RefOf(home)));
    // Both sides signal Bind before either signals Set.
    for (const Scrum::Phase phase : {Scrum::Phase::Bind, Scrum::Phase::Set}) {
        Signal<ScrumSignalPhaseReady>(home, phase);
        Signal<ScrumSignalPhaseReady>(away, phase);
    }
    EXPECT_EQ(RunUntilWon(10), -1);  // set and pushing, nobody has completed a push
    EXPECT_TRUE(Current().Active());
    EXPECT_TRUE(Current().IsFullyNear(RefOf(home)));
    AddScrumPush push;
    push.Match = Engine::Ref<Match>(match);
    push.Team = RefOf(away);
    push.PushAmount = 1.0f;
    // The winner is checked straight after the push, with no frame between them.
    EXPECT_EQ(push.OnUpdate(), TaskStatus::Success);
    EXPECT_EQ(Current().WinningTeam, RefOf(away));
    EXPECT_EQ(CountOf("ScrumTurnoverPlayer"), 8);  // the pack, not the half-back
    EXPECT_EQ(CountOf("ScrumWinPlayer"), 8);
    RunUntilWon(25);
    EXPECT_LT(Current().CurrentPosition.y, 5.0f);  // driven toward the home goal
}

TEST_F(BreakdownMatchTest, LineoutIsThrownAndWonByTheThrowingSide) {
    Pack(home, -10.0f, kPack);
    Pack(away, 10.0f, kPack);
    match->SetupRestartOfPlayState(S::Lineout, {-35.0f, 0.0f}, RefOf(home));
    ASSERT_TRUE(Current().IsKind(Breakdown::Kind::Lineout));
    // The hooker moves to the front, giving slot 0 to the thrower; slot 4 is then kPack[4], the
    // right lock.
    const std::vector<PlayerPosition> typical = {kPack[1], kPack[0], kPack[2], kPack[3], kPack[4], kPack[5], kPack[6], kPack[7]};
    FillSide(home, typical);
    FillSide(away, typical);
    EXPECT_EQ(Current().GetAllocatedPlayer(RefOf(home), 0).Get(),
              home->GetActivePlayer(Pos::Hooker, Side::Middle));  // the thrower first
    EXPECT_EQ(RunUntilWon(3), -1);
    Signal<LineoutSignalPhaseReady>(home, Lineout::Phase::PrepareThrow);
    Signal<LineoutSignalPhaseReady>(away, Lineout::Phase::PrepareThrow);
    // Home calls Medium and away Short, so the Medium throw below matches home's call only.
    for (const auto& [team, length] : {std::pair(home, Lineout::Length::Medium), std::pair(away, Lineout::Length::Short)}) {
        LineoutSignalTacticalDecision decide;
        decide.Match = Engine::Ref<Match>(match);
        decide.Team = RefOf(team);
        decide.Length = length;
        EXPECT_EQ(decide.OnUpdate(), TaskStatus::Success);
    }
    Signal<LineoutSignalPhaseReady>(home, Lineout::Phase::Throw);
    LineoutSignalActualLength thrown;
    thrown.Match = Engine::Ref<Match>(match);
    thrown.Length = Lineout::Length::Medium;
    EXPECT_EQ(thrown.OnUpdate(), TaskStatus::Success);
    EXPECT_EQ(RunUntilWon(3), 1);
    EXPECT_TRUE(Current().Active());
    EXPECT_EQ(Current().WinningTeam, RefOf(home));
    EXPECT_EQ(Current().WinningCatcher().Get(), home->GetActivePlayer(Pos::Lock, Side::Right));  // slot 4
    EXPECT_EQ(CountOf("LineoutLosePossession"), 0);
}

}  // namespace
}  // namespace RugbyBase::Testing
