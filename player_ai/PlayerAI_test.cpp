// Player events: the three slots, clones of authored records, exact names, and the event
// and message tasks that post into the slots.
#include "player_ai/PlayerAI.h"

#include <gtest/gtest.h>

#include "engine/Loop.h"
#include "match/Messages.h"
#include "player_ai/BehaviorTreeServices.h"
#include "player_ai/EventTasks.h"
#include "player_ai/PlayerAITestSupport.h"
#include "test_support/AllocationCounter.h"

namespace RugbyBase::Testing {
namespace {

using PlayerBehavior::BaseEvent;
using PlayerBehavior::KickEvent;
using PlayerBehavior::MoveViaWaypointsEvent;

// Makes a fresh record on each call and posts it through the shared-pointer overload, so it never
// touches the record a player keeps for its own named posts.
std::shared_ptr<BaseEvent> Named(const std::string& name) { return std::make_shared<BaseEvent>(name); }

// Both players are on the home side and have bound but disabled trees with an idle root. No task
// can consume or overwrite a slot between a post and its check, so what a test reads is what the
// call before it left there.
class PlayerEventsTest : public PlayerAIFixture {
protected:
    void SetUp() override {
        // The base set-up has to come first: it builds the stage and the home side that MakePlayer
        // needs. GiveTree then binds the three slots, which are variables of the tree.
        PlayerAIFixture::SetUp();
        player = MakePlayer(home, {0.0f, 0.0f});
        other = MakePlayer(home, {5.0f, 0.0f});
        GiveTree(player);
        GiveTree(other);
    }
    Player* player = nullptr;
    Player* other = nullptr;
};

TEST_F(PlayerEventsTest, APostReplacesTheSlotWithoutQueueing) {
    PlayerAI& ai = AIOf(player);
    ai.FireEvent(Named("TrackPlayer"));
    ai.FireEvent(Named("SupportPlayer"));
    EXPECT_EQ(ai.GetCurrentEvent(), "SupportPlayer");
    // A null record is a valid post and empties the slot. With a queue, TrackPlayer would come
    // back here; instead it was lost when SupportPlayer replaced it.
    ai.FireEvent(nullptr);
    EXPECT_EQ(ai.GetCurrentEvent(), std::nullopt);
    EXPECT_FALSE(ai.IsEventActive("TrackPlayer"));
}

// A named post from code refills the player's own record while only the slot it replaces holds
// it, wholly (nothing a holder wrote survives); a record anyone else still holds keeps its post.
TEST_F(PlayerEventsTest, ANamedPostRefillsItsRecordOnlyWhileNoOneElseHoldsIt) {
    PlayerAI& ai = AIOf(player);
    ai.FireEvent("DiveTackled", Engine::Ref<Player>(other));
    // Kept as a raw pointer on purpose. A shared pointer would count as another holder, and the
    // next named post would then have to leave this record alone and use a different one.
    const BaseEvent* const first = ai.CurrentEventRecord().get();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->ReferencePlayer.Get(), other);
    // A named post sets only the name and the reference player, so this time stands for something
    // a holder wrote. The check after the next post shows that a refill resets the whole record,
    // not just those two fields.
    ai.CurrentEventRecord()->ReferenceTime = 1.0f;

    ai.FireEvent("StandingTackleSuccess", Engine::Ref<Player>(player));
    EXPECT_EQ(ai.CurrentEventRecord().get(), first);
    EXPECT_EQ(ai.GetCurrentEvent(), "StandingTackleSuccess");
    EXPECT_EQ(ai.CurrentEventRecord()->ReferencePlayer.Get(), player);
    EXPECT_FALSE(ai.CurrentEventRecord()->ReferenceTime.has_value());

    // This copy is the extra holder. The next post must find the record in use and go into another
    // one, leaving the name and player seen through this pointer unchanged.
    const std::shared_ptr<BaseEvent> held = ai.CurrentEventRecord();
    ai.FireEvent("StandingTackleFail", Engine::Ref<Player>(other));
    EXPECT_NE(ai.CurrentEventRecord(), held);
    EXPECT_EQ(held->EventName, "StandingTackleSuccess");
    EXPECT_EQ(held->ReferencePlayer.Get(), player);

