#include "presentation/PlayerGenerator.h"

#include "engine/GameObject.h"
#include "players/Player.h"
#include "players/PlayerData.h"

namespace RugbyBase {

Player* PlayerGenerator::GeneratePlayerWithSkinner(const std::shared_ptr<PlayerData>& playerData,
                                                   CharacterShadow& shadowBuilder, const std::shared_ptr<KitMaterial>&,
                                                   const bool isNight, Engine::GameObject* const parent) {
    const bool forward = playerData && playerData->BodyType == PlayerData::PlayerBuild::Forward;
    Player* const player = GenerateInstance(forward ? PlayerForwardTemplate : PlayerBackTemplate, parent);
    if (!player) return nullptr;
    player->PlayerData = playerData;
    if (playerData) player->GetGameObject()->SetName(playerData->FullName());
    ++shadowBuilder.ShadowsBuilt;
    shadowBuilder.LastWasNight = isNight;
    return player;
}

void PlayerGenerator::PrepareForwardSourceModel() {
    if (!_forwardSourceModel.empty()) return;
    _forwardSourceModel = PlayerForwardModelName;
    ++_sourceModelLoads;
}

void PlayerGenerator::PrepareBackSourceModel() {
    if (!_backSourceModel.empty()) return;
    _backSourceModel = PlayerBackModelName;
    ++_sourceModelLoads;
}

}  // namespace RugbyBase
