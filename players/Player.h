#pragma once
// Player: the component on every player's object in a match, the hub through which
// every other part reaches a player: record, limits, side and slot, sibling
// components (possession, AI, animator manager, motion, statistics), the blackboard,
// resets between phases of play, and the player's match messages.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/Transform.h"
#include "engine/Vector2.h"
#include "engine/World.h"
#include "match/BallCarrier.h"
#include "match/MatchParticipants.h"
#include "players/ActingPlayer.h"
#include "players/ParticipantTypes.h"
#include "players/PlayerAIInterfaces.h"
#include "players/PlayerData.h"
#include "players/PlayerKeyTransform.h"
#include "players/PlayerLimits.h"
#include "players/PlayerPosition.h"
#include "players/PlayerPossession.h"
#include "players/PlayerServices.h"

namespace Engine {
class Transform;
}
namespace Engine::Animation {
class Animator;
}

namespace RugbyBase {

class Team;
class Match;
class MatchMessenger;
class PlayerStats;
class PitchAreaTriggers;
class PlayerPossession;
class PlayerMotion;
class PlayerMovementController;
class PlayerAnimatorManager;
enum class DirectorPlayerDestination : int32_t;

// The condition-scaled attributes of a player, read through its statistics (the
// stored attribute when it has none yet); what the limit operations take.
class PlayerCurrentAttributes {
public:
    explicit PlayerCurrentAttributes(const Player& player) : player_(player) {}
    uint8_t CurrentTackleSkill() const;
    uint8_t CurrentSpeed() const;
    uint8_t CurrentTechnique() const;
    uint8_t CurrentKicking() const;
    uint8_t CurrentMental() const;
    const RugbyBase::Match* Match() const;

private:
    uint8_t Current(PlayerAttribute attribute) const;
    const Player& player_;
};

class Player : public Engine::Component, public IMatchPlayer, public IActingPlayer, public IBallCarrier {
public:
    enum class InputActions : int32_t { None = 0, Pass = 1, Offload = 2, Dodge = 4 };

    Engine::Ref<RugbyBase::Team> Team;
    std::shared_ptr<const RugbyBase::PlayerLimits> PlayerLimits;
    std::shared_ptr<RugbyBase::PlayerData> PlayerData;
    RugbyBase::PlayerPosition::Position PlayerPosition = RugbyBase::PlayerPosition::Position::Prop;
    RugbyBase::PlayerPosition::Side PlayerSide = RugbyBase::PlayerPosition::Side::Middle;
    // Counts the changes of any player's PlayerPosition or PlayerSide in this world: code
    // that writes those fields once the trees run calls NotePositionChanged.
    static const uint64_t* PositionChanges() { return &*positionChanges_; }
    static void NotePositionChanged() { ++*positionChanges_; }
    Engine::Ref<RugbyBase::PlayerStats> PlayerStats;
    Engine::Ref<RugbyBase::PitchAreaTriggers> PitchAreaTriggers;
    Engine::Ref<RugbyBase::PlayerPossession> PlayerPossession;
    Engine::Ref<Engine::Component> PlayerAI;  // the component behind AI()
    std::vector<Engine::Ref<PlayerKeyTransform>> PlayerKeyTransforms;
    Engine::Ref<PlayerAnimatorManager> PlayerStateManager;
    Engine::Ref<RugbyBase::PlayerMotion> PlayerMotion;
    Engine::Ref<Engine::Component> PlayerAudio;
    std::unique_ptr<IPlayerBlackboard> PlayerBlackboard;
    Engine::Ref<Engine::Component> LogicBehaviorTree;
    InputActions AvailableActions = InputActions::None;
    bool IsCustomised = false;
    DirectorPlayerDestination DestinationReached{};
    MatchMessageEvent OnPlayerMessage;

    // ---- [Queries]
    IPlayerAI* AI() const { return PlayerAI ? ai_ : nullptr; }
    PlayerCurrentAttributes CurrentAttributes() const { return PlayerCurrentAttributes(*this); }
    // Inline, and final so that a call through a Player needs no dispatch: the blackboards, the
    // statistics and the trees read them for every player every frame.
    Engine::Vector2 PitchPosition() const final {
        const Engine::Vector3& local = GetTransform()->LocalPosition();
        return {local.x, local.z};
    }
    Engine::Vector2 RelativePitchPosition() const override;
    bool PlayerInPossession() const final { return PlayerPossession && PlayerPossession->HasPossession(); }
    bool ShouldAutoSprint() const { return PlayerInPossession(); }
    Engine::Transform* GetKeyTransform(PlayerKeyTransform::KeyTransformType type) const;
    bool IsActionAvailable(InputActions command) const;
    void SetActionAvailable(InputActions command);
    void SetActionUnavailable(InputActions command);
    void ClearAvailableActions() { AvailableActions = InputActions::None; }
    std::string ToString() const;

