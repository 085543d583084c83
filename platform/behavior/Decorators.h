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
#include "engine/Fields.h"

namespace BT {

// The protocol's methods are defined here, so that the tree's walk, which calls them
// directly for these classes, inlines them.
class Inverter : public Decorator {
public:
    TaskStatus OverrideStatus(TaskStatus lastChildStatus) override {
        return lastChildStatus == TaskStatus::Success ? TaskStatus::Failure : TaskStatus::Success;
    }
};

class Repeater : public Decorator {
public:
    SharedInt Count = 1;
    SharedBool RepeatForever = false;
    SharedBool EndOnFailure = false;

    void OnStart() override {
        Decorator::OnStart();
        executions_ = 0;
    }
    bool CanExecute() override {
        if (ChildCount() == 0) return false;
        if (EndOnFailure.Value() && childStatus_ == TaskStatus::Failure) return false;
        return RepeatForever.Value() || executions_ < Count.Value();
    }
    void OnChildExecuted(int childIndex, TaskStatus childStatus) override {
        Decorator::OnChildExecuted(childIndex, childStatus);
        ++executions_;
    }
    TaskStatus OverrideStatus(TaskStatus lastChildStatus) override {
        (void)lastChildStatus;
        return EndOnFailure.Value() && childStatus_ == TaskStatus::Failure ? TaskStatus::Failure : TaskStatus::Success;
    }

private:
    int executions_ = 0;

public:
    ENGINE_FIELDS_AFTER(Repeater, Decorator, Count, RepeatForever, EndOnFailure)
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

public:
    static constexpr auto Fields() {
        return Engine::FieldsAfter<ConditionalEvaluator, Decorator>(
            Engine::Field("ConditionalTask", &ConditionalEvaluator::ConditionalTask).Required(),
            Engine::Field("Reevaluate", &ConditionalEvaluator::Reevaluate));
    }
};

}  // namespace BT
