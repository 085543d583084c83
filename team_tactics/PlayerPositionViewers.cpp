// The set-up viewing components.
#include "team_tactics/PlayerPositionViewers.h"

#include "engine/Color.h"
#include "engine/Debug.h"
#include "engine/Transform.h"

namespace RugbyBase {

// Shows stored set-ups in a scene by moving marker objects, and places a helper object at a named
// position around the pitch. Selecting by index or identifier looks the set-up up in the shared
// data, remembers a pointer to it and copies its places onto the markers with matching
// identifiers. Later position queries read that remembered set-up, not the markers, so moving a
// marker by hand does not change their answer. The helper works separately, from its own list of
// directions and distances.
void PlayerPositionMarker::SetPosition(const Engine::Vector3& pos) { GetTransform()->SetPosition(pos); }

Engine::Vector3 PlayerPositionMarker::GetPosition() const { return GetTransform()->Position(); }

void PlayerPositionMarker::DrawMarker(const bool selected) const {
    const Engine::Color colour = selected ? Engine::Color::yellow : Engine::Color::magenta;
    const Engine::Vector3 at = GetPosition();
    const float half = kBodyWidth * 0.5f;
    // The two loops visit the four corners of a square centred on the marker, 0.25 to each side,
    // and draw one vertical edge at each.
    for (const float x : {-half, half}) {
        for (const float z : {-half, half}) {
            Engine::Debug::DrawLine(at + Engine::Vector3(x, 0.0f, z), at + Engine::Vector3(x, kBodyHeight, z), colour);
        }
    }
    // The height 1.85 is the body height 1.5 plus the head radius 0.35, so the sphere rests on top
    // of the body. It is a literal and has to be changed along with those constants.
    Engine::Debug::DrawWireSphere(at + Engine::Vector3(0.0f, 1.85f, 0.0f), kHeadRadius, colour);
}

void PlayerPositionContainer::Start() { SelectPlayerPositionByIndex(0); }

void PlayerPositionContainer::SelectPlayerPositionByIndex(const int32_t index) {
    if (!_playerData) return;
    // An index out of range leaves the previous selection and the markers as they were.
    if (const PlayerPositionTeamData* const found = _playerData->FindTeamDataByIndex(index)) SelectPlayerPositions(found);
}

void PlayerPositionContainer::SelectPlayerPositionByIdentifier(const std::string& identifier) {
    if (!_playerData) return;
    if (const PlayerPositionTeamData* const found = _playerData->FindTeamDataByIdentifier(identifier)) {
        SelectPlayerPositions(found);
    }
}

void PlayerPositionContainer::SelectPlayerPositions(const PlayerPositionTeamData* const teamData) {
    // This points into the list owned by _playerData. Replacing that data without selecting again
    // can leave it dangling, since the container holds no other share in the old list.
    _selectedPlayerPositionData = teamData;
    if (!teamData) {
        _positionIdentifier.clear();
        return;
    }
    _positionIdentifier = teamData->SetupIdentifier;
    for (const Engine::Ref<PlayerPositionMarker>& marker : _positions) {
        if (!marker) continue;
        const PlayerPositionTeamPlayerData* const place = teamData->GetPlayerByIdentifier(marker->PlayerIdentifier);
        if (!place) continue;  // a marker without a place stays where it is
        marker->SetPosition(place->PlayerPosition);
        marker->Position = place->Position;
        marker->Side = place->Side;
    }
}

Engine::Vector3 PlayerPositionContainer::GetPlayerPosition(const std::string& identifier) const {
    const PlayerPositionTeamPlayerData* const place =
        _selectedPlayerPositionData ? _selectedPlayerPositionData->GetPlayerByIdentifier(identifier) : nullptr;
    // The zero vector also stands for "not found", so a caller cannot tell it from a place at the
    // origin.
    return place ? place->PlayerPosition : Engine::Vector3();
}

std::optional<std::vector<std::string>> PlayerPositionContainer::GetPlayerSetupsIdentifiers() const {
    return _playerData ? _playerData->GetPlayerSetupsIdentifiers() : std::nullopt;
}

// The argument is ignored: nothing is renamed, and the caller gets back the identifier currently
// shown.
std::string PlayerPositionContainer::ChangePlayerPositionIdentifier(const std::string&) { return _positionIdentifier; }

std::optional<std::vector<std::string>> PlayerPredefinedPositionHelper::GetPositionNameList() const {
    if (!_predefinedPositionData) return std::nullopt;
    std::vector<std::string> names;
    names.reserve(_predefinedPositionData->_playerList.size());
    for (const PlayerPredefinedPositionDataEntry& entry : _predefinedPositionData->_playerList) {
        names.push_back(entry._positionName);
    }
    return names;
}

void PlayerPredefinedPositionHelper::SetSelectedPredefinedPosition(const int32_t predefPos) {
    if (!_predefinedPositionData) return;
    // Stored before the range check, so an index outside the list is still reported as selected,
    // while the object and Moved stay unchanged.
    _selectedPredefinedPosition = predefPos;
    const auto& entries = _predefinedPositionData->_playerList;
    if (predefPos < 0 || static_cast<std::size_t>(predefPos) >= entries.size()) return;
    const PlayerPredefinedPositionDataEntry& entry = entries[static_cast<std::size_t>(predefPos)];
    const Engine::Vector2 direction = entry._positionVector;
    // Inside the field the distance is a fraction of its size; outside, it is a fraction of the
    // band between the two sizes, added to the inner one. With the default 32 and 60 and a
    // direction of length 1, a distance of 0.5 gives 16 inside and 0.5 * 28 + 32 = 46 outside.
    // Inside at 1 and outside at 0 meet at 32.
    const Engine::Vector2 v = entry._inFieldPosition
                                  ? direction * entry._positionDistance * _inFieldSize
                                  : direction * entry._positionDistance * (_outFieldSize - _inFieldSize) +
                                        direction * _inFieldSize;
    // The planar y becomes the scene's z at height zero, and x is mirrored unless _leftHanded is
    // set: (10, 20) lands at (-10, 0, 20) by default.
    GetTransform()->SetPosition(Engine::Vector3(_leftHanded ? v.x : -v.x, 0.0f, v.y));
    Moved = true;
}

}  // namespace RugbyBase
