/*
 * Builds three separate canvases for the lineout, the penalty and the scrum out of shared widget
 * helpers, and hands back the component that runs each. A builder creates the widgets, stores
 * pointers to them in its component and attaches key hints that follow the input device in use.
 * CreateSetPieceScreens then gives the components the match, initialises them and switches their
 * canvases off. Layout and wiring live here; phases, aiming, pushes and showing or hiding are left
 * to the components, which rely on the pointers and button lists being filled before Initialize.
 */
#include "match_ui/SetPieceScreens.h"

#include <string>
#include <string_view>

#include "localisation/Localisation.h"
#include "match_ui/KeyHint.h"
#include "match_ui/LineoutUI.h"
#include "match_ui/MatchUIWidgets.h"
#include "match_ui/PenaltyUI.h"
#include "match_ui/ScrumUI.h"
#include "ui/Canvas.h"
#include "ui/Graphic.h"
#include "ui/RectTransform.h"
#include "ui/Selectable.h"
#include "ui/Text.h"

namespace RugbyBase {

namespace {

using Engine::Color;
using Engine::GameObject;
using Engine::Vector2;
using namespace Engine::UI;

using namespace MatchUIWidgets;

const Color kFill{0.95f, 0.75f, 0.15f, 1.0f};
const Color kUserMarker{0.2f, 0.6f, 1.0f, 1.0f};
// Bound by reference, so the colour is not copied from kAccent during static initialisation and is
// read when the scrum bar is built.
const Color& kAIMarker = kAccent;

using Engine::ControllerButton;

// The key or pad button of an on-screen choice, at the button's left edge (nothing on a touch
// screen, where the button itself is pressed).
void KeyLabel(Button* const button, const char* const key, const ControllerButton pad) {
    Text* const label = Label(button->GetGameObject(), "Key", 8.0f, 0.0f, 80.0f, 60.0f, key, 18, TextAnchor::MiddleLeft);
    label->SetColor(kFill);
    // The hint sits on the button but rewrites the child label. Touch is left unset here, which is
    // what blanks the label on a touch screen.
    KeyHint* const hint = button->GetGameObject()->AddComponent<KeyHint>();
    hint->Target = label;
    hint->Keyboard = key;
    hint->Controller = PadButtonName(pad);
}

// A prompt worded for the keyboard, the pad or the touch screen.
void DeviceHint(Text* const text, const std::string_view pressTerm, const char* const key, const ControllerButton pad,
                const std::string_view touchTerm) {
    KeyHint* const hint = text->GetGameObject()->AddComponent<KeyHint>();
    hint->Target = text;
    // The press wording takes the key or button name as its argument, while the touch wording
    // stands alone. All three strings are resolved once, as the screen is built.
    hint->Keyboard = Engine::Localisation::FormatTerm(pressTerm, key);
    hint->Controller = Engine::Localisation::FormatTerm(pressTerm, PadButtonName(pad));
    hint->Touch = Engine::Localisation::GetTranslationOrKey(touchTerm);
}

// A screen's canvas, hidden until the match's state asks for it.
GameObject* MakeScreen(GameObject* parent, std::string name, const int32_t order) {
    // Nothing is switched off at this point; CreateSetPieceScreens does that after Initialize has
    // run.
    return MakeCanvas(parent, std::move(name), order)->GetGameObject();
}

LineoutUI* BuildLineout(GameObject* parent) {
    GameObject* const screen = MakeScreen(parent, "LineoutCanvas", 12);
    LineoutUI* const ui = screen->AddComponent<LineoutUI>();

    // The call, right of centre, in the order of its keys: front (1), middle (2), back (3).
    GameObject* const lengths = Panel(screen, "LengthsPanel", 960.0f, 200.0f, 280.0f, 300.0f, kPanel);
    ui->LengthsPanel = lengths;
    Term(lengths, "Title", 0.0f, 240.0f, 280.0f, 56.0f, "SetPiece/LineoutCall", 28);
    struct Row {
        Lineout::Length Length;
        const char* Name;
        const char* Term;
        float Y;
        const char* Key;
        ControllerButton Pad;
    };
    // Key and Pad feed the label alone, so changing one here changes the words on the button and
    // not the input that makes the call. Rows step down by 74 with buttons 60 high, leaving gaps
    // of 14.
    for (const Row& row : {Row{Lineout::Length::Short, "ShortButton", "SetPiece/LineoutShort", 164.0f, "1", ControllerButton::West},
                           Row{Lineout::Length::Medium, "MediumButton", "SetPiece/LineoutMedium", 90.0f, "2", ControllerButton::North},
                           Row{Lineout::Length::Long, "LongButton", "SetPiece/LineoutLong", 16.0f, "3", ControllerButton::East}}) {
        Button* const button = MakeButton(lengths, row.Name, 20.0f, row.Y, 240.0f, 60.0f, row.Term);
        KeyLabel(button, row.Key, row.Pad);
        auto* const lengthButton = button->GetGameObject()->AddComponent<LineoutUILengthButton>();
        lengthButton->Length = row.Length;
        lengthButton->Button = button;
        // Copied because row refers to a temporary list that is gone after the loop, while the
        // listener runs at a later click.
        const Lineout::Length length = row.Length;
        button->OnClick.AddListener([ui, length] { ui->SelectLength(length); }, ui);
        ui->LengthButtons.push_back(lengthButton);
    }

    // The aim bar, at the right edge: the fill rises from the bottom, the mark shows the call.
    RectTransform* const bar = PanelRect(screen, "AimBar", 1170.0f, 140.0f, 60.0f, 440.0f, kPanel);
    ui->AimBar = bar;
    // The fill stretches over the bar and is shortened by its top offset: on this 440-high bar an
    // empty fill has a top offset of -440, a fill of 0.6 has -176 and a full one 0.
    RectTransform* const fill = Stretch(bar->GetGameObject(), "AimFill");
    fill->GetGameObject()->AddComponent<Image>()->SetColor(kFill);
    ui->AimFill = fill;
    // The pivot at mid-height makes the mark's position its centre line, so a call at 0.6 stands
    // 264 above the bar's bottom. It is 84 wide to stick out 12 on both sides of the 60-wide bar.
    ui->AimLine = PanelRect(bar->GetGameObject(), "AimLine", -12.0f, 0.0f, 84.0f, 8.0f, Color::white, {0.0f, 0.5f});
    DeviceHint(Term(bar->GetGameObject(), "Hint", -250.0f, 190.0f, 230.0f, 60.0f, "SetPiece/LineoutThrow", 22),
               "SetPiece/HoldToThrow", "Space", ControllerButton::South, "SetPiece/SwipeToThrow");
    // The bar and the call panel have switches of their own because the canvas is already showing
    // while the lineout forms, before a call is asked for. They also overlap on screen.
    bar->GetGameObject()->SetActive(false);
    lengths->SetActive(false);
    return ui;
}

PenaltyUI* BuildPenalty(GameObject* parent) {
    GameObject* const screen = MakeScreen(parent, "PenaltyCanvas", 13);
    PenaltyUI* const ui = screen->AddComponent<PenaltyUI>();
    GameObject* const panel = Panel(screen, "Panel", 440.0f, 170.0f, 400.0f, 380.0f, kPanel);
    Term(panel, "Title", 0.0f, 316.0f, 400.0f, 56.0f, "SetPiece/PenaltyChoice", 30);
    struct Row {
        Match::PenaltyOption Option;
        const char* Name;
        const char* Term;
        const char* Key;
        ControllerButton Pad;
    };
    // The options the laws take a penalty by, in the order of their keys; a lineout is reached
    // by kicking for touch.
    float y = 236.0f;
    for (const Row& row : {Row{Match::PenaltyOption::KickToGoal, "KickToGoalButton", "SetPiece/KickToGoal", "1", ControllerButton::North},
                           Row{Match::PenaltyOption::KickToTouch, "KickToTouchButton", "SetPiece/KickToTouch", "2", ControllerButton::East},
                           Row{Match::PenaltyOption::TapAndGo, "TapAndGoButton", "SetPiece/TapAndGo", "3", ControllerButton::South},
                           Row{Match::PenaltyOption::Scrum, "ScrumButton", "SetPiece/Scrum", "4", ControllerButton::West}}) {
        Button* const button = MakeButton(panel, row.Name, 40.0f, y, 320.0f, 64.0f, row.Term);
        KeyLabel(button, row.Key, row.Pad);
        auto* const penaltyButton = button->GetGameObject()->AddComponent<PenaltyUIPenaltyButton>();
        penaltyButton->Option = row.Option;
        penaltyButton->Button = button;
        // No click listener is added here, unlike the lineout's buttons. The list matters beyond
        // clicks: an option removed from it no longer answers to its key.
        ui->PenaltyButtons.push_back(penaltyButton);
        // The four buttons land at 236, 162, 88 and 14, so a fifth would fall below the panel
        // unless the layout changes.
        y -= 74.0f;
    }
    return ui;
}

ScrumUI* BuildScrum(GameObject* parent) {
    GameObject* const screen = MakeScreen(parent, "ScrumCanvas", 12);
    ScrumUI* const ui = screen->AddComponent<ScrumUI>();
    RectTransform* const bar = PanelRect(screen, "Bar", 1180.0f, 160.0f, 50.0f, 400.0f, kPanel);
    ui->Bar = bar;
    GameObject* const barObject = bar->GetGameObject();
    // Two units high from 199, so its centre is at 200, half of the bar's 400.
    Panel(barObject, "Middle", 0.0f, 199.0f, 50.0f, 2.0f, Color::white);
    // Each marker's pivot is its middle, so its height is where it points.
    ui->UserTeam = PanelRect(barObject, "UserTeam", -10.0f, 0.0f, 70.0f, 14.0f, kUserMarker, {0.0f, 0.5f});
    // The markers start at opposite ends and meet in the middle at full push. With pushes of 0.5
    // for the user and 0.25 for the other side they settle at 100 and 350.
    ui->AITeam = PanelRect(barObject, "AITeam", -10.0f, 400.0f, 70.0f, 14.0f, kAIMarker, {0.0f, 0.5f});
    DeviceHint(Term(barObject, "Hint", -250.0f, 170.0f, 230.0f, 60.0f, "SetPiece/ScrumPush", 22), "SetPiece/PressToPush", "K",
               ControllerButton::North, "SetPiece/SwipeToPush");
    // Hides the bar but not the canvas, which is up for the whole scrum while the bar shows in the
    // Set phase.
    barObject->SetActive(false);
    return ui;
}

}  // namespace

SetPieceScreens CreateSetPieceScreens(Match* const match, GameObject* const parent) {
    SetPieceScreens screens{BuildLineout(parent), BuildPenalty(parent), BuildScrum(parent)};
    // The match is set on all three components before the first Initialize call, so that call can
    // count on it.
    screens.Lineout->Object = match;
    screens.Penalty->Object = match;
    screens.Scrum->Object = match;
    screens.Lineout->Initialize();
    screens.Penalty->Initialize();
    screens.Scrum->Initialize();
    // Hidden until the first state change shows the one it calls for.
    screens.Lineout->GetGameObject()->SetActive(false);
    screens.Penalty->GetGameObject()->SetActive(false);
    screens.Scrum->GetGameObject()->SetActive(false);
    // The struct carries plain pointers and frees nothing; they are good for as long as the
    // screens' game objects exist.
    return screens;
}

}  // namespace RugbyBase
