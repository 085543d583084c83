/*
 * Behaviour tree tasks that steer a kick's aim: one sweeps angle and force by itself, the others
 * set up, turn and clamp an angle or force held in task variables. The sweep keeps running and
 * publishes its values on every update, while the other tasks do one step and finish at once. The
 * sweep's mode variable decides whether angle or force moves. Turning adds no limits of its own,
 * so a clamp has to follow it to keep the aim within bounds. Angles are in degrees, 90 being up
 * the pitch and 270 down it.
 */
#include "controls/AimlineTasks.h"


#include <cmath>

#include "controls/ControlTasks.h"
#include "controls/GameControls.h"
#include "match/Ball.h"
#include "match/Match.h"
#include "utilities/VectorExtensions.h"
#include "players/Player.h"
#include "players/Team.h"

namespace RugbyBase::MatchBehavior {

namespace {

// Lower bound first, so crossed bounds give the lower one.
float ClampLowerFirst(const float value, const float lower, const float upper) {
    if (value < lower) return lower;
    return value > upper ? upper : value;
}

bool InKickOff(const RugbyBase::Match* const match) {
    return match != nullptr && match->State() == RugbyBase::Match::MatchState::KickOff;
}

// An exact comparison, so a missing team or a heading other than 1 counts as down the pitch.
bool HeadsUpPitch(const RugbyBase::Team* const team) { return team != nullptr && team->TeamHeading.y == 1.0f; }

}  // namespace

// Up the pitch the result lies above -180 and up to 180, otherwise from 0 to below 360. The
// remainder keeps the sign of its input, hence the corrections: 350 becomes -10 up the pitch, and
// -90 becomes 270 down it.
float AngleForHeading(const float angle, const bool headsUpPitch) {
    float turned = std::fmod(angle, 360.0f);
    if (headsUpPitch) {
        if (turned > 180.0f) turned -= 360.0f;
        if (turned <= -180.0f) turned += 360.0f;
    } else if (turned < 0.0f) {
        turned += 360.0f;
    }
    return turned;
}

float AngleToGoal(const Engine::Vector2& from, const Engine::Vector2& heading, const float tryLineOffset) {
    // The sign of the heading picks which end of the pitch is aimed at; the target is always at x
    // 0.
    const Engine::Vector2 goal(0.0f, tryLineOffset * heading.y);
    return VectorExtensions::AngleFromVector2(goal - from);
}

// ---- [Aimline]

void Aimline::OnStart() {
    AimlineMode.SetValue(Mode::Angle);
    const RugbyBase::Player* const kicker = Player.Value().Get();
    const RugbyBase::Match* const match = Match.Value().Get();
    const RugbyBase::Team* const team = kicker != nullptr ? kicker->Team.Get() : nullptr;
    const RugbyBase::Ball* const ball = match != nullptr ? match->Ball.Get() : nullptr;
    // Without a ball the sweep centres on straight up the pitch for the kicker's side.
    const Engine::Vector2 heading = team != nullptr ? team->TeamHeading : Engine::Vector2(0.0f, 1.0f);
    const Engine::Vector2 from = ball != nullptr ? ball->EffectivePitchPosition() : Engine::Vector2::zero;
    _angleToGoal = AngleToGoal(from, heading, match != nullptr ? match->PitchOffsets().TryLineOffset : MatchPitchOffsets{}.TryLineOffset);
    _currentAngle = _angleToGoal - kAngleRangeFromCenter;
    // With no kicker the maximum equals the minimum, so the starting force is that minimum.
    // Otherwise it is halfway: bounds of 10 and 30 would give 20.
    _maximumForce = kicker != nullptr ? kicker->GetMaximumKickSpeed() : kMinimumForce;
    _currentForce = kMinimumForce + (_maximumForce - kMinimumForce) * 0.5f;
    WriteOutputs();
}

BT::TaskStatus Aimline::OnUpdate() {
    const float dt = DeltaTime();
    const Mode mode = AimlineMode.Value();
    if (mode == Mode::Angle) {
        _currentAngle += (_movementIncreasing ? kDeltaAngle : -kDeltaAngle) * dt;
        // The value is not clamped, so it may pass a bound by one step. Direction is worked out
        // from the side it left by, so a shorter next frame that is still outside keeps heading
        // back instead of flipping again.
        if (_currentAngle < MinimumAngle() || _currentAngle > MaximumAngle()) {
            _movementIncreasing = _currentAngle < MinimumAngle();
        }
    }
    // The direction flag is shared with the angle sweep, so force first moves the way the angle
    // was last going.
    if (mode == Mode::Force) {
        _currentForce += (_movementIncreasing ? kDeltaForce : -kDeltaForce) * dt;
        if (_currentForce < kMinimumForce || _currentForce > _maximumForce) {
            _movementIncreasing = _currentForce < kMinimumForce;
        }
    }
    WriteOutputs();
    return BT::TaskStatus::Running;
}

void Aimline::OnEnd() { AimlineMode.SetValue(Mode::Inactive); }

void Aimline::WriteOutputs() {
    TargetAngle.SetValue(_currentAngle);
    TargetForce.SetValue(_currentForce);
}

// ---- [Small tasks]

BT::TaskStatus SetAimlineMode::OnUpdate() {
    AimlineMode.SetValue(Mode);
    return BT::TaskStatus::Success;
}

BT::TaskStatus CompareSharedAimlineMode::OnUpdate() {
    const bool equal = Variable.Value() == Value.Value();
    // With Equal false the result is inverted: differing modes then succeed.
    return equal == Equal.Value() ? BT::TaskStatus::Success : BT::TaskStatus::Failure;
}

BT::TaskStatus InitialiseAimlineAngle::OnUpdate() {
    AimlineAngle.SetValue(HeadsUpPitch(Team.Value().Get()) ? 90.0f : 270.0f);
    return BT::TaskStatus::Success;
}

// With a limit of 20 the range is 20 to 160 up the pitch and 200 to 340 down it. Down the pitch,
// -5 is renumbered to 355 and stored as 340.
BT::TaskStatus ClampAimlineAngle::OnUpdate() {
    const RugbyBase::Team* const team = Team.Value().Get();
    const float limit = InKickOff(team != nullptr ? team->Match.Get() : nullptr) ? ClampLimitKickOff.Value() : ClampLimit.Value();
    // Angles come both as atan2 gives them and counted on from 270: the same direction must
    // clamp the same way, so it is numbered as the side's bounds are first.
    const bool upPitch = HeadsUpPitch(team);
    const float angle = AngleForHeading(AimlineAngle.Value(), upPitch);
    AimlineAngle.SetValue(upPitch ? ClampLowerFirst(angle, limit, 180.0f - limit)
                                             : ClampLowerFirst(angle, 180.0f + limit, 360.0f - limit));
    return BT::TaskStatus::Success;
}

BT::TaskStatus TurnAimlineAngle::OnUpdate() {
    const VarnelGameControls::GameControls* const controls = ControlsOf(Match);
    const float across = controls != nullptr ? controls->ReadJoypad(JoypadIdentifier).x : 0.0f;
    // Pushing towards positive x lowers the angle: from 90, full deflection at a rate of 60 for
    // half a second gives 60. Without controls the angle stays as it was.
    AimlineAngle.SetValue(AimlineAngle.Value() - across * TurnRate.Value() * DeltaTime());
    return BT::TaskStatus::Success;
}

BT::TaskStatus ClampAimlineForce::OnUpdate() {
    const float minimum = InKickOff(SharedMatch.Value().Get()) ? ClampForceMinKickOff.Value() : ClampForceMin.Value();
    const RugbyBase::Player* const player = Player.Value().Get();
    // Without a player both bounds are the minimum, which fixes the force there; a player whose
    // top speed is below the minimum also gets the minimum.
    const float maximum = player != nullptr ? player->GetMaximumKickSpeed() : minimum;
    AimlineForce.SetValue(ClampLowerFirst(AimlineForce.Value(), minimum, maximum));
    return BT::TaskStatus::Success;
}

// ---- [Registration]

void RegisterAimlineTasks(BT::TaskRegistry& r) {
    // These strings are the registry keys and do not follow a class rename by themselves.
    const std::string ns = "RugbyBase.MatchBehavior.";
    r.Register<Aimline>(ns + "Aimline");
    r.Register<SetAimlineMode>(ns + "SetAimlineMode");
    r.Register<CompareSharedAimlineMode>(ns + "CompareSharedAimlineMode");
    r.Register<InitialiseAimlineAngle>(ns + "InitialiseAimlineAngle");
    r.Register<ClampAimlineAngle>(ns + "ClampAimlineAngle");
    r.Register<TurnAimlineAngle>(ns + "TurnAimlineAngle");
    r.Register<ClampAimlineForce>(ns + "ClampAimlineForce");
}

}  // namespace RugbyBase::MatchBehavior
