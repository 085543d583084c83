// Limits and team data over untrusted files: the input holds limits/Fuzz.json, a team
// (teams/Fuzz.json, which may name the limits) and a team list (teams/List.json, which may
// name the team). Each load ends in an asset or an error naming its file.
#include <cstddef>
#include <cstdint>

#include "engine/fuzz/FuzzAssets.h"
#include "players/PlayerAssets.h"
#include "players/TeamData.h"
#include "players/TeamList.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const auto documents = Engine::Fuzz::Documents(data, size, 3);
    Engine::Fuzz::WriteAsset("limits/Fuzz.json", documents[0]);
    Engine::Fuzz::WriteAsset("teams/Fuzz.json", documents[1]);
    Engine::Fuzz::WriteAsset("teams/List.json", documents[2]);
    Engine::Fuzz::UseFuzzRoot();
    const auto limits = RugbyBase::PlayerAssets::LoadLimits("limits/Fuzz");
    if (!limits && limits.Error().empty()) __builtin_trap();
    const auto team = Engine::Resources::Load<RugbyBase::TeamData>("teams/Fuzz");
    if (!team && team.Error().empty()) __builtin_trap();
    const auto list = RugbyBase::PlayerAssets::LoadTeamList("teams/List");
    if (!list && list.Error().empty()) __builtin_trap();
    return 0;
}
