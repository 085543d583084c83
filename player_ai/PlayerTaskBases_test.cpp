// Task bases: the animation-trigger rules of player tasks, the weighted random selector's
// draws, and the touch-line push.
#include "player_ai/PlayerTaskBases.h"

#include <gtest/gtest.h>

#include <memory>

#include <string>
#include <vector>

#include "animation/Animator.h"
#include "behavior/Tree.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "players/ActingPlayerFake.h"
#include "players/PlayerAnimatorController.h"
#include "players/SetPieceActionStandIns.h"
#include "player_ai/PlayerAITestSupport.h"

namespace RugbyBase::Testing {
namespace {

using BT::TaskStatus;
using Engine::Vector2;

// ---- [Posted event records]

// A post never changes a record someone still holds; once all have let it go, the next post
// refills it wholly from the authored values, whatever its last holder wrote into it.
TEST(PostedEventRecordTest, ARecordStillHeldIsNeverRefilledAndOneLetGoIsRefilledWhole) {
    using PlayerBehavior::BaseEvent;
    using PlayerBehavior::CatchPassEvent;
    // The record type is CatchPassEvent, yet Next hands it out as a BaseEvent pointer, so the
    // checks below cast back to reach the fields that only the derived event has.
    PlayerBehavior::PostedEventRecord<CatchPassEvent> posted;
    CatchPassEvent values;
    values.EventName = "CatchPass";
    values.PassQuality = 0.5f;
    std::shared_ptr<BaseEvent> held = posted.Next(values);
    held->ReferenceTime = 3.0f;
    values.PassQuality = 0.9f;
    std::shared_ptr<BaseEvent> second = posted.Next(values);
    // The variable held still owns the first record, so this post has to hand out another one. Its
    // 0.5 and its time of 3 must survive although the values now say 0.9.
    ASSERT_NE(second, held);
    EXPECT_FLOAT_EQ(static_cast<const CatchPassEvent&>(*held).PassQuality, 0.5f);
    EXPECT_EQ(held->ReferenceTime, 3.0f);
    EXPECT_FLOAT_EQ(static_cast<const CatchPassEvent&>(*second).PassQuality, 0.9f);

    second->ReferenceTime = 2.0f;
    // Both fields are written through the holder and not through the authored values, so the next
    // refill has to reset them: one belongs to the base event, the other to the derived one.
    static_cast<CatchPassEvent&>(*second).FromOffload = true;
    // With both handles dropped, no one outside the poster owns either record. Whichever of the
    // two the third post picks up, its old contents have to be gone.
    second.reset();
    held.reset();
    values.EventName = "CatchOffload";
    const std::shared_ptr<BaseEvent> third = posted.Next(values);
    const auto* const catchPass = dynamic_cast<const CatchPassEvent*>(third.get());
    ASSERT_NE(catchPass, nullptr);
    EXPECT_EQ(third->EventName, "CatchOffload");
    EXPECT_FALSE(third->ReferenceTime.has_value());
    EXPECT_FALSE(catchPass->FromOffload);
    // The quality is 0.9 because it was last authored so before the second post, and only the name
    // has changed since then.
    EXPECT_FLOAT_EQ(catchPass->PassQuality, 0.9f);
}

// A post into the slot that still holds the last one replaces it there, so the record is
// refilled; held by anyone else too, it is left alone.
TEST(PostedEventRecordTest, ARecordOnlyTheReplacedSlotHoldsIsRefilled) {
    using PlayerBehavior::BaseEvent;
    PlayerBehavior::PostedEventRecord<BaseEvent> posted;
    BaseEvent values("Support");
    // The null second argument says that no slot holds an earlier post yet.
    std::shared_ptr<BaseEvent> slot = posted.Next(values, nullptr);
    slot->ReferenceTime = 1.0f;
    const BaseEvent* const first = slot.get();
    // The slot passes itself in as the one about to be overwritten, so its own reference does not
    // count as another holder. The address stays the same and the time set above is gone.
    slot = posted.Next(values, slot);
    EXPECT_EQ(slot.get(), first);
    EXPECT_FALSE(slot->ReferenceTime.has_value());

    // A second owner makes the same call behave differently: the record now belongs to passedOn as
    // well, so the slot must receive another one.
    const std::shared_ptr<BaseEvent> passedOn = slot;
    slot = posted.Next(values, slot);
    EXPECT_NE(slot, passedOn);
    EXPECT_EQ(passedOn->EventName, "Support");

    // The copy keeps the record alive while the slot is emptied. The post is then told of an empty
    // slot, so the reference in otherSlot counts as somebody else's and the record must not be
    // reused.
    const std::shared_ptr<BaseEvent> otherSlot = slot;
    slot.reset();
    EXPECT_NE(posted.Next(values, slot), otherSlot);
}

// FireEvent posting into the variable that holds its last post makes no new record.
TEST(PostedEventRecordTest, FireEventRefiresIntoItsOwnResultWithoutANewRecord) {
    PlayerBehavior::FireEvent<PlayerBehavior::BaseEvent> fire;
    fire.EventValues.EventName = "Support";
    using Slot = BT::TypedVariable<std::shared_ptr<PlayerBehavior::BaseEvent>>;
    // The result needs a real variable behind it, because the version checked at the end is read
    // from that variable.
    fire.ResultEvent = PlayerBehavior::SharedBaseEvent(std::make_shared<Slot>("PlayerEvent"));
    ASSERT_EQ(fire.OnUpdate(), TaskStatus::Success);
    const PlayerBehavior::BaseEvent* const first = fire.ResultEvent.Value().get();
    // The pointer cannot show a second write, as the same record is put back. The version is what
    // tells readers that something was posted again.
    const uint64_t version = fire.ResultEvent.GetVariable()->Version();
    fire.ResultEvent.Value()->ReferenceTime = 2.0f;
    ASSERT_EQ(fire.OnUpdate(), TaskStatus::Success);
    EXPECT_EQ(fire.ResultEvent.Value().get(), first);
    EXPECT_FALSE(fire.ResultEvent.Value()->ReferenceTime.has_value());
    EXPECT_GT(fire.ResultEvent.GetVariable()->Version(), version);  // still a write its readers see
}

// ---- [Player task trigger rules]

class TriggerCounting : public PlayerBehavior::PlayerTask<> {
public:
    // The counter tells whether the hook was reached, and consume is the hook's answer: true
    // clears the trigger, false leaves it set for another try.
    int triggers = 0;
    bool consume = true;
    std::string_view ActionName() const override { return "Not registered"; }
    bool OnAnimationTrigger() override {
        ++triggers;
        return consume;
    }
};

// The first half sets the trigger before OnStart, the second half after it. Only the second kind
// may reach OnAnimationTrigger.
TEST(PlayerTaskTest, AStaleTriggerIsDiscardedAtStartAndALiveOneConsumed) {
    TriggerCounting task;
    task.AnimationTrigger = true;
    task.OnStart();
    EXPECT_FALSE(task.AnimationTrigger.Value());
    // No action registered under the name: the task has nothing to wait for.
    EXPECT_EQ(task.OnUpdate(), TaskStatus::Success);
    // The update above ran without a call to the hook, since OnStart had already cleared the
    // trigger.
    EXPECT_EQ(task.triggers, 0);
    EXPECT_EQ(task.BaseAction(), nullptr);

    // Two updates follow one trigger: the first is refused and leaves it set, the second accepts
    // and clears it. That is why the count goes from 0 to 2 with a single SetValue.
    task.consume = false;
    task.AnimationTrigger.SetValue(true);
    task.OnUpdate();
    EXPECT_TRUE(task.AnimationTrigger.Value());  // kept for the next update
    task.consume = true;
    task.OnUpdate();
    EXPECT_FALSE(task.AnimationTrigger.Value());
    EXPECT_EQ(task.triggers, 2);
}

// ---- [WeightedRandomSelector]

std::vector<std::string>& Runs() {
    // One list is shared by the probes of all trees in this process, so RunOnce has to clear it
    // before each run.
    static std::vector<std::string> runs;
    return runs;
}

// A leaf with a fixed priority and a fixed result that notes its label when it runs. It never
// returns Running unless told to, so a run of the selector can be read off as a string of labels.
class PriorityProbe : public BT::Action {
public:
    std::string Label;
    float Priority = 0.0f;
    BT::TaskStatus Result = TaskStatus::Failure;
    float GetPriority() override { return Priority; }
    TaskStatus OnUpdate() override {
        Runs().push_back(Label);
        return Result;
    }
};

// Builds a selector with one probe per entry, each labelled with its index. For {1, Failure}, {3,
// Failure} the labels are "0" and "1", so the run order "10" means that the second child went
// first.
std::unique_ptr<BT::Tree> SelectorTree(const std::vector<std::pair<float, TaskStatus>>& children,
                                       const std::string& selectorFields = "{}") {
    // The static initialiser runs its lambda on the first call only, so the probe and the enum
    // enter the shared registry once, however many tests build a tree.
    static const bool registered = [] {
        PlayerRegistry()
            .Register<PriorityProbe>("Test.PriorityProbe")
            .Field("Label", &PriorityProbe::Label)
            .Field("Priority", &PriorityProbe::Priority)
            .Field("Result", &PriorityProbe::Result);
        PlayerRegistry().RegisterEnum<TaskStatus>("Test.TaskStatus", {{"Success", TaskStatus::Success},
                                                                       {"Failure", TaskStatus::Failure}});
        return true;
    }();
    (void)registered;
    std::string nodes;
    for (std::size_t i = 0; i < children.size(); ++i) {
        if (!nodes.empty()) nodes += ",";
        nodes += R"({"type": "Test.PriorityProbe", "fields": {"Label": ")" + std::to_string(i) +
                 R"(", "Priority": )" + std::to_string(children[i].first) + R"(, "Result": ")" +
                 (children[i].second == TaskStatus::Success ? "Success" : "Failure") + "\"}}";
    }
    const std::string text = R"({"root": {"type": "RugbyBase.PlayerBehavior.WeightedRandomSelector", "fields": )" +
                             selectorFields + R"(, "children": [)" + nodes + "]}}";
    auto asset = BT::ExternalBehaviorTree::FromText("Selector.json", text, PlayerRegistry());
    auto tree = asset->Instantiate();
    EXPECT_TRUE(tree) << asset->Error();
    return tree;
}

// Runs the tree's root once to its end; returns the children in run order.
std::string RunOnce(BT::Tree& tree, TaskStatus* result = nullptr) {
    Runs().clear();
    tree.Start();
    TaskStatus status = TaskStatus::Running;
    // The limit of ten ticks keeps a selector that never finishes from hanging the test. In that
    // case the status handed back is still Running.
    for (int tick = 0; tick < 10 && status == TaskStatus::Running; ++tick) status = tree.Tick(0.02f);
    if (result != nullptr) *result = status;
    std::string order;
    for (const std::string& run : Runs()) order += run;
    return order;
}

// The second child should be drawn first in 3 / (1 + 3) = 0.75 of the runs. Over 4000 runs the
// standard error is about 0.007, so a tolerance of 0.03 leaves more than four of them.
TEST(WeightedRandomSelectorTest, PrioritiesOneAndThreePickTheSecondChildThreeTimesInFour) {
    auto tree = SelectorTree({{1.0f, TaskStatus::Failure}, {3.0f, TaskStatus::Failure}});
    int secondFirst = 0;
    constexpr int kRuns = 4000;
    for (int seed = 0; seed < kRuns; ++seed) {
        // A fixed seed for each run makes the tally the same every time the test is run.
        Engine::Random::InitState(seed);
        const std::string order = RunOnce(*tree);
        ASSERT_EQ(order.size(), 2u);  // a failing child hands over to the other
        if (order == "10") ++secondFirst;
    }
    EXPECT_NEAR(static_cast<double>(secondFirst) / kRuns, 0.75, 0.03);
}

TEST(WeightedRandomSelectorTest, ASuccessStopsTheSelector) {
    auto tree = SelectorTree({{1.0f, TaskStatus::Success}, {1.0f, TaskStatus::Success}});
    TaskStatus result = TaskStatus::Inactive;
    // Which child is drawn is left to chance, so only the number of runs is checked.
    EXPECT_EQ(RunOnce(*tree, &result).size(), 1u);
    EXPECT_EQ(result, TaskStatus::Success);
}

TEST(WeightedRandomSelectorTest, ZeroPrioritiesRunInOrderAndAllFailingFails) {
    // The weights add up to zero, so no draw can favour a child. The children are then taken in
    // their authored order, each failure leading to the next one.
    auto tree = SelectorTree({{0.0f, TaskStatus::Failure}, {0.0f, TaskStatus::Failure}, {0.0f, TaskStatus::Failure}});
    TaskStatus result = TaskStatus::Inactive;
    EXPECT_EQ(RunOnce(*tree, &result), "012");
    EXPECT_EQ(result, TaskStatus::Failure);
}

// A selector whose draws are scripted, to reach the rounding case on purpose.
class ScriptedSelector : public PlayerBehavior::WeightedRandomSelector {
public:
    // The tree creates the selector itself from its registered name, so the test has no object to
    // hand the draws to. A static list reaches it all the same.
    static std::vector<float>& Draws() {
        static std::vector<float> draws;
        return draws;
    }

protected:
    // The total passed in is ignored, which is how a value beyond it can be returned. Each call
    // removes the front entry, so the list must hold at least one value for every draw the
    // selector makes.
    float Draw(float) const override {
        const float draw = Draws().front();
        Draws().erase(Draws().begin());
        return draw;
    }
};

// Neither probe states a result, so both keep the default Failure and the selector has to go on to
// the second one.
TEST(WeightedRandomSelectorTest, WhenTheRunEntryWasLastAndNoEntryQualifiesTheLastRemainingRuns) {
    PlayerRegistry().Register<ScriptedSelector>("Test.ScriptedSelector");
    const std::string text = R"({"root": {"type": "Test.ScriptedSelector", "children": [
        {"type": "Test.PriorityProbe", "fields": {"Label": "A", "Priority": 1}},
        {"type": "Test.PriorityProbe", "fields": {"Label": "B", "Priority": 1}}]}})";
    (void)SelectorTree({});  // registers the probe
    auto tree = BT::ExternalBehaviorTree::FromText("Scripted.json", text, PlayerRegistry())->Instantiate();
    ASSERT_TRUE(tree);
    // 1.5 picks B; after B fails, 5 (past the remaining total, as rounding can leave it)
    // qualifies no entry: A must run, not a position past the end of the list.
    ScriptedSelector::Draws() = {1.5f, 5.0f};
    EXPECT_EQ(RunOnce(*tree), "BA");
}

