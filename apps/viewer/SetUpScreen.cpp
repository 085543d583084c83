/*
 * Builds a canvas of rows and turns clicks, keys and pad moves into edits of a choices struct held
 * by reference, which must therefore outlive the screen. A click on an arrow and a left or right
 * move on a row both end in Step, which changes one field and then calls Refresh to rewrite the
 * values through Shown. Playing and leaving just raise a flag for the owner to poll, so the screen
 * is never torn down from inside its own event. The canvas and the event system are separate
 * objects, both made in Build and both taken down by the destructor.
 */
#include "viewer/SetUpScreen.h"

#include <algorithm>
#include <array>
#include <tuple>

#include "engine/Engine.h"
#include "input/Input.h"
#include "shell/MenuSoundController.h"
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

// The order here is the row number used by Step and Shown, so a label moved in this list must have
// its case moved in both switches.
constexpr const char* kLabels[SetUpScreen::kRows] = {"Home", "Away", "You play", "Difficulty", "Length", "Weather", "Time"};
constexpr std::array<int32_t, 5> kLengths = {120, 180, 300, 600, 2400};  // real seconds of normal time

// A value that is not in the list counts as index 0. A length of 200, say, steps forward to 180
// and back to 2400, as if it had been 120.
template <typename T, size_t N>
int32_t IndexOf(const std::array<T, N>& values, const T& value) {
    const auto at = std::find(values.begin(), values.end(), value);
    return at == values.end() ? 0 : static_cast<int32_t>(at - values.begin());
}

// The remainder in C++ takes the sign of the dividend, so it is lifted by `count` and reduced
// again: Wrap(-1, 3) is (-1 + 3) % 3 = 2. A count of zero gives 0 instead of dividing by it, so a
// caller must rule out an empty list before indexing with the result.
int32_t Wrap(const int32_t index, const int32_t count) { return count <= 0 ? 0 : ((index % count) + count) % count; }

// A row as the keyboard and a pad see it: up and down pass to the next row, left and right
// step its choice, and Enter (Space, the pad's South button) plays.
class SetUpRow final : public Engine::UI::Selectable {
public:
    SetUpScreen* Screen = nullptr;
    int32_t Row = 0;
    // Returns true for the two moves it turns into steps. Up and down return false, which leaves
    // them for passing between rows, and so does any move on a row that has no screen yet.
    bool OnMove(const Engine::UI::MoveDirection direction) override {
        if (Screen == nullptr) return false;
        if (direction == Engine::UI::MoveDirection::Left) Screen->Step(Row, -1);
        if (direction == Engine::UI::MoveDirection::Right) Screen->Step(Row, 1);
        return direction == Engine::UI::MoveDirection::Left || direction == Engine::UI::MoveDirection::Right;
    }
    void OnSubmit() override {
        if (Screen != nullptr) Screen->Play();
    }
    // The copy keeps the same bare pointer, so it steps the same screen as the original and is
    // bound by that screen's lifetime.
    Engine::Component* CopyTo(Engine::GameObject& target) const override {
        SetUpRow* const copy = target.AddComponent<SetUpRow>();
        copy->Screen = Screen;
        copy->Row = Row;
        return copy;
    }
};

// With both anchors and the pivot at the middle, (x, y) is the offset of the box's centre from its
// parent's centre, y growing upwards, and the size delta is the box's plain size.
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

// The box is 1.6 times the font size high, so text of size 24 gets a line of 38.4.
Engine::UI::Text* Label(Engine::GameObject* parent, const char* name, const float x, const float y, const float w,
                        const std::string& text, const int32_t size, const Engine::UI::TextAnchor anchor) {
    Engine::UI::Text* const label = Box(parent, name, x, y, w, size * 1.6f)->GetGameObject()->AddComponent<Engine::UI::Text>();
    label->SetFontSize(size);
    label->SetAlignment(anchor);
    label->SetColor(Engine::Color::white);
    label->SetText(text);
    return label;
}

// The image comes first because the button needs it as its target graphic. The text is a child at
// (0, 0) with the button's own width, which centres it on the button.
Engine::UI::Button* Button(Engine::GameObject* parent, const char* name, const float x, const float y, const float w,
                           const float h, const std::string& text, const int32_t size) {
    Engine::UI::RectTransform* const rect = Box(parent, name, x, y, w, h);
    Engine::UI::Image* const image = rect->GetGameObject()->AddComponent<Engine::UI::Image>();
    image->SetColor(Engine::Color(0.16f, 0.42f, 0.22f, 1.0f));
    Engine::UI::Button* const button = rect->GetGameObject()->AddComponent<Engine::UI::Button>();
    button->SetTargetGraphic(image);
    rect->GetGameObject()->AddComponent<Halyard::ButtonClickSound>();  // clicks as the front end's buttons do
    Label(rect->GetGameObject(), "Label", 0.0f, 0.0f, w, text, size, Engine::UI::TextAnchor::MiddleCenter);
    return button;
}

}  // namespace

SetUpScreen::SetUpScreen(RugbyBase::MatchSetUpChoices& choices, std::vector<std::string> teams,
                         std::vector<std::string> weathers)
    : choices_(choices), teams_(std::move(teams)), weathers_(std::move(weathers)) {
    // Build makes the value labels empty and Refresh fills them, so the order matters: before
    // Build there are no labels to write to.
    Build();
    Refresh();
}

