#pragma once
// Pieces shared by the economy's wrappers: kept counts, index slots that never grow a kept
// count, the range test, texts of values in listings, and the not-found error.
#include <charconv>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "bridge/Caches.h"
#include "bridge/Exceptions.h"
#include "bridge/HXObject.h"

namespace Lattice {

// A text that must be given was not.
class ArgumentNullException : public ArgumentException {
public:
    explicit ArgumentNullException(std::string paramName) : ArgumentException("Value cannot be null.", std::move(paramName)) {}
};

namespace Economy {

// Durations of the economy cross as whole seconds.
using TimeSpan = std::chrono::seconds;

namespace Detail {

// The count of a list cache: asked of the library while it is 0, then kept.
template <class T, class Count>
int32_t KeptCount(Helpers::ObjectListCache<T>& cache, Count&& count) {
    if (cache.Capacity() == 0) {
        const int32_t asked = count();
        if (asked > 0) cache.Reserve(asked);
    }
    return cache.Capacity();
}

// The wrapper at an index: a filled slot as it is, else made now. Only a place inside the
// kept count is filled, so a lookup while the count is 0 leaves the count at 0.
template <class T, class Make>
std::shared_ptr<T> Slot(Helpers::ObjectListCache<T>& cache, const int32_t index, Make&& make) {
    if (index >= 0 && index < cache.Count() && cache[index]) return cache[index];
    std::shared_ptr<T> made = make();
    if (made && index >= 0 && index < cache.Capacity()) cache.Set(index, made);
    return made;
}

// The one wrapper of a handle among those kept by ID, else a new one kept under its own ID;
// none for handle 0.
template <class T>
std::shared_ptr<T> ByHandle(Helpers::ObjectStringDictionaryCache<T>& dictionary, const intptr_t handle) {
    if (auto found = dictionary.GetCachedObject(handle)) return found;
    auto made = Helpers::HXObjectExtensions::SafeNull(std::make_shared<T>(handle, false));
    if (made) dictionary.SetCachedObject(made->ID().value_or(std::string()), made);
    return made;
}

inline void CheckIndex(const char* parameter, const int32_t index, const int32_t count) {
    Helpers::Exceptions::CheckForValidRange(parameter, index, 0, count > 1 ? count - 1 : 0);
}

[[noreturn]] inline void NotFound(const std::string& parameter, const std::string_view id) {
    Helpers::Exceptions::CreateThrowBadIDExceptionAction(parameter, std::string(id))();
    throw ArgumentException("", parameter);  // not reached
}

inline std::string Flag(const bool value) { return value ? "True" : "False"; }

// The shortest text that reads back as the same float ("1", "1.5").
inline std::string FloatText(const float value) {
    char text[32];
    const auto result = std::to_chars(text, text + sizeof(text), value);
    return std::string(text, result.ptr);
}

// "[d.]hh:mm:ss", with a leading "-" for a negative span.
std::string SpanText(TimeSpan span);

inline std::optional<std::string> BorrowedUTF8(const char* text) { return Types::NativeUTF8String::ConvertFromNativeUTF8(text, false); }

}  // namespace Detail
}  // namespace Economy
}  // namespace Lattice
