#pragma once
// What every breakdown kind shares: the slot records (EntryPoint), one side of a contest
// (BreakdownTeam) and the contested breakdown itself (ContestedBreakdown), which allocates
// players, hands out slots, keeps the far and near lists, places and turns the players and
// holds the ball. The kinds (Ruck, Maul, Scrum, Lineout) give the slot layouts, a few flags and
// offsets, and their own rule for the winner in ResolveBreakdown.
//
// Sections: [Entry points] [BreakdownTeam] [ContestedBreakdown] [Helpers]
//
// Slot layouts are written for a side attacking +y and mirrored by the side's heading y; the
// non-possession side is shifted across by the interlock. Slots are never vacated and the far
// and near lists only grow while a breakdown lives. A steady frame allocates nothing.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/Ref.h"
#include "engine/Vector2.h"
#include "match/Breakdown.h"
#include "player_ai/RuckMaulRolesServices.h"
#include "player_ai/TeamTacticsServices.h"
#include "players/BreakdownLimits.h"
#include "players/ParticipantTypes.h"
#include "team_tactics/TeamAI.h"

namespace RugbyBase {

class Match;
class Team;
class Player;
class Ball;
class ContestedBreakdown;

namespace PlayerBehavior {
class BaseEvent;
}

// ---- [Entry points]

class EntryPoint {
public:
    PlayerRef Player;
    Engine::Vector2 PositionOffset{0.0f, 0.0f};
    Engine::Vector2 Facing{0.0f, 1.0f};

    EntryPoint() = default;
    EntryPoint(const Engine::Vector2 offset, const Engine::Vector2 facing) : PositionOffset(offset), Facing(facing) {}
    virtual ~EntryPoint() = default;
    // "{0}: {1}" (offset, occupant).
    virtual std::string ToString() const;
};

using EntryPointList = std::vector<std::unique_ptr<EntryPoint>>;

// ---- [BreakdownTeam]

class BreakdownTeam {
public:
    BreakdownTeam(ContestedBreakdown& breakdown, EntryPointList entryPoints, Engine::Vector2 interlockOffset,
                  float headingY, bool reserveForFixedPlayer, bool preserveEntryOrder, float nearDistance,
                  float farDistance);

    // ---- [Derived]
    int32_t NearPlayerCount() const { return static_cast<int32_t>(_nearPlayers.size()); }
    int32_t FarPlayerCount() const { return static_cast<int32_t>(_farPlayers.size()); }
    int32_t PlayerCount() const { return static_cast<int32_t>(_players.size()); }
    int32_t EntryPointCount() const { return static_cast<int32_t>(_entryPoints.size()); }
    PlayerRef FirstNearPlayer() const;
    PlayerRef AllocatedHalfBack() const { return _halfBackPlayer; }
    PlayerRef FixedPlayer() const { return _fixedPlayer; }
    // Pushing power of the near players that do not hold the ball.
    float TeamPower() const;
    // The y offset of the occupied slot furthest back (0 with none occupied).
    float HindLegOffset() const;
    float HeadingY() const { return _headingY; }
    Engine::Vector2 InterlockOffset() const { return _interlockOffset; }

    // ---- [Queries]
    bool IsInvolved(const Player* player) const;
    bool IsNear(const Player* player) const;
    bool IsFar(const Player* player) const;
    bool IsFull() const;
    bool IsFullyNear() const;
    PlayerRef GetAllocatedPlayer(int32_t index) const;
    PlayerRef GetNearPlayer(int32_t index) const;
    EntryPoint* GetEntryPointAt(int32_t index) const;
    // The slot whose occupant is the player, -1 when none.
    int32_t GetEntryPointIndex(const Player* player) const;
    EntryPoint* GetEntryPoint(const Player* player) const;
    // Offset from the breakdown's position, and facing, of the player's place (slot, the slot
    // it will take, the half-back's place, or the side's centre).
    Engine::Vector2 GetPlayerPositionOffset(const Player* player) const;
    Engine::Vector2 GetPlayerFacing(const Player* player) const;
    // Both at once, the player looked up once: the offset first, the facing second.
    std::pair<Engine::Vector2, Engine::Vector2> GetPlayerPlace(const Player* player) const;

