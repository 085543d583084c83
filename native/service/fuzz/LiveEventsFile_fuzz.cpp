// The live-events data file from outside: every input is read whole or refused with an
// error naming a field, and what is read keeps the file's rules.
#include <cstddef>
#include <cstdint>
#include <set>
#include <string>
#include <string_view>

#include "LiveEventsFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using LatticeNative::LiveEventsFile;
    std::string error;
    const auto file = LatticeNative::ReadLiveEventsFile(std::string_view(reinterpret_cast<const char*>(data), size), error);
    if (!file) {
        if (error.empty()) __builtin_trap();
        return 0;
    }
    std::set<std::string> names;
    for (const LiveEventsFile::Type& type : file->types) {
        if (!names.insert(type.name).second) __builtin_trap();
        std::set<int32_t> ids;
        for (std::size_t i = 0; i < type.events.size(); ++i) {
            const LiveEventsFile::Event& event = type.events[i];
            if (!ids.insert(event.id).second || event.end < event.start) __builtin_trap();
            if (event.start < -LiveEventsFile::kMaxSeconds || event.end > LiveEventsFile::kMaxSeconds) __builtin_trap();
            if (i > 0 && type.events[i - 1].start > event.start) __builtin_trap();
            (void)type.results.Admits(event.config.empty() ? std::string() : event.config.begin()->first);
        }
    }
    return 0;
}
