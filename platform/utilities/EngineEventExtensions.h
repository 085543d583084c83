#pragma once
// EngineEventExtensions: register a member listener exactly once, after every listener
// registered before it (an existing registration is removed and added again).
#include "engine/Event.h"

namespace RugbyBase {

struct EngineEventExtensions {
    template <class... Args, class T, class M>
    static void AddListenerIfNotPresent(Engine::Event<Args...>& event, T* target, const M method) {
        event.RemoveListener(target, method);
        event.AddListener(target, method);
    }
};

}  // namespace RugbyBase
