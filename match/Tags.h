#pragma once
// Tags: the collision and pitch-area tags that stadium objects, players and the ball
// carry, and that contact and trigger callbacks test.

namespace RugbyBase::Tags {

inline constexpr const char* kPitch = "Pitch";
inline constexpr const char* kPlayer = "Player";
inline constexpr const char* kBall = "Ball";

inline constexpr const char* kInGoal = "InGoal";
inline constexpr const char* kTwentyTwo = "TwentyTwo";
inline constexpr const char* kTouch = "Touch";
inline constexpr const char* kInGoalTouch = "InGoalTouch";
inline constexpr const char* kGoalScore = "GoalScore";
inline constexpr const char* kDead = "Dead";

}  // namespace RugbyBase::Tags
