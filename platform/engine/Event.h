#pragma once
// Engine::Event<Args...>: a synchronous multicast event of 0 to 4 arguments.
//
//   Engine::Event<int> OnScore;
//   const auto token = OnScore.AddListener([](int points) { ... });   // a callable, removed by token
//   OnScore.AddListener(this, &Crowd::Cheer);                          // a member, removed by (target, method)
//   OnScore.Invoke(7);
//   OnScore.RemoveListener(token);
//   OnScore.RemoveListener(this, &Crowd::Cheer);
//   OnScore.RemoveListeners(this);                                     // everything bound with target `this`
//
// Dispatch runs the listeners in registration order over a snapshot taken when Invoke
// starts: a listener removed during the dispatch still runs in it, one added during it
// does not. Nested dispatch of the same event takes its own snapshot.
// A member listener whose target is an engine object (a component) is skipped once that
// object is destroyed, so a forgotten unsubscription never calls into freed memory.
// Adding allocates; a dispatch allocates nothing.
#include <array>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/Ref.h"

namespace Engine {

// Identifies one callable listener for removal.
struct ListenerToken {
    uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
    bool operator==(const ListenerToken&) const = default;
};

template <class... Args>
class Event {
    static_assert(sizeof...(Args) <= 4, "an event carries at most four arguments");

public:
    using Callback = std::function<void(Args...)>;

    Event() = default;
    // An event belongs to its owner: copies of the owner start with no listeners.
    Event(const Event&) : Event() {}
    Event& operator=(const Event&) { return *this; }

    // A callable listener; `target` (optional) is a key for RemoveListeners(target).
    ListenerToken AddListener(Callback callback, const void* target = nullptr) {
        return Add(std::move(callback), target, MethodKey{});
    }

    // A member listener; its identity is (target, method).
    template <class T, class R>
    ListenerToken AddListener(T* target, R (T::*method)(Args...)) {
        return Add(Bind(target, method), target, KeyOf(method), Alive(target));
    }
    template <class T, class R>
    ListenerToken AddListener(T* target, R (T::*method)(Args...) const) {
        return Add(Bind(target, method), target, KeyOf(method), Alive(target));
    }

    // Adds the member listener unless (target, method) is already registered; true when added.
    template <class T, class M>
    bool AddListenerIfNotPresent(T* target, M method) {
        if (Contains(target, method)) return false;
        AddListener(target, method);
        return true;
    }

    template <class T, class M>
    bool Contains(T* target, M method) const {
        const MethodKey key = KeyOf(method);
        for (const auto& entry : entries_) {
            if (entry->live && entry->target == target && entry->method == key) return true;
        }
        return false;
    }

    bool RemoveListener(const ListenerToken token) {
        return RemoveFirst([&](const Entry& e) { return e.token == token.id; });
    }
    // Removes the first (target, method) registration; true when one was found.
    template <class T, class M>
    bool RemoveListener(T* target, M method) {
        const MethodKey key = KeyOf(method);
        return RemoveFirst([&](const Entry& e) { return e.target == target && e.method == key; });
    }
    // Removes every listener bound with this target (member listeners and keyed callables).
    void RemoveListeners(const void* target) {
        if (target == nullptr) return;
        for (auto& entry : entries_) {
            if (entry->live && entry->target == target) Retire(*entry);
        }
        Settle();
    }
    void RemoveAllListeners() {
        for (auto& entry : entries_) {
            if (entry->live) Retire(*entry);
        }
        Settle();
    }

    int ListenerCount() const {
        int count = 0;
        for (const auto& entry : entries_) count += entry->live ? 1 : 0;
        return count;
    }
    bool HasListeners() const { return ListenerCount() > 0; }

    void Invoke(Args... args) {
        const uint64_t snapshot = clock_;
        const std::size_t count = entries_.size();
        ++dispatchDepth_;
        // Index loop: listeners added meanwhile sit past `count`; entries are heap nodes, so
        // a listener that adds or removes others never moves the one running.
        for (std::size_t i = 0; i < count; ++i) {
            Entry& entry = *entries_[i];
            if (entry.addedAt >= snapshot) continue;
            if (!entry.live && entry.removedAt < snapshot) continue;
            if (entry.watchesTarget && !entry.alive) continue;
            entry.callback(args...);
        }
        --dispatchDepth_;
        Settle();
    }
    void operator()(Args... args) { Invoke(args...); }

private:
    using MethodKey = std::array<unsigned char, 2 * sizeof(void*)>;

    struct Entry {
        Callback callback;
        const void* target = nullptr;
        MethodKey method{};
        Ref<Object> alive;  // the target, for member listeners on engine objects
        bool watchesTarget = false;
        uint64_t token = 0;
        uint64_t addedAt = 0;
        uint64_t removedAt = 0;
        bool live = true;
    };

    template <class M>
    static MethodKey KeyOf(const M method) {
        static_assert(sizeof(M) <= sizeof(MethodKey), "member pointer too large for an event key");
        MethodKey key{};
        std::memcpy(key.data(), &method, sizeof(M));
        return key;
    }
    template <class T, class M>
    static Callback Bind(T* target, const M method) {
        return [target, method](Args... args) { (target->*method)(args...); };
    }
    template <class T>
    static Ref<Object> Alive(T* target) {
        if constexpr (std::is_base_of_v<Object, T>) {
            return Ref<Object>(static_cast<Object*>(target));
        } else {
            return Ref<Object>();
        }
    }

    ListenerToken Add(Callback callback, const void* target, const MethodKey& method, Ref<Object> alive = {}) {
        auto entry = std::make_unique<Entry>();
        entry->callback = std::move(callback);
        entry->target = target;
        entry->method = method;
        entry->watchesTarget = static_cast<bool>(alive);
        entry->alive = std::move(alive);
        entry->token = ++nextToken_;
        entry->addedAt = clock_++;
        entries_.push_back(std::move(entry));
        return ListenerToken{nextToken_};
    }
    template <class P>
    bool RemoveFirst(const P& matches) {
        for (auto& entry : entries_) {
            if (entry->live && matches(*entry)) {
                Retire(*entry);
                Settle();
                return true;
            }
        }
        return false;
    }
    // Marks only; the list shrinks when no dispatch is walking it.
    void Retire(Entry& entry) {
        entry.live = false;
        entry.removedAt = clock_++;
        ++retired_;
    }
    void Settle() {
        if (dispatchDepth_ > 0 || retired_ == 0) return;
        std::erase_if(entries_, [](const std::unique_ptr<Entry>& e) { return !e->live; });
        retired_ = 0;
    }

    std::vector<std::unique_ptr<Entry>> entries_;
    uint64_t clock_ = 1;
    uint64_t nextToken_ = 0;
    int dispatchDepth_ = 0;
    int retired_ = 0;
};

}  // namespace Engine
