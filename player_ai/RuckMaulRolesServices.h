#pragma once
// What the ruck and maul roles ask of team tactics above the player AI, beyond the Breakdown
// base the match declares. Team tactics implements each beside what its objects already are:
// its breakdown kinds beside Breakdown, its ruck beside the ruck, its set-piece actions beside
// PlayerAction. The roles find them with a cast and do nothing where one is missing.
#include <cstdint>

#include "engine/Ref.h"
#include "players/ParticipantTypes.h"
#include "players/PlayerActions.h"

namespace RugbyBase {

class Player;

// A breakdown taking players in: a near player with an entry point, or the half-back.
class IBreakdownEngagement {
public:
    virtual ~IBreakdownEngagement() = default;
    virtual void EnsureEngagingPlayer(const PlayerRef& player) = 0;
    virtual void EnsureEngagingHalfBack(const PlayerRef& player) = 0;
};

// The ruck's roles (Ruck.Role) and its first front-centre engager.
class IRuckRoles {
public:
    enum class Role : int32_t { Left = -1, Center = 0, Right = 1, FrontCenter = 2 };

    virtual ~IRuckRoles() = default;
    // The role of the player's entry point.
    virtual Role GetPlayerRole(const PlayerRef& player) const = 0;
    virtual PlayerRef FirstFrontCenterEngaged() const = 0;
};

// The values the engage and pick-up tasks write into the set-piece actions before they begin.
class IRuckActionSettings {
public:
    virtual ~IRuckActionSettings() = default;
    virtual void SetRuckRole(IRuckRoles::Role role) = 0;
    virtual void SetFirstFrontCenterIntoRuck(bool first) = 0;
};

class IRuckPickupBallActionSettings {
public:
    virtual ~IRuckPickupBallActionSettings() = default;
    virtual void SetPickupDirection(DodgeAction::Direction direction) = 0;
};

class IMaulActionSettings {
public:
    enum class MaulBehaviour : int32_t { Possession = 0, Supporting = 1, HalfBack = 2 };

    virtual ~IMaulActionSettings() = default;
    virtual void SetBehaviour(MaulBehaviour behaviour) = 0;
};

}  // namespace RugbyBase
