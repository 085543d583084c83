// libFuzzer harness of the MS-NRBF reader: any bytes give a record or "no record", never a
// crash, a hang or a sanitizer report. Streams are read as the probe, and as its smallest
// class, so both deep and shallow roots are reached.
#include <cstddef>
#include <cstdint>
#include <span>

#include "engine/Log.h"
#include "serialization/NrbfTestProbe.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, const size_t size) {
    using namespace Engine::Serialization;
    static const bool quiet = [] {
        Engine::Log::SetSilenced(true);
        return true;
    }();
    (void)quiet;
    const std::span<const uint8_t> bytes(data, size);
    const auto probe = Deserialize<Testing::PeerProbe>(Testing::ProbeRegistry(), bytes);
    const auto team = Deserialize<Testing::TeamPlayed>(Testing::ProbeRegistry(), bytes);
    // A record that was read must write again.
    if (probe) (void)Serialize(Testing::ProbeRegistry(), *probe);
    if (team) (void)Serialize(Testing::ProbeRegistry(), *team);
    return 0;
}
