#pragma once
// TeamFormationController: keeps a side's formation root near the ball, decides when the
// assignment of players to formation slots must be rebuilt, rebuilds it from a player x slot
// cost matrix with line balancing, and every frame writes each assigned player's formation
// position (team-relative) into the player's AI. It also holds a side at a named fixed set-up.
//
// Sections: [Types] [Settings] [Operations] [Rebuild] [Root]
//
// Modes: stopped (match state Stopped: positions follow the players), fixed (a named set-up
// holds the positions) and free (root update, rebuild tests and repositioning every frame).
// Pools grow on demand and are reused; a steady frame and a rebuild allocate nothing once
// every formation has been seen.
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Ref.h"
#include "engine/Vector2.h"
#include "match/Match.h"
#include "team_tactics/TeamFormation.h"

namespace RugbyBase {

class Team;
class TeamAI;
class Ball;
class Pitch;
class Player;

class TeamFormationController final : public Engine::Component {
public:
    // ---- [Types]
    using Slot = FormationSlot;

    enum class RebuildReason : int32_t {
        ForceRebuild = 0,
        DifferentFormation = 1,
        PlayerBitMaskChange = 2,
        LineReappear = 3,
        LineSlotDefecit = 4,
        OverlappingSlot = 5,
    };

    struct PlayerSlotCost {
        FormationSlot* Slot = nullptr;
        float Cost = 0.0f;
    };

    struct PlayerResult {
        Engine::Ref<RugbyBase::Player> Player;
        float AssignmentTotal = 0.0f;
        int32_t AssignmentCount = 0;
        std::vector<PlayerSlotCost> SlotCosts;
        float AssignmentAverage() const { return AssignmentTotal / static_cast<float>(AssignmentCount); }
        std::string ToString() const;
    };

    // A side has at most this many players on the pitch; players beyond it get no slot.
    static constexpr int32_t kMaximumPlayers = 15;
    static constexpr std::size_t kInitialPoolCapacity = 50;

    static constexpr float kOpenPlayPossessionXScale = 0.5f;
    static constexpr float kOpenPlayNonPossessionXScale = 0.75f;
    static constexpr float kOpenPlayHoldLineYScale = 0.0f;
    static constexpr float kOpenPlayPushLineYScale = 1.0f;
    static constexpr float kKickForGoalPenaltyFormationOffset = 10.0f;
    static constexpr float kFixedFormationPlayerDistanceFromBall = 0.75f;
    static constexpr float kMaximumDistance = 0.2f;

    // ---- [Settings]
    float BaseCostMultiplier = 1.0f;
    Engine::Vector2 DistanceCostMultiplier{1.0f, 1.0f};
    float MaximumFormationSpeed = 10.0f;

    TeamFormationController();
    ~TeamFormationController() override;

    // ---- [Operations]
    void RebuildFormation(RebuildReason reason);
    void RepositionPlayers();
    void SetFixedFormation(const std::string& formationName, bool moveKickerToBall);
    void StopFixedFormation() { _useFixedFormation = false; }
    bool IsAtFormationPositions() const;
    Engine::Vector2 AdjustedFormationRoot() const;
    // The x weight of the distance term for a player and a rebuild reason.
    float GetDistanceXMultiplier(const Player& player, RebuildReason reason) const;
    // The reason a rebuild is due this frame, when one is (the six tests in order).
    bool NeedsRebuild(RebuildReason& reason);
    // The match-state handler: root to the ball, then a forced rebuild.
    void OnMatchStateChanged(Match::MatchState state);
    // One frame of the controller (what Update runs with the frame time).
    void Step(float deltaTime);
    // One frame's root update (frame time in seconds, ignored when not positive).
    void UpdateFormationRoot(float deltaTime);

    // ---- [Inspection]
    bool IsFixedFormation() const { return _useFixedFormation; }
    bool HoldLine() const { return _holdLine; }
    Engine::Vector2 FormationRoot() const { return _formationRoot; }
    void SetFormationRoot(const Engine::Vector2 root) { _formationRoot = root; }
    Engine::Vector2 NormalisedFormationRoot() const { return _normalisedFormationRoot; }
    void SetNormalisedFormationRoot(const Engine::Vector2 root) { _normalisedFormationRoot = root; }
    Engine::Vector2 FormationVelocity() const { return _formationVelocity; }
    void SetFormationVelocity(const Engine::Vector2 velocity) { _formationVelocity = velocity; }
    Engine::Vector2 PreviousBallPosition() const { return _previousBallPosition; }
    int32_t SlotCount() const { return _slotCount; }
    int32_t PlayerCount() const { return _playerCount; }
    uint32_t PlayerBitFlags() const { return _playerBitFlags; }
    const FormationSlot* PooledSlot(int32_t index) const { return _slotPool[static_cast<std::size_t>(index)].get(); }
    // The occupied slots in their final order (support lines first, then the front line).
    const FormationSlot* FinalSlot(int32_t index) const { return _finalSlots[static_cast<std::size_t>(index)]; }
    int32_t FinalSlotCount() const;
    // This controller's own lines of the formation in use (none before the first rebuild).
    FormationLines* CurrentLines() const { return _currentLines; }
    int32_t RebuildCount() const { return _rebuildCount; }
    RebuildReason LastRebuildReason() const { return _lastRebuildReason; }

