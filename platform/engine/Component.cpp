// Component: the per-component parts of the lifecycle (enabled flag, forwarding to the
// object); activation and destruction live with GameObject.
#include "engine/Component.h"

#include "engine/WorldState.h"

namespace Engine {

// A component still enabled when it is destroyed is still in the per-frame lists, which would keep
// a dangling pointer. Removal passes the same execution order and instance id that order the
// lists, and only for the hooks recorded in hooks_.
Component::~Component() {
    if (enabledNow_) {
        auto& world = Detail::World();
        const int32_t seq = GetInstanceID();
        if (hooks_ & kHookUpdate) world.updates.Remove(this, executionOrder_, seq);
        if (hooks_ & kHookLateUpdate) world.lateUpdates.Remove(this, executionOrder_, seq);
        if (hooks_ & kHookFixedUpdate) world.fixedUpdates.Remove(this, executionOrder_, seq);
    }
}

// gameObject_ is null until the component is attached, so these forwarders must not be called from
// a constructor.
const std::string& Component::Name() const { return gameObject_->Name(); }
void Component::SetName(std::string name) { gameObject_->SetName(std::move(name)); }
const std::string& Component::Tag() const { return gameObject_->Tag(); }
bool Component::CompareTag(const std::string_view tag) const { return gameObject_->CompareTag(tag); }
bool Component::IsActiveAndEnabled() const { return enabledNow_; }

void Component::SetEnabled(const bool enabled) {
    if (enabled_ == enabled) return;
    // Recorded even when nothing more happens below, so that a component not yet awoken or on an
    // inactive object keeps the wish for later.
    enabled_ = enabled;
    if (!awoken_ || destroyed_ || ObjectAccess::TearingDown(*this)) return;
    // enabledNow_ tells whether OnEnable is in effect, so switching the flag on an inactive object
    // runs neither hook.
    if (enabled && !enabledNow_ && gameObject_->activeInHierarchy_ && !ObjectAccess::IsHeld(gameObject_)) {
        ObjectAccess::EnableComponent(this);
    } else if (!enabled && enabledNow_) {
        ObjectAccess::DisableComponent(this);
    }
}

}  // namespace Engine
