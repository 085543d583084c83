/*
 * Shows flat markers on the grass for the user's side: the controlled player, his pass and offload
 * options with their receivers, and the tracking player. Each frame the controller picks the
 * player and his options and hands him to the player and pass markers. These choose a tint and
 * give a transform to the base marker on their object, which follows it and pushes its look to the
 * renderer in LateUpdate. A base marker given nothing to follow switches its own object off. The
 * settings come from a JSON asset, are checked key by key, and are built into objects under a
 * given root.
 */
#include "presentation/PitchMarkers.h"

#include <algorithm>
#include <array>

#include <nlohmann/json.hpp>

#include "engine/GameObject.h"
#include "engine/Mathf.h"
#include "engine/Quaternion.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "match/Ball.h"
#include "match/Match.h"
#include "player_ai/PlayerAI.h"
#include "players/PassCalculation.h"
#include "players/Player.h"
#include "players/PlayerAnimatorManager.h"
#include "players/PlayerPossession.h"
#include "players/TackleActions.h"
#include "players/Team.h"
#include "render/Mesh.h"
#include "render/Primitives.h"
#include "render/Renderer.h"
#include "render/Texture2D.h"
#include "team_tactics/TeamAI.h"

namespace RugbyBase {

using Engine::Color;
using Engine::Vector3;

// ---- [PitchMarker]

void PitchMarker::Awake() {
    _tintNameID = Engine::Shader::PropertyToID("_Tint");
    _mainTexNameID = Engine::Shader::PropertyToID("_MainTex");
    _meshRenderer = GetComponent<Engine::MeshRenderer>();
    _propertyBlock = std::make_unique<Engine::MaterialPropertyBlock>();
}

void PitchMarker::OnEnable() { _alpha = 0.0f; }
void PitchMarker::OnDisable() { _alpha = 0.0f; }

void PitchMarker::Update() {
    // A zero fade shows the marker at once rather than dividing by it.
    _alpha = FadeInDuration > 0.0f ? Engine::Mathf::Clamp01(_alpha + Engine::Time::DeltaTime() / FadeInDuration) : 1.0f;
}

void PitchMarker::LateUpdate() {
    UpdateRenderer();
    UpdatePosition();
}

// The controller's Update leads here every frame, so an unchanged target returns early; refreshing
// again would put the fade back to zero each time. A null target is not cut short, even when there
// was none before, so it still switches the object off.
void PitchMarker::SetFollowTransform(Engine::Transform* const transform) {
    if (transform != nullptr && transform == _followTransform.Get()) return;
    _followTransform = transform;
    Refresh();
}

void PitchMarker::Refresh() {
    _alpha = 0.0f;
    UpdateRenderer();
    // An inactive object gets no Update or LateUpdate, so a hidden marker cannot bring itself
    // back. That takes a call from outside, such as SetFollowTransform with a live transform.
    GetGameObject()->SetActive(_followTransform.Get() != nullptr);
}

void PitchMarker::UpdateRenderer() {
    // Before it wakes (an object built inactive) there is no block: nothing is recorded as
    // pushed, so the first push after waking carries the texture too.
    if (!_propertyBlock) return;
    bool pushed = false;
    // The kept colour has the fade as its alpha, in place of the alpha in HighlightTint. For a
    // tint with alpha 1 the two therefore differ during the fade, and the colour is pushed again
    // each frame, with 0.2, 0.4 and so on, until 1 has been pushed and they match.
    if (HighlightTint != _currentHighlightTint) {
        _currentHighlightTint = Color(HighlightTint.r, HighlightTint.g, HighlightTint.b, _alpha);
        _propertyBlock->SetColor(_tintNameID, _currentHighlightTint);
        pushed = true;
    }
    if (Texture != _currentTexture) {
        _currentTexture = Texture;
        _propertyBlock->SetTexture(_mainTexNameID, _currentTexture);
        pushed = true;
    }
    Engine::Renderer* const renderer = _meshRenderer.Get();
    if (pushed && renderer != nullptr) renderer->SetPropertyBlock(*_propertyBlock);
}

Vector3 PitchMarker::CurrentPosition() const { return GetTransform()->Position(); }
void PitchMarker::SetCurrentPosition(const Vector3& position) { GetTransform()->SetPosition(position); }

// Without a target the marker keeps its x and z. The height is written last, so it replaces both
// the target's height and the y of the offset.
Vector3 PitchMarker::TargetPosition() const {
    const Engine::Transform* const follow = _followTransform.Get();
    Vector3 target = follow != nullptr ? follow->Position() + FollowPositionOffset : CurrentPosition();
    target.y = YPosition;
    return target;
}

void PitchMarker::UpdatePosition() { SetCurrentPosition(TargetPosition()); }

// ---- [PlayerMarker]

void PlayerMarker::Awake() {
    // The base marker must already be on the object when this wakes. Giving it no target switches
    // the object off until a player is set.
    _pitchMarker = GetComponent<PitchMarker>();
    if (PitchMarker* const marker = _pitchMarker.Get()) marker->SetFollowTransform(nullptr);
}

void PlayerMarker::SetMarkedPlayer(Player* const player) {
    _markedPlayer = player;
    const PlayerAnimatorManager* const animator = player != nullptr ? player->AnimatorManager() : nullptr;
    _diveTackleAction = animator != nullptr ? animator->GetAction<DiveTackleAction>(kDiveTackleStateName) : nullptr;
    // The tint, texture and rotation are worked out before the follow target is set, because a new
    // target refreshes the renderer at once and would otherwise push the look of the player marked
    // before.
    Update();
    if (PitchMarker* const marker = _pitchMarker.Get()) marker->SetFollowTransform(player != nullptr ? player->GetTransform() : nullptr);
}

void PlayerMarker::Update() {
    const Player* const player = _markedPlayer.Get();
    if (player == nullptr) return;
    const Team* const side = player->Team.Get();
    // A heading (x, y) lies on the ground as (x, 0, y). Without a side it is (0, 1), which gives
    // the same rotation the square is built with.
    const Engine::Vector2 heading = side != nullptr ? side->TeamHeading : Engine::Vector2(0.0f, 1.0f);
    // Face down, its top toward the way his side attacks.
    GetTransform()->SetLocalRotation(Engine::Quaternion::LookRotation(Vector3(0.0f, -1.0f, 0.0f), Vector3(heading.x, 0.0f, heading.y)));
    PitchMarker* const marker = _pitchMarker.Get();
    if (marker == nullptr) return;
    // With the ball on his side, the tint tells the holder from his team mates. Without it, the
    // gradient shows the quality of a dive tackle on the ball's holder. A player with no dive
    // tackle action leaves the tint as it was.
    if (side != nullptr && side->HasPossession()) {
        marker->HighlightTint = player->PlayerInPossession() ? AttackPossession : AttackNonPossession;
    } else if (_diveTackleAction != nullptr) {
        const Match* const match = side != nullptr ? side->Match.Get() : nullptr;
        const Ball* const ball = match != nullptr ? match->Ball.Get() : nullptr;
        const Player* const carrier = ball != nullptr ? ball->PossessionPlayer().Get() : nullptr;
        marker->HighlightTint = TackleQuality.Evaluate(_diveTackleAction->GetTackleQuality(carrier, false, false));
    }
    marker->Texture = player->IsInForwardPosition() ? Forward : Back;
}

// ---- [PassMarker]

void PassMarker::Awake() { _pitchMarker = GetComponent<RugbyBase::PitchMarker>(); }

// Directions are set up for a side heading toward +y and are swapped for one heading the other
// way: with headingY = -1, a marker set to Left looks up Right, while Forward stays Forward.
PassAction::Direction PassMarker::DirectionForHeading(const PassAction::Direction direction, const float headingY) {
    if (headingY >= 0.0f) return direction;
    switch (direction) {
        case PassAction::Direction::Left: return PassAction::Direction::Right;
        case PassAction::Direction::Right: return PassAction::Direction::Left;
        default: return direction;
    }
}

void PassMarker::SetPossessionPlayer(Player* const player) {
    _possessionPlayer = player;
    Update();
    RugbyBase::PitchMarker* const own = _pitchMarker.Get();
    if (own != nullptr) own->SetFollowTransform(player != nullptr ? player->GetTransform() : nullptr);
    // Update returns at once for a null player and does not touch the receiver's marker, which is
    // an object of its own. It has to be cleared here or it would stay on the last receiver.
    if (own == nullptr || own->FollowTransform() == nullptr) {
        if (RugbyBase::PitchMarker* const receiver = PlayerMarker.Get()) receiver->SetFollowTransform(nullptr);
    }
}

void PassMarker::Update() {
    Player* const carrier = _possessionPlayer.Get();
    if (carrier == nullptr) return;
    RugbyBase::PlayerPossession* const possession = carrier->PlayerPossession.Get();
    PassCalculation* const passes = possession != nullptr ? possession->PassCalculation() : nullptr;
    RugbyBase::PitchMarker* const own = _pitchMarker.Get();
    RugbyBase::PitchMarker* const receiverMarker = PlayerMarker.Get();
    const Team* const side = carrier->Team.Get();
    const PassAction::Direction direction = DirectionForHeading(Direction, side != nullptr ? side->TeamHeading.y : 1.0f);
    const PassResult* const cell = passes != nullptr ? &(*passes)(direction, PassLength) : nullptr;
    Player* const receiver = cell != nullptr ? cell->Player.Get() : nullptr;
    // A receiver can only come from a cell, so cell->Quality is read only when cell is not null.
    // With no receiver for this direction and length, the option's own marker stays in the
    // NoQuality colour and the receiver's marker is switched off below.
    const Color colour = receiver != nullptr ? Quality.Evaluate(cell->Quality) : NoQuality;
    if (own != nullptr) own->HighlightTint = colour;
    if (receiverMarker != nullptr) {
        receiverMarker->HighlightTint = colour;
        receiverMarker->SetFollowTransform(receiver != nullptr ? receiver->GetTransform() : nullptr);
    }
}

// ---- [PitchMarkerController]

TeamAI* PitchMarkerController::UserControlledTeam() const {
    const Match* const match = Object.Get();
    return match != nullptr ? TeamAIOf(match->UserTeam().Get()) : nullptr;
}

// Decides who is marked and what he can do, then tells the markers, passing null on as well
// because null is what hides them. Only the last marked player is kept from one frame to the next.
// Without a team for the user it returns early and leaves the markers as they are.
void PitchMarkerController::Update() {
    TeamAI* const side = UserControlledTeam();
    if (side == nullptr) return;
    const Match* const match = Object.Get();
    const PlayerAI* const controlled = side->Enabled() ? side->ControlledPlayer.Get() : nullptr;
    Player* player = controlled != nullptr ? controlled->Player.Get() : nullptr;
    // The kicker at goal is aimed through the aim line, not marked.
    if (match->State() == Match::MatchState::Conversion) player = nullptr;
    if (match->State() == Match::MatchState::Penalty && match->SelectedPenaltyOption() == Match::PenaltyOption::KickToGoal) {
        player = nullptr;
    }
    // A side may have no controlled player during a ruck or maul, and the one marked last then
    // keeps his marker. In other phases, or with the team AI disabled, having no player forgets
    // him, so a later breakdown does not bring back someone marked long before.
    const bool breakdown = match->State() == Match::MatchState::Ruck || match->State() == Match::MatchState::Maul;
    if (player != nullptr) {
        _lastMarked = Engine::Ref<Player>(player);
    } else if (breakdown && side->Enabled()) {
        player = _lastMarked.Get();
    } else {
        _lastMarked = {};
    }

    PassMarker::TeamHeading heading = PassMarker::TeamHeading::None;
    bool pass = false;
    bool offloadOnly = false;
    if (player != nullptr) {
        const Team* const team = player->Team.Get();
        heading = team != nullptr && team->TeamHeading.y > 0.0f ? PassMarker::TeamHeading::North : PassMarker::TeamHeading::South;
        // The actions are bit flags, each tested with its own mask. A pass takes precedence: a
        // player who can both pass and offload gets the pass markers and no offload markers.
        const auto actions = static_cast<int32_t>(player->AvailableActions);
        pass = (actions & static_cast<int32_t>(Player::InputActions::Pass)) != 0;
        offloadOnly = !pass && (actions & static_cast<int32_t>(Player::InputActions::Offload)) != 0;
    }

    if (RugbyBase::PlayerMarker* const marker = ActivePlayerMarker.Get()) marker->SetMarkedPlayer(player);
    for (const Engine::Ref<PassMarker>& marker : PassMarkers) {
        if (PassMarker* const m = marker.Get()) m->SetPossessionPlayer(pass ? player : nullptr);
    }
    for (const Engine::Ref<PassMarker>& marker : OffloadMarkers) {
        PassMarker* const m = marker.Get();
        if (m == nullptr) continue;
        // The order matters: a new follow target switches the object on, and the facing test must
        // have the last word. A marker set to North is hidden while the side heads north; one set
        // to None matches neither heading and is shown for both.
        m->SetPossessionPlayer(offloadOnly ? player : nullptr);
        m->GetGameObject()->SetActive(offloadOnly && m->HideWhenFacing != heading);
    }

    RugbyBase::PitchMarker* const trackerMarker = TrackerMarker.Get();
    if (trackerMarker == nullptr) return;
    const PlayerAI* const tracker = side->CurrentTracker();
    // The controlled player already has a marker, so when he is also the tracker no second one is
    // put on him.
    Player* const tracked = tracker != nullptr && tracker != controlled ? tracker->Player.Get() : nullptr;
    trackerMarker->SetFollowTransform(tracked != nullptr ? tracked->GetTransform() : nullptr);
}

// ---- [PitchMarkerSet]

namespace {

using Engine::AssetReader;

// Reports a key that is not in the list, so that a misspelt setting is an error instead of a value
// quietly left at its default. The key "comment" is let through for notes, and a value that is not
// an object has no keys to check.
void CheckKeys(const AssetReader& r, const std::vector<std::string_view>& known) {
    if (!r.IsObject()) return;
    for (const auto& item : r.Json().items()) {
        if (item.key() == "comment") continue;
        if (std::find(known.begin(), known.end(), item.key()) == known.end()) r.Fail(item.key(), "is not a marker setting");
    }
}

std::vector<PitchMarkerSet::Option> ReadOptions(const AssetReader& r, const std::string_view field) {
    std::vector<PitchMarkerSet::Option> options;
    for (const AssetReader& o : r.Array(field)) {
        CheckKeys(o, {"Direction", "Length", "HideWhenFacing"});
        PitchMarkerSet::Option option;
        // The result is cast straight to the enum, so the order of the names here has to agree
        // with the enum's values. The same holds for the two lists below.
        option.Direction = static_cast<PassAction::Direction>(o.OneOf("Direction", {"Left", "Forward", "Right"}));
        option.Length = static_cast<PassAction::PassLength>(o.OneOf("Length", {"Short", "Long", "Offload"}));
        if (o.Has("HideWhenFacing")) {
            option.HideWhenFacing = static_cast<PassMarker::TeamHeading>(o.OneOf("HideWhenFacing", {"None", "North", "South"}));
        }
        options.push_back(option);
    }
    return options;
}

std::optional<PitchMarkerSet> ReadSet(AssetReader& r) {
    CheckKeys(r, {"Material", "Size", "FadeInDuration", "Heights", "OptionOffset", "Textures", "Colours", "TackleQuality",
                  "PassQuality", "PassOptions", "OffloadOptions"});
    PitchMarkerSet set;
    set.Material = r.String("Material", set.Material);
    set.Size = r.Float("Size", set.Size);
    // Checked only while nothing has failed yet, so that an earlier error is not followed by a
    // second one about a size that was not read.
    if (r.Ok() && !(set.Size > 0.0f)) r.Fail("Size", "must be above 0");
    set.FadeInDuration = r.Float("FadeInDuration", set.FadeInDuration);
    const AssetReader heights = r.Object("Heights");
    CheckKeys(heights, {"Player", "Option", "Receiver", "Tracker"});
    set.PlayerHeight = heights.Float("Player");
    set.OptionHeight = heights.Float("Option");
    set.ReceiverHeight = heights.Float("Receiver");
    set.TrackerHeight = heights.Float("Tracker");
    if (r.Has("OptionOffset")) {
        const AssetReader offset = r.Object("OptionOffset");
        set.OptionOffset = Vector3(offset.Float("x"), offset.Float("y"), offset.Float("z"));
    }
    const AssetReader textures = r.Object("Textures");
    CheckKeys(textures, {"Forward", "Back", "Option", "Receiver", "Tracker"});
    set.ForwardTexture = textures.String("Forward");
    set.BackTexture = textures.String("Back");
    set.OptionTexture = textures.String("Option");
    set.ReceiverTexture = textures.String("Receiver");
    set.TrackerTexture = textures.String("Tracker");
    const AssetReader colours = r.Object("Colours");
    CheckKeys(colours, {"AttackPossession", "AttackNonPossession", "Tracker", "NoQuality"});
    set.AttackPossession = Color::Read(colours, "AttackPossession");
    set.AttackNonPossession = Color::Read(colours, "AttackNonPossession");
    set.Tracker = Color::Read(colours, "Tracker");
    set.NoQuality = Color::Read(colours, "NoQuality");
    set.TackleQuality = Engine::Gradient::Read(r, "TackleQuality");
    set.PassQuality = Engine::Gradient::Read(r, "PassQuality");
    set.PassOptions = ReadOptions(r, "PassOptions");
    set.OffloadOptions = ReadOptions(r, "OffloadOptions");
    // Errors gather in the reader and are judged once, here, so a faulty asset gives no set at all
    // rather than a half filled one.
    if (!r.Ok()) return std::nullopt;
    return set;
}

}  // namespace

// The loader is registered by the first call, so nothing has to be set up before a set is asked
// for.
Engine::AssetResult<PitchMarkerSet> PitchMarkerSet::Load(const std::string_view name) {
    if (!Engine::Resources::HasLoader<PitchMarkerSet>()) Engine::Resources::RegisterLoader<PitchMarkerSet>(ReadSet);
    return Engine::Resources::Load<PitchMarkerSet>(name);
}

// The controller goes on the root and each marker on a child of its own, since each moves and
// switches off separately. An option takes two children, one following the carrier and one the
// receiver: two pass options and one offload option make 2 + 2 * 3 = 8 children.
PitchMarkerController* PitchMarkerSet::Build(Engine::GameObject& root) const {
    // One flat square and one material for every marker: each tints and textures its own
    // renderer through a property block.
    auto mesh = std::make_shared<Engine::Mesh>("PitchMarker");
    // The corners lie half a size from the centre, so an object's position is the middle of its
    // square: a Size of 2 puts them at -1 and 1.
    const float half = Size * 0.5f;
    mesh->SetVertices(std::vector<Vector3>{{-half, -half, 0.0f}, {half, -half, 0.0f}, {half, half, 0.0f}, {-half, half, 0.0f}});
    mesh->SetUv(std::vector<Engine::Vector2>{{0.0f, 0.0f}, {1.0f, 0.0f}, {1.0f, 1.0f}, {0.0f, 1.0f}});
    mesh->SetTriangles(std::vector<int32_t>{0, 1, 2, 0, 2, 3});
    mesh->RecalculateBounds();
    auto material = std::make_shared<Engine::Material>(Engine::Shader::Find(Material));
    material->SetName("PitchMarker");

    const auto makeMarker = [&](const char* const name, const std::string& texture, const float height,
                                const Engine::Quaternion& rotation) {
        Engine::GameObject* const object = Engine::GameObject::Create(name, &root);
        object->GetTransform()->SetLocalRotation(rotation);
        object->AddComponent<Engine::MeshFilter>()->SetSharedMesh(mesh);
        // The renderer must be added before the marker, which looks it up on waking; under an
        // active root that is as soon as it is added.
        object->AddComponent<Engine::MeshRenderer>()->SetSharedMaterial(material);
        auto* const marker = object->AddComponent<PitchMarker>();
        marker->YPosition = height;
        marker->FadeInDuration = FadeInDuration;
        marker->Texture = texture.empty() ? nullptr : Engine::Textures::Get(texture);
        return marker;
    };
    // The square lies in its local xy plane: turned face up onto the grass.
    const Engine::Quaternion flat = Engine::Quaternion::LookRotation(Vector3(0.0f, -1.0f, 0.0f), Vector3(0.0f, 0.0f, 1.0f));

    auto* const controller = root.AddComponent<PitchMarkerController>();
    // No texture is given here because PlayerMarker::Update sets Forward or Back from the player's
    // position.
    PitchMarker* const active = makeMarker("ActivePlayerMarker", {}, PlayerHeight, flat);
    auto* const player = active->GetGameObject()->AddComponent<PlayerMarker>();
    player->Forward = ForwardTexture.empty() ? nullptr : Engine::Textures::Get(ForwardTexture);
    player->Back = BackTexture.empty() ? nullptr : Engine::Textures::Get(BackTexture);
    player->AttackPossession = AttackPossession;
    player->AttackNonPossession = AttackNonPossession;
    player->TackleQuality = TackleQuality;
    controller->ActivePlayerMarker = player;

    PitchMarker* const tracker = makeMarker("TrackerMarker", TrackerTexture, TrackerHeight, flat);
    tracker->HighlightTint = Tracker;
    controller->TrackerMarker = tracker;

    const auto makeOptions = [&](const std::vector<Option>& options, const char* const kind,
                                 std::vector<Engine::Ref<PassMarker>>& into) {
        for (const Option& option : options) {
            PitchMarker* const own = makeMarker(kind, OptionTexture, OptionHeight, flat);
            // Only the option's own marker is offset from the carrier; the receiver's marker sits
            // right under its player.
            own->FollowPositionOffset = OptionOffset;
            PitchMarker* const receiver = makeMarker("ReceiverMarker", ReceiverTexture, ReceiverHeight, flat);
            auto* const marker = own->GetGameObject()->AddComponent<PassMarker>();
            marker->PlayerMarker = receiver;
            marker->Direction = option.Direction;
            marker->PassLength = option.Length;
            marker->HideWhenFacing = option.HideWhenFacing;
            marker->Quality = PassQuality;
            marker->NoQuality = NoQuality;
            into.emplace_back(marker);
        }
    };
    makeOptions(PassOptions, "PassMarker", controller->PassMarkers);
    makeOptions(OffloadOptions, "OffloadMarker", controller->OffloadMarkers);
    // Nothing is marked until the controller's first frame says whom. The objects are hidden
    // outright: under a root built inactive the markers have not woken to hide themselves.
    tracker->GetGameObject()->SetActive(false);
    for (const auto* const markers : {&controller->PassMarkers, &controller->OffloadMarkers}) {
        for (const Engine::Ref<PassMarker>& marker : *markers) {
            // makeOptions filled in both refs for each entry, so they are used without a null
            // test.
            marker->GetGameObject()->SetActive(false);
            marker->PlayerMarker->GetGameObject()->SetActive(false);
        }
    }
    return controller;
}

}  // namespace RugbyBase