TEST(WeightedRandomSelectorTest, ASeededSelectorReseedsTheGlobalGeneratorWhenItWakes) {
    auto tree = SelectorTree({{1.0f, TaskStatus::Failure}, {1.0f, TaskStatus::Failure}},
                             R"({"seed": 42, "useSeed": true})");
    // The generator is first put on another seed, so a selector that did not reseed would leave a
    // value that follows from 7 and not from 42. Reading it after Start, with no tick run, gives
    // the first value of the new sequence.
    Engine::Random::InitState(7);
    tree->Start();  // wakes the tasks
    const float afterWake = Engine::Random::value();
    Engine::Random::InitState(42);
    EXPECT_FLOAT_EQ(afterWake, Engine::Random::value());
}

// ---- [TaskExtensions]

class TouchAvoidanceTest : public PlayerAIFixture {};

// The push points back infield, so it is negative on the positive side and positive on the other.
// It is already 1.5 at x = 32.5, reaches the full 2 at 35 and stays there at 40.
TEST_F(TouchAvoidanceTest, PushesInFromTheNearerTouchLine) {
    struct Case {
        float x;
        Vector2 expected;
    };
    const Case cases[] = {{0.0f, {0.0f, 0.0f}}, {35.0f, {-2.0f, 0.0f}}, {-35.0f, {2.0f, 0.0f}},
                          {40.0f, {-2.0f, 0.0f}}, {32.5f, {-1.5f, 0.0f}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.x);
        Player* const player = MakePlayer(home, {c.x, 0.0f});
        const Vector2 push = PlayerBehavior::TaskExtensions::GetTouchAvoidanceVector(*player, 2.0f, 1.0f, 5.0f);
        EXPECT_NEAR(push.x, c.expected.x, 1e-5f);
        EXPECT_FLOAT_EQ(push.y, 0.0f);
    }
}

