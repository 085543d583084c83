// The tree component in the frame loop: enabling, pausing and resuming, the end event,
// restarts, replacing the tree, fixed steps and routines hosted by the owner.
#include "behavior/BehaviorTree.h"

#include "behavior/Behavior.h"

#include <gtest/gtest.h>

#include "behavior/TreeTestSupport.h"
#include "engine/GameObject.h"
#include "engine/Loop.h"
#include "engine/World.h"

namespace BT::Testing {
namespace {

// Starts a routine on the tree's owner that sets Done one frame later.
class StartsRoutine : public Action {
public:
    SharedBool Done;
    // The handle is kept so that the test can ask whether the routine still runs.
    void OnStart() override { handle_ = StartRoutine(SetLater(Done)); }
    TaskStatus OnUpdate() override { return Done.Value() ? TaskStatus::Success : TaskStatus::Running; }
    Engine::RoutineHandle handle_;

private:
    // The parameter is taken by value, so the suspended routine holds its own SharedBool instead
    // of a reference into the task.
    static Engine::Routine SetLater(SharedBool done) {
        // Without this yield nothing would separate the start from the write, and the test could
        // not see the task Running first.
        co_yield Engine::NextFrame;
        done.SetValue(true);
    }
};

// Replaces its own component's tree while it runs.
class ReplacesOwnTree : public Action {
public:
    TaskStatus OnUpdate() override {
        auto* const component = GetGameObject()->GetComponent<BehaviorTree>();
        // This is called from inside the old tree's tick, and the lines below still run in a task
        // of that tree. The swap therefore has to wait until the tick is over.
        component->SetExternalBehavior(ExternalBehaviorTree::FromText(
            "Next.json", R"({"root": {"type": "Test.Probe", "fields": {"Label": "Next", "Result": "Running"}}})",
            Registry()));
        Journal().push_back("replaced");
        return TaskStatus::Running;
    }
    void OnEnd() override { Journal().push_back("replacer.end"); }
};

// Asks its own component for a restart at its first update, then gives Result.
class RestartsOwnTree : public Action {
public:
    SharedVariable<TaskStatus> Result = TaskStatus::Running;
    // Static, so the count outlives a restart and a new tree instance: the second run finds it
    // above 0 and does not ask again. Each case has to set it back to 0.
    inline static int Asked = 0;
    void OnStart() override { Journal().push_back("restarter.start"); }
    TaskStatus OnUpdate() override {
        if (Asked++ == 0) {
            GetGameObject()->GetComponent<BehaviorTree>()->Restart();
            Journal().push_back("restart");
        }
        return Result.Value();
    }
    void OnEnd() override { Journal().push_back("restarter.end"); }
};

class BehaviorTreeComponent : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Reset();
        Registry().Register<StartsRoutine>("Test.StartsRoutine").Field("Done", &StartsRoutine::Done);
        Registry().Register<ReplacesOwnTree>("Test.ReplacesOwnTree");
        Registry().Register<RestartsOwnTree>("Test.RestartsOwnTree").Field("Result", &RestartsOwnTree::Result);
    }
    void TearDown() override { Engine::Reset(); }

    // A disabled component holding the tree.
    static BehaviorTree* MakeTree(const std::string& text) {
        auto* const component = Engine::GameObject::Create("Player")->AddComponent<BehaviorTree>();
        // Switching off comes before the tree is assigned, so that nothing runs until the test has
        // added its listeners and enables the component itself.
        component->SetEnabled(false);
        component->SetExternalBehavior(ExternalBehaviorTree::FromText("Test.json", text, Registry()));
        EXPECT_NE(component->GetTree(), nullptr);
        // The journal starts empty here, so the texts the tests compare hold only what happens
        // after this call.
        Journal().clear();
        return component;
    }
    // Frames too short for a fixed step.
    static void Frames(const int count) {
        for (int i = 0; i < count; ++i) Engine::Loop::RunFrame(0.001f);
    }
};

TEST_F(BehaviorTreeComponent, EnablingStartsDisablingPausesAndEnablingAgainResumes) {
    BehaviorTree* const tree = MakeTree(R"({"root": {"type": "BT.Sequence", "children": [
        {"type": "Test.Probe", "fields": {"Label": "A", "Result": "Running"}}]}})");
    Frames(2);
    EXPECT_EQ(JournalText(), "");  // switched off: no tick
    tree->SetEnabled(true);
    Frames(2);
    tree->SetEnabled(false);
    Frames(2);
    tree->SetEnabled(true);
    Frames(1);
    // The first two enabled frames give awake, start and two updates. Disabling adds the pause and
    // its two frames add nothing. Enabling again gives a resume and one update, with no second
    // start, so the running task kept its state.
    EXPECT_EQ(JournalText(), "A.awake A.start A.update A.update A.pause A.resume A.update");
    // The path is made of node names, not of the probe's Label. An unnamed node takes its class
    // name after the last dot, so "BT.Sequence" shows as "Sequence".
    EXPECT_EQ(tree->RunningPath(), "Sequence/Probe");
}

