// Formations over untrusted files: the input holds a formation (formations/Fuzz.json), a
// formation set (formations/Set.json, whose pairs may name it) and the player set-ups
// (formations/Setups.json, which the set may name). Each load ends in an asset or an error.
#include <cstddef>
#include <cstdint>

#include "engine/fuzz/FuzzAssets.h"
#include "team_tactics/PlayerPositionData.h"
#include "team_tactics/TeamAI.h"
#include "team_tactics/TeamFormation.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool registered = [] {
        RugbyBase::RegisterTeamFormationLoader();
        RugbyBase::RegisterTeamFormationSetLoader();
        RugbyBase::RegisterPlayerPositionDataLoader();
        return true;
    }();
    (void)registered;
    const auto documents = Engine::Fuzz::Documents(data, size, 3);
    Engine::Fuzz::WriteAsset("formations/Fuzz.json", documents[0]);
    Engine::Fuzz::WriteAsset("formations/Set.json", documents[1]);
    Engine::Fuzz::WriteAsset("formations/Setups.json", documents[2]);
    Engine::Fuzz::UseFuzzRoot();
    const auto formation = Engine::Resources::Load<RugbyBase::TeamFormation>("formations/Fuzz");
    if (!formation && formation.Error().empty()) __builtin_trap();
    const auto setups = Engine::Resources::Load<RugbyBase::PlayerPositionData>("formations/Setups");
    if (!setups && setups.Error().empty()) __builtin_trap();
    const auto set = Engine::Resources::Load<RugbyBase::TeamFormationSet>("formations/Set");
    if (!set && set.Error().empty()) __builtin_trap();
    return 0;
}
