/*
 * Turns touches, swipes and physical buttons into actions raised on an IControlAction handler. An
 * ActionButtonPanel passes input to its buttons and gestures, which track their own press state
 * and raise the actions, while UpdateState advances held times and delayed releases. Touches,
 * swipes and physical buttons are ignored while the panel is disabled or a tutorial's delay runs,
 * and that delay counts down only in UpdateState, so it has to be called regularly. On a panel
 * with gestures a button press is confirmed late, so that the same finger can still become a
 * swipe.
 */
#include "controls/ActionButtonPanel.h"

#include "controls/OnScreenControls.h"

#include <cmath>

#include "controls/TouchSwipe.h"
#include "engine/GameObject.h"
#include "engine/Screen.h"
#include "engine/Time.h"
#include "input/Input.h"
#include "ui/Canvas.h"
#include "ui/Graphic.h"
#include "ui/RectTransformUtility.h"

namespace VarnelGameControls {

using Engine::Vector2;
using VarnelTouch::TouchManager;

namespace {

constexpr float kLargestFloat = std::numeric_limits<float>::max();

// A cancelled or invalid touch ends a press just as a lifted finger does; otherwise the button
// would stay down with no finger on it.
bool IsEndPhase(const int32_t phase) {
    return phase == TouchManager::kTouchUp || phase == TouchManager::kTouchCancel || phase == TouchManager::kTouchInvalid;
}

int64_t GameMilliseconds() { return static_cast<int64_t>(Engine::Time::TimeSinceStartAsDouble() * 1000.0); }

// Within the hold window: at least the minimum and, when the maximum is above it, below the maximum.
bool InHoldWindow(const float held, const float minimum, const float maximum) {
    // With 0.5 and 1.0 a hold of 0.5 is inside and 1.0 is outside; with 0.5 and 0 there is no
    // upper limit.
    return minimum <= held && (maximum <= minimum || held < maximum);
}

}  // namespace

float FadeAlpha(const float elapsed, const float normalAlpha, const float fadedOutAlpha, const float fadeOutDelay,
                const float fadeOutDuration) {
    if (elapsed <= fadeOutDelay) return normalAlpha;
    // With alphas 1 and 0.2, a delay of 2 and a duration of 4, an elapsed time of 3 is a quarter
    // of the way and gives 0.8. A duration of zero cannot enter this branch, so it never divides
    // by zero.
    if (elapsed < fadeOutDelay + fadeOutDuration) {
        return normalAlpha + (fadedOutAlpha - normalAlpha) * ((elapsed - fadeOutDelay) / fadeOutDuration);
    }
    return fadedOutAlpha;
}

// ---- [VirtualButton]

void VirtualButton::Awake() {
    if (!_buttonImage) _buttonImage = GetComponent<Engine::UI::Image>();
}

void VirtualButton::SetImage(Engine::UI::Image* const image) { _buttonImage = image; }

bool VirtualButton::Inside(const VarnelTouch::TouchUpdate& touch) const {
    Engine::UI::Image* const image = _buttonImage.Get();
    if (image == nullptr) return false;
    return Engine::UI::RectTransformUtility::RectangleContainsScreenPoint(image->GetRectTransform(),
                                                                         Vector2(touch.X, touch.Y));
}

// Returns true when the button claims the touch. Without panel gestures a touch-down goes straight
// to Pressed. With them it waits in PrePressed, where UpdateState confirms it after the wait, a
// lift confirms it at once, and too much movement drops it.
bool VirtualButton::ProcessTouch(const VarnelTouch::TouchUpdate& touch, const bool panelHasGestures,
                                 ActionButtonPanel* const panel, IControlAction& handler) {
    if (touch.Phase == TouchManager::kTouchDown) {
        if (!Inside(touch)) return false;
        _heldTime = 0.0f;
        _touchID = touch.PointerID;
        _touchScaledStartPosition = {touch.X * _scaledScreenWidth / static_cast<float>(Engine::Screen::Width()),
                                     touch.Y * _scaledScreenWidth / static_cast<float>(Engine::Screen::Height())};
        _touchDownTime = touch.Time;
        if (!panelHasGestures) {
            TriggerAction(Action::Trigger::ButtonDown, 0.0f, 0.0f, panel, handler);
            _currentState = State::Pressed;
            UpdateAppearance();
            return true;
        }
        // A pre-press leaves the record to the swipe trackers until the finger has stayed.
        _touchPrePressEndTime = GameMilliseconds() + kMinTimeOnButton;
        _currentState = State::PrePressed;
        // False leaves the touch unclaimed, so the panel goes on to offer it to its later buttons.
        return false;
    }
    // Later phases count only for the finger that started the press, so a second finger cannot
    // release the button.
    if (touch.PointerID != _touchID) return false;
    if (touch.Phase == TouchManager::kTouchMove) {
        if (_currentState == State::PrePressed) {
            // Uses the same scaling as the start position, since the two are subtracted. The
            // squared distance is compared with a squared limit, which saves a square root.
            const Vector2 scaled(touch.X * _scaledScreenWidth / static_cast<float>(Engine::Screen::Width()),
                                 touch.Y * _scaledScreenWidth / static_cast<float>(Engine::Screen::Height()));
            if ((scaled - _touchScaledStartPosition).SqrMagnitude() > kMaxSqrPressMovement) {
                _currentState = State::NotPressed;
            } else if (touch.Time - _touchDownTime < kMinTimeOnButton && !Inside(touch)) {
                _currentState = State::NotPressed;
            }
            return false;
        }
        // A pressed button keeps claiming its finger's moves even when the finger slides off the
        // image; only an end phase releases it.
        return _currentState == State::Pressed;
    }
    if (!IsEndPhase(touch.Phase)) return false;
    if (_currentState == State::PrePressed) {
        // A tap shorter than the wait has not raised its ButtonDown yet, so it is raised here,
        // ahead of the ButtonUp that follows from UpdateState.
        TriggerAction(Action::Trigger::ButtonDown, 0.0f, 0.0f, panel, handler);
    } else if (_currentState != State::Pressed) {
        return false;
    }
    _releaseCoolDown = 2;
    _currentState = State::PressReleased;
    UpdateAppearance();
    return true;
}

// Advances the press by one step. Held actions and the delayed ButtonUp come from here, so a press
// is not complete until enough updates have followed the lift.
void VirtualButton::UpdateState(const float deltaTime, ActionButtonPanel* const panel, IControlAction& handler) {
    switch (_currentState) {
        case State::PrePressed:
            if (GameMilliseconds() >= _touchPrePressEndTime) {
                TriggerAction(Action::Trigger::ButtonDown, 0.0f, 0.0f, panel, handler);
                _currentState = State::Pressed;
            }
            break;
        case State::Pressed: {
            // TriggerAction needs both ends of the step to see which minimum hold times were
            // passed during it.
            const float previous = _heldTime;
            _heldTime += deltaTime;
            TriggerAction(Action::Trigger::ButtonHeld, previous, _heldTime, panel, handler);
            break;
        }
        case State::PressReleased:
            // The count starts at 2 and is lowered before the test, giving 1, 0 and -1, so
            // ButtonUp is raised in the third update after the lift. The held time stands still
            // meanwhile.
            if (--_releaseCoolDown < 0) {
                TriggerAction(Action::Trigger::ButtonUp, _heldTime, _heldTime, panel, handler);
                _currentState = State::NotPressed;
            }
            break;
        case State::NotPressed: break;
    }
    if (_currentState == State::NotPressed || _currentState == State::PrePressed) {
        _heldTime = 0.0f;
        _elapsedSincePressed += deltaTime;
    } else {
        _elapsedSincePressed = 0.0f;
    }
    UpdateAppearance();
}

// Raises ButtonUp for a press whose ButtonDown was already raised, so the handler sees the pair
// closed. A PrePressed button has raised nothing yet and is dropped silently, and a null handler
// resets without raising anything.
void VirtualButton::ResetState(ActionButtonPanel* const panel, IControlAction* const handler) {
    if (handler != nullptr && (_currentState == State::Pressed || _currentState == State::PressReleased)) {
        TriggerAction(Action::Trigger::ButtonUp, _heldTime, _heldTime, panel, *handler);
    }
    _currentState = State::NotPressed;
    UpdateAppearance();
}

void VirtualButton::TriggerAction(const Action::Trigger kind, const float previousHeldTime, const float heldTime,
                                  ActionButtonPanel* const panel, IControlAction& handler) const {
    switch (kind) {
        case Action::Trigger::ButtonDown:
            for (const Action& action : ButtonActions) {
                if (action.ActionTrigger == Action::Trigger::ButtonDown) handler.RaiseAction(panel, action.ActionIdentifier);
            }
            break;
        case Action::Trigger::ButtonHeld:
            // Each fires once, in the update in which the held time passes its minimum.
            for (const Action& action : ButtonActions) {
                // A minimum of 0.5 fires in the step from 0.48 to 0.52 but not in the next one
                // from 0.52 to 0.56, because the lower end is excluded.
                if (action.ActionTrigger == Action::Trigger::ButtonHeld && action.MinimumHoldTime > previousHeldTime &&
                    action.MinimumHoldTime <= heldTime) {
                    handler.RaiseAction(panel, action.ActionIdentifier);
                }
            }
            break;
        case Action::Trigger::ButtonUp: {
            // Only the release whose minimum is the longest one reached.
            const Action* best = nullptr;
            float bestMargin = kLargestFloat;
            for (const Action& action : ButtonActions) {
                if (action.ActionTrigger != Action::Trigger::ButtonUp ||
                    !InHoldWindow(heldTime, action.MinimumHoldTime, action.MaximumHoldTime)) {
                    continue;
                }
                // After a hold of 1.2, releases with minimums 0, 0.5 and 1.0 and no maximum have
                // margins of 1.2, 0.7 and 0.2, so the last is raised. On a tie the earlier entry
                // stays, as only a smaller margin replaces it.
                const float margin = heldTime - action.MinimumHoldTime;
                if (best == nullptr || margin < bestMargin) {
                    best = &action;
                    bestMargin = margin;
                }
            }
            if (best != nullptr) handler.RaiseAction(panel, best->ActionIdentifier);
            break;
        }
    }
}

void VirtualButton::UpdateAppearance() const {
    Engine::UI::Image* const image = _buttonImage.Get();
    if (image == nullptr) return;
    // PressReleased still shows the pressed look, so even a very short tap is visible until its
    // ButtonUp is raised.
    const bool down = _currentState == State::Pressed || _currentState == State::PressReleased;
    const std::shared_ptr<const Engine::UI::Sprite>& sprite = down ? PressedImage : NormalImage;
    if (image->Sprite() != sprite) image->SetSprite(sprite);
    image->SetColor(down ? PressedColor : NormalColor);
}

// ---- [VirtualGesture]

bool VirtualGesture::TypeMatchesGestureType(const GestureType requested) const {
    // A request for Swipe also accepts WorldspaceSwipe, which passes the same checks and then
    // raises an extra swipe event. Other requests need the exact type.
    if (requested == GestureType::Swipe) return Type == GestureType::Swipe || Type == GestureType::WorldspaceSwipe;
    return Type == requested;
}

float VirtualGesture::NormaliseDegreeAngle(const float angle) {
    // fmod brings the angle within one turn and keeps its sign; results above 180 then move down a
    // turn, so 270 becomes -90 and 450 becomes 90.
    float result = std::fmod(angle, 360.0f);
    if (result > 180.0f) result -= 360.0f;
    return result;
}

// Tests one gesture and raises its action on a match. Hold requests need only the type to match
// and never read the swipe, which is why ResetState can pass null.
bool VirtualGesture::CheckForGesture(const GestureType requested, const TouchSwipe* const swipe,
                                     ActionButtonPanel* const panel, IControlAction& handler) const {
    if (!TypeMatchesGestureType(requested)) return false;
    if (requested != GestureType::Swipe) {
        handler.RaiseAction(panel, ActionIdentifier);
        return true;
    }
    const float length = swipe != nullptr ? swipe->GetCurrentScaledLength() : 0.0f;
    // The minimum is included and the maximum is not; a maximum not above the minimum sets no
    // upper limit. Speed below follows the same rule.
    if (length < MinimumLength || (MaximumLength > MinimumLength && length >= MaximumLength)) return false;
    // Angle windows do not wrap: a minimum not below the maximum matches nothing.
    const float angle = swipe != nullptr ? swipe->GetAngle() : 0.0f;
    // Both ends are excluded. A window of 315 to 45 becomes -45 to 45 and takes an angle of 0,
    // while 45 to 315 becomes 45 to -45 and takes none.
    if (!(angle > NormaliseDegreeAngle(MinimumAngle) && angle < NormaliseDegreeAngle(MaximumAngle))) return false;
    const float speed = swipe != nullptr ? swipe->GetScaledSpeed() : 0.0f;
    if (speed < MinimumSpeed || (MaximumSpeed > MinimumSpeed && speed >= MaximumSpeed)) return false;
    handler.RaiseAction(panel, ActionIdentifier);
    if (Type == GestureType::WorldspaceSwipe && swipe != nullptr) {
        handler.RaiseSwipeEvent(swipe->GetScreenStartPosition(), swipe->GetScreenEndPosition(),
                                swipe->GetScreenDirectionVector(), speed);
    }
    return true;
}

bool VirtualGesture::ProcessSwipe(TouchSwipe& swipe, ActionButtonPanel* const panel, IControlAction& handler) {
    if (!swipe.InUse() || swipe.Consumed()) return false;
    const bool held = swipe.IsHeldTouch();
    // The flag turns the continuing held state into single events: one when a hold begins and one
    // when it ends. It changes whatever the gesture's Type is, and CheckForGesture then filters by
    // type.
    if (held && !_stationaryHoldDetected) {
        _stationaryHoldDetected = true;
        CheckForGesture(GestureType::StationaryHoldPressed, &swipe, panel, handler);
    } else if (!held && _stationaryHoldDetected) {
        _stationaryHoldDetected = false;
        CheckForGesture(GestureType::StationaryHoldReleased, &swipe, panel, handler);
    }
    // Placed after the hold checks, so that holds are reported during the touch even when the
    // swipe itself has to wait for its end.
    if (WaitForTouchEnd && !swipe.Completed()) return false;
    if (!CheckForGesture(GestureType::Swipe, &swipe, panel, handler)) return false;
    swipe.ConsumeSwipe(false);
    return true;
}

void VirtualGesture::ResetState(ActionButtonPanel* const panel, IControlAction* const handler) {
    if (handler != nullptr && _stationaryHoldDetected) {
        CheckForGesture(GestureType::StationaryHoldReleased, nullptr, panel, *handler);
    }
    _stationaryHoldDetected = false;
}

// ---- [PhysicalButton]

int32_t PhysicalButton::InputId() {
    // -2 marks an id not looked up yet. Any other result is kept, so changing InputName afterwards
    // does not change the button that is read.
    if (_inputId == -2) _inputId = Engine::Input::ButtonId(InputName);
    return _inputId;
}

// Each PhysicalButton answers to a single trigger kind. ButtonDown ignores the hold window, as no
// hold has built up by then. Returns whether the action was raised, which CheckButton stores to
// stop repeats.
bool PhysicalButton::Report(const Trigger kind, ActionButtonPanel* const panel, IControlAction& handler) const {
    if (kind != ActionTrigger) return false;
    if (kind != Trigger::ButtonDown && !InHoldWindow(_heldTime, MinimumHoldTime, MaximumHoldTime)) return false;
    handler.RaiseAction(panel, ActionIdentifier);
    return true;
}

void PhysicalButton::CheckButton(const float deltaTime, ActionButtonPanel* const panel, IControlAction& handler) {
    if (InputName.empty()) return;
    const int32_t id = InputId();
    const bool wasPressed = _pressed;
    if (Engine::Input::GetButtonDown(id)) {
        _actionTriggered = false;
        _heldTime = 0.0f;
    }
    if (Engine::Input::GetButton(id)) {
        _pressed = true;
        _heldTime += deltaTime;
    } else {
        _pressed = false;
    }
    // Once the action has fired, nothing more is raised until the next GetButtonDown clears the
    // flag. For ButtonHeld with a minimum of 0.5 and steps of 0.25, the first update counts as
    // ButtonDown, the second reaches 0.5 and fires, and the rest are skipped.
    if (_actionTriggered || (!wasPressed && !_pressed)) return;
    const Trigger kind = !wasPressed ? Trigger::ButtonDown : (_pressed ? Trigger::ButtonHeld : Trigger::ButtonUp);
    _actionTriggered = Report(kind, panel, handler);
}

void PhysicalButton::ResetState(ActionButtonPanel* const panel, IControlAction* const handler) {
    // Ends an open press as a release, which still has to pass the trigger kind and the hold
    // window in Report.
    if (handler != nullptr && _pressed && !_actionTriggered) Report(Trigger::ButtonUp, panel, *handler);
    _heldTime = 0.0f;
    _pressed = false;
    _actionTriggered = false;
}

// ---- [Tutorial]

bool ActionButtonPanelTutorial::ShouldShowNow(const int32_t panelUsageCount, const std::string* const trigger) const {
    // An empty TriggerEvent accepts any trigger, null included; a named one needs an equal,
    // non-null trigger. The usage limits below include both ends.
    const bool triggerMatches = TriggerEvent.empty() || (trigger != nullptr && *trigger == TriggerEvent);
    return triggerMatches && ShouldDisplay && MinUsesToTrigger <= panelUsageCount &&
           panelUsageCount <= MaxUsesToTrigger && _shownCount < MaxTimesToShow;
}

// Returns how long the panel should hold back its actions, or 0 when the tutorial is already
// showing, in which case neither the count nor the deadline changes.
float ActionButtonPanelTutorial::ShowTutorial() {
    if (_isActive) return 0.0f;
    GetGameObject()->SetActive(true);
    // _holdsTimeFreeze records that this tutorial made the FreezeTime call, so that HideTutorial
    // or OnDestroy makes exactly one matching UnfreezeTime call.
    if (PauseWhenDisplayed && !_holdsTimeFreeze) {
        Engine::Time::FreezeTime();
        _holdsTimeFreeze = true;
    }
    _isActive = true;
    // ShouldAutoDeactivate compares against the same real-time clock; the two have to stay on one
    // clock.
    _deactivateTime = Engine::Time::RealtimeSinceStartup() + DisplayTime;
    ++_shownCount;
    return DelayButtonsActive;
}

void ActionButtonPanelTutorial::HideTutorial() {
    if (!_isActive) return;
    GetGameObject()->SetActive(false);
    if (_holdsTimeFreeze) {
        Engine::Time::UnfreezeTime();
        _holdsTimeFreeze = false;
    }
    _isActive = false;
}

bool ActionButtonPanelTutorial::ShouldAutoDeactivate() const {
    return Engine::Time::RealtimeSinceStartup() > _deactivateTime;
}

void ActionButtonPanelTutorial::OnDestroy() {
    // A tutorial destroyed while shown must not leave play frozen.
    if (_holdsTimeFreeze) Engine::Time::UnfreezeTime();
    _holdsTimeFreeze = false;
}

// ---- [Panel]

void ActionButtonPanel::Awake() {
    // Tutorials start hidden.
    for (const auto& tutorial : TutorialCanvases) {
        // A tutorial already activated is left visible, since hiding its object here would leave
        // it marked as active.
        if (ActionButtonPanelTutorial* const t = tutorial.Get(); t != nullptr && !t->IsActivated()) {
            t->GetGameObject()->SetActive(false);
        }
    }
    _renderCanvas = GetComponent<Engine::UI::Canvas>();
    _canvasGroup = GetComponent<Engine::UI::CanvasGroup>();
}

void ActionButtonPanel::Start() {
    // With a null handler the state is cleared without raising any action.
    ResetState(nullptr);
    _elapsedTimeSinceButtonGroupPressed = 0.0f;
    _elapsedTimeSinceAnyButtonPanelPressed = 0.0f;
}

void ActionButtonPanel::Update() {
    // The panel's own fade is multiplied by the alpha shared by the on-screen controls, so either
    // one can dim the panel.
    if (Engine::UI::CanvasGroup* const group = _canvasGroup.Get()) group->SetAlpha(CurrentAlpha() * OnScreenControlsAlpha());
}

float ActionButtonPanel::CurrentAlpha() const {
    return FadeAlpha(_elapsedTimeSinceAnyButtonPanelPressed, _normalAlpha, _fadedOutAlpha, _fadeOutDelay, _fadeOutDuration);
}

void ActionButtonPanel::SetFadeOutSettings(const float normalAlpha, const float fadedOutAlpha, const float fadeOutDelay,
                                           const float fadeOutDuration) {
    _normalAlpha = normalAlpha;
    _fadedOutAlpha = fadedOutAlpha;
    _fadeOutDelay = fadeOutDelay;
    _fadeOutDuration = fadeOutDuration;
}

bool ActionButtonPanel::SetEnabled(const bool enabled, IControlAction& handler) {
    // Skips the work only when the flag already has the wanted value and IsSwitchedOn agrees, so a
    // game object switched on or off elsewhere is brought back in line.
    if (enabled == _enabled && _enabled == IsSwitchedOn()) return false;
    _delayUntilActionsAvailable = 0.0f;
    if (enabled) {
        IncrementUsageCount(true);
    } else {
        ClearAnyTutorials();
    }
    _enabled = enabled;
    GetGameObject()->SetActive(enabled);
    // Passes the handler on so that buttons and holds still in progress raise their release
    // actions when the panel is switched.
    ResetState(&handler);
    return true;
}

bool ActionButtonPanel::IsSwitchedOn() const { return GetGameObject()->ActiveSelf() && Enabled(); }

void ActionButtonPanel::ResetState(IControlAction* const handler) {
    for (const auto& button : VirtualButtons) {
        if (VirtualButton* const b = button.Get()) b->ResetState(this, handler);
    }
    for (VirtualGesture& gesture : TouchGestures) gesture.ResetState(this, handler);
    for (PhysicalButton& button : PhysicalButtons) button.ResetState(this, handler);
}

void ActionButtonPanel::SetCanvasVisiblity(const bool visible) {
    if (Engine::UI::Canvas* const canvas = _renderCanvas.Get()) canvas->SetEnabled(visible);
}

void ActionButtonPanel::ClearAnyTutorials() {
    for (const auto& tutorial : TutorialCanvases) {
        if (ActionButtonPanelTutorial* const t = tutorial.Get()) t->HideTutorial();
    }
}

bool ActionButtonPanel::ProcessTouch(const VarnelTouch::TouchUpdate& touch, IControlAction& handler) {
    if (!_enabled || _delayUntilActionsAvailable > 0.0f) return false;
    // Reached only once the delay is over, so a tap cannot dismiss a tutorial earlier. The tap
    // that does dismiss it still goes on to the buttons below.
    if (touch.Phase == TouchManager::kTouchDown) ClearAnyTutorials();
    const bool hasGestures = !TouchGestures.empty();
    for (const auto& button : VirtualButtons) {
        VirtualButton* const b = button.Get();
        // The first button to claim the touch ends the search, so the order of VirtualButtons
        // decides between overlapping ones.
        if (b != nullptr && b->ProcessTouch(touch, hasGestures, this, handler)) return true;
    }
    return false;
}

void ActionButtonPanel::CheckPhysicalButtons(const float deltaTime, IControlAction& handler) {
    if (!_enabled || _delayUntilActionsAvailable > 0.0f) return;
    for (PhysicalButton& button : PhysicalButtons) button.CheckButton(deltaTime, this, handler);
}

void ActionButtonPanel::UpdateState(const float deltaTime, IControlAction& handler) {
    if (!_enabled) return;
    // Counts down by unscaled time rather than by the deltaTime that drives the buttons.
    _delayUntilActionsAvailable -= Engine::Time::UnscaledDeltaTime();
    // Taken before the buttons advance below, so it reflects their state after the previous
    // update. A panel without buttons keeps the largest float, as if never pressed.
    float smallest = kLargestFloat;
    for (const auto& button : VirtualButtons) {
        if (const VirtualButton* const b = button.Get()) smallest = std::min(smallest, b->GetTimeSincePressed());
    }
    _elapsedTimeSinceButtonGroupPressed = smallest;
    for (const auto& tutorial : TutorialCanvases) {
        ActionButtonPanelTutorial* const t = tutorial.Get();
        if (t != nullptr && t->IsActivated() && t->ShouldAutoDeactivate()) t->HideTutorial();
    }
    for (const auto& button : VirtualButtons) {
        if (VirtualButton* const b = button.Get()) b->UpdateState(deltaTime, this, handler);
    }
}

// Offers every swipe to every gesture and reports whether one matched. The entries are
// dereferenced directly, so the first count pointers must not be null.
bool ActionButtonPanel::ProcessSwipes(TouchSwipe* const* const swipes, const int32_t count, IControlAction& handler) {
    if (!_enabled || _delayUntilActionsAvailable > 0.0f) return false;
    bool matched = false;
    for (int32_t i = 0; i < count; ++i) {
        for (VirtualGesture& gesture : TouchGestures) {
            if (gesture.ProcessSwipe(*swipes[i], this, handler)) matched = true;
        }
    }
    return matched;
}

void ActionButtonPanel::CheckTriggeringOfTutorials(const bool beingEnabled, const std::string* const triggerName) {
    if (!beingEnabled) {
        ClearAnyTutorials();
        return;
    }
    for (const auto& tutorial : TutorialCanvases) {
        ActionButtonPanelTutorial* const t = tutorial.Get();
        // The usage count and trigger name are judged by the tutorial itself; the delay it returns
        // then blocks the panel's touches, swipes and physical buttons.
        if (t != nullptr && t->ShouldShowNow(_currentPanelUsageCount, triggerName)) {
            _delayUntilActionsAvailable = t->ShowTutorial();
        }
    }
}

void ActionButtonPanel::SaveData(IKeyedDataBlob& blob) const {
    const std::string& name = Name();
    blob.PutItem(name + ".shown", _currentPanelUsageCount);
    for (const auto& tutorial : TutorialCanvases) {
        if (const ActionButtonPanelTutorial* const t = tutorial.Get()) {
            // A panel named "Scrum" with a tutorial "Hint" uses the keys "Scrum.shown" and
            // "Scrum.Hint.shown". LoadData builds the same keys, so renaming either object makes
            // its count start again from 0.
            blob.PutItem(name + "." + t->Name() + ".shown", t->ShownCount());
        }
    }
}

void ActionButtonPanel::LoadData(IKeyedDataBlob& blob) {
    const std::string& name = Name();
    _currentPanelUsageCount = blob.GetItem(name + ".shown", 0);
    for (const auto& tutorial : TutorialCanvases) {
        if (ActionButtonPanelTutorial* const t = tutorial.Get()) {
            t->SetShownCount(blob.GetItem(name + "." + t->Name() + ".shown", 0));
        }
    }
}

}  // namespace VarnelGameControls
