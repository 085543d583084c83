#pragma once
// TeamAI: a side's AI component, beside its Team and TeamFormationController. Every frame it
// chooses the formation and the root offset for the state of play and the side's controlled
// player (the one that takes the person's input, or the AI side's equivalent), and sets every
// active player's control mode. It binds the side's tree to the match, counts the rucks and
// mauls the side keeps in a row, and listens to the ball's possession changes.
//
// Sections: [Formation pairs] [TeamAI] [Breakdown queries]
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <typeinfo>
#include <utility>
#include <vector>

#include "behavior/Variable.h"
#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/Vector2.h"
#include "match/Match.h"
#include "player_ai/PlayerAI.h"
#include "player_ai/TeamTacticsServices.h"
#include "player_ai/UtilityScoringServices.h"
#include "players/Player.h"
#include "players/TeamTacticsInterfaces.h"
#include "team_tactics/PlayerPositionData.h"
#include "team_tactics/TeamFormation.h"
#include "team_tactics/TeamSideServices.h"

namespace BT {
class BehaviorTree;
}

namespace RugbyBase {

class Team;
class Player;
class PlayerAI;
class Ball;
class Breakdown;
class TeamFormationController;

// ---- [Formation pairs]

struct MatchFormationPair {
    std::shared_ptr<const TeamFormation> DefensiveFormation;
    std::shared_ptr<const TeamFormation> AttackingFormation;
};

// The authored side tactics: one formation pair per match state, in state order, and the
// name of the side's set-up asset. Loaded from assets/formations/ ("formations/Standard").
class TeamFormationSet {
public:
    static constexpr int32_t kMatchStateCount = 10;
    std::vector<MatchFormationPair> MatchFormationPairs;
    std::shared_ptr<const RugbyBase::PlayerPositionData> PlayerPositionData;
};

// ---- [TeamAI]

class TeamAI final : public Engine::Component, public ITeamAI, public ITeamAIChaser, public ITeamAIBreakdownCount {
public:
    static constexpr const char* kTeamVariable = "Team";
    static constexpr const char* kMatchVariable = "Match";
    static constexpr const char* kBallVariable = "Ball";
    static constexpr const char* kOpposingTeamVariable = "OpposingTeam";
    static constexpr const char* kCurrentChaserVariable = "CurrentChaser";
    static constexpr const char* kPotentialChaserVariable = "PotentialChaser";
    static constexpr const char* kCurrentTrackerVariable = "CurrentTracker";
    static constexpr const char* kStopChaserTrackerVariable = "StopChaserTracker";

    static constexpr float kOpenPlayPossessionYOffset = -2.0f;
    static constexpr float kOpenPlayNonPossessionBallYOffset = -5.0f;
    static constexpr float kBreakdownPossessionYOffset = -3.1f;
    static constexpr float kBreakdownNonPossessionYOffset = -5.0f;
    static constexpr Engine::Vector2 kOpenPlayPossessionVelocityScale{0.1f, 0.4f};
    static constexpr Engine::Vector2 kOpenPlayNonPossessionVelocityScale{0.2f, 0.4f};

    Engine::Ref<RugbyBase::Team> Team;
    std::shared_ptr<const TeamFormation> CurrentFormation;
    Engine::Ref<BT::BehaviorTree> BehaviorTree;
    Engine::Vector2 OffsetFromFormationRoot;
    std::vector<MatchFormationPair> MatchFormationPairs;
    std::shared_ptr<const RugbyBase::PlayerPositionData> PlayerPositionData;
    Engine::Ref<PlayerAI> ControlledPlayer;
    Engine::Ref<TeamFormationController> FormationController;

    // ---- [Properties]
    // Whether a person plays this side (set by match assembly).
    bool UserControlled() const override { return _userControlled; }
    void SetUserControlled(bool userControlled) { _userControlled = userControlled; }
    // The side tasks' services of the match world (set by match assembly, or a test).
    const TeamBehavior::TeamSideServices* SideServices() const { return _sideServices.get(); }
    void SetSideServices(std::shared_ptr<const TeamBehavior::TeamSideServices> services) {
        _sideServices = std::move(services);
    }
    // The pair of the current match state; none outside the authored pairs.
    std::shared_ptr<const TeamFormation> DefensiveFormation() const;
    std::shared_ptr<const TeamFormation> AttackingFormation() const;
    PlayerAI* PotentialChaser() const override;
    PlayerAI* CurrentTracker() const;
    // Also what the player utilities read (the grubber and the clearance from the own 22).
    int32_t ConsecutiveBreakdownCount() const override { return _consecutiveBreakdownCount; }
    Engine::Ref<RugbyBase::Match> BoundMatch() const { return _match; }

