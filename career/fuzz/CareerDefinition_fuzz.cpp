// libFuzzer harness of the strict readers of the career's authored world: any document gives a
// league structure or an error naming the file and field, never a crash, a hang or a sanitizer
// report. The same bytes are read as a league structure over teams 1 ... 40 and as a squad file.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <nlohmann/json.hpp>
#include <string_view>

#include "career/CareerAssets.h"
#include "engine/Log.h"
#include "players/SquadFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, const size_t size) {
    static const RugbyBase::TeamList teams = [] {
        Engine::Log::SetSilenced(true);
        RugbyBase::TeamList list;
        for (int32_t id = 1; id <= 40; ++id) {
            auto team = std::make_shared<RugbyBase::TeamData>();
            team->TeamId = id;
            list.Teams.push_back(team);
        }
        return list;
    }();
    nlohmann::json document;
    if (!Engine::Resources::ParseJson(std::string_view(reinterpret_cast<const char*>(data), size), document).empty()) return 0;
    {
        Engine::AssetErrors errors("fuzz.json");
        const auto structure = CareerAssets::ReadLeagueStructure(Engine::AssetReader(document, errors), teams);
        // A structure that was read holds only well-formed leagues.
        if (structure) {
            for (const CareerLeagueGroup& group : structure->Countries) {
                for (const auto& league : group.Leagues) {
                    if (league->NumberOfTeams() < 2 || league->TimesToPlay < 1) __builtin_trap();
                    if (league->RelegationLeague && league->RelegatedClubs != league->RelegationLeague->PromotedClubs) __builtin_trap();
                }
            }
        }
    }
    {
        Engine::AssetErrors errors("fuzz.json");
        (void)RugbyBase::SquadFile::Read(Engine::AssetReader(document, errors));
    }
    return 0;
}
