/*
 * Plays a player's match rating and XP gain as a timed sequence in a popup, then lets training
 * points be spent and saves the career on closing. CareerPlayerDevelopment holds the stage and the
 * animated numbers; Step advances them and hands them to the rating and XP panels, which draw
 * them. The animation runs on copies taken from the career player when the popup is enabled, and
 * unclaimed XP is applied on a later press of Continue. Training presses travel from a
 * TrainingButton to its TrainingPointsPanel, which changes the player directly.
 * CreateCareerDevelopmentPopup builds the object tree and fills in the references the other
 * methods read.
 */
#include "front_end/CareerDevelopment.h"

#include <algorithm>

#include "career/Career.h"
#include "career/CareerProgression.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "front_end/CareerEditor.h"
#include "front_end/CareerWidgets.h"
#include "players/PlayerDataExtensions.h"
#include "shell/MenuNavigation.h"
#include "shell/ShellWidgets.h"
#include "ui/Graphic.h"
#include "ui/LayoutGroup.h"
#include "ui/Selectable.h"
#include "ui/Text.h"

namespace Halyard {

using CareerScreens::Term;
using Engine::UI::TextAnchor;
using Position = RugbyBase::PlayerPosition::Position;

// ---- [Rating]

void PlayerPerformancePanel::SetActive(const bool active) { GetGameObject()->SetActive(active); }

// Finds the rank for the points, fills its ring by the progress towards the next rank and empties
// the rings above. Returns true once no further filling can be shown, which Step takes as the cue
// to jump to the final rating.
bool PlayerPerformancePanel::SetValue(const float points) {
    const int32_t ranks = static_cast<int32_t>(RankText.size());
    // Stays -1 while the points are below the first threshold; the rank title is then left as it
    // was. The last threshold met wins, so thresholds have to rise with the rank.
    int32_t rank = -1;
    for (int32_t r = 0; r < ranks; ++r) {
        if (points >= static_cast<float>(CareerProgression::GetRankThreshold(r))) rank = r;
    }
    // Radial and RankText are separate lists, so a rank may have no ring. An index outside Radial
    // gives null rather than a bad read.
    const auto radial = [this](const int32_t index) -> Engine::UI::Image* {
        return index >= 0 && index < static_cast<int32_t>(Radial.size()) ? Radial[static_cast<size_t>(index)].Get() : nullptr;
    };
    // For rank 1 and up the ring one below is filled whole. Rank 0 and no rank have no ring
    // beneath them, so the background image takes that place.
    Engine::UI::Image* const below = rank > 0 ? radial(rank - 1) : RadialBackground.Get();
    if (below) below->SetFillAmount(1.0f);
    bool top = false;
    if (rank >= 0) {
        if (Engine::UI::Text* const text = Rank.Get()) text->SetText(RankText[static_cast<size_t>(rank)]);
        if (Engine::UI::Image* const current = radial(rank)) {
            const float threshold = static_cast<float>(CareerProgression::GetRankThreshold(rank));
            const float next = static_cast<float>(CareerProgression::GetRankThreshold(rank + 1));
            // With thresholds of 10 and 20, 15 points give (15 - 10) / (20 - 10) = 0.5. The last
            // rank has nothing to climb towards and is drawn full, as is a rank whose next
            // threshold is not higher, which also avoids dividing by zero.
            const float fill = rank + 1 < ranks && next > threshold ? (points - threshold) / (next - threshold) : 1.0f;
            current->SetFillAmount(fill);
            top = fill >= 1.0f;
        } else {
            // Without a ring for this rank there is nothing to animate, so the caller is told to
            // stop.
            top = true;
        }
    }
    // Needed when the value drops, as when ShowPerformancePanel starts again from 0: rings filled
    // by an earlier showing would otherwise stay lit. With rank -1 this starts at ring 0 and
    // empties them all.
    for (int32_t r = rank + 1; r < static_cast<int32_t>(Radial.size()); ++r) {
        if (Engine::UI::Image* const image = radial(r)) image->SetFillAmount(0.0f);
    }
    return top;
}

// ---- [XP bar]

void PlayerXPPanel::SetActive(const bool active) { GetGameObject()->SetActive(active); }

void PlayerXPPanel::SetValue(const float fraction) {
    if (Engine::UI::Image* const bar = XPBar.Get()) bar->SetFillAmount(fraction);
}

// Turns total XP into the share of the current level: 150 XP in a level from 100 to 300 gives 50 /
// 200 = 0.25. A level with no span shows an empty bar instead of dividing by zero.
void PlayerXPPanel::SetXP(const float current, const float levelStart, const float nextLevel) {
    SetValue(levelStart < nextLevel ? (current - levelStart) / (nextLevel - levelStart) : 0.0f);
}

// Here tp is the number of training points gained during this animation, not the player's total:
// it starts at 0 and AnimateXP raises it with each level passed.
void PlayerXPPanel::SetLevelNumber(const int32_t level, const int32_t tp) {
    if (Engine::UI::Text* const text = LevelText.Get()) text->SetText(std::to_string(level));
    if (Engine::UI::Text* const text = TPText.Get()) text->SetText(std::to_string(tp));
}

// ---- [Training buttons]

void TrainingButton::SetActive(const bool active) { GetGameObject()->SetActive(active); }

// Acts only on a row whose own active flag is set, so a row has to be shown before it is enabled
// or disabled. SetUpPanels keeps that order.
void TrainingButton::SetEnabled(const bool enabled) {
    if (!GetGameObject()->ActiveSelf()) return;
    if (Engine::UI::Button* const button = GetComponentInChildren<Engine::UI::Button>(true)) button->SetInteractable(enabled);
}

// Draws progress towards the next upgrade, starting over every NumberOfSteps points. With 5 steps,
// 7 points give 7 % 5 = 2 and a bar at 0.4, while 10 points give an empty bar.
void TrainingButton::SetValue(const int32_t amount, const bool hasChanged) {
    Engine::UI::Image* const bar = FillBar.Get();
    // The check on NumberOfSteps also guards the remainder and the division below against zero.
    if (!bar || NumberOfSteps <= 0) return;
    const int32_t step = amount % NumberOfSteps;
    bar->SetFillAmount(static_cast<float>(step) / static_cast<float>(NumberOfSteps));
    Engine::GameObject* const upgrade = UpgradeAnimation.Get();
    // A remainder of 0 just after a change means that a full set of steps was completed. Setting
    // up the panel passes hasChanged as false, so opening it on such a value plays nothing.
    if (hasChanged && upgrade && step == 0) {
        // Shown afresh so its animation plays again.
        upgrade->SetActive(false);
        upgrade->SetActive(true);
    }
}

// The parent is handed over in EnableKeyPanelsForPosition; until then a press does nothing.
void TrainingButton::OnButtonClick() {
    if (TrainingPointsPanel* const parent = _parent.Get()) parent->OnTrainingButtonClicked(this);
}

// ---- [Training panel]

const std::array<TrainingPointsPanel::Link, 7> TrainingPointsPanel::kLinks = {{
    {&TrainingPointsPanel::PowerPanel, TrainingType::Power},
    {&TrainingPointsPanel::TackleSkillPanel, TrainingType::TackleSkill},
    {&TrainingPointsPanel::StaminaPanel, TrainingType::Stamina},
    {&TrainingPointsPanel::TechniquePanel, TrainingType::Technique},
    {&TrainingPointsPanel::SpeedPanel, TrainingType::Speed},
    {&TrainingPointsPanel::KickingPanel, TrainingType::Kicking},
    {&TrainingPointsPanel::MentalPanel, TrainingType::Mental},
}};

// Runs each time the panel is enabled, so rows, confirm button and points left follow the player
// as they are at that moment. ShowTrainingPanel relies on this when it toggles the panel.
void TrainingPointsPanel::OnEnable() {
    SetUpPanels();
    SetUpConfirmButton();
    // The points left, shown from the start rather than after the first press.
    const Career* const career = ActiveCareer();
    const CareerPlayer* const player = career ? career->GetCareerPlayer() : nullptr;
    if (Engine::UI::Text* const text = TPRemainingText.Get(); text && player) {
        // Held at 0 so that a player with more points spent than earned does not show a negative
        // number.
        text->SetText(std::to_string(std::max(0, player->TrainingPointsEarned - player->TrainingPointsSpent.Total())));
    }
}

void TrainingPointsPanel::SetUpPanels() {
    Career* const career = ActiveCareer();
    CareerPlayer* const player = career ? career->GetCareerPlayer() : nullptr;
    if (!player) {
        // Without a career player the rows of a centre are shown, and their bars and enabled
        // states are left alone.
        EnableKeyPanelsForPosition(Position::Centre);
        return;
    }
    // Has to come before the loop, because SetEnabled ignores a row that is not active.
    EnableKeyPanelsForPosition(player->CustomData.PreferredPosition);
    for (const Link& link : kLinks) {
        TrainingButton* const button = (this->*link.Button).Get();
        if (!button) continue;
        // A training type without an entry gives null and counts as 0 points spent.
        const int32_t* const spent = player->TrainingEntry(link.Type);
        button->SetValue(spent ? *spent : 0, false);
        button->SetEnabled(!player->IsTrainingMaxed(link.Type));
    }
}

void TrainingPointsPanel::EnableKeyPanelsForPosition(const Position position) {
    using Ext = RugbyBase::PlayerDataExtensions;
    // Matched to kLinks by index: Power, TackleSkill, Stamina, Technique, Speed, Kicking, Mental.
    // Reordering or extending kLinks means changing this array too, or rows appear for the wrong
    // attribute or the loop reads past its end. Stamina and Technique show for every position,
    // Mental for none.
    const bool shown[] = {Ext::IsPowerKey(position), Ext::IsTackleSkillKey(position), true, true,
                          Ext::IsSpeedKey(position), Ext::IsKickingKey(position), false};
    for (size_t i = 0; i < kLinks.size(); ++i) {
        TrainingButton* const button = (this->*kLinks[i].Button).Get();
        if (!button) continue;
        button->SetParentPanel(this);
        button->SetActive(shown[i]);
    }
}

// Tells whether every row on show is at its maximum. Its choice of attributes has to agree with
// the shown list in EnableKeyPanelsForPosition: an attribute required here but hidden there could
// not be trained, and the confirm button would stay hidden while points remain.
bool TrainingPointsPanel::AllKeyAttributesMaxed(const CareerPlayer& player) {
    using Ext = RugbyBase::PlayerDataExtensions;
    const Position position = player.CustomData.PreferredPosition;
    const auto maxedOrNotKey = [&player](const TrainingType type, const bool key) { return !key || player.IsTrainingMaxed(type); };
    return maxedOrNotKey(TrainingType::TackleSkill, Ext::IsTackleSkillKey(position)) && maxedOrNotKey(TrainingType::Power, Ext::IsPowerKey(position)) &&
           player.IsTrainingMaxed(TrainingType::Stamina) && maxedOrNotKey(TrainingType::Speed, Ext::IsSpeedKey(position)) &&
           player.IsTrainingMaxed(TrainingType::Technique) && maxedOrNotKey(TrainingType::Kicking, Ext::IsKickingKey(position));
}

void TrainingPointsPanel::DisableButtonPanels() {
    for (const Link& link : kLinks) {
        if (TrainingButton* const button = (this->*link.Button).Get()) button->SetEnabled(false);
    }
}

// With nothing left to spend, the rows are disabled as well as the number written. It does not
// enable them again; SetUpPanels does that when the panel is next enabled.
void TrainingPointsPanel::SetTPRemaining(const int32_t tp) {
    if (tp <= 0) DisableButtonPanels();
    if (Engine::UI::Text* const text = TPRemainingText.Get()) text->SetText(std::to_string(tp));
}

void TrainingPointsPanel::SetUpConfirmButton() {
    Engine::GameObject* const confirm = ConfirmButton.Get();
    if (!confirm) return;
    const Career* const career = ActiveCareer();
    const CareerPlayer* const player = career ? career->GetCareerPlayer() : nullptr;
    const bool pointsLeft = player && player->TrainingPointsSpent.Total() < player->TrainingPointsEarned;
    // Confirm shows when the points are used up or cannot be used. With 3 earned and 2 spent it
    // stays hidden unless every key attribute is maxed. Without a player pointsLeft is false, so
    // the button shows and the second test, which dereferences player, is not reached.
    confirm->SetActive(!pointsLeft || AllKeyAttributesMaxed(*player));
}

// Spends training on the attribute whose row was pressed, then redraws that row, the points left
// and the confirm button.
void TrainingPointsPanel::OnTrainingButtonClicked(TrainingButton* const button) {
    if (!button) return;
    Career* const career = ActiveCareer();
    if (!career) return;
    CareerPlayer* const player = career->GetCareerPlayer();
    // A press with no points left trains nothing; it sets the display to 0 and disables the rows.
    if (!player || player->TrainingPointsSpent.Total() >= player->TrainingPointsEarned) {
        SetTPRemaining(0);
        return;
    }
    for (const Link& link : kLinks) {
        // The button's identity is what tells the attribute: kLinks pairs each button reference
        // with its training type.
        if ((this->*link.Button).Get() != button) continue;
        player->Train(link.Type);
        // Read after Train so the bar shows the new amount and SetValue can tell whether an
        // upgrade was just completed.
        const int32_t* const spent = player->TrainingEntry(link.Type);
        button->SetValue(spent ? *spent : 0, true);
        button->SetEnabled(!player->IsTrainingMaxed(link.Type));
        break;
    }
    // Comes after the row's own SetEnabled, so when the last point is spent the disabling of all
    // rows has the final word.
    SetTPRemaining(player->TrainingPointsEarned - player->TrainingPointsSpent.Total());
    SetUpConfirmButton();
}

// ---- [Development popup]

float CareerPlayerDevelopment::FillRateFor(const float xpPerSecond, const RugbyBase::MinMaxRangeFloat& limits, const float span) {
    // No usable span means no levels per second to compare with the limits, so the plain rate is
    // kept.
    if (span <= 0.0f) return xpPerSecond;
    const float levelsPerSecond = xpPerSecond / span;
    // The limits are in levels per second and are turned back into XP. With limits 0.5 to 2 and
    // 100 XP per second, a span of 1000 gives 0.1 levels, raised to 500 XP per second; a span of
    // 20 gives 5 levels, lowered to 40.
    if (levelsPerSecond < limits.MinimumValue) return span * limits.MinimumValue;
    if (levelsPerSecond > limits.MaximumValue) return span * limits.MaximumValue;
    return xpPerSecond;
}

// Restarts the sequence from the first stage. The fill rate gets its plain value before
// ShowPerformancePanel, which returns without setting one when there is no career player. Continue
// is shown again because the training stage hides it.
void CareerPlayerDevelopment::OnEnable() {
    _menuStage = MenuStage::StartupDelay;
    _transitionTimer = PauseTimeStart;
    _finished = false;
    _adjustedFillRate = XPPerSecond;
    ShowPerformancePanel();
    if (Engine::GameObject* const button = ContinueButton.Get()) button->SetActive(true);
    ShowContinueLabel();
}

void CareerPlayerDevelopment::ShowContinueLabel() {
    Engine::UI::Text* const label = ContinueLabel.Get();
    if (!label) return;
    // The label tells what the next press does: skip while the animation runs, continue once
    // _finished is set. It has to be called again whenever that flag changes.
    label->SetText(Term(_finished ? "FrontEnd/Continue" : "Career/Skip"));
}

// Shows the rating alone and loads the start and end values of both animations from the career
// player. It reads the player without changing it, so the XP shown as gained is still unclaimed
// here.
void CareerPlayerDevelopment::ShowPerformancePanel() {
    if (PlayerPerformancePanel* const panel = RatingPanel.Get()) panel->SetActive(true);
    if (PlayerXPPanel* const panel = XPBarPanel.Get()) panel->SetActive(false);
    // Inside this class TrainingPointsPanel is the member, a reference to a game object, and not
    // the class of the same name.
    if (Engine::GameObject* const panel = TrainingPointsPanel.Get()) panel->SetActive(false);
    Career* const career = ActiveCareer();
    const CareerPlayer* const player = career ? career->GetCareerPlayer() : nullptr;
    if (!player) return;
    _currentRatingPoints = 0.0f;
    _targetRatingPoints = static_cast<float>(player->MatchRatingPoints);
    if (PlayerPerformancePanel* const panel = RatingPanel.Get()) panel->SetValue(0.0f);
    _finished = false;
    _currentXP = static_cast<float>(player->ExperiencePointsTotal);
    _targetXP = static_cast<float>(player->ExperiencePointsTotal + player->UnclaimedXP);
    _levelStartXP = static_cast<float>(player->ExperiencePointsForPreviousLevel);
    _levelEndXP = static_cast<float>(player->ExperiencePointsForNextLevel);
    // The base for the level numbers in AnimateXP, which adds the levels passed. With 4 points
    // earned this is 5, so the first level passed shows level 6 and 1 training point.
    _initialTargetLevel = player->TrainingPointsEarned + 1;
    _tpEarned = 0;
    if (PlayerXPPanel* const panel = XPBarPanel.Get()) {
        panel->SetXP(_currentXP, _levelStartXP, _levelEndXP);
        panel->SetLevelNumber(player->DisplayLevel(), 0);
    }
    // The span of the level shown first sets the speed of the whole animation.
    _adjustedFillRate = FillRateFor(XPPerSecond, XPFillRateLimits, _levelEndXP - _levelStartXP);
}

void CareerPlayerDevelopment::ShowXPPanel() {
    if (PlayerPerformancePanel* const panel = RatingPanel.Get()) panel->SetActive(true);
    if (PlayerXPPanel* const panel = XPBarPanel.Get()) panel->SetActive(true);
    if (Engine::GameObject* const panel = TrainingPointsPanel.Get()) panel->SetActive(false);
}

// The rating goes because the training rows occupy the same part of the popup; the XP bar stays
// visible.
void CareerPlayerDevelopment::ShowTrainingPanel() {
    if (PlayerPerformancePanel* const panel = RatingPanel.Get()) panel->SetActive(false);
    if (PlayerXPPanel* const panel = XPBarPanel.Get()) panel->SetActive(true);
    if (Engine::GameObject* const panel = TrainingPointsPanel.Get()) {
        // Shown, hidden and shown again so the panel sets itself up afresh.
        panel->SetActive(true);
        panel->SetActive(false);
        panel->SetActive(true);
    }
}

void CareerPlayerDevelopment::AnimatePerformance(const float value) {
    if (PlayerPerformancePanel* const panel = RatingPanel.Get()) panel->SetValue(value);
}

void CareerPlayerDevelopment::AnimateXP(const float value) {
    PlayerXPPanel* const panel = XPBarPanel.Get();
    // One step can cross several levels, above all when a press skips to the end, so each is
    // passed in turn. With a level from 100 to 200, a next target of 350 and a value of 260, one
    // pass moves the level to 200-350 and the bar to 60 / 150 = 0.4. The loop ends only if the
    // targets eventually reach the value, so they have to grow with the level.
    while (value > _levelEndXP) {
        ++_tpEarned;
        if (panel) panel->SetLevelNumber(_initialTargetLevel + _tpEarned, _tpEarned);
        _levelStartXP = _levelEndXP;
        _levelEndXP = static_cast<float>(CareerProgression::GetXPTargetForLevel(_initialTargetLevel + _tpEarned));
    }
    if (panel) panel->SetXP(value, _levelStartXP, _levelEndXP);
}

void CareerPlayerDevelopment::Update() { Step(Engine::Time::DeltaTime()); }

// Advances the current stage by the given seconds. A stage change takes effect on the next call;
// time left over from the old stage is not carried across.
void CareerPlayerDevelopment::Step(const float seconds) {
    switch (_menuStage) {
        case MenuStage::StartupDelay:
            _transitionTimer -= seconds;
            if (_transitionTimer <= 0.0f) _menuStage = MenuStage::PlayerRating;
            break;
        case MenuStage::PlayerRating: {
            const float step = seconds * PointsPerSecond;
            // Capped at the target so the last step lands on it exactly and the test below ends
            // the stage. At 10 points per second a rating of 30 takes up to 3 seconds; a rating of
            // 0 ends at once.
            _currentRatingPoints = std::min(_targetRatingPoints, _currentRatingPoints + step);
            PlayerPerformancePanel* const panel = RatingPanel.Get();
            // Once the top ring is full more points would change nothing on screen, so the
            // remaining count is skipped.
            if (panel && panel->SetValue(_currentRatingPoints)) {
                AnimatePerformance(_targetRatingPoints);
                _currentRatingPoints = _targetRatingPoints;
            }
            if (_currentRatingPoints >= _targetRatingPoints) {
                _menuStage = MenuStage::PostRatingDelay;
                _transitionTimer = PauseTimePreXP;
            }
            break;
        }
        case MenuStage::PostRatingDelay:
            _transitionTimer -= seconds;
            if (_transitionTimer <= 0.0f) {
                _menuStage = MenuStage::Experience;
                ShowXPPanel();
            }
            break;
        case MenuStage::Experience:
            // The stage stays at Experience after the bar has arrived and waits for a press;
            // without this the label would be rewritten on every update.
            if (_finished) break;
            _currentXP = std::min(_targetXP, _currentXP + seconds * _adjustedFillRate);
            AnimateXP(_currentXP);
            if (_currentXP >= _targetXP) {
                _finished = true;
                ShowContinueLabel();
            }
            break;
        case MenuStage::TrainingPoints: break;
    }
}

// Serves both the Continue button and the training panel's confirm button. While the animation
// runs a press only skips ahead; once it is finished, or in the training stage, a press claims the
// XP and moves on.
void CareerPlayerDevelopment::OnContinueClick() {
    if (_menuStage != MenuStage::TrainingPoints && !_finished) {
        AnimatePerformance(_targetRatingPoints);
        _currentRatingPoints = _targetRatingPoints;
        // Skipping during the rating count goes to the XP animation, which still plays. In any
        // other unfinished stage the XP jumps to its target too, and the following press claims
        // it.
        if (_menuStage == MenuStage::PlayerRating) {
            _menuStage = MenuStage::Experience;
            ShowXPPanel();
        } else {
            _currentXP = _targetXP;
            AnimateXP(_targetXP);
            _finished = true;
            _menuStage = MenuStage::Experience;
            ShowContinueLabel();
        }
        return;
    }
    Career* const career = ActiveCareer();
    if (career) {
        // Applied before the training check and panel, so both work from the player after the
        // claim. The confirm button leads back here, so this call is made again on the way out of
        // training.
        career->GetCareerPlayer()->ApplyUnclaimedXP();
        // The stage test lets confirm leave: without it, training would open again whenever
        // ShouldShowTrainingScreen still said yes.
        if (_menuStage != MenuStage::TrainingPoints && career->ShouldShowTrainingScreen()) {
            _menuStage = MenuStage::TrainingPoints;
            ShowTrainingPanel();
            // The training panel's confirm button leaves from here.
            if (Engine::GameObject* const button = ContinueButton.Get()) button->SetActive(false);
            return;
        }
    }
    if (MenuNavigation* const navigation = MenuSystem.Get()) {
        navigation->PopupHideAll();
        navigation->RefreshCurrentMenu();
        _menuStage = MenuStage::PlayerRating;
    }
    // Done even when there is no navigation to close the popup. The profile button is given the
    // player after claiming and training, and a failed save is logged while the popup closes all
    // the same.
    if (career) {
        if (EditPlayerButton* const button = EditProfileButton.Get()) {
            button->SetPlayer(career->GetCareerPlayer(), false, career->GetCurrentChampionshipDefinition());
        }
        Engine::Log::Info("Saving career after XP screen.");
        if (!career->Save()) Engine::Log::Error("The career could not be saved after the XP screen.");
    }
}

}  // namespace Halyard

