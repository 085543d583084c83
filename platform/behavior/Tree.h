#pragma once
// BT::Tree: one running instance of a tree asset: its task objects (one per node), its
// variables, and the execution state. Built by ExternalBehaviorTree::Instantiate; driven
// by the BehaviorTree component (or by hand in tests and tools).
//
// A tick: re-evaluate the conditionals watched by aborting composites (the first change,
// in tree order, interrupts the running branch), then run from the root down the running
// branch; a finished child lets its parent start the next one in the same tick. A task
// started a second time within one tick waits for the next tick, so a loop of instant
// tasks cannot hang a frame. A steady tick allocates nothing.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "behavior/Task.h"
#include "behavior/Variable.h"
#include "engine/Ref.h"
#include "engine/Routine.h"

namespace Engine {
class GameObject;
}

namespace BT {

// What hosts a tree's step routines (the component that owns the tree).
class TreeHost {
public:
    virtual ~TreeHost() = default;
    virtual Engine::RoutineHandle StartTreeRoutine(Engine::Routine routine) = 0;
    virtual void StopTreeRoutine(Engine::RoutineHandle handle) = 0;
    // The scene object the tree runs on.
    virtual Engine::GameObject* TreeObject() const = 0;
};

class Tree {
public:
    struct Node {
        std::string Name;      // friendly name
        int Parent = -1;       // -1 for the root and detached nodes
        bool Detached = false; // referenced by tasks, not run by the tree itself
        // Whether the task's class has its own fixed-step hook, and its own OnStart or
        // OnEnd; when false the tree may skip those calls, which would do nothing.
        bool FixedHook = true;
        bool StartEndHooks = true;
        // What the task's class is, when its registration says; otherwise the tree asks the task.
        std::optional<TaskClassFacts> Facts;
    };

    // storage: where the tasks were placed, when they were made in a TaskStorage scope;
    // the tree keeps it until its tasks are gone.
    Tree(std::string assetName, std::vector<std::unique_ptr<Task>> tasks, std::vector<Node> nodes,
         std::vector<std::shared_ptr<Variable>> variables, std::unique_ptr<TaskStorage> storage = nullptr);
    Tree(const Tree&) = delete;
    Tree& operator=(const Tree&) = delete;
    ~Tree();

    const std::string& AssetName() const { return assetName_; }

    // ---- [Running]
    // Awakes the tasks the first time; the next Tick runs the root from its start.
    // Starting a running tree interrupts it first.
    void Start();
    // One frame of deltaTime scaled seconds. Returns the root's status.
    TaskStatus Tick(float deltaTime);
    // The fixed-step hooks of every running task. Asked of every tree at every fixed step, and
    // most trees have none: those return here.
    void FixedTick() {
        if (fixedHooks_ && started_ && !finished_ && !paused_) FixedTick(*tasks_.front());
    }
    // Whether any task has a fixed-step hook: without one FixedTick never does anything.
    bool HasFixedSteps() const { return fixedHooks_; }
    // Pause keeps every running task where it is; Resume carries on from there.
    void Pause();
    void Resume();
    bool IsPaused() const { return paused_; }
    // Interrupts every running task (their OnEnd runs, deepest first).
    void Stop();
    // Started and its root has not ended (or will restart).
    bool IsActive() const { return started_ && !finished_; }
    // The root ended and no restart is due.
    bool IsFinished() const { return finished_; }
    TaskStatus RootStatus() const;
    // Run the root again when it ends instead of finishing.
    void SetRestartWhenComplete(bool restart) { restartWhenComplete_ = restart; }
    bool RestartWhenComplete() const { return restartWhenComplete_; }
    float DeltaTime() const { return deltaTime_; }
    float Time() const { return time_; }
    uint64_t TickCount() const { return tick_; }
    void SetHost(TreeHost* host) { host_ = host; }
    TreeHost* Host() const { return host_; }

