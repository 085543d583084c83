#pragma once
// What the ball, the kicks and the ball tasks ask of a player beyond IMatchPlayer (whose
// side and DepossessBall they also use), reached through IMatchPlayer::GetBallCarrier.
#include "engine/Ref.h"
#include "engine/Vector2.h"
#include "engine/Vector3.h"
#include "match/MatchParticipants.h"

namespace RugbyBase {

class Ball;

class IBallCarrier {
public:
    virtual ~IBallCarrier() = default;
    // The player's pitch-local position on the ground (his transform's local position).
    virtual Engine::Vector3 GetBallCarrierLocalPosition() const = 0;
    // PlayerMotion.CurrentPitchVelocity.
    virtual Engine::Vector2 GetBallCarrierPitchVelocity() const = 0;
    // The player's current facing, a 2D pitch direction.
    virtual Engine::Vector2 GetBallCarrierFacing() const = 0;
    // The largest ball speed the player's kicking allows (KickLimits).
    virtual float GetMaximumKickSpeed() const = 0;
    // PlayerPossession.PossessionBall: the ball he holds, or none.
    virtual Engine::Ref<Ball> GetPossessionBall() const = 0;
    // The ball of the player's match, or none.
    virtual Engine::Ref<Ball> GetMatchBall() const = 0;
    // PlayerPossession.PossessBall: takes the ball, releasing any other carrier first.
    virtual void PossessBall(Ball* ball) = 0;
};

// The player as a carrier; null for none.
inline IBallCarrier* BallCarrierOf(IMatchPlayer* const player) { return player ? player->GetBallCarrier() : nullptr; }
inline IBallCarrier* BallCarrierOf(const PlayerRef& player) { return BallCarrierOf(player.Interface()); }

}  // namespace RugbyBase