TEST_F(BehaviorTreeComponent, TheEndEventIsRaisedOnceWhenTheRootEndsWithoutARestart) {
    BehaviorTree* const tree = MakeTree(R"({"root": {"type": "Test.Probe", "fields": {"Result": "Failure"}}})");
    std::vector<TaskStatus> ends;
    tree->OnTreeEnd.AddListener([&](const TaskStatus status) { ends.push_back(status); });
    tree->SetEnabled(true);
    Frames(3);
    // The probe fails in the first frame; the other two frames must neither run it again nor
    // repeat the event.
    EXPECT_EQ(ends, std::vector<TaskStatus>{TaskStatus::Failure});
    EXPECT_EQ(tree->GetTree()->FindTask<Probe>()->Starts, 1);

    // Enabling a finished tree starts it afresh.
    tree->SetEnabled(false);
    tree->SetEnabled(true);
    Frames(1);
    // The second run failed as well and raised its own event, which brings the probe's starts to
    // 2.
    EXPECT_EQ(ends.size(), 2u);

    tree->SetRestartWhenComplete(true);
    tree->Restart();
    Frames(3);
    // The count stays at 2 because a root that ends and is restarted automatically raises no end
    // event.
    EXPECT_EQ(ends.size(), 2u);
    // One start from the first run, one from enabling again, and three from the restart and its
    // three frames: 1 + 1 + 3 = 5. A restarting tree thus runs a task that ends at once only once
    // per frame.
    EXPECT_EQ(tree->GetTree()->FindTask<Probe>()->Starts, 5);
}

TEST_F(BehaviorTreeComponent, TicksOncePerFrameWithTheFramesScaledTime) {
    BehaviorTree* const tree = MakeTree(R"({"root": {"type": "BT.Wait", "fields": {"WaitTime": 0.25}}})");
    tree->SetEnabled(true);
    int frames = 0;
    // The limit of 100 frames makes a wait that never succeeds fail the check below instead of
    // hanging the test.
    while (tree->Status() != TaskStatus::Success && frames < 100) {
        Engine::Loop::RunFrame(0.1f);
        ++frames;
    }
    EXPECT_EQ(frames, 4);  // the wait starts in frame 1 and has seen 0.3 s by frame 4, 0.2 s by frame 3
}

TEST_F(BehaviorTreeComponent, FixedStepsReachTheRunningTasks) {
    BehaviorTree* const tree = MakeTree(R"({"root": {"type": "Test.Probe", "fields": {"Result": "Running"}}})");
    tree->SetEnabled(true);
    Frames(1);
    // The first frame's awake, start and update are dropped, so that only the frame with the fixed
    // step is compared.
    Journal().clear();
    Engine::Loop::RunFrame(0.02f);  // one fixed step, then the update
    EXPECT_EQ(JournalText(), "P.fixed P.update");
}

TEST_F(BehaviorTreeComponent, FixedStepsReachATreeWithFixedStepTasksThatReplacedOneWithout) {
    BehaviorTree* const tree = MakeTree(R"({"root": {"type": "BT.Wait", "fields": {"WaitTime": 100}}})");
    EXPECT_FALSE(tree->GetTree()->HasFixedSteps());
    tree->SetEnabled(true);
    // A frame long enough for a fixed step passes while the tree has no task that wants one. The
    // component must still deliver fixed steps after the replacement, whatever it settled on for
    // the first tree.
    Engine::Loop::RunFrame(0.02f);
    tree->SetExternalBehavior(ExternalBehaviorTree::FromText(
        "New.json", R"({"root": {"type": "Test.Probe", "fields": {"Result": "Running"}}})", Registry()));
    EXPECT_TRUE(tree->GetTree()->HasFixedSteps());
    Frames(1);
    Journal().clear();
    Engine::Loop::RunFrame(0.02f);
    EXPECT_EQ(JournalText(), "P.fixed P.update");
}

TEST_F(BehaviorTreeComponent, AssigningAnotherTreeStopsTheOldOneAndRunsTheNew) {
    BehaviorTree* const tree = MakeTree(R"({"root": {"type": "Test.Probe", "fields": {"Label": "Old", "Result": "Running"}}})");
    tree->SetEnabled(true);
    Frames(1);
    // The component stays enabled and the old probe is still Running, so the assignment itself has
    // to end the old tree.
    tree->SetExternalBehavior(ExternalBehaviorTree::FromText(
        "New.json", R"({"root": {"type": "Test.Probe", "fields": {"Label": "New", "Result": "Running"}}})", Registry()));
    Frames(1);
    // Old.end comes before New.awake: the two trees never overlap, and the old task gets its end
    // call although it had not finished.
    EXPECT_EQ(JournalText(), "Old.awake Old.start Old.update Old.end New.awake New.start New.update");
    EXPECT_EQ(tree->GetTree()->AssetName(), "New.json");
}

