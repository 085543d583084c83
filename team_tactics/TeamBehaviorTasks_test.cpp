// The side tree's tasks, each run on the fixture match.
#include "team_tactics/TeamBehaviorTasks.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <set>
#include <vector>

#include "engine/Random.h"
#include "match/Messages.h"
#include "match/Messenger.h"
#include "team_tactics/TeamTacticsTestSupport.h"

namespace RugbyBase {
namespace {

using namespace Testing;
using namespace TeamBehavior;
using BT::TaskStatus;

// Runs single side-tree tasks against a small hand-built match and checks what each returns and
// writes to its output variables. A test places the ball, makes players, sets their state by hand
// and copies it into the side's orderings with Resample, then fills a task's inputs and updates it
// once through Run. The order matters, since a player's distance to the ball is worked out when he
// is made and the orderings keep the values of their last resample. Events, possession and the
// downed flag are not part of the orderings, so a change to them needs no new resample.
class TeamTasksTest : public TacticsFixture {
protected:
    // A player of the home side with an intercept cost, able to hold events.
    Player* Candidate(const float cost, const Engine::Vector2 at = {}) {
        // The delta is taken from where the ball is now, so PlaceBall must come before this call.
        // With the ball at y = 20, a player at (1, 18) gets (-1, 2). Nothing here updates the
        // side's lists; a test whose task walks them calls Resample afterwards.
        Player* const player = MakePlayer(home, at);
        GiveEventSlots(player);
        BlackboardOf(player).SetEstimatedCostToBallIntercept(cost);
        BlackboardOf(player).SetDeltaToBall(PlayerBallDelta(at));
        return player;
    }
    Engine::Vector2 PlayerBallDelta(const Engine::Vector2 at) const { return ball->EffectivePitchPosition() - at; }
    // RepopulateLists fits the lists to the current active list and refills each one, already
    // sorted. The blackboard's own Resample differs: on an unchanged line-up it only takes new
    // readings and leaves the sort until a list is read.
    void Resample() { TeamBlackboardOf(home)->RepopulateLists(); }
    SharedTeam Home() const { return SharedTeam(Engine::Ref<Team>(home)); }
    template <class Task>
    TaskStatus Run(Task& task) {
        // Calls the update directly, with no tree around it, so one task object can be run again
        // after a test changes an input or a player.
        return task.OnUpdate();
    }
};

// Costs rise from 1 to 4, so a wrongly accepted player would be picked ahead of the right one. The
// holder is out because he has the ball, and the second because he is down with no event. The
// third is down too, but his "SupportPlayer" event keeps him eligible, so he wins at cost 3 and
// the fresh player comes next at 4.
TEST_F(TeamTasksTest, ChaserAndSupportersAreTheCheapestSuitablePlayers) {
    Player* const holder = Candidate(1.0f);
    Player* const downed = Candidate(2.0f);
    Player* const supporting = Candidate(3.0f);
    Player* const fresh = Candidate(4.0f);
    {
        // The braces end the log capture straight after the possession call, so whatever the tasks
        // below log is not captured.
        const Engine::LogCapture quiet;
        holder->GetComponent<PlayerPossession>()->PossessBall(ball);
    }
    AIOf(downed).SetIsDowned(true);
    AIOf(supporting).SetIsDowned(true);
    GiveEvent(supporting, "SupportPlayer");
    Resample();

    GetBestBallChaser chaser;
    chaser.Team = Home();
    chaser.Chaser = SharedPlayer(Engine::Ref<Player>());
    EXPECT_EQ(Run(chaser), TaskStatus::Success);
    EXPECT_EQ(chaser.Chaser.Value().Get(), supporting);

    GetBestSupportingPlayers supporters;
    supporters.Team = Home();
    supporters.SupporterA = SharedPlayer(Engine::Ref<Player>());
    supporters.SupporterB = SharedPlayer(Engine::Ref<Player>());
    EXPECT_EQ(Run(supporters), TaskStatus::Success);
    EXPECT_EQ(supporters.SupporterA.Value().Get(), supporting);
    EXPECT_EQ(supporters.SupporterB.Value().Get(), fresh);

    // No resample follows, because the orderings hold only costs. The task looks at the downed
    // flag when it runs, and it must also clear SupporterB, which still names this player from the
    // run before.
    AIOf(fresh).SetIsDowned(true);
    EXPECT_EQ(Run(supporters), TaskStatus::Success);
    EXPECT_EQ(supporters.SupporterA.Value().Get(), supporting);
    EXPECT_FALSE(supporters.SupporterB.Value());  // one suitable player only

    // The new event takes the place of "SupportPlayer", which was all that kept this downed player
    // eligible.
    GiveEvent(supporting, "Kick");
    EXPECT_EQ(Run(chaser), TaskStatus::Success);
    EXPECT_FALSE(chaser.Chaser.Value());  // nobody passes: none, still a success
}

// The diving player is cheapest at 1 but is already in a tackle, so he is passed over. The
// tracking one is down, yet his "TrackPlayer" event lets him through, which gives the order 2,
// then 3.
TEST_F(TeamTasksTest, TackleChasersSkipPlayersAlreadyTacklingUnlessTheyTrack) {
    Player* const diving = Candidate(1.0f);
    Player* const tracking = Candidate(2.0f);
    Player* const fresh = Candidate(3.0f);
    GiveEvent(diving, "DiveTackle");
    AIOf(tracking).SetIsDowned(true);
    GiveEvent(tracking, "TrackPlayer");
    Resample();
    GetBestTackleChasers task;
    task.Team = Home();
    task.ChaserA = SharedPlayer(Engine::Ref<Player>());
    task.ChaserB = SharedPlayer(Engine::Ref<Player>());
    EXPECT_EQ(Run(task), TaskStatus::Success);
    EXPECT_EQ(task.ChaserA.Value().Get(), tracking);
    EXPECT_EQ(task.ChaserB.Value().Get(), fresh);
}

TEST_F(TeamTasksTest, TrackerStandsTwoToTenMetresBehindTheBall) {
    PlaceBall({0.0f, 0.1f, 20.0f});
    struct Case {
        float behind;
        bool picked;
    };
    // Both ends of the range count as inside. 20 - 2 and 20 - 10 are exact in float, so the two
    // boundary rows land on the limits themselves and not a rounding step beside them.
    const Case cases[] = {{1.9f, false}, {2.0f, true}, {10.0f, true}, {10.1f, false}};
    for (const Case& c : cases) {
        // Each row needs a side with one candidate. A player left from an earlier row would stay
        // in the active list and could be picked in place of this one.
        SetUp();
        PlaceBall({0.0f, 0.1f, 20.0f});
        Player* const player = Candidate(1.0f, {1.0f, 20.0f - c.behind});
        Resample();
        GetBestTracker task;
        task.Ball = SharedBall(Engine::Ref<Ball>(ball));
        task.Team = Home();
        task.Tracker = SharedPlayer(Engine::Ref<Player>());
        // Finding no tracker is a success as well, so only the stored player tells the rows apart.
        EXPECT_EQ(Run(task), TaskStatus::Success);
        EXPECT_EQ(task.Tracker.Value().Get() == player, c.picked) << c.behind << " m behind";
        TearDown();
    }
    // The last pass ended in TearDown, and gtest calls TearDown once more when the body returns,
    // so the fixture is set up again for it.
    SetUp();
}

TEST_F(TeamTasksTest, TrackerIsNeverTheControlledPlayer) {
    PlaceBall({0.0f, 0.1f, 20.0f});
    // Both cost 1 and stand 5 m behind the ball, but this one is level with it in x while the
    // other is 5 m to the side. He would win the tie, so picking the other shows that he was
    // excluded.
    Player* const controlled = Candidate(1.0f, {0.0f, 15.0f});
    Player* const other = Candidate(1.0f, {5.0f, 15.0f});
    Resample();
    SideAI(home).ControlledPlayer = &AIOf(controlled);
    GetBestTracker task;
    task.Ball = SharedBall(Engine::Ref<Ball>(ball));
    task.Team = Home();
    task.Tracker = SharedPlayer(Engine::Ref<Player>());
    Run(task);
    EXPECT_EQ(task.Tracker.Value().Get(), other);
}

// Players equally quick to the ball's path go by their distance from the ball in x as the
// last resample gave it, also while the ordering waits for its sort in its last frame's order.
TEST_F(TeamTasksTest, TrackersEquallyQuickGoByTheLatestDistanceInX) {
    struct Case {
        float deltaX[3];
        int picked;
    };
    // Distance in x is absolute, and equal distances go to the player sampled first. The second
    // row leaves the list standing as 2, 1, 0 and the third as 1, 0, 2. In the fourth, players 0
    // and 1 tie at 2 while 1 still stands ahead, so taking the first entry found would give 1
    // where 0 is due.
    const Case cases[] = {{{1.0f, 2.0f, 3.0f}, 0}, {{3.0f, -2.0f, 1.0f}, 2}, {{2.0f, 1.0f, -2.0f}, 1},
                          {{2.0f, -2.0f, 3.0f}, 0}, {{5.0f, 4.0f, -4.0f}, 1}};
    PlaceBall({0.0f, 0.1f, 20.0f});
    Player* players[3] = {};
    for (int i = 0; i < 3; ++i) players[i] = Candidate(1.0f, {static_cast<float>(i), 15.0f});
    Resample();
    TeamBlackboard& board = *TeamBlackboardOf(home);
    GetBestTracker task;
    task.Ball = SharedBall(Engine::Ref<Ball>(ball));
    task.Team = Home();
    task.Tracker = SharedPlayer(Engine::Ref<Player>());
    for (const Case& c : cases) {
        for (int i = 0; i < 3; ++i) BlackboardOf(players[i]).SetDeltaToBall({c.deltaX[i], 5.0f});
        board.Resample();  // the same line-up: the ordering waits, standing as last sorted
        ASSERT_EQ(Run(task), TaskStatus::Success);
        EXPECT_EQ(task.Tracker.Value().Get(), players[c.picked]) << c.deltaX[0] << " " << c.deltaX[1] << " " << c.deltaX[2];
        // This getter sorts the list and clears its waiting bit, so it has to come after the
        // task's run; read earlier, it would hand the task a list already in order. It also leaves
        // the order from which the next row starts.
        EXPECT_EQ(board.PlayersByBallXDistance().front().Player.Get(), players[c.picked]);  // sorted: the same
    }
}

TEST_F(TeamTasksTest, PotentialChaserMustBeBetterByMoreThanTheMargin) {
    // The costs differ by exactly 2, and 10 and 8 are exact in float. A margin of 1.9 is therefore
    // beaten and one of 2.0 only equalled, which is not enough. The task is given no side, and
    // nothing is resampled.
    Player* const current = Candidate(10.0f);
    Player* const potential = Candidate(8.0f);
    using C = IsPotentialChaserBetter::Comparison;
    struct Case {
        const char* name;
        Player* current;
        Player* potential;
        C comparer;
        float delta;
        bool downed;
        TaskStatus result;
    };
    const Case cases[] = {
        {"no potential chaser", current, nullptr, C::EstimatedCostToBallIntercept, 0.0f, false, TaskStatus::Failure},
        {"potential cannot interact", current, potential, C::EstimatedCostToBallIntercept, 0.0f, true, TaskStatus::Failure},
        {"no current chaser", nullptr, potential, C::EstimatedCostToBallIntercept, 0.0f, false, TaskStatus::Success},
        {"the same player", potential, potential, C::EstimatedCostToBallIntercept, 0.0f, false, TaskStatus::Failure},
        {"better by more than the margin", current, potential, C::EstimatedCostToBallIntercept, 1.9f, false,
         TaskStatus::Success},
        {"better by exactly the margin", current, potential, C::EstimatedCostToBallIntercept, 2.0f, false,
         TaskStatus::Failure},
        {"no time measure", current, potential, C::EstimatedTimeToBallIntercept, -5.0f, false, TaskStatus::Failure},
    };
    for (const Case& c : cases) {
        // Set on every row, not only when true, so that the row with a downed candidate does not
        // spoil those after it.
        AIOf(potential).SetIsDowned(c.downed);
        IsPotentialChaserBetter task;
        task.CurrentChaser = SharedPlayer(Engine::Ref<Player>(c.current));
        task.PotentialChaser = SharedPlayer(Engine::Ref<Player>(c.potential));
        task.Comparer = c.comparer;
        task.NearerRangeDelta = c.delta;
        EXPECT_EQ(Run(task), c.result) << c.name;
    }
}

TEST_F(TeamTasksTest, PotentialTrackerReplacesOneThatRanAheadOfTheBall) {
    PlaceBall({0.0f, 0.1f, 20.0f});
    // The home side heads towards +y, so y = 25 is 5 m beyond the ball and y = 15 is 5 m behind
    // it. Both cost the same, which leaves position to decide.
    Player* const current = Candidate(1.0f, {0.0f, 25.0f});  // ahead of the ball
    Player* const potential = Candidate(1.0f, {2.0f, 15.0f});
    IsPotentialTrackerBetter task;
    task.Team = Home();
    task.Ball = SharedBall(Engine::Ref<Ball>(ball));
    task.CurrentTracker = SharedPlayer(Engine::Ref<Player>(current));
    task.PotentialTracker = SharedPlayer(Engine::Ref<Player>(potential));
    EXPECT_EQ(Run(task), TaskStatus::Success);
    task.CurrentTracker = SharedPlayer(Engine::Ref<Player>(potential));
    task.PotentialTracker = SharedPlayer(Engine::Ref<Player>(current));
    EXPECT_EQ(Run(task), TaskStatus::Failure);  // the candidate itself is ahead of the ball
    task.PotentialTracker = SharedPlayer(Engine::Ref<Player>());
    EXPECT_EQ(Run(task), TaskStatus::Failure);
}

TEST_F(TeamTasksTest, LookUpsOfSidesHeadingsAndPlayers) {
    GetDefensiveTeamFromPosition defensive;
    defensive.Match = SharedMatch(Engine::Ref<Match>(match));
    defensive.TargetVariable = SharedTeam(Engine::Ref<Team>());
    defensive.Position = Engine::Vector2(0.0f, 0.0f);
    Run(defensive);
    EXPECT_EQ(defensive.TargetVariable.Value().Get(), home);  // y = 0: the side heading +1
    // Home heads towards +y, so the half with positive y is the one that away defends.
    defensive.Position = Engine::Vector2(0.0f, 10.0f);
    Run(defensive);
    EXPECT_EQ(defensive.TargetVariable.Value().Get(), away);
    defensive.ReturnOppositionTeam = true;
    Run(defensive);
    EXPECT_EQ(defensive.TargetVariable.Value().Get(), home);

    GetTeamHeading heading;
    // 7 cannot be a heading, so finding it afterwards shows that the task wrote nothing.
    heading.TargetVariable = 7.0f;
    EXPECT_EQ(Run(heading), TaskStatus::Success);
    EXPECT_EQ(heading.TargetVariable.Value(), 7.0f);  // neither set: unchanged
    Player* const awayPlayer = MakePlayer(away, {});
    heading.Player = SharedPlayer(Engine::Ref<Player>(awayPlayer));
    Run(heading);
    EXPECT_EQ(heading.TargetVariable.Value(), -1.0f);

    // Nobody here is a left prop, so the lookup relies on Fallback being on by default. It passes
    // over the centre, though he was added first, and takes the flanker, who was added before the
    // lock. With Fallback off the earlier result must be overwritten with none.
    MakePlayer(home, {}, Pos::Centre);
    Player* const firstForward = MakePlayer(home, {}, Pos::Flanker, Side::Left);
    MakePlayer(home, {}, Pos::Lock, Side::Right);
    GetPlayerInPosition inPosition;
    inPosition.Team = Home();
    inPosition.PlayerPosition = Pos::Prop;
    inPosition.PlayerSide = Side::Left;
    inPosition.StoreResult = SharedPlayer(Engine::Ref<Player>());
    Run(inPosition);
    EXPECT_EQ(inPosition.StoreResult.Value().Get(), firstForward);
    inPosition.Fallback = false;
    Run(inPosition);
    EXPECT_FALSE(inPosition.StoreResult.Value());

    MultiplyByTeamHeadingVector2 multiply;
    multiply.Team = SharedTeam(Engine::Ref<Team>(away));
    // Away's heading is -1, so y goes from -3 to 3.
    multiply.Vector2 = Engine::Vector2(2.0f, -3.0f);
    multiply.StoreResult = Engine::Vector2();
    Run(multiply);
    EXPECT_FLOAT_EQ(multiply.StoreResult.Value().y, 3.0f);
}

TEST_F(TeamTasksTest, FormationNameLookUps) {
    GetRandomFormation random;
    random.TargetVariable = std::string();
    EXPECT_EQ(Run(random), TaskStatus::Failure);  // nothing to pick from
    random.SourceFormations = {"A", "B", "C"};
    // A fixed seed makes the draws repeat from run to run. Sixty draws are plenty for three names,
    // and a pick that could not reach the last index would leave "C" out of the set.
    Engine::Random::InitState(7);
    std::set<std::string> seen;
    for (int i = 0; i < 60; ++i) {
        Run(random);
        seen.insert(random.TargetVariable.Value());
    }
    EXPECT_EQ(seen, (std::set<std::string>{"A", "B", "C"}));

    match->SetPossessionTeam(away);  // attacking the try line at -50
    GetKickToGoalDefendFormation defend;
    defend.Match = SharedMatch(Engine::Ref<Match>(match));
    defend.Ball = SharedBall(Engine::Ref<Ball>(ball));
    defend.SourceFormationClose = std::string("Close");
    defend.SourceFormationMedium = std::string("Medium");
    defend.SourceFormationFar = std::string("Far");
    defend.TargetVariable = std::string();
    // Measured from the line at -50, the three positions are 20, 30 and 70 m away, so the step
    // from close to medium lies somewhere between 20 and 30 m.
    const std::pair<float, const char*> cases[] = {{-30.0f, "Close"}, {-20.0f, "Medium"}, {20.0f, "Far"}};
    for (const auto& [z, expected] : cases) {
        PlaceBall({0.0f, 0.1f, z});
        Run(defend);
        EXPECT_EQ(defend.TargetVariable.Value(), expected) << z;
    }
}

TEST_F(TeamTasksTest, ComparePossessionFollowsTheSideCompareAndThePossessionCount) {
    ComparePossession compare;
    compare.Team = Home();
    compare.Compare = true;
    match->SetPossessionTeam(away);
    EXPECT_EQ(Run(compare), TaskStatus::Failure);
    match->SetPossessionTeam(home);
    EXPECT_EQ(Run(compare), TaskStatus::Success);
    // The task lists what its result depends on, and the checks compare addresses, not values. A
    // caller that skips the task while these inputs stand still would keep an outdated result if
    // one were missing.
    const BT::Variable* inputs[2] = {};
    ASSERT_EQ(compare.ResultInputs(inputs, 2), 2);
    EXPECT_EQ(inputs[0], compare.Team.GetVariable().get());
    EXPECT_EQ(inputs[1], compare.Compare.GetVariable().get());
    const uint64_t* counters[1] = {};
    ASSERT_EQ(compare.StateInputs(counters, 1), 1);
    EXPECT_EQ(counters[0], Match::PossessionChanges());
}

TEST_F(TeamTasksTest, FormationActionsDriveTheController) {
    UseFormation(home, Formation(FrontLine(10.0f, 2.5f), {}));
    Player* const player = MakePlayer(home, {3.0f, 4.0f}, Pos::Prop, Side::Left);
    GiveEventSlots(player);
    BindSides();
    IsAtFormationPositions atPositions;
    atPositions.Team = Home();
    // The player stands at (3, 4), 5 m from this target, so the side is still on its way.
    AIOf(player).FormationPosition = {0.0f, 0.0f};
    EXPECT_EQ(Run(atPositions), TaskStatus::Running);
    AIOf(player).FormationPosition = {3.0f, 4.0f};
    EXPECT_EQ(Run(atPositions), TaskStatus::Success);

    MoveToFixedFormationPositions fixed;
    fixed.Match = SharedMatch(Engine::Ref<Match>(match));
    fixed.Team = Home();
    fixed.FormationNamePossession = std::string();
    fixed.FormationNameNonPossession = std::string("Anything");
    EXPECT_EQ(Run(fixed), TaskStatus::Running);  // nobody has the ball yet
    // Until now neither side had the ball, so the task could not choose between its two names; it
    // kept running and did not fall back on the one for non-possession.
    match->SetPossessionTeam(home);
    EXPECT_EQ(Run(fixed), TaskStatus::Success);  // empty name: nothing changes
    EXPECT_FALSE(ControllerOf(home).IsFixedFormation());

    ResetPlayers reset;
    reset.Team = Home();
    reset.Ball = SharedBall(Engine::Ref<Ball>(ball));
    EXPECT_EQ(Run(reset), TaskStatus::Success);
    const auto event = AIOf(player).CurrentEventRecord();
    ASSERT_TRUE(event);
    EXPECT_EQ(event->EventName, "ResetPlayer");
    EXPECT_EQ(event->ReferenceBall.Get(), ball);
    ASSERT_TRUE(event->ReferencePosition.has_value());
    EXPECT_FLOAT_EQ(event->ReferencePosition->x, AIOf(player).FormationPosition.x);

    SetControlledPlayer control;
    control.Team = Home();
    control.Player = SharedPlayer(Engine::Ref<Player>(player));
    Run(control);
    // The side's AI holds the controlled player's AI, not the player himself, so the task has to
    // go from one to the other.
    EXPECT_EQ(SideAI(home).ControlledPlayer.Get(), &AIOf(player));

    UpdateTeamSkipPositions skip;
    skip.Match = SharedMatch(Engine::Ref<Match>(match));
    skip.Team = Home();
    EXPECT_EQ(Run(skip), TaskStatus::Failure);  // no skip-position service installed

    // With services of its own the side's task reaches them for each active player; the other
    // side, whose AI has none, still fails.
    std::vector<const Player*> reached;
    auto services = std::make_shared<TeamSideServices>();
    // Both callbacks write to the same list, so a player counts whether the task sets or unsets
    // his position. The size check then asks for one call per active player, without saying which
    // of the two.
    services->SetPlayerSkipPosition = [&reached](RugbyBase::Team&, Player& p, Engine::Vector2, std::optional<Engine::Vector2>) {
        reached.push_back(&p);
    };
    services->UnsetPlayerSkipPosition = [&reached](RugbyBase::Team&, Player& p) { reached.push_back(&p); };
    SideAI(home).SetSideServices(services);
    EXPECT_EQ(Run(skip), TaskStatus::Success);
    EXPECT_EQ(reached.size(), home->ActivePlayerList.size());
    skip.Team = SharedTeam(Engine::Ref<RugbyBase::Team>(away));
    EXPECT_EQ(Run(skip), TaskStatus::Failure);
}

TEST_F(TeamTasksTest, EventTasksCloneOrShareTheExitEvent) {
    Player* const a = Candidate(1.0f);
    Player* const b = Candidate(2.0f);
    Player* const c = Candidate(3.0f);
    GiveEvent(a, "Ruck");
    GiveEvent(b, "Ruck");
    AIOf(c).SetIsDowned(true);
    // One event object goes to both tasks, so comparing pointers tells sharing from cloning.
    // FireEventOnPlayer leaves this very object with both players, while EndEvent gives the player
    // a separate one of the same name.
    const auto exit = std::make_shared<PlayerBehavior::BaseEvent>("LeaveRuck");

    FireEventOnPlayer share;
    share.Team = Home();
    share.EventName = std::string("Ruck");
    share.ExitEvent = PlayerBehavior::SharedBaseEvent(exit);
    EXPECT_EQ(Run(share), TaskStatus::Success);
    EXPECT_EQ(AIOf(a).CurrentEventRecord(), exit);
    EXPECT_EQ(AIOf(b).CurrentEventRecord(), exit);
    EXPECT_FALSE(AIOf(c).CurrentEventRecord());

    // Only this player gets "Ruck" back. The other still holds "LeaveRuck", so EndEvent's match by
    // name has to leave him alone.
    GiveEvent(a, "Ruck");
    EndEvent end;
    end.Team = Home();
    end.EventName = std::string("Ruck");
    end.ExitEvent = PlayerBehavior::SharedBaseEvent(exit);
    Run(end);
    ASSERT_TRUE(AIOf(a).CurrentEventRecord());
    EXPECT_NE(AIOf(a).CurrentEventRecord(), exit);
    EXPECT_EQ(AIOf(a).CurrentEventRecord()->EventName, "LeaveRuck");
    EXPECT_EQ(AIOf(b).CurrentEventRecord(), exit);  // b no longer held "Ruck"

    EndDowned up;
    up.Team = Home();
    up.Event = PlayerBehavior::SharedBaseEvent(std::make_shared<PlayerBehavior::BaseEvent>("GetUp"));
    // Only the third player is down, so he alone gets the event, even though he held none before.
    Run(up);
    ASSERT_TRUE(AIOf(c).CurrentEventRecord());
    EXPECT_EQ(AIOf(c).CurrentEventRecord()->EventName, "GetUp");
    EXPECT_EQ(AIOf(a).CurrentEventRecord()->EventName, "LeaveRuck");
    up.Event = PlayerBehavior::SharedBaseEvent(std::shared_ptr<PlayerBehavior::BaseEvent>());
    EXPECT_EQ(Run(up), TaskStatus::Failure);  // no event to send
}

TEST_F(TeamTasksTest, MessagesReachTheMatchAsSideMessages) {
    MatchMessenger* const messenger = match->GetGameObject()->AddComponent<MatchMessenger>();
    messenger->Match = match;
    // The link is made in both directions: the task is given only the match and has to reach the
    // messenger through it.
    match->Messenger = messenger;
    std::vector<MessagePtr> received;
    messenger->OnTeamMessage.AddListener(
        [&received](const Engine::Ref<Team>&, const MessagePtr& message) { received.push_back(message); });
    FireInfringementMessageOnTeam task;
    task.Match = SharedMatch(Engine::Ref<Match>(match));
    task.Team = Home();
    task.MessageName = std::string("Penalty");
    task.InfringementType = std::string("Offside");
    task.AwardedTeam = SharedTeam(Engine::Ref<Team>(away));
    EXPECT_EQ(Run(task), TaskStatus::Success);
    ASSERT_EQ(received.size(), 1u);
    // The cast gives null for a plain message, so this also checks that the task sent the kind
    // that carries the awarded side and the infringement.
    const auto* const message = dynamic_cast<const MatchBehavior::InfringementMessage*>(received[0].get());
    ASSERT_TRUE(message);
    EXPECT_EQ(message->MessageName, "Penalty");
    EXPECT_EQ(message->ReferenceTeam.Get(), home);
    // The task was given no ball, so it has to fill this in itself.
    EXPECT_EQ(message->ReferenceBall.Get(), ball);
    EXPECT_EQ(message->AwardedTeam.Get(), away);
    EXPECT_EQ(message->InfringementType, "Offside");
}

}  // namespace
}  // namespace RugbyBase
