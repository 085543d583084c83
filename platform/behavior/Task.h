#pragma once
// Task bases of the behaviour-tree runtime.
//
// Sections: [Status] [Task] [Action and Conditional] [ParentTask protocol] [Composite] [Decorator]
//
// A tree holds one task object per node; its fields persist from one run of the node
// to the next. The runtime calls, for each task:
//   OnAwake        once, when its tree first starts (variables bound by code are visible)
//   OnStart        each time the task begins a run, then OnUpdate in the same tick
//   OnUpdate       every tick while it runs; returns Success, Failure or Running
//   OnFixedUpdate  every fixed step while it runs
//   OnEnd          when the run ends: by its own result or because the tree interrupted it
//   OnPause        when its tree is disabled (true) or enabled again (false) while it runs
//   OnReset        when the object is made, before the asset's fields are applied:
//                  the authoring defaults
// and the queries GetPriority (read by priority and weighted selectors) and GetUtility
// (read by the utility selector; 0 for a task without a rule).
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

#include "engine/Routine.h"

namespace Engine {
class GameObject;
}

namespace BT {

class Tree;
class ParentTask;

// ---- [Status]

enum class TaskStatus : int32_t { Inactive = 0, Success = 1, Failure = 2, Running = 3 };

// Conditional aborts of a composite: which branches its conditional children watch.
enum class AbortType : int32_t {
    None = 0,
    Self = 1,           // while the composite runs, a change of an earlier conditional restarts it there
    LowerPriority = 2,  // while a later sibling branch runs, a change interrupts it and runs the composite
    Both = 3,
};

// ---- [Task]

// Where the tasks of one tree instance live: one after another, in the order they are
// made, so a tick walks closely packed memory instead of objects spread over the heap.
// While a Scope is open on this thread, every task made is placed in that storage; such
// a task is still deleted as usual, and its memory goes back when the storage is destroyed,
// which must outlive its tasks. Tasks made with no scope open come from the heap.
class TaskStorage {
public:
    TaskStorage() = default;
    TaskStorage(const TaskStorage&) = delete;
    TaskStorage& operator=(const TaskStorage&) = delete;
    ~TaskStorage();

    class Scope {
    public:
        explicit Scope(TaskStorage& storage);
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;
        ~Scope();

    private:
        TaskStorage* previous_;
    };

    // Memory for one object of size bytes, aligned for any task.
    void* Allocate(std::size_t size);
    // The storage of the open scope on this thread, or null.
    static TaskStorage* Current();

private:
    std::vector<std::byte*> blocks_;
    std::size_t used_ = 0;       // bytes taken from the last block
    std::size_t blockSize_ = 0;  // size of the last block
};

class Task {
public:
    // Placed in the open TaskStorage, if any (see there).
    static void* operator new(std::size_t size);
    static void operator delete(void* memory);

    Task() = default;
    Task(const Task&) = delete;
    Task& operator=(const Task&) = delete;
    virtual ~Task() = default;

    virtual void OnAwake() {}
    virtual void OnStart() {}
    virtual TaskStatus OnUpdate() { return TaskStatus::Success; }
    virtual void OnFixedUpdate() {}
    virtual void OnEnd() {}
    virtual void OnPause(bool paused) { (void)paused; }
    virtual void OnReset() {}
    virtual float GetPriority() { return 0.0f; }
    virtual float GetUtility() { return 0.0f; }

