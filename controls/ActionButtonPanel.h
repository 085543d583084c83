#pragma once
// Button panels: one group of controls each, made of on-screen touch buttons (VirtualButton),
// swipe and hold recognisers (VirtualGesture), hardware buttons (PhysicalButton) and tutorial
// overlays (ActionButtonPanelTutorial). Each turns input into named actions reported through
// the handler the caller passes in, so the controls root decides where reports go.
//
// Sections: [Keyed blob] [VirtualButton] [VirtualGesture] [PhysicalButton] [Tutorial] [Panel]
//
// Screen distances are scaled units: pixels mapped onto 1024 x 1024, each axis on its own.
// Held times, pre-presses and hardware hold times run on game time; a panel's input delay and
// a tutorial's display time run on real time, so they pass while a tutorial freezes play.
// A steady frame allocates nothing.
#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "controls/ControlAction.h"
#include "controls/TouchManager.h"
#include "engine/Color.h"
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Vector2.h"

namespace Engine::UI {
class Canvas;
class CanvasGroup;
class Image;
struct Sprite;
}  // namespace Engine::UI

namespace VarnelGameControls {

class TouchSwipe;

// ---- [Keyed blob]

// The keyed data blob the controls keep their counters in (its integer items).
class IKeyedDataBlob {
public:
    virtual ~IKeyedDataBlob() = default;
    // False once the blob behind the handle is gone: nothing may be called through it then.
    virtual bool IsValid() const { return true; }
    virtual void EnableModify() = 0;
    virtual void DisableModify() = 0;
    virtual void PutItem(const std::string& key, int32_t value) = 0;
    virtual int32_t GetItem(const std::string& key, int32_t defaultValue) = 0;
};

// Opacity after `elapsed` seconds without a press: normal up to the delay, a linear blend
// over the duration, then faded.
float FadeAlpha(float elapsed, float normalAlpha, float fadedOutAlpha, float fadeOutDelay, float fadeOutDuration);

// ---- [VirtualButton]

class VirtualButton : public Engine::Component {
public:
    static constexpr int64_t kMinTimeOnButton = 66;
    static constexpr float kMaxSqrPressMovement = 225.0f;

    enum class State : int32_t { NotPressed = 0, PrePressed = 1, Pressed = 2, PressReleased = 3 };

    struct Action {
        enum class Trigger : int32_t { ButtonDown = 0, ButtonUp = 1, ButtonHeld = 2 };
        std::string ActionIdentifier;
        float MinimumHoldTime = 0.0f;
        float MaximumHoldTime = 0.0f;  // not above the minimum: no upper bound
        Trigger ActionTrigger = Trigger::ButtonDown;
    };

    std::shared_ptr<const Engine::UI::Sprite> NormalImage;
    std::shared_ptr<const Engine::UI::Sprite> PressedImage;
    Engine::Color NormalColor = Engine::Color::white;
    Engine::Color PressedColor = Engine::Color::white;
    std::vector<Action> ButtonActions;

    void Awake() override;
    // True when the record is consumed.
    bool ProcessTouch(const VarnelTouch::TouchUpdate& touch, bool panelHasGestures, ActionButtonPanel* panel,
                      IControlAction& handler);
    void UpdateState(float deltaTime, ActionButtonPanel* panel, IControlAction& handler);
    // Back to NotPressed; a pressed button reports its release to a given handler.
    void ResetState(ActionButtonPanel* panel, IControlAction* handler);
    float GetTimeSincePressed() const { return _elapsedSincePressed; }
    State CurrentState() const { return _currentState; }
    float HeldTime() const { return _heldTime; }
    void SetImage(Engine::UI::Image* image);

private:
    void TriggerAction(Action::Trigger kind, float previousHeldTime, float heldTime, ActionButtonPanel* panel,
                       IControlAction& handler) const;
    bool Inside(const VarnelTouch::TouchUpdate& touch) const;
    void UpdateAppearance() const;

    Engine::Ref<Engine::UI::Image> _buttonImage;
    const float _scaledScreenWidth = 1024.0f;
    Engine::Vector2 _touchScaledStartPosition;
    State _currentState = State::NotPressed;
    int32_t _touchID = -1;
    int64_t _touchDownTime = 0;
    int64_t _touchPrePressEndTime = 0;
    float _heldTime = 0.0f;
    float _elapsedSincePressed = 0.0f;
    int32_t _releaseCoolDown = 0;
};

// ---- [VirtualGesture]

class VirtualGesture {
public:
    enum class GestureType : int32_t { Swipe = 0, StationaryHoldPressed = 1, StationaryHoldReleased = 2, WorldspaceSwipe = 3 };

    std::string ActionIdentifier;
    GestureType Type = GestureType::Swipe;
    float MinimumLength = 5.0f;
    float MaximumLength = 5.0f;
    float MinimumAngle = 0.0f;
    float MaximumAngle = 0.0f;
    float MinimumSpeed = 0.0f;
    float MaximumSpeed = 0.0f;
    bool WaitForTouchEnd = false;

    // A request for Swipe matches Swipe and WorldspaceSwipe gestures; any other only its own type.
    bool TypeMatchesGestureType(GestureType requested) const;
    // The remainder by 360 (sign of the value), less 360 when above 180.
    static float NormaliseDegreeAngle(float angle);
    // True when this gesture matched the tracker's swipe (and consumed or freed it).
    bool ProcessSwipe(TouchSwipe& swipe, ActionButtonPanel* panel, IControlAction& handler);
    // With no tracker: the check of a hold released by a reset.
    void ResetState(ActionButtonPanel* panel, IControlAction* handler);
    bool StationaryHoldDetected() const { return _stationaryHoldDetected; }

private:
    bool CheckForGesture(GestureType requested, const TouchSwipe* swipe, ActionButtonPanel* panel,
                         IControlAction& handler) const;

