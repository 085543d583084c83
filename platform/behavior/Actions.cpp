// The runtime's standard actions.
#include "behavior/Actions.h"

#include "engine/Log.h"

namespace BT {

void Wait::OnStart() {
    startTime_ = TreeTime();
    duration_ = WaitTime.Value();
}

TaskStatus Wait::OnUpdate() {
    // A duration of zero or less succeeds on the first update. Started at time 10 with 2 seconds,
    // it succeeds from 12 on.
    return TreeTime() - startTime_ >= duration_ ? TaskStatus::Success : TaskStatus::Running;
}

TaskStatus Log::OnUpdate() {
    if (LogError) Engine::Log::Error(Text.Value());
    else Engine::Log::Info(Text.Value());
    return TaskStatus::Success;
}

}  // namespace BT
