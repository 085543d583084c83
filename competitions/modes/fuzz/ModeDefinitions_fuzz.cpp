// Mode and challenge definitions over untrusted files: the input holds modes/Fuzz.json and
// challenges/Fuzz.json. Each load ends in a definition or an error naming its file.
#include <cstddef>
#include <cstdint>

#include "engine/fuzz/FuzzAssets.h"
#include "modes/ChallengeMode.h"
#include "modes/ModeAssets.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const auto documents = Engine::Fuzz::Documents(data, size, 2);
    Engine::Fuzz::WriteAsset("modes/Fuzz.json", documents[0]);
    Engine::Fuzz::WriteAsset("challenges/Fuzz.json", documents[1]);
    Engine::Fuzz::UseFuzzRoot();
    const auto mode = ModeAssets::LoadMode("modes/Fuzz");
    if (!mode && mode.Error().empty()) __builtin_trap();
    const auto challenges = ChallengesList::Load("challenges/Fuzz");
    if (!challenges && challenges.Error().empty()) __builtin_trap();
    return 0;
}
