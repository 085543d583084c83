/*
 * Supplies do-nothing defaults for the behaviour callbacks, so a subclass overrides just the ones
 * it needs, and keeps the registry that maps class names to factories. Entries live in a vector
 * searched linearly by exact name.
 */
#include "animation/StateMachineBehaviour.h"

#include <algorithm>

#include "engine/World.h"

namespace Engine::Animation {

void StateMachineBehaviour::OnStateEnter(Animator&, const AnimatorStateInfo&, int32_t) {}
void StateMachineBehaviour::OnStateUpdate(Animator&, const AnimatorStateInfo&, int32_t) {}
void StateMachineBehaviour::OnStateExit(Animator&, const AnimatorStateInfo&, int32_t) {}
void StateMachineBehaviour::OnStateMachineEnter(Animator&, int32_t) {}
void StateMachineBehaviour::OnStateMachineExit(Animator&, int32_t) {}
// Succeeds without reading a field, so it adds nothing to consumedKeys.
bool StateMachineBehaviour::Configure(const BehaviourConfig&, std::string&) { return true; }
void StateMachineBehaviour::OnEnable() {}

BehaviourRegistry& BehaviourRegistry::Global() {
    // The game registers (and replaces) behaviours as its matches set up: one per world.
    static WorldLocal<BehaviourRegistry> registry;
    return *registry;
}

void BehaviourRegistry::Add(Entry entry) {
    const auto existing = std::find_if(entries_.begin(), entries_.end(),
                                       [&](const Entry& e) { return e.name == entry.name; });
    // Replacing in place keeps names unique, so the first match in Find is the sole one.
    if (existing != entries_.end()) {
        *existing = std::move(entry);
    } else {
        entries_.push_back(std::move(entry));
    }
}

const BehaviourRegistry::Entry* BehaviourRegistry::Find(const std::string_view name) const {
    const auto it = std::find_if(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.name == name; });
    // Points into entries_: a later Add may reallocate the vector or overwrite the entry, so don't
    // keep it across registrations.
    return it == entries_.end() ? nullptr : &*it;
}

}  // namespace Engine::Animation
