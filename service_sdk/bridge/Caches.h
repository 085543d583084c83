#pragma once
// Lattice::Helpers: the wrapper caches. They keep exactly one wrapper per native object
// and read each unchanging property of a native object once. Wrappers are shared_ptr; a
// wrapper is found by handle by comparing handles, and two wrappers are the same only when
// they are the same object. Main thread only: none of these takes a lock.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <unordered_map>
#include <vector>

#include "bridge/HXObject.h"

namespace Lattice::Helpers {

struct IntEqualityComparer {
    bool operator()(const int32_t x, const int32_t y) const { return x == y; }
    std::size_t operator()(const int32_t obj) const { return static_cast<std::size_t>(static_cast<uint32_t>(obj)); }
    bool Equals(const int32_t x, const int32_t y) const { return x == y; }
    int32_t GetHashCode(const int32_t obj) const { return obj; }
};

// An inclusive pair of bounds.
template <class T>
struct Range {
    Range(T minimum, T maximum) : Minimum(std::move(minimum)), Maximum(std::move(maximum)) {}
    T Minimum;
    T Maximum;
    std::string ToString() const { return Text(Minimum) + "-" + Text(Maximum); }

private:
    template <class U>
    static std::string Text(const U& value) {
        if constexpr (std::is_arithmetic_v<U>) return std::to_string(value);
        else return value ? value->ToString() : std::string();
    }
};

class FieldCache {
public:
    // An optional value (or text): read once when the field is empty; an answer without a
    // value is asked for again at the next read.
    template <class T, class Delegate>
    static T GetSetValue(std::optional<T>& field, Delegate&& setValueDelegate) {
        if (!field) field = setValueDelegate();
        return field ? *field : T();
    }
    // A text: the same, returning the optional as it is.
    template <class Delegate>
    static std::optional<std::string> GetSetValue(std::optional<std::string>& field, Delegate&& setValueDelegate) {
        if (!field) field = setValueDelegate();
        return field;
    }
    // A wrapper: a missing one is asked for again at the next read.
    template <class T, class Delegate>
    static std::shared_ptr<T> GetSetValue(std::shared_ptr<T>& field, Delegate&& setValueDelegate) {
        if (!field) field = setValueDelegate();
        return field;
    }
};

template <class TKey, class T, class Hash = std::hash<TKey>, class Equal = std::equal_to<TKey>>
class DictionaryCache {
public:
    using ObjectDelegate = std::function<T(const TKey&)>;
    using ObjectToKeyDelegate = std::function<TKey(const T&)>;

    DictionaryCache() = default;
    explicit DictionaryCache(const Equal& comparer) : cachedObjects_(0, Hash(), comparer) {}

    T SetCachedObject(const TKey& key, T value) {
        cachedObjects_[key] = value;
        return value;
    }
    T SetCachedObject(T value, const ObjectToKeyDelegate& keyDelegate) { return SetCachedObject(keyDelegate(value), value); }
    // A stored result of none is returned as it is: the delegate runs once per key.
    T GetOrSetCachedObject(const TKey& key, const ObjectDelegate& setDelegate) {
        if (const auto it = cachedObjects_.find(key); it != cachedObjects_.end()) return it->second;
        T value = setDelegate(key);
        cachedObjects_[key] = value;
        return value;
    }
    bool RemoveCachedObject(const TKey& key) { return cachedObjects_.erase(key) > 0; }
    void ClearCache() { cachedObjects_.clear(); }
    // A missing key is std::out_of_range (key not found).
    const T& operator[](const TKey& key) const { return cachedObjects_.at(key); }
    void Set(const TKey& key, T value) { cachedObjects_[key] = std::move(value); }
    std::size_t Count() const { return cachedObjects_.size(); }
    bool ContainsKey(const TKey& key) const { return cachedObjects_.contains(key); }

protected:
    std::unordered_map<TKey, T, Hash, Equal> cachedObjects_;
};

// Wrappers by a key taken from the wrapper, also found by handle.
template <class TKey, class T>
class ObjectDictionaryCache : public DictionaryCache<TKey, std::shared_ptr<T>> {
public:
    using Pointer = std::shared_ptr<T>;
    using ConstructorDelegate = std::function<Pointer(intptr_t)>;
    using Base = DictionaryCache<TKey, Pointer>;
    using Base::Base;
    using Base::GetOrSetCachedObject;

    Pointer GetCachedObject(const intptr_t handle) const {
        for (const auto& [key, value] : this->cachedObjects_) {
            if (value && value->Ptr() == handle) return value;
        }
        return nullptr;
    }
    Pointer GetOrSetCachedObject(const intptr_t handle, const ConstructorDelegate& constructorDelegate,
                                 const typename Base::ObjectToKeyDelegate& keyDelegate) {
        if (Pointer found = GetCachedObject(handle)) return found;
        Pointer made = constructorDelegate(handle);
        if (made) this->SetCachedObject(keyDelegate(made), made);
        return made;
    }
};

// Wrappers by a name the library looks up; a name whose answer was none keeps answering none.
template <class T>
class ObjectStringDictionaryCache : public ObjectDictionaryCache<std::string, T> {
public:
    using Pointer = std::shared_ptr<T>;
    using NativeUTF8StringDelegate = std::function<Pointer(const Types::NativeUTF8String&)>;
    using HXStringDelegate = std::function<Pointer(const std::shared_ptr<Types::HXString>&)>;

