// The tree interpreter: starting, ticking, finishing and interrupting tasks, and the
// conditional aborts.
//
// Sections: [Construction] [Running] [Execution] [Conditional aborts] [Queries]
//
// Abort rules. A composite with an abort type records the result of each conditional
// child (a conditional, or decorators over one) when it finishes. Such a record is live
//   Self:           while the composite runs a later child;
//   LowerPriority:  while the composite has ended and its lowest running ancestor runs a
//                   branch after the one holding the composite (not under a parallel).
// Every tick the live records are re-evaluated; the earliest (in tree order) whose result
// changed interrupts the running branch: Self resumes the composite at that conditional,
// LowerPriority makes that ancestor run the branch holding the composite again.
// Records die when their composite restarts, when their part of the tree is interrupted,
// and when the run of the root ends; a Self record also when its composite ends.
// A watched test that names the variables its result follows from (ResultInputs), and the
// write counters of the game state it reads (StateInputs), is not run again while none of
// them has moved since its last trial run; nor is an Inverter over such a test. Most
// re-checks then read one record and a counter or two instead of the task and its values.
// After a check that aborted nothing, the distinct counters the remembered live records
// follow are kept as the quiet set, each with the records that follow it: while the records
// stand as they were, a check tries again only the records without a memo and those whose
// counters moved, and when there are neither it is skipped whole (it would find the same).
#include "behavior/Tree.h"

#include <algorithm>
#include <bit>
#include <iterator>
#include <typeinfo>
#include <utility>

#include "behavior/Composites.h"
#include "behavior/Decorators.h"

