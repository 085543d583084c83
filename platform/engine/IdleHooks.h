#pragma once
// Idle per-frame hooks: a component whose FixedUpdate, Update or LateUpdate has nothing to do
// for a while says so, and the engine skips the call until it says otherwise.
//
//   void Update() override {
//       ...
//       if (nothingLeft) Engine::SetHookIdle(*this, Engine::PerFrameHook::Update, true);
//   }
//
// The component keeps its place in the order, so a change takes effect at once, within a pass
// too: an idle hook is skipped where it stands, a woken one is called when the pass reaches it.
// Only say "idle" where the call would do nothing, so skipping it changes nothing.
#include <cstdint>

namespace Engine {

class Component;

enum class PerFrameHook : uint8_t { FixedUpdate, Update, LateUpdate };

void SetHookIdle(Component& component, PerFrameHook hook, bool idle);

}  // namespace Engine
