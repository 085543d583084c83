/*
 * Both kicks take the ball from the player's carrier side, release it from his hands if he holds
 * it, and launch it no faster than the carrier's maximum kick speed.
 */
#include "match/Kick.h"

#include "engine/Vector3.h"
#include "match/Ball.h"
#include "match/BallCarrier.h"
#include "match/ProjectileHelpers.h"

namespace RugbyBase {

using Engine::Vector3;

void Kick::ExecuteGrubber(IMatchPlayer* const player) {
    IBallCarrier* const carrier = BallCarrierOf(player);
    if (carrier == nullptr) return;
    const Engine::Ref<Ball> ball = carrier->GetPossessionBall();
    if (!ball) return;
    // The ball is looked up before the release, so the launch does not depend on the player still
    // holding it.
    player->DepossessBall();
    const Vector3 velocity = Vector3::ClampMagnitude(
        ProjectileHelpers::GetProjectileDirection(carrier->GetBallCarrierFacing(), kGrubberAngle) * kGrubberVelocity,
        carrier->GetMaximumKickSpeed());
    if (ball) ball->KickBallWithVelocity(velocity, Vector3::zero);
}

void Kick::ExecuteAimed(IMatchPlayer* const player, const float pitchAngle, const float projectileAngle,
                        const float velocity) {
    IBallCarrier* const carrier = BallCarrierOf(player);
    if (carrier == nullptr) return;
    Engine::Ref<Ball> ball = carrier->GetPossessionBall();
    if (ball) {
        player->DepossessBall();
    } else {
        ball = carrier->GetMatchBall();
    }
    if (!ball) return;
    // Only the speed is capped, so the angles stay as asked: a request of 30 with a maximum of 25
    // leaves at 25.
    const float speed = Engine::Mathf::Min(velocity, carrier->GetMaximumKickSpeed());
    ball->KickBallWithVelocity(ProjectileHelpers::GetProjectileDirection(pitchAngle, projectileAngle) * speed,
                               Vector3::zero);
}

}  // namespace RugbyBase
