#pragma once
// TouchdownCalculation: while a player carries the ball, for every grounding the action
// set offers, whether it would put the ball down inside the right in-goal and where
// the player and the ball would end up. Recomputed lazily at most once per frame.
// Run directions are turned counter-clockwise in the pitch plane (from +x toward +y).
#include <array>
#include <optional>

#include "engine/Ref.h"
#include "engine/Vector2.h"
#include "match/Calculation.h"
#include "players/PlayerActions.h"

namespace RugbyBase {

class Player;
class Team;
class Pitch;

struct OutcomeData {
    bool IsPossible = false;
    Engine::Vector2 PlayerPosition;
    Engine::Vector2 BallPosition;
    TouchdownAction::Type TouchdownType = TouchdownAction::Type::None;
};

using TouchdownOutcomes = std::array<OutcomeData, TouchdownAction::kTypeCount>;

class TouchdownCalculation : public Calculation<TouchdownOutcomes> {
public:
    static constexpr float kMinimumSpeed = 2.5f;
    static constexpr float kPressureDistance = 5.0f;
    static constexpr float kTryLineReach = 12.0f;
    static constexpr float kAlternativeAngle = 45.0f;

    explicit TouchdownCalculation(RugbyBase::Player& carrier);

    const OutcomeData& operator[](TouchdownAction::Type touchdownType);
    bool IsPossible();
    std::optional<OutcomeData> BestResult();
    static bool IsDiving(TouchdownAction::Type touchdownType);
    // The grounding action to read the ground-ball times from; by default the one
    // named "Touchdown" on the carrier's animator manager, looked up on first need.
    void SetTouchdownAction(TouchdownAction* action) { _touchdownAction = action; }

protected:
    void ResetResults() override;
    void Calculate() override;

private:
    bool Attempt(float angleAdjust);
    bool UnderPressure() const;
    const Pitch* PitchOf() const;

    Engine::Ref<Team> _team;
    Engine::Ref<Team> _opposingTeam;
    Engine::Ref<Engine::Component> _pitch;
    Engine::Ref<RugbyBase::Player> _possessionPlayer;
    TouchdownAction* _touchdownAction = nullptr;
    float _angleAdjust = 0.0f;
};

}  // namespace RugbyBase
