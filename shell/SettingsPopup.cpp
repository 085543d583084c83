/*
 * Builds the settings screen and joins its toggles to the settings record and the localisation.
 * Enabling the popup fills the toggles from the record; a toggle switched on calls its handler,
 * which puts the choice back. The filling does not notify, so showing a value never writes one.
 * Choices travel as positions, so the order of a row's toggles, the lists in UpdateInfo and the
 * handlers' indexes have to agree.
 */
#include "shell/SettingsPopup.h"

#include <algorithm>

#include "crowd_audio/MixerController.h"
#include "engine/GameObject.h"
#include "localisation/Localisation.h"
#include "saves/SettingsData.h"
#include "shell/ShellSettings.h"
#include "shell/ShellWidgets.h"
#include "ui/Selectable.h"
#include "ui/Text.h"

namespace Halyard {

namespace {

// Selects by position: the whole group goes off first, then the toggle at `on` is switched on. A
// position outside the group, such as -1, leaves all of them off. Missing toggles are skipped.
void ShowOne(const std::initializer_list<Engine::UI::Toggle*> group, const int32_t on) {
    int32_t index = 0;
    for (Engine::UI::Toggle* const toggle : group) {
        if (toggle) toggle->SetIsOnWithoutNotify(false);
    }
    for (Engine::UI::Toggle* const toggle : group) {
        if (toggle && index == on) toggle->SetIsOnWithoutNotify(true);
        // Counted for a missing toggle too, so that the others keep their positions: with {null,
        // B, C}, 1 still means B.
        ++index;
    }
}

}  // namespace

void SettingsPopup::UpdateInfo() {
    _currentLanguage = Engine::Localisation::CurrentLanguage();
    // A language outside the table finds no position, and the language toggles then stay as they
    // were.
    const auto at = std::find(LanguageNames.begin(), LanguageNames.end(), _currentLanguage);
    if (at != LanguageNames.end()) {
        ShowOne({English.Get(), French.Get(), Italian.Get(), Spanish.Get()}, static_cast<int32_t>(at - LanguageNames.begin()));
    }
    // Each enabling goes back to the initial tab, not to the one last looked at.
    ShowTab(_initialTab == 1 ? 1 : 0);
    const SettingsData& settings = SettingsData::Instance();
    ShowOne({SoundOn.Get(), SoundOff.Get()}, settings.SoundOn ? 0 : 1);
    ShowOne({SendStatsOn.Get(), SendStatsOff.Get()}, settings.SendStats ? 0 : 1);
    ShowOne({MatchTimeShort.Get(), MatchTimeMid.Get(), MatchTimeLong.Get()}, settings.MatchTimeIndex());
    ShowOne({DifficultyEasy.Get(), DifficultyMed.Get(), DifficultyHard.Get()}, settings.DifficultyIndex());
    ShowOne({Day.Get(), Night.Get(), Random.Get()}, settings.DayNightIndex());
}

// Called by UpdateInfo and by the tab toggles' own handlers. ShowOne does not notify, so marking
// the tabs here does not call back into those handlers. Any index but 1 means General.
void SettingsPopup::ShowTab(const int32_t index) {
    ShowOne({General.Get(), Gameplay.Get()}, index == 1 ? 1 : 0);
    if (Engine::GameObject* const panel = GeneralPanel.Get()) panel->SetActive(index != 1);
    if (Engine::GameObject* const panel = GameplayPanel.Get()) panel->SetActive(index == 1);
}

void SettingsPopup::ToggleSound(const bool on) {
    SettingsData::Instance().SoundOn = on;
    // The mixer follows at once, with the flag turned round: sound on means not muted. Without a
    // mixer only the record changes.
    if (RugbyBase::MixerController* const mixer = RugbyBase::MixerController::Instance()) mixer->SetMuted(!on);
}

void SettingsPopup::ToggleSendStats(const bool on) { SettingsData::Instance().SendStats = on; }

// Indexes outside the tables are refused: the record only ever holds a valid choice.
void SettingsPopup::ToggleMatchTime(const int32_t index) {
    if (index >= 0 && index < static_cast<int32_t>(SettingsData::kMatchLengths.size())) SettingsData::Instance().MatchTime = index;
}

void SettingsPopup::ToggleDifficulty(const int32_t index) {
    if (index >= 0 && index < SettingsData::kDifficulties) SettingsData::Instance().Difficulty = index;
}

void SettingsPopup::ToggleDayNight(const int32_t index) {
    if (index >= 0 && index < SettingsData::kDayNightChoices) SettingsData::Instance().DayNight = index;
}

void SettingsPopup::ToggleLanguage(const int32_t index) {
    if (index < 0 || index >= static_cast<int32_t>(LanguageNames.size())) return;
    const std::string& language = LanguageNames[static_cast<size_t>(index)];
    if (language == _currentLanguage) return;
    Engine::Localisation::SetCurrentLanguage(language);
    // Read back rather than copied from the request, so the field holds what the localisation
    // reports.
    _currentLanguage = Engine::Localisation::CurrentLanguage();
}

bool SettingsPopup::SaveOptions() {
    // Both saves run before the results are joined. In a single && expression a failed settings
    // save would skip the language; here the language is still written and the result is false.
    const bool settings = SaveSettings();
    const bool language = SaveLanguage(Engine::Localisation::CurrentLanguage());
    return settings && language;
}

// Chooses the tab for the next UpdateInfo; a popup already showing does not move, so call this
// before enabling it. 0 is General and 1 is Gameplay; a negative index leaves the earlier choice.
void SettingsPopup::SetInitialSelectTab(const int32_t index) {
    if (Engine::GameObject* const panel = MatchTimeNonCareerModes.Get()) panel->SetActive(true);
    if (Engine::GameObject* const panel = MatchTimeCareerMode.Get()) panel->SetActive(false);
    if (index == 0 || index == 1) {
        _initialTab = index;
    } else if (index >= 2) {
        // The career's own match-time panel comes with the career.
        _initialTab = index - 1;
    }
}

// ---- [Layout]

namespace {

using Engine::UI::TextAnchor;

std::string Term(const char* const term) { return Engine::Localisation::GetTranslationOrKey(term); }

// A row: its label on the left, its choices as toggles to the right.
template <size_t N>
std::array<Engine::UI::Toggle*, N> Row(Engine::GameObject* const panel, const float y, const char* const label,
                                       const std::array<const char*, N>& choices) {
    Widgets::Label(panel, label, -250.0f, y, 220.0f, Term(label), 22, TextAnchor::MiddleLeft);
    std::array<Engine::UI::Toggle*, N> toggles{};
    // The choices share 330 units whatever their number: 165 each for two, 110 for three, 82.5 for
    // four.
    const float width = 330.0f / static_cast<float>(N);
    for (size_t i = 0; i < N; ++i) {
        // Takes the middle of the toggle's share; the constants add up to -45. With three choices
        // x is 10, 120 and 230.
        const float x = 40.0f + width * (static_cast<float>(i) + 0.5f) - 165.0f + 80.0f;
        toggles[i] = Widgets::Toggle(panel, choices[i], x, y, width - 8.0f, 40.0f, Term(choices[i]), 18);
    }
    return toggles;
}

}  // namespace

// Fills the popup's references and adds the listeners, but sets no toggle from the record:
// UpdateInfo does that at each enabling. The listeners hold bare pointers to the popup and its
// root, under which the toggles and buttons sit.
SettingsPopup* CreateSettingsPopup(Engine::GameObject* const parent) {
    Engine::GameObject* const root = Widgets::Panel(parent, "Settings popup", 0.0f, 0.0f, 700.0f, 520.0f, Engine::Color(0.03f, 0.1f, 0.06f, 0.97f));
    root->SetTag("Popup");
    // Added before the references are filled; UpdateInfo copes with that, since ShowOne and
    // ShowTab skip whatever is null.
    SettingsPopup* const popup = root->AddComponent<SettingsPopup>();
    Widgets::Label(root, "Title", 0.0f, 220.0f, 600.0f, Term("Shell/Settings"), 32, TextAnchor::MiddleCenter);
    Engine::UI::Toggle* const general = Widgets::Toggle(root, "Shell/Tab_General", -110.0f, 165.0f, 200.0f, 40.0f, Term("Shell/Tab_General"), 20);
    Engine::UI::Toggle* const gameplay = Widgets::Toggle(root, "Shell/Tab_Gameplay", 110.0f, 165.0f, 200.0f, 40.0f, Term("Shell/Tab_Gameplay"), 20);
    popup->General = Engine::Ref<Engine::UI::Toggle>(general);
    popup->Gameplay = Engine::Ref<Engine::UI::Toggle>(gameplay);
    general->OnValueChanged.AddListener([popup](const bool on) { if (on) popup->ShowTab(0); });
    gameplay->OnValueChanged.AddListener([popup](const bool on) { if (on) popup->ShowTab(1); });

    Engine::GameObject* const generalPanel = Widgets::Box(root, "General", 0.0f, -30.0f, 680.0f, 330.0f)->GetGameObject();
    // Same place and size as the General panel: the two overlap, so ShowTab keeps one of them off.
    Engine::GameObject* const gameplayPanel = Widgets::Box(root, "Gameplay", 0.0f, -30.0f, 680.0f, 330.0f)->GetGameObject();
    popup->GeneralPanel = Engine::Ref<Engine::GameObject>(generalPanel);
    popup->GameplayPanel = Engine::Ref<Engine::GameObject>(gameplayPanel);

    const auto sound = Row<2>(generalPanel, 110.0f, "Shell/Sound", {"Shell/On", "Shell/Off"});
    const auto stats = Row<2>(generalPanel, 50.0f, "Shell/SendStats", {"Shell/On", "Shell/Off"});
    const auto languages = Row<4>(generalPanel, -20.0f, "Shell/Language", {"Shell/Language_English", "Shell/Language_French",
                                                                           "Shell/Language_Italian", "Shell/Language_Spanish"});
    popup->SoundOn = Engine::Ref<Engine::UI::Toggle>(sound[0]);
    popup->SoundOff = Engine::Ref<Engine::UI::Toggle>(sound[1]);
    popup->SendStatsOn = Engine::Ref<Engine::UI::Toggle>(stats[0]);
    popup->SendStatsOff = Engine::Ref<Engine::UI::Toggle>(stats[1]);
    popup->English = Engine::Ref<Engine::UI::Toggle>(languages[0]);
    popup->French = Engine::Ref<Engine::UI::Toggle>(languages[1]);
    popup->Italian = Engine::Ref<Engine::UI::Toggle>(languages[2]);
    popup->Spanish = Engine::Ref<Engine::UI::Toggle>(languages[3]);
    sound[0]->OnValueChanged.AddListener([popup](const bool on) { if (on) popup->ToggleSound(true); });
    sound[1]->OnValueChanged.AddListener([popup](const bool on) { if (on) popup->ToggleSound(false); });
    stats[0]->OnValueChanged.AddListener([popup](const bool on) { if (on) popup->ToggleSendStats(true); });
    stats[1]->OnValueChanged.AddListener([popup](const bool on) { if (on) popup->ToggleSendStats(false); });
    for (int32_t i = 0; i < 4; ++i) {
        // The index is captured by value because the listener outlives the loop; it is also the
        // position in LanguageNames.
        languages[static_cast<size_t>(i)]->OnValueChanged.AddListener([popup, i](const bool on) { if (on) popup->ToggleLanguage(i); });
    }

    // A box of its own lets the match-time row be switched without the rest of the panel. The row
    // inside sits at 0 because the box already carries the 110.
    Engine::GameObject* const matchTime = Widgets::Box(gameplayPanel, "Match time", 0.0f, 110.0f, 680.0f, 50.0f)->GetGameObject();
    popup->MatchTimeNonCareerModes = Engine::Ref<Engine::GameObject>(matchTime);
    const auto times = Row<3>(matchTime, 0.0f, "Shell/MatchTime", {"Shell/MatchTime_Short", "Shell/MatchTime_Mid", "Shell/MatchTime_Long"});
    const auto levels = Row<3>(gameplayPanel, 50.0f, "Shell/Difficulty", {"Options/Gameplay_Difficulty_Amateur",
                                                                          "Options/Gameplay_Difficulty_SemiPro", "Options/Gameplay_Difficulty_Pro"});
    const auto light = Row<3>(gameplayPanel, -10.0f, "Shell/DayNight", {"Shell/Day", "Shell/Night", "Shell/Random"});
    popup->MatchTimeShort = Engine::Ref<Engine::UI::Toggle>(times[0]);
    popup->MatchTimeMid = Engine::Ref<Engine::UI::Toggle>(times[1]);
    popup->MatchTimeLong = Engine::Ref<Engine::UI::Toggle>(times[2]);
    popup->DifficultyEasy = Engine::Ref<Engine::UI::Toggle>(levels[0]);
    popup->DifficultyMed = Engine::Ref<Engine::UI::Toggle>(levels[1]);
    popup->DifficultyHard = Engine::Ref<Engine::UI::Toggle>(levels[2]);
    popup->Day = Engine::Ref<Engine::UI::Toggle>(light[0]);
    popup->Night = Engine::Ref<Engine::UI::Toggle>(light[1]);
    popup->Random = Engine::Ref<Engine::UI::Toggle>(light[2]);
    for (int32_t i = 0; i < 3; ++i) {
        const size_t at = static_cast<size_t>(i);
        // In these three rows 0 is Short, Amateur and Day, and 2 is Long, Pro and Random; the
        // handlers store that number unchanged.
        times[at]->OnValueChanged.AddListener([popup, i](const bool on) { if (on) popup->ToggleMatchTime(i); });
        levels[at]->OnValueChanged.AddListener([popup, i](const bool on) { if (on) popup->ToggleDifficulty(i); });
        light[at]->OnValueChanged.AddListener([popup, i](const bool on) { if (on) popup->ToggleDayNight(i); });
    }

    Widgets::Button(root, "Save", -110.0f, -220.0f, 200.0f, 48.0f, Term("Shell/Save"), 22)->OnClick.AddListener([popup, root] {
        popup->SaveOptions();
        root->SetActive(false);
    });
    // Closing undoes nothing: choices made since opening are already in the record and in force,
    // only not saved.
    Widgets::Button(root, "Close", 110.0f, -220.0f, 200.0f, 48.0f, Term("Shell/Close"), 22)->OnClick.AddListener([root] {
        root->SetActive(false);
    });
    // Left off at the end, so that the next switching on runs OnEnable with the references in
    // place.
    root->SetActive(false);
    return popup;
}

}  // namespace Halyard
