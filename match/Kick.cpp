#include "match/Kick.h"

#include "engine/Vector3.h"
#include "match/Ball.h"
#include "match/BallCarrier.h"
#include "match/ProjectileHelpers.h"

namespace RugbyBase {

using Engine::Vector3;

void Kick::ExecuteGrubber(Player* const player) {
    IBallCarrier* const carrier = AsBallCarrier(player);
    IMatchPlayer* const matchPlayer = AsMatchPlayer(player);
    if (carrier == nullptr || matchPlayer == nullptr) return;
    const Engine::Ref<Ball> ball = carrier->GetPossessionBall();
    if (!ball) return;
    matchPlayer->DepossessBall();
    const Vector3 velocity = Vector3::ClampMagnitude(
        ProjectileHelpers::GetProjectileDirection(carrier->GetBallCarrierFacing(), kGrubberAngle) * kGrubberVelocity,
        carrier->GetMaximumKickSpeed());
    if (ball) ball->KickBallWithVelocity(velocity, Vector3::zero);
}

void Kick::ExecuteAimed(Player* const player, const float pitchAngle, const float projectileAngle,
                        const float velocity) {
    IBallCarrier* const carrier = AsBallCarrier(player);
    IMatchPlayer* const matchPlayer = AsMatchPlayer(player);
    if (carrier == nullptr || matchPlayer == nullptr) return;
    Engine::Ref<Ball> ball = carrier->GetPossessionBall();
    if (ball) {
        matchPlayer->DepossessBall();
    } else {
        ball = carrier->GetMatchBall();
    }
    if (!ball) return;
    const float speed = Engine::Mathf::Min(velocity, carrier->GetMaximumKickSpeed());
    ball->KickBallWithVelocity(ProjectileHelpers::GetProjectileDirection(pitchAngle, projectileAngle) * speed,
                               Vector3::zero);
}

}  // namespace RugbyBase
