// The side tree's breakdown tasks, each on a small fixture, and their registration.
#include <gtest/gtest.h>

#include "behavior/ExternalBehaviorTree.h"
#include "team_tactics/BreakdownTestSupport.h"
#include "team_tactics/Lineout.h"
#include "team_tactics/Maul.h"
#include "team_tactics/Ruck.h"
#include "team_tactics/Scrum.h"

namespace RugbyBase::Testing {
namespace {

using namespace TeamBehavior;
using BT::TaskStatus;
using EventPtr = std::shared_ptr<PlayerBehavior::BaseEvent>;

// Test bed for the side tree's breakdown tasks. No tree runs here: a test builds a task, fills in
// the fields it needs and calls OnUpdate directly, so a remembered value or a change of breakdown
// between two calls shows up at once. The helpers place a breakdown in the match and read back the
// events that reached a player.
class BreakdownTasksTest : public BreakdownFixture {
protected:
    // Refreshes every player's blackboard and the sides' sorted lists.
    void Resample() {
        // Within a side the players are resampled before the lists are rebuilt, so the sorting
        // works on the positions the test has just given them and not on earlier samples.
        for (Team* const team : {home, away}) {
            for (const auto& player : team->ActivePlayerList) BlackboardOf(player.Get()).Resample();
            team->ActiveBlackboard->RepopulateLists();
        }
    }
    // The arguments after the match go straight to the kind's constructor, such as the spot of a
    // scrum or lineout. The match holds the breakdown once this returns, so a reference from an
    // earlier call must not be used after a second call has replaced it.
    template <class Kind, class... Args>
    Kind& MakeCurrent(Args&&... args) {
        auto breakdown = std::make_shared<Kind>(*match, std::forward<Args>(args)...);
        match->CurrentBreakdown = breakdown;
        return *breakdown;
    }
    static EventPtr Event(const std::string& name) { return std::make_shared<PlayerBehavior::BaseEvent>(name); }
    // Reads the event still waiting for the player. An empty string means that there is no such
    // record, so a missing event fails a comparison instead of dereferencing null.
    static std::string NextEventOf(Player* player) {
        const auto record = AIOf(player).NextEventRecord();
        return record ? record->EventName : std::string();
    }
    // Reads the event the player is already in. The clearing and lineout-ending tests look here
    // right after the task has run, while the allocation test finds its events in the waiting
    // record.
    static std::string CurrentEventOf(Player* player) {
        const auto record = AIOf(player).CurrentEventRecord();
        return record ? record->EventName : std::string();
    }
};

// The back stands at 2 in both cases and is always the nearer man, so only the preference for
// forwards can select the prop. At 4 he is inside kForwardPreferenceDistance (5) and wins; at 6 he
// is outside it and the back is chosen.
TEST_F(BreakdownTasksTest, ResponderPrefersAForwardWithinFiveMetres) {
    struct Case {
        float forwardDistance;
        bool forwardChosen;
    };
    for (const Case c : {Case{4.0f, true}, Case{6.0f, false}}) {
        // Each case gets a fresh match. Otherwise the prop placed at 4 for the first case could
        // still be a candidate in the second and hide the effect of the one at 6.
        SetUp();
        Player* const back = MakePlayer(home, {0.0f, -2.0f}, Pos::Centre);
        Player* const forward = MakePlayer(home, {0.0f, -c.forwardDistance}, Pos::Prop);
        Resample();
        GetBestBreakdownResponder task;
        task.Team = RefOf(home);
        task.Responder = PlayerRef();
        EXPECT_EQ(task.OnUpdate(), TaskStatus::Success);
        EXPECT_EQ(task.Responder.Value().Get(), c.forwardChosen ? forward : back);
        TearDown();
    }
}

TEST_F(BreakdownTasksTest, HalfBackFallsBackFromScrumHalfToFlyHalfToNearestBack) {
    Ruck& ruck = MakeCurrent<Ruck>();
    Player* const scrumHalf = MakePlayer(home, {0.0f, -2.0f}, Pos::ScrumHalf);
    Player* const flyHalf = MakePlayer(home, {0.0f, -30.0f}, Pos::FlyHalf);
    Player* const centre = MakePlayer(home, {0.0f, -8.0f}, Pos::Centre);
    MakePlayer(home, {0.0f, -1.0f}, Pos::Prop);
    Resample();
    // Being allocated already rules the scrum-half out as half-back, although he is the first
    // choice by position and stands only 2 away. This is what forces the task on to its fallbacks.
    ruck.AllocatePlayerToBreakdown(RefOf(scrumHalf));
    GetBestHalfBack task;
    task.Team = RefOf(home);
    task.HalfBack = PlayerRef();
    task.MaxDistanceFromBreakdown = 10.0f;
    EXPECT_EQ(task.OnUpdate(), TaskStatus::Success);
    EXPECT_EQ(task.HalfBack.Value().Get(), centre);  // fly-half too far, the prop is no back
    // With the limit at 40 the fly-half at 30 qualifies, and he is taken ahead of the centre at 8:
    // position counts before distance once a player is within range.
    task.MaxDistanceFromBreakdown.SetValue(40.0f);
    task.OnUpdate();
    EXPECT_EQ(task.HalfBack.Value().Get(), flyHalf);
}

// All eight forwards stand on the same point, so distance cannot order them. Slot i has to go to
// the player whose position and side match entry i of the typical list.
TEST_F(BreakdownTasksTest, SpecificFillsScrumSlotsInTypicalOrderThenTheHalfBack) {
    Scrum& scrum = MakeCurrent<Scrum>(Engine::Vector2(0.0f, 0.0f));
    const std::vector<PlayerPosition> typical = {
        {Pos::Prop, Side::Left},       {Pos::Hooker, Side::Middle},  {Pos::Prop, Side::Right},
        {Pos::Lock, Side::Left},       {Pos::Lock, Side::Right},     {Pos::Flanker, Side::Left},
        {Pos::Flanker, Side::Right},   {Pos::Number8, Side::Middle}};
    std::vector<Player*> pack;
    for (const PlayerPosition& slot : typical) {
        pack.push_back(MakePlayer(home, {0.0f, -5.0f}, slot.PositionValue, slot.SideValue));
        // Players need event slots before the task runs, because the checks below read the event
        // each of them was sent.
        GiveEventSlots(pack.back());
    }
    Player* const scrumHalf = MakePlayer(home, {0.0f, -6.0f}, Pos::ScrumHalf);
    GiveEventSlots(scrumHalf);
    AddToBreakdownSpecific task;
    task.Match = Engine::Ref<Match>(match);
    task.Team = RefOf(home);
    task.Event = Event("EngageScrum");
    task.HalfBackEvent = Event("ScrumHalfBack");
    task.TypicalPositions = typical;
    EXPECT_EQ(task.OnUpdate(), TaskStatus::Success);
    for (size_t i = 0; i < pack.size(); ++i) {
        EXPECT_EQ(scrum.GetAllocatedPlayer(RefOf(home), static_cast<int>(i)).Get(), pack[i]);
        EXPECT_EQ(NextEventOf(pack[i]), "EngageScrum");
    }
    EXPECT_EQ(scrum.GetAllocatedHalfBack(RefOf(home)).Get(), scrumHalf);
    EXPECT_EQ(NextEventOf(scrumHalf), "ScrumHalfBack");
    EXPECT_TRUE(scrum.IsFull(RefOf(home)));
    EXPECT_EQ(task.OnUpdate(), TaskStatus::Success);  // already full: nothing more
}

// Seven typical positions fill slots 0 to 6 and leave slot 7 spare. The active order is the wing
// at 0, the seven forwards at 1 to 7 and the centre at 8, so a scan in steps of two from the start
// meets the wing first. Match and both events stay unset, and the run must still succeed.
TEST_F(BreakdownTasksTest, SpecificFillsASpareSlotFromEverySecondActivePlayer) {
    Scrum& scrum = MakeCurrent<Scrum>(Engine::Vector2(0.0f, 0.0f));
    Player* const wing = MakePlayer(home, {0.0f, -5.0f}, Pos::Wing, Side::Left);  // active index 0
    const std::vector<PlayerPosition> typical = {
        {Pos::Prop, Side::Left},  {Pos::Hooker, Side::Middle}, {Pos::Prop, Side::Right},  {Pos::Lock, Side::Left},
        {Pos::Lock, Side::Right}, {Pos::Flanker, Side::Left},  {Pos::Flanker, Side::Right}};
    for (const PlayerPosition& slot : typical) MakePlayer(home, {0.0f, -5.0f}, slot.PositionValue, slot.SideValue);
    Player* const centre = MakePlayer(home, {0.0f, -5.0f}, Pos::Centre);
    AddToBreakdownSpecific task;
    task.Team = RefOf(home);
    task.TypicalPositions = typical;
    EXPECT_EQ(task.OnUpdate(), TaskStatus::Success);
    EXPECT_EQ(scrum.GetAllocatedPlayer(RefOf(home), 7).Get(), wing);
    // No scrum-half or fly-half: the first active player not yet involved.
    EXPECT_EQ(scrum.GetAllocatedHalfBack(RefOf(home)).Get(), centre);
    EXPECT_TRUE(scrum.IsFull(RefOf(home)));
}

// The first side to clear is recorded in ClearedTeam, and a later claim by the other side must
// fail without sending its players anything or changing that record.
TEST_F(BreakdownTasksTest, OnlyTheFirstSideClaimsTheClearing) {
    Ruck& ruck = MakeCurrent<Ruck>();
    Player* const nearPlayer = MakePlayer(home, {0.0f, -0.55f});
    Player* const farPlayer = MakePlayer(home, {0.0f, -20.0f});
    Player* const defender = MakePlayer(away, {-0.2f, 0.55f});
    for (Player* const player : {nearPlayer, farPlayer, defender}) {
        GiveEventSlots(player);
        ruck.AllocatePlayerToBreakdown(RefOf(player));
    }
    // Distances are brought up to date before the clearing, which treats the two home players
    // differently: the one at 0.55 is sent the clear event and the one at 20 the exit event.
    ruck.CheckPlayerDistances();
    ClearBreakdowns first;
    first.Team = RefOf(home);
    first.ClearEvent = Event("ClearRuck");
    first.ExitEvent = Event("ExitRuck");
    EXPECT_EQ(first.OnUpdate(), TaskStatus::Success);
    EXPECT_EQ(CurrentEventOf(nearPlayer), "ClearRuck");
    EXPECT_EQ(CurrentEventOf(farPlayer), "ExitRuck");
    ClearBreakdowns second;
    second.Team = RefOf(away);
    second.ClearEvent = Event("ClearRuck");
    EXPECT_EQ(second.OnUpdate(), TaskStatus::Failure);
    EXPECT_EQ(CurrentEventOf(defender), "");
    EXPECT_EQ(ruck.ClearedTeam, RefOf(home));
}

// Running, not Failure, is the answer while the side has no half-back, so a tree can wait on this
// task. The same task object succeeds on the next call after the allocation.
TEST_F(BreakdownTasksTest, HalfBackLookUpRunsUntilOneIsAllocated) {
    Ruck& ruck = MakeCurrent<Ruck>();
    GetBreakdownHalfBack task;
    task.Team = RefOf(home);
    task.Responder = PlayerRef();
    EXPECT_EQ(task.OnUpdate(), TaskStatus::Running);
    Player* const halfBack = MakePlayer(home, {0.0f, -3.0f}, Pos::ScrumHalf);
    ruck.AllocateHalfBack(RefOf(halfBack));
    EXPECT_EQ(task.OnUpdate(), TaskStatus::Success);
    EXPECT_EQ(task.Responder.Value().Get(), halfBack);
}

// The limits come from the half-back's own tuning, so a breakdown alone is not enough and the
// first call fails.
TEST_F(BreakdownTasksTest, AILimitsNeedTheSidesHalfBack) {
    Ruck& ruck = MakeCurrent<Ruck>();
    GetRuckAILimits task;
    task.Match = Engine::Ref<Match>(match);
    task.Team = RefOf(home);
    task.MinimumPlayersToAdd = 0;
    task.MaximumPlayersToAdd = 0;
    task.MinimumWaitForAdd = 0.0f;
    task.MaximumWaitForAdd = 0.0f;
    EXPECT_EQ(task.OnUpdate(), TaskStatus::Failure);
    auto tuned = std::make_shared<PlayerLimits>();
    // Only the player count range is overridden. The waits of 0.3 and 0.4 expected below are
    // therefore the defaults of PlayerLimits, and changing those defaults breaks this test.
    tuned->Breakdowns.RuckPlayersToAddRandomRange = {2, 4};
    Player* const halfBack = MakePlayer(home, {0.0f, -3.0f}, Pos::ScrumHalf);
    halfBack->PlayerLimits = tuned;
    ruck.AllocateHalfBack(RefOf(halfBack));
    EXPECT_EQ(task.OnUpdate(), TaskStatus::Success);
    EXPECT_EQ(task.MinimumPlayersToAdd.Value(), 2);
    EXPECT_EQ(task.MaximumPlayersToAdd.Value(), 4);
    EXPECT_FLOAT_EQ(task.MinimumWaitForAdd.Value(), 0.3f);
    EXPECT_FLOAT_EQ(task.MaximumWaitForAdd.Value(), 0.4f);
}

// The breakdown is looked up anew on each run: the push that fails against a ruck succeeds,
// unchanged, once a scrum has replaced it, and the scrum counts exactly one push.
TEST_F(BreakdownTasksTest, KindTasksFailOnAnotherKind) {
    MakeCurrent<Ruck>();
    AddScrumPush push;
    push.Match = Engine::Ref<Match>(match);
    push.Team = RefOf(home);
    push.PushAmount = 1.0f;
    EXPECT_EQ(push.OnUpdate(), TaskStatus::Failure);
    LineoutSignalActualLength actual;
    actual.Match = Engine::Ref<Match>(match);
    EXPECT_EQ(actual.OnUpdate(), TaskStatus::Failure);
    Scrum& scrum = MakeCurrent<Scrum>(Engine::Vector2(0.0f, 0.0f));
    EXPECT_EQ(push.OnUpdate(), TaskStatus::Success);
    EXPECT_EQ(scrum.PushCount(), 1);
}

// The task reads and writes the same field, so each run starts from the previous result: Short,
// Medium, Long and back to Short.
TEST_F(BreakdownTasksTest, NextLengthCycles) {
    GetNextLineoutLength task;
    task.Length = Lineout::Length::Short;
    for (const Lineout::Length expected : {Lineout::Length::Medium, Lineout::Length::Long, Lineout::Length::Short}) {
        task.OnUpdate();
        EXPECT_EQ(task.Length.Value(), expected);
    }
}

TEST_F(BreakdownTasksTest, LineoutDecisionsRunUntilSignalled) {
    MakeCurrent<Lineout>(Engine::Vector2(-35.0f, 0.0f));
    GetLineoutTacticalDecision decision;
    decision.Match = Engine::Ref<Match>(match);
    decision.Team = RefOf(away);
    // Starts at a value other than the one signalled, so reading Long at the end proves that the
    // task wrote the output.
    decision.Length = Lineout::Length::Short;
    EXPECT_EQ(decision.OnUpdate(), TaskStatus::Running);
    LineoutSignalTacticalDecision signal;
    signal.Match = Engine::Ref<Match>(match);
    // The signal is given for the same side that the waiting task asks about, as decisions are
    // stored per side.
    signal.Team = RefOf(away);
    signal.Length = Lineout::Length::Long;
    EXPECT_EQ(signal.OnUpdate(), TaskStatus::Success);
    EXPECT_EQ(decision.OnUpdate(), TaskStatus::Success);
    EXPECT_EQ(decision.Length.Value(), Lineout::Length::Long);
}

// The losing side's own catcher of the thrown length holds up the maul; no lifter joins.
TEST_F(BreakdownTasksTest, EndLineoutForTheLosingSideMakesItsCatcherTheFixedDefender) {
    Lineout& lineout = MakeCurrent<Lineout>(Engine::Vector2(-35.0f, 0.0f));
    std::vector<Player*> homeRow;
    std::vector<Player*> awayRow;
    // Players are allocated in row order, so an index in homeRow or awayRow is also that player's
    // slot in the lineout. The checks on rows 5 and 6 depend on this.
    for (int i = 0; i < 8; ++i) {
        homeRow.push_back(MakePlayer(home, {0.0f, 0.0f}));
        awayRow.push_back(MakePlayer(away, {0.0f, 0.0f}));
        for (Player* const player : {homeRow.back(), awayRow.back()}) {
            lineout.AllocatePlayerToBreakdown(RefOf(player));
            lineout.EnsureEngagingPlayer(RefOf(player));
        }
    }
    Player* const awayHalf = MakePlayer(away, {0.0f, 10.0f}, Pos::ScrumHalf);
    lineout.AllocateHalfBack(RefOf(awayHalf));
    for (Player* const player : {homeRow[6], awayRow[6], awayRow[5], awayHalf}) GiveEventSlots(player);
    lineout.SignalTacticalDecision(RefOf(home), Lineout::Length::Long);
    // The away side calls Short but the throw goes Long. Expecting awayRow[6] in the maul shows
    // that the thrown length picks the catcher, not the side's own call.
    lineout.SignalTacticalDecision(RefOf(away), Lineout::Length::Short);
    lineout.SetActualLength(Lineout::Length::Long);
    // The home catcher has the ball; the match prepared a maul around him.
    {
        // The inner block limits the log capture to the possession call, leaving messages from the
        // task itself visible.
        const Engine::LogCapture quiet;  // fixture players have no hand to carry the ball in
        homeRow[6]->GetComponent<PlayerPossession>()->PossessBall(ball);
    }
    // The maul is only prepared here, as the potential future breakdown. The task has to add the
    // away players to this object, which is why the checks read it back from the match.
    match->PotentialFutureBreakdown = std::make_shared<Maul>(*match);
    match->TransitionToState(Match::MatchState::OpenPlay);
    EndLineout task;
    task.Team = RefOf(away);
    task.Event = Event("ExitLineout");
    task.MaulEvent = Event("EngageMaul");
    task.MaulHalfBackEvent = Event("MaulHalfBack");
    // Called by hand because no tree starts the task. It must come before OnUpdate, which works
    // from the lineout remembered at the start.
    task.OnStart();
    // An assertion that stops the test, since the lines below dereference the catcher's event
    // record and would crash without one.
    ASSERT_EQ(task.OnUpdate(), TaskStatus::Success);
    auto& maul = static_cast<Maul&>(*match->PotentialFutureBreakdown);
    EXPECT_EQ(maul.GetPlayerIndex(RefOf(awayRow[6])), 0);
    EXPECT_FALSE(maul.IsPlayerInvolvedInBreakdown(RefOf(awayRow[5])));
    EXPECT_EQ(CurrentEventOf(awayRow[6]), "EngageMaul");
    EXPECT_EQ(CurrentEventOf(awayRow[5]), "ExitLineout");
    EXPECT_EQ(CurrentEventOf(awayHalf), "MaulHalfBack");
    // The event names the opposing ball carrier, so the defender knows whom he is holding up.
    EXPECT_EQ(AIOf(awayRow[6]).CurrentEventRecord()->ReferencePlayer.Get(), homeRow[6]);
    EXPECT_EQ(maul.GetAllocatedHalfBack(RefOf(away)).Get(), awayHalf);
}

// Loads the tasks by name without running them. It covers enumeration values given as text, a
// position with and without a side, a length variable with a starting value, and tasks that leave
// some of their fields out.
TEST_F(BreakdownTasksTest, SideTreeAssetNamesTheTasksAndTheirFields) {
    const std::string tree = R"({"variables": [
        {"name": "Team", "type": "RugbyBase.PlayerBehavior.SharedTeam"},
        {"name": "Length", "type": "RugbyBase.TeamBehavior.SharedLineoutLength", "value": "Medium"}],
        "root": {"type": "BT.Sequence", "children": [
          {"type": "RugbyBase.TeamBehavior.AddToBreakdownSpecific", "fields": {"Team": {"var": "Team"},
            "TypicalPositions": [{"Position": "Hooker"}, {"Position": "Prop", "Side": "Left"}]}},
          {"type": "RugbyBase.TeamBehavior.LineoutSignalPhaseReady", "fields": {"Phase": "PrepareThrow"}},
          {"type": "RugbyBase.TeamBehavior.ScrumSignalPhaseReady", "fields": {"Phase": "Set"}},
          {"type": "RugbyBase.TeamBehavior.GetNextLineoutLength", "fields": {"Length": {"var": "Length"}}},
          {"type": "RugbyBase.TeamBehavior.AddToBreakdown", "fields": {"HalfBack": true, "CurrentBreakdown": false}}
        ]}})";
    auto asset = BT::ExternalBehaviorTree::FromText("BreakdownSide.json", tree, TacticsRegistry());
    EXPECT_TRUE(asset->Init()) << asset->Error();
    // Row is not a field of a position entry. One unknown key deep inside a list must make the
    // whole asset fail to initialise, so that a typing error in a tree is not silently ignored.
    const std::string bad = R"({"root": {"type": "RugbyBase.TeamBehavior.AddToBreakdownSpecific",
        "fields": {"TypicalPositions": [{"Position": "Hooker", "Row": 1}]}}})";
    auto badAsset = BT::ExternalBehaviorTree::FromText("BadSide.json", bad, TacticsRegistry());
    EXPECT_FALSE(badAsset->Init());
}

}  // namespace
}  // namespace RugbyBase::Testing
