/*
 * Turns one finger's drag, or a pair of engine input axes, into a stick direction and a sprint
 * flag, and places the ring and nub to match. ProcessTouch only records who holds the stick and
 * where, in screen points; UpdateState later converts those points, writes the output and moves
 * the images. UpdatePhysicalJoypad writes the same output fields, so it has to run before
 * UpdateState for a held finger to win. UpdateState also keeps the time since the last press, from
 * which Update works out the fade.
 */
#include "controls/JoypadPanel.h"

#include "controls/OnScreenControls.h"

#include "controls/ActionButtonPanel.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "input/Input.h"
#include "ui/Canvas.h"
#include "ui/Graphic.h"
#include "ui/RectTransform.h"
#include "ui/RectTransformUtility.h"

namespace VarnelGameControls {

using Engine::Vector2;
using Engine::UI::RectTransformUtility;
using VarnelTouch::TouchManager;

void JoypadPanel::Awake() {
    // The stick's own rectangle is its touch area, inside the canvas that shows it.
    _renderCanvas = GetComponentInParent<Engine::UI::Canvas>(true);
    _canvasGroup = GetComponent<Engine::UI::CanvasGroup>();
    _canvasRectTransform = GetComponent<Engine::UI::RectTransform>();
}

void JoypadPanel::Update() {
    // The ring is tinted and the stick faded every frame, also while its pump is paused.
    if (Engine::UI::CanvasGroup* const group = _canvasGroup.Get()) group->SetAlpha(CalculateJoypadAlpha(_elapsedSincePressed) * OnScreenControlsAlpha());
}

void JoypadPanel::SetEnabled(const bool enabled) {
    // Returns early only when the flag and the real switch agree. The flag starts false while the
    // object may be active, so a first SetEnabled(false) must still get through to deactivate it.
    if (enabled == _enabled && _enabled == IsSwitchedOn()) return;
    _enabled = enabled;
    GetGameObject()->SetActive(enabled);
    // A disabled stick ignores touches, including the lift of the finger that held it, so a press
    // kept across the switch could stay stuck.
    ResetState();
}

// The qualified call is needed because this class's own Enabled hides the component's and returns
// the _enabled flag instead.
bool JoypadPanel::IsSwitchedOn() const { return GetGameObject()->ActiveSelf() && Component::Enabled(); }

void JoypadPanel::SetCanvasVisiblity(const bool visible) {
    if (Engine::UI::Canvas* const canvas = _renderCanvas.Get()) canvas->SetEnabled(visible);
}

void JoypadPanel::ResetState() {
    // The touch id can stay as it is, because it is compared only while the state is Pressed.
    _currentState = State::NotPressed;
    _outputValue = Vector2{};
    _outputSprintPressed = false;
}

bool JoypadPanel::ProcessTouch(const VarnelTouch::TouchUpdate& touch) {
    Engine::UI::RectTransform* const rect = _canvasRectTransform.Get();
    if (!_enabled || rect == nullptr) return false;
    const Vector2 point(touch.X, touch.Y);
    switch (touch.Phase) {
        case TouchManager::kTouchDown:
            // One finger owns the stick at a time. A second one is refused with false, which
            // leaves it free for other widgets.
            if (_currentState == State::Pressed || !RectTransformUtility::RectangleContainsScreenPoint(rect, point)) {
                return false;
            }
            _currentState = State::Pressed;
            _touchID = touch.PointerID;
            _initialTouchPosition = _currentTouchPosition = point;
            return true;
        case TouchManager::kTouchMove:
            // Only the owner's id is checked, not the rectangle, so a drag that runs past the edge
            // still steers.
            if (_currentState != State::Pressed || touch.PointerID != _touchID) return false;
            _currentTouchPosition = point;
            return true;
        case TouchManager::kTouchStationary: return false;
        // Every phase other than down, move and stationary ends the hold, so an interrupted touch
        // lets go just as a lift does.
        default:
            if (_currentState != State::Pressed || touch.PointerID != _touchID) return false;
            _currentState = State::NotPressed;
            _outputSprintPressed = false;
            return true;
    }
}

void JoypadPanel::LookUpInputs() {
    // The ids are looked up once, on the first physical update that gets this far; changing the
    // names after that does not change which inputs are read.
    if (_inputsLookedUp) return;
    _inputsLookedUp = true;
    _horizontalAxisId = PhysicalHorizAxis.empty() ? -1 : Engine::Input::AxisId(PhysicalHorizAxis);
    _verticalAxisId = PhysicalVertAxis.empty() ? -1 : Engine::Input::AxisId(PhysicalVertAxis);
    _sprintButtonId = PhysicalSprintButton.empty() ? -1 : Engine::Input::ButtonId(PhysicalSprintButton);
}

void JoypadPanel::UpdatePhysicalJoypad() {
    if (!_enabled || PhysicalHorizAxis.empty() || PhysicalVertAxis.empty()) return;
    LookUpInputs();
    _outputValue = {Engine::Input::GetAxis(_horizontalAxisId), Engine::Input::GetAxis(_verticalAxisId)};
    if (ControlsSprint && !PhysicalSprintButton.empty()) _outputSprintPressed = Engine::Input::GetButton(_sprintButtonId);
}

void JoypadPanel::UpdateState(const float deltaTime) {
    Engine::UI::RectTransform* const rect = _canvasRectTransform.Get();
    if (!_enabled || rect == nullptr) return;
    Engine::UI::Image* const ring = JoypadSurround.Get();
    Engine::UI::Image* const nub = JoypadNupsee.Get();
    Engine::UI::RectTransform* const ringRect = ring != nullptr ? ring->GetRectTransform() : nullptr;
    Engine::UI::RectTransform* const nubRect = nub != nullptr ? nub->GetRectTransform() : nullptr;
    if (_currentState == State::Pressed) {
        Vector2 initial;
        Vector2 current;
        RectTransformUtility::ScreenPointToLocalPointInRectangle(rect, _initialTouchPosition, nullptr, initial);
        RectTransformUtility::ScreenPointToLocalPointInRectangle(rect, _currentTouchPosition, nullptr, current);
        if (ringRect != nullptr) ringRect->SetAnchoredPosition(initial);
        Vector2 offset = current - initial;
        float radius = 0.0f;
        if (ringRect != nullptr && nubRect != nullptr) {
            const Engine::Vector3& ringScale = ringRect->GetTransform()->LocalScale();
            // Dividing by the ring's scale turns the drag into the ring's own units: at scale 2, a
            // drag of 100 becomes 50. A zero scale is skipped to avoid dividing by zero.
            if (ringScale.x != 0.0f) offset.x /= ringScale.x;
            if (ringScale.y != 0.0f) offset.y /= ringScale.y;
            // The nub's half width is taken off so that its edge, not its centre, stops at the
            // ring. A ring 200 wide and a nub 80 wide, both at scale 1, give 100 - 40 = 60.
            radius = ringRect->Rect().width * 0.5f * nubRect->GetTransform()->LocalScale().x - nubRect->Rect().width * 0.5f;
        }
        _outputSprintPressed = false;
        const float length = offset.Magnitude();
        // With a radius of 60, a drag of 100 is clamped to 60 without sprint, while a drag of 130
        // exceeds 120, so it sprints and the nub sits at 90, outside the ring.
        if (ControlsSprint && length > 2.0f * radius) {
            offset = offset.Normalized() * (1.5f * radius);
            _outputSprintPressed = true;
        } else if (length > radius) {
            offset = offset.Normalized() * radius;
        }
        if (nubRect != nullptr) nubRect->SetAnchoredPosition(offset);
        // Normalizing drops the drag's length: offsets (30, 40) and (3, 4) both give (0.6, 0.8).
        _outputValue = offset.Normalized();
        _elapsedSincePressed = 0.0f;
    } else {
        _elapsedSincePressed += deltaTime;
        if (nubRect != nullptr) nubRect->SetAnchoredPosition(Vector2{});
    }
    if (ring != nullptr) ring->SetColor(_outputSprintPressed ? SprintColor : Engine::Color::white);
}

void JoypadPanel::SetFadeOutSettings(const float normalAlpha, const float fadedOutAlpha, const float fadeOutDelay,
                                     const float fadeOutDuration) {
    _normalAlpha = normalAlpha;
    _fadedOutAlpha = fadedOutAlpha;
    _fadeOutDelay = fadeOutDelay;
    _fadeOutDuration = fadeOutDuration;
}

float JoypadPanel::CalculateJoypadAlpha(const float secondsSincePressed) const {
    return FadeAlpha(secondsSincePressed, _normalAlpha, _fadedOutAlpha, _fadeOutDelay, _fadeOutDuration);
}

}  // namespace VarnelGameControls
