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

    static constexpr auto Fields() {
        return ::Engine::FieldsAfter<CompareBallCanChaseBall, BT::Conditional>(
            ::Engine::Field("Ball", &CompareBallCanChaseBall::Ball).Required(),
            ::Engine::Field("CanChase", &CompareBallCanChaseBall::CanChase));
    }
};

class CompareBallFixed : public BT::Conditional {
public:
    SharedBall Ball;
    bool IsFixed = false;
    BT::TaskStatus OnUpdate() override;

    static constexpr auto Fields() {
        return ::Engine::FieldsAfter<CompareBallFixed, BT::Conditional>(
            ::Engine::Field("Ball", &CompareBallFixed::Ball).Required(),
            ::Engine::Field("IsFixed", &CompareBallFixed::IsFixed));
    }
};

class CompareBallKinematic : public BT::Conditional {
public:
    SharedBall Ball;
    bool IsKinematic = false;
    BT::TaskStatus OnUpdate() override;

    static constexpr auto Fields() {
        return ::Engine::FieldsAfter<CompareBallKinematic, BT::Conditional>(
            ::Engine::Field("Ball", &CompareBallKinematic::Ball).Required(),
            ::Engine::Field("IsKinematic", &CompareBallKinematic::IsKinematic));
    }
};

class CompareBallIsStationary : public BT::Conditional {
public:
    SharedBall Ball;
    bool IsStationary = false;
    BT::TaskStatus OnUpdate() override;

    static constexpr auto Fields() {
        return ::Engine::FieldsAfter<CompareBallIsStationary, BT::Conditional>(
            ::Engine::Field("Ball", &CompareBallIsStationary::Ball).Required(),
            ::Engine::Field("IsStationary", &CompareBallIsStationary::IsStationary));
    }
};

class CompareBallMode : public BT::Conditional {
public:
    SharedBall Ball;
    RugbyBase::Ball::Mode Mode = RugbyBase::Ball::Mode::Loose;
    BT::TaskStatus OnUpdate() override;
    static constexpr auto Fields() {
        return ::Engine::Fields<CompareBallMode>(::Engine::Field("Ball", &CompareBallMode::Ball).Required(),
                                                 ::Engine::Field("Mode", &CompareBallMode::Mode));
    }
};

// The mode the ball was in before its current one: a kick that has bounced is Loose after Kicked.
class CompareBallPreviousMode : public BT::Conditional {
public:
    SharedBall Ball;
    RugbyBase::Ball::Mode Mode = RugbyBase::Ball::Mode::Loose;
    BT::TaskStatus OnUpdate() override;
    static constexpr auto Fields() {
        return ::Engine::Fields<CompareBallPreviousMode>(::Engine::Field("Ball", &CompareBallPreviousMode::Ball).Required(),
                                                         ::Engine::Field("Mode", &CompareBallPreviousMode::Mode));
    }
};

// A pass gone forward: the ball's current mode came after a throw, and began more than Distance
// metres beyond the throw in Team's heading.
class CompareBallThrownForward : public BT::Conditional {
public:
    SharedBall Ball;
    SharedTeam Team;
    BT::SharedFloat Distance;
    BT::TaskStatus OnUpdate() override;
    static constexpr auto Fields() {
        return ::Engine::FieldsAfter<CompareBallThrownForward, BT::Conditional>(
            ::Engine::Field("Ball", &CompareBallThrownForward::Ball).Required(),
            ::Engine::Field("Team", &CompareBallThrownForward::Team),
            ::Engine::Field("Distance", &CompareBallThrownForward::Distance));
    }
};

// Every flag of Location is set in the ball's current flags (no flags always succeed).
class CompareBallPitchTrigger : public BT::Conditional {
public:
    SharedBall Ball;
    PitchLocation Location = PitchLocation::PlayingArea;
    BT::TaskStatus OnUpdate() override;

    static constexpr auto Fields() {
        return ::Engine::FieldsAfter<CompareBallPitchTrigger, BT::Conditional>(
            ::Engine::Field("Ball", &CompareBallPitchTrigger::Ball).Required(),
            ::Engine::Field("Location", &CompareBallPitchTrigger::Location));
    }
};

// Every flag of Location was set where the ball's current mode began.
class CompareBallPreviousPitchTrigger : public BT::Conditional {
public:
    SharedBall Ball;
    PitchLocation Location = PitchLocation::PlayingArea;
    BT::TaskStatus OnUpdate() override;

    static constexpr auto Fields() {
        return ::Engine::FieldsAfter<CompareBallPreviousPitchTrigger, BT::Conditional>(
            ::Engine::Field("Ball", &CompareBallPreviousPitchTrigger::Ball).Required(),
            ::Engine::Field("Location", &CompareBallPreviousPitchTrigger::Location));
    }
};

class CompareBallTargeted : public BT::Conditional {
public:
    SharedBall Ball;
    BT::SharedBool Compare;
    BT::TaskStatus OnUpdate() override;

    static constexpr auto Fields() {
        return ::Engine::FieldsAfter<CompareBallTargeted, BT::Conditional>(
            ::Engine::Field("Ball", &CompareBallTargeted::Ball).Required(),
            ::Engine::Field("Compare", &CompareBallTargeted::Compare));
    }
};

