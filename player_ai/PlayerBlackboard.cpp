/*
 * Works out where the ball and its expected landing point lie relative to a player, and turns that
 * into a cost in which lower means easier to reach. Resample overwrites the cached values on each
 * successful call, using the match the constructor took from the player's team. BlackboardOf
 * recovers this class from the interface pointer that a player holds.
 */
#include "player_ai/PlayerBlackboard.h"

#include <typeinfo>

#include "engine/Cast.h"
#include "engine/Mathf.h"
#include "match/Ball.h"
#include "match/Match.h"
#include "players/Player.h"
#include "players/Team.h"

namespace RugbyBase {

namespace {

// Drops the height and uses z as the pitch's y. With a heading of -1, (1, 0.1, 4) becomes (-1,
// -4).
Engine::Vector2 ToTeamFrame(const Engine::Vector3& position, const float heading) {
    return {position.x * heading, position.z * heading};
}

}  // namespace

PlayerBlackboard::PlayerBlackboard(RugbyBase::Player& player) : _player(&player) {
    if (player.Team) _match = player.Team->Match;
}

PlayerBlackboard* BlackboardOf(const Player* const player) {
    if (player == nullptr) return nullptr;
    IPlayerBlackboard* const blackboard = player->PlayerBlackboard.get();
    // The usual kind exactly needs no search (the side samples each player's once a frame).
    if (blackboard != nullptr && typeid(*blackboard) == typeid(PlayerBlackboard)) {
        return static_cast<PlayerBlackboard*>(blackboard);
    }
    // Reached for a null pointer, a derived blackboard or an unrelated kind.
    return Engine::CachedCast<PlayerBlackboard>(blackboard);
}

void PlayerBlackboard::Resample() {
    RugbyBase::Player* const player = _player.Get();
    const Team* const team = player != nullptr ? player->Team.Get() : nullptr;
    const RugbyBase::Match* const match = _match.Get();
    // Returning early leaves the previous sample in place; nothing is reset to zero.
    if (team == nullptr || match == nullptr) return;
    Ball* const ball = match->Ball.Get();
    if (ball == nullptr) return;

    const float h = team->TeamHeading.y;
    const Engine::Vector2 b = ToTeamFrame(ball->EffectivePosition(), h);
    const Engine::Vector2 p = player->PitchPosition() * h;  // RelativePitchPosition, its side already at hand
    _teamRelativePosition = p;
    _deltaToBall = b - p;

    const Ball::Mode mode = ball->BallMode();
    const bool targetedThrow = mode == Ball::Mode::Thrown && ball->Targeted();
    const Engine::Vector3 bounce = targetedThrow ? ball->ThrownTargetPosition() : ball->NextBouncePosition();
    _deltaToBallBounce = ToTeamFrame(bounce, h) - p;
    const float bounceDistance = _deltaToBallBounce.Magnitude();
    if (mode != Ball::Mode::Held && !targetedThrow) {
        _estimatedCostToBallIntercept = bounceDistance;
        return;
    }

    // Only a held ball, or a throw at a target, weighs how the player stands and moves toward it.
    const Engine::Vector2 u = _deltaToBall.Normalized();
    const float behindDot = u.y;
    const Engine::Vector2 velocity = player->CurrentPitchVelocity();
    // A player standing still has no direction of travel, so its facing stands in.
    const Engine::Vector2 moving = velocity.SqrMagnitude() == 0.0f ? player->CurrentFacing() : velocity;
    const float facingDot = Engine::Vector2::Dot((moving * h).Normalized(), u);

    // Maps the dot product from 1..-1 to 0..1: a ball straight ahead adds nothing, one straight
    // behind adds the full weight.
    const float behindTerm =
        _deltaToBall.SqrMagnitude() < kWithinTackleDistance * kWithinTackleDistance ? 0.0f : (1.0f - behindDot) * 0.5f;
    // Ball at y -50 or lower gives 0 and weight 8; -25 gives 0.5 and 5.5; 0 or higher gives 1 and
    // 3.
    const float t = Engine::Mathf::Clamp01((b.y + 50.0f) / 50.0f);
    const float behindWeight = kDistanceAdditionForBehindPlayerPositioningAtTryLine +
                               (kDistanceAdditionForBehindPlayerPositioningAtCentre -
                                kDistanceAdditionForBehindPlayerPositioningAtTryLine) *
                                   t;
    _estimatedCostToBallIntercept = bounceDistance + behindTerm * behindWeight +
                                    (1.0f - facingDot) * 0.5f * kDistanceAdditionForFacingAwayFromBallDelta;
}

}  // namespace RugbyBase
