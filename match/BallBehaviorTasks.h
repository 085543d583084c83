#pragma once
// The ball's tree vocabulary (RugbyBase.BallBehavior): tasks that test the ball's mode, its
// area flags, where its current mode began and who holds it, and that freeze, place or hand
// over the ball. Each reads the ball of its "Ball" variable; without a ball a task fails.
//
// Sections: [Conditionals] [Actions] [Registration]
#include "behavior/Registry.h"
#include "behavior/Task.h"
#include "behavior/Variable.h"
#include "engine/Ref.h"
#include "match/Ball.h"
#include "match/PitchLocation.h"
#include "engine/Fields.h"

namespace RugbyBase::BallBehavior {

using SharedBall = BT::SharedVariable<Engine::Ref<RugbyBase::Ball>>;
using SharedPlayer = BT::SharedVariable<PlayerRef>;
using SharedTeam = BT::SharedVariable<TeamRef>;

// ---- [Conditionals]

class CompareBallCanChaseBall : public BT::Conditional {
public:
    SharedBall Ball;
    bool CanChase = false;
    BT::TaskStatus OnUpdate() override;

    ENGINE_FIELDS_AFTER(CompareBallCanChaseBall, BT::Conditional, Ball, CanChase)
};

class CompareBallFixed : public BT::Conditional {
public:
    SharedBall Ball;
    bool IsFixed = false;
    BT::TaskStatus OnUpdate() override;

    ENGINE_FIELDS_AFTER(CompareBallFixed, BT::Conditional, Ball, IsFixed)
};

class CompareBallKinematic : public BT::Conditional {
public:
    SharedBall Ball;
    bool IsKinematic = false;
    BT::TaskStatus OnUpdate() override;

    ENGINE_FIELDS_AFTER(CompareBallKinematic, BT::Conditional, Ball, IsKinematic)
};

class CompareBallIsStationary : public BT::Conditional {
public:
    SharedBall Ball;
    bool IsStationary = false;
    BT::TaskStatus OnUpdate() override;

    ENGINE_FIELDS_AFTER(CompareBallIsStationary, BT::Conditional, Ball, IsStationary)
};

class CompareBallMode : public BT::Conditional {
public:
    SharedBall Ball;
    RugbyBase::Ball::Mode Mode = RugbyBase::Ball::Mode::Loose;
    BT::TaskStatus OnUpdate() override;
};

// Every flag of Location is set in the ball's current flags (no flags always succeed).
class CompareBallPitchTrigger : public BT::Conditional {
public:
    SharedBall Ball;
    PitchLocation Location = PitchLocation::PlayingArea;
    BT::TaskStatus OnUpdate() override;

    ENGINE_FIELDS_AFTER(CompareBallPitchTrigger, BT::Conditional, Ball, Location)
};

// Every flag of Location was set where the ball's current mode began.
class CompareBallPreviousPitchTrigger : public BT::Conditional {
public:
    SharedBall Ball;
    PitchLocation Location = PitchLocation::PlayingArea;
    BT::TaskStatus OnUpdate() override;

    ENGINE_FIELDS_AFTER(CompareBallPreviousPitchTrigger, BT::Conditional, Ball, Location)
};

class CompareBallTargeted : public BT::Conditional {
public:
    SharedBall Ball;
    BT::SharedBool Compare;
    BT::TaskStatus OnUpdate() override;

    ENGINE_FIELDS_AFTER(CompareBallTargeted, BT::Conditional, Ball, Compare)
};

class CompareBallXY : public BT::Conditional {
public:
    SharedBall Ball;
    BT::SharedBool CompareX;
    BT::SharedBool CompareAbsolute;
    BT::SharedBool IsGreaterThan;
    BT::SharedFloat CompareValue;
    BT::TaskStatus OnUpdate() override;

    ENGINE_FIELDS_AFTER(CompareBallXY, BT::Conditional, Ball, CompareX, CompareAbsolute, IsGreaterThan, CompareValue)
};

// ---- [Actions]

// Frozen: Ball.FreezeBall(ResetForces); not Frozen: a frozen ball becomes loose.
class FreezeBall : public BT::Action {
public:
    SharedBall Ball;
    BT::SharedBool Frozen;
    BT::SharedBool ResetForces;
    BT::TaskStatus OnUpdate() override;

    ENGINE_FIELDS(FreezeBall, Ball, Frozen, ResetForces)
};

// (x, z) of the ball object's place in the scene (the hand, while held).
class GetBallPosition : public BT::Action {
public:
    SharedBall Ball;
    BT::SharedVector2 Position;
    BT::TaskStatus OnUpdate() override;

    ENGINE_FIELDS(GetBallPosition, Ball, Position)
};

class GetBallRelativePosition : public BT::Action {
public:
    SharedBall Ball;
    SharedTeam Team;
    BT::SharedVector2 Position;
    BT::TaskStatus OnUpdate() override;

    ENGINE_FIELDS(GetBallRelativePosition, Ball, Team, Position)
};

class GetBallPreviousPosition : public BT::Action {
public:
    SharedBall Ball;
    BT::SharedVector2 Position;
    BT::TaskStatus OnUpdate() override;

    ENGINE_FIELDS(GetBallPreviousPosition, Ball, Position)
};

class GetBallPreviousRelativePosition : public BT::Action {
public:
    SharedBall Ball;
    SharedTeam Team;
    BT::SharedVector2 Position;
    BT::TaskStatus OnUpdate() override;

    ENGINE_FIELDS(GetBallPreviousRelativePosition, Ball, Team, Position)
};

class GetBallPossession : public BT::Action {
public:
    SharedBall Ball;
    SharedPlayer Target;
    BT::TaskStatus OnUpdate() override;

    ENGINE_FIELDS(GetBallPossession, Ball, Target)
};

class GetBallPreviousPossession : public BT::Action {
public:
    SharedBall Ball;
    SharedPlayer Target;
    BT::TaskStatus OnUpdate() override;

    ENGINE_FIELDS(GetBallPreviousPossession, Ball, Target)
};

// No player: the carrier, if any, releases the ball; a player: he takes it.
class SetBallPossession : public BT::Action {
public:
    SharedBall Ball;
    SharedPlayer Player;
    BT::TaskStatus OnUpdate() override;

    ENGINE_FIELDS(SetBallPossession, Ball, Player)
};

// Places the ball at (x, 0, y) in step with physics: Running until a physics step has run.
class SetBallPosition : public BT::Action {
public:
    SharedBall Ball;
    BT::SharedVector2 Position;
    void OnStart() override { _done = false; }
    void OnFixedUpdate() override;
    BT::TaskStatus OnUpdate() override;

private:
    bool _done = false;

public:
    ENGINE_FIELDS(SetBallPosition, Ball, Position)
};

// ---- [Registration]

// Registers the ball's tasks and the enumerations they use (RugbyBase.Ball.Mode,
// RugbyBase.PitchLocation); the variable types are the match vocabulary's.
void RegisterBallBehavior(BT::TaskRegistry& registry = BT::TaskRegistry::Global());

}  // namespace RugbyBase::BallBehavior
