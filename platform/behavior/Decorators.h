#pragma once
// The runtime's decorators: one child each.
//
//   Inverter              Success <-> Failure
//   Repeater              runs the child Count times, or forever; EndOnFailure stops at a failure
//                         (then Failure); otherwise Success
//   UntilSuccess          runs the child again until it succeeds; Success
//   UntilFailure          runs the child again until it fails; Success
//   ReturnSuccess         Success whatever the child returned
//   ReturnFailure         Failure whatever the child returned
//   ConditionalEvaluator  runs the child only while ConditionalTask (a detached conditional of
//                         the same tree) succeeds: tested at start and, with Reevaluate, every
//                         tick; a failing test interrupts the child and fails
// Each repetition starts in a later tick than the last one (a task runs once per tick).
#include "behavior/Task.h"
#include "behavior/Variable.h"

namespace BT {

class Inverter : public Decorator {
public:
    TaskStatus OverrideStatus(TaskStatus lastChildStatus) override;
};

class Repeater : public Decorator {
public:
    SharedInt Count = 1;
    SharedBool RepeatForever = false;
    SharedBool EndOnFailure = false;

    void OnStart() override;
    bool CanExecute() override;
    void OnChildExecuted(int childIndex, TaskStatus childStatus) override;
    TaskStatus OverrideStatus(TaskStatus lastChildStatus) override;

private:
    int executions_ = 0;
};

class UntilSuccess : public Decorator {
public:
    bool CanExecute() override { return ChildCount() > 0 && childStatus_ != TaskStatus::Success; }
    TaskStatus OverrideStatus(TaskStatus) override { return TaskStatus::Success; }
};

class UntilFailure : public Decorator {
public:
    bool CanExecute() override { return ChildCount() > 0 && childStatus_ != TaskStatus::Failure; }
    TaskStatus OverrideStatus(TaskStatus) override { return TaskStatus::Success; }
};

class ReturnSuccess : public Decorator {
public:
    TaskStatus OverrideStatus(TaskStatus) override { return TaskStatus::Success; }
};

class ReturnFailure : public Decorator {
public:
    TaskStatus OverrideStatus(TaskStatus) override { return TaskStatus::Failure; }
};

class ConditionalEvaluator : public Decorator {
public:
    Conditional* ConditionalTask = nullptr;
    bool Reevaluate = true;

    void OnStart() override;
    bool CanExecute() override { return passed_ && Decorator::CanExecute(); }
    bool CanContinueChild() override;
    TaskStatus OverrideStatus(TaskStatus lastChildStatus) override;

private:
    bool Evaluate();
    bool passed_ = false;
};

}  // namespace BT