    // Once the slot has moved on, the record kept from the last post is refilled.
    const BaseEvent* const kept = ai.CurrentEventRecord().get();
    // Takes the slot off the kept record, leaving the player as its only owner, which is also what
    // keeps the raw pointer valid. The post after it lands at the same address, while the record
    // held by the test still reads StandingTackleSuccess.
    ai.FireEvent(Named("TrackPlayer"));
    ai.FireEvent("DiveTackled", Engine::Ref<Player>(player));
    EXPECT_EQ(ai.CurrentEventRecord().get(), kept);
    EXPECT_EQ(ai.GetCurrentEvent(), "DiveTackled");
    EXPECT_EQ(held->EventName, "StandingTackleSuccess");
}

// From the first, named posts under names short and long allocate nothing while their record
// is free: the record is made at set-up with room for the longest name.
TEST_F(PlayerEventsTest, NamedPostsAllocateNothingFromTheFirst) {
    if (!::Testing::CountsAllocations()) GTEST_SKIP() << "allocations are not counted under AddressSanitizer";
    PlayerAI& ai = AIOf(player);
    // Built before the count is read, so that only the posts themselves are measured.
    const Engine::Ref<Player> reference(other);
    const long before = ::Testing::Allocations();
    // There is no warm-up round, so the very first post counts too. The names go from 11
    // characters up to 21, which is more than some standard libraries store inside a string;
    // without room reserved beforehand, the longer name could allocate on refill.
    for (int i = 0; i < 3; ++i) {
        ai.FireEvent("DiveTackled", reference);
        ai.FireEvent("StandingTackleSuccess", reference);
        ai.FireEvent("StandingTackled", reference);
        ai.FireEvent("StandingTackleFail", reference);
    }
    EXPECT_EQ(::Testing::Allocations() - before, 0);
    EXPECT_EQ(ai.GetCurrentEvent(), "StandingTackleFail");
}

TEST_F(PlayerEventsTest, NamesCompareExactlyAndCaseSensitively) {
    PlayerAI& ai = AIOf(player);
    ai.FireEvent(Named("trackplayer"));
    EXPECT_FALSE(ai.IsEventActive("TrackPlayer"));
    EXPECT_TRUE(ai.IsEventActive("trackplayer"));
    // Clearing under a name that differs only in case must leave the event in place. This is what
    // lets a caller clear its own event without wiping a newer one posted by someone else.
    ai.ClearEvent("TrackPlayer");
    EXPECT_EQ(ai.GetCurrentEvent(), "trackplayer");
    ai.FireEvent(Named("B"));
    ai.ClearEvent("A");
    EXPECT_EQ(ai.GetCurrentEvent(), "B");
    ai.ClearEvent("B");
    EXPECT_EQ(ai.GetCurrentEvent(), std::nullopt);
}

TEST_F(PlayerEventsTest, TheNextEventSlotSurvivesClearAllAndClearsByName) {
    PlayerAI& ai = AIOf(player);
    ai.FireEvent(Named("Current"));
    ai.FireSubEvent(Named("Sub"));
    ai.FireNextEvent("SubOff", Engine::Vector2(1.0f, 2.0f));
    // Despite its name, this empties only the current-event slot; the checks below find both the
    // sub event and the next event still there. Code that wants those gone must clear them by
    // name.
    ai.ClearAllEvents();
    EXPECT_EQ(ai.GetCurrentEvent(), std::nullopt);
    EXPECT_EQ(ai.GetCurrentSubEvent(), "Sub");
    ASSERT_TRUE(ai.NextEventRecord());
    EXPECT_EQ(ai.NextEventRecord()->EventName, "SubOff");
    EXPECT_EQ(*ai.NextEventRecord()->ReferencePosition, Engine::Vector2(1.0f, 2.0f));

    // Fills the current slot again so that the last check can show that ClearNextEvent leaves it
    // alone.
    ai.FireEvent(Named("Current"));
    ai.ClearNextEvent("Other");
    EXPECT_TRUE(ai.NextEventRecord());
    ai.ClearNextEvent("SubOff");
    EXPECT_FALSE(ai.NextEventRecord());
    EXPECT_EQ(ai.GetCurrentEvent(), "Current");
}

TEST_F(PlayerEventsTest, WithoutATreeTheSlotsAreUnboundAndDoNothing) {
    // No GiveTree for this player, so its slots are bound to nothing. Posts through either
    // overload are dropped without an error, and reading a slot gives an empty result rather than
    // failing.
    Player* const bare = MakePlayer(home, {9.0f, 0.0f});
    PlayerAI& ai = AIOf(bare);
    ai.FireEvent(Named("TrackPlayer"));
    ai.FireNextEvent("SubOff", std::nullopt);
    EXPECT_EQ(ai.GetCurrentEvent(), std::nullopt);
    EXPECT_FALSE(ai.NextEventRecord());
}

TEST(PlayerEventRecords, AKickCloneSharesItsVariablesWithTheSource) {
    KickEvent source;
    source.EventName = "Kick";
    source.Velocity.SetValue(20.0f);
    // Clone returns the base type, so the cast also proves that the copy is still a kick and was
    // not cut down to a plain event.
    const auto clone = std::dynamic_pointer_cast<KickEvent>(source.Clone());
    ASSERT_TRUE(clone);
    EXPECT_EQ(clone->EventName, "Kick");
    // Written after the clone was made, yet the clone reads 27.5 and not the 20 it was cloned
    // with. Velocity is a shared variable, and both records refer to the same one, so a change
    // through either record shows in both.
    source.Velocity.SetValue(27.5f);
    EXPECT_FLOAT_EQ(clone->Velocity.Value(), 27.5f);
    EXPECT_FLOAT_EQ(clone->ProjectileAngle.Value(), 45.0f);
    EXPECT_EQ(KickEvent::kKickTypeCount, 7);
}

TEST(PlayerEventRecords, AWaypointCloneCarriesTheSameWalk) {
    MoveViaWaypointsEvent source;
    source.WayPoints = std::make_shared<std::vector<Engine::Vector2>>(std::vector<Engine::Vector2>{{1, 2}, {3, 4}});
    source.HasFinalFacingDirection = true;
    source.FinalFacingDirection = {0.0f, -1.0f};
    source.Destination = DirectorPlayerDestination::AnthemLineup;
    source.ReferenceTime = 2.5f;
    const auto clone = std::dynamic_pointer_cast<MoveViaWaypointsEvent>(source.Clone());
    ASSERT_TRUE(clone);
    // Compares the pointers, not the points: the clone refers to the same list, so editing that
    // list would alter both walks. The remaining fields are checked by value.
    EXPECT_EQ(clone->WayPoints, source.WayPoints);
    EXPECT_TRUE(clone->HasFinalFacingDirection);
    EXPECT_EQ(clone->FinalFacingDirection, Engine::Vector2(0.0f, -1.0f));
    EXPECT_EQ(clone->Destination, DirectorPlayerDestination::AnthemLineup);
    EXPECT_EQ(clone->ReferenceTime, 2.5f);
}

TEST_F(PlayerEventsTest, CanInteractNeedsAnUpStandingActivePlayerThatCanAct) {
    // Without an animator manager the player cannot act at all.
    EXPECT_FALSE(AIOf(player).CanAct());
    EXPECT_FALSE(AIOf(player).CanInteract());

    // The last argument adds the animator manager that CanAct depends on. This player has no logic
    // tree, so neither check needs one.
    Player* const able = MakePlayer(home, {3.0f, 3.0f}, {0.0f, 1.0f}, true);
    PlayerAI& ai = AIOf(able);
    EXPECT_TRUE(ai.CanAct());
    EXPECT_TRUE(ai.CanInteract());
    ai.SetIsDowned(true);
    EXPECT_TRUE(ai.CanAct());
    EXPECT_FALSE(ai.CanInteract());  // downed, though no action runs
    // Stands the player up again first, so that the inactive object alone accounts for the refusal
    // below.
    ai.SetIsDowned(false);
    able->GetGameObject()->SetActive(false);  // a substitute off the pitch
    EXPECT_FALSE(ai.CanInteract());
}

// A branch that ends ends the root; the player must think on, not stand for the rest of the match.
TEST_F(PlayerEventsTest, ALogicTreeWhoseRootEndsStartsAgainAtTheNextTick) {
    Player* const thinker = MakePlayer(home, {3.0f, 3.0f}, {0.0f, 1.0f}, true);
    // The sequence passes only while AIScoreTry is false and then sets it to true, so each
    // complete run of the root leaves a visible mark. The final argument enables the tree; the
    // fixture's trees stay disabled.
    BT::BehaviorTree* const tree = GiveTree(thinker, R"({"type": "BT.Sequence", "children": [
        {"type": "BT.CompareBool", "fields": {"A": {"var": "AIScoreTry"}, "B": false}},
        {"type": "BT.SetBool", "fields": {"Target": {"var": "AIScoreTry"}, "Value": true}}]})", true);
    EXPECT_TRUE(tree->RestartWhenComplete());
    Engine::Loop::RunFrame(0.02f);
    EXPECT_TRUE(tree->GetVariableValue<bool>("AIScoreTry"));
    // Wipes the mark of the first run. If the root stayed ended, the variable would still be false
    // after the next frame; it turns true only because the sequence starts over.
    tree->SetVariable("AIScoreTry", false);
    Engine::Loop::RunFrame(0.02f);
    EXPECT_TRUE(tree->GetVariableValue<bool>("AIScoreTry"));  // the root ran again
}

