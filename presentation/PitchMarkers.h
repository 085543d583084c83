#pragma once
// Flat decals on the grass that tell the person at the controls whom they control and what
// that player can do:
//   PitchMarker           one decal: follows a transform at a fixed height, fades in, pushes
//                         its tint and texture to its renderer through a property block
//   PlayerMarker          the controlled player's decal, coloured by possession or, when
//                         defending, by his chance of a dive tackle on the carrier
//   PassMarker            one pass or offload option of the carrier, with a second decal
//                         under the receiver it would reach, coloured by its quality
//   PitchMarkerController the match responder that decides every frame whom each shows
//   PitchMarkerSet        the authored look (assets/presentation/PitchMarkers.json) and the
//                         builder of the controller's object tree
// All act for the user-controlled side only. A steady frame allocates nothing: the tint and
// texture reach the renderer only when they change, and the markers share one material.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Color.h"
#include "engine/Gradient.h"
#include "engine/Ref.h"
#include "engine/Resources.h"
#include "engine/Vector3.h"
#include "match/Generator.h"
#include "players/PlayerActions.h"
#include "render/Material.h"

namespace Engine {
class GameObject;
class Renderer;
class Texture2D;
class Transform;
}  // namespace Engine

namespace RugbyBase {

class DiveTackleAction;
class Player;
class TeamAI;

// ---- [PitchMarker]

class PitchMarker : public Engine::Component {
public:
    // Fields, in declaration order.
    Engine::Vector3 FollowPositionOffset{0.0f, 0.0f, 0.0f};
    float YPosition = 0.0f;
    std::shared_ptr<Engine::Texture2D> Texture;
    Engine::Color HighlightTint{1.0f, 1.0f, 1.0f, 1.0f};
    float FadeInDuration = 0.1f;

    Engine::Transform* FollowTransform() const { return _followTransform.Get(); }
    // Setting the transform already followed does nothing; none always hides the marker.
    void SetFollowTransform(Engine::Transform* transform);
    Engine::Vector3 CurrentPosition() const;
    void SetCurrentPosition(const Engine::Vector3& position);
    Engine::Vector3 TargetPosition() const;

    float Alpha() const { return _alpha; }
    const Engine::Color& CurrentHighlightTint() const { return _currentHighlightTint; }
    const std::shared_ptr<Engine::Texture2D>& CurrentTexture() const { return _currentTexture; }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void LateUpdate() override;

private:
    void Refresh();
    void UpdateRenderer();
    void UpdatePosition();

    // The shader property ids, looked up as the marker wakes.
    int32_t _tintNameID = 0;
    int32_t _mainTexNameID = 0;
    std::shared_ptr<Engine::Texture2D> _currentTexture;
    Engine::Color _currentHighlightTint{1.0f, 1.0f, 1.0f, 1.0f};
    Engine::Ref<Engine::Renderer> _meshRenderer;
    std::unique_ptr<Engine::MaterialPropertyBlock> _propertyBlock;
    Engine::Ref<Engine::Transform> _followTransform;
    float _alpha = 1.0f;
};

// ---- [PlayerMarker]

class PlayerMarker : public Engine::Component {
public:
    static constexpr const char* kDiveTackleStateName = "Dive Tackle";

    std::shared_ptr<Engine::Texture2D> Forward;
    std::shared_ptr<Engine::Texture2D> Back;
    Engine::Color AttackPossession{0.0f, 1.0f, 1.0f, 1.0f};
    Engine::Color AttackNonPossession{0.0f, 0.0f, 1.0f, 1.0f};
    Engine::Gradient TackleQuality;

    Player* MarkedPlayer() const { return _markedPlayer.Get(); }
    void SetMarkedPlayer(Player* player);

    void Awake() override;
    void Update() override;

private:
    Engine::Ref<PitchMarker> _pitchMarker;
    Engine::Ref<Player> _markedPlayer;
    // Owned by the marked player's animator: read only while that player lives.
    const DiveTackleAction* _diveTackleAction = nullptr;
};

// ---- [PassMarker]

class PassMarker : public Engine::Component {
public:
    enum class TeamHeading : int32_t { None = 0, North = 1, South = 2 };

    // The decal under the receiver of this option.
    Engine::Ref<RugbyBase::PitchMarker> PlayerMarker;
    TeamHeading HideWhenFacing = TeamHeading::None;
    PassAction::Direction Direction = PassAction::Direction::Left;
    PassAction::PassLength PassLength = PassAction::PassLength::Short;
    Engine::Gradient Quality;
    Engine::Color NoQuality{0.5f, 0.5f, 0.5f, 1.0f};

    Player* PossessionPlayer() const { return _possessionPlayer.Get(); }
    void SetPossessionPlayer(Player* player);

    // The grid cell an option reads for a carrier whose side heads `headingY`: the sides'
    // left and right swap for a side heading -y.
    static PassAction::Direction DirectionForHeading(PassAction::Direction direction, float headingY);

    void Awake() override;
    void Update() override;

private:
    Engine::Ref<RugbyBase::PitchMarker> _pitchMarker;
    Engine::Ref<Player> _possessionPlayer;
};

// ---- [PitchMarkerController]

class PitchMarkerController : public MatchResponder {
public:
    Engine::Ref<RugbyBase::PlayerMarker> ActivePlayerMarker;
    Engine::Ref<RugbyBase::PitchMarker> TrackerMarker;
    std::vector<Engine::Ref<PassMarker>> PassMarkers;
    std::vector<Engine::Ref<PassMarker>> OffloadMarkers;

    // The user side's team AI; none without a match or a user side.
    TeamAI* UserControlledTeam() const;

    void Update() override;

private:
    // The player last marked: in a ruck or a maul the side may have nobody to control, and the
    // person still sees whom he had.
    Engine::Ref<Player> _lastMarked;
};

// ---- [PitchMarkerSet]

// The markers' look and set, read from an asset; every colour, gradient and height is data.
struct PitchMarkerSet {
    struct Option {
        PassAction::Direction Direction = PassAction::Direction::Left;
        PassAction::PassLength Length = PassAction::PassLength::Short;
        PassMarker::TeamHeading HideWhenFacing = PassMarker::TeamHeading::None;
    };

    static constexpr const char* kDefaultAsset = "presentation/PitchMarkers";

    std::string Material = "Varnel/Markers/Decal";
    float Size = 2.0f;
    float FadeInDuration = 0.1f;
    float PlayerHeight = 0.02f;
    float OptionHeight = 0.025f;
    float ReceiverHeight = 0.02f;
    float TrackerHeight = 0.015f;
    Engine::Vector3 OptionOffset{0.0f, 0.0f, 0.0f};
    std::string ForwardTexture;
    std::string BackTexture;
    std::string OptionTexture;
    std::string ReceiverTexture;
    std::string TrackerTexture;
    Engine::Color AttackPossession{0.0f, 1.0f, 1.0f, 1.0f};
    Engine::Color AttackNonPossession{0.0f, 0.0f, 1.0f, 1.0f};
    Engine::Color Tracker{1.0f, 0.85f, 0.2f, 1.0f};
    Engine::Color NoQuality{0.5f, 0.5f, 0.5f, 1.0f};
    Engine::Gradient TackleQuality;
    Engine::Gradient PassQuality;
    std::vector<Option> PassOptions;
    std::vector<Option> OffloadOptions;

    static Engine::AssetResult<PitchMarkerSet> Load(std::string_view name = kDefaultAsset);
    // Builds the markers under `root` and the controller that drives them.
    PitchMarkerController* Build(Engine::GameObject& root) const;
};

}  // namespace RugbyBase
