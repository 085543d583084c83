#pragma once
// Developer aids a match scene may contain. In every build: BallPhysicsUI, a read-out of the
// ball's speed and direction and of the wind, and FrameRateDisplay, a frames-per-second label
// drawn through the debug layer (the window's immediate-mode UI); the game shows them only
// behind a developer setting.
// In debug builds only (RUGBY_DEBUG_CHEATS): DebugCanvas, buttons that force restarts, fire
// scores and drive the director, and DebugRepossessor, which hands the ball over on the
// "DebugStealBall" button. A shipped build has no code that can change a result through them.
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "match/Generator.h"
#include "match/Match.h"
#include "match/Statistics.h"

namespace Engine {
class GameObject;
class Transform;
namespace Physics {
class Rigidbody;
}
namespace UI {
class Button;
class DebugLayer;
class Image;
class Text;
}  // namespace UI
}  // namespace Engine

namespace RugbyBase {

class StadiumWeatherController;

// Whether this build carries the developer cheats.
#if defined(RUGBY_DEBUG_CHEATS)
inline constexpr bool kDebugCheatsCompiled = true;
#else
inline constexpr bool kDebugCheatsCompiled = false;
#endif

// ---- [Read-outs, every build]

// A text's authored contents used as its format: "{0}" (optionally "{0:0.0}", decimals by the
// zeros after the point; two without a pattern) stands for the value. Written into a fixed
// buffer, so a frame formats without allocating.
class ValueFormat {
public:
    ValueFormat() = default;
    explicit ValueFormat(std::string_view authored);
    std::string_view Write(float value);

private:
    std::string prefix_;
    std::string suffix_;
    int32_t decimals_ = 2;
    bool hasValue_ = false;
    std::array<char, 128> buffer_{};
};

// The texts are canvas texts, drawn over the match like the other interface texts.
class BallPhysicsUI : public Engine::Component {
public:
    Engine::Ref<Engine::Physics::Rigidbody> BallRigidbody;
    Engine::Ref<StadiumWeatherController> WeatherController;
    Engine::UI::Text* BallSpeedText = nullptr;
    Engine::UI::Text* BallDirectionText = nullptr;
    Engine::UI::Text* WindSpeedText = nullptr;
    Engine::UI::Text* WindDirectionText = nullptr;
    Engine::UI::Image* RelativeWindDirectionArrow = nullptr;

    // Degrees of a velocity's heading on the pitch: 0 along -z, 90 along +x.
    static float BallDirectionDegrees(float x, float z);

    void Awake() override;
    void Update() override;

private:
    ValueFormat _ballSpeedTextFormat;
    ValueFormat _ballDirectionTextFormat;
    ValueFormat _windSpeedTextFormat;
    ValueFormat _windDirectionTextFormat;
};

class FrameRateDisplay : public Engine::Component {
public:
    static constexpr int32_t kFontSize = 25;

    void Start() override;
    void Update() override;
    // The immediate-mode pass: "{0} FPS" in an area at (10, 40) of 200 by 200.
    void OnGUI(Engine::UI::DebugLayer& layer);

    float Fps() const { return _fps; }
    // The label as last drawn.
    std::string_view Label() const { return std::string_view(_label.data(), _labelLength); }

private:
    struct LabelStyle {
        int32_t FontSize = kFontSize;
        uint32_t Colour = 0xffffffffu;  // white, RGBA
    };
    void WriteLabel();

    float _tickUpTime = 0.0f;
    int32_t _frameCount = 0;
    float _fps = 0.0f;
    LabelStyle _bigFontStyle;
    std::array<char, 32> _label{};
    size_t _labelLength = 0;
    float _labelFps = -1.0f;
};

#if defined(RUGBY_DEBUG_CHEATS)

// ---- [Cheats, debug builds only]

class DebugCanvas : public MatchResponder {
public:
    static constexpr std::array<std::string_view, 10> kDebugEvents{
        "Home Scrum",   "Away Scrum",   "Home Lineout", "Away Lineout", "Home Kickoff",
        "Away Kickoff", "Home Dropout", "Away Dropout", "Home Penalty", "Away Penalty"};
    static constexpr std::array<PlayerStatsEventType, 4> kScoreEventTypes{
        PlayerStatsEventType::ScoreTry, PlayerStatsEventType::ScoreConversion, PlayerStatsEventType::ScoreDropGoal,
        PlayerStatsEventType::ScorePenalty};
    static constexpr float kEndPeriodSeconds = 2400.0f;

    Engine::Transform* ContainingTransform = nullptr;
    Engine::UI::Button* TemplateButton = nullptr;

    void Awake() override;
    Engine::UI::Button* AddButton(const std::string& text, std::function<void()> action);
    // Sets the rules tree's "DebugEventName"; the tree decides what it triggers.
    void SetDebugEventName(const std::string& eventName);

private:
    void SendScore(bool home, PlayerStatsEventType type);
};

class DebugRepossessor : public MatchResponder {
public:
    static constexpr std::string_view kStealButton = "DebugStealBall";

    bool UserTeamRepossess = true;

    void Update() override;
    // Gives the ball to the first player of the chosen side who does not hold it and can interact.
    void Repossess();

private:
    // The button's id in the input configuration, looked up on the first frame rather than by name every frame.
    int32_t _stealButton = -1;
    bool _stealButtonResolved = false;
};

#endif

}  // namespace RugbyBase
