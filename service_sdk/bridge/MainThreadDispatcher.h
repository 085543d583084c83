#pragma once
// Lattice::Helpers::MainThreadDispatcher: brings work from the library's threads to the
// main thread. Any thread queues actions; UpdateNative, called by the game once per frame,
// lets the library do its periodic work (at most every kCoreRefreshTime of unscaled time)
// and runs the actions queued since the last pump, in arrival order.
//
// Performance: a pump with nothing queued allocates nothing; the lock is held only to
// append one action or to take the whole queue.
#include <functional>
#include <mutex>
#include <type_traits>
#include <vector>

#include "engine/Component.h"

namespace Lattice::Helpers {

class MainThreadDispatcher final : public Engine::Component {
public:
    static constexpr float kCoreRefreshTime = 0.2f;
    static constexpr const char* kObjectName = "[Lattice Thread Helper]";

    // The one dispatcher, found in the loaded scenes or made on a hidden object that
    // survives scene loads.
    static MainThreadDispatcher* Instance();
    static void EnsureInstance();

    static void QueueRunOnMainThread(std::function<void()> action);
    // An action with one to three values, called with them when it is present.
    template <class Action, class... Values>
        requires(sizeof...(Values) >= 1 && sizeof...(Values) <= 3)
    static void QueueRunOnMainThread(Action action, Values... values) {
        QueueRunOnMainThread(std::function<void()>([action = std::move(action), values...] {
            if constexpr (std::is_constructible_v<bool, const Action&>) {
                if (!static_cast<bool>(action)) return;
            }
            action(values...);
        }));
    }

    // The pump.
    void UpdateNative();

    // The unscaled clock the pump reads (the engine's by default); tests step their own.
    static void SetClockForTesting(float (*clock)());

    void Awake() override;
    void OnDestroy() override;

private:
    float lastUpdateTime_ = 0;
    bool awoken_ = false;
    std::vector<std::function<void()>> batch_;  // reused, so a steady pump does not allocate
};

}  // namespace Lattice::Helpers