// From x = 30 at a speed of 5, one second ahead is 30 + 5 * 1 = 35, where the table above has the
// full push. With a strength of 1 that is -1, though the player himself is still at 30.
TEST_F(TouchAvoidanceTest, TheLookAheadUsesThePlayersVelocity) {
    Player* const player = MakePlayer(home, {30.0f, 0.0f}, {1.0f, 0.0f});
    player->PlayerMotion->SetCurrentPitchVelocity({5.0f, 0.0f});
    EXPECT_EQ(PlayerBehavior::TaskExtensions::GetPlayerLookaheadPosition(*player, 1.0f), Vector2(35.0f, 0.0f));
    EXPECT_NEAR(PlayerBehavior::TaskExtensions::GetTouchAvoidanceVector(*player, 1.0f, 1.0f, 5.0f).x, -1.0f, 1e-5f);
}

}  // namespace
}  // namespace RugbyBase::Testing

// ---- [SimplePlayerTask on the shipped animator controller]

namespace RugbyBase::Testing {
namespace {

class SimplePlayerTaskTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Reset();
        Engine::Log::SetSilenced(true);  // the fake player has no receivers for the motion's events
        PlayerAnimatorController::RegisterBehaviours(registry);
        RugbyBase::Testing::RegisterSetPieceActionStandIns(registry);
        std::string error;
        const auto controller = Engine::Animation::AnimatorController::LoadFile(
            std::string(RUGBY_ASSET_DIR) + "/animation/PlayerAnimator.json", registry, error);
        ASSERT_TRUE(controller) << error;
        Engine::GameObject* const object = Engine::GameObject::Create("Player");
        object->AddComponent<ActingPlayerFake>();
        animator = object->AddComponent<Engine::Animation::Animator>();
        animator->SetController(controller);
        manager = object->AddComponent<PlayerAnimatorManager>();
        manager->CollectActions();
    }
    void TearDown() override {
        // The reset comes while the log is still silenced, so whatever the teardown reports stays
        // quiet too.
        Engine::Reset();
        Engine::Log::SetSilenced(false);
    }
    // Sets by hand what a tree would bind through its variables. It must run before OnStart, which
    // looks up the action by this name.
    void Bind(PlayerBehavior::SimplePlayerTask& task) const {
        task.AnimationActionName = "Pass";
        task.PlayerAnimatorManager =
            PlayerBehavior::SharedPlayerAnimatorManager(Engine::Ref<PlayerAnimatorManager>(manager));
        task.AnimationTrigger = false;
    }
    // GoogleTest builds a new fixture object for each test, so the registry starts out empty every
    // time and SetUp has to fill it.
    Engine::Animation::BehaviourRegistry registry;
    Engine::Animation::Animator* animator = nullptr;
    PlayerAnimatorManager* manager = nullptr;
};

