// The runtime's decorators.
#include "behavior/Decorators.h"

namespace BT {

TaskStatus Inverter::OverrideStatus(const TaskStatus lastChildStatus) {
    return lastChildStatus == TaskStatus::Success ? TaskStatus::Failure : TaskStatus::Success;
}

void Repeater::OnStart() {
    Decorator::OnStart();
    executions_ = 0;
}

bool Repeater::CanExecute() {
    if (ChildCount() == 0) return false;
    if (EndOnFailure.Value() && childStatus_ == TaskStatus::Failure) return false;
    return RepeatForever.Value() || executions_ < Count.Value();
}

void Repeater::OnChildExecuted(const int childIndex, const TaskStatus childStatus) {
    Decorator::OnChildExecuted(childIndex, childStatus);
    ++executions_;
}

TaskStatus Repeater::OverrideStatus(const TaskStatus lastChildStatus) {
    (void)lastChildStatus;
    return EndOnFailure.Value() && childStatus_ == TaskStatus::Failure ? TaskStatus::Failure : TaskStatus::Success;
}

void ConditionalEvaluator::OnStart() {
    Decorator::OnStart();
    passed_ = Evaluate();
}

bool ConditionalEvaluator::CanContinueChild() {
    if (Reevaluate) passed_ = Evaluate();
    return passed_;
}

TaskStatus ConditionalEvaluator::OverrideStatus(const TaskStatus lastChildStatus) {
    return passed_ ? lastChildStatus : TaskStatus::Failure;
}

bool ConditionalEvaluator::Evaluate() {
    if (!ConditionalTask) return false;
    ConditionalTask->OnStart();
    const TaskStatus status = ConditionalTask->OnUpdate();
    ConditionalTask->OnEnd();
    return status == TaskStatus::Success;
}

}  // namespace BT
