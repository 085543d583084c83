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
#include "behavior/Tree.h"

#include <algorithm>
#include <utility>

namespace BT {
namespace {

bool HasSelfAbort(const AbortType type) { return type == AbortType::Self || type == AbortType::Both; }
bool HasLowerPriorityAbort(const AbortType type) {
    return type == AbortType::LowerPriority || type == AbortType::Both;
}

// A parent's own result must be a finished status.
TaskStatus Settle(const TaskStatus status) {
    return status == TaskStatus::Success ? TaskStatus::Success : TaskStatus::Failure;
}

}  // namespace

// ---- [Construction]

Tree::Tree(std::string assetName, std::vector<std::unique_ptr<Task>> tasks, std::vector<Node> nodes,
           std::vector<std::shared_ptr<Variable>> variables)
    : assetName_(std::move(assetName)),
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
    }
    parents_.assign(count, nullptr);
    parallel_.assign(count, 0);
    composites_.assign(count, nullptr);
    conditional_.assign(count, 0);
    conditionalBranch_.assign(count, 0);
    for (std::size_t i = 0; i < count; ++i) {
        parents_[i] = dynamic_cast<ParentTask*>(tasks_[i].get());
        parallel_[i] = parents_[i] != nullptr && parents_[i]->CanRunParallelChildren();
        composites_[i] = dynamic_cast<Composite*>(tasks_[i].get());
        conditional_[i] = dynamic_cast<const Conditional*>(tasks_[i].get()) != nullptr;
    }
    for (std::size_t i = count; i-- > 0;) {
        const Task& task = *tasks_[i];
        if (conditional_[i]) {
            conditionalBranch_[i] = 1;
        } else if (const auto* decorator = dynamic_cast<const Decorator*>(&task)) {
            conditionalBranch_[i] = decorator->ChildCount() == 1 &&
                                    conditionalBranch_[static_cast<std::size_t>(decorator->Children()[0]->nodeIndex_)];
        }
    }
    for (ParentTask* const parent : parents_) {
        if (parent) parent->childDone_.assign(parent->children_.size(), 0);
    }
    BuildSubtreeEnds();
    BuildWatchedSubtrees();
    // At most one record per conditional child, so recording never allocates.
    watches_.reserve(count);
    liveWatches_.reserve(count);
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
    deltaTime_ = deltaTime;
    time_ += deltaTime;
    Task& root = *tasks_.front();
    if (root.status_ == TaskStatus::Running) EvaluateAborts();
    const TaskStatus status = Execute(root);
    if (status != TaskStatus::Running && !restartWhenComplete_) finished_ = true;
    return status;
}

void Tree::FixedTick() {
    if (!started_ || finished_ || paused_) return;
    FixedTick(*tasks_.front());
}

