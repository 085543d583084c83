/*
 * Runs the user's side of a lineout as a small phase machine driven from Update: choose a length,
 * aim if the side has the ball, then wait to be hidden. An empty phase means nothing is being
 * asked. Entering the Lineout state stores the lineout; UpdatePhase opens the choice when the
 * throw is being prepared, SelectLength records the call, and JudgeThrow turns the fill into the
 * actual length. Finish is the common exit, and its routine clears the lineout and phase.
 */
#include "match_ui/LineoutUI.h"

#include "controls/ControlsSwipeHelper.h"
#include "controls/GameControls.h"
#include "engine/GameObject.h"
#include "engine/Mathf.h"
#include "engine/Random.h"
#include "engine/Time.h"
#include "match/Director.h"
#include "players/Player.h"
#include "players/Team.h"
#include "team_tactics/BreakdownCore.h"
#include "ui/RectTransform.h"

namespace RugbyBase {

namespace {

// Kept in the order of the enum's values, since NextLength and LengthNearest use a length's number
// as the index.
constexpr Lineout::Length kLengths[3] = {Lineout::Length::Short, Lineout::Length::Medium, Lineout::Length::Long};

// Wraps round, so the result is a different length from the one given: Long (2) gives (2 + 1) % 3
// = 0, Short.
Lineout::Length NextLength(const Lineout::Length length) {
    return kLengths[(static_cast<int32_t>(length) + 1) % 3];
}

}  // namespace

// With the default distances of 0.3 and 0.9, Medium (1) sits halfway, at 0.6.
float LineoutUI::BarValueOf(const Lineout::Length length) const {
    return Engine::Mathf::Lerp(MinimumDistance, MaximumDistance, static_cast<float>(length) / 2.0f);
}

// The inverse of BarValueOf: with the defaults a fill of 0.5 gives t = 0.33, doubled to 0.67 and
// rounded to 1, Medium. The clamp keeps the index within 0 to 2 for fills outside the two
// distances.
Lineout::Length LineoutUI::LengthNearest(const float aimValue) const {
    const float t = Engine::Mathf::Clamp01(Engine::Mathf::InverseLerp(MinimumDistance, MaximumDistance, aimValue));
    return kLengths[Engine::Mathf::RoundHalfToEvenToInt(t * 2.0f)];
}

// With margins of 0.1 and 0.2, a distance of 0.15 is a quarter of the way through the fall-off, so
// the chance is 0.75. With a fall-off of zero the first two tests settle every case, and the
// division by an empty range is never reached.
bool LineoutUI::JudgeThrow(const float distance, const float idealMargin, const float falloffMargin) {
    if (distance < idealMargin) return true;
    if (distance >= idealMargin + falloffMargin) return false;
    const float chance =
        1.0f - Engine::Mathf::Clamp01(Engine::Mathf::InverseLerp(idealMargin, idealMargin + falloffMargin, distance));
    return Engine::Random::value() < chance;
}

void LineoutUI::OnMatchStateChanged(const Match::MatchState state) {
    _phase.reset();
    _throwHeld = false;
    if (state == Match::MatchState::Lineout) {
        // Null when the current breakdown is not a lineout; UpdatePhase then never opens the
        // choice.
        _lineout = Object ? std::dynamic_pointer_cast<Lineout>(Object->CurrentBreakdown) : nullptr;
        GetGameObject()->SetActive(true);
        SetLengthsVisible(false);
        SetAimBarVisible(false);
    } else {
        _lineout.reset();
        GetGameObject()->SetActive(false);
    }
}

void LineoutUI::Update() { UpdatePhase(); }

void LineoutUI::UpdatePhase() {
    // Runs only while no phase is set, so the choice opens once; a side that already has a
    // decision is not asked again.
    if (_lineout && !_phase && _lineout->CurrentPhase == Lineout::Phase::PrepareThrow && Object) {
        // Only a side at the controls is asked; a spectator's match has none.
        const TeamRef user = Object->UserTeam();
        if (user && !_lineout->GetTacticalDecision(user)) _phase = UIPhase::Length;
    }
    if (!_phase) {
        SetLengthsVisible(false);
        SetAimBarVisible(false);
        return;
    }
    switch (*_phase) {
        case UIPhase::Aim:
        case UIPhase::AimFilling:
            SetLengthsVisible(false);
            SetAimBarVisible(true);
            UpdateAimBar();
            break;
        case UIPhase::Length:
            SetLengthsVisible(true);
            SetAimBarVisible(false);
            ReadLengthButtons();
            break;
        // What is on show is left alone, so the bar keeps its final fill until HideRoutine clears
        // the phase.
        case UIPhase::Pending: break;
    }
}

void LineoutUI::SelectLength(const Lineout::Length length) {
    // A click that arrives after the lineout has gone, or before the call was asked for, has
    // nothing to call.
    if (!_lineout || _phase != UIPhase::Length || !Object) return;
    const TeamRef user = Object->UserTeam();
    if (!user) return;
    _chosenLength = length;
    _chosenDistance = BarValueOf(length);
    _lineout->SignalTacticalDecision(user, length);
    SetLengthsVisible(false);
    if (user->HasPossession()) {
        StartAiming();
    } else {
        Finish();
    }
}

void LineoutUI::ReadLengthButtons() {
    // The panel is on while the call is asked for, so its hardware buttons can make it.
    VarnelGameControls::GameControls* const controls = Controls();
    if (controls == nullptr) return;
    controls->EnableButtonPanel(kButtonPanel);
    struct Key {
        const char* Action;
        Lineout::Length Length;
    };
    // Stops at the first action found, so if two are raised in one frame the shorter length wins
    // and only one call is made.
    for (const Key key : {Key{kShortAction, Lineout::Length::Short}, Key{kMediumAction, Lineout::Length::Medium},
                          Key{kLongAction, Lineout::Length::Long}}) {
        if (controls->IsActionTriggered(key.Action)) {
            SelectLength(key.Length);
            return;
        }
    }
}

void LineoutUI::StartAiming() {
    _aimDirection = 1.0f;
    _throwHeld = false;
    _phase = UIPhase::Aim;
    SetFill(0.0f);
    if (AimLine != nullptr && AimBar != nullptr) {
        const Engine::Vector3 at = AimLine->LocalPosition();
        // Puts the marker at the called length's height on the bar: a Medium call at 0.6 lies six
        // tenths of the way from bottom to top.
        AimLine->SetLocalPosition({at.x, Engine::Mathf::Lerp(AimBar->Bottom(), AimBar->Top(), _chosenDistance), 0.0f});
    }
    // The thrower's own speed replaces whatever the field held, at the start of each aim.
    AimSpeed = ThrowerLimits().LineoutThrowAimLineSpeed;
}

void LineoutUI::SetFill(const float value) {
    _aimValue = value;
    if (AimFill == nullptr || AimBar == nullptr) return;
    const Engine::Vector2 offset = AimFill->OffsetMax();
    // The fill is drawn by pulling its top edge down: on a bar 200 high, a value of 0.75 sets the
    // offset to -50.
    AimFill->SetOffsetMax({offset.x, -(1.0f - value) * AimBar->Rect().height});
}

void LineoutUI::UpdateAimBar() {
    VarnelGameControls::GameControls* const controls = Controls();
    if (controls != nullptr) controls->EnableButtonPanel(kButtonPanel);
    if (_phase == UIPhase::AimFilling) {
        const float next = _aimValue + _aimDirection * AimSpeed * Engine::Time::DeltaTime();
        // An overshoot is cut back to the target, so the throw is judged on the exact value and
        // not on the frame's step. The test is strict: in a frame with no elapsed time a fill
        // already at its target waits.
        if (next > _aimValueToAnimateTo) {
            SetFill(_aimValueToAnimateTo);
            JudgeThrow();
        } else {
            SetFill(next);
        }
    } else if (_phase == UIPhase::Aim && controls != nullptr) {
        // A swipe is looked at before the throw button and ends a hold in progress; the fill goes
        // on from where it stands.
        if (controls->IsActionTriggered(kAimAction)) {
            _throwHeld = false;
            _aimValueToAnimateTo = ControlsSwipeHelper::GetLineoutForceFromSwipe(controls->GetMostRecetSwipeEvent());
            _phase = UIPhase::AimFilling;
        } else {
            UpdateThrowButton(*controls);
        }
    }
}

// The release is tested before the hold, so the frame of the release adds nothing to the fill. The
// press only sets the flag, and filling starts on the next frame. A release without a press during
// this aim is ignored.
void LineoutUI::UpdateThrowButton(const VarnelGameControls::GameControls& controls) {
    if (_throwHeld && controls.IsActionTriggered(kThrowReleaseAction)) {
        // The fill reached is the throw's value: it fills no further and is judged as a swipe's.
        _throwHeld = false;
        _aimValueToAnimateTo = _aimValue;
        _phase = UIPhase::AimFilling;
    } else if (_throwHeld) {
        SetFill(Engine::Mathf::Min(1.0f, _aimValue + _aimDirection * AimSpeed * Engine::Time::DeltaTime()));
    } else if (controls.IsActionTriggered(kThrowAction)) {
        _throwHeld = true;
    }
}

void LineoutUI::JudgeThrow() {
    if (!_lineout || !Object) {
        Finish();
        return;
    }
    const BreakdownLimits& limits = ThrowerLimits();
    const float distance = Engine::Mathf::Abs(_aimValue - _chosenDistance);
    if (JudgeThrow(distance, limits.IdealLineoutThrowAccuracyMargin, limits.LineoutThrowAccuracyFalloffMargin)) {
        _lineout->SetActualLength(_chosenLength);
    } else {
        // For a Long call (0.9) with a fill of 0.55, the actual length is Medium and the side's
        // decision moves to Long. The two always differ, even when the nearest length is the one
        // called.
        const Lineout::Length actual = LengthNearest(_aimValue);
        // The side's own jumpers go up elsewhere, so the throw finds the opponents.
        _lineout->SignalTacticalDecision(Object->UserTeam(), NextLength(actual));
        _lineout->SetActualLength(actual);
    }
    Finish();
}

void LineoutUI::Finish() {
    _phase = UIPhase::Pending;
    _throwHeld = false;
    // Any countdown still running is stopped first, so only one is left to hide the screen.
    StopRoutine(_hideRoutine);
    _hideRoutine = StartRoutine(HideRoutine());
}

Engine::Routine LineoutUI::HideRoutine() {
    co_yield Engine::WaitForSeconds{kHideDelay};
    _hideRoutine = {};
    // The lineout is dropped before UpdatePhase runs; with the phase empty, a lineout still held
    // could open the choice again. That call then hides both panels before the object itself goes
    // inactive.
    _lineout.reset();
    _phase.reset();
    UpdatePhase();
    GetGameObject()->SetActive(false);
}

void LineoutUI::SetLengthsVisible(const bool visible) {
    // UpdatePhase asks for this every frame, so SetActive is called only on a real change.
    if (LengthsPanel != nullptr && LengthsPanel->ActiveSelf() != visible) LengthsPanel->SetActive(visible);
}

void LineoutUI::SetAimBarVisible(const bool visible) {
    if (AimBar == nullptr) return;
    Engine::GameObject* const bar = AimBar->GetGameObject();
    if (bar->ActiveSelf() != visible) bar->SetActive(visible);
}

const BreakdownLimits& LineoutUI::ThrowerLimits() const {
    const LineoutEntryPoint* const thrower = _lineout ? _lineout->ThrowerEntryPoint() : nullptr;
    return BreakdownLimitsOf(thrower != nullptr ? thrower->Player.Get() : nullptr);
}

}  // namespace RugbyBase
