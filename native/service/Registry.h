#pragma once
// The handle registry of the service library: every object the library hands across the
// boundary is registered here under a handle that is never reused, so a stale or forged
// handle finds nothing instead of touching freed memory. Objects are reference counted:
// the library holds one reference of everything it keeps, and each R result one more for
// the caller. All access is under the registry's own lock, so release is thread-safe.
#include <cstdint>
#include <memory>
#include <mutex>
#include <unordered_map>

#include "LatticeBridge.h"

namespace LatticeNative {

class Object {
public:
    virtual ~Object() = default;
    LatticeHandle Handle() const { return handle_; }

private:
    friend class Registry;
    LatticeHandle handle_ = 0;
};

class Registry {
public:
    static Registry& Instance();

    // Registers a new object carrying `references` references; returns its handle.
    LatticeHandle Add(std::shared_ptr<Object> object, int32_t references = 1);
    // The object of a live handle, or null (zero, unknown, released or of another type).
    template <class T>
    std::shared_ptr<T> Get(const LatticeHandle handle) {
        return std::dynamic_pointer_cast<T>(Find(handle));
    }
    std::shared_ptr<Object> Find(LatticeHandle handle);
    // Both return the references left, or -1 for a handle that is not live.
    intptr_t Retain(LatticeHandle handle);
    intptr_t Release(LatticeHandle handle);
    int32_t LiveCount();
    // Drops every object (teardown).
    void Clear();

private:
    struct Entry {
        std::shared_ptr<Object> object;
        int32_t references = 0;
    };
    std::mutex mutex_;
    std::unordered_map<LatticeHandle, Entry> entries_;
    LatticeHandle next_ = 0x10000;
};

// Shorthand for the registry's typed look-up.
template <class T>
std::shared_ptr<T> Lookup(const LatticeHandle handle) {
    return Registry::Instance().Get<T>(handle);
}

}  // namespace LatticeNative
