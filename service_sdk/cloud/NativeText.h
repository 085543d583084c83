#pragma once
// The three kinds of text result of the cloud entries, shared by every cloud wrapper.
#include <cstdint>
#include <optional>
#include <string>

#include "bridge/HXObject.h"

namespace Lattice::Cloud {

// A native string the library keeps: its text, or none for handle 0; nothing is released.
inline std::optional<std::string> BorrowedString(const intptr_t handle) { return Types::HXString(handle, false).Value(); }
// A native string handed to the caller: its text, and the string released after copying.
inline std::optional<std::string> OwnedString(const intptr_t handle) { return Types::HXString(handle, true).Value(); }
// A UTF-8 text the library keeps: its bytes up to the first NUL, or none for null.
inline std::optional<std::string> BorrowedUTF8(const char* text) {
    return Types::NativeUTF8String::ConvertFromNativeUTF8(text, false);
}

}  // namespace Lattice::Cloud

#include <ctime>

#include "bridge/PluginHelpers.h"

namespace Lattice::Cloud {

// A time that crossed as whole seconds since 2001-01-01 00:00 UTC.
inline DateTime TimeFromSeconds(const int64_t seconds) {
    return PluginHelpers::MarshalFromSecondsSinceEpoch(static_cast<double>(seconds));
}

// "2001-01-01 00:00:00", the text form of a time in wrapper listings.
inline std::string DateText(const DateTime time) {
    const std::time_t when = std::chrono::system_clock::to_time_t(std::chrono::time_point_cast<std::chrono::seconds>(time));
    std::tm parts{};
    gmtime_r(&when, &parts);
    char text[32];
    std::strftime(text, sizeof(text), "%Y-%m-%d %H:%M:%S", &parts);
    return text;
}

inline std::string FlagText(const bool value) { return value ? "True" : "False"; }

}  // namespace Lattice::Cloud
