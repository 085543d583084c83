#pragma once
// Lattice::Helpers::CloudEvent<Args...>: the events of the cloud wrappers. Handlers are
// added and removed from any thread: each change swaps in a new handler list with a
// compare-and-swap, retried until it succeeds, so concurrent changes never lose each other.
// Raising reads the list once and calls its handlers in the order they were added.
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace Lattice::Helpers {

template <class... Args>
class CloudEvent {
public:
    using Handler = std::function<void(Args...)>;
    // Identifies one added handler for removal; 0 is none.
    using Token = uint64_t;

    Token Add(Handler handler) {
        const Token token = nextToken_.fetch_add(1) + 1;
        Change([&](List& list) { list.push_back(Entry{token, handler}); });
        return token;
    }
    void Remove(const Token token) {
        Change([&](List& list) { std::erase_if(list, [&](const Entry& entry) { return entry.token == token; }); });
    }
    bool HasHandlers() const {
        const auto list = handlers_.load();
        return list && !list->empty();
    }
    void Invoke(Args... args) const {
        const auto list = handlers_.load();
        if (!list) return;
        for (const Entry& entry : *list) entry.handler(args...);
    }

private:
    struct Entry {
        Token token;
        Handler handler;
    };
    using List = std::vector<Entry>;

    template <class Edit>
    void Change(Edit&& edit) {
        auto current = handlers_.load();
        for (;;) {
            auto next = std::make_shared<List>(current ? *current : List{});
            edit(*next);
            if (handlers_.compare_exchange_weak(current, std::shared_ptr<const List>(std::move(next)))) return;
        }
    }

    std::atomic<std::shared_ptr<const List>> handlers_;
    std::atomic<Token> nextToken_{0};
};

// A class event's built-in first handler: raises the same-named event of the object given.
template <class T>
std::function<void(std::shared_ptr<T>)> RaiseOwnEvent(CloudEvent<> T::*const event) {
    return [event](const std::shared_ptr<T>& object) {
        if (object && ((*object).*event).HasHandlers()) ((*object).*event).Invoke();
    };
}

// The callback of a native event that carries one handle: the class event raised with the
// handle's wrapper, and only when it has handlers, so no wrapper is made for nobody.
template <class T>
std::function<void(intptr_t)> ForwardHandle(CloudEvent<std::shared_ptr<T>>& event, std::shared_ptr<T> (*const wrapperOf)(intptr_t)) {
    return [&event, wrapperOf](const intptr_t handle) {
        if (event.HasHandlers()) event.Invoke(wrapperOf(handle));
    };
}

}  // namespace Lattice::Helpers
