// Predefined player set-ups and their asset loader.
#include "team_tactics/PlayerPositionData.h"

#include <algorithm>
#include <charconv>
#include <nlohmann/json.hpp>
#include <string_view>

#include "engine/Resources.h"

namespace RugbyBase {

// Builds, searches and loads named set-ups, each a list of places for players. The lookups are
// linear scans or a checked index and return pointers into the owning vectors, or null when
// nothing fits. Such a pointer is good only until its vector reallocates, so adding a set-up can
// invalidate those obtained earlier. New set-ups get the next free number after the highest
// default one, and the registered loader fills the same structures from an asset, giving either a
// complete result or none.
PlayerPositionTeamData::PlayerPositionTeamData(std::string identifier, const int32_t numberOfPlayers,
                                               const std::vector<std::string>& playerIdentifiers)
    : SetupIdentifier(std::move(identifier)) {
    // A negative count becomes zero here; cast to size_t unchanged, it would ask reserve for an
    // enormous size.
    const int32_t count = std::max(numberOfPlayers, 0);
    PlayerPositions.reserve(static_cast<std::size_t>(count));
    for (int32_t i = 0; i < count; ++i) {
        const auto index = static_cast<std::size_t>(i);
        PlayerPositions.emplace_back(index < playerIdentifiers.size() ? playerIdentifiers[index] : std::string());
    }
}

const PlayerPositionTeamPlayerData* PlayerPositionTeamData::GetPlayerByIdentifier(const std::string& identifier) const {
    for (const PlayerPositionTeamPlayerData& place : PlayerPositions) {
        // Identifiers need not be unique within a set-up. The first equal one wins, and an empty
        // identifier matches the first unnamed place.
        if (place.PlayerIdentifier == identifier) return &place;
    }
    return nullptr;
}

const PlayerPositionTeamData* PlayerPositionData::FindTeamDataByIdentifier(const std::string& identifier) const {
    for (const PlayerPositionTeamData& setup : PlayerSetupsList) {
        if (setup.SetupIdentifier == identifier) return &setup;
    }
    return nullptr;
}

const PlayerPositionTeamData* PlayerPositionData::FindTeamDataByIndex(const int32_t index) const {
    // The sign is tested before the cast, since -1 as size_t would be a huge number. An empty list
    // rejects every index.
    if (index < 0 || static_cast<std::size_t>(index) >= PlayerSetupsList.size()) return nullptr;
    return &PlayerSetupsList[static_cast<std::size_t>(index)];
}

std::optional<std::vector<std::string>> PlayerPositionData::GetPlayerSetupsIdentifiers() const {
    if (PlayerSetupsList.empty()) return std::nullopt;
    std::vector<std::string> identifiers;
    identifiers.reserve(PlayerSetupsList.size());
    for (const PlayerPositionTeamData& setup : PlayerSetupsList) identifiers.push_back(setup.SetupIdentifier);
    return identifiers;
}

std::string PlayerPositionData::CreateNewPlayerSetup(const int32_t numberOfPlayers,
                                                     const std::vector<std::string>& playerIdentifiers) {
    constexpr std::string_view kPrefix = "default-";
    // Starting at zero makes the first generated name "default-1". Gaps are not filled: with
    // "default-2" and "default-4" present, the next is "default-5".
    int64_t largest = 0;
    for (const PlayerPositionTeamData& setup : PlayerSetupsList) {
        const std::string_view id = setup.SetupIdentifier;
        if (!id.starts_with(kPrefix)) continue;
        // Only a whole number after the prefix counts; anything else is not part of the numbering.
        const std::string_view rest = id.substr(kPrefix.size());
        int64_t number = 0;
        const auto [end, error] = std::from_chars(rest.data(), rest.data() + rest.size(), number);
        // Reaching the end of the text is what rejects "default-2b", where parsing stops at the
        // "b" without an error. "default-x" and numbers too large for int64_t fail through the
        // error code, and a negative number cannot lower the maximum below zero.
        if (error == std::errc() && end == rest.data() + rest.size()) largest = std::max(largest, number);
    }
    std::string identifier = std::string(kPrefix) + std::to_string(largest + 1);
    PlayerSetupsList.emplace_back(identifier, numberOfPlayers, playerIdentifiers);
    return identifier;
}

void RegisterPlayerPositionDataLoader() {
    Engine::Resources::RegisterLoader<PlayerPositionData>(
        [](Engine::AssetReader& reader) -> std::optional<PlayerPositionData> {
            // The result of OneOf is cast straight to the enum, so the order of these names has to
            // agree with the enumerators' values. Reordering either one alone would load wrong
            // positions without any error; the same goes for the sides below.
            static const std::vector<std::string_view> kPositions = {
                "Prop",     "Hooker", "Lock",     "Flanker",   "Number8",      "ScrumHalf", "FlyHalf",
                "Wing",     "Centre", "FullBack", "SecondRow", "LooseForward", "StandOff"};
            static const std::vector<std::string_view> kSides = {"Left", "Middle", "Right"};
            PlayerPositionData data;
            for (const Engine::AssetReader& setupReader : reader.Array("PlayerSetupsList")) {
                PlayerPositionTeamData setup;
                setup.SetupIdentifier = setupReader.String("SetupIdentifier");
                for (const Engine::AssetReader& placeReader : setupReader.Array("PlayerPositions")) {
                    PlayerPositionTeamPlayerData place(placeReader.String("PlayerIdentifier", ""));
                    const std::vector<Engine::AssetReader> xyz = placeReader.Array("PlayerPosition");
                    // The size check guards the three index accesses below. After a failure the
                    // place keeps its default position and reading goes on, so one pass can report
                    // several problems.
                    if (xyz.size() != 3) {
                        placeReader.Fail("PlayerPosition", "must be [x, y, z]");
                    } else {
                        place.PlayerPosition = Engine::Vector3(xyz[0].AsFloat(), xyz[1].AsFloat(), xyz[2].AsFloat());
                    }
                    place.Position = static_cast<PlayerPosition::Position>(placeReader.OneOf("Position", kPositions));
                    place.Side = static_cast<PlayerPosition::Side>(placeReader.OneOf("Side", kSides));
                    setup.PlayerPositions.push_back(std::move(place));
                }
                data.PlayerSetupsList.push_back(std::move(setup));
            }
            // Asked once, after the whole asset has been walked, so data gathered before a failure
            // is dropped instead of being returned half filled.
            if (!reader.Ok()) return std::nullopt;
            return data;
        });
}

}  // namespace RugbyBase
