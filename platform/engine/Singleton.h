#pragma once
// Helpers for the three ways a component keeps a single registered instance. Each class
// holds its own slot, one per world, `static inline Engine::WorldLocal<Engine::Ref<T>> instance;`,
// which reads absent once the instance is destroyed.
//
//   void Awake() override {                     // first instance wins
//       if (!Engine::Singleton::RegisterFirst(*instance, this, Engine::Singleton::Duplicate::DestroySelf,
//                                             "There is more than one Foo in the scene.")) return;
//   }
//   void OnEnable() override { Engine::Singleton::RegisterLatest(*instance, this); }   // last enabled wins
//   void Awake() override { Engine::Singleton::ReplaceOlder(*instance, this); }        // newest replaces
//   void OnDestroy() override { Engine::Singleton::Unregister(*instance, this); }
#include <string_view>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Ref.h"

namespace Engine::Singleton {

// What a later instance does when one is registered already.
enum class Duplicate {
    StayUnregistered,  // it lives on, unregistered
    DestroySelf,       // its component is destroyed (deferred)
    DestroyObject,     // its whole object is destroyed (deferred)
};

// First instance wins. Returns true when `self` is (now) the instance. Otherwise logs
// `warning` (when not empty) as a warning and handles the duplicate as asked.
template <class T>
bool RegisterFirst(Ref<T>& slot, T* const self, const Duplicate duplicate, const std::string_view warning = {}) {
    if (!slot || slot.Get() == self) {
        slot = self;
        return true;
    }
    if (!warning.empty()) Log::Warning(warning);
    if (duplicate == Duplicate::DestroySelf) Destroy(static_cast<Object*>(self));
    if (duplicate == Duplicate::DestroyObject) Destroy(static_cast<Object*>(self->GetGameObject()));
    return false;
}

// Last enabled wins: call from OnEnable.
template <class T>
void RegisterLatest(Ref<T>& slot, T* const self) { slot = self; }

// Newest replaces the older, destroying the older one's object (deferred).
template <class T>
void ReplaceOlder(Ref<T>& slot, T* const self) {
    if (slot && slot.Get() != self) Destroy(static_cast<Object*>(slot->GetGameObject()));
    slot = self;
}

// Clears the slot when it holds `self` (e.g. from OnDestroy).
template <class T>
void Unregister(Ref<T>& slot, const T* const self) {
    if (slot.Get() == self) slot.Reset();
}

}  // namespace Engine::Singleton
