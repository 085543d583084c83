// The runtime's decorators.
#include "behavior/Decorators.h"

namespace BT {

void ConditionalEvaluator::OnStart() {
    Decorator::OnStart();
    passed_ = Evaluate();
}

bool ConditionalEvaluator::CanContinueChild() {
    // Without Reevaluate the result from OnStart stands for the whole run.
    if (Reevaluate) passed_ = Evaluate();
    return passed_;
}

TaskStatus ConditionalEvaluator::OverrideStatus(const TaskStatus lastChildStatus) {
    return passed_ ? lastChildStatus : TaskStatus::Failure;
}

bool ConditionalEvaluator::Evaluate() {
    if (!ConditionalTask) return false;
    // The detached task goes through a whole run in one call, so a test that returns Running
    // counts as not passed.
    ConditionalTask->OnStart();
    const TaskStatus status = ConditionalTask->OnUpdate();
    ConditionalTask->OnEnd();
    return status == TaskStatus::Success;
}

}  // namespace BT