    // ---- [Variables by name (a name the tree does not define stays unbound)]
    std::shared_ptr<Variable> GetVariable(std::string_view name) const;
    // A handle to the variable; unbound when it is missing or of another type.
    template <class T>
    SharedVariable<T> GetVariable(std::string_view name) const {
        std::shared_ptr<Variable> variable = GetVariable(name);
        if (!variable || variable->ValueType() != std::type_index(typeid(T))) return {};
        return SharedVariable<T>(std::static_pointer_cast<TypedVariable<T>>(std::move(variable)));
    }
    // Writes the value; false (and nothing written) when missing or of another type.
    template <class T>
    bool SetVariable(std::string_view name, const T& value) {
        const SharedVariable<T> variable = GetVariable<T>(name);
        variable.SetValue(value);
        return variable.IsBound();
    }
    bool SetVariable(std::string_view name, const char* value) { return SetVariable(name, std::string(value)); }
    // An object or component is stored as the weak handle the variable holds.
    template <class T>
        requires std::is_base_of_v<Engine::Object, T>
    bool SetVariable(std::string_view name, T* object) {
        return SetVariable(name, Engine::Ref<T>(object));
    }
    // The value, or T's default when missing or of another type.
    template <class T>
    T GetVariableValue(std::string_view name) const {
        return GetVariable<T>(name).Value();
    }
    const std::vector<std::shared_ptr<Variable>>& Variables() const { return variables_; }

    // ---- [Tasks]
    int TaskCount() const { return static_cast<int>(tasks_.size()); }
    Task& TaskAt(int nodeIndex) const { return *tasks_[static_cast<std::size_t>(nodeIndex)]; }
    Task* Root() const { return tasks_.empty() ? nullptr : tasks_.front().get(); }
    // The first task with this friendly name, or null.
    Task* FindTask(std::string_view friendlyName) const;
    template <class T>
    T* FindTask() const {
        for (const auto& task : tasks_) {
            if (T* const found = dynamic_cast<T*>(task.get())) return found;
        }
        return nullptr;
    }
    const std::string& NodeName(int nodeIndex) const { return nodes_[static_cast<std::size_t>(nodeIndex)].Name; }
    // The node's parent (-1 for the root and detached nodes); parents come before their children.
    int NodeParent(int nodeIndex) const { return nodes_[static_cast<std::size_t>(nodeIndex)].Parent; }
    bool NodeDetached(int nodeIndex) const { return nodes_[static_cast<std::size_t>(nodeIndex)].Detached; }

    // The running branches as text: friendly names from the root joined by '/', one
    // line per running leaf ("" when nothing runs). For tests and the development view.
    std::string RunningPath() const;

private:
    static constexpr int kMemoInputs = 2;
    static constexpr int8_t kInputsUnknown = -1;  // not run on trial since it was recorded
    static constexpr int8_t kNoMemo = -2;         // its result is not kept between trial runs
    // One cache line, so that a check whose memo holds reads one line of the list.
    struct alignas(64) Watch {
        ParentTask* composite;
        Task* child;  // the watched conditional branch, reached without touching the composite
        int childIndex;
        TaskStatus status;
        int compositeNode;  // the composite's node index, read without touching the composite
        // The child's last trial run, for a test that names its inputs: its result holds
        // while every named input (a variable's or the game state's write counter) still has
        // the count it had then and no unnamed variable has been written since (see
        // unnamedWritesSeen_).
        int8_t inputCount = kInputsUnknown;
        int8_t memoStatus = 0;
        const uint64_t* inputs[kMemoInputs] = {};
        uint64_t versions[kMemoInputs] = {};
    };

    // Which of the runtime's own parent classes a parent is, exactly: the walk calls the
    // protocol of these directly (inlined), and that of any other class through its vtable.
    enum class ParentClass : uint8_t {
        Other = 0,
        Sequence,
        Selector,
        Parallel,
        ParallelSelector,
        Inverter,
        Repeater,
        UntilSuccess,
        UntilFailure,
        ReturnSuccess,
        ReturnFailure,
    };
    static ParentClass ParentClassOf(const Task& task);
    // run(std::type_identity<P>{}) for the parent's class P (ParentTask for any other class).
    template <class Run>
    static TaskStatus WithParentClass(ParentTask& parent, Run&& run);