void Tree::FixedTick(Task& task) {
    if (task.status_ != TaskStatus::Running) return;
    task.OnFixedUpdate();
    const auto* const parent = AsParent(task);
    if (parent == nullptr) return;
    if (!RunsParallel(*parent)) {
        // A serial parent runs at most its active child: the others are not visited.
        if (parent->activeChild_ >= 0) FixedTick(*parent->children_[static_cast<std::size_t>(parent->activeChild_)]);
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
    liveStale_ = true;
    started_ = false;
    finished_ = false;
    paused_ = false;
}

TaskStatus Tree::RootStatus() const { return tasks_.empty() ? TaskStatus::Inactive : tasks_.front()->status_; }

// ---- [Execution]

TaskStatus Tree::Execute(Task& task) {
    if (task.status_ != TaskStatus::Running) StartTask(task);
    TaskStatus status;
    if (auto* const parent = AsParent(task)) {
        status = RunsParallel(*parent) ? ExecuteParallel(*parent) : ExecuteSerial(*parent);
    } else {
        status = task.OnUpdate();
        if (status == TaskStatus::Inactive) status = TaskStatus::Failure;
    }
    if (status != TaskStatus::Running) FinishTask(task, status);
    return status;
}

TaskStatus Tree::ExecuteSerial(ParentTask& parent) {
    for (;;) {
        if (parent.activeChild_ < 0) {
            if (!parent.CanExecute()) break;
            const int index = parent.CurrentChildIndex();
            if (index < 0 || index >= parent.ChildCount()) break;
            // A child that already ran this tick waits for the next one.
            if (StartedThisTick(*parent.children_[static_cast<std::size_t>(index)])) return TaskStatus::Running;
            parent.activeChild_ = index;
            ShapeChanged();
            parent.OnChildStarted(index);
        } else if (!parent.CanContinueChild()) {
            const int index = parent.activeChild_;
            Interrupt(*parent.children_[static_cast<std::size_t>(index)]);
            parent.activeChild_ = -1;
            ShapeChanged();
            parent.lastChildStatus_ = TaskStatus::Failure;
            parent.OnChildExecuted(index, TaskStatus::Failure);
            continue;
        }
        const int index = parent.activeChild_;
        const TaskStatus status = Execute(*parent.children_[static_cast<std::size_t>(index)]);
        if (status == TaskStatus::Running) return TaskStatus::Running;
        parent.activeChild_ = -1;
        ShapeChanged();
        parent.lastChildStatus_ = status;
        RecordWatch(parent, index, status);
        parent.OnChildExecuted(index, status);
    }
    return Settle(parent.OverrideStatus(parent.lastChildStatus_));
}

TaskStatus Tree::ExecuteParallel(ParentTask& parent) {
    bool waiting = false;
    const int count = parent.ChildCount();
    for (int i = 0; i < count && parent.CanExecute(); ++i) {
        if (parent.childDone_[static_cast<std::size_t>(i)]) continue;
        Task& child = *parent.children_[static_cast<std::size_t>(i)];
        if (child.status_ != TaskStatus::Running) {
            if (StartedThisTick(child)) {
                waiting = true;
                continue;
            }
            parent.OnChildStarted(i);
        }
        const TaskStatus status = Execute(child);
        if (status == TaskStatus::Running) {
            waiting = true;
            continue;
        }
        parent.childDone_[static_cast<std::size_t>(i)] = 1;
        parent.lastChildStatus_ = status;
        parent.OnChildExecuted(i, status);
    }
    if (waiting && parent.CanExecute()) return TaskStatus::Running;
    InterruptChildren(parent);
    return Settle(parent.OverrideStatus(parent.lastChildStatus_));
}

bool Tree::StartedThisTick(const Task& task) const {
    return (reevaluating_ ? task.lastReevaluateTick_ : task.lastStartTick_) == tick_;
}

void Tree::StartTask(Task& task) {
    task.status_ = TaskStatus::Running;
    (reevaluating_ ? task.lastReevaluateTick_ : task.lastStartTick_) = tick_;
    if (auto* const parent = AsParent(task)) {
        parent->activeChild_ = -1;
        ShapeChanged();
        parent->lastChildStatus_ = TaskStatus::Inactive;
        std::fill(parent->childDone_.begin(), parent->childDone_.end(), uint8_t{0});
        RemoveWatchesOf(*parent, 0);
    }
    task.OnStart();
}

void Tree::FinishTask(Task& task, const TaskStatus status) {
    task.status_ = status;
    if (auto* const parent = AsParent(task)) {
        parent->activeChild_ = -1;
        ShapeChanged();
        ForgetWatchesOnEnd(*parent, false);
    }
    task.OnEnd();
}

void Tree::Interrupt(Task& task) {
    if (task.status_ != TaskStatus::Running) return;
    auto* const parent = AsParent(task);
    if (parent) InterruptChildren(*parent);
    task.status_ = TaskStatus::Inactive;
    if (parent) {
        ShapeChanged();
        ForgetWatchesOnEnd(*parent, true);
    }
    task.OnEnd();
}

void Tree::InterruptChildren(ParentTask& parent) {
    for (Task* const child : parent.children_) Interrupt(*child);
    parent.activeChild_ = -1;
    ShapeChanged();
}

// ---- [Conditional aborts]

bool Tree::IsConditionalBranch(const Task& task) const {
    return conditionalBranch_[static_cast<std::size_t>(task.nodeIndex_)] != 0;
}

void Tree::RecordWatch(ParentTask& parent, const int childIndex, const TaskStatus status) {
    if (reevaluating_) return;
    const Composite* const composite = composites_[static_cast<std::size_t>(parent.nodeIndex_)];
    if (!composite || composite->AbortType == AbortType::None) return;
    if (!IsConditionalBranch(*parent.children_[static_cast<std::size_t>(childIndex)])) return;
    if (!MayHoldWatches(parent)) MarkWatchedSubtree(parent);  // its abort type was set late
    for (Watch& watch : watches_) {
        if (watch.composite == &parent && watch.childIndex == childIndex) {
            watch.status = status;
            return;
        }
    }
    watches_.push_back({&parent, childIndex, status, parent.nodeIndex_});
    liveStale_ = true;
}

void Tree::RemoveWatchAt(const std::size_t at) {
    watches_[at] = watches_.back();
    watches_.pop_back();
    liveStale_ = true;
}

void Tree::RemoveWatchesOf(const ParentTask& composite, const int fromChild) {
    if (watches_.empty() || !MayHoldWatches(composite)) return;
    for (std::size_t i = watches_.size(); i-- > 0;) {
        if (watches_[i].composite == &composite && watches_[i].childIndex >= fromChild) RemoveWatchAt(i);
    }
}

void Tree::ForgetWatchesOnEnd(const ParentTask& parent, const bool interrupted) {
    if (watches_.empty() || !MayHoldWatches(parent)) return;
    // A lower-priority record outlives its composite (and the composites around it) while
    // the run goes on above them; an interruption or the end of the whole run ends it.
    const bool runGoesOn = !interrupted && parent.parent_ != nullptr;
    for (std::size_t i = watches_.size(); i-- > 0;) {
        const Watch& watch = watches_[i];
        if (watch.composite != &parent && !InSubtree(parent, watch)) continue;
        const Composite& composite = *composites_[static_cast<std::size_t>(watch.compositeNode)];
        if (!runGoesOn || !HasLowerPriorityAbort(composite.AbortType)) RemoveWatchAt(i);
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

void Tree::BuildWatchedSubtrees() {
    // Records are kept only by composites with an abort type, so ends and starts elsewhere
    // need not look through them.
    watchedSubtree_.assign(tasks_.size(), 0);
    for (std::size_t i = 0; i < tasks_.size(); ++i) {
        const Composite* const composite = composites_[i];
        if (composite && composite->AbortType != AbortType::None) MarkWatchedSubtree(*composite);
    }
}

void Tree::MarkWatchedSubtree(const Task& composite) {
    watchedSubtree_[static_cast<std::size_t>(composite.nodeIndex_)] = 1;
    for (const ParentTask* parent = composite.parent_; parent; parent = parent->parent_) {
        watchedSubtree_[static_cast<std::size_t>(parent->nodeIndex_)] = 1;
    }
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

TaskStatus Tree::Reevaluate(Task& child) {
    if (conditional_[static_cast<std::size_t>(child.nodeIndex_)]) {
        // The common case, without the machinery of a full run.
        child.status_ = TaskStatus::Running;
        child.OnStart();
        TaskStatus status = child.OnUpdate();
        if (status == TaskStatus::Inactive) status = TaskStatus::Failure;
        child.status_ = status == TaskStatus::Running ? TaskStatus::Inactive : status;
        child.OnEnd();
        return status;
    }
    reevaluating_ = true;
    TaskStatus status = Execute(child);
    if (status == TaskStatus::Running) Interrupt(child);
    reevaluating_ = false;
    return status;
}

void Tree::RefreshLiveWatches() {
    liveWatches_.clear();
    for (std::size_t i = 0; i < watches_.size(); ++i) {
        if (WatchIsLive(watches_[i])) liveWatches_.push_back(i);
    }
    liveStale_ = false;
}

void Tree::EvaluateAborts() {
    if (liveStale_) RefreshLiveWatches();
    std::size_t chosen = watches_.size();
    int chosenNode = 0;
    const auto reevaluate = [&](const std::size_t at) {
        const Watch& watch = watches_[at];
        Task& child = *watch.composite->children_[static_cast<std::size_t>(watch.childIndex)];
        const TaskStatus status = Reevaluate(child);
        if (status == TaskStatus::Running || status == watch.status) return;
        if (chosen == watches_.size() || child.nodeIndex_ < chosenNode) {
            chosen = at;
            chosenNode = child.nodeIndex_;
        }
    };
    // Re-evaluating a conditional branch changes neither the records nor which parents
    // run, so the list holds for the whole loop; should a conditional change the tree all
    // the same, the rest are judged as the records now stand.
    for (const std::size_t i : liveWatches_) {
        reevaluate(i);
        if (!liveStale_) continue;
        for (std::size_t j = i + 1; j < watches_.size(); ++j) {
            if (WatchIsLive(watches_[j])) reevaluate(j);
        }
        break;
    }
    if (chosen < watches_.size()) Abort(watches_[chosen]);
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