    bool _stationaryHoldDetected = false;
};

// ---- [PhysicalButton]

class PhysicalButton {
public:
    enum class Trigger : int32_t { ButtonDown = 0, ButtonUp = 1, ButtonHeld = 2 };

    std::string ActionIdentifier;
    std::string InputName;  // an input button of the configuration; empty: none
    float MinimumHoldTime = 0.0f;
    float MaximumHoldTime = 0.0f;
    Trigger ActionTrigger = Trigger::ButtonDown;

    void CheckButton(float deltaTime, ActionButtonPanel* panel, IControlAction& handler);
    // A reset: a pressed button with a handler reports as released, then everything clears.
    void ResetState(ActionButtonPanel* panel, IControlAction* handler);
    bool Pressed() const { return _pressed; }

private:
    bool Report(Trigger kind, ActionButtonPanel* panel, IControlAction& handler) const;
    int32_t InputId();

    float _heldTime = 0.0f;
    bool _pressed = false;
    bool _actionTriggered = false;
    int32_t _inputId = -2;  // looked up on first use; -1: not in the configuration
};

// ---- [Tutorial]

class ActionButtonPanelTutorial : public Engine::Component {
public:
    int32_t MinUsesToTrigger = 0;
    int32_t MaxUsesToTrigger = 0;
    std::string TriggerEvent;  // empty: on enabling and on any trigger
    bool PauseWhenDisplayed = false;
    float DelayButtonsActive = 0.0f;
    bool ShouldDisplay = true;
    float DisplayTime = 6.0f;
    int32_t MaxTimesToShow = 1;

    bool ShouldShowNow(int32_t panelUsageCount, const std::string* trigger) const;
    // The input delay to apply: 0 when already shown.
    float ShowTutorial();
    void HideTutorial();
    bool IsActivated() const { return _isActive; }
    bool ShouldAutoDeactivate() const;
    int32_t ShownCount() const { return _shownCount; }
    void SetShownCount(const int32_t count) { _shownCount = count; }
    void OnDestroy() override;

private:
    bool _isActive = false;
    // Play is frozen through a time freeze token, not by restoring a remembered scale, so
    // tutorials shown together (or with the pause overlay) never restore each other's zero.
    bool _holdsTimeFreeze = false;
    float _deactivateTime = 0.0f;
    int32_t _shownCount = 0;
};

// ---- [Panel]

class ActionButtonPanel : public Engine::Component {
public:
    std::string ExclusivityGroup;
    std::vector<PhysicalButton> PhysicalButtons;
    std::vector<Engine::Ref<VirtualButton>> VirtualButtons;
    std::vector<VirtualGesture> TouchGestures;
    std::vector<Engine::Ref<ActionButtonPanelTutorial>> TutorialCanvases;

    void Awake() override;
    void Start() override;
    void Update() override;

    bool SetEnabled(bool enabled, IControlAction& handler);
    void ResetState(IControlAction* handler);
    void SetCanvasVisiblity(bool visible);
    bool ProcessTouch(const VarnelTouch::TouchUpdate& touch, IControlAction& handler);
    void CheckPhysicalButtons(float deltaTime, IControlAction& handler);
    void UpdateState(float deltaTime, IControlAction& handler);
    bool ProcessSwipes(TouchSwipe* const* swipes, int32_t count, IControlAction& handler);
    void CheckTriggeringOfTutorials(bool beingEnabled, const std::string* triggerName);
    void SaveData(IKeyedDataBlob& blob) const;
    void LoadData(IKeyedDataBlob& blob);

    void SetFadeOutSettings(float normalAlpha, float fadedOutAlpha, float fadeOutDelay, float fadeOutDuration);
    void SetTouchAlpha(float) {}
    void IncrementUsageCount(const bool increment) { _currentPanelUsageCount += increment ? 1 : 0; }
    float GetTimeSinceButtonGroupPressed() const { return _elapsedTimeSinceButtonGroupPressed; }
    void SetTimeSinceAnyPanelButtonPressed(const float seconds) { _elapsedTimeSinceAnyButtonPanelPressed = seconds; }
    void ClearAnyTutorials();

    bool IsPanelEnabled() const { return _enabled; }
    // Its own object active and the component enabled, whatever its parents: the controls are
    // made under a director that is not yet active, and switching must still take effect then.
    bool IsSwitchedOn() const;
    int32_t CurrentPanelUsageCount() const { return _currentPanelUsageCount; }
    void SetCurrentPanelUsageCount(const int32_t count) { _currentPanelUsageCount = count; }
    float DelayUntilActionsAvailable() const { return _delayUntilActionsAvailable; }
    float CurrentAlpha() const;

private:
    Engine::Ref<Engine::UI::Canvas> _renderCanvas;
    Engine::Ref<Engine::UI::CanvasGroup> _canvasGroup;
    float _normalAlpha = 1.0f;
    float _fadedOutAlpha = 0.3f;
    float _fadeOutDelay = 2.0f;
    float _fadeOutDuration = 0.5f;
    bool _enabled = false;
    float _elapsedTimeSinceButtonGroupPressed = 0.0f;
    float _elapsedTimeSinceAnyButtonPanelPressed = 0.0f;
    float _delayUntilActionsAvailable = 0.0f;
    int32_t _currentPanelUsageCount = 0;
};

}  // namespace VarnelGameControls