    TaskStatus Execute(Task& task);
    // ExecuteParent<P> as a function of its own, one per parent class, reached through
    // kParentRuns (by ParentClass): a visit to a parent is one indexed call, where a single
    // function holding every class's run took a call and then a switch.
    template <class P>
    static TaskStatus RunParent(Tree& tree, ParentTask& parent);
    static TaskStatus (*const kParentRuns[])(Tree&, ParentTask&);
    // A task that is not a parent: started when due, updated, finished when done.
    TaskStatus ExecuteLeaf(Task& task);
    // Execute, walking a running branch down to where its run goes on without a call per
    // level, and handing a finished result back up.
    template <bool kFromRoot>
    TaskStatus ExecuteBranch(Task& top);
    // The tick's walk: straight to where the last one stopped while the way there stands (see
    // frontier_), otherwise ExecuteBranch from the root.
    TaskStatus ExecuteFromRoot(Task& root);
    // The end of from's run with status, handed up through the parents to top (each goes on
    // with its run, and hands its own end up when that ends too). Out of line: most walks end
    // in a running task, and the walks that call it need no room for it.
    [[gnu::noinline]] TaskStatus HandUp(const Task& top, Task& from, TaskStatus status);
    // The parent's active child ended with status: the parent records it and goes on with
    // its run, which it finishes if that ends too.
    TaskStatus ResumeAfterChild(ParentTask& parent, int index, TaskStatus status);
    // The parent's active child may not go on: it is interrupted, and the parent's run goes on
    // as after a failed child (finished if that ends it).
    TaskStatus ResumeAfterStop(ParentTask& parent);
    // The parts of a parent's run, for parent class P.
    template <class P>
    TaskStatus ExecuteParent(ParentTask& parent);
    template <class P>
    void StartParent(ParentTask& parent);
    template <class P>
    void FinishParent(ParentTask& parent, TaskStatus status);
    // endUncounted: the parent's last child ended and that change is not counted yet (see
    // ChildFinished); the run counts it with its next step.
    template <class P>
    TaskStatus ExecuteSerial(ParentTask& parent, bool endUncounted);
    template <class P>
    TaskStatus ExecuteParallel(ParentTask& parent);
    // The active child may not go on: it is interrupted and counts as failed.
    template <class P>
    void StopActiveChild(ParentTask& parent);
    // The active child ended with status: the parent records it and moves on.
    template <class P>
    void ChildFinished(ParentTask& parent, int index, TaskStatus status);
    bool StartedThisTick(const Task& task) const;
    void MarkStarted(Task& task) { task.startStamp_ = startStamp_; }
    void Interrupt(Task& task);
    void InterruptChildren(ParentTask& parent);
    void RunRootIfDue();
    void FixedTick(Task& task);
    void PauseBranch(Task& task, bool paused);
    void AppendRunningPath(const Task& task, std::string& prefix, std::string& out) const;