TEST_F(PlayerEventsTest, ResetMakesThePlayerAutonomousAndClearsAIScoreTry) {
    PlayerAI& ai = AIOf(player);
    // The mode, the downed flag and the variable are all moved away from the values Reset should
    // give them, so each check below would fail if Reset skipped its part.
    ai.PlayerControlMode = PlayerAI::ControlMode::UserControl;
    ai.SetIsDowned(true);
    auto* const tree = dynamic_cast<BT::BehaviorTree*>(player->LogicBehaviorTree.Get());
    tree->SetVariable("AIScoreTry", true);
    ai.Reset();
    EXPECT_EQ(ai.PlayerControlMode, PlayerAI::ControlMode::Autonomous);
    EXPECT_FALSE(ai.IsDowned());
    EXPECT_FALSE(tree->GetVariableValue<bool>("AIScoreTry"));
}

TEST_F(PlayerEventsTest, ThePerFrameVariablesFollowTheControlModeAndPossession) {
    PlayerAI& ai = AIOf(player);
    auto* const tree = dynamic_cast<BT::BehaviorTree*>(player->LogicBehaviorTree.Get());
    ai.PlayerControlMode = PlayerAI::ControlMode::AIControl;
    ai.UpdateTreeVariables();
    EXPECT_EQ(tree->GetVariableValue<TeamRef>("Team").Get(), home);
    EXPECT_TRUE(tree->GetVariableValue<bool>("AIControlled"));
    EXPECT_FALSE(tree->GetVariableValue<bool>("UserControlled"));
    EXPECT_FALSE(tree->GetVariableValue<bool>("Possession"));
    // Possession turns true at once, with no call to UpdateTreeVariables in between, so the tree
    // need not wait a frame to learn of the ball.
    ai.OnBallPossess(ball);
    EXPECT_TRUE(tree->GetVariableValue<bool>("Possession"));
}

