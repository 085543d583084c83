#pragma once
// Engine::Fields: the authored fields of a class, declared once beside its members and
// read by every reader of the class (the tree registry, the data-asset readers):
//
//   class CatchLimits {
//   public:
//       float MaximumRange = 0.5f;
//       MinMaxRangeFloat FumbleChance{0.0f, 0.1f};
//       static constexpr auto Fields() {
//           return Engine::Fields<CatchLimits>(Engine::Field("MaximumRange", &CatchLimits::MaximumRange).Positive(),
//                                              Engine::Field("FumbleChance", &CatchLimits::FumbleChance).Within(0, 1));
//       }
//   };
//
// A derived class lists its base's fields first: Engine::Fields<Derived>(Base::Fields(), ...).
// A list names the class that declares it, so a reader can tell a list a class inherited
// unchanged (DeclaresOwnFields), and an aggregate's list must name every one of its members
// (DeclaresEveryMember), which readers assert: a member added and not declared fails the build.
#include <cstddef>
#include <limits>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>

namespace Engine {

// What a reader checks of a field's value besides its type. Bounds apply to numbers, and to
// each end of a range.
struct FieldRule {
    bool Required = false;
    double Minimum = -std::numeric_limits<double>::infinity();
    double Maximum = std::numeric_limits<double>::infinity();
    bool MinimumExclusive = false;

    constexpr bool Bounded() const {
        return Minimum != -std::numeric_limits<double>::infinity() || Maximum != std::numeric_limits<double>::infinity();
    }
    constexpr bool Admits(const double value) const {
        return (MinimumExclusive ? value > Minimum : value >= Minimum) && value <= Maximum;
    }
};

template <class T, class M>
struct FieldDecl {
    using Class = T;
    using Member = M;
    std::string_view Name;
    M T::*Pointer;
    FieldRule Rule{};

    constexpr FieldDecl Required() const {
        FieldDecl d = *this;
        d.Rule.Required = true;
        return d;
    }
    // minimum <= value <= maximum.
    constexpr FieldDecl Within(const double minimum, const double maximum) const {
        FieldDecl d = *this;
        d.Rule.Minimum = minimum;
        d.Rule.Maximum = maximum;
        d.Rule.MinimumExclusive = false;
        return d;
    }
    // 0 < value <= maximum.
    constexpr FieldDecl Positive(const double maximum = std::numeric_limits<double>::infinity()) const {
        FieldDecl d = Within(0.0, maximum);
        d.Rule.MinimumExclusive = true;
        return d;
    }
};

template <class T, class M>
constexpr FieldDecl<T, M> Field(const std::string_view name, M T::*pointer) {
    return {name, pointer, {}};
}

template <class Owner, class Tuple>
struct FieldList {
    using OwnerType = Owner;
    static constexpr std::size_t Count = std::tuple_size_v<Tuple>;
    Tuple Items;
};

template <class X>
struct IsFieldList : std::false_type {};
template <class Owner, class Tuple>
struct IsFieldList<FieldList<Owner, Tuple>> : std::true_type {};

namespace FieldDetail {
template <class X>
constexpr auto AsTuple(const X& x) {
    if constexpr (IsFieldList<X>::value) {
        return x.Items;
    } else {
        return std::tuple<X>(x);
    }
}

// Converts to any member type, to count an aggregate's members by how many it takes.
struct AnyMember {
    template <class U>
    constexpr operator U() const noexcept;
};

template <class T, class... A>
constexpr std::size_t AggregateMemberCount() {
    if constexpr (requires { T{A{}..., AnyMember{}}; }) {
        return AggregateMemberCount<T, A..., AnyMember>();
    } else {
        return sizeof...(A);
    }
}
}  // namespace FieldDetail

// The field list of Owner: field declarations and, first, the lists of its bases.
template <class Owner, class... Parts>
constexpr auto Fields(const Parts&... parts) {
    auto items = std::tuple_cat(FieldDetail::AsTuple(parts)...);
    return FieldList<Owner, decltype(items)>{items};
}

template <class T>
concept HasFields = requires { T::Fields(); } && IsFieldList<decltype(T::Fields())>::value;

// The field list of Owner after its base's, if the base declares one: a class declares only its
// own fields and keeps whatever its base adds later.
template <class Owner, class Base, class... Parts>
constexpr auto FieldsAfter(const Parts&... parts) {
    if constexpr (HasFields<Base>) {
        return Fields<Owner>(Base::Fields(), parts...);
    } else {
        return Fields<Owner>(parts...);
    }
}

// Whether T declares a list of its own rather than inheriting its base's.
template <HasFields T>
constexpr bool DeclaresOwnFields() {
    return std::is_same_v<typename decltype(T::Fields())::OwnerType, T>;
}

// Whether T's list names as many fields as T has members (always true of a class that is
// not an aggregate, whose members cannot be counted).
template <HasFields T>
constexpr bool DeclaresEveryMember() {
    if constexpr (std::is_aggregate_v<T>) {
        return decltype(T::Fields())::Count == FieldDetail::AggregateMemberCount<T>();
    } else {
        return true;
    }
}

// Calls visit(decl) for each field of list, in declared order.
template <class List, class Visit>
constexpr void ForEachField(const List& list, Visit&& visit) {
    std::apply([&](const auto&... decl) { (visit(decl), ...); }, list.Items);
}

}  // namespace Engine

// ENGINE_FIELDS(Class, member...) declares Class::Fields() with one field a member, named as the
// member is; ENGINE_FIELDS_AFTER(Class, Base, member...) puts Base's list first when Base has one.
// A field with a rule (bounds, required) is declared with Engine::Field in full instead.
#define ENGINE_FIELDS(Class, ...) \
    static constexpr auto Fields() { return ::Engine::Fields<Class>(ENGINE_FIELD_LIST_(Class, __VA_ARGS__)); }
#define ENGINE_FIELDS_AFTER(Class, Base, ...) \
    static constexpr auto Fields() { return ::Engine::FieldsAfter<Class, Base>(ENGINE_FIELD_LIST_(Class, __VA_ARGS__)); }

#define ENGINE_FIELD_OF_(Class, member) ::Engine::Field(#member, &Class::member)
#define ENGINE_FIELD_LIST_(Class, ...) __VA_OPT__(ENGINE_EXPAND_(ENGINE_FIELD_LIST_STEP_(Class, __VA_ARGS__)))
#define ENGINE_FIELD_LIST_STEP_(Class, member, ...) \
    ENGINE_FIELD_OF_(Class, member) __VA_OPT__(, ENGINE_FIELD_LIST_AGAIN_ ENGINE_PARENS_(Class, __VA_ARGS__))
#define ENGINE_FIELD_LIST_AGAIN_() ENGINE_FIELD_LIST_STEP_
#define ENGINE_PARENS_ ()
#define ENGINE_EXPAND_(...) ENGINE_EXPAND4_(ENGINE_EXPAND4_(ENGINE_EXPAND4_(ENGINE_EXPAND4_(__VA_ARGS__))))
#define ENGINE_EXPAND4_(...) ENGINE_EXPAND1_(ENGINE_EXPAND1_(ENGINE_EXPAND1_(ENGINE_EXPAND1_(__VA_ARGS__))))
#define ENGINE_EXPAND1_(...) __VA_ARGS__