// The rows and the listeners hold a bare pointer to this screen, so the objects that carry them
// must not outlive it. A reference comes back null when the scene has already taken its object
// down, and that one is then skipped.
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
    root->AddComponent<Canvas>()->SetNavigable(true);
    // This object is not a child of the canvas, so it needs a reference of its own for the
    // destructor.
    Engine::GameObject* const events = Engine::GameObject::Create("EventSystem");
    events_ = Engine::Ref<Engine::GameObject>(events);
    // Escape, the pad's Back or its East button: leave the screen without playing.
    events->AddComponent<EventSystem>()->OnBack.AddListener([this] { closed_ = true; });

    Image* const panel = Box(root, "Panel", 0.0f, -10.0f, 640.0f, 580.0f)->GetGameObject()->AddComponent<Image>();
    panel->SetColor(Engine::Color(0.05f, 0.12f, 0.08f, 0.92f));
    Label(root, "Title", 0.0f, 235.0f, 600.0f, "Match set-up", 36, TextAnchor::MiddleCenter);
    notice_ = Label(root, "Notice", 0.0f, 203.0f, 600.0f, "", 16, TextAnchor::MiddleCenter);
    notice_->SetColor(Engine::Color(1.0f, 0.84f, 0.1f, 1.0f));
    for (int32_t row = 0; row < kRows; ++row) {
        // Rows go down from 165 in steps of 56: row 2 is at 53 and row 6 at -171. Bands 50 high
        // leave a gap of 6, and the last one ends at -196, just above the Play button's top edge
        // at -200.
        const float y = 165.0f - static_cast<float>(row) * 56.0f;
        // The row's band, framed while the keys or a pad have it.
        Image* const band = Box(root, kLabels[row], 0.0f, y, 580.0f, 50.0f)->GetGameObject()->AddComponent<Image>();
        band->SetColor(Engine::Color(1.0f, 1.0f, 1.0f, 0.05f));
        SetUpRow* const keys = band->GetGameObject()->AddComponent<SetUpRow>();
        keys->Screen = this;
        keys->Row = row;
        keys->SetTargetGraphic(band);
        // The label, the value and the arrows are children of the root and not of the band, so
        // they use the same y as the band itself.
        Label(root, "Row", -180.0f, y, 200.0f, kLabels[row], 24, TextAnchor::MiddleLeft);
        values_[row] = Label(root, "Value", 90.0f, y, 240.0f, "", 24, TextAnchor::MiddleCenter);
        // Both tuples deduce to the same type (the literals decay to pointers), which the braced
        // list needs. The arrows stand either side of the value, whose centre is at x = 90.
        for (const auto& [name, x, text, step] : {std::tuple{"Previous", -50.0f, "<", -1}, std::tuple{"Next", 230.0f, ">", 1}}) {
            Engine::UI::Button* const arrow = Button(root, name, x, y, 44.0f, 44.0f, text, 26);
            arrow->SetSkipsNavigation(true);  // the row takes left and right itself
            // The row and the step are captured by value, since the loop variables are gone by the
            // time a click comes.
            arrow->OnClick.AddListener([this, row, step] { Step(row, step); });
        }
    }
    Button(root, "Play", 0.0f, -228.0f, 240.0f, 56.0f, "Play", 30)->OnClick.AddListener([this] { Play(); });
    Label(root, "Keys", 0.0f, -280.0f, 620.0f, "Arrows, d-pad: choose, change    Enter, South: play    Escape, Back: quit", 16,
          TextAnchor::MiddleCenter);
}

void SetUpScreen::Step(const int32_t row, const int32_t step) {
    // A name that is not in the list is placed just outside it: a step of 1 starts from -1 and
    // lands on the first name, a step of -1 starts from 0 and wraps to the last. An empty list
    // leaves the current name as it is.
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
            // With England at home and France away, a step of 1 gives France, which is taken, so
            // the same step is made again and gives Wales. With a single team a second step would
            // come back to the same name, so it is not tried.
            if (side == other && teams_.size() > 1) side = stepName(teams_, side);  // a side cannot play itself
            break;
        }
        case 2: {
            // The order of this list is the order of stepping: from Neither, right goes to Home
            // and left wraps to Away.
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
            // 180 is at index 1, so a step of 1 gives 300. From 2400, index 4, the same step wraps
            // to 120.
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
            // With two values, either direction is a flip, so the size and sign of the step don't
            // matter.
            choices_.Night = !choices_.Night;
            break;
        default:
            // An unknown row changes nothing, so there is nothing to redraw.
            return;
    }
    Refresh();
}

// Reads the choices themselves and not the labels, so it is right even before a redraw. In the
// rows for the user's side and the difficulty, the last text also stands for any value not tested
// by name.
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
        // Whole minutes and the seconds left over: 300 shows as "5 min 0 s".
        case 4: return std::to_string(choices_.LengthSeconds / 60) + " min " + std::to_string(choices_.LengthSeconds % 60) + " s";
        case 5: return choices_.Weather.empty() ? "The stadium's" : choices_.Weather;
        case 6: return choices_.Night ? "Night" : "Day";
        default: return {};
    }
}

void SetUpScreen::SetNotice(const std::string& text) {
    if (notice_ != nullptr) notice_->SetText(text);
}

// Rewrites the whole column, so Step need not say which row it changed.
void SetUpScreen::Refresh() {
    for (int32_t row = 0; row < kRows; ++row) {
        if (values_[row]) values_[row]->SetText(Shown(row));
    }
}

}  // namespace Viewer