    // ---- [Commands]
    bool AllocatePlayer(const PlayerRef& player);
    bool AllocateHalfBack(const PlayerRef& player);
    bool AllocateFixedPlayer(const PlayerRef& player);
    // The slot given to the player (or already held), -1 when none can be.
    int32_t AllocateEntryPoint(const PlayerRef& player);
    void EnsureNear(const PlayerRef& player);
    void CheckFarPlayers(Engine::Vector2 currentPosition);
    void CheckNearPlayers(Engine::Vector2 currentPosition);
    // Back to the side as built, facing the given heading: no players, the same slot layout.
    // Keeps the lists' capacity, so a renewed breakdown allocates nothing.
    void Reset(float headingY);

private:
    bool IsHalfBack(const Player* player) const;
    int32_t PlayerListIndex(const Player* player) const;
    Engine::Vector2 HalfBackOffset() const;
    Engine::Vector2 HindLegPoint() const;

    float _nearDistance;
    float _farDistance;
    EntryPointList _entryPoints;
    // Each slot's offset and facing before the heading was applied, for Reset.
    std::vector<std::pair<Engine::Vector2, Engine::Vector2>> _layout;
    PlayerRef _halfBackPlayer;
    PlayerRef _fixedPlayer;
    ContestedBreakdown* _breakdown;  // owns this side
    std::vector<PlayerRef> _players;
    std::vector<PlayerRef> _nearPlayers;
    std::vector<PlayerRef> _farPlayers;
    Engine::Vector2 _interlockOffset;
    float _headingY;
    bool _reserveForFixedPlayer;
    bool _preserveEntryOrder;
};

// ---- [ContestedBreakdown]

// The shared behaviour of the four kinds, on the match's view of a breakdown.
class ContestedBreakdown : public Breakdown,
                           public IBreakdownInvolvement,
                           public IBreakdownEngagement,
                           public IBreakdownTacticsQueries {
public:
    static constexpr float kInterlockXOffset = -0.2f;

    TeamRef ClearedTeam;

    ~ContestedBreakdown() override;

    // ---- [Properties]
    TeamRef LosingTeam() const;
    bool BreakdownEngaged() const override;
    bool Active() const override { return _active; }
    void SetActive(bool active) override;
    float CurrentSpeed() const override { return _currentSpeed; }
    virtual void SetCurrentSpeed(const float speed) { _currentSpeed = speed; }
    TeamRef PossessionTeam() const { return _possessionTeam; }
    TeamRef NonPossessionTeam() const { return _nonPossessionTeam; }
    RugbyBase::Match* OwningMatch() const { return _match.Get(); }
    BreakdownTeam* PossessionSide() const { return _possession.get(); }
    BreakdownTeam* NonPossessionSide() const { return _nonPossession.get(); }

    // ---- [What each kind gives]
    virtual float HalfBackHindLegOffset() const { return 0.7f; }
    virtual std::optional<Engine::Vector2> PossessionHalfBackOffset() const { return std::nullopt; }
    virtual std::optional<Engine::Vector2> PossessionTeamNonPossessionHalfBackOffset() const { return std::nullopt; }
    virtual std::optional<Engine::Vector2> NonPossessionTeamNonPossessionHalfBackOffset() const {
        return std::nullopt;
    }
    virtual bool WinningPreventsEntry() const = 0;
    virtual bool ReserveFixedPlayerEntryPoint() const = 0;
    virtual bool PreserveEntryOrder() const = 0;
    virtual EntryPointList PossessionEntryPoints() const = 0;
    virtual EntryPointList NonPossessionEntryPoints() const = 0;
    virtual float NearDistance() const { return 0.3f; }
    virtual float FarDistance() const { return 3.5f; }
    virtual Engine::Vector2 BallOffset() const { return {0.0f, 0.0f}; }

    // ---- [Queries]
    BreakdownTeam* GetBreakdownTeam(const Player* player) const;
    BreakdownTeam* GetBreakdownTeam(const Team* team) const;
    bool IsPlayerInvolvedInBreakdown(const PlayerRef& player) const override;
    bool IsPlayerNear(const PlayerRef& player) const override;
    bool IsFull(const TeamRef& team) const;
    bool IsFullyNear(const TeamRef& team) const override;
    PlayerRef GetAllocatedHalfBack(const TeamRef& team) const override;
    PlayerRef GetAllocatedPlayer(const TeamRef& team, int32_t index) const override;
    PlayerRef GetFirstNearPlayer(const TeamRef& team) const;
    EntryPoint* GetEntryPoint(const PlayerRef& player) const;
    int32_t GetPlayerIndex(const PlayerRef& player) const;
    Engine::Vector2 GetPlayerPosition(const PlayerRef& player) const override;
    Engine::Vector2 GetPlayerFacing(const PlayerRef& player) const override;
    PlayerPlace GetPlayerPlace(const PlayerRef& player) const override;
    float GetPlayerDistance(const EntryPoint& entryPoint) const;
    // The side AI's look-ups; the kinds that know them answer.
    PlayerRef FirstFrontCenterEngaged() const override { return {}; }
    PlayerRef WinningCatcher() const override { return {}; }

    // ---- [Commands]
    bool AllocatePlayerToBreakdown(const PlayerRef& player);
    bool AllocateHalfBack(const PlayerRef& player);
    bool AllocateFixedPlayerToBreakdown(const PlayerRef& player);
    void EnsureEngagingPlayer(const PlayerRef& player) override;
    void EnsureEngagingHalfBack(const PlayerRef& player) override;
    void FreezeBallWithBreakdown() override;
    void FireEventOnEngagers(const PlayerBehavior::BaseEvent& event) const;
    void InvokeMessageOnPlayers(const TeamRef& team, std::string_view messageName,
                                bool includeHalfBack) const;
    void CheckPlayerDistances();
    void Update(float deltaTime) override;
    virtual void ResolveBreakdown(float deltaTime) = 0;

    // "{0}:{1}" of the class name and the object's identity (diagnostics only).
    std::string ToString() const;

protected:
    ContestedBreakdown(RugbyBase::Match& match, Engine::Vector2 position);
    // Builds both sides from the kind's layouts; each kind calls it last in its constructor,
    // once its own values (which the layouts may read) are set.
    void BuildSides();
    // Back to the state the constructor and BuildSides left, for the match's current sides and
    // the given position; the kind resets its own values.
    void Renew(Engine::Vector2 position);
    // The ball's effective position on the pitch, or the current position without a ball.
    Engine::Vector2 BallPitchPosition() const;
    Ball* MatchBall() const;
    virtual const char* KindName() const = 0;

private:
    void PlaceBallAtBreakdown() const;

    float _currentSpeed = 0.0f;
    Engine::Ref<RugbyBase::Match> _match;
    std::unique_ptr<BreakdownTeam> _possession;
    std::unique_ptr<BreakdownTeam> _nonPossession;
    TeamRef _possessionTeam;
    TeamRef _nonPossessionTeam;
    bool _active = false;
    bool _keepBallInBreakdown = false;
};

// ---- [Helpers]

// The player's breakdown tuning; the defaults for a missing player or limits record.
const BreakdownLimits& BreakdownLimitsOf(const Player* player);
const BreakdownLimits& DefaultBreakdownLimits();
// The side's heading y (+1 or -1); +1 for a missing side.
float TeamHeadingY(const Team* team);
// The consecutive breakdowns of the side's AI, 0 without one.
int32_t ConsecutiveBreakdownCountOfTeam(const Team* team);

}  // namespace RugbyBase