TEST_F(SimplePlayerTaskTest, EndImmediatelySucceedsOnceItsActionIsCurrentWhileItStillPlays) {
    PlayerBehavior::SimplePlayerTask task;
    Bind(task);
    task.OnStart();
    ASSERT_NE(task.BaseAction(), nullptr);
    // One animator step is what makes the action active; the next line checks this before the task
    // is asked for its status.
    animator->Step(1.0f / 60.0f);
    ASSERT_TRUE(task.BaseAction()->IsActionActive());
    EXPECT_EQ(task.OnUpdate(), TaskStatus::Running);
    // Nothing but this flag changes between the two updates, so the step from Running to Success
    // is due to the flag and not to the action having moved on.
    task.EndImmediately = true;
    ASSERT_EQ(manager->CurrentAction(), task.BaseAction());
    EXPECT_EQ(task.OnUpdate(), TaskStatus::Success);
}

// A task cut off while its action plays ends the action, so the player can act again; one
// that finished by itself leaves the action it handed on (EndImmediately) playing.
TEST_F(SimplePlayerTaskTest, AnInterruptedTaskEndsItsActionAndAFinishedOneLeavesIt) {
    // The interrupted case goes first because it leaves no action playing. The other one leaves
    // its action active, and both passes share the same animator and manager.
    for (const bool interrupted : {true, false}) {
        auto owned = std::make_unique<PlayerBehavior::SimplePlayerTask>();
        // The tree takes over the owning pointer, but the task itself does not move in memory, so
        // this reference stays valid for as long as the tree lives.
        PlayerBehavior::SimplePlayerTask& task = *owned;
        Bind(task);
        task.EndImmediately = !interrupted;
        std::vector<std::unique_ptr<BT::Task>> tasks;
        tasks.push_back(std::move(owned));
        std::vector<BT::Tree::Node> nodes(1);
        nodes[0].Name = "Pass";
        BT::Tree tree("Test", std::move(tasks), std::move(nodes), {});
        tree.Start();
        // The first tick starts the task and its action, the step then makes the action active. A
        // tick after that can find the action current and finish the task.
        tree.Tick(1.0f / 60.0f);
        animator->Step(1.0f / 60.0f);
        ASSERT_TRUE(task.BaseAction()->IsActionActive());
        if (interrupted) {
            ASSERT_EQ(tree.RootStatus(), TaskStatus::Running);
            tree.Stop();
            EXPECT_EQ(manager->AnimationActionIndex(), 0);
        } else {
            tree.Tick(1.0f / 60.0f);
            ASSERT_EQ(tree.RootStatus(), TaskStatus::Success);
            EXPECT_TRUE(task.BaseAction()->IsActionActive());
        }
    }
}

