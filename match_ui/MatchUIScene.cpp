/*
 * Builds the match interfaces in code: canvases, panels, texts and buttons, with their pointers
 * stored in the components that drive them. The full and the plain interface each have their own
 * set of Build functions and share the interval summary; developer displays are made separately. A
 * create function builds the widgets first, then gives the interface its match, and calls
 * Initialize last. Positions are in pixels from the parent's lower left corner, with y growing
 * upwards. The number given to each canvas is its drawing order, the higher one on top.
 */
#include "match_ui/MatchUIScene.h"

#include <array>
#include <memory>
#include <string_view>
#include <tuple>

#include "engine/Log.h"
#include "localisation/Localisation.h"
#include "match_ui/GameMatchUICaptions.h"
#include "match_ui/GameMatchUIHud.h"
#include "match_ui/GameMatchUIOverlays.h"
#include "match_ui/GameMatchUITeamLineup.h"
#include "match_ui/GameMatchUIPause.h"
#include "match_ui/KeyHint.h"
#include "match_ui/MatchUIPause.h"
#include "match_ui/GameMatchUITeamManagement.h"
#include "match_ui/DebugDisplays.h"
#include "match_ui/MatchUI.h"
#include "match_ui/MatchUIInterval.h"
#include "match_ui/MatchUIMessage.h"
#include "match_ui/MatchUIWidgets.h"
#include "match_ui/MatchUIOverlays.h"
#include "match_ui/MatchUISubstitutions.h"
#include "match/Ball.h"
#include "match/Director.h"
#include "physics/Rigidbody.h"
#include "presentation/StadiumWeather.h"
#include "match_ui/SetPieceScreens.h"
#include "ui/LayoutGroup.h"
#include "ui/Canvas.h"
#include "ui/Graphic.h"
#include "ui/LayoutGroup.h"
#include "ui/RectTransform.h"
#include "ui/Selectable.h"
#include "ui/Text.h"
#include "ui/UIAnimator.h"