    // Conditional aborts.
    bool IsConditionalBranch(const Task& task) const;
    // Facts of a node kept in its task (Task::nodeFlags_).
    enum NodeFlag : uint16_t {
        kParent = 1 << 0,             // a parent task
        kParallel = 1 << 1,           // a parent that runs its children at once
        kConditional = 1 << 2,        // a plain conditional
        kConditionalBranch = 1 << 3,  // a conditional, or decorators over one
        kWatchedSubtree = 1 << 4,     // it or a node below may hold records
        kFixedSubtree = 1 << 5,       // it or a node below has a fixed-step hook
        kStartEndHooks = 1 << 6,      // its class has its own OnStart or OnEnd
        kComposite = 1 << 7,          // a composite (which may be given an abort type)
        kContinueTest = 1 << 8,       // a parent whose class has its own CanContinueChild
        kChildStartHook = 1 << 9,     // a parent whose class has its own OnChildStarted
    };
    static bool HasFlag(const Task& task, const NodeFlag flag) { return (task.nodeFlags_ & flag) != 0; }
    static void SetFlag(Task& task, const NodeFlag flag) { task.nodeFlags_ = static_cast<uint16_t>(task.nodeFlags_ | flag); }
    static ParentTask* AsParent(const Task& task) {
        return HasFlag(task, kParent) ? static_cast<ParentTask*>(const_cast<Task*>(&task)) : nullptr;
    }
    static bool RunsParallel(const ParentTask& parent) { return HasFlag(parent, kParallel); }
    static Task& ChildAt(const ParentTask& parent, const int index) { return *parent.childSlots_[index]; }
    // The protocol calls a class may leave as ParentTask has them, skipped when it does.
    static bool MayContinueChild(ParentTask& parent) {
        return !HasFlag(parent, kContinueTest) || parent.CanContinueChild();
    }
    static void ChildStarted(ParentTask& parent, const int index) {
        if (HasFlag(parent, kChildStartHook)) parent.OnChildStarted(index);
    }
    // A child finished: its result is kept when the parent watches it. Asked after the parent
    // has been told of the result for the runtime's own classes (which never look at the
    // records), before it for any other class.
    template <class P>
    void RecordWatch(ParentTask& parent, int childIndex, TaskStatus status);
    // RecordWatch past its checks: the record is kept (or updated).
    void KeepWatch(ParentTask& parent, int childIndex, TaskStatus status);
    void RemoveWatchAt(std::size_t at);
    // Where the record of the parent's child childIndex would be kept in watchAtSlot_.
    std::size_t SlotOf(const ParentTask& parent, const int childIndex) const {
        return static_cast<std::size_t>(parent.childSlots_ - childSlots_.data()) + static_cast<std::size_t>(childIndex);
    }
    // Counts a record of composite in or out of the per-node counts (delta +1 or -1). Its abort
    // type says which counts, so it must stand while the composite holds records.
    void CountWatch(const ParentTask& composite, int delta);
    // The records whose composite is the node, and those at or below it (ownWatches_, subtreeWatches_).
    int OwnWatchCount(const Task& node) const { return ownWatches_[static_cast<std::size_t>(node.nodeIndex_)]; }
    int SubtreeWatchCount(const Task& node) const { return subtreeWatches_[static_cast<std::size_t>(node.nodeIndex_)]; }
    void RemoveWatchesOf(const ParentTask& composite, int fromChild);
    void ForgetWatchesOnEnd(const ParentTask& parent, bool interrupted);
    bool WatchIsLive(const Watch& watch) const;
    static bool IsAncestor(const Task& ancestor, const Task& task);
    // Whether the watch's composite lies strictly below root, by the depth-first
    // numbering of the nodes.
    bool InSubtree(const Task& root, const Watch& watch) const;
    void BuildSubtreeEnds();
    void BuildWatchedSubtrees();
    void BuildMemoTests();
    static void MarkWatchedSubtree(Task& composite);
    void BuildFixedSubtrees();
    static bool MayHoldWatches(const Task& task) { return HasFlag(task, kWatchedSubtree); }
    static ParentTask* LowestRunningAncestor(const Task& task, int& branchIndex);
    TaskStatus Reevaluate(Task& child);
    // Reevaluate of a branch that is not a plain conditional: a full run, apart from the walk.
    [[gnu::noinline]] TaskStatus ReevaluateBranch(Task& child);
    // Reevaluate, skipped while the memo of the watch holds.
    TaskStatus ReevaluateWatched(Watch& watch);
    TaskStatus ReevaluateAndRemember(Watch& watch);
    static bool MemoHolds(const Watch& watch);
    void ForgetMemosIfUnnamedWritten();
    // Whether every input of the last quiet set still has its count.
    bool QuietHolds() const {
        if (quietCount_ < 0) return false;
        for (int i = 0; i < quietCount_; ++i) {
            if (*quietInputs_[i] != quietVersions_[i]) return false;
        }
        return true;
    }
    void RememberQuiet();
    // The live records (by position in liveWatches_) to try again at a check with a quiet set:
    // those without a memo and those that follow an input whose count has moved; 0 when
    // none; every record when the set does not say.
    uint64_t QuietRecheck() const;
    // After a check that tried again only the records in rechecked: the quiet set with the
    // counts as they now stand, when its inputs are still those of the live records.
    bool RefreshQuiet(uint64_t rechecked);
    static void PrefetchWatched(const Watch& watch);
    void EvaluateAborts();
    // EvaluateAborts would return at once: the live records and their memos stand as the
    // quiet set found them (the test it opens with, without the call).
    bool AbortsQuiet() const {
        return !liveStale_ && quietAlways_ == 0 && Variable::UnnamedWrites() == unnamedWritesSeen_ && QuietHolds();
    }
    void Abort(const Watch& watch);
    // Liveness depends only on which parents run and which child each runs, so the list
    // of live records is kept until one of those, or the records, change. Only parents
    // that hold records, or lie above ones that do, take part in it. Every change is counted
    // for the walk's way down from the root (frontier_). A trial run changes only parents of
    // its conditional branch, decorators over a test, which hold no records and lie above
    // none: it leaves the list as it was without asking whether it is one.
    void ShapeChanged(const Task& parent) {
        ++shapeChanges_;
        if (MayHoldWatches(parent)) liveStale_ = true;
    }
    void RefreshLiveWatches();