// ---- [AIOf]

class DerivedPlayerAI : public PlayerAI {};

class AIOfTest : public PlayerAIFixture {};

// The one-compare path for a plain PlayerAI and the cast for a class derived from it find the
// same component a full search would.
TEST_F(AIOfTest, FindsAPlainOrDerivedPlayerAIAndNothingWithoutOne) {
    Player* const plain = MakePlayer(home, {0.0f, 0.0f});
    EXPECT_EQ(PlayerBehavior::AIOf(plain), plain->GetComponent<PlayerAI>());

    // The object is put together by hand here because its AI has to be of the derived class.
    Engine::GameObject* const object = Engine::GameObject::Create("Derived", home->GetGameObject());
    DerivedPlayerAI* const derived = object->AddComponent<DerivedPlayerAI>();
    Player* const player = object->AddComponent<Player>();
    EXPECT_EQ(PlayerBehavior::AIOf(player), static_cast<PlayerAI*>(derived));

    EXPECT_EQ(PlayerBehavior::AIOf(nullptr), nullptr);
    // A player with no AI component must give null, the same answer as a null player gives.
    Engine::GameObject* const bare = Engine::GameObject::Create("Bare", home->GetGameObject());
    EXPECT_EQ(PlayerBehavior::AIOf(bare->AddComponent<Player>()), nullptr);
}

}  // namespace
}  // namespace RugbyBase::Testing
