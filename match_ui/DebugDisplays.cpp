/*
 * Draws the developer read-outs and, in cheat builds, adds buttons and an input that change the
 * running match. The ball and wind read-out takes each text's authored contents as a format in
 * Awake, then fills it with live values every Update. The frame-rate label counts frames in Update
 * and is rewritten in OnGUI only when its number changes. The cheats act through the match's own
 * director, clock, rules behavior and messenger, and check that these exist at the moment of use.
 */
#include "match_ui/DebugDisplays.h"

#include <charconv>
#include <cmath>

#include "engine/GameObject.h"
#include "engine/Quaternion.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "match_ui/GameMatchUIHud.h"
#include "physics/Rigidbody.h"
#include "presentation/StadiumWeather.h"
#include "render/Camera.h"
#include "ui/DebugLayer.h"
#include "ui/Graphic.h"
#include "ui/Text.h"

#if defined(RUGBY_DEBUG_CHEATS)
#include "behavior/BehaviorTree.h"
#include "input/Input.h"
#include "match/Ball.h"
#include "match/Director.h"
#include "match/MatchClock.h"
#include "match/Messages.h"
#include "match/Messenger.h"
#include "players/Player.h"
#include "players/Team.h"
#include "ui/Selectable.h"
#include "ui/WidgetCopy.h"
#endif

