#include "viewer/SetUpScreen.h"

#include <algorithm>
#include <array>

#include "engine/Engine.h"
#include "input/Input.h"
#include "ui/Canvas.h"
#include "ui/EventSystem.h"
#include "ui/Graphic.h"
#include "ui/RectTransform.h"
#include "ui/Selectable.h"
#include "ui/Text.h"

namespace Viewer {

using RugbyBase::MatchData;
using RugbyBase::PlayerAssets::Difficulty;

namespace {

constexpr const char* kLabels[SetUpScreen::kRows] = {"Home", "Away", "You play", "Difficulty", "Length", "Weather", "Time"};
constexpr std::array<int32_t, 5> kLengths = {120, 180, 300, 600, 2400};  // real seconds of normal time

template <typename T, size_t N>
int32_t IndexOf(const std::array<T, N>& values, const T& value) {
    const auto at = std::find(values.begin(), values.end(), value);
    return at == values.end() ? 0 : static_cast<int32_t>(at - values.begin());
}

int32_t Wrap(const int32_t index, const int32_t count) { return count <= 0 ? 0 : ((index % count) + count) % count; }

// Reads Enter on the frame loop's input phase while the screen is up.
class SetUpKeys final : public Engine::Component {
public:
    SetUpScreen* Screen = nullptr;
    void Update() override {
        if (Screen && Engine::Input::GetButtonDown("Submit")) Screen->Play();
    }
};

Engine::UI::RectTransform* Box(Engine::GameObject* parent, const char* name, const float x, const float y, const float w,
                               const float h) {
    Engine::UI::RectTransform* const rect = Engine::UI::CreateUIObject(name, parent);
    // Anchored to the screen's centre, so the panel stays centred whatever the window size.
    rect->SetAnchorMin({0.5f, 0.5f});
    rect->SetAnchorMax({0.5f, 0.5f});
    rect->SetPivot({0.5f, 0.5f});
    rect->SetAnchoredPosition({x, y});
    rect->SetSizeDelta({w, h});
    return rect;
}

Engine::UI::Text* Label(Engine::GameObject* parent, const char* name, const float x, const float y, const float w,
                        const std::string& text, const int32_t size, const Engine::UI::TextAnchor anchor) {
    Engine::UI::Text* const label = Box(parent, name, x, y, w, size * 1.6f)->GetGameObject()->AddComponent<Engine::UI::Text>();
    label->SetFontSize(size);
    label->SetAlignment(anchor);
    label->SetColor(Engine::Color::white);
    label->SetText(text);
    return label;
}

Engine::UI::Button* Button(Engine::GameObject* parent, const char* name, const float x, const float y, const float w,
                           const float h, const std::string& text, const int32_t size) {
    Engine::UI::RectTransform* const rect = Box(parent, name, x, y, w, h);
    Engine::UI::Image* const image = rect->GetGameObject()->AddComponent<Engine::UI::Image>();
    image->SetColor(Engine::Color(0.16f, 0.42f, 0.22f, 1.0f));
    Engine::UI::Button* const button = rect->GetGameObject()->AddComponent<Engine::UI::Button>();
    button->SetTargetGraphic(image);
    Label(rect->GetGameObject(), "Label", 0.0f, 0.0f, w, text, size, Engine::UI::TextAnchor::MiddleCenter);
    return button;
}

}  // namespace

SetUpScreen::SetUpScreen(RugbyBase::MatchSetUpChoices& choices, std::vector<std::string> teams,
                         std::vector<std::string> weathers)
    : choices_(choices), teams_(std::move(teams)), weathers_(std::move(weathers)) {
    Build();
    Refresh();
}

SetUpScreen::~SetUpScreen() {
    // At once: the match's own screens come next, and must not find these.
    if (Engine::GameObject* const events = events_.Get()) Engine::DestroyImmediate(events);
    if (Engine::GameObject* const root = root_.Get()) Engine::DestroyImmediate(root);
}

void SetUpScreen::Build() {
    using namespace Engine::UI;
    RectTransform* const canvasRect = CreateUIObject("Match set-up");
    Engine::GameObject* const root = canvasRect->GetGameObject();
    root_ = Engine::Ref<Engine::GameObject>(root);
    root->AddComponent<Canvas>();
    Engine::GameObject* const events = Engine::GameObject::Create("EventSystem");
    events_ = Engine::Ref<Engine::GameObject>(events);
    events->AddComponent<EventSystem>();
    root->AddComponent<SetUpKeys>()->Screen = this;

    Image* const panel = Box(root, "Panel", 0.0f, 0.0f, 640.0f, 560.0f)->GetGameObject()->AddComponent<Image>();
    panel->SetColor(Engine::Color(0.05f, 0.12f, 0.08f, 0.92f));
    Label(root, "Title", 0.0f, 235.0f, 600.0f, "Match set-up", 36, TextAnchor::MiddleCenter);
    for (int32_t row = 0; row < kRows; ++row) {
        const float y = 165.0f - static_cast<float>(row) * 56.0f;
        Label(root, "Row", -180.0f, y, 200.0f, kLabels[row], 24, TextAnchor::MiddleLeft);
        values_[row] = Label(root, "Value", 90.0f, y, 240.0f, "", 24, TextAnchor::MiddleCenter);
        Button(root, "Previous", -50.0f, y, 44.0f, 44.0f, "<", 26)->OnClick.AddListener([this, row] { Step(row, -1); });
        Button(root, "Next", 230.0f, y, 44.0f, 44.0f, ">", 26)->OnClick.AddListener([this, row] { Step(row, 1); });
    }
    Button(root, "Play", 0.0f, -235.0f, 240.0f, 56.0f, "Play", 30)->OnClick.AddListener([this] { Play(); });
}

void SetUpScreen::Step(const int32_t row, const int32_t step) {
    const auto stepName = [step](const std::vector<std::string>& names, const std::string& current) {
        if (names.empty()) return current;
        const auto at = std::find(names.begin(), names.end(), current);
        const int32_t index = at == names.end() ? (step > 0 ? -1 : 0) : static_cast<int32_t>(at - names.begin());
        return names[static_cast<size_t>(Wrap(index + step, static_cast<int32_t>(names.size())))];
    };
    switch (row) {
        case 0:
        case 1: {
            std::string& side = row == 0 ? choices_.Home : choices_.Away;
            const std::string& other = row == 0 ? choices_.Away : choices_.Home;
            side = stepName(teams_, side);
            if (side == other && teams_.size() > 1) side = stepName(teams_, side);  // a side cannot play itself
            break;
        }
        case 2: {
            constexpr std::array<MatchData::UserTeamSelection, 3> users = {
                MatchData::UserTeamSelection::Neither, MatchData::UserTeamSelection::Home, MatchData::UserTeamSelection::Away};
            choices_.User = users[static_cast<size_t>(Wrap(IndexOf(users, choices_.User) + step, 3))];
            break;
        }
        case 3: {
            constexpr std::array<Difficulty, 3> levels = {Difficulty::Amateur, Difficulty::SemiPro, Difficulty::Pro};
            choices_.Difficulty = levels[static_cast<size_t>(Wrap(IndexOf(levels, choices_.Difficulty) + step, 3))];
            break;
        }
        case 4:
            choices_.LengthSeconds =
                kLengths[static_cast<size_t>(Wrap(IndexOf(kLengths, choices_.LengthSeconds) + step, kLengths.size()))];
            break;
        case 5: {
            // The stadium's own weather is a choice of its own, before the named profiles.
            std::vector<std::string> names = {""};
            names.insert(names.end(), weathers_.begin(), weathers_.end());
            choices_.Weather = stepName(names, choices_.Weather);
            break;
        }
        case 6:
            choices_.Night = !choices_.Night;
            break;
        default:
            return;
    }
    Refresh();
}

std::string SetUpScreen::Shown(const int32_t row) const {
    switch (row) {
        case 0: return choices_.Home;
        case 1: return choices_.Away;
        case 2:
            return choices_.User == MatchData::UserTeamSelection::Home   ? "Home"
                   : choices_.User == MatchData::UserTeamSelection::Away ? "Away"
                                                                         : "Neither (watch)";
        case 3:
            return choices_.Difficulty == Difficulty::Amateur ? "Amateur"
                   : choices_.Difficulty == Difficulty::Pro   ? "Pro"
                                                              : "Semi-pro";
        case 4: return std::to_string(choices_.LengthSeconds / 60) + " min " + std::to_string(choices_.LengthSeconds % 60) + " s";
        case 5: return choices_.Weather.empty() ? "The stadium's" : choices_.Weather;
        case 6: return choices_.Night ? "Night" : "Day";
        default: return {};
    }
}

void SetUpScreen::Refresh() {
    for (int32_t row = 0; row < kRows; ++row) {
        if (values_[row]) values_[row]->SetText(Shown(row));
    }
}

}  // namespace Viewer