namespace RugbyBase {

namespace {

using Engine::Color;
using Engine::GameObject;
using Engine::Vector2;
using namespace Engine::UI;

using namespace MatchUIWidgets;

// A badge image `size` pixels square at (x, y); the interface fills in the side's badge.
Image* Badge(GameObject* parent, std::string name, const float x, const float y, const float size) {
    Image* const image = Place(parent, std::move(name), x, y, size, size)->GetGameObject()->AddComponent<Image>();
    // A badge is decoration, so it must not catch the pointer in place of a control it lies on.
    image->SetRaycastTarget(false);
    return image;
}

// An animator for the panels below `object`, with the controller asset of that name.
UIAnimator* Animate(GameObject* object, const std::string_view controller) {
    UIAnimator* const animator = object->AddComponent<UIAnimator>();
    // A controller that fails to load is logged and the animator is returned without one, so the
    // interface is still built and the caller's pointer is still set.
    const auto loaded = UIAnimatorController::Load(controller);
    if (loaded) {
        animator->SetController(loaded.Asset());
    } else {
        Engine::Log::Error(loaded.Error());
    }
    return animator;
}

// A button of the pause menus' column.
Button* MenuButton(GameObject* parent, std::string name, const float y, const std::string_view term) {
    // The button is 400 wide at x 40, which leaves 40 on either side of the 480 wide pause panel.
    // At 52 high, the callers' steps of 58 leave gaps of 6.
    return MakeButton(parent, std::move(name), 40.0f, y, 400.0f, 52.0f, term);
}

Toggle* MakeToggle(GameObject* parent, std::string name, const float x, const float y, const std::string_view term,
                   ToggleGroup* group) {
    GameObject* const object = Panel(parent, std::move(name), x, y, 120.0f, 44.0f, kButton);
    // The mark for the chosen state is a strip 6 high along the bottom edge; the label starts at y
    // 6 so that the two do not overlap.
    GameObject* const check = Panel(object, "Checkmark", 0.0f, 0.0f, 120.0f, 6.0f, kAccent);
    Toggle* const toggle = object->AddComponent<Toggle>();
    toggle->SetGraphic(check->GetComponent<Image>());
    toggle->SetGroup(group);
    Term(object, "Label", 0.0f, 6.0f, 120.0f, 38.0f, term, 20);
    return toggle;
}

// The HUD component sits on the canvas object and receives pointers to the parts it changes. Fixed
// parts, such as the wind unit and the advantage label, are built without being stored.
void BuildHud(GameObject* root) {
    Canvas* const canvas = MakeCanvas(root, "HudCanvas", 10);
    GameObject* const screen = canvas->GetGameObject();
    GameMatchUIHud* const hud = screen->AddComponent<GameMatchUIHud>();
    hud->HudCanvas = canvas;

    // Score bar, top left: abbreviation, score, clock, score, abbreviation.
    GameObject* const bar = Panel(screen, "ScoreBar", 24.0f, 644.0f, 470.0f, 52.0f, kPanel);
    // The parts run along the bar without overlapping: badge 6 to 46, abbreviation to 100, score
    // box to 164, clock 170 to 300, then the mirror image, with the away badge ending at 464 of
    // 470.
    hud->HomeTeamImage = Badge(bar, "HomeTeamImage", 6.0f, 6.0f, 40.0f);
    hud->HomeTeamText = Label(bar, "HomeTeamText", 46.0f, 0.0f, 54.0f, 52.0f, "", 24);
    // The score is a child of its own coloured box, so its position is relative to that box and
    // not to the bar.
    hud->HomeScoreText = Label(Panel(bar, "HomeScore", 100.0f, 4.0f, 64.0f, 44.0f, kAccent), "HomeScoreText", 0.0f,
                               0.0f, 64.0f, 44.0f, "0", 28);
    hud->ClockText = Label(bar, "ClockText", 170.0f, 0.0f, 130.0f, 52.0f, "00:00", 28);
    hud->AwayScoreText = Label(Panel(bar, "AwayScore", 306.0f, 4.0f, 64.0f, 44.0f, kAccent), "AwayScoreText", 0.0f,
                               0.0f, 64.0f, 44.0f, "0", 28);
    hud->AwayTeamText = Label(bar, "AwayTeamText", 370.0f, 0.0f, 54.0f, 52.0f, "", 24);
    hud->AwayTeamImage = Badge(bar, "AwayTeamImage", 424.0f, 6.0f, 40.0f);

    // Advantage tab beneath the score bar.
    GameObject* const advantage = Place(screen, "Advantage", 24.0f, 604.0f, 200.0f, 36.0f)->GetGameObject();
    // The visible panel is a child of the object that carries the animator. Switching the panel
    // off therefore leaves the animator's object active, ready to play the next entrance; the
    // restart, substitution and extra-time notices are built the same way.
    GameObject* const advantagePanel = Panel(advantage, "AdvantagePanel", 0.0f, 0.0f, 200.0f, 36.0f, kAccent);
    advantagePanel->AddComponent<CanvasGroup>();
    Term(advantagePanel, "AdvantageText", 0.0f, 0.0f, 200.0f, 36.0f, "HUD/Advantage", 22);
    hud->AdvantageAnimator = Animate(advantage, "ui/animators/HudAdvantage");

    // Wind, top right: the speed and an arrow the HUD turns to the camera.
    GameObject* const wind = Panel(screen, "Wind", 1124.0f, 644.0f, 132.0f, 52.0f, kPanel);
    hud->WindSpeedText = Label(wind, "WindSpeedText", 52.0f, 0.0f, 40.0f, 52.0f, "0", 24);
    Label(wind, "WindUnit", 88.0f, 0.0f, 40.0f, 52.0f, "mph", 16);
    // The shaft is 30 by 6 and lies at mid height in the 52 high box, as 23 + 3 = 26.
    hud->WindDirectionObject = Panel(wind, "WindDirectionObject", 12.0f, 23.0f, 30.0f, 6.0f, Color::white);
    // The head ends where the shaft does, 22 + 8 = 30, and is centred on it, as -5 + 8 = 3, half
    // the shaft's height. Unturned, the arrow therefore points right; being a child, the head
    // turns with the shaft.
    Panel(hud->WindDirectionObject, "Head", 22.0f, -5.0f, 8.0f, 16.0f, Color::white);

    // Restart notice, bottom centre.
    GameObject* const status = Place(screen, "Status", 390.0f, 60.0f, 500.0f, 80.0f)->GetGameObject();
    // Centred on the screen: 390 plus half of 500 is 640, the middle of a layout 1280 wide.
    hud->StatusPanel = Panel(status, "StatusPanel", 0.0f, 0.0f, 500.0f, 80.0f, kPanel);
    hud->StatusText = Label(hud->StatusPanel, "StatusText", 0.0f, 38.0f, 500.0f, 40.0f, "", 28);
    hud->PenaltyText = Label(hud->StatusPanel, "PenaltyText", 0.0f, 4.0f, 500.0f, 32.0f, "", 20);
    hud->StatusAnimator = Animate(status, "ui/animators/HudStatus");

    // Substitution notice, same place: it waits while a restart notice shows.
    GameObject* const subs = Place(screen, "Subs", 390.0f, 60.0f, 500.0f, 80.0f)->GetGameObject();
    hud->SubsPanel = Panel(subs, "SubsPanel", 0.0f, 0.0f, 500.0f, 80.0f, kPanel);
    hud->TeamBadge = Badge(hud->SubsPanel, "TeamBadge", 8.0f, 12.0f, 56.0f);
    hud->TeamNameText = Label(hud->SubsPanel, "TeamNameText", 64.0f, 0.0f, 76.0f, 80.0f, "", 24);
    hud->PlayerOffText = Label(hud->SubsPanel, "PlayerOffText", 140.0f, 40.0f, 360.0f, 36.0f, "", 22);
    hud->PlayerOnText = Label(hud->SubsPanel, "PlayerOnText", 140.0f, 4.0f, 360.0f, 36.0f, "", 22);
    hud->SubsAnimator = Animate(subs, "ui/animators/HudSubs");

    // Extra-time clock beneath the score bar, where the yellow-card timers would sit.
    GameObject* const extraTime = Place(screen, "ExtraTime", 330.0f, 600.0f, 164.0f, 40.0f)->GetGameObject();
    // The right edge, 330 + 164 = 494, lines up with the score bar's, 24 + 470. The extra-time
    // clock fills the whole width, and the two card panels cover the same area as 80 + 4 + 80 =
    // 164.
    hud->ExtraTimeYellowCardPanel = Place(extraTime, "ExtraTimeYellowCardPanel", 0.0f, 0.0f, 164.0f, 40.0f)->GetGameObject();
    hud->ExtraTimeYellowCardPanel->AddComponent<CanvasGroup>();
    hud->ExtraTimePanel = Panel(hud->ExtraTimeYellowCardPanel, "ExtraTimePanel", 0.0f, 0.0f, 164.0f, 40.0f, kPanel);
    hud->ExtraTimeClockText = Label(hud->ExtraTimePanel, "ExtraTimeClockText", 0.0f, 0.0f, 164.0f, 40.0f, "00:00", 24);
    // Starts in the HUD's own normal colour, so the shade is defined in one place.
    hud->ExtraTimeClockText->SetColor(hud->ETClockTextColourNormal);
    hud->YellowCardHomePanel = Panel(hud->ExtraTimeYellowCardPanel, "YellowCardHomePanel", 0.0f, 0.0f, 80.0f, 40.0f, kPanel);
    hud->YellowCardAwayPanel = Panel(hud->ExtraTimeYellowCardPanel, "YellowCardAwayPanel", 84.0f, 0.0f, 80.0f, 40.0f, kPanel);
    hud->ExtraTimeYellowCardAnimator = Animate(extraTime, "ui/animators/HudExtraTime");
    hud->ExtraTimeYellowCardPanel->SetActive(false);

    // The panels start hidden: the HUD plays their in-animations only while they are inactive.
    advantagePanel->SetActive(false);
    hud->StatusPanel->SetActive(false);
    hud->SubsPanel->SetActive(false);

    // Pause button, top right under the wind.
    Button* const pause = Panel(screen, "PauseButton", 1196.0f, 584.0f, 60.0f, 52.0f, kButton)->AddComponent<Button>();
    // An image and a button on the same object are not linked by themselves; the button has to be
    // told which graphic is its own.
    pause->SetTargetGraphic(pause->GetGameObject()->GetComponent<Image>());
    Label(pause->GetGameObject(), "Label", 0.0f, 0.0f, 60.0f, 52.0f, "II", 26);
    pause->OnClick.AddListener(hud, &GameMatchUIHud::OnPauseButtonClick);

    // While the person aims a kick: which key stops the sweep, then sets the force.
    GameObject* const kick = Panel(screen, "KickPrompt", 440.0f, 150.0f, 400.0f, 44.0f, kPanel);
    Text* const kickText = Label(kick, "Text", 0.0f, 0.0f, 400.0f, 44.0f, "", 24);
    kickText->SetColor({0.95f, 0.75f, 0.15f, 1.0f});
    // The prompt component sits on the canvas object and not on the panel it is given, so hiding
    // the panel does not switch the component off with it.
    KickPrompt* const prompt = screen->AddComponent<KickPrompt>();
    prompt->Target = kickText;
    prompt->Panel = kick;
}

// Builds two pages on one canvas, the main settings and the controls help, and stores both in the
// pause component. Both are left active here, so nothing in this function chooses which one the
// player sees.
void BuildPause(GameObject* root) {
    Canvas* const canvas = MakeCanvas(root, "PauseCanvas", 20);
    canvas->SetNavigable(true);
    GameObject* const screen = canvas->GetGameObject();
    GameMatchUIPause* const pause = screen->AddComponent<GameMatchUIPause>();
    pause->PauseCanvas = canvas;
    // The dimming layer is created before the pages, so it lies over the match and beneath the
    // panels.
    Stretch(screen, "Dim")->GetGameObject()->AddComponent<Image>()->SetColor({0.0f, 0.0f, 0.0f, 0.55f});

    GameObject* const main = Panel(screen, "MainSettingsCanvas", 400.0f, 110.0f, 480.0f, 500.0f, kPanel);
    pause->MainSettingsCanvas = main;
    Term(main, "Title", 0.0f, 440.0f, 480.0f, 60.0f, "Pause/Title", 36);
    Term(main, "CameraHeight", 0.0f, 396.0f, 480.0f, 36.0f, "Pause/CameraHeight", 22);
    ToggleGroup* const cameraGroup = main->AddComponent<ToggleGroup>();
    // One shared group makes the three heights exclusive: choosing one clears the others. The
    // toggles are 120 wide with gaps of 20, from 40 to 440 in a panel of 480.
    pause->CameraLow = MakeToggle(main, "CameraLow", 40.0f, 346.0f, "Pause/CameraLow", cameraGroup);
    pause->CameraMedium = MakeToggle(main, "CameraMedium", 180.0f, 346.0f, "Pause/CameraMedium", cameraGroup);
    pause->CameraHigh = MakeToggle(main, "CameraHigh", 320.0f, 346.0f, "Pause/CameraHigh", cameraGroup);
    Term(main, "AutoSprint", 0.0f, 300.0f, 480.0f, 36.0f, "Pause/AutoSprint", 22);
    // The sprint switch gets a row object of its own to carry a second group. In the camera's
    // group, choosing On or Off would clear the chosen camera height.
    GameObject* const sprintRow = Place(main, "AutoSprint", 0.0f, 250.0f, 480.0f, 44.0f)->GetGameObject();
    ToggleGroup* const sprintGroup = sprintRow->AddComponent<ToggleGroup>();
    pause->AutoSprintOn = MakeToggle(sprintRow, "AutoSprintOn", 110.0f, 0.0f, "Pause/On", sprintGroup);
    pause->AutoSprintOff = MakeToggle(sprintRow, "AutoSprintOff", 250.0f, 0.0f, "Pause/Off", sprintGroup);
    MenuButton(main, "ControlsButton", 184.0f, "Pause/Controls")->OnClick.AddListener(pause, &GameMatchUIPause::OnViewControls);
    MenuButton(main, "TeamManagementButton", 126.0f, "Pause/TeamManagement")
        ->OnClick.AddListener(pause, &GameMatchUIPause::OnTeamManagementClicked);
    MenuButton(main, "ResumeButton", 68.0f, "Pause/Resume")->OnClick.AddListener(pause, &GameMatchUIPause::OnResumeButtonClicked);
    MenuButton(main, "QuitButton", 10.0f, "Pause/QuitMatch")
        ->OnClick.AddListener(pause, &GameMatchUIPause::OnQuitMatchButtonClicked);

    GameObject* const controls = Panel(screen, "ControlsCanvas", 300.0f, 110.0f, 680.0f, 500.0f, kPanel);
    pause->ControlsCanvas = controls;
    Term(controls, "Title", 0.0f, 440.0f, 680.0f, 60.0f, "Pause/Controls", 36);
    ToggleGroup* const helpGroup = controls->AddComponent<ToggleGroup>();
    pause->StandardControls = MakeToggle(controls, "StandardControls", 200.0f, 390.0f, "Pause/StandardControls", helpGroup);
    pause->AdvancedControls = MakeToggle(controls, "AdvancedControls", 360.0f, 390.0f, "Pause/AdvancedControls", helpGroup);
    // Both help texts take the same 620 by 300 area, as they are alternatives picked by the two
    // toggles above and not meant to be read together.
    pause->ButtonControlScroller = Panel(controls, "ButtonControlScroller", 30.0f, 80.0f, 620.0f, 300.0f, kButton);
    // The keyboard's, the pad's and the touch screen's controls, a paragraph each.
    Term(pause->ButtonControlScroller, "Help", 10.0f, 0.0f, 600.0f, 300.0f, "Pause/ButtonControlsHelp", 20)
        ->SetAlignment(TextAnchor::UpperLeft);
    pause->SwipeControlScroller = Panel(controls, "SwipeControlScroller", 30.0f, 80.0f, 620.0f, 300.0f, kButton);
    Term(pause->SwipeControlScroller, "Help", 10.0f, 10.0f, 600.0f, 280.0f, "Pause/SwipeControlsHelp", 20);
    Button* const back = Panel(controls, "BackButton", 240.0f, 16.0f, 200.0f, 52.0f, kButton)->AddComponent<Button>();
    back->SetTargetGraphic(back->GetGameObject()->GetComponent<Image>());
    Term(back->GetGameObject(), "Label", 0.0f, 0.0f, 200.0f, 52.0f, "Pause/Back", 24);
    back->OnClick.AddListener(pause, &GameMatchUIPause::OnViewControlsBack);

    // The toggles report their new state to the options they stand for.
    pause->CameraLow->OnValueChanged.AddListener(pause, &GameMatchUIPause::OnCameraSettingLow);
    pause->CameraMedium->OnValueChanged.AddListener(pause, &GameMatchUIPause::OnCameraSettingMedium);
    pause->CameraHigh->OnValueChanged.AddListener(pause, &GameMatchUIPause::OnCameraSettingHigh);
    pause->AutoSprintOn->OnValueChanged.AddListener(pause, &GameMatchUIPause::OnSprintAutoOn);
    pause->AutoSprintOff->OnValueChanged.AddListener(pause, &GameMatchUIPause::OnSprintAutoOff);
    pause->StandardControls->OnValueChanged.AddListener(pause, &GameMatchUIPause::OnViewStandardControls);
    pause->AdvancedControls->OnValueChanged.AddListener(pause, &GameMatchUIPause::OnViewAdvancedControls);
}

// Rows enough for a squad of thirty; rows beyond the line-up and bench stay hidden.
constexpr int32_t kTeamManagementRows = 30;
// Entry i labels the bar at index i of the sliders, so the order must match the order in which the
// team management screen writes its statistics. The array is sized by kStatsCount: an extra term
// does not compile, while a missing one would leave an empty label.
constexpr std::array<std::string_view, GameMatchUITeamManagement::kStatsCount> kStatTerms{
    "Pause/Tackling", "Pause/Power", "Pause/Speed", "Pause/Stamina", "Pause/Technique", "Pause/Kicking"};

// A column of rows, top down.
GameObject* RowColumn(GameObject* parent, std::string name, const float x) {
    GameObject* const column = Place(parent, std::move(name), x, 80.0f, 380.0f, 490.0f)->GetGameObject();
    // The layout group places the rows, which is why they are created at 0, 0 and can move between
    // columns without new coordinates.
    column->AddComponent<VerticalLayoutGroup>()->SetSpacing(4.0f);
    return column;
}

// One side of the comparison: a prompt while nothing is selected, else the player's name,
// weight, rating and the six attribute bars.
struct ComparisonWidgets {
    GameObject* Unselected;
    GameObject* Selected;
    Text* Name;
    GameObject* StarRating;
    Text* Weight;
    Text* Overall;
    Image* OverallRadial;
};

// Builds both pages of one comparison in the same rectangle and returns the pointers, which the
// caller copies to the fields for the player or for the bench. Sliders and images are assigned by
// index, not appended, so both vectors must already hold at least one slot for each of the six
// statistics on entry.
ComparisonWidgets BuildComparison(GameObject* parent, std::string name, const float y, const std::string_view prompt,
                                  std::vector<Slider*>& sliders, std::vector<Image*>& images) {
    GameObject* const panel = Panel(parent, std::move(name), 800.0f, y, 420.0f, 240.0f, kButton);
    ComparisonWidgets w{};
    w.Unselected = Place(panel, "Unselected", 0.0f, 0.0f, 420.0f, 240.0f)->GetGameObject();
    Term(w.Unselected, "Prompt", 0.0f, 0.0f, 420.0f, 240.0f, prompt, 22);
    w.Selected = Place(panel, "Selected", 0.0f, 0.0f, 420.0f, 240.0f)->GetGameObject();
    w.Name = Label(w.Selected, "Name", 12.0f, 200.0f, 300.0f, 34.0f, "", 22, TextAnchor::MiddleLeft);
    w.Weight = Label(w.Selected, "Weight", 12.0f, 170.0f, 200.0f, 28.0f, "", 18, TextAnchor::MiddleLeft);
    w.StarRating = Place(w.Selected, "StarRating", 220.0f, 170.0f, 90.0f, 28.0f)->GetGameObject();
    Term(w.Selected, "OverallLabel", 320.0f, 206.0f, 90.0f, 26.0f, "Pause/Overall", 16);
    w.OverallRadial = Place(w.Selected, "OverallRadial", 335.0f, 146.0f, 60.0f, 60.0f)->GetGameObject()->AddComponent<Image>();
    // The filled type lets the image be drawn in part, so the rating can show as a portion of the
    // whole beside its number.
    w.OverallRadial->SetType(ImageType::Filled);
    w.OverallRadial->SetColor(kAccent);
    w.Overall = Label(w.OverallRadial->GetGameObject(), "Overall", 0.0f, 0.0f, 60.0f, 60.0f, "", 24);
    for (size_t i = 0; i < kStatTerms.size(); ++i) {
        // Six rows 22 apart run down from y 124 to 124 - 110 = 14, below the weight line at 170
        // and still inside the panel.
        const float rowY = 124.0f - 22.0f * static_cast<float>(i);
        Term(w.Selected, "StatName", 12.0f, rowY, 130.0f, 20.0f, kStatTerms[i], 16)->SetAlignment(TextAnchor::MiddleLeft);
        // A bar 12 high set 4 above the row's base is centred on the 20 high label beside it.
        GameObject* const bar = Panel(w.Selected, "Stat", 150.0f, rowY + 4.0f, 250.0f, 12.0f, kPanel);
        RectTransform* const fill = Stretch(bar, "Fill");
        images[i] = fill->GetGameObject()->AddComponent<Image>();
        // The slider sits on the background bar and moves the fill inside it. The image stored for
        // the statistic is the fill's, so recolouring it leaves the background as it is.
        sliders[i] = bar->AddComponent<Slider>();
        sliders[i]->SetFillRect(fill);
        // The bar only displays a value; left interactive, the player could drag a statistic.
        sliders[i]->SetInteractable(false);
    }
    return w;
}

// Assembles the screen in three parts: the tabs with their columns of player rows, the two
// comparison panels, and the buttons along the bottom. Its order of 30 puts it over the pause menu
// at 20.
void BuildTeamManagement(GameObject* root) {
    Canvas* const canvas = MakeCanvas(root, "TeamManagementCanvas", 30);
    canvas->SetNavigable(true);
    GameObject* const screen = canvas->GetGameObject();
    GameMatchUITeamManagement* const subs = screen->AddComponent<GameMatchUITeamManagement>();
    subs->TeamManagementCanvas = canvas;
    Stretch(screen, "Dim")->GetGameObject()->AddComponent<Image>()->SetColor({0.0f, 0.0f, 0.0f, 0.7f});
    GameObject* const panel = Panel(screen, "Panel", 20.0f, 20.0f, 1240.0f, 680.0f, kPanel);
    subs->TeamBadge = Badge(panel, "TeamBadge", 20.0f, 630.0f, 44.0f);
    Term(panel, "Title", 0.0f, 630.0f, 1240.0f, 50.0f, "Pause/TeamManagement", 32);

    ToggleGroup* const tabs = panel->AddComponent<ToggleGroup>();
    subs->ForwardsToggle = MakeToggle(panel, "ForwardsToggle", 20.0f, 580.0f, "Pause/Forwards", tabs);
    subs->BacksToggle = MakeToggle(panel, "BacksToggle", 150.0f, 580.0f, "Pause/Backs", tabs);
    // Changing tabs reports twice, off for the old tab and on for the new one. Only the on report
    // acts, so the switch is made once; false stands for the forwards and true for the backs.
    subs->ForwardsToggle->OnValueChanged.AddListener([subs](const bool on) { if (on) subs->ForwardsBackTabPressed(false); }, subs);
    subs->BacksToggle->OnValueChanged.AddListener([subs](const bool on) { if (on) subs->ForwardsBackTabPressed(true); }, subs);
    // Forwards and backs share the column at x 20, and their substitutes the one at 410, because
    // one tab's pair is meant to be seen at a time. The first column ends at 400, which leaves a
    // gap of 10.
    subs->Forwards = RowColumn(panel, "Forwards", 20.0f);
    subs->Backs = RowColumn(panel, "Backs", 20.0f);
    subs->ForwardSubs = RowColumn(panel, "ForwardSubs", 410.0f);
    subs->BackSubs = RowColumn(panel, "BackSubs", 410.0f);
    for (int32_t index = 0; index < kTeamManagementRows; ++index) {
        // Rows wait in the first column; opening the screen moves each to the column of its group.
        GameObject* const rowObject = Panel(subs->Forwards, "Row", 0.0f, 0.0f, 380.0f, 30.0f, kButton);
        // The chosen mark is a strip 6 wide on the left edge, clear of the shirt at x 10.
        GameObject* const check = Panel(rowObject, "Selected", 0.0f, 0.0f, 6.0f, 30.0f, kAccent);
        // The row toggles get no group, so the toggles themselves do not limit how many rows are
        // on; each change goes to SelectPlayer instead.
        Toggle* const toggle = rowObject->AddComponent<Toggle>();
        toggle->SetTargetGraphic(rowObject->GetComponent<Image>());
        toggle->SetGraphic(check->GetComponent<Image>());
        InGameTeamManagementPlayer* const row = rowObject->AddComponent<InGameTeamManagementPlayer>();
        row->PlayerShirtImage = Badge(rowObject, "PlayerShirtImage", 10.0f, 3.0f, 24.0f);
        // The number is a child of the shirt image, so it is drawn over the shirt and moves with
        // it.
        row->PlayerShirtNumber = Label(row->PlayerShirtImage->GetGameObject(), "PlayerShirtNumber", 0.0f, 0.0f, 24.0f,
                                       24.0f, "", 14);
        row->PlayerName = Label(rowObject, "PlayerName", 44.0f, 0.0f, 220.0f, 30.0f, "", 18, TextAnchor::MiddleLeft);
        // The condition bar, then the marks: injured, sent off (yellow, red), substituted.
        GameObject* const condition = Panel(rowObject, "ConditionSlider", 266.0f, 11.0f, 50.0f, 8.0f, kPanel);
        RectTransform* const fill = Stretch(condition, "Fill");
        fill->GetGameObject()->AddComponent<Image>()->SetColor({0.3f, 0.82f, 0.36f, 1.0f});
        row->ConditionSlider = condition->AddComponent<Slider>();
        row->ConditionSlider->SetFillRect(fill);
        // Condition is shown and not set by the player, so the bar takes no input.
        row->ConditionSlider->SetInteractable(false);
        // Makes one small mark, hidden until the player's state calls for it. The marks are 11
        // wide and 13 apart, from 322 to 361, so the last ends at 372 within the 380 wide row and
        // a player can show several at once.
        const auto mark = [rowObject](const char* name, const float x, const Color& colour) {
            GameObject* const object = Panel(rowObject, name, x, 7.0f, 11.0f, 16.0f, colour);
            object->SetActive(false);
            return object;
        };
        row->Injured = mark("Injured", 322.0f, Color::white);
        row->YellowCard = mark("YellowCard", 335.0f, {1.0f, 0.85f, 0.1f, 1.0f});
        row->RedCard = mark("RedCard", 348.0f, {0.9f, 0.1f, 0.1f, 1.0f});
        row->Subbed = mark("Subbed", 361.0f, kAccent);
        // The index is captured by value and equals the row's place in PlayerObjects, as each pass
        // appends one row. The toggle's new value is ignored: switching a row off also reports to
        // SelectPlayer.
        toggle->OnValueChanged.AddListener([subs, index](bool) { subs->SelectPlayer(index); }, subs);
        subs->PlayerObjects.push_back(row);
    }

    // The player's panel stands on the bench's: the bench reaches 80 + 240 = 320, and this one
    // starts at 330. The last two arguments decide which set of bars is filled in.
    const ComparisonWidgets player =
        BuildComparison(panel, "PlayerStats", 330.0f, "Pause/ChoosePlayer", subs->Stats, subs->StatsImage);
    subs->UnselectedStats = player.Unselected;
    subs->SelectedStats = player.Selected;
    subs->SelectedPlayerName = player.Name;
    subs->SelectedStarRating = player.StarRating;
    subs->SelectedWeight = player.Weight;
    subs->SelectedOverall = player.Overall;
    subs->SelectedOverallRadial = player.OverallRadial;
    const ComparisonWidgets bench =
        BuildComparison(panel, "BenchStats", 80.0f, "Pause/ChooseSub", subs->StatsBench, subs->StatsBenchImage);
    subs->UnselectedBench = bench.Unselected;
    subs->SelectedBench = bench.Selected;
    subs->SelectedSubName = bench.Name;
    subs->SelectedSubStarRating = bench.StarRating;
    subs->SelectedSubWeight = bench.Weight;
    subs->SelectedSubOverall = bench.Overall;
    subs->SelectedSubOverallRadial = bench.OverallRadial;

    GameObject* const swap = Panel(panel, "SwapButton", 800.0f, 20.0f, 130.0f, 48.0f, kAccent);
    Button* const swapButton = swap->AddComponent<Button>();
    swapButton->SetTargetGraphic(swap->GetComponent<Image>());
    Term(swap, "Label", 0.0f, 0.0f, 130.0f, 48.0f, "Pause/Swap", 22);
    swapButton->OnClick.AddListener(subs, &GameMatchUITeamManagement::SwapPlayers);
    // Stored as an object and not as a button, so the screen can switch the whole control, label
    // included.
    subs->SwapButton = swap;
    subs->NoticeText = Label(panel, "NoticeText", 330.0f, 20.0f, 460.0f, 48.0f, "", 18, TextAnchor::MiddleRight);
    // Both buttons differ in name, place, term and handler alone. The two handlers need the same
    // signature, or the tuples would differ in type and could not share the list. With Swap they
    // stand 15 apart, and the last ends at 1090 + 130 = 1220, level with the comparison panels.
    for (const auto& [name, x, term, handler] :
         {std::tuple{"ConfirmButton", 945.0f, "Pause/Confirm", &GameMatchUITeamManagement::ConfirmSubs},
          std::tuple{"BackButton", 1090.0f, "Pause/Back", &GameMatchUITeamManagement::OnBackButtonClicked}}) {
        GameObject* const object = Panel(panel, name, x, 20.0f, 130.0f, 48.0f, kButton);
        Button* const button = object->AddComponent<Button>();
        button->SetTargetGraphic(object->GetComponent<Image>());
        Term(object, "Label", 0.0f, 0.0f, 130.0f, 48.0f, term, 22);
        button->OnClick.AddListener(subs, handler);
    }
}

// Used by both interfaces. The component goes on the root and the widgets on a canvas of their
// own, so the component's object stays active whatever happens to the canvas object.
void BuildInterval(GameObject* root) {
    MatchUIInterval* const interval = root->AddComponent<MatchUIInterval>();
    Canvas* const canvas = MakeCanvas(root, "HalftimeCanvas", 15);
    interval->HalftimeCanvas = canvas;
    GameObject* const panel = Panel(canvas->GetGameObject(), "Panel", 290.0f, 110.0f, 700.0f, 500.0f, kPanel);
    interval->Header = Label(panel, "Header", 0.0f, 440.0f, 700.0f, 56.0f, "", 34);
    interval->HomeTeamBadge = Badge(panel, "HomeTeamBadge", 20.0f, 382.0f, 40.0f);
    interval->HomeTeamName = Label(panel, "HomeTeamName", 64.0f, 380.0f, 216.0f, 44.0f, "", 24);
    interval->AwayTeamName = Label(panel, "AwayTeamName", 420.0f, 380.0f, 216.0f, 44.0f, "", 24);
    interval->AwayTeamBadge = Badge(panel, "AwayTeamBadge", 640.0f, 382.0f, 40.0f);
    interval->HomeScoreText = Label(panel, "HomeScoreText", 280.0f, 380.0f, 60.0f, 44.0f, "0", 30);
    interval->AwayScoreText = Label(panel, "AwayScoreText", 360.0f, 380.0f, 60.0f, 44.0f, "0", 30);
    // These labels must keep the order of MatchUIInterval::StatLines, because values are matched
    // to texts by index alone. Swapping two terms here would put a correct number under the wrong
    // name without an error.
    static constexpr std::array<std::string_view, MatchUIInterval::kStatLines> kLineTerms{
        "PostGame/Tries",       "PostGame/Conversions",   "PostGame/DropGoals", "PostGame/PenaltyGoals",
        "PostGame/LineoutsWon", "PostGame/RuckTurnovers", "PostGame/Possession"};
    for (int32_t line = 0; line < MatchUIInterval::kStatLines; ++line) {
        const float y = 320.0f - 44.0f * static_cast<float>(line);
        Term(panel, "StatName", 200.0f, y, 300.0f, 40.0f, kLineTerms[static_cast<size_t>(line)], 20);
        // Appended from the top down, so element 0 is the line for tries. The numbers stand at
        // either side of the label, which fills 200 to 500.
        interval->HomeTeamStats.push_back(Label(panel, "HomeStat", 120.0f, y, 80.0f, 40.0f, "0", 24));
        interval->AwayTeamStats.push_back(Label(panel, "AwayStat", 500.0f, y, 80.0f, 40.0f, "0", 24));
    }
}

// Builds three separate canvases: the score card at 16, the points banner at 17 and the full-time
// summary at 18. Each lies above the interval summary at 15 and below the replay label at 19.
void BuildScoreOverlays(GameObject* root) {
    {
        Canvas* const canvas = MakeCanvas(root, "TVTScoreCanvas", 16);
        auto* const card = canvas->GetGameObject()->AddComponent<GameMatchUITeamVTeamScore>();
        card->TVTScoreCanvas = canvas;
        GameObject* const panel = Panel(canvas->GetGameObject(), "Panel", 290.0f, 260.0f, 700.0f, 200.0f, kPanel);
        card->TournamentNameText = Label(panel, "Header", 0.0f, 140.0f, 700.0f, 56.0f, "", 32);
        // A badge and a flag each side, in the same place: the card shows one or the other.
        card->HomeTeamBadge = Badge(panel, "HomeTeamBadge", 20.0f, 100.0f, 36.0f);
        card->HomeTeamFlag = Badge(panel, "HomeTeamFlag", 20.0f, 100.0f, 36.0f);
        card->AwayTeamBadge = Badge(panel, "AwayTeamBadge", 644.0f, 100.0f, 36.0f);
        card->AwayTeamFlag = Badge(panel, "AwayTeamFlag", 644.0f, 100.0f, 36.0f);
        // Flags are wider than badges: 54 by 36 is the same three to two shape as the 48 by 32
        // flag of InGameBadge, so it is not stretched.
        card->HomeTeamFlag->GetRectTransform()->SetSizeDelta({54.0f, 36.0f});
        card->AwayTeamFlag->GetRectTransform()->SetSizeDelta({54.0f, 36.0f});
        // The wider away flag is moved left to keep its right edge in line with the badge: 626 +
        // 54 = 680, the same as 644 + 36.
        card->AwayTeamFlag->GetRectTransform()->SetAnchoredPosition({626.0f, 100.0f});
        card->HomeTeamText = Label(panel, "HomeTeamText", 20.0f, 40.0f, 240.0f, 60.0f, "", 24);
        card->HomeScoreText = Label(panel, "HomeScoreText", 270.0f, 40.0f, 70.0f, 60.0f, "0", 36);
        card->AwayScoreText = Label(panel, "AwayScoreText", 360.0f, 40.0f, 70.0f, 60.0f, "0", 36);
        card->AwayTeamText = Label(panel, "AwayTeamText", 440.0f, 40.0f, 240.0f, 60.0f, "", 24);
    }
    {
        Canvas* const canvas = MakeCanvas(root, "PointsScoredCanvas", 17);
        auto* const banner = canvas->GetGameObject()->AddComponent<GameMatchUIPointsScored>();
        banner->PointsScoredCanvas = canvas;
        GameObject* const panel = Panel(canvas->GetGameObject(), "Panel", 340.0f, 160.0f, 600.0f, 90.0f, kPanel);
        banner->PointsText = Label(panel, "PointsText", 0.0f, 50.0f, 600.0f, 40.0f, "", 30);
        // Badge, short name, shirt number, player and time follow one another along the lower
        // line, with the points text above them from y 50.
        banner->TeamBadgeImage = Badge(panel, "TeamBadgeImage", 8.0f, 5.0f, 40.0f);
        banner->ShortTeamNameText = Label(panel, "ShortTeamNameText", 50.0f, 6.0f, 64.0f, 40.0f, "", 22);
        banner->PlayerNumberText = Label(panel, "PlayerNumberText", 114.0f, 6.0f, 46.0f, 40.0f, "", 22);
        banner->PlayerNameText = Label(panel, "PlayerNameText", 160.0f, 6.0f, 340.0f, 40.0f, "", 22);
        banner->TimeText = Label(panel, "TimeText", 500.0f, 6.0f, 90.0f, 40.0f, "", 22);
    }
    {
        Canvas* const canvas = MakeCanvas(root, "FulltimeCanvas", 18);
        auto* const summary = canvas->GetGameObject()->AddComponent<GameMatchUIFulltime>();
        summary->FulltimeCanvas = canvas;
        GameObject* const panel = Panel(canvas->GetGameObject(), "Panel", 140.0f, 60.0f, 1000.0f, 600.0f, kPanel);
        Term(panel, "Title", 0.0f, 540.0f, 1000.0f, 56.0f, "PostGame/FullTime", 34);
        summary->HomeTeamBadge = Badge(panel, "HomeTeamBadge", 20.0f, 475.0f, 40.0f);
        summary->AwayTeamBadge = Badge(panel, "AwayTeamBadge", 940.0f, 475.0f, 40.0f);
        summary->HomeTeamName = Label(panel, "HomeTeamName", 20.0f, 470.0f, 380.0f, 50.0f, "", 26);
        summary->HomeScoreText = Label(panel, "HomeScoreText", 410.0f, 470.0f, 80.0f, 50.0f, "0", 34);
        summary->AwayScoreText = Label(panel, "AwayScoreText", 510.0f, 470.0f, 80.0f, 50.0f, "0", 34);
        summary->AwayTeamName = Label(panel, "AwayTeamName", 600.0f, 470.0f, 380.0f, 50.0f, "", 26);
        // Each line under its label: the scorers of each kind, then the yellow cards.
        constexpr std::array<std::string_view, 5> kStatLabels = {"PostGame/Tries", "PostGame/Conversions",
                                                                 "PostGame/PenaltyGoals", "PostGame/DropGoals",
                                                                 "PostGame/YellowCards"};
        // Values are paired with labels by position, so the build stops if an event is added
        // without a label. The order of the two lists still has to be kept by hand.
        static_assert(kStatLabels.size() == GameMatchUIFulltime::_playerStatEvents.size());
        for (size_t line = 0; line < GameMatchUIFulltime::_playerStatEvents.size(); ++line) {
            // Each line takes 78: the text is 44 high, its label 26 above that, and 8 are left
            // free. The fifth line is at 392 - 312 = 80, clear of the prompt at the bottom.
            const float y = 392.0f - 78.0f * static_cast<float>(line);
            Text* const label = Term(panel, "StatLabel", 0.0f, y + 44.0f, 1000.0f, 26.0f, kStatLabels[line], 18);
            label->SetColor(kAccent);
            // Home entries start at the left edge and away entries end at the right one, so lists
            // of different length keep the middle open.
            summary->HomeTeamStats.push_back(
                Label(panel, "HomeStat", 20.0f, y, 460.0f, 44.0f, "", 18, TextAnchor::MiddleLeft));
            summary->AwayTeamStats.push_back(
                Label(panel, "AwayStat", 520.0f, y, 460.0f, 44.0f, "", 18, TextAnchor::MiddleRight));
        }
        // A prompt only; no button or listener is attached to it.
        Term(panel, "Continue", 0.0f, 8.0f, 1000.0f, 30.0f, "PostGame/Continue", 18);
    }
}

// Rows enough for a full roster; texts beyond it keep their contents.
constexpr int32_t kLineupNames = 23;

void BuildLineup(GameObject* root) {
    Canvas* const canvas = MakeCanvas(root, "LineupCanvas", 14);
    auto* const lineup = canvas->GetGameObject()->AddComponent<GameMatchUITeamLineup>();
    lineup->LineupCanvas = canvas;
    GameObject* const panel = Panel(canvas->GetGameObject(), "Panel", 90.0f, 20.0f, 1100.0f, 680.0f, kPanel);
    lineup->HomeTeamBadge = Badge(panel, "HomeTeamBadge", 20.0f, 625.0f, 40.0f);
    lineup->AwayTeamBadge = Badge(panel, "AwayTeamBadge", 1040.0f, 625.0f, 40.0f);
    lineup->HomeTeamName = Label(panel, "HomeTeamName", 20.0f, 620.0f, 400.0f, 50.0f, "", 28);
    lineup->AwayTeamName = Label(panel, "AwayTeamName", 680.0f, 620.0f, 400.0f, 50.0f, "", 28);
    lineup->HomeTeamRatingText = Label(panel, "HomeTeamRatingText", 440.0f, 620.0f, 80.0f, 50.0f, "", 28);
    lineup->AwayTeamRatingText = Label(panel, "AwayTeamRatingText", 580.0f, 620.0f, 80.0f, 50.0f, "", 28);
    for (int32_t row = 0; row < kLineupNames; ++row) {
        // The 23 names are 24 high and 25 apart, and the last stands at 590 - 550 = 40. A taller
        // row or a larger count soon reaches the panel's bottom edge.
        const float y = 590.0f - 25.0f * static_cast<float>(row);
        lineup->HomeTeamPlayerNames.push_back(Label(panel, "HomeName", 40.0f, y, 400.0f, 24.0f, "", 16, TextAnchor::MiddleLeft));
        lineup->AwayTeamPlayerNames.push_back(Label(panel, "AwayName", 700.0f, y, 400.0f, 24.0f, "", 16, TextAnchor::MiddleLeft));
    }
    lineup->TransitionAnimator = Animate(canvas->GetGameObject(), "ui/animators/TeamLineup");
    // The event listener is put on the same object as the animator and is given the line-up, to
    // which it can pass the animation's events on.
    canvas->GetGameObject()->AddComponent<TeamLineupAnimationEventListener>()->TeamLineupScript = lineup;
}

// Builds the versus card and the two side captions. They share order 12, above the HUD at 10 and
// below the line-ups at 14.
void BuildCaptions(GameObject* root) {
    {
        Canvas* const canvas = MakeCanvas(root, "VersusCanvas", 12);
        auto* const versus = canvas->GetGameObject()->AddComponent<GameMatchUITeamVersus>();
        versus->VersusCanvas = canvas;
        GameObject* const panel = Panel(canvas->GetGameObject(), "Panel", 240.0f, 250.0f, 800.0f, 220.0f, kPanel);
        Panel(panel, "Stripe", 0.0f, 214.0f, 800.0f, 6.0f, kAccent);
        versus->TournamentName = Label(panel, "TournamentName", 0.0f, 160.0f, 800.0f, 44.0f, "", 26);
        versus->HomeTeamBadge = Badge(panel, "HomeTeamBadge", 40.0f, 40.0f, 96.0f);
        // The middle row is symmetrical in the 800 wide panel: the names fill 140 to 380 and 420
        // to 660 around the versus text, and the badges leave 40 free at either edge.
        versus->HomeTeamName = Label(panel, "HomeTeamName", 140.0f, 60.0f, 240.0f, 56.0f, "", 30);
        Term(panel, "Versus", 380.0f, 60.0f, 40.0f, 56.0f, "Intro/Versus", 26);
        versus->AwayTeamName = Label(panel, "AwayTeamName", 420.0f, 60.0f, 240.0f, 56.0f, "", 30);
        versus->AwayTeamBadge = Badge(panel, "AwayTeamBadge", 664.0f, 40.0f, 96.0f);
    }
    // The anthem and haka captions: a banner low on the screen, clear of the singers' faces.
    const auto sideCaption = [root](SideCaptionOverlay* (*make)(Canvas*), std::string name, const std::string_view heading) {
        Canvas* const canvas = MakeCanvas(root, std::move(name), 12);
        // The caller's function adds the concrete caption type and sets its canvas field; the rest
        // works through the shared base. The functions passed in capture nothing, which is what
        // lets them convert to a plain function pointer.
        SideCaptionOverlay* const caption = make(canvas);
        GameObject* const panel = Panel(canvas->GetGameObject(), "Panel", 290.0f, 60.0f, 700.0f, 110.0f, kPanel);
        Panel(panel, "Stripe", 0.0f, 0.0f, 8.0f, 110.0f, kAccent);
        caption->TeamBadge = Badge(panel, "TeamBadge", 24.0f, 15.0f, 80.0f);
        if (!heading.empty()) Term(panel, "Heading", 120.0f, 66.0f, 560.0f, 36.0f, heading, 20);
        // Without a heading the name is centred in the 110 high panel, as 27 + 28 = 55. With one
        // it drops to 14, which leaves room for the heading above it.
        caption->TeamName = Label(panel, "TeamName", 120.0f, heading.empty() ? 27.0f : 14.0f, 560.0f, 56.0f, "", 32);
    };
    sideCaption([](Canvas* canvas) -> SideCaptionOverlay* {
        auto* const anthem = canvas->GetGameObject()->AddComponent<GameMatchUIAnthem>();
        anthem->AnthemCanvas = canvas;
        return anthem;
    }, "AnthemCanvas", "Intro/NationalAnthem");
    // The haka caption passes an empty heading, so it shows just the badge and the team's name.
    sideCaption([](Canvas* canvas) -> SideCaptionOverlay* {
        auto* const haka = canvas->GetGameObject()->AddComponent<GameMatchUIHaka>();
        haka->HakaCanvas = canvas;
        return haka;
    }, "HakaCanvas", {});
}

}  // namespace

// Builds the whole full interface under a given root, but does not bind it: the returned component
// has no match yet, and the caller sets Object and calls Initialize.
GameMatchUI* BuildGameMatchUI(GameObject& root) {
    RectTransform* rect = root.GetComponent<RectTransform>();
    // An object without a rectangle gets one here, since the canvases below are laid out inside
    // it.
    if (rect == nullptr) rect = root.AddComponent<RectTransform>();
    rect->SetAnchorMin(Vector2::zero);
    rect->SetAnchorMax(Vector2::one);
    // With the anchors at opposite corners the size is relative to the parent, so zero means
    // exactly as large as the parent.
    rect->SetSizeDelta(Vector2::zero);
    BuildHud(&root);
    {
        // The replay's label, top centre, over everything of the match but the menus.
        Canvas* const canvas = MakeCanvas(&root, "ReplayCanvas", 19);
        GameObject* const label = Panel(canvas->GetGameObject(), "ReplayLabel", 540.0f, 640.0f, 200.0f, 56.0f, kAccent);
        Term(label, "Text", 0.0f, 0.0f, 200.0f, 56.0f, "HUD/Replay", 30);
    }
    BuildPause(&root);
    BuildTeamManagement(&root);
    BuildInterval(&root);
    BuildScoreOverlays(&root);
    BuildLineup(&root);
    BuildCaptions(&root);
    // Bound to the match with the root, when it is initialised.
    CreateSetPieceScreens(nullptr, &root);
    // Added last, so the component comes into being with all its parts already in place beneath
    // the root.
    return root.AddComponent<GameMatchUI>();
}

GameMatchUI* CreateGameMatchUI(Match* match, GameObject* parent) {
    GameMatchUI* const ui = BuildGameMatchUI(*Engine::GameObject::Create("GameMatchUI", parent));
    // Must come before Initialize, which would otherwise run without a match.
    ui->Object = match;
    ui->Initialize();
    return ui;
}

// ---- [Plain match interface]

namespace {

constexpr Color kPlainPanel{0.0f, 0.0f, 0.0f, 0.6f};
constexpr Color kPlainButton{0.22f, 0.22f, 0.22f, 1.0f};
constexpr Color kPlainSelected{0.95f, 0.75f, 0.1f, 1.0f};

Text* PlainLabel(GameObject* parent, std::string name, const float x, const float y, const float w, const float h,
                 const std::string_view text, const int32_t size, const TextAnchor anchor = TextAnchor::MiddleCenter) {
    return Label(parent, std::move(name), x, y, w, h, text, size, anchor);
}

// The caption is shown as written, unlike that of MenuButton, which is a localisation term.
Button* PlainButton(GameObject* parent, std::string name, const float x, const float y, const float w, const float h,
                    const std::string_view caption) {
    GameObject* const object = Panel(parent, std::move(name), x, y, w, h, kPlainButton);
    Button* const button = object->AddComponent<Button>();
    button->SetTargetGraphic(object->GetComponent<Image>());
    PlainLabel(object, "Label", 0.0f, 0.0f, w, h, caption, 22);
    return button;
}

// A second form of Badge without a size, fixed at 64 pixels square. It starts transparent so that
// a side without a badge does not show as a white square; SetBadges turns it opaque together with
// the sprite.
Image* Badge(GameObject* parent, std::string name, const float x, const float y) {
    Image* const image = Place(parent, std::move(name), x, y, 64.0f, 64.0f)->GetGameObject()->AddComponent<Image>();
    image->SetColor({1.0f, 1.0f, 1.0f, 0.0f});  // shown once a badge is given
    return image;
}

// The interface itself is passed in for the substitutions button, the one control here that needs
// more than the HUD.
void BuildPlainHud(GameObject* root, MatchUI* ui) {
    Canvas* const canvas = MakeCanvas(root, "HudCanvas", 10);
    GameObject* const screen = canvas->GetGameObject();
    MatchUIHUD* const hud = root->AddComponent<MatchUIHUD>();
    hud->HudCanvas = canvas;
    // One bar, top centre: abbreviation, score, clock, score, abbreviation.
    GameObject* const bar = Panel(screen, "Bar", 400.0f, 664.0f, 480.0f, 44.0f, kPlainPanel);
    // The five texts fill the 480 wide bar without gaps: 100, 70, 140, 70 and 100. The clock is
    // therefore centred at 240, which is 640 on the screen.
    hud->HomeTeamText = PlainLabel(bar, "HomeTeamText", 0.0f, 0.0f, 100.0f, 44.0f, "", 24);
    hud->HomeScoreText = PlainLabel(bar, "HomeScoreText", 100.0f, 0.0f, 70.0f, 44.0f, "0", 28);
    hud->ClockText = PlainLabel(bar, "ClockText", 170.0f, 0.0f, 140.0f, 44.0f, "00:00", 28);
    hud->AwayScoreText = PlainLabel(bar, "AwayScoreText", 310.0f, 0.0f, 70.0f, 44.0f, "0", 28);
    hud->AwayTeamText = PlainLabel(bar, "AwayTeamText", 380.0f, 0.0f, 100.0f, 44.0f, "", 24);
    hud->AdvantageObject = Panel(screen, "AdvantageObject", 560.0f, 628.0f, 160.0f, 30.0f, kPlainPanel);
    PlainLabel(hud->AdvantageObject, "Label", 0.0f, 0.0f, 160.0f, 30.0f, "Advantage", 20);
    // Hidden until SetAdvantageVisible switches it on.
    hud->AdvantageObject->SetActive(false);
    // Wind, bottom right: speed and an arrow turned to the camera.
    GameObject* const wind = Panel(screen, "Wind", 1140.0f, 16.0f, 124.0f, 44.0f, kPlainPanel);
    hud->WindSpeedText = PlainLabel(wind, "WindSpeedText", 44.0f, 0.0f, 40.0f, 44.0f, "0", 22);
    PlainLabel(wind, "WindUnit", 82.0f, 0.0f, 40.0f, 44.0f, "mph", 16);
    hud->WindDirectionObject = Panel(wind, "WindDirectionObject", 8.0f, 19.0f, 28.0f, 6.0f, Color::white);
    // As on the full HUD, the head ends with the shaft, 20 + 8 = 28, so the unturned arrow points
    // right.
    Panel(hud->WindDirectionObject, "Head", 20.0f, -5.0f, 8.0f, 16.0f, Color::white);
    // The substitutions screen opens from the HUD, when there is a side of the user's to change.
    Button* const subs = PlainButton(screen, "SubstitutionsButton", 1164.0f, 664.0f, 100.0f, 44.0f, "Subs");
    // The screen is looked up at the time of the click and not here, because CreateMatchUI builds
    // the substitutions after the HUD. Without a side to change, the click does nothing.
    subs->OnClick.AddListener([ui] {
        MatchUISubstitutions* const screen = ui->Substitutions();
        if (screen != nullptr && screen->Team) screen->SetVisibility(true);
    }, ui);
}

void BuildPlainMessage(GameObject* root) {
    Canvas* const canvas = MakeCanvas(root, "MessageCanvas", 12);
    // The component goes on the root and not on the text. It switches the text's object off
    // between lines, and on that same object it would switch itself off and could not run its
    // routine.
    MatchUIMessage* const message = root->AddComponent<MatchUIMessage>();
    message->MessageText = PlainLabel(canvas->GetGameObject(), "MessageText", 140.0f, 80.0f, 1000.0f, 44.0f, "", 26);
    message->MessageText->GetGameObject()->SetActive(false);
}

void BuildPlainIntro(GameObject* root) {
    Canvas* const canvas = MakeCanvas(root, "VersusCanvas", 14);
    // Kept on the root so that the wait before showing does not depend on the canvas object being
    // active.
    MatchUIIntroTeamVersus* const intro = root->AddComponent<MatchUIIntroTeamVersus>();
    intro->VersusCanvas = canvas;
    GameObject* const panel = Panel(canvas->GetGameObject(), "Panel", 240.0f, 300.0f, 800.0f, 120.0f, kPlainPanel);
    // The two badges stand 16 from either edge: the away one ends at 720 + 64 = 784 of 800.
    intro->HomeTeamBadge = Badge(panel, "HomeTeamBadge", 16.0f, 28.0f);
    intro->HomeTeamName = PlainLabel(panel, "HomeTeamName", 90.0f, 0.0f, 260.0f, 120.0f, "", 30);
    PlainLabel(panel, "Versus", 350.0f, 0.0f, 100.0f, 120.0f, "v", 30);
    intro->AwayTeamName = PlainLabel(panel, "AwayTeamName", 450.0f, 0.0f, 260.0f, 120.0f, "", 30);
    intro->AwayTeamBadge = Badge(panel, "AwayTeamBadge", 720.0f, 28.0f);
}

// Rows enough for a full roster.
constexpr int32_t kPlainLineupRows = 23;

void BuildPlainLineup(GameObject* root) {
    Canvas* const canvas = MakeCanvas(root, "LineupCanvas", 14);
    MatchUITeamLineup* const lineup = root->AddComponent<MatchUITeamLineup>();
    lineup->LineupCanvas = canvas;
    GameObject* const panel = Panel(canvas->GetGameObject(), "Panel", 140.0f, 20.0f, 1000.0f, 680.0f, kPlainPanel);
    lineup->HomeTeamBadge = Badge(panel, "HomeTeamBadge", 20.0f, 606.0f);
    lineup->HomeTeamName = PlainLabel(panel, "HomeTeamName", 90.0f, 610.0f, 380.0f, 56.0f, "", 28);
    lineup->AwayTeamName = PlainLabel(panel, "AwayTeamName", 530.0f, 610.0f, 380.0f, 56.0f, "", 28);
    lineup->AwayTeamBadge = Badge(panel, "AwayTeamBadge", 916.0f, 606.0f);
    for (int32_t row = 0; row < kPlainLineupRows; ++row) {
        // Rows are 25 apart, so the last of the 23 stands at 580 - 550 = 30.
        const float y = 580.0f - 25.0f * static_cast<float>(row);
        lineup->HomeTeamPlayerNames.push_back(PlainLabel(panel, "HomeName", 40.0f, y, 420.0f, 24.0f, "", 16, TextAnchor::MiddleLeft));
        lineup->AwayTeamPlayerNames.push_back(PlainLabel(panel, "AwayName", 540.0f, y, 420.0f, 24.0f, "", 16, TextAnchor::MiddleLeft));
    }
}

// Shows names, badges and the score. No statistic texts are made, so the two statistics lists of
// MatchUIFulltime stay empty here.
void BuildPlainFulltime(GameObject* root) {
    Canvas* const canvas = MakeCanvas(root, "FulltimeCanvas", 16);
    MatchUIFulltime* const summary = root->AddComponent<MatchUIFulltime>();
    summary->FulltimeCanvas = canvas;
    GameObject* const panel = Panel(canvas->GetGameObject(), "Panel", 240.0f, 240.0f, 800.0f, 240.0f, kPlainPanel);
    PlainLabel(panel, "Title", 0.0f, 180.0f, 800.0f, 56.0f, "Full Time", 34);
    summary->HomeTeamBadge = Badge(panel, "HomeTeamBadge", 16.0f, 70.0f);
    summary->HomeTeamName = PlainLabel(panel, "HomeTeamName", 90.0f, 60.0f, 240.0f, 80.0f, "", 26);
    summary->HomeScoreText = PlainLabel(panel, "HomeScoreText", 330.0f, 60.0f, 60.0f, 80.0f, "0", 34);
    summary->AwayScoreText = PlainLabel(panel, "AwayScoreText", 410.0f, 60.0f, 60.0f, 80.0f, "0", 34);
    summary->AwayTeamName = PlainLabel(panel, "AwayTeamName", 470.0f, 60.0f, 240.0f, 80.0f, "", 26);
    summary->AwayTeamBadge = Badge(panel, "AwayTeamBadge", 720.0f, 70.0f);
    PlainLabel(panel, "Continue", 0.0f, 8.0f, 800.0f, 30.0f, "Enter or Escape: continue", 16);
}

ToggleGroup* PlainList(GameObject* panel, std::string name, const float x, const std::string_view title) {
    // The title is made first because it still needs the name; the next statement moves the name
    // away.
    PlainLabel(panel, name + "Title", x, 540.0f, 280.0f, 40.0f, title, 22);
    GameObject* const object = Place(panel, std::move(name), x, 100.0f, 280.0f, 440.0f)->GetGameObject();
    auto* const layout = object->AddComponent<VerticalLayoutGroup>();
    layout->SetSpacing(4.0f);
    // The group shares its object with the layout, so the returned pointer leads both to the
    // exclusive choice and to the parent under which the entries are stacked.
    ToggleGroup* const group = object->AddComponent<ToggleGroup>();
    // Allows a list with nothing chosen, so a pick can be taken back by pressing it again.
    group->SetAllowSwitchOff(true);
    return group;
}

// Builds four lists with one group each, so one player can be picked in each list independently of
// the others. Its order of 30 keeps it above the pause panel at 20, from which it can be opened.
void BuildPlainSubstitutions(GameObject* root) {
    Canvas* const canvas = MakeCanvas(root, "SubstitutionsCanvas", 30);
    canvas->SetNavigable(true);
    GameObject* const screen = canvas->GetGameObject();
    MatchUISubstitutions* const subs = screen->AddComponent<MatchUISubstitutions>();
    subs->SubstitutionsCanvas = canvas;
    Stretch(screen, "Dim")->GetGameObject()->AddComponent<Image>()->SetColor({0.0f, 0.0f, 0.0f, 0.6f});
    GameObject* const panel = Panel(screen, "Panel", 40.0f, 40.0f, 1200.0f, 640.0f, kPlainPanel);
    PlainLabel(panel, "Title", 0.0f, 590.0f, 1200.0f, 46.0f, "Substitutions", 30);
    // The lists are 280 wide: the forwards' pair starts at 20 and 310 and the backs' at 610 and
    // 900. The gap of 20 in the middle, against 10 within a pair, sets the two apart.
    subs->ActiveForwards = PlainList(panel, "ActiveForwards", 20.0f, "Forwards on");
    subs->SubForwards = PlainList(panel, "SubForwards", 310.0f, "Forwards off the bench");
    subs->ActiveBacks = PlainList(panel, "ActiveBacks", 610.0f, "Backs on");
    subs->SubBacks = PlainList(panel, "SubBacks", 900.0f, "Backs off the bench");
    // The template every entry is copied from; it stays hidden.
    GameObject* const entry = Panel(panel, "TemplateToggle", 20.0f, 20.0f, 280.0f, 30.0f, kPlainButton);
    GameObject* const check = Panel(entry, "Selected", 0.0f, 0.0f, 8.0f, 30.0f, kPlainSelected);
    // The toggle is linked to its background and mark before it becomes the template, so that the
    // copies are made from a complete entry.
    Toggle* const toggle = entry->AddComponent<Toggle>();
    toggle->SetTargetGraphic(entry->GetComponent<Image>());
    toggle->SetGraphic(check->GetComponent<Image>());
    PlainLabel(entry, "Name", 14.0f, 0.0f, 260.0f, 30.0f, "", 18, TextAnchor::MiddleLeft);
    entry->SetActive(false);
    subs->TemplateToggle = toggle;
    PlainButton(panel, "SwapButton", 400.0f, 24.0f, 180.0f, 52.0f, "Swap")->OnClick.AddListener(subs, &MatchUISubstitutions::Swap);
    PlainButton(panel, "CloseButton", 620.0f, 24.0f, 180.0f, 52.0f, "Close")->OnClick.AddListener(subs, &MatchUISubstitutions::Close);
}

void BuildPlainPause(GameObject* root) {
    Canvas* const canvas = MakeCanvas(root, "PauseCanvas", 20);
    canvas->SetNavigable(true);
    // The component has to stay on the root: its Update watches for the key that opens the panel,
    // and on the canvas object, which is switched off below, it would not run. Its director and
    // substitutions screen are not set here.
    MatchUIPause* const pause = root->AddComponent<MatchUIPause>();
    pause->PauseCanvas = canvas;
    GameObject* const screen = canvas->GetGameObject();
    Stretch(screen, "Dim")->GetGameObject()->AddComponent<Image>()->SetColor({0.0f, 0.0f, 0.0f, 0.5f});
    GameObject* const panel = Panel(screen, "Panel", 440.0f, 190.0f, 400.0f, 340.0f, kPlainPanel);
    PlainLabel(panel, "Title", 0.0f, 270.0f, 400.0f, 56.0f, "Paused", 34);
    // Three buttons 52 high and 70 apart, at 190, 120 and 50, each with 40 free on either side of
    // the 400 wide panel.
    PlainButton(panel, "ResumeButton", 40.0f, 190.0f, 320.0f, 52.0f, "Resume")->OnClick.AddListener(pause, &MatchUIPause::Resume);
    PlainButton(panel, "SubstitutionsButton", 40.0f, 120.0f, 320.0f, 52.0f, "Substitutions")
        ->OnClick.AddListener(pause, &MatchUIPause::OpenSubstitutions);
    PlainButton(panel, "QuitButton", 40.0f, 50.0f, 320.0f, 52.0f, "Quit match")->OnClick.AddListener(pause, &MatchUIPause::QuitMatch);
    PlainLabel(panel, "Keys", 0.0f, 8.0f, 400.0f, 30.0f, "Escape: resume", 16);
    // Starts hidden; the panel appears when MatchUIPause shows it.
    canvas->GetGameObject()->SetActive(false);
}

}  // namespace

// MatchUI is added before its parts, unlike in the full interface, because the HUD's button needs
// the pointer. Initialize comes last, when the widgets exist and the match is set.
MatchUI* CreateMatchUI(Match* match, GameObject* parent) {
    GameObject* const root = Stretch(parent, "MatchUI")->GetGameObject();
    MatchUI* const ui = root->AddComponent<MatchUI>();
    BuildPlainHud(root, ui);
    BuildPlainMessage(root);
    BuildPlainIntro(root);
    BuildPlainLineup(root);
    // The same summary as in the full interface, so a change to BuildInterval shows in both.
    BuildInterval(root);
    BuildPlainFulltime(root);
    BuildPlainSubstitutions(root);
    BuildPlainPause(root);
    ui->Object = match;
    ui->Initialize();
    return ui;
}

// ---- [Developer displays]

namespace {

// The label's first text is the format itself. The display takes it over when it is created, so
// the string must keep its {0} placeholder.
Text* ReadOut(GameObject* parent, std::string name, const float y, const std::string_view format) {
    return Label(parent, std::move(name), 10.0f, y, 280.0f, 26.0f, format, 18, TextAnchor::MiddleLeft);
}

}  // namespace

// Builds the frame rate and ball displays under one root and returns pointers to them. A null
// match is accepted: the widgets are still built, and the ball display is left without a ball or
// weather.
DeveloperDisplays CreateDeveloperDisplays(Match* match, GameObject* parent) {
    DeveloperDisplays displays;
    GameObject* const root = GameObject::Create("DeveloperDisplays", parent);
    displays.FrameRate = root->AddComponent<FrameRateDisplay>();
    // The read-out takes its formats at creation, so it is built with its object asleep.
    Canvas* const readOutCanvas = MakeCanvas(root, "BallPhysicsCanvas", 39);
    GameObject* const readOut = Panel(readOutCanvas->GetGameObject(), "BallPhysicsUI", 10.0f, 420.0f, 300.0f, 150.0f, kPlainPanel);
    readOut->SetActive(false);
    BallPhysicsUI* const ball = readOut->AddComponent<BallPhysicsUI>();
    ball->RelativeWindDirectionArrow = Panel(readOut, "RelativeWindDirectionArrow", 250.0f, 70.0f, 36.0f, 6.0f, Color::white)
                                           ->GetComponent<Image>();
    ball->BallSpeedText = ReadOut(readOut, "BallSpeedText", 116.0f, "Ball {0:0.0} mph");
    ball->BallDirectionText = ReadOut(readOut, "BallDirectionText", 84.0f, "Heading {0:0} deg");
    ball->WindSpeedText = ReadOut(readOut, "WindSpeedText", 52.0f, "Wind {0:0.0} mph");
    ball->WindDirectionText = ReadOut(readOut, "WindDirectionText", 20.0f, "Wind from {0:0} deg");
    if (match != nullptr) {
        if (match->Ball) ball->BallRigidbody = match->Ball->Rigidbody();
        if (match->Director) {
            // Weather of another class gives null here, so the display simply has no wind source.
            ball->WeatherController = dynamic_cast<StadiumWeatherController*>(match->Director->WeatherController.Get());
        }
    }
    // Woken once the texts and sources are set; any earlier, and it would start with missing
    // fields.
    readOut->SetActive(true);
    displays.BallPhysics = ball;
#if defined(RUGBY_DEBUG_CHEATS)
    Canvas* const canvas = MakeCanvas(root, "DebugCanvas", 40);
    GameObject* const holder = canvas->GetGameObject();
    // Put to sleep for the same reason as the ball display: DebugCanvas must not start before its
    // match, column and template are assigned.
    holder->SetActive(false);
    GameObject* const column = Place(holder, "Buttons", 1064.0f, 20.0f, 200.0f, 640.0f)->GetGameObject();
    column->AddComponent<VerticalLayoutGroup>()->SetSpacing(2.0f);
    // The template is a child of the holder and not of the column, so the layout group does not
    // keep a place for it among the real buttons.
    Button* const button = PlainButton(holder, "TemplateButton", 0.0f, 0.0f, 200.0f, 24.0f, "");
    // The argument includes inactive objects in the search. It is needed because the holder is
    // asleep at this point; without it no text would be found and the call would go through null.
    button->GetGameObject()->GetComponentInChildren<Text>(true)->SetFontSize(15);  // the longest caption on one line
    button->GetGameObject()->SetActive(false);
    DebugCanvas* const debug = holder->AddComponent<DebugCanvas>();
    debug->Object = match;
    debug->ContainingTransform = column->GetTransform();
    debug->TemplateButton = button;
    // The assignments above must stay before this line, as this is where the debug canvas starts.
    holder->SetActive(true);
    displays.Canvas = debug;
    DebugRepossessor* const repossessor = root->AddComponent<DebugRepossessor>();
    repossessor->Object = match;
    displays.Repossessor = repossessor;
#endif
    // When the debug block is not compiled in, the canvas and repossessor members remain as the
    // structure was constructed.
    return displays;
}

}  // namespace RugbyBase