    // ---- [Hooks]
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // Binds to the match of the side (what Start does); safe to call again.
    void BindToMatch();

private:
    // ---- [Rebuild]
    FormationLines& LinesFor(const std::shared_ptr<const TeamFormation>& formation);
    // The working lines of every formation the side's pairs name, built at set-up so that
    // switching to one in play copies nothing.
    void PrepareLines();
    void ResetAssignment();
    void CountSlots();
    void BuildSlots();
    void BuildCostMatrix(RebuildReason reason);
    void FillPlayerResult(PlayerResult& result, const Player& player, RebuildReason reason);
    void AssignSlots();
    void SpaceOutSlots();
    void BalanceAndFinalise();
    bool ExchangeToBalance(TeamLine& intoLine, TeamLine& fromLine);
    void AppendFinal(const TeamLine& line);
    uint32_t CurrentBitFlags() const;
    bool LineReappeared();
    bool LineSlotDeficit();
    bool SlotsOverlap() const;

    // ---- [Root]
    Engine::Vector2 BallRelativePosition() const;
    Engine::Vector2 Relative(Engine::Vector3 position) const;
    Engine::Vector2 Normalised(Engine::Vector2 position) const;
    void FollowPlayersWhileStopped();
    bool HasPossession() const;
    float Heading() const;
    Match::MatchState State() const;

    Engine::Ref<Team> _team;
    Engine::Ref<TeamAI> _teamAI;
    Engine::Ref<RugbyBase::Match> _match;
    Engine::Ref<Ball> _ball;
    Engine::Ref<Pitch> _pitch;
    Engine::ListenerToken _stateToken{};
    bool _subscribed = false;

    int32_t _slotCount = 0;
    int32_t _playerCount = 0;
    uint32_t _playerBitFlags = 0;
    std::vector<std::unique_ptr<FormationSlot>> _slotPool;
    std::array<PlayerResult, kMaximumPlayers> _playerResults;
    bool _playerResultsCreated = false;
    std::array<FormationSlot*, kMaximumPlayers> _finalSlots{};
    // The AllLines index of each final slot's line (-1: none), found as the slot is placed:
    // both change only in a rebuild, and the per-frame deficit test needs no search.
    std::array<int32_t, kMaximumPlayers> _finalSlotLineIndices{};
    std::shared_ptr<const TeamFormation> _currentFormation;
    FormationLines* _currentLines = nullptr;
    std::unordered_map<const TeamFormation*, std::unique_ptr<FormationLines>> _lines;

    Engine::Vector2 _formationRoot;
    Engine::Vector2 _previousFormationRoot;
    Engine::Vector2 _formationVelocity;
    Engine::Vector2 _normalisedFormationRoot;
    Engine::Vector2 _previousNormalisedFormationRoot;
    Engine::Vector2 _previousBallPosition;
    bool _holdLine = false;
    bool _useFixedFormation = false;
    int32_t _rebuildCount = 0;
    RebuildReason _lastRebuildReason = RebuildReason::ForceRebuild;

    // What repositioning reads besides the assignment: the adjusted and normalised roots and the
    // pitch limits (by representation) and possession. While they and the assignment stay as
    // they were, the positions it would write are the ones it wrote last.
    struct RepositionInputs {
        std::array<uint32_t, 7> Bits{};
        bool Possession = false;
        bool operator==(const RepositionInputs&) const = default;
    };
    // Those of the last repositioning that wrote; cleared by whatever else writes slot or
    // formation positions (a rebuild, the stopped state, a fixed set-up).
    std::optional<RepositionInputs> _lastReposition;
    // Counts the writes to slot positions and assignments (rebuilds and repositionings).
    uint64_t _slotWrites = 0;
    // The slot write count and normalised root (by representation) of the last frame whose line,
    // deficit and overlap tests all came out false: with both unchanged they come out false again.
    struct SettledTests {
        uint64_t SlotWrites = 0;
        std::array<uint32_t, 2> NormalisedRoot{};
        bool operator==(const SettledTests&) const = default;
    };
    std::optional<SettledTests> _settledTests;
    SettledTests CurrentTestInputs() const;
};

const char* ToString(TeamFormationController::RebuildReason reason);

}  // namespace RugbyBase
