#pragma once
// Layers: the physics layers of a match. A ball in flight (kBallNoPlayers) meets the
// pitch only; the carrier's layer (kPossessionPlayer) never meets a free ball, so a
// carried ball or a planned catch is never knocked loose by a contact.

namespace RugbyBase::Layers {

inline constexpr int kGoalScore = 26;
inline constexpr int kBallNoPlayers = 27;
inline constexpr int kPitch = 28;
inline constexpr int kPossessionPlayer = 29;
inline constexpr int kBall = 30;
inline constexpr int kPlayer = 31;

}  // namespace RugbyBase::Layers