namespace RugbyBase {

namespace {

constexpr float kMetresPerSecondToMph = 2.23694f;
constexpr float kRadiansToDegrees = 57.29578f;

}  // namespace

// ---- [Value formats]

ValueFormat::ValueFormat(const std::string_view authored) {
    // Only the first placeholder is replaced. Without a complete one the whole text becomes the
    // prefix, and Write returns it unchanged whatever the value.
    const size_t open = authored.find("{0");
    const size_t close = open == std::string_view::npos ? open : authored.find('}', open);
    if (close == std::string_view::npos) {
        prefix_ = std::string(authored);
        return;
    }
    hasValue_ = true;
    prefix_ = std::string(authored.substr(0, open));
    suffix_ = std::string(authored.substr(close + 1));
    // The part between "{0" and "}". For "{0:0.00}" it is ":0.00", five characters with the point
    // at index 2, so 5 - 2 - 1 = 2 decimals. "{0:0}" has no point and gives 0, and a plain "{0}"
    // keeps the default.
    const std::string_view spec = authored.substr(open + 2, close - open - 2);
    if (spec.size() > 1 && spec[0] == ':') {
        const size_t point = spec.find('.');
        decimals_ = point == std::string_view::npos ? 0 : static_cast<int32_t>(spec.size() - point - 1);
        if (decimals_ > 6) decimals_ = 6;
    }
}

// The returned view points into this object's own buffer, so it holds only until the next Write on
// the same format. Text that doesn't fit is cut off at the buffer's end.
std::string_view ValueFormat::Write(const float value) {
    char* out = buffer_.data();
    char* const end = buffer_.data() + buffer_.size();
    const auto append = [&out, end](const std::string_view part) {
        for (const char c : part) {
            if (out == end) return;
            *out++ = c;
        }
    };
    append(prefix_);
    if (hasValue_) {
        // Infinity and NaN are shown as 0. If the number doesn't fit, out stays where it was and
        // the number is left out.
        const auto written = std::to_chars(out, end, std::isfinite(value) ? value : 0.0f, std::chars_format::fixed, decimals_);
        if (written.ec == std::errc()) out = written.ptr;
        append(suffix_);
    }
    return std::string_view(buffer_.data(), static_cast<size_t>(out - buffer_.data()));
}

// ---- [Ball physics read-out]

float BallPhysicsUI::BallDirectionDegrees(const float x, const float z) { return std::atan2(x, -z) * kRadiansToDegrees; }

// The formats must be read before the first Update, which overwrites the texts and with them the
// placeholders.
void BallPhysicsUI::Awake() {
    const auto keep = [](const Engine::UI::Text* const text) {
        return text != nullptr ? ValueFormat(text->GetText()) : ValueFormat();
    };
    _ballSpeedTextFormat = keep(BallSpeedText);
    _ballDirectionTextFormat = keep(BallDirectionText);
    _windSpeedTextFormat = keep(WindSpeedText);
    _windDirectionTextFormat = keep(WindDirectionText);
}

namespace {

// The text is set only when the written characters differ, so a value that changes below the shown
// decimals leaves it untouched.
void Show(Engine::UI::Text* const text, ValueFormat& format, const float value) {
    if (text == nullptr) return;
    const std::string_view written = format.Write(value);
    if (text->GetText() != written) text->SetText(written);
}

}  // namespace

// Ball and wind are independent: without a rigidbody the ball texts keep their last contents and
// the wind is still shown. The arrow comes last because it also needs a main camera.
void BallPhysicsUI::Update() {
    if (const Engine::Physics::Rigidbody* const body = BallRigidbody.Get()) {
        const Engine::Vector3 velocity = body->Velocity();
        Show(BallSpeedText, _ballSpeedTextFormat, velocity.Magnitude() * kMetresPerSecondToMph);
        Show(BallDirectionText, _ballDirectionTextFormat, BallDirectionDegrees(velocity.x, velocity.z));
    }
    const StadiumWeatherController* const weather = WeatherController.Get();
    if (weather == nullptr) return;
    Show(WindSpeedText, _windSpeedTextFormat, weather->CurrentWindSpeed() * kMetresPerSecondToMph);
    Show(WindDirectionText, _windDirectionTextFormat, weather->CurrentWindAngle());
    if (RelativeWindDirectionArrow == nullptr) return;
    const Engine::Camera* const camera = Engine::Camera::Main();
    if (camera == nullptr) return;  // the arrow keeps its last heading
    // The angle is taken against the camera's forward direction, so the arrow turns when the
    // camera does even if the wind holds steady.
    const float degrees =
        GameMatchUIHud::WindArrowDegrees(weather->CurrentWindVelocity(), camera->GetTransform()->Forward());
    RelativeWindDirectionArrow->GetTransform()->SetLocalRotation(Engine::Quaternion::Euler(0.0f, 0.0f, degrees));
}

// ---- [Frame-rate label]

void FrameRateDisplay::Start() {
    _tickUpTime = 0.0f;
    _bigFontStyle = LabelStyle{};
}

void FrameRateDisplay::Update() {
    // Scaled time: while play is frozen the second never completes.
    _tickUpTime += Engine::Time::DeltaTime();
    ++_frameCount;
    if (_tickUpTime >= 1.0f) {
        // The rate is the number of frames that filled the second. Subtracting one second instead
        // of setting zero carries the excess over: 60 frames lasting 1.01 s show 60 and leave 0.01
        // s for the next count.
        _fps = static_cast<float>(_frameCount);
        _tickUpTime -= 1.0f;
        _frameCount = 0;
    }
}

void FrameRateDisplay::WriteLabel() {
    // "{0} FPS": the count is whole, so it is written as an integer.
    char* const begin = _label.data();
    char* const end = begin + _label.size();
    // Four characters are held back for " FPS", so the loop that appends it needs no bounds check
    // of its own.
    const auto written = std::to_chars(begin, end - 4, static_cast<int64_t>(_fps));
    char* out = written.ec == std::errc() ? written.ptr : begin;
    for (const char c : std::string_view(" FPS")) *out++ = c;
    _labelLength = static_cast<size_t>(out - begin);
    _labelFps = _fps;
}

void FrameRateDisplay::OnGUI(Engine::UI::DebugLayer& layer) {
    // The empty-label test covers the first draw, so a label exists before a full second has been
    // counted; it then reads "0 FPS".
    if (_labelFps != _fps || _labelLength == 0) WriteLabel();
    // Below the score bar (the top 76 pixels at the left), above the ball read-out.
    layer.BigLabel("FrameRateDisplay", Engine::Vector2(10.0f, 96.0f), Engine::Vector2(200.0f, 200.0f), Label(),
                   _bigFontStyle.Colour);
}

#if defined(RUGBY_DEBUG_CHEATS)

// ---- [Debug canvas]

namespace {

TeamRef SideOf(const Match* const match, const bool home) {
    if (match == nullptr) return {};
    return home ? match->HomeTeam : match->AwayTeam;
}

// Turns a button's caption into the event name given to the rules, such as "Home Scrum" into
// "HomeScrum".
std::string WithoutBlanks(const std::string_view label) {
    std::string out;
    for (const char c : label) {
        if (c != ' ') out.push_back(c);
    }
    return out;
}

}  // namespace

// Builds 23 buttons: ten restarts, a home and an away one for each of the four scores, and five
// for the director and clock. The actions look the match up when clicked, not here, so a button
// does nothing while its target is absent.
void DebugCanvas::Awake() {
    for (const std::string_view label : kDebugEvents) {
        // The name is captured by value because the action runs long after this loop's variables
        // are gone.
        AddButton(std::string(label), [this, name = WithoutBlanks(label)] { SetDebugEventName(name); });
    }
    for (const PlayerStatsEventType type : kScoreEventTypes) {
        const std::string name(ToString(type));
        AddButton("Home " + name, [this, type] { SendScore(true, type); });
        AddButton("Away " + name, [this, type] { SendScore(false, type); });
    }
    AddButton("Start Replay", [this] {
        if (Object && Object->Director) Object->Director->StartReplay();
    });
    AddButton("End Replay", [this] {
        if (Object && Object->Director) Object->Director->EndReplay();
    });
    AddButton("End Period", [this] {
        // The clock clamps it to the end of the period.
        if (Object && Object->Clock) {
            MatchClock& clock = *Object->Clock;
            // Adds 2400 seconds, which is 40 minutes of official time.
            clock.SetCurrentOfficialTimeClamped(clock.CurrentOfficialTimeClamped() + kEndPeriodSeconds);
        }
    });
    AddButton("Finish Match", [this] {
        if (Object && Object->Director) Object->Director->EndDirector(Director::EndCondition::MatchFinish);
    });
    AddButton("Exit Match", [this] {
        if (Object && Object->Director) Object->Director->EndDirector(Director::EndCondition::ManualExit);
    });
}

// Copies the template button under the container. Without either of them nothing is made and null
// is returned. Null also comes back when the copy has no Button component, though the copy itself
// then stays in the container.
Engine::UI::Button* DebugCanvas::AddButton(const std::string& text, std::function<void()> action) {
    if (TemplateButton == nullptr || ContainingTransform == nullptr) return nullptr;
    Engine::GameObject* const copy =
        Engine::UI::Instantiate(TemplateButton->GetGameObject(), ContainingTransform->GetGameObject());
    if (copy == nullptr) return nullptr;
    copy->SetName(text);
    // Caption and action are put on before the copy is made active, so it doesn't appear with the
    // template's text.
    if (auto* const caption = copy->GetComponentInChildren<Engine::UI::Text>(true)) caption->SetText(text);
    auto* const button = copy->GetComponent<Engine::UI::Button>();
    if (button != nullptr) button->OnClick.AddListener(std::move(action), this);
    copy->SetActive(true);
    return button;
}

void DebugCanvas::SetDebugEventName(const std::string& eventName) {
    if (Object && Object->RulesBehavior) Object->RulesBehavior->SetVariable("DebugEventName", eventName);
}

// Sends the score as an ordinary player message named after its type, credited to the side's first
// active player. Statistics are matched by exact name, so the name must come from ToString and not
// from the button's caption.
void DebugCanvas::SendScore(const bool home, const PlayerStatsEventType type) {
    if (!Object || !Object->Messenger) return;
    const TeamRef side = SideOf(Object.Get(), home);
    // The empty list has to be ruled out before front() is called on it.
    if (!side || side->ActivePlayerList.empty()) return;
    const PlayerRef scorer = side->ActivePlayerList.front();
    auto message = std::make_shared<MatchBehavior::BaseMessage>(std::string(ToString(type)));
    message->ReferencePlayer = scorer;
    message->ReferenceTeam = side;
    Object->Messenger->InvokeMessage(scorer, message);
}

// ---- [Repossessor]

void DebugRepossessor::Update() {
    // The flag is separate from the id because a negative id can also be the outcome of the
    // lookup; testing the id alone would repeat a failed lookup every frame.
    if (!_stealButtonResolved) {
        _stealButton = Engine::Input::ButtonId(kStealButton);
        _stealButtonResolved = true;
    }
    if (_stealButton >= 0 && Engine::Input::GetButtonDown(_stealButton)) Repossess();
}

// Walks the chosen side's active players in list order and stops at the first who can take the
// ball. If nobody qualifies, possession stays as it is.
void DebugRepossessor::Repossess() {
    if (!Object || !Object->Ball) return;
    const TeamRef side = UserTeamRepossess ? Object->UserTeam() : Object->AITeam();
    if (!side) return;
    Ball* const ball = Object->Ball.Get();
    const PlayerRef holder = ball->PossessionPlayer();
    for (const Team::RosterPlayer& ref : side->ActivePlayerList) {
        Player* const player = ref.Get();
        // Empty roster entries are skipped first, so a null holder, when nobody has the ball,
        // can't match a player here.
        if (player == nullptr || holder.Get() == player) continue;
        const IPlayerAI* const ai = player->AI();
        if (ai == nullptr || !ai->CanInteract()) continue;
        player->PossessBall(ball);
        return;
    }
}

#endif

}  // namespace RugbyBase
