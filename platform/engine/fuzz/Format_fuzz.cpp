// Composite formatting of untrusted format strings: every outcome is a text or a reported
// error, never a crash or a read past an argument. The input's first bytes pick the values.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>
#include <string>
#include <string_view>

#include "engine/Format.h"
#include "engine/fuzz/FuzzAssets.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool silenced = (Engine::Log::SetSilenced(true), true);
    (void)silenced;
    int32_t integer = 0;
    float real = 0.0f;
    double wide = 0.0;
    if (size >= 16) {
        std::memcpy(&integer, data, 4);
        std::memcpy(&real, data + 4, 4);
        std::memcpy(&wide, data + 8, 8);
        data += 16;
        size -= 16;
    }
    const std::string_view format(reinterpret_cast<const char*>(data), size);
    const Engine::FormatResult result = Engine::TryFormat(format, integer, real, wide, "text", true, int64_t{integer} << 20);
    (void)result;
    char buffer[64];
    (void)Engine::FormatTo(std::span<char>(buffer), format, real, integer, wide);
    std::string reused;
    Engine::FormatInto(reused, format, wide, "s", integer);
    return 0;
}
