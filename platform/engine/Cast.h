#pragma once
// Engine::CachedCast<To>(from): dynamic_cast for per-frame paths.
//
// A dynamic_cast walks the class hierarchy and compares type names on every call. Its
// answer depends only on the dynamic type of the object and on which subobject `from`
// points at, so each call site remembers the answers it has found (a few dynamic types,
// the oldest replaced first); a remembered cast costs a typeid read and a compare.
// Same results as dynamic_cast, null included. Not for objects under construction or
// destruction in hierarchies with virtual bases (there the offsets differ from those of
// the complete object).
#include <cstddef>
#include <type_traits>
#include <typeinfo>

namespace Engine {

namespace Detail {

struct CastMemo {
    const std::type_info* type = nullptr;  // the dynamic type
    std::ptrdiff_t source = 0;             // offset of the source subobject in the object
    std::ptrdiff_t result = 0;             // offset of the cast's result in the object
    bool found = false;                    // false: the cast gives null
};

}  // namespace Detail

template <class To, class From>
To* CachedCast(From* const from) {
    static_assert(std::is_polymorphic_v<From>, "CachedCast needs a polymorphic source type");
    static_assert(std::is_const_v<To> || !std::is_const_v<From>, "CachedCast cannot cast away const");
    if (from == nullptr) return nullptr;
    constexpr int kMemos = 4;
    static thread_local Detail::CastMemo memos[kMemos];
    static thread_local int next = 0;

    const std::type_info* const type = &typeid(*from);
    const char* const whole = static_cast<const char*>(dynamic_cast<const void*>(from));
    const std::ptrdiff_t source = reinterpret_cast<const char*>(from) - whole;
    for (const Detail::CastMemo& memo : memos) {
        if (memo.type != type || memo.source != source) continue;
        if (!memo.found) return nullptr;
        return reinterpret_cast<To*>(const_cast<char*>(whole) + memo.result);
    }
    To* const cast = dynamic_cast<To*>(from);
    Detail::CastMemo& memo = memos[next];
    next = (next + 1) % kMemos;
    memo.type = type;
    memo.source = source;
    memo.found = cast != nullptr;
    memo.result = cast != nullptr ? reinterpret_cast<const char*>(cast) - whole : 0;
    return cast;
}

}  // namespace Engine