// The side is written only when it changes: a frame with the same live side keeps the
// variable's version, a new side or a destroyed one is written at the next frame.
TEST_F(PlayerEventsTest, TheTeamVariableIsWrittenOnlyWhenThePlayersSideChanges) {
    PlayerAI& ai = AIOf(player);
    auto* const tree = dynamic_cast<BT::BehaviorTree*>(player->LogicBehaviorTree.Get());
    // This handle refers to the tree's own variable, so its version shows whether an update wrote
    // to it, even when the value written would have been the same.
    const BT::SharedVariable<TeamRef> team = tree->GetVariable<TeamRef>("Team");
    ai.UpdateTreeVariables();
    ASSERT_EQ(team.Value().Get(), home);
    const uint64_t settled = team.GetVariable()->Version();
    ai.UpdateTreeVariables();
    EXPECT_EQ(team.GetVariable()->Version(), settled);

    player->Team = away;
    ai.UpdateTreeVariables();
    EXPECT_EQ(team.Value().Get(), away);
    EXPECT_GT(team.GetVariable()->Version(), settled);

    Team* const third = MakeTeam("Third", {0.0f, 1.0f});
    player->Team = third;
    ai.UpdateTreeVariables();
    ASSERT_EQ(team.Value().Get(), third);
    Engine::DestroyImmediate(third->GetGameObject());
    // Read after the side is destroyed and before the update, so the rise can only come from the
    // update noticing the loss and writing an empty reference.
    const uint64_t beforeLoss = team.GetVariable()->Version();
    ai.UpdateTreeVariables();
    EXPECT_EQ(team.Value().Interface(), nullptr);
    EXPECT_GT(team.GetVariable()->Version(), beforeLoss);
}

