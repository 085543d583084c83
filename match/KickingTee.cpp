/*
 * Each frame the tee reads the match's state and penalty choice to decide whether it shows, and
 * only then follows the ball's conversion spot.
 */
#include "match/KickingTee.h"

#include "engine/Quaternion.h"
#include "engine/Transform.h"
#include "match/Ball.h"

namespace RugbyBase {

void KickingTee::Update() {
    const Match* const match = Object.Get();
    if (match == nullptr) return;
    _lastMatchState = match->State();
    const bool kickAtGoal = _lastMatchState == Match::MatchState::Conversion ||
                            (_lastMatchState == Match::MatchState::Penalty &&
                             match->SelectedPenaltyOption() == Match::PenaltyOption::KickToGoal);
    const Ball* const ball = match->Ball.Get();
    _rendererEnabled = kickAtGoal && ball != nullptr;
    if (!_rendererEnabled) return;
    const Engine::Vector2 spot = ball->ConversionPosition();
    // The spot is a flat pitch position, so its y becomes z: (10, 30) puts the tee at (10, 0, 30).
    GetTransform()->SetLocalPosition({spot.x, 0.0f, spot.y});
    GetTransform()->SetLocalRotation(Engine::Quaternion::Euler(-90.0f, ball->ConversionYRotation(), -90.0f));
}

}  // namespace RugbyBase
