#pragma once
// TeamRef and PlayerRef: the weak handles through which the match, its messages and the tree
// variables of every layer hold a side or a player.
//
// The match sees only the interface (`Interface()`); it never names the class that implements
// it. That class (one per interface) lives in a library above and declares itself, beside its
// own definition, as the handle's concrete type:
//
//   template <> struct ConcreteParticipant<IMatchPlayer> { using Type = Player; };
//
// Code that sees that declaration reads the handle as the concrete object (`->`, `Get()`, and
// conversions to `Player*` and `Engine::Ref<Player>`); code that does not, fails to compile
// there instead of reaching up at link time.
//
//   PlayerRef carrier = ball->GetPossessionPlayer();
//   if (IMatchPlayer* const player = carrier.Interface()) player->DepossessBall();   // match/
//   carrier->GetMotion();                                                             // players/ and up
#include <concepts>
#include <cstddef>
#include <type_traits>

#include "engine/Component.h"
#include "engine/Ref.h"

namespace RugbyBase {

// The one class implementing interface I; declared by that class's own library.
template <class I>
struct ConcreteParticipant;

template <class I>
class ParticipantRef {
public:
    ParticipantRef() = default;
    ParticipantRef(std::nullptr_t) {}  // NOLINT: implicit on purpose, like a pointer
    template <class T>
        requires(std::derived_from<T, I> && std::derived_from<T, Engine::Component>)
    ParticipantRef(T* const object)  // NOLINT: a component pointer makes its handle
        : _component(object), _object(object) {}
    template <class T>
        requires(std::derived_from<T, I> && std::derived_from<T, Engine::Component>)
    ParticipantRef(const Engine::Ref<T>& object) : ParticipantRef(object.Get()) {}  // NOLINT

    // The interface, or null when none was set or the component has been destroyed.
    I* Interface() const { return _component ? _object : nullptr; }

    // The concrete object; only where its class is declared as the concrete type.
    template <class J = I>
    typename ConcreteParticipant<J>::Type* Get() const {
        return static_cast<typename ConcreteParticipant<J>::Type*>(Interface());
    }
    template <class J = I>
    typename ConcreteParticipant<J>::Type* operator->() const {
        return Get<J>();
    }
    template <class J = I>
    typename ConcreteParticipant<J>::Type& operator*() const {
        return *Get<J>();
    }
    template <class T>
        requires std::derived_from<T, I>
    operator T*() const {  // NOLINT: reads like the pointer it stands for
        return static_cast<T*>(Interface());
    }
    template <class T>
        requires std::derived_from<T, I>
    operator Engine::Ref<T>() const {  // NOLINT
        return Engine::Ref<T>(static_cast<T*>(Interface()));
    }

    // The object as T, checked: null when it is absent or not a T.
    template <class T>
        requires std::derived_from<T, I>
    T* As() const {
        return dynamic_cast<T*>(Interface());
    }

    explicit operator bool() const { return Interface() != nullptr; }
    void Reset() { *this = ParticipantRef(); }

    // Two handles are equal when they name the same live object or are both absent.
    bool operator==(const ParticipantRef& other) const { return Interface() == other.Interface(); }
    bool operator==(std::nullptr_t) const { return Interface() == nullptr; }
    // Whether this names `object` and it is alive: Interface() == object for a non-null object,
    // with the stored pointer compared first, so a search down a list reads no liveness for
    // the handles it passes over.
    bool Names(const I* const object) const { return object != nullptr && _object == object && _component; }
    // The very same handle: the same object through the same pointer, or both empty.
    bool IsSameHandle(const ParticipantRef& other) const {
        return _object == other._object && _component.IsSameHandle(other._component);
    }
    template <class T>
        requires std::derived_from<T, I>
    bool operator==(const Engine::Ref<T>& other) const {
        return Interface() == static_cast<I*>(other.Get());
    }
    // T deduced with its constness, so a plain pointer matches exactly.
    template <class T>
        requires std::derived_from<std::remove_cv_t<T>, I>
    bool operator==(T* const other) const {
        return Interface() == static_cast<const I*>(other);
    }

private:
    Engine::Ref<Engine::Component> _component;
    I* _object = nullptr;
};

class IMatchTeam;
class IMatchPlayer;
using TeamRef = ParticipantRef<IMatchTeam>;
using PlayerRef = ParticipantRef<IMatchPlayer>;

}  // namespace RugbyBase