    // ---- [Commands]
    void InvokeMessage(const MessagePtr& messageData);
    void InvokeMessage(std::string_view messageName);
    // The match's messenger, through the side; none off a side or outside a match.
    MatchMessenger* Messenger() const;
    void FullReset(Engine::Vector2 position, Engine::Vector2 heading);
    void Reset();
    Engine::Routine DirectorReset() override;

    // ---- [Hooks]
    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // ---- [What the match asks of a player]
    PlayerRef GetPlayerRef() const override;
    TeamRef GetTeam() const override;
    void DepossessBall() override;
    MatchMessageEvent& GetPlayerMessageEvent() override { return OnPlayerMessage; }
    RugbyBase::PlayerStats* GetPlayerStats() const override { return PlayerStats.Get(); }
    bool IsInForwardPosition() const override { return PlayerPositionExtensions::IsForwardPosition(PlayerPosition); }
    uint8_t GetCondition(float conditionDistanceTimeTravelled) const override;
    uint8_t GetScaledStat(uint8_t condition, uint8_t storedAttribute) const override;
    uint8_t GetStoredAttribute(PlayerAttribute attribute) const override;
    float GetWeight() const override;
    IBallCarrier* GetBallCarrier() override { return this; }

    // ---- [What the actions ask of a player]
    Player* AsPlayer() override { return this; }
    PlayerAnimatorManager* AnimatorManager() const override { return PlayerStateManager.Get(); }
    void SetRootMotion(ActionRootMotion mode) override;
    void SetSkipNavigationUpdate(bool skip) override;
    void SetMaintainCurrentFacing(bool maintain) override;
    void EnableTurn() override;
    Engine::Vector2 CurrentVelocity() const override;
    Engine::Vector2 CurrentPitchVelocity() const override;
    Engine::Vector2 CurrentFacing() const override;
    bool IsDowned() const override;
    void SetIsDowned(bool downed) override;
    Engine::Vector3 Forward() const override;
    Engine::Vector3 Position() const override;
    bool HasPossession() const override { return PlayerInPossession(); }
    const RugbyBase::PlayerLimits& Limits() const override;
    uint8_t CurrentTackleSkill() const override { return CurrentAttributes().CurrentTackleSkill(); }
    uint8_t CurrentTechnique() const override { return CurrentAttributes().CurrentTechnique(); }

    // ---- [What the ball asks of its carrier]
    Engine::Vector3 GetBallCarrierLocalPosition() const override;
    Engine::Vector2 GetBallCarrierPitchVelocity() const override { return CurrentPitchVelocity(); }
    Engine::Vector2 GetBallCarrierFacing() const override { return CurrentFacing(); }
    float GetMaximumKickSpeed() const override;
    Engine::Ref<Ball> GetPossessionBall() const override;
    Engine::Ref<Ball> GetMatchBall() const override;
    void PossessBall(Ball* ball) override;

    Engine::Animation::Animator* Animator() const { return animator_; }

private:
    friend class PlayerCurrentAttributes;
    // The condition-scaled speed, kept with everything it was worked out from: the motion asks
    // it several times a frame, and the condition moves only as the player covers ground, in
    // steps many frames apart: the reading holds from the distance it was read at up to the one
    // its condition is known to hold to.
    struct SpeedReading {
        const RugbyBase::PlayerStats* stats = nullptr;
        const RugbyBase::PlayerData* data = nullptr;
        const RugbyBase::PlayerLimits* limits = nullptr;
        float distance = 0.0f;
        float heldUpTo = 0.0f;
        float weight = 0.0f;
        uint8_t speed = 0;
        uint8_t stamina = 0;
        uint8_t value = 0;
        bool valid = false;
    };
    uint8_t CurrentSpeed() const;
    // Works out and keeps a new reading.
    uint8_t ReadCurrentSpeed(const RugbyBase::PlayerStats& stats, float distance) const;
    // Finds the player's animator, kept until it goes.
    void FindAnimator();

    inline static Engine::WorldLocal<uint64_t> positionChanges_;
    void BindTreeVariables(bool bind);
    // The side's match-world services, kept so a player destroyed after its side still
    // unbinds its tree.
    const PlayerServices* Services();

    IPlayerAI* ai_ = nullptr;
    std::shared_ptr<const PlayerServices> services_;
    Engine::Animation::Animator* animator_ = nullptr;
    Engine::Ref<Engine::Component> animatorRef_;
    mutable SpeedReading speedReading_;
};

// Inline: the motion and the steering ask it every frame.
inline uint8_t PlayerCurrentAttributes::CurrentSpeed() const { return player_.CurrentSpeed(); }

inline Player::InputActions operator|(const Player::InputActions a, const Player::InputActions b) {
    return static_cast<Player::InputActions>(static_cast<int32_t>(a) | static_cast<int32_t>(b));
}

}  // namespace RugbyBase
