#pragma once
// PlayerGenerator: turns one player's record into the player's object on the pitch, a copy
// of the forward or back player template by the record's build. The character model, skin
// and shadow are drawn by the renderer, which headless runs do not have, so this build makes
// the player object only; the source models are tracked so each is loaded once per wave.
#include <memory>
#include <string>

#include "engine/Component.h"
#include "engine/ObjectTemplate.h"
#include "match/Generator.h"

namespace RugbyBase {

class Player;
class PlayerData;
class KitMaterial;

// The shadow builder of one match, shared by every player build.
class CharacterShadow {
public:
    int ShadowsBuilt = 0;
    bool LastWasNight = false;
};

class PlayerGenerator : public Generator<Player> {
public:
    std::string PlayerForwardModelName = "PlayerForwardModel";
    std::string PlayerBackModelName = "PlayerBackModel";
    Engine::ObjectTemplate<Player> PlayerForwardTemplate;
    Engine::ObjectTemplate<Player> PlayerBackTemplate;
    int HeroPlayerId = -1;

    Player* GeneratePlayerWithSkinner(const std::shared_ptr<PlayerData>& playerData, CharacterShadow& shadowBuilder,
                                      const std::shared_ptr<KitMaterial>& kit, bool isNight = false,
                                      Engine::GameObject* parent = nullptr);

    void PrepareForwardSourceModel();
    void PrepareBackSourceModel();
    void DestroyForwardSourceModel() { _forwardSourceModel.clear(); }
    void DestroyBackSourceModel() { _backSourceModel.clear(); }
    bool ForwardSourceModelLoaded() const { return !_forwardSourceModel.empty(); }
    bool BackSourceModelLoaded() const { return !_backSourceModel.empty(); }
    int SourceModelLoads() const { return _sourceModelLoads; }

private:
    std::string _forwardSourceModel;
    std::string _backSourceModel;
    int _sourceModelLoads = 0;
};

}  // namespace RugbyBase
