#pragma once
// VarnelGameControls::JoypadPanel: an on-screen analogue stick. The ring jumps to wherever a
// finger lands inside the joypad's rectangle (within its canvas) and the nub follows the finger within it. Output:
// a unit direction while a finger holds the stick (magnitude comes only from engine axes)
// and a sprint flag (finger dragged beyond twice the ring's radius); or, when configured,
// the values of two engine input axes and an engine input button, which a finger on the
// stick overrides within the same pump.
#include <cstdint>
#include <string>

#include "controls/TouchManager.h"
#include "engine/Color.h"
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Vector2.h"

namespace Engine::UI {
class Canvas;
class CanvasGroup;
class Image;
class RectTransform;
}  // namespace Engine::UI

namespace VarnelGameControls {

class JoypadPanel : public Engine::Component {
public:
    enum class State : int32_t { NotPressed = 0, Pressed = 1 };

    bool ControlsSprint = false;
    std::string PhysicalHorizAxis;
    std::string PhysicalVertAxis;
    std::string PhysicalSprintButton;
    Engine::Ref<Engine::UI::Image> JoypadSurround;
    Engine::Ref<Engine::UI::Image> JoypadNupsee;
    Engine::Color SprintColor = Engine::Color::white;

    void Awake() override;
    void Update() override;

    bool Enabled() const { return _enabled; }
    void SetEnabled(bool enabled);
    // Its own object active and the component enabled, whatever its parents (see ActionButtonPanel).
    bool IsSwitchedOn() const;
    void SetCanvasVisiblity(bool visible);
    bool ProcessTouch(const VarnelTouch::TouchUpdate& touch);
    void UpdatePhysicalJoypad();
    void UpdateState(float deltaTime);
    void ResetState();
    Engine::Vector2 GetValue() const { return _outputValue; }
    bool IsSprintPressed() const { return _outputSprintPressed; }
    void ZeroTimeSincePressed() { _elapsedSincePressed = 0.0f; }
    void SetFadeOutSettings(float normalAlpha, float fadedOutAlpha, float fadeOutDelay, float fadeOutDuration);
    float CalculateJoypadAlpha(float secondsSincePressed) const;

    State CurrentState() const { return _currentState; }
    float TimeSincePressed() const { return _elapsedSincePressed; }

private:
    void LookUpInputs();

    bool _enabled = false;
    State _currentState = State::NotPressed;
    int32_t _touchID = -1;
    Engine::Vector2 _initialTouchPosition;
    Engine::Vector2 _currentTouchPosition;
    float _elapsedSincePressed = 0.0f;
    Engine::Ref<Engine::UI::Canvas> _renderCanvas;
    Engine::Ref<Engine::UI::CanvasGroup> _canvasGroup;
    float _normalAlpha = 1.0f;
    float _fadedOutAlpha = 0.3f;
    float _fadeOutDelay = 2.0f;
    float _fadeOutDuration = 0.5f;
    Engine::Ref<Engine::UI::RectTransform> _canvasRectTransform;
    Engine::Vector2 _outputValue;
    bool _outputSprintPressed = false;
    // Input ids looked up once; -1 for a name the configuration lacks.
    bool _inputsLookedUp = false;
    int32_t _horizontalAxisId = -1;
    int32_t _verticalAxisId = -1;
    int32_t _sprintButtonId = -1;
};

}  // namespace VarnelGameControls