// ---- [Building]

namespace Halyard {

namespace {

// Builds a dark backing with a coloured fill of the same size on it, and returns the fill, since
// that is the image whose amount the panels set. It fills from the left and starts empty.
Engine::UI::Image* Bar(Engine::GameObject* const parent, const char* name, const float x, const float y, const float w, const float h,
                       const Engine::Color colour) {
    Engine::GameObject* const back = Widgets::Panel(parent, name, x, y, w, h, Engine::Color(0.15f, 0.15f, 0.15f, 1.0f));
    Engine::UI::Image* const fill = Widgets::Panel(back, "Fill", 0.0f, 0.0f, w, h, colour)->GetComponent<Engine::UI::Image>();
    fill->SetType(Engine::UI::ImageType::Filled);
    fill->SetFillMethod(Engine::UI::FillMethod::Horizontal);
    fill->SetFillOrigin(static_cast<int32_t>(Engine::UI::OriginHorizontal::Left));
    fill->SetFillAmount(0.0f);
    return fill;
}

// Builds one row: name, bar, hidden upgrade label and a button that reports the press. The row's
// component is wired to its own parts here, but learns its panel later, in
// EnableKeyPanelsForPosition.
TrainingButton* MakeTrainingButton(Engine::GameObject* const parent, const char* name, const char* term, const float y) {
    Engine::GameObject* const row = Widgets::Box(parent, name, 0.0f, y, 760.0f, 40.0f)->GetGameObject();
    TrainingButton* const button = row->AddComponent<TrainingButton>();
    Widgets::Label(row, "Name", -250.0f, 0.0f, 240.0f, Term(term), 20, TextAnchor::MiddleLeft);
    button->FillBar = Engine::Ref<Engine::UI::Image>(Bar(row, "Bar", 60.0f, 0.0f, 300.0f, 22.0f, Engine::Color(0.2f, 0.7f, 1.0f, 1.0f)));
    Engine::GameObject* const upgrade = Widgets::Label(row, "Upgrade", 245.0f, 0.0f, 60.0f, "+5", 20, TextAnchor::MiddleCenter)->GetGameObject();
    upgrade->SetActive(false);
    button->UpgradeAnimation = Engine::Ref<Engine::GameObject>(upgrade);
    // The listener holds a plain pointer to the component. Both belong to the same row object, so
    // they should be kept and removed together.
    Widgets::Button(row, "Train", 330.0f, 0.0f, 80.0f, 36.0f, "+", 24)->OnClick.AddListener([button] { button->OnButtonClick(); });
    return button;
}

}  // namespace

// Builds the whole popup under parent and returns its controller. EditProfileButton is not set
// here; OnContinueClick skips that step while it is empty.
CareerPlayerDevelopment* CreateCareerDevelopmentPopup(Engine::GameObject* const parent, MenuNavigation* const navigation) {
    const CareerScreens::PopupObjects popup = CareerScreens::Popup(parent, "Player development popup", 900.0f, 580.0f);
    Engine::GameObject* const panel = popup.Panel;
    CareerPlayerDevelopment* const development = popup.Root->AddComponent<CareerPlayerDevelopment>();
    development->MenuSystem = Engine::Ref<MenuNavigation>(navigation);
    // A match's rating runs to 30 points or so: shown within a few seconds.
    development->PointsPerSecond = 10.0f;
    Widgets::Label(panel, "Title", 0.0f, 250.0f, 860.0f, Term("Career/DevelopmentTitle"), 30, TextAnchor::MiddleCenter);

    // The match rating: one ring per rank, the rank's title beside them.
    Engine::GameObject* const rating = Widgets::Box(panel, "Rating", 0.0f, 10.0f, 860.0f, 180.0f)->GetGameObject();
    PlayerPerformancePanel* const performance = rating->AddComponent<PlayerPerformancePanel>();
    Widgets::Label(rating, "Heading", 0.0f, 75.0f, 860.0f, Term("Career/MatchRating"), 20, TextAnchor::MiddleCenter);
    performance->RadialBackground = Engine::Ref<Engine::UI::Image>(
        Widgets::Panel(rating, "Background", -360.0f, -10.0f, 12.0f, 12.0f, Engine::Color(0.4f, 0.4f, 0.4f, 1.0f))->GetComponent<Engine::UI::Image>());
    const Engine::Color colours[] = {Engine::Color(0.8f, 0.5f, 0.2f, 1.0f), Engine::Color(0.75f, 0.75f, 0.8f, 1.0f), Engine::Color(1.0f, 0.8f, 0.1f, 1.0f)};
    const char* const ranks[] = {"Career/RankC", "Career/RankB", "Career/RankA"};
    // Ring and title are added together so that index r means the same rank in both, in the rising
    // order GetRankThreshold is asked for. The rings sit at x = -250, -130 and -10. Another rank
    // needs an entry in both arrays and a higher loop bound.
    for (int32_t r = 0; r < 3; ++r) {
        performance->Radial.emplace_back(CareerScreens::Ring(rating, ranks[r], -250.0f + 120.0f * static_cast<float>(r), -10.0f, 100.0f, colours[r]));
        performance->RankText.push_back(Term(ranks[r]));
    }
    performance->Rank = Engine::Ref<Engine::UI::Text>(Widgets::Label(rating, "Rank", 230.0f, -10.0f, 360.0f, "", 26, TextAnchor::MiddleCenter));

    // The XP bar with the level and the training points gained.
    Engine::GameObject* const xp = Widgets::Box(panel, "Experience", 0.0f, 175.0f, 860.0f, 90.0f)->GetGameObject();
    PlayerXPPanel* const xpPanel = xp->AddComponent<PlayerXPPanel>();
    Widgets::Label(xp, "Level label", -330.0f, 22.0f, 180.0f, Term("Career/Level"), 18, TextAnchor::MiddleCenter);
    xpPanel->LevelText = Engine::Ref<Engine::UI::Text>(Widgets::Label(xp, "Level", -330.0f, -12.0f, 180.0f, "", 30, TextAnchor::MiddleCenter));
    xpPanel->XPBar = Engine::Ref<Engine::UI::Image>(Bar(xp, "XP bar", 20.0f, -5.0f, 460.0f, 28.0f, Engine::Color(0.3f, 0.9f, 0.3f, 1.0f)));
    Widgets::Label(xp, "TP label", 340.0f, 22.0f, 160.0f, Term("Career/TrainingPoints"), 18, TextAnchor::MiddleCenter);
    xpPanel->TPText = Engine::Ref<Engine::UI::Text>(Widgets::Label(xp, "TP", 340.0f, -12.0f, 160.0f, "", 30, TextAnchor::MiddleCenter));

    // Training: one row per attribute, shown for the attributes key to the position.
    Engine::GameObject* const trainingObject = Widgets::Box(panel, "Training", 0.0f, -30.0f, 860.0f, 440.0f)->GetGameObject();
    TrainingPointsPanel* const training = trainingObject->AddComponent<TrainingPointsPanel>();
    // Pairs each panel member with its object name and text key. Linking through the member means
    // this order sets only the order on screen and need not match kLinks.
    const struct {
        Engine::Ref<TrainingButton> TrainingPointsPanel::*Button;
        const char* Name;
        const char* TermKey;
    } rows[] = {{&TrainingPointsPanel::PowerPanel, "Power", "Career/Power"},
                {&TrainingPointsPanel::TackleSkillPanel, "Tackling", "Career/TackleSkill"},
                {&TrainingPointsPanel::StaminaPanel, "Stamina", "Career/Stamina"},
                {&TrainingPointsPanel::TechniquePanel, "Technique", "Career/Technique"},
                {&TrainingPointsPanel::SpeedPanel, "Speed", "Career/Speed"},
                {&TrainingPointsPanel::KickingPanel, "Kicking", "Career/Kicking"},
                {&TrainingPointsPanel::MentalPanel, "Mental", "Career/Mental"}};
    // The rows shown stack from the top.
    Engine::GameObject* const list = Widgets::Box(trainingObject, "Rows", 0.0f, -20.0f, 760.0f, 320.0f)->GetGameObject();
    // The group places the rows, which is why they are all created at y 0, and hidden rows can
    // leave no gap. Seven rows of 40 with spacing of 6 need 7 * 40 + 6 * 6 = 316, within the
    // list's height of 320.
    auto* const column = list->AddComponent<Engine::UI::VerticalLayoutGroup>();
    column->SetSpacing(6.0f);
    column->SetChildAlignment(TextAnchor::UpperCenter);
    for (const auto& row : rows) {
        training->*row.Button = Engine::Ref<TrainingButton>(MakeTrainingButton(list, row.Name, row.TermKey, 0.0f));
    }
    Widgets::Label(trainingObject, "Remaining label", -250.0f, -215.0f, 300.0f, Term("Career/PointsToSpend"), 18, TextAnchor::MiddleLeft);
    training->TPRemainingText = Engine::Ref<Engine::UI::Text>(Widgets::Label(trainingObject, "Remaining", -60.0f, -215.0f, 80.0f, "", 22, TextAnchor::MiddleCenter));
    Engine::UI::Button* const confirm = Widgets::Button(trainingObject, "Confirm", 300.0f, -215.0f, 200.0f, 50.0f, Term("Career/Done"), 22);
    // Goes to the same handler as Continue; the TrainingPoints stage is what makes that handler
    // close the popup.
    confirm->OnClick.AddListener([development] { development->OnContinueClick(); });
    training->ConfirmButton = Engine::Ref<Engine::GameObject>(confirm->GetGameObject());
    // Starts hidden so that the later activation in ShowTrainingPanel runs the panel's OnEnable
    // with a player whose XP has been claimed.
    trainingObject->SetActive(false);

    development->RatingPanel = Engine::Ref<PlayerPerformancePanel>(performance);
    development->XPBarPanel = Engine::Ref<PlayerXPPanel>(xpPanel);
    development->TrainingPointsPanel = Engine::Ref<Engine::GameObject>(trainingObject);
    Engine::UI::Button* const next = Widgets::Button(panel, "Continue", 0.0f, -240.0f, 240.0f, 54.0f, "", 22);
    next->OnClick.AddListener([development] { development->OnContinueClick(); });
    development->ContinueButton = Engine::Ref<Engine::GameObject>(next->GetGameObject());
    // The button is made with empty text; ShowContinueLabel writes the label through this
    // reference.
    development->ContinueLabel = Engine::Ref<Engine::UI::Text>(next->GetGameObject()->GetComponentInChildren<Engine::UI::Text>(true));
    return development;
}

}  // namespace Halyard
