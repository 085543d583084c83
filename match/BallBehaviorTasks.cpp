/*
 * Lets behaviour trees test the ball's state, copy it into tree variables and change it. Each task
 * fetches the ball from its Ball variable on every run and fails when that is empty, so a missing
 * ball fails a condition whichever answer it was asked for. Conditions turn one comparison into
 * Success or Failure, and getters write their result before they succeed. They all finish in a
 * single update except SetBallPosition, which places the ball in the physics step and reports
 * Running until then. RegisterBallBehavior ties the tasks and their enums to the names in the
 * registry.
 */
#include "match/BallBehaviorTasks.h"

#include <cmath>

#include "engine/Transform.h"
#include "match/BallCarrier.h"
#include "match/BallExtensions.h"

namespace RugbyBase::BallBehavior {

using BT::TaskStatus;
using Engine::Vector2;
using Engine::Vector3;

namespace {

// Conditions have no Running answer: they hold now or they fail now.
TaskStatus Result(const bool holds) { return holds ? TaskStatus::Success : TaskStatus::Failure; }

// The side's heading sign (the y of its heading), +1 without a side.
float HeadingOf(const SharedTeam& team) {
    // Multiplying a pitch z by this sign makes larger values mean further along the side's
    // heading.
    const IMatchTeam* const side = team.Value().Interface();
    return side != nullptr ? side->GetTeamHeading().y : 1.0f;
}

}  // namespace

// ---- [Conditionals]

TaskStatus CompareBallCanChaseBall::OnUpdate() {
    const RugbyBase::Ball* const ball = Ball.Value().Get();
    // CanChase is the wanted answer, so false makes the task succeed while the ball can't be
    // chased. The fixed and kinematic tests below work the same way.
    return ball ? Result(BallExtensions::CanChaseBall(ball->BallMode()) == CanChase) : TaskStatus::Failure;
}

TaskStatus CompareBallFixed::OnUpdate() {
    const RugbyBase::Ball* const ball = Ball.Value().Get();
    return ball ? Result(BallExtensions::IsFixed(ball->BallMode()) == IsFixed) : TaskStatus::Failure;
}

TaskStatus CompareBallKinematic::OnUpdate() {
    const RugbyBase::Ball* const ball = Ball.Value().Get();
    return ball ? Result(BallExtensions::IsKinematic(ball->BallMode()) == IsKinematic) : TaskStatus::Failure;
}

TaskStatus CompareBallIsStationary::OnUpdate() {
    const RugbyBase::Ball* const ball = Ball.Value().Get();
    // Uses the same limit as Ball::IsStationary, about 0.03 m/s, on the effective velocity: a ball
    // held by a player standing still counts as stationary.
    return ball ? Result((ball->EffectiveVelocity().SqrMagnitude() < 0.001f) == IsStationary) : TaskStatus::Failure;
}

TaskStatus CompareBallMode::OnUpdate() {
    const RugbyBase::Ball* const ball = Ball.Value().Get();
    return ball ? Result(ball->BallMode() == Mode) : TaskStatus::Failure;
}

TaskStatus CompareBallPreviousMode::OnUpdate() {
    const RugbyBase::Ball* const ball = Ball.Value().Get();
    // This is the mode before the last real change. Setting the current mode again does not shift
    // it.
    return ball ? Result(ball->PreviousBallMode() == Mode) : TaskStatus::Failure;
}

TaskStatus CompareBallThrownForward::OnUpdate() {
    const RugbyBase::Ball* const ball = Ball.Value().Get();
    // Judged only once the throw has ended. While the ball is still in flight Thrown is the
    // current mode, not the previous one, so the task fails.
    if (!ball || ball->PreviousBallMode() != RugbyBase::Ball::Mode::Thrown) return TaskStatus::Failure;
    // The previous start is where the throw left and the current start is where it ended. With
    // heading -1, a throw from z 10 caught at z 7 gains (7 - 10) * -1 = 3 m, which passes a
    // Distance of 1.
    const float gain = (ball->BallModeStartPosition().z - ball->PreviousBallModeStartPosition().z) * HeadingOf(Team);
    return Result(gain > Distance.Value());
}

TaskStatus CompareBallPitchTrigger::OnUpdate() {
    const RugbyBase::Ball* const ball = Ball.Value().Get();
    // Location can combine several flags, and they are tested against where the ball is now.
    return ball ? Result(HasAllFlags(ball->CurrentLocation(), Location)) : TaskStatus::Failure;
}

TaskStatus CompareBallPreviousPitchTrigger::OnUpdate() {
    const RugbyBase::Ball* const ball = Ball.Value().Get();
    // Reads the location recorded at the last mode change, so the answer holds still while the
    // ball moves on.
    return ball ? Result(HasAllFlags(ball->PreviousBallModeStartLocation(), Location)) : TaskStatus::Failure;
}

TaskStatus CompareBallTargeted::OnUpdate() {
    const RugbyBase::Ball* const ball = Ball.Value().Get();
    // The mark belongs to the latest throw: any later call to SetBallMode clears it.
    return ball ? Result(ball->Targeted() == Compare.Value()) : TaskStatus::Failure;
}

TaskStatus CompareBallXY::OnUpdate() {
    const RugbyBase::Ball* const ball = Ball.Value().Get();
    if (!ball) return TaskStatus::Failure;
    // This is the body's own position even while the ball is held, not the carrier's.
    const Vector2 position = ball->PitchPosition();
    // The y of a pitch position is the world z, along the length of the pitch.
    float v = CompareX.Value() ? position.x : position.y;
    // Folds both halves into one test: z -52 becomes 52 and passes "greater than 50" just as 52
    // does.
    if (CompareAbsolute.Value()) v = std::fabs(v);
    // Both comparisons are strict, so a value equal to CompareValue fails either way.
    return Result(IsGreaterThan.Value() ? v > CompareValue.Value() : v < CompareValue.Value());
}

// ---- [Actions]

TaskStatus FreezeBall::OnUpdate() {
    RugbyBase::Ball* const ball = Ball.Value().Get();
    if (!ball) return TaskStatus::Failure;
    // Unfreezing acts only on a frozen ball and makes it Loose. The task succeeds even when
    // nothing changed, and ResetForces matters only when freezing.
    if (Frozen.Value()) {
        ball->FreezeBall(ResetForces.Value());
    } else {
        ball->UnfreezeBall();
    }
    return TaskStatus::Success;
}

TaskStatus GetBallPosition::OnUpdate() {
    const RugbyBase::Ball* const ball = Ball.Value().Get();
    if (!ball) return TaskStatus::Failure;
    const Vector3 p = ball->GetTransform()->Position();
    // Height is dropped, and the z goes into the variable's y.
    Position.SetValue({p.x, p.z});
    return TaskStatus::Success;
}

TaskStatus GetBallRelativePosition::OnUpdate() {
    const RugbyBase::Ball* const ball = Ball.Value().Get();
    if (!ball) return TaskStatus::Failure;
    const Vector3 p = ball->GetTransform()->Position();
    const float h = HeadingOf(Team);
    // Both axes turn with the heading, which is a half turn and not a mirror image: with heading
    // -1, (10, -30) becomes (-10, 30).
    Position.SetValue({p.x * h, p.z * h});
    return TaskStatus::Success;
}

TaskStatus GetBallPreviousPosition::OnUpdate() {
    const RugbyBase::Ball* const ball = Ball.Value().Get();
    if (!ball) return TaskStatus::Failure;
    // Where the mode before the current one began, for example the place a kick was struck once
    // the ball has come loose from it.
    const Vector3 p = ball->PreviousBallModeStartPosition();
    Position.SetValue({p.x, p.z});
    return TaskStatus::Success;
}

TaskStatus GetBallPreviousRelativePosition::OnUpdate() {
    const RugbyBase::Ball* const ball = Ball.Value().Get();
    if (!ball) return TaskStatus::Failure;
    const Vector3 p = ball->PreviousBallModeStartPosition();
    // The heading is read at each run, so the stored place is seen from the side's present
    // direction of play.
    const float h = HeadingOf(Team);
    Position.SetValue({p.x * h, p.z * h});
    return TaskStatus::Success;
}

TaskStatus GetBallPossession::OnUpdate() {
    const RugbyBase::Ball* const ball = Ball.Value().Get();
    if (!ball) return TaskStatus::Failure;
    // With no holder this writes an empty player and still succeeds, so a tree must test the
    // variable itself.
    Target.SetValue(ball->PossessionPlayer());
    return TaskStatus::Success;
}

TaskStatus GetBallPreviousPossession::OnUpdate() {
    const RugbyBase::Ball* const ball = Ball.Value().Get();
    if (!ball) return TaskStatus::Failure;
    // The previous holder stays known while the ball is loose, when the current one is empty.
    Target.SetValue(ball->PreviousPossessionPlayer());
    return TaskStatus::Success;
}

TaskStatus SetBallPossession::OnUpdate() {
    RugbyBase::Ball* const ball = Ball.Value().Get();
    if (!ball) return TaskStatus::Failure;
    // Goes through the player, not the ball's own record. A player who is no carrier, or an empty
    // variable, means "nobody": the current holder is told to let go.
    if (IBallCarrier* const carrier = BallCarrierOf(Player.Value())) {
        carrier->PossessBall(ball);
    } else if (IMatchPlayer* const current = ball->PossessionPlayer().Interface()) {
        current->DepossessBall();
    }
    // Succeeds even when there was no holder to release.
    return TaskStatus::Success;
}

void SetBallPosition::OnFixedUpdate() {
    RugbyBase::Ball* const ball = Ball.Value().Get();
    // The _done flag limits the move to one physics step, so the ball is free to roll away
    // afterwards.
    if (!ball || _done) return;
    const Vector2 p = Position.Value();
    // Placed at height 0. Unless it is held, Ball::Update then lifts it to its minimum height.
    ball->SetPosition({p.x, 0.0f, p.y});
    _done = true;
}

TaskStatus SetBallPosition::OnUpdate() {
    // Checked before _done, so a ball that disappears fails the task instead of leaving it Running
    // for ever.
    if (!Ball.Value()) return TaskStatus::Failure;
    return _done ? TaskStatus::Success : TaskStatus::Running;
}

// ---- [Registration]

void RegisterBallBehavior(BT::TaskRegistry& r) {
    using Mode = RugbyBase::Ball::Mode;
    // The text names are separate from the C++ ones: renaming an enumerator here does not rename
    // what a tree has to write, and a new mode needs its own entry.
    r.RegisterEnum<Mode>("RugbyBase.Ball.Mode", {{"Loose", Mode::Loose},
                                                 {"Frozen", Mode::Frozen},
                                                 {"Held", Mode::Held},
                                                 {"Thrown", Mode::Thrown},
                                                 {"Kicked", Mode::Kicked}});
    r.RegisterEnum<PitchLocation>("RugbyBase.PitchLocation", {{"PlayingArea", PitchLocation::PlayingArea},
                                                              {"InGoal", PitchLocation::InGoal},
                                                              {"TwentyTwo", PitchLocation::TwentyTwo},
                                                              {"Touch", PitchLocation::Touch},
                                                              {"InGoalTouch", PitchLocation::InGoalTouch},
                                                              {"GoalScore", PitchLocation::GoalScore},
                                                              {"Dead", PitchLocation::Dead},
                                                              {"Pitch", PitchLocation::Pitch}});
    // Shared prefix of the task names below. A new task must be added to this list to be found by
    // name.
    const std::string ns = "RugbyBase.BallBehavior.";
    r.Register<CompareBallCanChaseBall>(ns + "CompareBallCanChaseBall");
    r.Register<CompareBallFixed>(ns + "CompareBallFixed");
    r.Register<CompareBallKinematic>(ns + "CompareBallKinematic");
    r.Register<CompareBallIsStationary>(ns + "CompareBallIsStationary");
    r.Register<CompareBallMode>(ns + "CompareBallMode");
    r.Register<CompareBallPreviousMode>(ns + "CompareBallPreviousMode");
    r.Register<CompareBallThrownForward>(ns + "CompareBallThrownForward");
    r.Register<CompareBallPitchTrigger>(ns + "CompareBallPitchTrigger");
    r.Register<CompareBallPreviousPitchTrigger>(ns + "CompareBallPreviousPitchTrigger");
    r.Register<CompareBallTargeted>(ns + "CompareBallTargeted");
    r.Register<CompareBallXY>(ns + "CompareBallXY");
    r.Register<FreezeBall>(ns + "FreezeBall");
    r.Register<GetBallPosition>(ns + "GetBallPosition");
    r.Register<GetBallRelativePosition>(ns + "GetBallRelativePosition");
    r.Register<GetBallPreviousPosition>(ns + "GetBallPreviousPosition");
    r.Register<GetBallPreviousRelativePosition>(ns + "GetBallPreviousRelativePosition");
    r.Register<GetBallPossession>(ns + "GetBallPossession");
    r.Register<GetBallPreviousPossession>(ns + "GetBallPreviousPossession");
    r.Register<SetBallPossession>(ns + "SetBallPossession");
    r.Register<SetBallPosition>(ns + "SetBallPosition");
}

}  // namespace RugbyBase::BallBehavior