namespace BT {
namespace {

bool HasSelfAbort(const AbortType type) { return type == AbortType::Self || type == AbortType::Both; }
bool HasLowerPriorityAbort(const AbortType type) {
    return type == AbortType::LowerPriority || type == AbortType::Both;
}

// Asks for the first two cache lines of a task (its header and first fields) ahead of use.
void Prefetch(const Task* const task) {
    const char* const bytes = reinterpret_cast<const char*>(task);
    __builtin_prefetch(bytes);
    __builtin_prefetch(bytes + 64);
}

// For a task whose class facts were not given with its node (a tree built by hand).
TaskClassFacts FactsOf(const Task& task) {
    return {dynamic_cast<const ParentTask*>(&task) != nullptr, dynamic_cast<const Composite*>(&task) != nullptr,
            dynamic_cast<const Decorator*>(&task) != nullptr, dynamic_cast<const Conditional*>(&task) != nullptr,
            true, true};
}

// A parent's own result must be a finished status.
TaskStatus Settle(const TaskStatus status) {
    return status == TaskStatus::Success ? TaskStatus::Success : TaskStatus::Failure;
}

}  // namespace

// ---- [Construction]

Tree::Tree(std::string assetName, std::vector<std::unique_ptr<Task>> tasks, std::vector<Node> nodes,
           std::vector<std::shared_ptr<Variable>> variables, std::unique_ptr<TaskStorage> storage)
    : assetName_(std::move(assetName)),
      storage_(std::move(storage)),
      tasks_(std::move(tasks)),
      nodes_(std::move(nodes)),
      variables_(std::move(variables)) {
    const std::size_t count = tasks_.size();
    for (std::size_t i = 0; i < count; ++i) {
        Task& task = *tasks_[i];
        task.tree_ = this;
        task.nodeIndex_ = static_cast<int>(i);
        const int parentIndex = nodes_[i].Parent;
        if (parentIndex < 0) continue;
        ParentTask* const parent = static_cast<ParentTask*>(tasks_[static_cast<std::size_t>(parentIndex)].get());
        task.parent_ = parent;
        task.indexInParent_ = parent->ChildCount();
        parent->children_.push_back(&task);
        parent->childCount_ = static_cast<int>(parent->children_.size());
    }
    composites_.assign(count, nullptr);
    std::vector<bool> decorators(count, false);
    std::size_t slotCount = 0;
    for (std::size_t i = 0; i < count; ++i) {
        Task& task = *tasks_[i];
        const TaskClassFacts facts = nodes_[i].Facts ? *nodes_[i].Facts : FactsOf(task);
        decorators[i] = facts.Decorator;
        if (facts.Composite) {
            composites_[i] = static_cast<Composite*>(&task);
            SetFlag(task, kComposite);
        }
        if (facts.Parent) {
            auto* const parent = static_cast<ParentTask*>(&task);
            SetFlag(task, kParent);
            parent->parentClass_ = static_cast<uint8_t>(ParentClassOf(task));
            if (parent->CanRunParallelChildren()) SetFlag(task, kParallel);
            if (facts.ContinueTest) SetFlag(task, kContinueTest);
            if (facts.ChildStartHook) SetFlag(task, kChildStartHook);
            parent->childDone_.assign(parent->children_.size(), 0);
            slotCount += parent->children_.size();
        }
        if (facts.Conditional) SetFlag(task, kConditional);
        if (nodes_[i].StartEndHooks) SetFlag(task, kStartEndHooks);
    }
    for (std::size_t i = count; i-- > 0;) {
        Task& task = *tasks_[i];
        if (HasFlag(task, kConditional)) {
            SetFlag(task, kConditionalBranch);
        } else if (decorators[i]) {
            const auto& decorator = static_cast<const Decorator&>(task);
            if (decorator.ChildCount() == 1 && HasFlag(*decorator.Children()[0], kConditionalBranch)) {
                SetFlag(task, kConditionalBranch);
            }
        }
    }
    BuildMemoTests();
    // The children lists side by side, so walking down a branch reads packed memory.
    childSlots_.reserve(slotCount);
    for (const auto& task : tasks_) {
        ParentTask* const parent = AsParent(*task);
        if (parent == nullptr) continue;
        parent->childSlots_ = childSlots_.data() + childSlots_.size();
        childSlots_.insert(childSlots_.end(), parent->children_.begin(), parent->children_.end());
    }
    BuildSubtreeEnds();
    BuildWatchedSubtrees();
    BuildFixedSubtrees();
    fixedHooks_ = count > 0 && HasFlag(*tasks_.front(), kFixedSubtree);
    // At most one record per conditional child, so recording never allocates.
    watches_.reserve(count);
    liveWatches_.reserve(count);
    watchAtSlot_.assign(childSlots_.size(), -1);
    ownWatches_.assign(count, 0);
    subtreeWatches_.assign(count, 0);
    subtreeSelfWatches_.assign(count, 0);
}

Tree::~Tree() = default;

// ---- [Running]

void Tree::Start() {
    if (tasks_.empty()) return;
    if (started_) Stop();
    if (!awoken_) {
        awoken_ = true;
        for (const auto& task : tasks_) task->OnAwake();
    }
    started_ = true;
    finished_ = false;
    paused_ = false;
}

TaskStatus Tree::Tick(const float deltaTime) {
    if (!started_ || finished_ || paused_) return RootStatus();
    ++tick_;
    startStamp_ = tick_ * 2;
    deltaTime_ = deltaTime;
    time_ += deltaTime;
    Task& root = *tasks_.front();
    for (int i = 0; i < walkHintCount_; ++i) __builtin_prefetch(walkHints_[i]);
    if (root.status_ == TaskStatus::Running && !AbortsQuiet()) EvaluateAborts();
    // Begun after the abort check, so that what its trial runs noted is left out.
    walkHintCount_ = 0;
    const TaskStatus status = ExecuteFromRoot(root);
    if (status != TaskStatus::Running && !restartWhenComplete_) finished_ = true;
    return status;
}

void Tree::FixedTick(Task& task) {
    // A branch without a fixed-step hook anywhere has nothing to run.
    if (!HasFlag(task, kFixedSubtree)) return;
    if (task.status_ != TaskStatus::Running) return;
    task.OnFixedUpdate();
    const auto* const parent = AsParent(task);
    if (parent == nullptr) return;
    if (!RunsParallel(*parent)) {
        // A serial parent runs at most its active child: the others are not visited.
        if (parent->activeChild_ >= 0) FixedTick(ChildAt(*parent, parent->activeChild_));
        return;
    }
    for (Task* const child : parent->children_) FixedTick(*child);
}

void Tree::Pause() {
    if (!started_ || paused_) return;
    paused_ = true;
    PauseBranch(*tasks_.front(), true);
}

void Tree::Resume() {
    if (!paused_) return;
    paused_ = false;
    PauseBranch(*tasks_.front(), false);
}

void Tree::PauseBranch(Task& task, const bool paused) {
    if (task.status_ != TaskStatus::Running) return;
    task.OnPause(paused);
    if (const auto* parent = AsParent(task)) {
        for (Task* const child : parent->children_) PauseBranch(*child, paused);
    }
}

void Tree::Stop() {
    if (tasks_.empty()) return;
    Interrupt(*tasks_.front());
    watches_.clear();
    std::fill(watchAtSlot_.begin(), watchAtSlot_.end(), -1);
    std::fill(ownWatches_.begin(), ownWatches_.end(), 0);
    std::fill(subtreeWatches_.begin(), subtreeWatches_.end(), 0);
    std::fill(subtreeSelfWatches_.begin(), subtreeSelfWatches_.end(), 0);
    liveStale_ = true;
    started_ = false;
    finished_ = false;
    paused_ = false;
}

TaskStatus Tree::RootStatus() const { return tasks_.empty() ? TaskStatus::Inactive : tasks_.front()->status_; }

// ---- [Execution]
//
// The runtime's own parent classes make up most of every tree, so the walk is written once
// per parent class (ParentCalls<P> below): their protocol is called directly and inlined,
// that of any other class through its vtable. A leaf runs inline in its parent's loop, and a
// parent's whole run inline in the function of its class (RunParent), so that visiting a
// parent is one call, not three.

namespace {

// The protocol of parent class P, called directly.
template <class P>
struct ParentCalls {
    static constexpr bool kKnown = true;
    static constexpr bool kParallel = std::is_same_v<P, Parallel> || std::is_same_v<P, ParallelSelector>;
    // Each of these classes, while CanExecute holds, names one of its own children (a
    // sequence or selector the one after the last, or the one an abort went back to; a
    // decorator its only one), so the walk need not check the index it gives.
    static constexpr bool kChoosesOwnChild = true;
    // None of them has a hook for a child's start or a test for going on with one: the walk
    // skips both, whatever a tree built without class facts says of them.
    static_assert(std::is_same_v<decltype(&P::OnChildStarted), decltype(&ParentTask::OnChildStarted)> &&
                  std::is_same_v<decltype(&P::CanContinueChild), decltype(&ParentTask::CanContinueChild)>);
    static void OnStart(ParentTask& parent) { static_cast<P&>(parent).P::OnStart(); }
    static void OnEnd(ParentTask& parent) { static_cast<P&>(parent).P::OnEnd(); }
    static bool CanExecute(ParentTask& parent) { return static_cast<P&>(parent).P::CanExecute(); }
    static int CurrentChildIndex(ParentTask& parent) { return static_cast<P&>(parent).P::CurrentChildIndex(); }
    static void OnChildExecuted(ParentTask& parent, const int index, const TaskStatus status) {
        static_cast<P&>(parent).P::OnChildExecuted(index, status);
    }
    static TaskStatus OverrideStatus(ParentTask& parent, const TaskStatus status) {
        return static_cast<P&>(parent).P::OverrideStatus(status);
    }
};

// Any other class: through the vtable.
template <>
struct ParentCalls<ParentTask> {
    static constexpr bool kKnown = false;
    static constexpr bool kParallel = false;  // asked of the task instead
    static constexpr bool kChoosesOwnChild = false;
    static void OnStart(ParentTask& parent) { parent.OnStart(); }
    static void OnEnd(ParentTask& parent) { parent.OnEnd(); }
    static bool CanExecute(ParentTask& parent) { return parent.CanExecute(); }
    static int CurrentChildIndex(ParentTask& parent) { return parent.CurrentChildIndex(); }
    static void OnChildExecuted(ParentTask& parent, const int index, const TaskStatus status) {
        parent.OnChildExecuted(index, status);
    }
    static TaskStatus OverrideStatus(ParentTask& parent, const TaskStatus status) { return parent.OverrideStatus(status); }
};

}  // namespace

Tree::ParentClass Tree::ParentClassOf(const Task& task) {
    const std::type_info& type = typeid(task);
    if (type == typeid(Sequence)) return ParentClass::Sequence;
    if (type == typeid(Selector)) return ParentClass::Selector;
    if (type == typeid(Parallel)) return ParentClass::Parallel;
    if (type == typeid(ParallelSelector)) return ParentClass::ParallelSelector;
    if (type == typeid(Inverter)) return ParentClass::Inverter;
    if (type == typeid(Repeater)) return ParentClass::Repeater;
    if (type == typeid(UntilSuccess)) return ParentClass::UntilSuccess;
    if (type == typeid(UntilFailure)) return ParentClass::UntilFailure;
    if (type == typeid(ReturnSuccess)) return ParentClass::ReturnSuccess;
    if (type == typeid(ReturnFailure)) return ParentClass::ReturnFailure;
    return ParentClass::Other;
}

template <class Run>
TaskStatus Tree::WithParentClass(ParentTask& parent, Run&& run) {
    switch (static_cast<ParentClass>(parent.parentClass_)) {
        case ParentClass::Sequence: return run(std::type_identity<Sequence>{});
        case ParentClass::Selector: return run(std::type_identity<Selector>{});
        case ParentClass::Parallel: return run(std::type_identity<Parallel>{});
        case ParentClass::ParallelSelector: return run(std::type_identity<ParallelSelector>{});
        case ParentClass::Inverter: return run(std::type_identity<Inverter>{});
        case ParentClass::Repeater: return run(std::type_identity<Repeater>{});
        case ParentClass::UntilSuccess: return run(std::type_identity<UntilSuccess>{});
        case ParentClass::UntilFailure: return run(std::type_identity<UntilFailure>{});
        case ParentClass::ReturnSuccess: return run(std::type_identity<ReturnSuccess>{});
        case ParentClass::ReturnFailure: return run(std::type_identity<ReturnFailure>{});
        case ParentClass::Other: break;
    }
    return run(std::type_identity<ParentTask>{});
}

template <class P>
TaskStatus Tree::RunParent(Tree& tree, ParentTask& parent) {
    return tree.ExecuteParent<P>(parent);
}

// In the order of ParentClass.
TaskStatus (*const Tree::kParentRuns[])(Tree&, ParentTask&) = {
    &RunParent<ParentTask>,    &RunParent<Sequence>,         &RunParent<Selector>,
    &RunParent<Parallel>,      &RunParent<ParallelSelector>, &RunParent<Inverter>,
    &RunParent<Repeater>,      &RunParent<UntilSuccess>,     &RunParent<UntilFailure>,
    &RunParent<ReturnSuccess>, &RunParent<ReturnFailure>,
};

inline TaskStatus Tree::Execute(Task& task) {
    static_assert(std::size(kParentRuns) == static_cast<std::size_t>(ParentClass::ReturnFailure) + 1);
    if (!HasFlag(task, kParent)) return ExecuteLeaf(task);
    return kParentRuns[task.parentClass_](*this, static_cast<ParentTask&>(task));
}

inline TaskStatus Tree::ExecuteLeaf(Task& task) {
    const bool hooks = HasFlag(task, kStartEndHooks);
    if (task.status_ != TaskStatus::Running) {
        task.status_ = TaskStatus::Running;
        MarkStarted(task);
        if (hooks) task.OnStart();
    }
    TaskStatus status = task.OnUpdate();
    if (status == TaskStatus::Inactive) status = TaskStatus::Failure;
    if (status != TaskStatus::Running) {
        task.status_ = status;
        if (hooks) task.OnEnd();
    }
    return status;
}

template <class P>
[[gnu::always_inline]] inline TaskStatus Tree::ExecuteParent(ParentTask& parent) {
    if (parent.status_ != TaskStatus::Running) StartParent<P>(parent);
    TaskStatus status;
    if constexpr (ParentCalls<P>::kKnown) {
        status = ParentCalls<P>::kParallel ? ExecuteParallel<P>(parent) : ExecuteSerial<P>(parent, false);
    } else {
        status = RunsParallel(parent) ? ExecuteParallel<P>(parent) : ExecuteSerial<P>(parent, false);
    }
    if (status != TaskStatus::Running) FinishParent<P>(parent, status);
    return status;
}

inline TaskStatus Tree::ExecuteFromRoot(Task& root) {
    // While no parent has changed since the last walk and none on the chain has a test of its
    // own for going on, the chain leads where it led then.
    if (frontier_ != nullptr && frontierShape_ == shapeChanges_) {
        Task& node = *frontier_;
        walkHintCount_ = frontierHints_;
        const TaskStatus status = Execute(node);
        return status == TaskStatus::Running || &node == &root ? status : HandUp(root, node, status);
    }
    return ExecuteBranch<true>(root);
}

TaskStatus Tree::HandUp(const Task& top, Task& from, TaskStatus status) {
    // A running result leaves every parent above running; a finished one lets each parent go on
    // with its run.
    Task* node = &from;
    while (node != &top && status != TaskStatus::Running) {
        ParentTask& parent = *node->parent_;
        status = ResumeAfterChild(parent, node->indexInParent_, status);
        node = &parent;
    }
    return status;
}

template <bool kFromRoot>
TaskStatus Tree::ExecuteBranch(Task& top) {
    // Down the running chain: each running serial parent whose active child may go on
    // leads straight to that child, as a full run of the parent would.
    Task* node = &top;
    bool steady = true;
    ParentTask* stopped = nullptr;
    for (;;) {
        if (node->status_ != TaskStatus::Running || (node->nodeFlags_ & (kParent | kParallel)) != kParent) break;
        auto& parent = static_cast<ParentTask&>(*node);
        if (parent.activeChild_ < 0) break;
        if (HasFlag(parent, kContinueTest)) {
            steady = false;
            if (!parent.CanContinueChild()) {
                stopped = &parent;
                break;
            }
        }
        node = &ChildAt(parent, parent.activeChild_);
        if (walkHintCount_ < kWalkHints) walkHints_[walkHintCount_++] = node;
    }
    if constexpr (kFromRoot) {
        frontier_ = steady && stopped == nullptr ? node : nullptr;
        frontierShape_ = shapeChanges_;
        frontierHints_ = walkHintCount_;
    }
    // A parent that may not go on with its child: its own run, past the test just made.
    TaskStatus status = stopped != nullptr ? ResumeAfterStop(*stopped)
                        : HasFlag(*node, kParent) ? Execute(*node) : ExecuteLeaf(*node);
    return HandUp(top, *node, status);
}

TaskStatus Tree::ResumeAfterChild(ParentTask& parent, const int index, const TaskStatus status) {
    return WithParentClass(parent, [&]<class P>(std::type_identity<P>) {
        ChildFinished<P>(parent, index, status);
        const TaskStatus result = ExecuteSerial<P>(parent, ParentCalls<P>::kKnown);
        if (result != TaskStatus::Running) FinishParent<P>(parent, result);
        return result;
    });
}

TaskStatus Tree::ResumeAfterStop(ParentTask& parent) {
    return WithParentClass(parent, [&]<class P>(std::type_identity<P>) {
        StopActiveChild<P>(parent);
        const TaskStatus result = ExecuteSerial<P>(parent, false);
        if (result != TaskStatus::Running) FinishParent<P>(parent, result);
        return result;
    });
}

template <class P>
[[gnu::always_inline]] inline TaskStatus Tree::ExecuteSerial(ParentTask& parent, bool endUncounted) {
    using Calls = ParentCalls<P>;
    for (;;) {
        if (parent.activeChild_ < 0) {
            if (!Calls::CanExecute(parent)) break;
            const int index = Calls::CurrentChildIndex(parent);
            if (!Calls::kChoosesOwnChild && (index < 0 || index >= parent.ChildCount())) break;
            // A child that already ran this tick waits for the next one.
            if (StartedThisTick(ChildAt(parent, index))) {
                if (endUncounted) ShapeChanged(parent);
                return TaskStatus::Running;
            }
            parent.activeChild_ = index;
            ShapeChanged(parent);
            endUncounted = false;
            if constexpr (!Calls::kKnown) ChildStarted(parent, index);
        } else if (!Calls::kKnown && !MayContinueChild(parent)) {
            StopActiveChild<P>(parent);
            continue;
        }
        const int index = parent.activeChild_;
        Task& child = ChildAt(parent, index);
        const TaskStatus status = HasFlag(child, kParent) ? Execute(child) : ExecuteLeaf(child);
        if (status == TaskStatus::Running) return TaskStatus::Running;
        ChildFinished<P>(parent, index, status);
        endUncounted = Calls::kKnown;
    }
    // The run ends here, and FinishParent, which follows at once, counts the change.
    return Settle(Calls::OverrideStatus(parent, parent.lastChildStatus_));
}

template <class P>
void Tree::StopActiveChild(ParentTask& parent) {
    const int index = parent.activeChild_;
    Interrupt(ChildAt(parent, index));
    parent.activeChild_ = -1;
    ShapeChanged(parent);
    parent.lastChildStatus_ = TaskStatus::Failure;
    ParentCalls<P>::OnChildExecuted(parent, index, TaskStatus::Failure);
}

template <class P>
inline void Tree::ChildFinished(ParentTask& parent, const int index, const TaskStatus status) {
    parent.activeChild_ = -1;
    // For the runtime's own classes the change is counted by what the run does next (the
    // next child's start, the run's end or its wait for the next tick): nothing reads the
    // count in between, and one count per step is enough to tell the next walk.
    if constexpr (!ParentCalls<P>::kKnown) ShapeChanged(parent);
    parent.lastChildStatus_ = status;
    if constexpr (ParentCalls<P>::kKnown) {
        // These classes never look at the records, so the record may follow the report,
        // which tells whether the run goes on.
        ParentCalls<P>::OnChildExecuted(parent, index, status);
        RecordWatch<P>(parent, index, status);
    } else {
        RecordWatch<P>(parent, index, status);
        parent.OnChildExecuted(index, status);
    }
}

template <class P>
[[gnu::always_inline]] inline TaskStatus Tree::ExecuteParallel(ParentTask& parent) {
    using Calls = ParentCalls<P>;
    bool waiting = false;
    const int count = parent.ChildCount();
    for (int i = 0; i < count && Calls::CanExecute(parent); ++i) {
        if (parent.childDone_[static_cast<std::size_t>(i)]) continue;
        Task& child = ChildAt(parent, i);
        if (walkHintCount_ < kWalkHints) walkHints_[walkHintCount_++] = &child;
        if (child.status_ != TaskStatus::Running) {
            if (StartedThisTick(child)) {
                waiting = true;
                continue;
            }
            if constexpr (!Calls::kKnown) ChildStarted(parent, i);
        }
        // A leaf runs here, without the call that walks down a branch.
        const TaskStatus status = HasFlag(child, kParent) ? ExecuteBranch<false>(child) : ExecuteLeaf(child);
        if (status == TaskStatus::Running) {
            waiting = true;
            continue;
        }
        parent.childDone_[static_cast<std::size_t>(i)] = 1;
        parent.lastChildStatus_ = status;
        Calls::OnChildExecuted(parent, i, status);
    }
    if (waiting && Calls::CanExecute(parent)) return TaskStatus::Running;
    InterruptChildren(parent);
    return Settle(Calls::OverrideStatus(parent, parent.lastChildStatus_));
}

bool Tree::StartedThisTick(const Task& task) const {
    return task.startStamp_ == startStamp_;
}

template <class P>
void Tree::StartParent(ParentTask& parent) {
    parent.status_ = TaskStatus::Running;
    MarkStarted(parent);
    parent.activeChild_ = -1;
    ShapeChanged(parent);
    parent.lastChildStatus_ = TaskStatus::Inactive;
    // Only a parallel run keeps track of finished children.
    const bool parallel = ParentCalls<P>::kKnown ? ParentCalls<P>::kParallel : RunsParallel(parent);
    if (parallel) std::fill(parent.childDone_.begin(), parent.childDone_.end(), uint8_t{0});
    // A parent with no aborting composite at or below it holds no records; most that may hold
    // some have none of their own when they start, and the look for them is skipped.
    // (Only composites hold records of their own.)
    constexpr bool kOwnsNoRecords = ParentCalls<P>::kKnown && !std::is_base_of_v<Composite, P>;
    if (!kOwnsNoRecords && MayHoldWatches(parent) && OwnWatchCount(parent) != 0) RemoveWatchesOf(parent, 0);
    // The runtime's own classes are called without the flag: one whose class has no start or
    // end of its own calls empty ones.
    if (ParentCalls<P>::kKnown || HasFlag(parent, kStartEndHooks)) ParentCalls<P>::OnStart(parent);
}

template <class P>
[[gnu::always_inline]] inline void Tree::FinishParent(ParentTask& parent, const TaskStatus status) {
    parent.status_ = status;
    parent.activeChild_ = -1;
    ShapeChanged(parent);
    if (MayHoldWatches(parent) && SubtreeWatchCount(parent) != 0) ForgetWatchesOnEnd(parent, false);
    if (ParentCalls<P>::kKnown || HasFlag(parent, kStartEndHooks)) ParentCalls<P>::OnEnd(parent);
}

void Tree::Interrupt(Task& task) {
    if (task.status_ != TaskStatus::Running) return;
    auto* const parent = AsParent(task);
    if (parent) InterruptChildren(*parent);
    task.status_ = TaskStatus::Inactive;
    if (parent) {
        ShapeChanged(*parent);
        ForgetWatchesOnEnd(*parent, true);
    }
    if (HasFlag(task, kStartEndHooks)) task.OnEnd();
}

void Tree::InterruptChildren(ParentTask& parent) {
    for (Task* const child : parent.children_) Interrupt(*child);
    parent.activeChild_ = -1;
    ShapeChanged(parent);
}

// ---- [Conditional aborts]

bool Tree::IsConditionalBranch(const Task& task) const {
    return HasFlag(task, kConditionalBranch);
}

template <class P>
inline void Tree::RecordWatch(ParentTask& parent, const int childIndex, const TaskStatus status) {
    // Asked for every child that finishes, and few parents keep records: most return here.
    // Which of the runtime's own classes are composites is known without asking the task.
    constexpr bool kKnown = ParentCalls<P>::kKnown;
    if constexpr (kKnown && !std::is_base_of_v<Composite, P>) return;
    if (reevaluating_) return;
    if (!kKnown && !HasFlag(parent, kComposite)) return;
    const AbortType type = static_cast<const Composite&>(parent).AbortType;
    if (type == AbortType::None) return;
    if (!IsConditionalBranch(ChildAt(parent, childIndex))) return;
    // A Self record dies with its composite's run, and a run that can execute no other child
    // ends now: such a record would be dropped at once, so it is not made.
    if constexpr (ParentCalls<P>::kKnown) {
        if (type == AbortType::Self && MayHoldWatches(parent) && !ParentCalls<P>::CanExecute(parent)) return;
    }
    KeepWatch(parent, childIndex, status);
}

void Tree::KeepWatch(ParentTask& parent, const int childIndex, const TaskStatus status) {
    if (!MayHoldWatches(parent)) MarkWatchedSubtree(parent);  // its abort type was set late
    int32_t& at = watchAtSlot_[SlotOf(parent, childIndex)];
    if (at >= 0) {
        watches_[static_cast<std::size_t>(at)].status = status;
        quietCount_ = -1;
        return;
    }
    at = static_cast<int32_t>(watches_.size());
    watches_.push_back({&parent, &ChildAt(parent, childIndex), childIndex, status, parent.nodeIndex_});
    CountWatch(parent, 1);
    liveStale_ = true;
}

void Tree::CountWatch(const ParentTask& composite, const int delta) {
    const std::size_t at = static_cast<std::size_t>(composite.nodeIndex_);
    ownWatches_[at] += delta;
    for (const Task* node = &composite; node; node = node->parent_) {
        subtreeWatches_[static_cast<std::size_t>(node->nodeIndex_)] += delta;
    }
    // Most records also watch lower priority: only the others take a second walk up.
    if (HasLowerPriorityAbort(composites_[at]->AbortType)) return;
    for (const Task* node = &composite; node; node = node->parent_) {
        subtreeSelfWatches_[static_cast<std::size_t>(node->nodeIndex_)] += delta;
    }
}

void Tree::RemoveWatchAt(const std::size_t at) {
    const Watch& gone = watches_[at];
    CountWatch(*gone.composite, -1);
    watchAtSlot_[SlotOf(*gone.composite, gone.childIndex)] = -1;
    // The last record fills the gap.
    if (at + 1 < watches_.size()) {
        watches_[at] = watches_.back();
        watchAtSlot_[SlotOf(*watches_[at].composite, watches_[at].childIndex)] = static_cast<int32_t>(at);
    }
    watches_.pop_back();
    liveStale_ = true;
}

void Tree::RemoveWatchesOf(const ParentTask& composite, const int fromChild) {
    int own = ownWatches_[static_cast<std::size_t>(composite.nodeIndex_)];
    // The composite's records, found through its children's slots, go newest first: each removal
    // moves the last record into the gap, so the list ends as a look from the back would leave it.
    // From the first child on, every record of the composite goes.
    const int32_t* const slots = watchAtSlot_.data() + SlotOf(composite, 0);
    const int count = composite.ChildCount();
    while (own-- > 0) {
        int32_t newest = -1;
        for (int i = fromChild; i < count; ++i) newest = std::max(newest, slots[i]);
        if (newest < 0) return;
        RemoveWatchAt(static_cast<std::size_t>(newest));
    }
}

void Tree::ForgetWatchesOnEnd(const ParentTask& parent, const bool interrupted) {
    const std::size_t node = static_cast<std::size_t>(parent.nodeIndex_);
    if (watches_.empty() || subtreeWatches_[node] == 0) return;
    // A lower-priority record outlives its composite (and the composites around it) while
    // the run goes on above them; an interruption or the end of the whole run ends it. Only
    // Self records go otherwise, and most ends above a composite come after its own end has
    // dropped them: with none in the subtree there is nothing to look for.
    const bool runGoesOn = !interrupted && parent.parent_ != nullptr;
    int toDrop = runGoesOn ? subtreeSelfWatches_[node] : subtreeWatches_[node];
    // The look ends with the last record to drop: a removal moves a record already passed.
    for (std::size_t i = watches_.size(); i-- > 0 && toDrop > 0;) {
        const Watch& watch = watches_[i];
        if (watch.composite != &parent && !InSubtree(parent, watch)) continue;
        const Composite& composite = *composites_[static_cast<std::size_t>(watch.compositeNode)];
        if (runGoesOn && HasLowerPriorityAbort(composite.AbortType)) continue;
        --toDrop;
        RemoveWatchAt(i);
    }
}

void Tree::BuildSubtreeEnds() {
    // Nodes come depth first, so a subtree is the run of nodes from its root to its end.
    // Checked while walking: each node's parent must be on the chain above it.
    const std::size_t count = tasks_.size();
    subtreeEnd_.assign(count, 0);
    std::vector<int> chain;
    for (std::size_t i = 0; i <= count; ++i) {
        const int parent = i < count ? nodes_[i].Parent : -1;
        while (!chain.empty() && chain.back() != parent) {
            subtreeEnd_[static_cast<std::size_t>(chain.back())] = static_cast<int>(i);
            chain.pop_back();
        }
        if (i == count) break;
        if (parent >= 0 && chain.empty()) {
            subtreeEnd_.clear();  // not depth first: ancestry is walked instead
            return;
        }
        chain.push_back(static_cast<int>(i));
    }
}

void Tree::BuildMemoTests() {
    // A plain test without hooks of its own runs nothing else in its trial, and an Inverter
    // over one only turns its result round; any other branch may do more.
    const auto plainTest = [](const Task& task) -> const Conditional* {
        if (!HasFlag(task, kConditional) || HasFlag(task, kStartEndHooks)) return nullptr;
        return static_cast<const Conditional*>(&task);
    };
    memoTests_.assign(tasks_.size(), nullptr);
    for (std::size_t i = 0; i < tasks_.size(); ++i) {
        const Task& task = *tasks_[i];
        if (const Conditional* const test = plainTest(task)) {
            memoTests_[i] = test;
        } else if (typeid(task) == typeid(Inverter)) {
            const auto& inverter = static_cast<const Inverter&>(task);
            if (inverter.ChildCount() == 1) memoTests_[i] = plainTest(*inverter.Children()[0]);
        }
    }
}

void Tree::BuildWatchedSubtrees() {
    // Records are kept only by composites with an abort type, so ends and starts elsewhere
    // need not look through them.
    for (std::size_t i = 0; i < tasks_.size(); ++i) {
        Composite* const composite = composites_[i];
        if (composite && composite->AbortType != AbortType::None) MarkWatchedSubtree(*composite);
    }
}

void Tree::BuildFixedSubtrees() {
    // Fixed steps come far more often than hooks that use them, so the walk skips every
    // branch that holds none.
    for (std::size_t i = 0; i < tasks_.size(); ++i) {
        if (!nodes_[i].FixedHook) continue;
        SetFlag(*tasks_[i], kFixedSubtree);
        for (ParentTask* parent = tasks_[i]->parent_; parent; parent = parent->parent_) SetFlag(*parent, kFixedSubtree);
    }
}

void Tree::MarkWatchedSubtree(Task& composite) {
    SetFlag(composite, kWatchedSubtree);
    for (ParentTask* parent = composite.parent_; parent; parent = parent->parent_) SetFlag(*parent, kWatchedSubtree);
}

bool Tree::InSubtree(const Task& root, const Watch& watch) const {
    if (subtreeEnd_.empty()) return IsAncestor(root, *watch.composite);
    const int node = watch.compositeNode;
    return root.nodeIndex_ < node && node < subtreeEnd_[static_cast<std::size_t>(root.nodeIndex_)];
}

bool Tree::IsAncestor(const Task& ancestor, const Task& task) {
    for (const ParentTask* parent = task.parent_; parent; parent = parent->parent_) {
        if (parent == &ancestor) return true;
    }
    return false;
}

ParentTask* Tree::LowestRunningAncestor(const Task& task, int& branchIndex) {
    const Task* branch = &task;
    for (ParentTask* parent = task.parent_; parent; branch = parent, parent = parent->parent_) {
        if (parent->status_ != TaskStatus::Running) continue;
        branchIndex = branch->indexInParent_;
        return parent;
    }
    return nullptr;
}

bool Tree::WatchIsLive(const Watch& watch) const {
    const auto& composite = static_cast<const Composite&>(*watch.composite);
    if (composite.status_ == TaskStatus::Running) {
        return HasSelfAbort(composite.AbortType) && composite.activeChild_ > watch.childIndex;
    }
    if (!HasLowerPriorityAbort(composite.AbortType)) return false;
    int branch = -1;
    const ParentTask* const ancestor = LowestRunningAncestor(composite, branch);
    return ancestor && !RunsParallel(*ancestor) && ancestor->activeChild_ > branch;
}

inline TaskStatus Tree::Reevaluate(Task& child) {
    if (HasFlag(child, kConditional)) {
        // The common case, without the machinery of a full run (nor the calls of hooks
        // its class leaves empty).
        const bool hooks = HasFlag(child, kStartEndHooks);
        child.status_ = TaskStatus::Running;
        if (hooks) child.OnStart();
        TaskStatus status = child.OnUpdate();
        if (status == TaskStatus::Inactive) status = TaskStatus::Failure;
        child.status_ = status == TaskStatus::Running ? TaskStatus::Inactive : status;
        if (hooks) child.OnEnd();
        return status;
    }
    return ReevaluateBranch(child);
}

TaskStatus Tree::ReevaluateBranch(Task& child) {
    reevaluating_ = true;
    startStamp_ = tick_ * 2 + 1;
    TaskStatus status = Execute(child);
    if (status == TaskStatus::Running) Interrupt(child);
    reevaluating_ = false;
    startStamp_ = tick_ * 2;
    return status;
}

bool Tree::MemoHolds(const Watch& watch) {
    if (watch.inputCount < 0) return false;
    for (int i = 0; i < watch.inputCount; ++i) {
        if (*watch.inputs[i] != watch.versions[i]) return false;
    }
    return true;
}

void Tree::ForgetMemosIfUnnamedWritten() {
    const uint64_t writes = Variable::UnnamedWrites();
    if (writes == unnamedWritesSeen_) return;
    unnamedWritesSeen_ = writes;
    quietCount_ = -1;
    for (Watch& watch : watches_) {
        if (watch.inputCount >= 0) watch.inputCount = kInputsUnknown;
    }
}

inline TaskStatus Tree::ReevaluateWatched(Watch& watch) {
    if (MemoHolds(watch)) return static_cast<TaskStatus>(watch.memoStatus);
    return ReevaluateAndRemember(watch);
}

TaskStatus Tree::ReevaluateAndRemember(Watch& watch) {
    Task& child = *watch.child;
    const TaskStatus status = Reevaluate(child);
    if (watch.inputCount == kNoMemo) return status;
    // What the record followed before, to tell whether the quiet set still names its inputs.
    const int8_t oldCount = watch.inputCount;
    const uint64_t* const oldInputs[kMemoInputs] = {watch.inputs[0], watch.inputs[1]};
    static_assert(kMemoInputs == 2);
    const Conditional* const test = memoTests_[static_cast<std::size_t>(child.nodeIndex_)];
    // An inverted test whose trial waits for the next tick has no result to keep yet.
    if (test != nullptr && test != &child && status == TaskStatus::Running) {
        if (oldCount != kInputsUnknown) memoInputsChanged_ = true;
        watch.inputCount = kInputsUnknown;
        return status;
    }
    constexpr int kMostInputs = 4;
    const Variable* inputs[kMostInputs];
    const int count = test != nullptr ? test->ResultInputs(inputs, kMostInputs) : -1;
    // Unnamed inputs (a field's own constant) are covered by the count of all such writes,
    // so a check reads only the named ones (shared slots such as the player's event).
    int named = 0;
    for (int i = 0; i < count && named <= kMemoInputs; ++i) {
        if (inputs[i]->Name().empty()) continue;
        if (named < kMemoInputs) watch.inputs[named] = inputs[i]->VersionCounter();
        ++named;
    }
    if (count >= 0 && count <= kMostInputs && named <= kMemoInputs) {
        // Game state the test reads besides its variables, by that state's write counters.
        const uint64_t* counters[kMemoInputs];
        const int stateCount = test->StateInputs(counters, kMemoInputs);
        if (stateCount < 0 || stateCount > kMemoInputs - named) {
            named = kMemoInputs + 1;
        } else {
            for (int i = 0; i < stateCount; ++i) watch.inputs[named++] = counters[i];
        }
    }
    if (count < 0 || count > kMostInputs || named > kMemoInputs) {
        // Tried at every check from now on, as the quiet set's records without a memo are.
        if (oldCount >= 0) memoInputsChanged_ = true;
        watch.inputCount = kNoMemo;
        return status;
    }
    if (oldCount != named) memoInputsChanged_ = true;
    watch.inputCount = static_cast<int8_t>(named);
    watch.memoStatus = static_cast<int8_t>(status);
    for (int i = 0; i < named; ++i) {
        if (watch.inputs[i] != oldInputs[i]) memoInputsChanged_ = true;
        watch.versions[i] = *watch.inputs[i];
    }
    return status;
}

void Tree::PrefetchWatched(const Watch& watch) {
    if (watch.inputCount < 0) {
        Prefetch(watch.child);
        return;
    }
    for (int i = 0; i < watch.inputCount; ++i) __builtin_prefetch(watch.inputs[i]);
}

void Tree::RememberQuiet() {
    quietCount_ = -1;
    quietAlways_ = 0;
    memoInputsChanged_ = false;
    if (liveStale_) return;
    const std::size_t liveCount = liveWatches_.size();
    quietMasked_ = liveCount <= kMaskedWatches;
    uint64_t always = 0;
    int count = 0;
    for (std::size_t k = 0; k < liveCount; ++k) {
        const Watch& watch = watches_[liveWatches_[k]];
        const uint64_t bit = quietMasked_ ? uint64_t{1} << k : 0;
        if (!MemoHolds(watch)) {
            // Tried at every check; without the bits to say so, no set is kept.
            if (!quietMasked_) return;
            always |= bit;
            continue;
        }
        for (int i = 0; i < watch.inputCount; ++i) {
            const uint64_t* const input = watch.inputs[i];
            const int at = static_cast<int>(std::find(quietInputs_, quietInputs_ + count, input) - quietInputs_);
            if (at == count) {
                if (count == kQuietInputs) return;
                quietInputs_[count] = input;
                quietVersions_[count] = *input;
                quietWatchers_[count] = 0;
                ++count;
            }
            quietWatchers_[at] |= bit;
        }
    }
    quietCount_ = count;
    quietAlways_ = always;
}

uint64_t Tree::QuietRecheck() const {
    if (!quietMasked_) return QuietHolds() ? 0 : kEveryWatch;
    uint64_t recheck = quietAlways_;
    for (int i = 0; i < quietCount_; ++i) {
        if (*quietInputs_[i] != quietVersions_[i]) recheck |= quietWatchers_[i];
    }
    return recheck;
}

bool Tree::RefreshQuiet(const uint64_t rechecked) {
    if (liveStale_ || memoInputsChanged_ || quietCount_ < 0 || !quietMasked_) return false;
    // Each record tried again must have kept a memo that still holds (or be one tried at every
    // check), and an input that moved
    // (before the check or during it) must be followed by none but those records.
    for (uint64_t bits = rechecked & ~quietAlways_; bits != 0; bits &= bits - 1) {
        if (!MemoHolds(watches_[liveWatches_[static_cast<std::size_t>(std::countr_zero(bits))]])) return false;
    }
    for (int i = 0; i < quietCount_; ++i) {
        const uint64_t now = *quietInputs_[i];
        if (now != quietVersions_[i] && (quietWatchers_[i] & ~rechecked) != 0) return false;
        quietVersions_[i] = now;
    }
    return true;
}

void Tree::RefreshLiveWatches() {
    quietCount_ = -1;
    liveWatches_.clear();
    for (std::size_t i = 0; i < watches_.size(); ++i) {
        if (WatchIsLive(watches_[i])) liveWatches_.push_back(i);
    }
    liveStale_ = false;
}

void Tree::EvaluateAborts() {
    if (liveStale_) RefreshLiveWatches();
    ForgetMemosIfUnnamedWritten();
    // With a quiet set, only the records without a memo and those that follow a moved input
    // are tried again: every other one would find its memo holding, with the result it has
    // on record.
    const uint64_t recheck = quietCount_ >= 0 ? QuietRecheck() : kEveryWatch;
    if (recheck == 0) return;
    std::size_t chosen = watches_.size();
    int chosenNode = 0;
    const auto reevaluate = [&](const std::size_t at) {
        Watch& watch = watches_[at];
        const TaskStatus status = ReevaluateWatched(watch);
        if (status == TaskStatus::Running || status == watch.status) return;
        const int node = watch.child->nodeIndex_;
        if (chosen == watches_.size() || node < chosenNode) {
            chosen = at;
            chosenNode = node;
        }
    };
    // Re-evaluating a conditional branch changes neither the records nor which parents
    // run, so the list holds for the whole loop; should a conditional change the tree all
    // the same, the rest are judged as the records now stand.
    const auto reevaluateAfterChange = [&](const std::size_t i) {
        for (std::size_t j = i + 1; j < watches_.size(); ++j) {
            if (WatchIsLive(watches_[j])) reevaluate(j);
        }
    };
    uint64_t rechecked = 0;
    if (recheck != kEveryWatch) {
        for (uint64_t pending = recheck; pending != 0;) {
            const int k = std::countr_zero(pending);
            const uint64_t bit = uint64_t{1} << k;
            pending &= ~bit;
            rechecked |= bit;
            const std::size_t i = liveWatches_[static_cast<std::size_t>(k)];
            const bool trial = !MemoHolds(watches_[i]);
            reevaluate(i);
            if (liveStale_) {
                reevaluateAfterChange(i);
                break;
            }
            // A trial run may write what a later record follows: that one is tried in this
            // pass too, as it would be on reaching it in a pass over them all. A test that has
            // named its inputs writes nothing, so its trial leaves nothing new to look for.
            if (trial && watches_[i].inputCount < 0) pending |= QuietRecheck() & ~rechecked & ~(bit | (bit - 1));
        }
    } else {
        // Each test is short and reads a task (or, while its memo holds, the inputs) of its own,
        // so the next few are fetched while one is judged (a stale pointer after a change only
        // costs a useless fetch). The record comes first, then what it says the check will read.
        constexpr std::size_t kFetchAhead = 4;
        constexpr std::size_t kFetchRecordAhead = 2 * kFetchAhead;
        const std::size_t liveCount = liveWatches_.size();
        for (std::size_t k = 0; k < std::min(kFetchRecordAhead, liveCount); ++k) __builtin_prefetch(&watches_[liveWatches_[k]]);
        for (std::size_t k = 0; k < std::min(kFetchAhead, liveCount); ++k) PrefetchWatched(watches_[liveWatches_[k]]);
        for (std::size_t k = 0; k < liveCount; ++k) {
            const std::size_t i = liveWatches_[k];
            if (k + kFetchRecordAhead < liveCount) __builtin_prefetch(&watches_[liveWatches_[k + kFetchRecordAhead]]);
            if (k + kFetchAhead < liveCount) PrefetchWatched(watches_[liveWatches_[k + kFetchAhead]]);
            reevaluate(i);
            if (!liveStale_) continue;
            reevaluateAfterChange(i);
            break;
        }
    }
    if (chosen < watches_.size()) {
        Abort(watches_[chosen]);
        quietCount_ = -1;
        return;
    }
    if (recheck == kEveryWatch || !RefreshQuiet(rechecked)) RememberQuiet();
}

void Tree::Abort(const Watch& watch) {
    ParentTask& composite = *watch.composite;
    const int childIndex = watch.childIndex;
    if (composite.status_ == TaskStatus::Running) {
        InterruptChildren(composite);
        RemoveWatchesOf(composite, childIndex);
        composite.OnConditionalAbort(childIndex);
        return;
    }
    int branch = -1;
    ParentTask* const ancestor = LowestRunningAncestor(composite, branch);
    if (!ancestor) return;
    InterruptChildren(*ancestor);
    RemoveWatchesOf(composite, 0);
    ancestor->OnConditionalAbort(branch);
}

// ---- [Queries]

std::shared_ptr<Variable> Tree::GetVariable(const std::string_view name) const {
    for (const auto& variable : variables_) {
        if (variable->Name() == name) return variable;
    }
    return nullptr;
}

Task* Tree::FindTask(const std::string_view friendlyName) const {
    for (std::size_t i = 0; i < tasks_.size(); ++i) {
        if (nodes_[i].Name == friendlyName) return tasks_[i].get();
    }
    return nullptr;
}

std::string Tree::RunningPath() const {
    std::string out;
    if (tasks_.empty()) return out;
    std::string prefix;
    AppendRunningPath(*tasks_.front(), prefix, out);
    return out;
}

void Tree::AppendRunningPath(const Task& task, std::string& prefix, std::string& out) const {
    if (task.status_ != TaskStatus::Running) return;
    const std::size_t mark = prefix.size();
    if (!prefix.empty()) prefix += '/';
    prefix += NodeName(task.nodeIndex_);
    bool anyChild = false;
    if (const auto* parent = AsParent(task)) {
        for (const Task* const child : parent->children_) {
            if (child->status_ != TaskStatus::Running) continue;
            anyChild = true;
            AppendRunningPath(*child, prefix, out);
        }
    }
    if (!anyChild) {
        if (!out.empty()) out += '\n';
        out += prefix;
    }
    prefix.resize(mark);
}

}  // namespace BT
