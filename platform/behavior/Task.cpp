// Task bases: the parts that need the tree.
#include "behavior/Task.h"

#include "behavior/Tree.h"

namespace BT {

const std::string& Task::FriendlyName() const {
    static const std::string none;
    return tree_ ? tree_->NodeName(nodeIndex_) : none;
}

Engine::GameObject* Task::GetGameObject() const {
    const TreeHost* const host = tree_ ? tree_->Host() : nullptr;
    return host ? host->TreeObject() : nullptr;
}

float Task::DeltaTime() const { return tree_ ? tree_->DeltaTime() : 0.0f; }

float Task::TreeTime() const { return tree_ ? tree_->Time() : 0.0f; }

Engine::RoutineHandle Task::StartRoutine(Engine::Routine routine) {
    TreeHost* const host = tree_ ? tree_->Host() : nullptr;
    if (!host) return {};
    return host->StartTreeRoutine(std::move(routine));
}

void Task::StopRoutine(const Engine::RoutineHandle handle) {
    if (TreeHost* const host = tree_ ? tree_->Host() : nullptr) host->StopTreeRoutine(handle);
}

float ParentTask::GetUtility() {
    float sum = 0.0f;
    for (Task* const child : children_) sum += child->GetUtility();
    return sum;
}

void Decorator::OnStart() {
    childFinished_ = false;
    childStatus_ = TaskStatus::Inactive;
}

void Decorator::OnChildExecuted(const int childIndex, const TaskStatus childStatus) {
    (void)childIndex;
    childFinished_ = true;
    childStatus_ = childStatus;
}

void Decorator::OnConditionalAbort(const int childIndex) {
    (void)childIndex;
    childFinished_ = false;
    childStatus_ = TaskStatus::Inactive;
}

}  // namespace BT
