#pragma once
// Predefined player set-ups: named arrangements of a side on the pitch (kick-offs, fixed
// formations), authored in one data asset per side and looked up by exact identifier.
// Each place names the playing position and side of the player who takes it; its x and z
// are side-relative pitch coordinates. The asset is read-only at run time.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Vector3.h"
#include "players/PlayerPosition.h"

namespace RugbyBase {

class PlayerPositionTeamPlayerData {
public:
    std::string PlayerIdentifier;
    Engine::Vector3 PlayerPosition;
    RugbyBase::PlayerPosition::Position Position = RugbyBase::PlayerPosition::Position::Prop;
    RugbyBase::PlayerPosition::Side Side = RugbyBase::PlayerPosition::Side::Left;

    PlayerPositionTeamPlayerData() = default;
    explicit PlayerPositionTeamPlayerData(std::string identifier) : PlayerIdentifier(std::move(identifier)) {}
};

class PlayerPositionTeamData {
public:
    std::string SetupIdentifier;
    std::vector<PlayerPositionTeamPlayerData> PlayerPositions;

    PlayerPositionTeamData() = default;
    // numberOfPlayers places, the i-th named playerIdentifiers[i] (unnamed past the list's end).
    PlayerPositionTeamData(std::string identifier, int32_t numberOfPlayers, const std::vector<std::string>& playerIdentifiers);

    const PlayerPositionTeamPlayerData* GetPlayerByIdentifier(const std::string& identifier) const;
};

class PlayerPositionData {
public:
    std::vector<PlayerPositionTeamData> PlayerSetupsList;

    // The first set-up whose identifier equals `identifier` exactly, or none.
    const PlayerPositionTeamData* FindTeamDataByIdentifier(const std::string& identifier) const;
    const PlayerPositionTeamData* FindTeamDataByIndex(int32_t index) const;
    // None (not an empty list) when there are no set-ups.
    std::optional<std::vector<std::string>> GetPlayerSetupsIdentifiers() const;
    // Appends "default-<N+1>" (N the largest number after "default-") and returns its identifier.
    std::string CreateNewPlayerSetup(int32_t numberOfPlayers, const std::vector<std::string>& playerIdentifiers);
};

// Registers the set-up asset loader with Engine::Resources (done by InstallTeamTactics).
void RegisterPlayerPositionDataLoader();

}  // namespace RugbyBase