class CompareBallXY : public BT::Conditional {
public:
    SharedBall Ball;
    BT::SharedBool CompareX;
    BT::SharedBool CompareAbsolute;
    BT::SharedBool IsGreaterThan;
    BT::SharedFloat CompareValue;
    BT::TaskStatus OnUpdate() override;

    static constexpr auto Fields() {
        return ::Engine::FieldsAfter<CompareBallXY, BT::Conditional>(
            ::Engine::Field("Ball", &CompareBallXY::Ball).Required(),
            ::Engine::Field("CompareX", &CompareBallXY::CompareX),
            ::Engine::Field("CompareAbsolute", &CompareBallXY::CompareAbsolute),
            ::Engine::Field("IsGreaterThan", &CompareBallXY::IsGreaterThan),
            ::Engine::Field("CompareValue", &CompareBallXY::CompareValue));
    }
};

// ---- [Actions]

// Frozen: Ball.FreezeBall(ResetForces); not Frozen: a frozen ball becomes loose.
class FreezeBall : public BT::Action {
public:
    SharedBall Ball;
    BT::SharedBool Frozen;
    BT::SharedBool ResetForces;
    BT::TaskStatus OnUpdate() override;

    static constexpr auto Fields() {
        return ::Engine::Fields<FreezeBall>(
            ::Engine::Field("Ball", &FreezeBall::Ball).Required(),
            ::Engine::Field("Frozen", &FreezeBall::Frozen),
            ::Engine::Field("ResetForces", &FreezeBall::ResetForces));
    }
};

// (x, z) of the ball object's place in the scene (the hand, while held).
class GetBallPosition : public BT::Action {
public:
    SharedBall Ball;
    BT::SharedVector2 Position;
    BT::TaskStatus OnUpdate() override;

    static constexpr auto Fields() {
        return ::Engine::Fields<GetBallPosition>(
            ::Engine::Field("Ball", &GetBallPosition::Ball).Required(),
            ::Engine::Field("Position", &GetBallPosition::Position));
    }
};

class GetBallRelativePosition : public BT::Action {
public:
    SharedBall Ball;
    SharedTeam Team;
    BT::SharedVector2 Position;
    BT::TaskStatus OnUpdate() override;

    static constexpr auto Fields() {
        return ::Engine::Fields<GetBallRelativePosition>(
            ::Engine::Field("Ball", &GetBallRelativePosition::Ball).Required(),
            ::Engine::Field("Team", &GetBallRelativePosition::Team),
            ::Engine::Field("Position", &GetBallRelativePosition::Position));
    }
};

class GetBallPreviousPosition : public BT::Action {
public:
    SharedBall Ball;
    BT::SharedVector2 Position;
    BT::TaskStatus OnUpdate() override;

    static constexpr auto Fields() {
        return ::Engine::Fields<GetBallPreviousPosition>(
            ::Engine::Field("Ball", &GetBallPreviousPosition::Ball).Required(),
            ::Engine::Field("Position", &GetBallPreviousPosition::Position));
    }
};

class GetBallPreviousRelativePosition : public BT::Action {
public:
    SharedBall Ball;
    SharedTeam Team;
    BT::SharedVector2 Position;
    BT::TaskStatus OnUpdate() override;

    static constexpr auto Fields() {
        return ::Engine::Fields<GetBallPreviousRelativePosition>(
            ::Engine::Field("Ball", &GetBallPreviousRelativePosition::Ball).Required(),
            ::Engine::Field("Team", &GetBallPreviousRelativePosition::Team),
            ::Engine::Field("Position", &GetBallPreviousRelativePosition::Position));
    }
};

class GetBallPossession : public BT::Action {
public:
    SharedBall Ball;
    SharedPlayer Target;
    BT::TaskStatus OnUpdate() override;

    static constexpr auto Fields() {
        return ::Engine::Fields<GetBallPossession>(
            ::Engine::Field("Ball", &GetBallPossession::Ball).Required(),
            ::Engine::Field("Target", &GetBallPossession::Target));
    }
};

class GetBallPreviousPossession : public BT::Action {
public:
    SharedBall Ball;
    SharedPlayer Target;
    BT::TaskStatus OnUpdate() override;

    static constexpr auto Fields() {
        return ::Engine::Fields<GetBallPreviousPossession>(
            ::Engine::Field("Ball", &GetBallPreviousPossession::Ball).Required(),
            ::Engine::Field("Target", &GetBallPreviousPossession::Target));
    }
};

// No player: the carrier, if any, releases the ball; a player: he takes it.
class SetBallPossession : public BT::Action {
public:
    SharedBall Ball;
    SharedPlayer Player;
    BT::TaskStatus OnUpdate() override;

    static constexpr auto Fields() {
        return ::Engine::Fields<SetBallPossession>(
            ::Engine::Field("Ball", &SetBallPossession::Ball).Required(),
            ::Engine::Field("Player", &SetBallPossession::Player));
    }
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
    static constexpr auto Fields() {
        return ::Engine::Fields<SetBallPosition>(
            ::Engine::Field("Ball", &SetBallPosition::Ball).Required(),
            ::Engine::Field("Position", &SetBallPosition::Position));
    }
};

// ---- [Registration]

// Registers the ball's tasks and the enumerations they use (RugbyBase.Ball.Mode,
// RugbyBase.PitchLocation); the variable types are the match vocabulary's.
void RegisterBallBehavior(BT::TaskRegistry& registry = BT::TaskRegistry::Global());

}  // namespace RugbyBase::BallBehavior