TEST_F(BehaviorTreeComponent, ATaskReplacingItsOwnTreeFinishesItsTickFirst) {
    BehaviorTree* const tree = MakeTree(R"({"root": {"type": "Test.ReplacesOwnTree"}})");
    tree->SetEnabled(true);
    Frames(2);
    // "replaced" precedes "replacer.end", so the old task is ended only after its update has
    // returned. Next.update appears once in two frames, so the new tree has its first tick in the
    // second frame.
    EXPECT_EQ(JournalText(), "replaced replacer.end Next.awake Next.start Next.update");
}

// A restart asked for during the tree's own tick comes once the tick is over, whether or not the
// root ended in it; an ended root raises the end event all the same, after the restart.
TEST_F(BehaviorTreeComponent, ATaskRestartingItsOwnTreeFinishesItsTickFirst) {
    struct Case {
        const char* result;
        const char* journal;
        std::vector<TaskStatus> ends;
    };
    // In both cases the first run asks for the restart and the second does not. With Running, the
    // restart ends the task, the second run stays open and no end event comes. With Failure, the
    // task ends by itself in each run, hence the closing "restarter.end".
    const Case cases[] = {
        {"Running", "restarter.start restart restarter.end restarter.start", {}},
        {"Failure", "restarter.start restart restarter.end restarter.start restarter.end", {TaskStatus::Failure}},
    };
    for (const Case& c : cases) {
        // SetUp runs once for the whole test, so each case clears the world of the one before it.
        Engine::Reset();
        RestartsOwnTree::Asked = 0;
        BehaviorTree* const tree =
            MakeTree(std::string(R"({"root": {"type": "Test.RestartsOwnTree", "fields": {"Result": ")") + c.result +
                     R"("}}})");
        std::vector<TaskStatus> ends;
        tree->OnTreeEnd.AddListener([&](const TaskStatus status) { ends.push_back(status); });
        tree->SetEnabled(true);
        Frames(1);
        // Checked before the second frame, because in the Failure case the root ends again there
        // and could add another event.
        EXPECT_EQ(ends, c.ends) << c.result;
        Frames(1);
        EXPECT_EQ(JournalText(), c.journal) << c.result;
    }
}

TEST_F(BehaviorTreeComponent, ObjectsAreStoredAsWeakHandles) {
    BehaviorTree* const tree = MakeTree(R"({"variables": [{"name": "Target", "type": "BT.SharedGameObject"}],
                                            "root": {"type": "BT.Idle"}})");
    Engine::GameObject* const target = Engine::GameObject::Create("Target");
    EXPECT_TRUE(tree->SetVariable("Target", target));
    EXPECT_EQ(tree->GetVariableValue<Engine::Ref<Engine::GameObject>>("Target").Get(), target);
    Engine::DestroyImmediate(target);
    // The variable was not assigned again; destroying the object alone makes the stored handle
    // test false.
    EXPECT_FALSE(tree->GetVariableValue<Engine::Ref<Engine::GameObject>>("Target"));
}

TEST_F(BehaviorTreeComponent, WithoutATreeVariablesAreUnboundAndNothingTicks) {
    auto* const component = Engine::GameObject::Create("Empty")->AddComponent<BehaviorTree>();
    // The text below is not valid JSON, and preparing it logs an error that this test expects.
    const Engine::LogCapture quiet;
    component->SetExternalBehavior(ExternalBehaviorTree::FromText("Bad.json", "{", Registry()));
    EXPECT_EQ(component->GetTree(), nullptr);
    // Without a tree there is no variable to find, so setting reports false and reading gives an
    // unbound one instead of failing.
    EXPECT_FALSE(component->SetVariable("Player", 1.0f));
    EXPECT_FALSE(component->GetVariable<float>("Player").IsBound());
    EXPECT_EQ(component->Status(), TaskStatus::Inactive);
    // Passes if an enabled component without a tree gets through its frames without a crash.
    Frames(2);
}

TEST_F(BehaviorTreeComponent, ATaskRunsAStepRoutineOnTheTreesOwner) {
    BehaviorTree* const tree = MakeTree(R"({
      "variables": [{"name": "Done", "type": "BT.SharedBool"}],
      "root": {"type": "Test.StartsRoutine", "fields": {"Done": {"var": "Done"}}}})");
    tree->SetEnabled(true);
    Frames(1);
    EXPECT_EQ(tree->Status(), TaskStatus::Running);
    EXPECT_TRUE(tree->GetTree()->FindTask<StartsRoutine>()->handle_.IsRunning());
    // Two frames are enough whether the routine resumes before or after the tree's tick: the value
    // is set in the first, and the task sees it by the second.
    Frames(2);
    EXPECT_TRUE(tree->GetVariableValue<bool>("Done"));
    EXPECT_EQ(tree->Status(), TaskStatus::Success);
}

}  // namespace
}  // namespace BT::Testing