// ---- [Event tasks]

TEST_F(PlayerEventsTest, FireOnPlayerPostsClonesIntoTheChosenSlot) {
    PlayerBehavior::FireBaseEventOnPlayer fire;
    fire.EventValues.EventName = "SupportPlayer";
    fire.TargetPlayer = PlayerBehavior::SharedPlayer(Engine::Ref<Player>(other));
    fire.SubEvent = true;
    EXPECT_EQ(fire.OnUpdate(), BT::TaskStatus::Success);
    // Copying the pointer keeps the first posted record alive once the second post has replaced it
    // in the slot, so its name can still be checked.
    const auto first = AIOf(other).SubEventRecord();
    fire.EventValues.EventName = "TrackPlayer";
    fire.OnUpdate();
    EXPECT_EQ(AIOf(other).GetCurrentSubEvent(), "TrackPlayer");
    EXPECT_EQ(first->EventName, "SupportPlayer");  // a clone, not the authored record
    EXPECT_EQ(AIOf(other).GetCurrentEvent(), std::nullopt);

    fire.ThisEvent = false;  // the next slot, whatever SubEvent says
    fire.EventValues.EventName = "SubOff";
    fire.OnUpdate();
    EXPECT_EQ(AIOf(other).NextEventRecord()->EventName, "SubOff");
    EXPECT_EQ(AIOf(other).GetCurrentSubEvent(), "TrackPlayer");

    // With no target the task posts nothing and still succeeds, so a sequence containing it
    // carries on.
    PlayerBehavior::FireBaseEventOnPlayer nobody;
    EXPECT_EQ(nobody.OnUpdate(), BT::TaskStatus::Success);
}

TEST_F(PlayerEventsTest, PossessionAndPassEventsFillTheMatchBall) {
    const PlayerBehavior::SharedMatch matchVariable{Engine::Ref<Match>(match)};
    PlayerBehavior::FirePossessionBaseEvent possession;
    possession.Match = matchVariable;
    // Gives the task a real variable holding no record, so that there is somewhere to put the
    // result.
    possession.ResultEvent = PlayerBehavior::SharedBaseEvent(std::shared_ptr<BaseEvent>());
    possession.OnStart();
    possession.OnUpdate();
    ASSERT_TRUE(possession.ResultEvent.Value());
    EXPECT_EQ(possession.ResultEvent.Value()->ReferenceBall.Get(), ball);
    EXPECT_FALSE(possession.ResultEvent.Value()->ReferencePlayer);  // loose ball: nobody

    PlayerBehavior::FirePassToDirectionEvent pass;
    pass.Match = matchVariable;
    pass.OnStart();
    EXPECT_EQ(pass.EventValues.ReferenceBall.Get(), ball);
    // Only a target is set here. The post still arrives, but its record carries no ball, unlike
    // the task above, which takes the ball from the match in OnStart.
    PlayerBehavior::FirePassToDirectionEventOnPlayer passOnPlayer;
    passOnPlayer.TargetPlayer = PlayerBehavior::SharedPlayer(Engine::Ref<Player>(other));
    passOnPlayer.OnStart();
    passOnPlayer.OnUpdate();
    EXPECT_FALSE(AIOf(other).CurrentEventRecord()->ReferenceBall);
}

