#pragma once
// PlayerPossession: the player's side of ball possession. Takes the ball into the
// carrying hand and lets it go, tells the ball and any listener about both, moves the
// carrier to the ball-carrier layer and back a second after a release, counts how long
// the ball has been held, and owns the carrier's pass and touchdown calculations.
#include <memory>

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Ref.h"
#include "engine/Routine.h"

namespace RugbyBase {

class Ball;
class Player;
class PassCalculation;
class TouchdownCalculation;

using PlayerPossessionEvent = Engine::Event<const Engine::Ref<Ball>&>;

class PlayerPossession : public Engine::Component {
public:
    static constexpr float kRevertLayerDelay = 1.0f;

    PlayerPossessionEvent OnBallPossessed;
    PlayerPossessionEvent OnBallDepossessed;

    PlayerPossession();
    ~PlayerPossession() override;

    bool HasPossession() const { return static_cast<bool>(possessionBall_); }
    const Engine::Ref<Ball>& PossessionBall() const { return possessionBall_; }
    float PossessionDuration() const { return possessionDuration_; }
    RugbyBase::Player* Player() const;
    RugbyBase::PassCalculation* PassCalculation() const { return passCalculation_.get(); }
    RugbyBase::TouchdownCalculation* TouchdownCalculation() const { return touchdownCalculation_.get(); }
    bool RevertPending() const { return _revertRoutine.IsRunning(); }

    // Makes this player the carrier; a null ball only drops what this player holds.
    void PossessBall(const Engine::Ref<Ball>& ball);
    // Lets go of the held ball; nothing when none is held.
    void DepossessBall();

    void Awake() override;
    void Start() override;
    void Update() override;

private:
    void TakeIntoHand(Ball& ball);
    // The bone the ball is carried in (by the player's handedness), or none.
    Engine::Transform* CarryingHand();
    void EnsurePassCalculation();
    Engine::Routine RevertLayerRoutine();

    Engine::Ref<Ball> possessionBall_;
    float possessionDuration_ = 0.0f;
    mutable Engine::Ref<RugbyBase::Player> player_;
    std::unique_ptr<RugbyBase::PassCalculation> passCalculation_;
    std::unique_ptr<RugbyBase::TouchdownCalculation> touchdownCalculation_;
    Engine::RoutineHandle _revertRoutine;
};

}  // namespace RugbyBase