    // The status of the current or last run (Inactive before the first and after an interruption).
    TaskStatus Status() const { return status_; }
    // The node's name in the asset (its short class name when the asset names none).
    const std::string& FriendlyName() const;
    // Position of the node in its tree, depth first from the root (0).
    int NodeIndex() const { return nodeIndex_; }
    ParentTask* Parent() const { return parent_; }
    Tree* OwnerTree() const { return tree_; }
    // The scene object the tree runs on (null for a tree without a component).
    Engine::GameObject* GetGameObject() const;

protected:
    // Scaled seconds of the running tick, and the tree's own clock (advanced only while it ticks).
    float DeltaTime() const;
    float TreeTime() const;
    // Starts a step routine hosted by the object that owns the tree; an invalid handle
    // when the tree has no owner.
    Engine::RoutineHandle StartRoutine(Engine::Routine routine);
    void StopRoutine(Engine::RoutineHandle handle);

private:
    friend class Tree;
    Tree* tree_ = nullptr;
    ParentTask* parent_ = nullptr;
    int nodeIndex_ = -1;
    int indexInParent_ = -1;
    TaskStatus status_ = TaskStatus::Inactive;
    // What the tree knows of this node (Tree::NodeFlag bits), beside the status so that a
    // visit reads one cache line.
    uint16_t nodeFlags_ = 0;
    // For a parent: which of the runtime's own parent classes it is exactly (Tree::ParentClass).
    uint8_t parentClass_ = 0;
    // The tree's start stamp when this task last started (Tree::startStamp_).
    uint64_t startStamp_ = 0;
};

// What a task's class is, as far as the tree's walk cares. A registered class states it
// once, so building a tree instance need not ask every node's object.
struct TaskClassFacts {
    bool Parent = false;       // a ParentTask
    bool Composite = false;    // a Composite
    bool Decorator = false;    // a Decorator
    bool Conditional = false;  // a Conditional
    // A parent's own CanContinueChild and OnChildStarted (without them the tree skips the calls).
    bool ContinueTest = true;
    bool ChildStartHook = true;
};

// ---- [Action and Conditional]

class Action : public Task {};

class Variable;

// A test: Success for true, Failure for false. Composites with aborts re-evaluate the
// conditionals among their children every tick.
class Conditional : public Task {
public:
    // For a test whose result follows from the values of a few variables alone (nothing
    // else is read, nothing is written): writes those variables, bound fields of its own that
    // stay bound to them while the task lives, into inputs and returns how many (at most
    // capacity). The tree then skips a re-check while none of them has been written since
    // the last. -1, the default: the result may depend on anything.
    virtual int ResultInputs(const Variable** inputs, int capacity) const {
        (void)inputs;
        (void)capacity;
        return -1;
    }
    // For such a test whose result also follows from state outside the tree: the write
    // counters of that state (each counts every change of what it guards and lives as long as
    // the program), into counters; returns how many (at most capacity). Asked only when
    // ResultInputs names the variables; the default: none.
    virtual int StateInputs(const uint64_t** counters, int capacity) const {
        (void)counters;
        (void)capacity;
        return 0;
    }

protected:
    // ResultInputs of a test that reads these fields' variables (null: an unbound field,
    // which always reads its default); -1 when they do not fit.
    static int BoundInputs(const Variable** inputs, const int capacity, std::initializer_list<const Variable*> fields) {
        int count = 0;
        for (const Variable* const field : fields) {
            if (field == nullptr) continue;
            if (count == capacity) return -1;
            inputs[count++] = field;
        }
        return count;
    }
};

// ---- [ParentTask protocol]

// Composites and decorators. The runtime asks CanExecute, then CurrentChildIndex for the
// child to run, reports each child's result with OnChildExecuted and, when CanExecute turns
// false, finishes with OverrideStatus(status of the last child, Inactive when none ran).
// Custom composites implement the same protocol.
class ParentTask : public Task {
public:
    // The child to run next (an index into Children()).
    virtual int CurrentChildIndex() = 0;
    // Whether another child should run.
    virtual bool CanExecute() = 0;
    virtual void OnChildStarted(int childIndex) { (void)childIndex; }
    virtual void OnChildExecuted(int childIndex, TaskStatus childStatus) {
        (void)childIndex;
        (void)childStatus;
    }
    // A conditional abort moved execution back to child childIndex, whose run comes next.
    virtual void OnConditionalAbort(int childIndex) { (void)childIndex; }
    // This task's result once it cannot execute; Inactive when no child ran.
    // A result that is not Success or Failure counts as Failure.
    virtual TaskStatus OverrideStatus(TaskStatus lastChildStatus) { return lastChildStatus; }
    // True: every child runs at once, each tick (parallel composites). Asked once, when
    // the tree is built: the answer is the class's, not the moment's.
    virtual bool CanRunParallelChildren() const { return false; }
    // Asked every tick before a running child is ticked; false interrupts the child and
    // reports it to OnChildExecuted as a Failure.
    virtual bool CanContinueChild() { return true; }

    // The sum of the children's utilities.
    float GetUtility() override;

    const std::vector<Task*>& Children() const { return children_; }
    int ChildCount() const { return childCount_; }

private:
    friend class Tree;
    std::vector<Task*> children_;
    Task* const* childSlots_ = nullptr;  // the same children, in the tree's packed table
    std::vector<uint8_t> childDone_;  // parallel runs: which children have finished this run
    int activeChild_ = -1;            // serial runs: the child running now
    int childCount_ = 0;              // children_.size(), asked for at nearly every step of a run
    TaskStatus lastChildStatus_ = TaskStatus::Inactive;
};

// ---- [Composite]

class Composite : public ParentTask {
public:
    BT::AbortType AbortType = BT::AbortType::None;
};

// ---- [Decorator]

// One child, run once per run of the decorator unless the subclass says otherwise;
// subclasses that override OnStart call Decorator::OnStart.
class Decorator : public ParentTask {
public:
    void OnStart() override {
        childFinished_ = false;
        childStatus_ = TaskStatus::Inactive;
    }
    int CurrentChildIndex() override { return 0; }
    bool CanExecute() override { return ChildCount() > 0 && !childFinished_; }
    void OnChildExecuted(int childIndex, TaskStatus childStatus) override {
        (void)childIndex;
        childFinished_ = true;
        childStatus_ = childStatus;
    }
    void OnConditionalAbort(int childIndex) override;

protected:
    bool childFinished_ = false;
    TaskStatus childStatus_ = TaskStatus::Inactive;
};

}  // namespace BT