    Pointer GetOrSetCachedObject(const std::string& key, const NativeUTF8StringDelegate& setDelegate) {
        return ObjectDictionaryCache<std::string, T>::GetOrSetCachedObject(key, [&](const std::string& name) {
            const Types::NativeUTF8String text(name);  // released after the call, whatever happens
            return setDelegate(text);
        });
    }
    Pointer GetOrSetCachedObject(const std::string& key, const HXStringDelegate& setDelegate) {
        return ObjectDictionaryCache<std::string, T>::GetOrSetCachedObject(
            key, [&](const std::string& name) { return setDelegate(std::make_shared<Types::HXString>(name)); });
    }
};

// Wrappers by index in a native collection; a filled slot is never refreshed.
template <class T>
class ObjectListCache {
public:
    using Pointer = std::shared_ptr<T>;
    using ObjectDelegate = std::function<Pointer(int32_t)>;

    int32_t Count() const { return static_cast<int32_t>(cachedObjects_.size()); }
    int32_t Capacity() const { return capacity_; }
    void Reserve(const int32_t capacity) {
        if (capacity < Count()) throw std::out_of_range("capacity");
        capacity_ = capacity;
        cachedObjects_.reserve(static_cast<std::size_t>(capacity));
        cachedObjects_.resize(static_cast<std::size_t>(capacity));
    }
    Pointer GetOrSetCachedObject(const int32_t index, const ObjectDelegate& setDelegate) {
        if (index < 0) return nullptr;
        if (index >= Count()) Reserve(index + 1);
        Pointer& slot = cachedObjects_[static_cast<std::size_t>(index)];
        if (!slot) slot = setDelegate(index);
        return slot;
    }
    Pointer SetCachedObject(const int32_t index, Pointer value) {
        Set(index, value);
        return value;
    }
    const Pointer& operator[](const int32_t index) const {
        if (index < 0 || index >= Count()) throw std::out_of_range("index");
        return cachedObjects_[static_cast<std::size_t>(index)];
    }
    void Set(const int32_t index, Pointer value) {
        if (index < 0) throw std::out_of_range("index");
        if (index >= Count()) Reserve(index + 1);
        cachedObjects_[static_cast<std::size_t>(index)] = std::move(value);
    }
    void RemoveCachedObject(const int32_t index) {
        if (index >= 0 && index < Count()) cachedObjects_[static_cast<std::size_t>(index)] = nullptr;
    }
    void ClearCache() { cachedObjects_.clear(); }

private:
    std::vector<Pointer> cachedObjects_;
    int32_t capacity_ = 0;
};

// Wrappers of objects that come in native lists; with tracking, a full pass between a mark
// and a purge leaves exactly the wrappers it saw, in its order.
template <class T>
class ObjectFlatCache {
public:
    using Pointer = std::shared_ptr<T>;
    using ConstructorDelegate = std::function<Pointer(intptr_t)>;

    explicit ObjectFlatCache(const bool trackOldCache) {
        if (trackOldCache) recachedObjects_.emplace();
    }

    Pointer GetOrAddCachedObject(const intptr_t handle, const ConstructorDelegate& constructorDelegate) {
        Pointer found = GetCachedObject(handle);
        if (!found) {
            found = constructorDelegate(handle);
            if (found) AddCachedObject(found);
        }
        if (recachedObjects_ && found &&
            std::find(recachedObjects_->begin(), recachedObjects_->end(), found) == recachedObjects_->end()) {
            recachedObjects_->push_back(found);
        }
        return found;
    }
    void MarkOldCache() {
        if (recachedObjects_) recachedObjects_->clear();
    }
    void PurgeOldCache() {
        if (recachedObjects_) cachedObjects_ = *recachedObjects_;
    }
    void ClearCache() {
        cachedObjects_.clear();
        if (recachedObjects_) recachedObjects_->clear();
    }
    std::size_t Count() const { return cachedObjects_.size(); }

private:
    Pointer AddCachedObject(Pointer value) {
        if (!GetCachedObject(value->Ptr())) cachedObjects_.push_back(value);
        return value;
    }
    Pointer GetCachedObject(const intptr_t handle) const {
        for (const Pointer& wrapper : cachedObjects_) {
            if (wrapper && wrapper->Ptr() == handle) return wrapper;
        }
        return nullptr;
    }

    std::vector<Pointer> cachedObjects_;
    std::optional<std::vector<Pointer>> recachedObjects_;
};

}  // namespace Lattice::Helpers
