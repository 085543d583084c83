// Term tables over untrusted text: any bytes give a table or an error naming the file.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/Log.h"
#include "localisation/TermTable.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = [] {
        Engine::Log::SetSilenced(true);
        return true;
    }();
    (void)quiet;
    const auto load = Engine::TermTable::Parse(std::string_view(reinterpret_cast<const char*>(data), size), "localisation/Fuzz.txt");
    if (!load.table && load.error.find("localisation/Fuzz.txt") == std::string::npos) __builtin_trap();
    return 0;
}
