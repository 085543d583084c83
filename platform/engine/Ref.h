#pragma once
// Engine::Object, the base of scene objects and components, and Engine::Ref<T>, the weak
// handle through which game code stores them.
//
// A Ref reads as absent (null, false, == nullptr) from the moment its object is destroyed,
// through every copy at once; it never dangles. Ref<T> works with a forward-declared T
// (a lower layer may hold Ref<Team> without seeing Team), except where it converts from T*.
//
//   Engine::Ref<Director> director = generator->Build();
//   if (director) director->EndDirector(...);
//   Engine::Destroy(director->GetGameObject());   // at the end of the frame: director reads absent
//
// Single-threaded: the handle's count is not atomic.
#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <utility>

namespace Engine {

class Object;

namespace Detail {
// Shared by an object and every Ref to it; outlives the object while Refs remain.
struct Life {
    Object* object = nullptr;  // null once the object is destroyed
    uint32_t count = 1;        // Refs, plus one for the living object
};
inline void Retain(Life* life) { if (life) ++life->count; }
void FreeLife(Life* life);  // out of line: keeps the compiler's use-after-free analysis quiet
inline void Release(Life* life) { if (life && --life->count == 0) FreeLife(life); }
}  // namespace Detail

// Base of everything that can be destroyed and referred to weakly.
class Object {
public:
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object();

    // Unique among the objects of a run, in creation order, never reused (until Engine::Reset).
    int32_t GetInstanceID() const { return instanceId_; }
    // True until the object is destroyed (deferred destruction marks it first, see IsDestroying).
    bool IsAlive() const { return life_->object != nullptr; }
    // Destroy() was called and the object goes at the end of the frame.
    bool IsDestroying() const { return destroying_; }

protected:
    Object();

private:
    friend struct ObjectAccess;
    template <class T> friend class Ref;
    Detail::Life* life_;
    int32_t instanceId_;
    bool destroying_ = false;
    bool tearingDown_ = false;  // its destruction hooks are running
};

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}  // NOLINT: implicit on purpose, like a pointer
    Ref(T* object) : ptr_(object) {  // NOLINT
        if (object) {
            life_ = static_cast<const Object*>(object)->life_;
            Detail::Retain(life_);
        }
    }
    Ref(const Ref& other) : life_(other.life_), ptr_(other.ptr_) { Detail::Retain(life_); }
    Ref(Ref&& other) noexcept : life_(std::exchange(other.life_, nullptr)), ptr_(std::exchange(other.ptr_, nullptr)) {}
    template <class U>
        requires std::is_convertible_v<U*, T*>
    Ref(const Ref<U>& other) : life_(other.life_), ptr_(other.ptr_) {  // NOLINT
        Detail::Retain(life_);
    }
    ~Ref() { Detail::Release(life_); }
    Ref& operator=(Ref other) noexcept {
        std::swap(life_, other.life_);
        std::swap(ptr_, other.ptr_);
        return *this;
    }

    // The object, or null when none was set or it has been destroyed.
    T* Get() const { return life_ && life_->object ? ptr_ : nullptr; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    operator T*() const { return Get(); }  // NOLINT: reads like the pointer it stands for

    void Reset() { *this = Ref(); }

    // Two handles are equal when they name the same live object or are both absent.
    template <class U>
    bool operator==(const Ref<U>& other) const { return Get() == other.Get(); }
    bool operator==(std::nullptr_t) const { return Get() == nullptr; }
    // The very same handle: the same object through the same pointer, or both empty.
    bool IsSameHandle(const Ref& other) const { return life_ == other.life_ && ptr_ == other.ptr_; }

    // A handle of a related type; absent when the object is not a U.
    template <class U>
    Ref<U> As() const {
        Ref<U> result;
        if (U* const cast = dynamic_cast<U*>(Get())) result = Ref<U>(cast);
        return result;
    }

private:
    template <class U> friend class Ref;
    Detail::Life* life_ = nullptr;
    T* ptr_ = nullptr;
};

}  // namespace Engine
