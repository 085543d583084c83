#pragma once
// Lattice::PluginHelpers: text, buffers, handle arrays and times across the native boundary.
//
// Texts are UTF-8 std::string on this side; a missing text (the platform's null) is an
// empty optional. Native strings (HXString) carry UTF-16 units, converted here.
#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Lattice {

using Clock = std::chrono::system_clock;
// A UTC date and time, to the microsecond.
using DateTime = std::chrono::time_point<Clock, std::chrono::microseconds>;

// The handles of a native array, read lazily: each pass copies them afresh when it starts,
// so the array must stay valid until then. The array is never freed here.
class NativeObjectSequence {
public:
    NativeObjectSequence(const intptr_t* pointer, int32_t length) : pointer_(pointer), length_(length) {}
    std::vector<intptr_t> Copy() const;
    const intptr_t* Pointer() const { return pointer_; }
    int32_t Length() const { return length_; }

private:
    const intptr_t* pointer_;
    int32_t length_;
};

class PluginHelpers {
public:
    static constexpr std::string_view NATIVE_DLL = "LatticeBridge";
    static const DateTime VARNEL_EPOCH;  // 2001-01-01 00:00:00 UTC

    // A malloc'd NUL-terminated UTF-8 copy, or null for a missing text.
    static char* MarshalToUTF8Bytes(const std::optional<std::string_view>& stringValue);
    static void FreeUTF8Bytes(char* utf8Value);
    // The bytes up to the first NUL; a missing text for null. Never frees.
    static std::optional<std::string> MarshalFromUTF8Bytes(const char* utf8Value);
    // The library's frees: one buffer, and a text or array handed out by an R entry point.
    static void FreeNativeObject(void* pointer);
    static void FreeNativeObjectArray(const void* pointer);
    static NativeObjectSequence EnumerateNativeObjectArray(const intptr_t* pointer, int32_t length);
    static double MarshalToSecondsSinceEpoch(DateTime time);
    // std::out_of_range for a time outside the years 1 to 9999.
    static DateTime MarshalFromSecondsSinceEpoch(double seconds);

    static std::u16string ToUtf16(std::string_view text);
    static std::string FromUtf16(std::u16string_view units);
};

}  // namespace Lattice
