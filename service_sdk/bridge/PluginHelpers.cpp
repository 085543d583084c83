/*
 * Converts values that cross the native boundary: texts to and from malloc'd buffers, handle
 * arrays to vectors, and times to and from seconds counted from 2001. Buffers made here go back
 * through FreeUTF8Bytes, whereas memory handed out by the library goes back through the library's
 * own free entries, so each allocator gets its own memory.
 */
#include "bridge/PluginHelpers.h"

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <stdexcept>

#include "bridge/NativeLibrary.h"
#include "service/LatticeText.h"

namespace Lattice {

const DateTime PluginHelpers::VARNEL_EPOCH =
    std::chrono::time_point_cast<std::chrono::microseconds>(std::chrono::sys_days{std::chrono::year{2001} / 1 / 1});

std::vector<intptr_t> NativeObjectSequence::Copy() const {
    // A null pointer or a zero or negative length gives an empty vector, so the pointer arithmetic
    // below sees only a real range.
    if (pointer_ == nullptr || length_ <= 0) return {};
    return std::vector<intptr_t>(pointer_, pointer_ + length_);
}

char* PluginHelpers::MarshalToUTF8Bytes(const std::optional<std::string_view>& stringValue) {
    if (!stringValue) return nullptr;
    auto* const buffer = static_cast<char*>(std::malloc(stringValue->size() + 1));
    if (buffer == nullptr) throw std::bad_alloc();
    // An empty view may carry a null data pointer, which memcpy must not be given even for zero
    // bytes.
    if (!stringValue->empty()) std::memcpy(buffer, stringValue->data(), stringValue->size());
    buffer[stringValue->size()] = '\0';
    return buffer;
}

void PluginHelpers::FreeUTF8Bytes(char* const utf8Value) { std::free(utf8Value); }

std::optional<std::string> PluginHelpers::MarshalFromUTF8Bytes(const char* const utf8Value) {
    if (utf8Value == nullptr) return std::nullopt;
    return std::string(utf8Value);
}

void PluginHelpers::FreeNativeObject(void* const pointer) { LATTICE_NATIVE(freeUnmanaged)(pointer); }

void PluginHelpers::FreeNativeObjectArray(const void* const pointer) {
    LATTICE_NATIVE(freeUnmanagedArray)(const_cast<void*>(pointer));
}

NativeObjectSequence PluginHelpers::EnumerateNativeObjectArray(const intptr_t* const pointer, const int32_t length) {
    return NativeObjectSequence(pointer, length);
}

double PluginHelpers::MarshalToSecondsSinceEpoch(const DateTime time) {
    return std::chrono::duration<double>(time - VARNEL_EPOCH).count();
}

DateTime PluginHelpers::MarshalFromSecondsSinceEpoch(const double seconds) {
    // Dates run from 0001-01-01 to 9999-12-31 23:59:59; a time beyond them is refused rather
    // than overflowing the clock.
    constexpr double kFirst = -63113904000.0;
    constexpr double kLast = 252423993599.0;
    // Written as a negated range so that NaN, which fails both comparisons, is refused too. The
    // bound kLast + 1 lets in fractions of the last second, such as 252423993599.5.
    if (!(seconds >= kFirst && seconds < kLast + 1)) throw std::out_of_range("The time lies outside the range of dates.");
    // Rounds to the nearest microsecond: 1.5 becomes 1500000, giving 2001-01-01 00:00:01.5, and -1
    // gives 2000-12-31 23:59:59.
    return VARNEL_EPOCH + std::chrono::microseconds(static_cast<int64_t>(std::llround(seconds * 1e6)));
}

std::u16string PluginHelpers::ToUtf16(const std::string_view text) { return LatticeText::Utf8ToUtf16(text); }

std::string PluginHelpers::FromUtf16(const std::u16string_view units) { return LatticeText::Utf16ToUtf8(units); }

}  // namespace Lattice
