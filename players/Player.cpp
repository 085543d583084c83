/*
 * Ties one player's components together: waking looks up the sibling components, and later calls
 * are passed on to them, mostly with a neutral answer when one is absent. Attributes come from the
 * match statistics when there are any and otherwise from the stored data, and the current speed is
 * kept between calls until something it depends on changes. Outside services and messages are
 * reached through the team. The resets build on each other: the director's reset and the full
 * reset both end in the plain one, which needs the motion component.
 */
#include "players/Player.h"

#include <utility>

#include "animation/Animator.h"
#include "engine/Format.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Transform.h"
#include "match/Match.h"
#include "match/Messages.h"
#include "match/Messenger.h"
#include "match/PlayerStats.h"
#include "players/PlayerAnimatorManager.h"
#include "players/PlayerMotion.h"
#include "players/PlayerPossession.h"
#include "players/Team.h"

namespace RugbyBase {
namespace {

// Shared by every player without limits of his own. Limits() returns a reference to it, so it has
// to outlive the call.
const PlayerLimits kDefaultLimits;

}  // namespace

// ---- [PlayerCurrentAttributes]

uint8_t PlayerCurrentAttributes::Current(const PlayerAttribute attribute) const {
    // Statistics take precedence over the stored value. An attribute outside the enumeration
    // matches no case and drops to the stored lookup, which returns 0 for it.
    if (player_.PlayerStats) {
        switch (attribute) {
            case PlayerAttribute::TackleSkill: return player_.PlayerStats->CurrentTackleSkill();
            case PlayerAttribute::Speed: return player_.PlayerStats->CurrentSpeed();
            case PlayerAttribute::Stamina: return player_.PlayerStats->CurrentStamina();
            case PlayerAttribute::Technique: return player_.PlayerStats->CurrentTechnique();
            case PlayerAttribute::Kicking: return player_.PlayerStats->CurrentKicking();
            case PlayerAttribute::Power: return player_.PlayerStats->CurrentPower();
            case PlayerAttribute::Mental: return player_.PlayerStats->CurrentMental();
        }
    }
    return player_.GetStoredAttribute(attribute);
}
uint8_t PlayerCurrentAttributes::CurrentTackleSkill() const { return Current(PlayerAttribute::TackleSkill); }
uint8_t PlayerCurrentAttributes::CurrentTechnique() const { return Current(PlayerAttribute::Technique); }
uint8_t PlayerCurrentAttributes::CurrentKicking() const { return Current(PlayerAttribute::Kicking); }
uint8_t PlayerCurrentAttributes::CurrentMental() const { return Current(PlayerAttribute::Mental); }
// Returns the kept speed while its inputs are unchanged and otherwise takes a new reading. Without
// statistics there is nothing to scale by, so the stored speed is returned directly and the kept
// reading is left alone.
uint8_t Player::CurrentSpeed() const {
    const RugbyBase::PlayerStats* const stats = PlayerStats.Get();
    if (stats == nullptr) return GetStoredAttribute(PlayerAttribute::Speed);
    const RugbyBase::PlayerData* const data = PlayerData.get();
    const float distance = stats->ConditionDistanceTimeTravelled();
    // Checked in place, with no reading built: most frames keep it.
    const SpeedReading& kept = speedReading_;
    // A reading serves its own distance and any distance up to heldUpTo. One taken at 100 and held
    // to 140 answers for 120, while 99 or 141 forces a new one. Weight, speed and stamina are
    // compared by value, so edits to the same data object are noticed; limits are compared by
    // address.
    if (kept.valid && kept.stats == stats && kept.data == data && kept.limits == PlayerLimits.get() &&
        (Engine::Detail::SameBits(kept.distance, distance) ||
         (kept.heldUpTo > kept.distance && distance >= kept.distance && distance <= kept.heldUpTo)) &&
        (data == nullptr ||
         (Engine::Detail::SameBits(kept.weight, data->Weight) && kept.speed == data->Speed &&
          kept.stamina == data->Stamina))) {
        return kept.value;
    }
    return ReadCurrentSpeed(*stats, distance);
}

// Out of line: the kept reading's check above then needs no registers saved.
[[gnu::noinline]] uint8_t Player::ReadCurrentSpeed(const RugbyBase::PlayerStats& stats, const float distance) const {
    // Records every input that the check in CurrentSpeed compares. An input added to the speed has
    // to be added in both places, or an outdated value would be returned.
    SpeedReading reading;
    reading.stats = &stats;
    reading.data = PlayerData.get();
    reading.limits = PlayerLimits.get();
    reading.distance = distance;
    if (reading.data != nullptr) {
        reading.weight = reading.data->Weight;
        reading.speed = reading.data->Speed;
        reading.stamina = reading.data->Stamina;
    }
    reading.value = stats.CurrentSpeed();
    // The span starts with no width, so only the identical distance matches unless the condition
    // below widens it.
    reading.heldUpTo = reading.distance;
    // The statistics scale this player's own condition, which holds over a span of distances.
    if (reading.data != nullptr && stats.GetGameObject() == GetGameObject() &&
        GetComponent<IMatchPlayer>() == static_cast<const IMatchPlayer*>(this)) {
        // Reached only when the statistics sit on this same object and this player is the one
        // found there. Otherwise the span could be worked out from another player's data.
        reading.heldUpTo = Limits().Other.ConditionHeldUpTo(*reading.data, reading.distance);
    }
    reading.valid = true;
    speedReading_ = reading;
    return reading.value;
}

const Match* PlayerCurrentAttributes::Match() const {
    return player_.PlayerStats ? player_.PlayerStats->Match().Get() : nullptr;
}

// ---- [Set-up]

void Player::Awake() {
    PlayerPossession = GetComponent<RugbyBase::PlayerPossession>();
    // The AI is looked up by interface, and the same object is then kept as a component too. With
    // no AI the cast of null gives null, so both stay empty.
    ai_ = GetComponent<IPlayerAI>();
    PlayerAI = dynamic_cast<Engine::Component*>(ai_);
    PlayerStateManager = GetComponent<PlayerAnimatorManager>();
    PlayerMotion = GetComponent<RugbyBase::PlayerMotion>();
}

// Runs Reset, which does nothing until Awake has found the motion component.
void Player::OnEnable() {
    BindTreeVariables(true);
    Reset();
}

void Player::Start() {
    const PlayerServices* const services = Services();
    if (services && services->MakePlayerBlackboard) PlayerBlackboard = services->MakePlayerBlackboard(*this);
}

void Player::Update() {
    // The search is repeated each frame until an animator turns up, so one added after the player
    // still gets picked up.
    if (!animatorRef_) FindAnimator();
    if (PlayerBlackboard) PlayerBlackboard->Resample();
}

// Out of line: the search is rare, and kept apart it saves every frame's update its registers.
[[gnu::noinline]] void Player::FindAnimator() {
    animator_ = GetComponent<Engine::Animation::Animator>();
    animatorRef_ = animator_;
}

void Player::OnDestroy() { BindTreeVariables(false); }

// OnEnable and DirectorReset can both bind before OnDestroy unbinds, so the service must accept
// repeated binding of the same player.
void Player::BindTreeVariables(const bool bind) {
    const PlayerServices* const services = Services();
    if (services && services->BindTreeVariables != nullptr) services->BindTreeVariables(*this, bind);
}

const PlayerServices* Player::Services() {
    // The last services seen are kept, so a player who has left his team, or whose team has none
    // now, can still unbind his variables on destruction.
    if (const RugbyBase::Team* const team = Team.Get(); team && team->Services()) services_ = team->Services();
    return services_.get();
}

// ---- [Queries]

Engine::Vector2 Player::RelativePitchPosition() const {
    // Multiplying both axes by the heading's y gives a position as seen by the player's own side.
    // With a heading of -1, (3, 10) becomes (-3, -10); without a team the position is unchanged.
    const float heading = Team ? Team->TeamHeading.y : 1.0f;
    return PitchPosition() * heading;
}

Engine::Transform* Player::GetKeyTransform(const PlayerKeyTransform::KeyTransformType type) const {
    // A list that is too short counts as incomplete and is not searched, even if it holds the
    // wanted marker. Both that case and a failed search log the error and return null, so callers
    // must handle null.
    if (static_cast<int32_t>(PlayerKeyTransforms.size()) >= PlayerKeyTransform::kKeyTransformCount) {
        for (const Engine::Ref<PlayerKeyTransform>& marker : PlayerKeyTransforms) {
            if (marker && marker->TransformType == type) return marker->GetTransform();
        }
    }
    Engine::Log::Error("Player is missing key transforms, used for possession of the ball.");
    return nullptr;
}

bool Player::IsActionAvailable(const InputActions command) const {
    // With several flags in the command, one shared bit is enough for true.
    return (static_cast<int32_t>(AvailableActions) & static_cast<int32_t>(command)) != 0;
}
void Player::SetActionAvailable(const InputActions command) {
    AvailableActions = AvailableActions | command;
}
void Player::SetActionUnavailable(const InputActions command) {
    // Clears just the bits of the command: 0110 without 0010 leaves 0100. Bits that were not set
    // stay unset.
    AvailableActions =
        static_cast<InputActions>(static_cast<int32_t>(AvailableActions) & ~static_cast<int32_t>(command));
}

std::string Player::ToString() const { return PlayerData ? PlayerData->FullName() : Name(); }

PlayerRef Player::GetPlayerRef() const { return PlayerRef(const_cast<Player*>(this)); }
TeamRef Player::GetTeam() const { return Team; }

// ---- [Commands]

MatchMessenger* Player::Messenger() const {
    // Without a team there is no messenger, and both InvokeMessage overloads then drop the message
    // silently.
    return Team ? MessengerOf(Team->Match.Get()) : nullptr;
}

void Player::InvokeMessage(const MessagePtr& messageData) {
    if (MatchMessenger* const messenger = Messenger()) messenger->InvokeMessage(GetPlayerRef(), messageData);
}

void Player::InvokeMessage(const std::string_view messageName) {
    MatchMessenger* const messenger = Messenger();
    if (messenger == nullptr) return;
    // The messenger creates the message, so it has to be checked first. The player and team are
    // filled in before sending, so that receivers see them.
    const MessagePtr message = messenger->NewMessage(messageName);
    message->ReferencePlayer = GetPlayerRef();
    message->ReferenceTeam = Team;
    messenger->InvokeMessage(GetPlayerRef(), message);
}

void Player::FullReset(const Engine::Vector2 position, const Engine::Vector2 heading) {
    Engine::Transform* const transform = GetTransform();
    // Pitch coordinates lie on the ground plane: x stays x, y becomes world z, and the height is
    // set to 0.
    transform->SetPosition({position.x, 0.0f, position.y});
    transform->SetForward({heading.x, 0.0f, heading.y});
    if (PlayerMotion) PlayerMotion->SetCurrentVelocity(Engine::Vector2::zero);
    Reset();
}

void Player::Reset() {
    // Without a motion component nothing is reset, not even the AI or the available actions.
    if (!PlayerMotion) return;
    PlayerMotion->Reset();
    if (IPlayerAI* const ai = AI()) ai->Reset();
    if (PlayerStateManager) PlayerStateManager->Reset();
    ClearAvailableActions();
}

// A reset spread over time: the ball is released first, then the AI and the animator manager each
// finish their own routine in turn. The plain reset comes last so that it clears whatever those
// routines changed.
Engine::Routine Player::DirectorReset() {
    if (PlayerData) {
        GetGameObject()->SetName(Engine::Format("Player [{0}: {1}]", PlayerData->ShirtNumber, PlayerData->FullName()));
    }
    if (PlayerPossession) PlayerPossession->DepossessBall();
    BindTreeVariables(true);
    if (IPlayerAI* const ai = AI()) co_yield ai->DirectorReset();
    if (PlayerStateManager) co_yield PlayerStateManager->DirectorReset();
    Reset();
}

void Player::DepossessBall() {
    if (PlayerPossession) PlayerPossession->DepossessBall();
}

const PlayerLimits& Player::Limits() const { return PlayerLimits ? *PlayerLimits : kDefaultLimits; }

uint8_t Player::GetCondition(const float conditionDistanceTimeTravelled) const {
    // With no data there is nothing to work out fatigue from, so the distance is ignored and the
    // initial condition is returned.
    if (!PlayerData) return Limits().Other.InitialCondition;
    return Limits().Other.GetCondition(*PlayerData, conditionDistanceTimeTravelled);
}

uint8_t Player::GetScaledStat(const uint8_t condition, const uint8_t storedAttribute) const {
    return Limits().Other.GetScaledStat(condition, storedAttribute);
}

uint8_t Player::GetStoredAttribute(const PlayerAttribute attribute) const {
    if (!PlayerData) return 0;
    switch (attribute) {
        case PlayerAttribute::TackleSkill: return PlayerData->TackleSkill;
        case PlayerAttribute::Speed: return PlayerData->Speed;
        case PlayerAttribute::Stamina: return PlayerData->Stamina;
        case PlayerAttribute::Technique: return PlayerData->Technique;
        case PlayerAttribute::Kicking: return PlayerData->Kicking;
        case PlayerAttribute::Power: return PlayerData->Power;
        case PlayerAttribute::Mental: return PlayerData->Mental;
    }
    return 0;
}

void Player::SetRootMotion(const ActionRootMotion mode) {
    // The two enumerations are converted by number, so their values must stay in step.
    if (PlayerMotion) PlayerMotion->RootMotion = static_cast<RugbyBase::PlayerMotion::RootMotionMode>(mode);
}
void Player::SetSkipNavigationUpdate(const bool skip) {
    if (PlayerMotion) PlayerMotion->SkipNavigationUpdate = skip;
}
void Player::SetMaintainCurrentFacing(const bool maintain) {
    if (PlayerMotion) PlayerMotion->MaintainCurrentFacing = maintain;
}
void Player::EnableTurn() {
    if (PlayerMotion) PlayerMotion->EnableTurn();
}
Engine::Vector2 Player::CurrentVelocity() const {
    return PlayerMotion ? PlayerMotion->CurrentVelocity() : Engine::Vector2::zero;
}
Engine::Vector2 Player::CurrentPitchVelocity() const {
    return PlayerMotion ? PlayerMotion->CurrentPitchVelocity() : Engine::Vector2::zero;
}
Engine::Vector2 Player::CurrentFacing() const {
    // The fallback is a unit vector along +y and not zero, so callers can always use it as a
    // direction.
    return PlayerMotion ? PlayerMotion->CurrentFacing() : Engine::Vector2(0.0f, 1.0f);
}
bool Player::IsDowned() const {
    // The downed state belongs to the AI. Without one the player counts as standing, and
    // SetIsDowned has no effect.
    const IPlayerAI* const ai = AI();
    return ai != nullptr && ai->IsDowned();
}
void Player::SetIsDowned(const bool downed) {
    if (IPlayerAI* const ai = AI()) ai->SetIsDowned(downed);
}
Engine::Vector3 Player::Forward() const { return GetTransform()->Forward(); }
Engine::Vector3 Player::Position() const { return GetTransform()->Position(); }

float Player::GetWeight() const { return PlayerData ? PlayerData->Weight : 0.0f; }

}  // namespace RugbyBase
