/*
 * Turns a target on the pitch into a filled kick event, and the best pass found into an event
 * naming its receiver. A kick task's OnStart finds the target, FireKickToward gathers the task's
 * settings, SolveKick works out angle, elevation and speed, and FillKickEvent writes them into
 * EventValues, ready to be posted by the update. The goal, touch and area tasks differ only in
 * TargetPosition, and FireAIKickEvent reads its target from a variable. The event's float
 * variables may be shared with events posted earlier, so they are written through SetKickValue
 * alone.
 */
#include "player_ai/KickPassChoice.h"

#include <cmath>

#include "engine/Log.h"
#include "engine/Mathf.h"
#include "engine/Random.h"
#include "match/Ball.h"
#include "match/BallFluidForce.h"
#include "match/Match.h"
#include "match/ProjectileHelpers.h"
#include "utilities/VectorExtensions.h"
#include "player_ai/UtilityScoring.h"
#include "players/Player.h"
#include "players/Team.h"

namespace RugbyBase::PlayerBehavior {

namespace {

// Without a match the default offsets stand in, so a task can still work out a target.
MatchPitchOffsets OffsetsOf(const Match* const match) {
    return match != nullptr ? match->PitchOffsets() : MatchPitchOffsets{};
}

// Writes value into the event's variable where no one else can see it: held by the event
// alone, or also by the record the coming post refills (shared). Otherwise a new variable,
// so clones posted earlier keep the ones they were given.
void SetKickValue(BT::SharedFloat& variable, const BT::SharedFloat* const shared, const float value) {
    // One holder is the event itself, and two are harmless only when the second is the record
    // about to be refilled. If someone kept the last clone, its variable has a holder that is not
    // that record, and the new branch is taken. The counts rely on GetVariable adding no holder: a
    // shared_ptr returned by value would raise each of them by one.
    const long holders = variable.GetVariable().use_count();
    if (holders == 1 || (holders == 2 && shared != nullptr && shared->SharesWith(variable))) {
        variable.SetValue(value);
    } else {
        variable = value;
    }
}

// refilled: the task's record that the coming post refills, or none.
void FillKickEvent(KickEvent& event, const KickEvent* const refilled, const Engine::Ref<Ball>& ball,
                   const Engine::Vector2 ballPosition, const KickSolution& solution) {
    event.ReferenceBall = ball;
    // This is a point one unit from the ball along the kick, not the target: a ball at (0, 0)
    // kicked toward (0, 20) gives (0, 1). With a zero direction it is the ball's own position.
    event.ReferencePosition = ballPosition + solution.Direction;
    event.ReferenceDirection = solution.Direction;
    SetKickValue(event.PitchAngle, refilled ? &refilled->PitchAngle : nullptr, solution.PitchAngle);
    SetKickValue(event.ProjectileAngle, refilled ? &refilled->ProjectileAngle : nullptr, solution.ProjectileAngle);
    SetKickValue(event.Velocity, refilled ? &refilled->Velocity : nullptr, solution.Velocity);
}

// The kick toward target that a kick task's settings give, posted in its event: every AI kick
// task chooses its kick this way and differs only in its target.
template <class KickTask>
void FireKickToward(KickTask& task, const Engine::Vector2 target) {
    // A missing ball is allowed: the kick is then reckoned from the pitch origin and gets no air
    // correction.
    const Ball* const ball = task.Ball.Value().Get();
    KickSolutionInputs in;
    in.target = target;
    in.ballPosition = ball != nullptr ? ball->PitchPosition() : Engine::Vector2();
    in.projectileAngle = task.ProjectileAngle.Value();
    in.additionalRange = task.AdditionalRange.Value();
    in.inaccurate = task.Inaccurate.Value();
    in.correctForWind = task.CorrectForWind.Value();
    in.kickToExecute = task.KickToExecute;
    Engine::Log::InfoFormat("Ball Kick Target = ({0:F2}, {1:F2})", in.target.x, in.target.y);
    FillKickEvent(task.EventValues, task.RecordToRefill(), task.Ball.Value(), in.ballPosition,
                  SolveKick(in, task.Player.Value().Get(), ball));
}

}  // namespace

// ---- [Kick solution]

KickSolution SolveKick(const KickSolutionInputs& in, const Player* const kicker, const Ball* const ball) {
    // Infinity makes the Min below leave the speed alone when there is no kicker.
    const float maximumSpeed = kicker != nullptr ? kicker->GetMaximumKickSpeed() : Engine::Mathf::Infinity;
    // For a ball at (0, 0), a target at (0, 20) and 5 of extra range, the length is 20, the factor
    // 25 / 20 = 1.25 and v becomes (0, 25).
    Engine::Vector2 v = in.target - in.ballPosition;
    const float length = v.Magnitude();
    // A zero direction stays zero: the extra range only lengthens a kick that has a direction.
    if (length > 0.0f) v = v * ((length + in.additionalRange) / length);
    // Comes after the extra range, so the error acts on the full distance, and before the speed,
    // so the speed fits the vector really kicked.
    if (in.inaccurate && kicker != nullptr && v.SqrMagnitude() > 0.0f) {
        v = kicker->Limits().Kicking.GetAdjustedInaccurateKickVector(kicker->CurrentAttributes(), v);
    }
    float elevation = in.projectileAngle;
    float speed = v.SqrMagnitude() > 0.0f ? ProjectileHelpers::GetInitialProjectileSpeed(v.Magnitude(), elevation) : 0.0f;
    // An elevation that cannot cover the range may yield infinity or NaN. Zero replaces it and
    // also skips the air correction, which needs a positive speed.
    if (!std::isfinite(speed)) speed = 0.0f;
    // In degrees from the +x axis: a kick along +y gives 90 and one along +x gives 0.
    float angle = v.SqrMagnitude() > 0.0f ? VectorExtensions::AngleFromVector2(v) : 0.0f;
    const BallFluidForce* const air = ball != nullptr ? ball->FluidForce() : nullptr;
    if (in.correctForWind && air != nullptr && speed > 0.0f) {
        // The correction works in world space, where y is height and z is the pitch's y axis,
        // hence the way x and z are read back below.
        Engine::Vector3 w = ProjectileHelpers::GetProjectileDirection(angle, elevation) * speed;
        air->ApplyCrudeVelocityCorrection(w);
        v = Engine::Vector2(w.x, w.z);
        // The correction may change the height part too, so elevation is taken again from the
        // vector: equal height and ground parts give 45 degrees. It must use the new v, set just
        // above.
        elevation = std::atan2(w.y, v.Magnitude()) * Engine::Mathf::Rad2Deg;
        speed = Engine::Mathf::Min(maximumSpeed, w.Magnitude());
        angle = v.SqrMagnitude() > 0.0f ? VectorExtensions::AngleFromVector2(v) : 0.0f;
    }
    // Has to come last, since it replaces the elevation and speed found above. Angle and direction
    // are kept, so inaccuracy and air correction still turn a conversion sideways.
    if (in.kickToExecute == AIKickType::ConversionKick) {
        elevation = in.projectileAngle;
        speed = maximumSpeed;
    }
    return KickSolution{angle, elevation, speed, v.Normalized()};
}

// ---- [Kick tasks]

float FireAIBaseKickEvent::HeadingY() const {
    // The sign that turns team-relative y into pitch y. A kicker without a team, or no kicker,
    // counts as heading toward +y.
    const RugbyBase::Player* const kicker = Player.Value().Get();
    return kicker != nullptr && kicker->Team ? kicker->Team->TeamHeading.y : 1.0f;
}

float FireAIBaseKickEvent::TouchLineOffset() const { return OffsetsOf(Match.Value().Get()).TouchLineOffset; }
float FireAIBaseKickEvent::TryLineOffset() const { return OffsetsOf(Match.Value().Get()).TryLineOffset; }

void FireAIBaseKickEvent::OnStart() { FireKickToward(*this, TargetPosition()); }

// The middle of the line the side attacks: with the try line at 50, a side heading toward -y aims
// at (0, -50).
Engine::Vector2 FireAIKickToGoalEvent::TargetPosition() { return {0.0f, TryLineOffset() * HeadingY()}; }

Engine::Vector2 FireAIKickToTouchEvent::TargetPosition() {
    const RugbyBase::Player* const kicker = Player.Value().Get();
    const Engine::Vector2 at = kicker != nullptr ? kicker->PitchPosition() : Engine::Vector2();
    // The sign picks the touch line on the kicker's side, and a kicker at x = 0 gets the positive
    // one. At x = -5 with a half-width of 35 and a factor of 1.1 the target is -38.5, past the
    // line.
    const float x = TouchLineOffset() * Engine::Mathf::Sign(at.x) * BeyondTouchFactor.Value();
    // The clamp keeps the target between the try lines. A kicker at y = 45 heading toward -y aims
    // at 35 with a YFromPlayer of 10, but with -10 the sum of 55 is cut to 50.
    const float y = Engine::Mathf::Clamp(at.y + YFromPlayer.Value() * HeadingY(), -TryLineOffset(), TryLineOffset());
    return {x, y};
}

namespace {

// One axis of an area bound: `kickerCoordinate` and `lineOffset` are the kicker's relative position
// and the pitch line on that axis.
float AreaBound(const float value, const FireAIKickToAreaEvent::OffsetMode mode, const float kickerCoordinate,
                const float lineOffset) {
    using Mode = FireAIKickToAreaEvent::OffsetMode;
    // With a value of 5 and a line at 35, PitchLineOffset gives 40 and NegativePitchLineOffset
    // gives -30. NoOffset leaves the switch and shares the final return, which also catches a
    // number outside the enum.
    switch (mode) {
        case Mode::PlayerOffset: return kickerCoordinate + value;
        case Mode::PitchLineOffset: return lineOffset + value;
        case Mode::NegativePitchLineOffset: return value - lineOffset;
        case Mode::NoOffset: break;
    }
    return value;
}

}  // namespace

// Uses the kicker's team-relative position, because the bounds stay in the team's frame until
// TargetPosition turns the finished point.
float FireAIKickToAreaEvent::GetXValue(const float value, const OffsetMode mode) const {
    const RugbyBase::Player* const kicker = Player.Value().Get();
    return AreaBound(value, mode, kicker != nullptr ? kicker->RelativePitchPosition().x : 0.0f, TouchLineOffset());
}

float FireAIKickToAreaEvent::GetYValue(const float value, const OffsetMode mode) const {
    const RugbyBase::Player* const kicker = Player.Value().Get();
    return AreaBound(value, mode, kicker != nullptr ? kicker->RelativePitchPosition().y : 0.0f, TryLineOffset());
}

Engine::Vector2 FireAIKickToAreaEvent::TargetPosition() {
    const float minimumX = GetXValue(MinimumX.Value(), MinimumXMode);
    const float maximumX = GetXValue(MaximumX.Value(), MaximumXMode);
    // X is drawn before y. Swapping the draws would give other targets for the same random
    // sequence.
    const float x = Engine::Random::Range(minimumX, maximumX);
    const float minimumY = GetYValue(MinimumY.Value(), MinimumYMode);
    const float maximumY = GetYValue(MaximumY.Value(), MaximumYMode);
    const float y = Engine::Random::Range(minimumY, maximumY);
    // Both axes are turned, not only y, so left and right also follow the team: for a side heading
    // toward -y, (-25, 27) becomes (25, -27).
    return Engine::Vector2(x, y) * HeadingY();
}

void FireAIKickEvent::OnStart() { FireKickToward(*this, TargetPosition.Value()); }

// ---- [Pass choice]

void FireAIPassToPlayerEvent::OnStart() {
    // Written on every start, so a receiver from an earlier pass cannot linger. Without a utility
    // the reference is empty and the event names nobody. BestResult must already be filled when
    // this runs.
    EventValues.ReferencePlayer =
        PassUtility != nullptr ? PassUtility->BestResult.Player : Engine::Ref<RugbyBase::Player>();
    const RugbyBase::Match* const match = Match.Value().Get();
    EventValues.ReferenceBall = match != nullptr ? match->Ball : Engine::Ref<RugbyBase::Ball>();
}

// ---- [Registration]

void RegisterKickPassChoice(BT::TaskRegistry& r) {
    const std::string ns = "RugbyBase.PlayerBehavior.";
    // The strings are separate from the C++ names, so renaming an enumerator here does not rename
    // its entry.
    r.RegisterEnum<AIKickType>(ns + "FireAIBaseKickEvent.KickType",
                               {{"AimedKick", AIKickType::AimedKick}, {"ConversionKick", AIKickType::ConversionKick}});
    using Mode = FireAIKickToAreaEvent::OffsetMode;
    r.RegisterEnum<Mode>(ns + "FireAIKickToAreaEvent.OffsetMode",
                         {{"NoOffset", Mode::NoOffset},
                          {"PlayerOffset", Mode::PlayerOffset},
                          {"PitchLineOffset", Mode::PitchLineOffset},
                          {"NegativePitchLineOffset", Mode::NegativePitchLineOffset}});
    // A generic lambda, because each Register call gives a builder for its own class. It adds the
    // fields the three kick tasks share and returns the builder, so that a task can chain its own.
    const auto kick = [](auto builder) {
        builder.Field("EventValues", &FireEvent<KickEvent>::EventValues)
            .Field("ResultEvent", &FireEvent<KickEvent>::ResultEvent)
            .Field("Match", &FireAIBaseKickEvent::Match)
            .Field("Ball", &FireAIBaseKickEvent::Ball)
            .Field("Player", &FireAIBaseKickEvent::Player)
            .Field("ProjectileAngle", &FireAIBaseKickEvent::ProjectileAngle)
            .Field("AdditionalRange", &FireAIBaseKickEvent::AdditionalRange)
            .Field("Inaccurate", &FireAIBaseKickEvent::Inaccurate)
            .Field("CorrectForWind", &FireAIBaseKickEvent::CorrectForWind)
            .Field("KickToExecute", &FireAIBaseKickEvent::KickToExecute);
        return builder;
    };
    kick(r.Register<FireAIKickToGoalEvent>(ns + "FireAIKickToGoalEvent"));
    kick(r.Register<FireAIKickToTouchEvent>(ns + "FireAIKickToTouchEvent"))
        .Field("BeyondTouchFactor", &FireAIKickToTouchEvent::BeyondTouchFactor)
        .Field("YFromPlayer", &FireAIKickToTouchEvent::YFromPlayer);
    kick(r.Register<FireAIKickToAreaEvent>(ns + "FireAIKickToAreaEvent"))
        .Field("MinimumX", &FireAIKickToAreaEvent::MinimumX)
        .Field("MaximumX", &FireAIKickToAreaEvent::MaximumX)
        .Field("MinimumY", &FireAIKickToAreaEvent::MinimumY)
        .Field("MaximumY", &FireAIKickToAreaEvent::MaximumY)
        .Field("MinimumXMode", &FireAIKickToAreaEvent::MinimumXMode)
        .Field("MaximumXMode", &FireAIKickToAreaEvent::MaximumXMode)
        .Field("MinimumYMode", &FireAIKickToAreaEvent::MinimumYMode)
        .Field("MaximumYMode", &FireAIKickToAreaEvent::MaximumYMode);
    // These two add no fields here because their classes list them in ENGINE_FIELDS_AFTER. A new
    // field of theirs belongs in that list, while one for the kick tasks above belongs in this
    // function.
    r.Register<FireAIKickEvent>(ns + "FireAIKickEvent");
    r.Register<FireAIPassToPlayerEvent>(ns + "FireAIPassToPlayerEvent");
}

}  // namespace RugbyBase::PlayerBehavior