    std::string assetName_;
    std::unique_ptr<TaskStorage> storage_;  // before tasks_: freed after them
    std::vector<std::unique_ptr<Task>> tasks_;
    std::vector<Node> nodes_;
    std::vector<Composite*> composites_;      // by node: the task as a composite, or null
    std::vector<int> subtreeEnd_;             // by node: one past its last descendant (empty: not depth first)
    // By node: the test whose named inputs decide the node's trial result, or null.
    std::vector<const Conditional*> memoTests_;
    std::vector<Task*> childSlots_;           // every parent's children, parent after parent
    std::vector<std::shared_ptr<Variable>> variables_;
    std::vector<Watch> watches_;
    // By node: the records whose composite is the node, and those whose composite is the
    // node or lies below it; an end or start with none to drop skips the look through watches_.
    std::vector<int> ownWatches_;
    std::vector<int> subtreeWatches_;
    // By node: those of subtreeWatches_ whose composite has no lower-priority abort (Self
    // records), the only ones an end with the run going on above may drop.
    std::vector<int> subtreeSelfWatches_;
    // By child slot (as childSlots_): where the record of that child is in watches_, or -1.
    std::vector<int32_t> watchAtSlot_;
    // The live records, in their order: where each is in watches_.
    std::vector<std::size_t> liveWatches_;
    TreeHost* host_ = nullptr;
    uint64_t tick_ = 0;
    float deltaTime_ = 0.0f;
    float time_ = 0.0f;
    bool awoken_ = false;
    bool started_ = false;
    bool rootDue_ = false;
    bool finished_ = false;
    bool paused_ = false;
    bool restartWhenComplete_ = false;
    bool reevaluating_ = false;
    bool fixedHooks_ = false;  // some task of the tree has a fixed-step hook
    // The tick and whether its trial runs are under way, as one number (twice the tick, plus
    // one during trial runs), given to each task started. Trial runs come before the walk in
    // a tick, so one stamp per task tells either pass whether the task started in it.
    uint64_t startStamp_ = 0;
    bool liveStale_ = true;
    // Variable::UnnamedWrites() when the memos were last known to hold for it.
    uint64_t unnamedWritesSeen_ = 0;
    // The quiet set: after a check that aborted nothing, the distinct inputs of the live
    // records' memos and their counts. While the live records and their memos stay as they
    // were, a record whose inputs keep their counts would find its memo holding again, so it
    // is not tried; with every record remembered and no count moved, the next check is
    // skipped whole. -1: no set. A player's tree mostly follows 8 to 15 distinct counters;
    // a set that does not fit is not kept, and every check of the next tick runs again.
    static constexpr int kQuietInputs = 24;
    int quietCount_ = -1;
    const uint64_t* quietInputs_[kQuietInputs] = {};
    uint64_t quietVersions_[kQuietInputs] = {};
    // By quiet input: the live records that follow it, one bit per position in liveWatches_,
    // kept when there are no more records than bits. A moved input then names the few
    // records to try again; the others would find their memos holding.
    static constexpr std::size_t kMaskedWatches = 64;
    static constexpr uint64_t kEveryWatch = ~uint64_t{0};
    bool quietMasked_ = false;
    uint64_t quietWatchers_[kQuietInputs] = {};
    // With those bits: the live records without a memo (or whose memo no longer held when the
    // set was made), tried at every check while the rest keep their memos.
    uint64_t quietAlways_ = 0;
    // A trial run since the last quiet set recorded other inputs for its record than it had.
    bool memoInputsChanged_ = false;
    // The running tasks the last tick walked through, in the order it reached them: mostly
    // the ones the next tick walks again, so it asks for them all at once before the walk
    // instead of waiting for each in turn (one task leads to the next).
    static constexpr int kWalkHints = 48;
    int walkHintCount_ = 0;
    const Task* walkHints_[kWalkHints] = {};
    // Where the last walk down the running chain from the root stopped, and the count of
    // parent changes (starts, ends, active children) then: while the count stands, every parent
    // on the way is as it was and the next walk goes straight there. Null when a parent on the
    // way has a test of its own for going on (asked at every walk). The way's hints are the
    // first frontierHints_ of walkHints_.
    uint64_t shapeChanges_ = 0;
    uint64_t frontierShape_ = 0;
    Task* frontier_ = nullptr;
    int frontierHints_ = 0;
};

}  // namespace BT
