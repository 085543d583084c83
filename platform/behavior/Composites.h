#pragma once
// The runtime's composites. Each runs its children by the ParentTask protocol.
//
//   Sequence          children in order until one fails (Success when all succeed, or none)
//   Selector          children in order until one succeeds (Failure when all fail, or none)
//   Parallel          all children at once; fails as soon as one fails, succeeds when all have
//   ParallelSelector  all children at once; succeeds as soon as one succeeds, fails when all have
//   RandomSelector    a selector over a fresh random order each run (the world's generator)
//   RandomSequence    a sequence over a fresh random order each run
//   PrioritySelector  a selector over the children by GetPriority, highest first, ties in order
//   UtilitySelector   the child of greatest utility, scored once when it starts (below)
// Children still running when a parallel composite ends are interrupted.
#include <vector>

#include "behavior/Task.h"

namespace BT {

// The protocol's small methods are defined here, so that the tree's walk, which calls them
// directly for these classes, inlines them.
class Sequence : public Composite {
public:
    void OnStart() override {
        index_ = 0;
        status_ = TaskStatus::Inactive;
    }
    int CurrentChildIndex() override { return index_; }
    bool CanExecute() override { return index_ < ChildCount() && status_ != TaskStatus::Failure; }
    void OnChildExecuted(int childIndex, TaskStatus childStatus) override {
        index_ = childIndex + 1;
        status_ = childStatus;
    }
    void OnConditionalAbort(int childIndex) override;
    TaskStatus OverrideStatus(TaskStatus lastChildStatus) override {
        return lastChildStatus == TaskStatus::Inactive ? TaskStatus::Success : lastChildStatus;
    }

private:
    int index_ = 0;
    TaskStatus status_ = TaskStatus::Inactive;
};

class Selector : public Composite {
public:
    void OnStart() override {
        index_ = 0;
        status_ = TaskStatus::Inactive;
    }
    int CurrentChildIndex() override { return index_; }
    bool CanExecute() override { return index_ < ChildCount() && status_ != TaskStatus::Success; }
    void OnChildExecuted(int childIndex, TaskStatus childStatus) override {
        index_ = childIndex + 1;
        status_ = childStatus;
    }
    void OnConditionalAbort(int childIndex) override;
    TaskStatus OverrideStatus(TaskStatus lastChildStatus) override {
        return lastChildStatus == TaskStatus::Inactive ? TaskStatus::Failure : lastChildStatus;
    }

private:
    int index_ = 0;
    TaskStatus status_ = TaskStatus::Inactive;
};

class Parallel : public Composite {
public:
    bool CanRunParallelChildren() const override { return true; }
    void OnStart() override {
        succeeded_ = 0;
        failed_ = false;
    }
    int CurrentChildIndex() override { return 0; }
    bool CanExecute() override { return !failed_ && succeeded_ < ChildCount(); }
    void OnChildExecuted(int childIndex, TaskStatus childStatus) override {
        (void)childIndex;
        if (childStatus == TaskStatus::Failure) failed_ = true;
        else ++succeeded_;
    }
    TaskStatus OverrideStatus(TaskStatus lastChildStatus) override {
        (void)lastChildStatus;
        return failed_ ? TaskStatus::Failure : TaskStatus::Success;
    }

private:
    int succeeded_ = 0;
    bool failed_ = false;
};

class ParallelSelector : public Composite {
public:
    bool CanRunParallelChildren() const override { return true; }
    void OnStart() override {
        failed_ = 0;
        succeeded_ = false;
    }
    int CurrentChildIndex() override { return 0; }
    bool CanExecute() override { return !succeeded_ && failed_ < ChildCount(); }
    void OnChildExecuted(int childIndex, TaskStatus childStatus) override {
        (void)childIndex;
        if (childStatus == TaskStatus::Success) succeeded_ = true;
        else ++failed_;
    }
    TaskStatus OverrideStatus(TaskStatus lastChildStatus) override {
        (void)lastChildStatus;
        return succeeded_ ? TaskStatus::Success : TaskStatus::Failure;
    }

private:
    int failed_ = 0;
    bool succeeded_ = false;
};

// A composite that runs its children in an order of its own, one at a time, stopping at
// the first child whose result is StopStatus.
class OrderedComposite : public Composite {
public:
    void OnAwake() override;
    void OnStart() override;
    int CurrentChildIndex() override;
    bool CanExecute() override;
    void OnChildExecuted(int childIndex, TaskStatus childStatus) override;
    void OnConditionalAbort(int childIndex) override;
    TaskStatus OverrideStatus(TaskStatus lastChildStatus) override;

protected:
    OrderedComposite(TaskStatus stopStatus) : stopStatus_(stopStatus) {}
    // Fills order_ (already holding 0..n-1) for a new run.
    virtual void Order() = 0;
    std::vector<int> order_;

private:
    const TaskStatus stopStatus_;
    int position_ = 0;
    TaskStatus status_ = TaskStatus::Inactive;
};

class RandomSelector : public OrderedComposite {
public:
    RandomSelector() : OrderedComposite(TaskStatus::Success) {}

protected:
    void Order() override;
};

class RandomSequence : public OrderedComposite {
public:
    RandomSequence() : OrderedComposite(TaskStatus::Failure) {}

protected:
    void Order() override;
};

class PrioritySelector : public OrderedComposite {
public:
    PrioritySelector() : OrderedComposite(TaskStatus::Success) {}

protected:
    void Order() override;

private:
    std::vector<float> priorities_;
};

// Scores every child's utility when it starts and runs the child with the strictly
// greatest one (ties keep the earlier child). Negative infinity (and NaN) marks a child
// that does not apply and is never run; positive infinity wins. When the running child
// fails, the next best remaining child runs; when none is left, or every child is
// negative infinity, the selector fails. A success ends it with Success.
class UtilitySelector : public Composite {
public:
    void OnAwake() override;
    void OnStart() override;
    int CurrentChildIndex() override { return current_; }
    bool CanExecute() override { return current_ >= 0 && status_ != TaskStatus::Success; }
    void OnChildExecuted(int childIndex, TaskStatus childStatus) override;
    void OnConditionalAbort(int childIndex) override;
    TaskStatus OverrideStatus(TaskStatus lastChildStatus) override;
    // The utilities scored at the last start, by child.
    const std::vector<float>& Utilities() const { return utilities_; }

private:
    void Score();
    int BestRemaining() const;
    std::vector<float> utilities_;
    std::vector<uint8_t> tried_;
    int current_ = -1;
    TaskStatus status_ = TaskStatus::Inactive;
};

}  // namespace BT
