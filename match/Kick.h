#pragma once
// Kick: turns a player's kick into a launch of the ball. Both kicks strike the ball at its
// centre, so a kicked ball leaves without spin whatever its place on the pitch.
namespace RugbyBase {

class IMatchPlayer;

struct Kick {
    static constexpr float kGrubberAngle = 5.0f;
    static constexpr float kGrubberVelocity = 20.0f;

    // Nothing when the player holds no ball; otherwise he releases it and it leaves along his
    // facing at 5 degrees, at 20 m/s or his maximum kick speed when that is lower.
    static void ExecuteGrubber(IMatchPlayer* player);
    // The held ball (released) or, when he holds none, his match's ball, kicked along
    // pitchAngle at projectileAngle with the smaller of velocity and his maximum kick speed.
    static void ExecuteAimed(IMatchPlayer* player, float pitchAngle, float projectileAngle, float velocity);
};

}  // namespace RugbyBase