    // ---- [Operations]
    // Takes the pairs and set-ups of an authored formation set.
    void ApplyFormationSet(const TeamFormationSet& set);
    Engine::Routine DirectorReset() override;
    void ForceRebuildFormation() override;
    // Chooses formation, offset and controlled player, then rebuilds and repositions at once.
    void ResetFormation();
    void SetFixedFormation(const std::string& formationName, bool moveKickerToBall);
    void StopFixedFormation();
    // One frame's choices (what Update runs).
    void ChooseFormationAndOffset();
    void ChooseControlledPlayer();

    void OnBallPossessed(const Engine::Ref<Player>& player);
    void OnBallDepossessed(const Engine::Ref<Player>& player);

    // ---- [Hooks]
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void FindSiblings();
    const MatchFormationPair* CurrentPair() const;
    // The current pair's formation of that kind (none outside the pairs) becomes the current
    // one; a handle equal to the one held is kept, not copied over it (a frame's two count updates).
    void ChooseFormation(bool attacking);
    void ApplyOpenPlayRule();
    void ApplyBreakdownRule();
    Engine::Ref<Player> BallHolder() const;
    PlayerAI* ControlledForBreakdown() const;
    PlayerAI* ControlledForLineout() const;
    void CountConsecutiveBreakdowns();
    void ResetConsecutiveBreakdowns();
    void ApplyControlModes();
    void Subscribe();
    void Unsubscribe();
    void BindTree();
    void NotePotentialChaserBound();
    void GiveBackTree();
    bool HasPossession() const;
    float Heading() const;

    bool _userControlled = false;
    std::shared_ptr<const TeamBehavior::TeamSideServices> _sideServices;
    Engine::Ref<RugbyBase::Match> _match;
    Engine::Ref<Ball> _subscribedBall;
    Engine::ListenerToken _possessedToken{};
    Engine::ListenerToken _depossessedToken{};
    BT::SharedVariable<PlayerRef> _currentChaser;
    BT::SharedVariable<PlayerRef> _potentialChaser;
    BT::SharedVariable<PlayerRef> _currentTracker;
    BT::SharedBool _stopChaserTracker;
    std::shared_ptr<Breakdown> _rememberedBreakdown;
    int32_t _consecutiveBreakdownCount = 0;
};

// The side AI of a side, or none.
TeamAI* TeamAIOf(const Team* team);
// A component that is not a plain PlayerAI, as one (none if it is no kind of PlayerAI).
PlayerAI* PlayerAIOfOtherKind(Engine::Component* component);
// The player's AI component, or none. Inline, as the side walks its players with it each frame.
inline PlayerAI* PlayerAIOf(const Player* const player) {
    Engine::Component* const component = player ? player->PlayerAI.Get() : nullptr;
    if (component == nullptr) return nullptr;
    // The usual component is a PlayerAI itself: one type compare, no cast search.
    if (typeid(*component) == typeid(PlayerAI)) return static_cast<PlayerAI*>(component);
    return PlayerAIOfOtherKind(component);
}

// ---- [Breakdown queries]

// What the side AI asks of a breakdown beyond the match's view of it. The breakdown kinds
// implement it; a breakdown without it answers none.
class IBreakdownTacticsQueries {
public:
    virtual ~IBreakdownTacticsQueries() = default;
    // A ruck's first front-centre engager (none for the other kinds or while nobody arrived).
    virtual PlayerRef FirstFrontCenterEngaged() const = 0;
    // A lineout's catcher of the winning catcher group (none while undecided).
    virtual PlayerRef WinningCatcher() const = 0;
};

// Loads the formation set asset loader (done by InstallTeamTactics).
void RegisterTeamFormationSetLoader();

}  // namespace RugbyBase
