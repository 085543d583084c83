/*
 * Maps handles to shared objects with a reference count: Add makes an entry, Find and Retain work
 * on live ones, and the Release that brings the count to zero removes it. The map is touched only
 * under the mutex, but dropped objects are destroyed after it is let go: the mutex is not
 * recursive, so a destructor that came back here would deadlock.
 */
#include "Registry.h"

#include <utility>
#include <vector>

namespace LatticeNative {

Registry& Registry::Instance() {
    static Registry* const registry = new Registry();  // outlives static destruction, like the library
    return *registry;
}

LatticeHandle Registry::Add(std::shared_ptr<Object> object, const int32_t references) {
    const std::lock_guard lock(mutex_);
    // Handles step by 16 so they look like aligned pointers and are never reused.
    next_ += 16;
    // The handle is written before the next line moves the pointer away and leaves it empty. The
    // first handle given out is 0x10010, so zero can stand for no object.
    object->handle_ = next_;
    entries_.emplace(next_, Entry{std::move(object), references});
    return next_;
}

std::shared_ptr<Object> Registry::Find(const LatticeHandle handle) {
    if (handle == 0) return nullptr;
    const std::lock_guard lock(mutex_);
    const auto it = entries_.find(handle);
    // The caller gets its own shared pointer, so the object stays alive in its hands even if
    // another thread releases the handle next.
    return it == entries_.end() ? nullptr : it->second.object;
}

intptr_t Registry::Retain(const LatticeHandle handle) {
    const std::lock_guard lock(mutex_);
    const auto it = entries_.find(handle);
    if (it == entries_.end()) return -1;
    return ++it->second.references;
}

intptr_t Registry::Release(const LatticeHandle handle) {
    std::shared_ptr<Object> last;  // destroyed outside the lock: its destructor may release others
    intptr_t left = -1;
    {
        const std::lock_guard lock(mutex_);
        const auto it = entries_.find(handle);
        if (it == entries_.end()) return -1;
        left = --it->second.references;
        if (left <= 0) {
            last = std::move(it->second.object);
            entries_.erase(it);
            left = 0;
        }
    }
    return left;
}

int32_t Registry::LiveCount() {
    const std::lock_guard lock(mutex_);
    return static_cast<int32_t>(entries_.size());
}

void Registry::Clear() {
    // Emptied into a local declared outside the block, so the objects die after the lock is
    // released.
    std::unordered_map<LatticeHandle, Entry> dropped;
    {
        const std::lock_guard lock(mutex_);
        dropped.swap(entries_);
    }
}

}  // namespace LatticeNative
