#pragma once
// Breakdown: the contests of team tactics (ruck, maul, scrum, lineout) as the match sees them.
// Team tactics derives its kinds from this base and provides the BreakdownFactory that a match
// world's services hand the match, which creates, holds and advances them; the rules tasks
// query them through this base.
#include <cstdint>
#include <memory>

#include "engine/Ref.h"
#include "engine/Vector2.h"
#include "match/MatchParticipants.h"

namespace RugbyBase {

class Match;

// The phases of the set pieces (Scrum.Phase, Lineout.Phase).
enum class ScrumPhase : int32_t { Arrive = 0, Bind = 1, Set = 2, Collapse = 3, Stand = 4 };
enum class LineoutPhase : int32_t { Arrive = 0, PrepareThrow = 1, Throw = 2 };

class Breakdown {
public:
    enum class Kind : int32_t { Ruck, Maul, Scrum, Lineout };

    Engine::Vector2 InitialPosition;
    Engine::Vector2 CurrentPosition;
    TeamRef WinningTeam;  // none until decided
    bool ImmediateWin = false;
    float ElapsedTime = 0.0f;       // seconds while active

    virtual ~Breakdown() = default;

    virtual Kind GetKind() const = 0;
    virtual bool Active() const = 0;
    virtual void SetActive(bool active) = 0;
    // Once per frame, by the match, for its current and its prepared breakdown.
    virtual void Update(float deltaTime) = 0;
    virtual float CurrentSpeed() const = 0;
    virtual bool BreakdownEngaged() const = 0;
    virtual Engine::Vector2 GetPlayerPosition(const PlayerRef& player) const = 0;
    virtual Engine::Vector2 GetPlayerFacing(const PlayerRef& player) const = 0;
    // Both of the above at once, for a caller that wants both: a kind may look the player up once.
    struct PlayerPlace {
        Engine::Vector2 Position;
        Engine::Vector2 Facing;
    };
    virtual PlayerPlace GetPlayerPlace(const PlayerRef& player) const {
        return {GetPlayerPosition(player), GetPlayerFacing(player)};
    }
    // `team` must be one of the breakdown's two sides; another gives none.
    virtual PlayerRef GetAllocatedHalfBack(const TeamRef& team) const = 0;
    virtual PlayerRef GetAllocatedPlayer(const TeamRef& team, int32_t playerIndex) const = 0;
    virtual bool IsPlayerNear(const PlayerRef& player) const = 0;
    virtual bool IsFullyNear(const TeamRef& team) const = 0;
    virtual void FreezeBallWithBreakdown() = 0;

    // Facts of one kind; the defaults answer for the other kinds.
    virtual bool IsPushingForward() const { return false; }                       // maul
    virtual ScrumPhase CurrentScrumPhase() const { return ScrumPhase::Arrive; }   // scrum
    virtual int32_t PushCount() const { return 0; }                                // scrum
    virtual LineoutPhase CurrentLineoutPhase() const { return LineoutPhase::Arrive; }  // lineout

    bool IsKind(const Kind kind) const { return GetKind() == kind; }
};

// Builds the breakdown kinds for a match (Part of team tactics). A ruck and a maul stand at
// the ball's effective position; a ruck is created active, the others inactive.
class BreakdownFactory {
public:
    virtual ~BreakdownFactory() = default;
    // Called as the match starts, so a factory can build ahead what open play will ask of it.
    virtual void Prepare(Match& match) { (void)match; }
    virtual std::shared_ptr<Breakdown> CreateRuck(Match& match) = 0;
    virtual std::shared_ptr<Breakdown> CreateMaul(Match& match) = 0;
    virtual std::shared_ptr<Breakdown> CreateScrum(Match& match, const Engine::Vector2& position) = 0;
    virtual std::shared_ptr<Breakdown> CreateLineout(Match& match, const Engine::Vector2& position) = 0;
};

}  // namespace RugbyBase