TEST_F(PlayerEventsTest, RefireMovesTheSameRecordAndClearEventOnPlayerMatchesNames) {
    PlayerBehavior::RefireEvent refire;
    refire.SourceEvent = PlayerBehavior::SharedBaseEvent(Named("SubOff"));
    refire.ResultEvent = PlayerBehavior::SharedBaseEvent(Named("Old"));
    refire.OnUpdate();
    // Pointer equality: the record is handed on without cloning, so both variables now share it.
    // An empty source is handed on in the same way and empties the result, rather than leaving the
    // earlier event there.
    EXPECT_EQ(refire.ResultEvent.Value(), refire.SourceEvent.Value());
    refire.SourceEvent.SetValue(nullptr);
    refire.OnUpdate();
    EXPECT_FALSE(refire.ResultEvent.Value());

    AIOf(other).FireEvent(Named("TrackPlayer"));
    PlayerBehavior::ClearEventOnPlayer clear;
    clear.Player = PlayerBehavior::SharedPlayer(Engine::Ref<Player>(other));
    clear.CompareEventName = std::string("SupportPlayer");
    // Success does not mean that something was cleared: the names differ here and the event stays.
    EXPECT_EQ(clear.OnUpdate(), BT::TaskStatus::Success);
    EXPECT_EQ(AIOf(other).GetCurrentEvent(), "TrackPlayer");
    clear.CompareEventName.SetValue("TrackPlayer");
    clear.OnUpdate();
    EXPECT_EQ(AIOf(other).GetCurrentEvent(), std::nullopt);
}

TEST_F(PlayerEventsTest, WaitTimeComesFromTheEventAndIsZeroWithoutOne) {
    PlayerBehavior::SetWaitTimeFromEventReferenceTime wait;
    auto event = Named("CatchPass");
    event->ReferenceTime = 0.75f;
    wait.Event = PlayerBehavior::SharedBaseEvent(event);
    wait.OnStart();
    EXPECT_FLOAT_EQ(wait.WaitTime.Value(), 0.75f);
    // The variable holds this same record, so the change is seen without setting it again. The
    // next OnStart must overwrite the earlier 0.75 with zero, or the task would wait for a time
    // that belonged to the previous event.
    event->ReferenceTime.reset();
    wait.OnStart();
    EXPECT_FLOAT_EQ(wait.WaitTime.Value(), 0.0f);
}

}  // namespace
}  // namespace RugbyBase::Testing

// ---- [Tree services]

namespace RugbyBase::Testing {
namespace {

TEST(BehaviorTreeServicesTest, PreWarmPreparesEveryAssetAtStartAndThePoolHandsOutFreshTrees) {
    Engine::Reset();
    const auto asset = BT::ExternalBehaviorTree::FromText(
        "Warm.json", R"({"variables": [{"name": "X", "type": "BT.SharedFloat"}], "root": {"type": "BT.Idle"}})",
        PlayerRegistry());
    Engine::GameObject* const object = Engine::GameObject::Create("Trees");
    // Keeps the object inactive until both components have their assets, then activates it in one
    // step.
    object->SetActive(false);
    auto* const warm = object->AddComponent<BehaviorTreePreWarm>();
    // The null entry checks that an empty place in the list is passed over and does not stop the
    // pre-warm.
    warm->TreesToPreWarm = {asset, nullptr};
    auto* const pool = object->AddComponent<BehaviorTreePool>();
    pool->ObjectToInstance = asset;
    object->SetActive(true);
    // Activation alone does not prepare the asset; that happens during the first frame, after
    // which it is valid and the pool can hand out trees.
    EXPECT_FALSE(asset->IsInitialized());
    Engine::Loop::RunFrame(0.02f);
    EXPECT_TRUE(asset->IsValid());
    auto first = pool->TakeObject();
    auto second = pool->TakeObject();
    ASSERT_TRUE(first && second);
    first->SetVariable("X", 2.0f);
    EXPECT_FLOAT_EQ(second->GetVariableValue<float>("X"), 0.0f);  // instances share nothing
    Engine::Reset();
}

}  // namespace
}  // namespace RugbyBase::Testing
