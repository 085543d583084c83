#pragma once
// The one table of per-type execution priorities. Per-frame, late and fixed hooks run
// in ascending priority; equal priorities run in creation order, so runs repeat exactly.
// A type missing from the table has priority 0. The table (ExecutionOrder.cpp) names
// types by their qualified C++ name ("RugbyBase::Match"), so it needs no game headers.
#include <cstddef>
#include <string_view>

namespace Engine::ExecutionOrder {

// The priority of the type named `qualifiedTypeName`.
int Of(std::string_view qualifiedTypeName);

// The qualified name of T as the compiler spells it ("RugbyBase::Match").
template <class T>
constexpr std::string_view TypeName() {
    constexpr std::string_view pretty = __PRETTY_FUNCTION__;
    constexpr std::string_view marker = "T = ";
    constexpr std::size_t begin = pretty.find(marker) + marker.size();
    constexpr std::size_t end = pretty.find_first_of(";]", begin);
    return pretty.substr(begin, end - begin);
}

template <class T>
int Of() {
    return Of(TypeName<T>());
}

// Tests only: gives a type a priority until Engine::Reset().
void OverrideForTests(std::string_view qualifiedTypeName, int priority);

}  // namespace Engine::ExecutionOrder
