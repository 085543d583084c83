/*
 * Turns a ball's mode into the rules for physics, layers and chasing, as static functions that
 * keep no state. A new mode must be checked against each test, since those written with != let it
 * through by default.
 */
#pragma once
// BallExtensions: what each ball mode means for the physics and for the players.
#include "match/Ball.h"
#include "match/Layers.h"

namespace RugbyBase {

struct BallExtensions {
    static bool IsKinematic(Ball::Mode mode) { return mode == Ball::Mode::Frozen || mode == Ball::Mode::Held; }
    static bool IsFixed(Ball::Mode mode) { return mode == Ball::Mode::Held; }
    static bool AllowsFluidForce(Ball::Mode mode) { return mode == Ball::Mode::Loose || mode == Ball::Mode::Kicked; }
    static bool RespondsToPitchCollision(Ball::Mode mode) { return mode != Ball::Mode::Held; }
    static bool RespondsToPlayerCollision(Ball::Mode mode) { return mode != Ball::Mode::Held; }
    static bool ShowsBallTrail(Ball::Mode mode) { return mode == Ball::Mode::Thrown || mode == Ball::Mode::Kicked; }
    // A pass in flight is left to its receiver's side of play: only Loose, Frozen and Kicked balls
    // may be chased.
    static bool CanChaseBall(Ball::Mode mode) { return mode != Ball::Mode::Held && mode != Ball::Mode::Thrown; }
    static int Layer(Ball::Mode mode) {
        return mode == Ball::Mode::Thrown || mode == Ball::Mode::Kicked ? Layers::kBallNoPlayers : Layers::kBall;
    }
    static bool IsKickedOnTheFull(const Ball& ball) { return ball.BallMode() == Ball::Mode::Kicked; }
    // A kick that bounces becomes Loose first, so Held directly after Kicked means a catch before
    // the bounce.
    static bool IsHeldOnTheFull(const Ball& ball) {
        return ball.BallMode() == Ball::Mode::Held && ball.PreviousBallMode() == Ball::Mode::Kicked;
    }
};

}  // namespace RugbyBase
