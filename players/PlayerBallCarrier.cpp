// What the ball asks of its carrier, kept apart from Player.cpp so the ball's header
// and the statistics' header never meet in one unit.
#include "engine/Transform.h"
#include "match/Ball.h"
#include "match/Match.h"
#include "players/Player.h"
#include "players/PlayerPossession.h"
#include "players/Team.h"

namespace RugbyBase {

Engine::Vector3 Player::GetBallCarrierLocalPosition() const { return GetTransform()->LocalPosition(); }
float Player::GetMaximumKickSpeed() const { return Limits().Kicking.GetMaximumKickSpeed(CurrentAttributes()); }
Engine::Ref<Ball> Player::GetPossessionBall() const {
    return PlayerPossession ? PlayerPossession->PossessionBall() : Engine::Ref<Ball>();
}
Engine::Ref<Ball> Player::GetMatchBall() const {
    return Team && Team->Match ? Team->Match->Ball : Engine::Ref<Ball>();
}
void Player::PossessBall(Ball* const ball) {
    if (PlayerPossession) PlayerPossession->PossessBall(Engine::Ref<Ball>(ball));
}

}  // namespace RugbyBase
