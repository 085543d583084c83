#pragma once
// The match's view of what lives above it or beside it: sides and players (players/), the
// ball (Ball.h) and the director's reset protocol.
//
// The classes implementing the side and player interfaces live in a library above this one;
// the match holds them as TeamRef / PlayerRef (ParticipantRef.h) and calls into them only
// through the interfaces below.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/Vector2.h"
#include "engine/Vector3.h"
#include "match/ParticipantRef.h"
#include "match/PitchLocation.h"

namespace RugbyBase {

class Ball;
class IBallCarrier;
class Match;
class PlayerStats;
class TeamStats;

namespace MatchBehavior {
class BaseMessage;
}

using MessagePtr = std::shared_ptr<MatchBehavior::BaseMessage>;

// An event with one message: the messenger's match-wide channel, Team.OnTeamMessage and
// Player.OnPlayerMessage.
using MatchMessageEvent = Engine::Event<const MessagePtr&>;

// Objects the director resets between phases: the match, each side, the ball, each player.
class IDirectorReset {
public:
    virtual ~IDirectorReset() = default;
    virtual Engine::Routine DirectorReset() = 0;
};

// What the match asks of a side.
class IMatchTeam : public IDirectorReset {
public:
    virtual TeamRef GetTeamRef() const = 0;
    // The match the side plays in (Team.Match); none before match assembly sets it.
    virtual Engine::Ref<Match> GetMatch() const = 0;
    virtual Engine::Vector2 GetTeamHeading() const = 0;
    virtual void SetTeamHeading(const Engine::Vector2& heading) = 0;
    // The side AI's UserControlled; no value when the side has no team AI.
    virtual std::optional<bool> GetTeamAIUserControlled() const = 0;
    virtual bool HasPossession() const = 0;
    virtual void DoPreparedSubstitutions(bool inactivePlayersBecomeSubs) = 0;
    virtual void SetTeamToSkipPositions(bool andClear, bool andClearEvents) = 0;
    virtual bool SkipPositionsAvailable() const = 0;
    // The side's own message event (Team.OnTeamMessage).
    virtual MatchMessageEvent& GetTeamMessageEvent() = 0;
    // The side's statistics component (Team.TeamStats).
    virtual TeamStats* GetTeamStats() const = 0;
    // The roster (Team.Players) in roster order, players off the pitch included.
    virtual int32_t GetRosterCount() const = 0;
    virtual PlayerStats* GetPlayerStats(int32_t rosterIndex) const = 0;
    // The players on the pitch (Team.ActivePlayerList), in list order.
    virtual int32_t GetActivePlayerCount() const = 0;
    virtual PlayerRef GetActivePlayerAt(int32_t index) const = 0;
};

// The stored attributes a player's condition scales (PlayerData).
enum class PlayerAttribute : int32_t { TackleSkill, Speed, Stamina, Technique, Kicking, Power, Mental };

// What the match asks of a player.
class IMatchPlayer : public IDirectorReset {
public:
    virtual PlayerRef GetPlayerRef() const = 0;
    virtual TeamRef GetTeam() const = 0;
    virtual Engine::Vector2 PitchPosition() const = 0;
    virtual Engine::Vector2 RelativePitchPosition() const = 0;
    // The possession component holds the ball (PlayerPossession.HasPossession).
    virtual bool PlayerInPossession() const = 0;
    // The possession component releases the ball it holds (PlayerPossession.DepossessBall).
    virtual void DepossessBall() = 0;
    // The player's own message event (Player.OnPlayerMessage).
    virtual MatchMessageEvent& GetPlayerMessageEvent() = 0;
    virtual PlayerStats* GetPlayerStats() const = 0;
    // The current slot is a forward position (PlayerPositionExtensions.IsForwardPosition).
    virtual bool IsInForwardPosition() const = 0;
    // GeneralLimits.GetCondition(PlayerData, distance) of the player's limits.
    virtual uint8_t GetCondition(float conditionDistanceTimeTravelled) const = 0;
    // GeneralLimits.GetScaledStat(condition, attribute) of the player's limits.
    virtual uint8_t GetScaledStat(uint8_t condition, uint8_t storedAttribute) const = 0;
    virtual uint8_t GetStoredAttribute(PlayerAttribute attribute) const = 0;
    virtual float GetWeight() const = 0;
    // What the ball and the kicks ask of him as its carrier (BallCarrier.h).
    virtual IBallCarrier* GetBallCarrier() = 0;
};

// A component seen through one of its interfaces: reads as none once the component is gone.
template <class I>
class InterfaceRef {
public:
    InterfaceRef() = default;
    InterfaceRef(I* const object) : _component(dynamic_cast<Engine::Component*>(object)), _object(object) {}  // NOLINT
    I* Get() const { return _component ? _object : nullptr; }
    I* operator->() const { return Get(); }
    explicit operator bool() const { return Get() != nullptr; }

private:
    Engine::Ref<Engine::Component> _component;
    I* _object = nullptr;
};

// What the match asks of its ball. The ball component implements it; match assembly hands
// the component to Match::SetBall.
class IMatchBall : public IDirectorReset {
public:
    using PossessionListener = std::function<void(const PlayerRef&)>;
    using LocationListener = std::function<void(PitchLocation)>;

    // Listeners of Ball.OnBallPossessed, run after the ball's own.
    virtual Engine::ListenerToken AddBallPossessedListener(PossessionListener listener) = 0;
    virtual void RemoveBallPossessedListener(Engine::ListenerToken token) = 0;
    // Listeners of the ball's pitch-area triggers entering an area (OnEnterLocation).
    virtual Engine::ListenerToken AddEnterLocationListener(LocationListener listener) = 0;
    virtual void RemoveEnterLocationListener(Engine::ListenerToken token) = 0;

    virtual PlayerRef GetPossessionPlayer() const = 0;
    virtual PlayerRef GetPreviousPossessionPlayer() const = 0;
    virtual Engine::Vector2 GetEffectivePitchPosition() const = 0;
    // (x, z) of the free body's own position (Ball.PitchPosition).
    virtual Engine::Vector2 GetPitchPosition() const = 0;
    virtual bool GetIsStationary() const = 0;
    // PreviousBallMode is Kicked.
    virtual bool GetPreviousBallModeIsKicked() const = 0;
    virtual Engine::Vector3 GetPreviousBallModeStartPosition() const = 0;
    virtual void FreezeBall(bool resetForces) = 0;
};

}  // namespace RugbyBase
