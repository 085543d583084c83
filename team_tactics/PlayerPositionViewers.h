#pragma once
// Components that let an author look at set-ups in a scene: markers that stand for the
// places of one set-up (PlayerPositionContainer, PlayerPositionMarker), and a helper that
// puts its object at one of a list of named radial positions around the pitch
// (PlayerPredefinedPositionHelper over PlayerPredefinedPositionData). None of them plays a
// part in a match, and none writes the set-up asset.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Vector2.h"
#include "engine/Vector3.h"
#include "players/PlayerPosition.h"
#include "team_tactics/PlayerPositionData.h"

namespace RugbyBase {

class TeamConstruction;

class PlayerPositionMarker final : public Engine::Component {
public:
    static constexpr float kBodyWidth = 0.5f;
    static constexpr float kBodyHeight = 1.5f;
    static constexpr float kHeadRadius = 0.35f;

    std::string PlayerIdentifier;
    PlayerPosition::Position Position = PlayerPosition::Position::Prop;
    PlayerPosition::Side Side = PlayerPosition::Side::Left;

    void SetPosition(const Engine::Vector3& pos);
    Engine::Vector3 GetPosition() const;
    // The marker's figure: a body box and a head sphere, magenta, yellow when selected.
    void DrawMarker(bool selected) const;
};

class PlayerPositionContainer final : public Engine::Component {
public:
    std::vector<Engine::Ref<PlayerPositionMarker>> _positions;
    std::shared_ptr<const PlayerPositionData> _playerData;
    std::shared_ptr<const RugbyBase::TeamConstruction> TeamConstruction;
    std::string _positionIdentifier;
    const PlayerPositionTeamData* _selectedPlayerPositionData = nullptr;

    void Start() override;
    void SelectPlayerPositionByIndex(int32_t index);
    void SelectPlayerPositionByIdentifier(const std::string& identifier);
    // The shown set-up's place position, (0, 0, 0) when there is none.
    Engine::Vector3 GetPlayerPosition(const std::string& identifier) const;
    std::optional<std::vector<std::string>> GetPlayerSetupsIdentifiers() const;
    bool IsPlayerDataSelected() const { return _selectedPlayerPositionData != nullptr; }
    bool CanSelectPlayerData() const { return !_positionIdentifier.empty() && _playerData != nullptr; }

    // Editing belongs to the authoring tools, which write the asset themselves.
    std::string ChangePlayerPositionIdentifier(const std::string& identifier);
    std::optional<std::string> CreateNewPlayerSetup() { return std::nullopt; }
    std::optional<std::string> DuplicateCurrentPlayerSetup() { return std::nullopt; }
    void PlayersMoved() {}
    void PlayerDataFileChanged() {}

private:
    void SelectPlayerPositions(const PlayerPositionTeamData* teamData);
};

struct PlayerPredefinedPositionDataEntry {
    std::string _positionName;
    bool _inFieldPosition = true;
    Engine::Vector2 _positionVector;
    float _positionDistance = 0.0f;
};

class PlayerPredefinedPositionData {
public:
    std::vector<PlayerPredefinedPositionDataEntry> _playerList;
};

class PlayerPredefinedPositionHelper final : public Engine::Component {
public:
    std::shared_ptr<const PlayerPredefinedPositionData> _predefinedPositionData;
    float _inFieldSize = 32.0f;
    float _outFieldSize = 60.0f;
    bool _leftHanded = false;
    int32_t _selectedPredefinedPosition = 0;
    bool Moved = false;  // set when the helper has placed its object

    std::optional<std::vector<std::string>> GetPositionNameList() const;
    int32_t GetSelectedPredefinedPosition() const { return _selectedPredefinedPosition; }
    void SetSelectedPredefinedPosition(int32_t predefPos);
};

}  // namespace RugbyBase
