// libFuzzer harness of the saved records as the game reads them: any bytes give a record or
// "no record" for the settings, the match history and the lifetime statistics, never a crash,
// a hang or a sanitizer report; a record read writes again.
#include <cstddef>
#include <cstdint>
#include <span>

#include "engine/Log.h"
#include "saves/History.h"
#include "saves/LifetimeStats.h"
#include "saves/SavedRecords.h"
#include "saves/SettingsData.h"

namespace {

template <class T>
void ReadAndWrite(const std::span<const uint8_t> bytes) {
    const auto& registry = Championship::SavedRecordsRegistry();
    if (const auto record = Engine::Serialization::Deserialize<T>(registry, bytes)) (void)Engine::Serialization::Serialize(registry, *record);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, const size_t size) {
    static const bool quiet = [] {
        Engine::Log::SetSilenced(true);
        return true;
    }();
    (void)quiet;
    const std::span<const uint8_t> bytes(data, size);
    ReadAndWrite<SettingsData>(bytes);
    ReadAndWrite<History>(bytes);
    ReadAndWrite<LifetimeStats>(bytes);
    return 0;
}
