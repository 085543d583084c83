/*
 * Sets up the next match of the active competition, lets the user pick a kit for both sides and
 * hands the match to the scene loader. Show builds the match record and keeps it in _gameSetup;
 * the panels read their teams from it, the kit choices are written into those teams, and
 * AdvancePressed launches the same record. Show therefore has to succeed before a match can be
 * launched. Kit choices from the opening selection and from the toggles both go through ChooseKit,
 * which keeps flags, teams and toggles in step. The building functions at the end create the
 * screen with its energy controller and register them with the runner.
 */
#include "front_end/KitSelect.h"

#include "assembly/MatchAssembly.h"
#include "career/Career.h"
#include "championship/ChampionshipManager.h"
#include "engine/Format.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "front_end/CompetitionHub.h"
#include "front_end/Energy.h"
#include "front_end/FrontEndWidgets.h"
#include "front_end/MatchLaunch.h"
#include "front_end/TournamentRunner.h"
#include "front_end/TeamPreviewPicture.h"
#include "kits/KitClash.h"
#include "localisation/Localisation.h"
#include "match/MatchData.h"
#include "modes/Metrics.h"
#include "modes/RugbyChampionshipBase.h"
#include "players/PlayerData.h"
#include "players/TeamData.h"
#include "saves/SettingsData.h"
#include "shell/MenuNavigation.h"
#include "shell/SceneLoader.h"
#include "shell/ShellWidgets.h"
#include "ui/Selectable.h"
#include "ui/Text.h"

namespace Halyard {

namespace {

using Engine::UI::TextAnchor;
using RugbyBase::TeamData;

using FrontEndWidgets::Term;

// Gives null when there is no manager, no active championship, or one that is not a rugby
// championship. The pointer does not own the championship, so it is fetched anew for each use and
// not stored.
RugbyChampionshipBase* ActiveRugbyChampionship() {
    Championship::ChampionshipManager* const manager = Championship::ChampionshipManager::Instance();
    return manager ? dynamic_cast<RugbyChampionshipBase*>(manager->ActiveChampionship().get()) : nullptr;
}

// Gives null for an empty side and for match team data that is not a TeamDataHandle. The handle is
// viewed as const, but the team it points to is not, which lets DressSide change it.
TeamData* TeamOf(const std::shared_ptr<RugbyBase::IMatchTeamData>& side) {
    const auto* const handle = dynamic_cast<const RugbyBase::TeamDataHandle*>(side.get());
    return handle ? handle->Data.get() : nullptr;
}

using FrontEndWidgets::SetText;

}  // namespace

// ---- [Showing]

int32_t KitSelectTournament::PreviewRosterSlot(const TeamData& team, const bool forward) {
    // Looks for the first player of the wanted build in slots 1 to 14, or up to the end of a
    // shorter roster: 10 players stop the search at slot 9. Slot 0 is not tested, because it is
    // the answer when nobody matches. An empty roster also gives 0, so the caller still has to
    // check that the slot exists.
    const RugbyBase::PlayerData::PlayerBuild wanted = forward ? RugbyBase::PlayerData::PlayerBuild::Forward : RugbyBase::PlayerData::PlayerBuild::Back;
    // The size is cast to a signed type before 1 is taken off, so an empty roster gives -1 and the
    // loop does not run; unsigned arithmetic would wrap round.
    const int32_t last = std::min<int32_t>(14, static_cast<int32_t>(team.Roster.size()) - 1);
    for (int32_t slot = 1; slot <= last; ++slot) {
        const auto& player = team.Roster[static_cast<size_t>(slot)];
        if (player && player->BodyType == wanted) return slot;
    }
    return 0;
}

// Null until Show has built a match record, and also when the record holds no match, so callers
// have to test the result.
TeamData* KitSelectTournament::Side(const bool home) const {
    if (!_gameSetup || !_gameSetup->Match) return nullptr;
    return TeamOf(home ? _gameSetup->Match->HomeTeam : _gameSetup->Match->AwayTeam);
}

bool KitSelectTournament::Show() {
    // The previous record is dropped before anything can fail. If Show then returns false,
    // AdvancePressed finds no record and refuses, where it would otherwise launch the match from
    // an earlier visit.
    _gameSetup.reset();
    RugbyChampionshipBase* const championship = ActiveRugbyChampionship();
    if (!championship) {
        Engine::Log::Warning("Kit select needs an active competition.");
        return false;
    }
    const SettingsData& settings = SettingsData::Instance();
    const bool career = dynamic_cast<const Career*>(championship) != nullptr;
    const TournamentRunner* const runner = Runner.Get();
    const int32_t shortMatch = runner ? runner->MatchLengthOverrideSeconds : 0;
    // The career always plays its fixed length; a demonstration's short matches win over both.
    const int32_t length = shortMatch > 0 ? shortMatch : career ? kMatchLengths[1] : 0;
    MatchLaunch::GameSetUp setUp = MatchLaunch::BuildGameSetUp(*championship, settings, length, true);
    if (!setUp.Record) {
        Engine::Log::Error("Kit select could not set the match up: " + setUp.Error);
        return false;
    }
    _gameSetup = std::move(setUp.Record);
    MatchLaunch::MakeInGameBadges(*_gameSetup);

    // Any value other than Away marks the home side, so one marker is switched on and the other
    // off.
    const bool userAway = _gameSetup->Match->UserTeam == RugbyBase::MatchData::UserTeamSelection::Away;
    if (Engine::GameObject* const icon = UserHomeTeamIcon.Get()) icon->SetActive(!userAway);
    if (Engine::GameObject* const icon = UserAwayTeamIcon.Get()) icon->SetActive(userAway);
    ShowPanel(true);
    ShowPanel(false);

    // The first kits are the pair that does not clash.
    TeamData* const home = Side(true);
    TeamData* const away = Side(false);
    if (home && away) {
        RugbyBase::KitDataRef homeKit = home->HomeKit();
        RugbyBase::KitDataRef awayKit = away->AwayKit();
        // The kits go in as the usual pair, the home side's home kit and the away side's away kit.
        // ResolveKits may change them, and the two lines below turn the outcome into the 0 or 1
        // that ChooseKit takes.
        RugbyBase::KitClash::ResolveKits(*home, *away, homeKit, awayKit);
        // Both kits chosen first, so the preview is drawn once.
        ChooseKit(true, homeKit && homeKit != home->HomeKit() ? 1 : 0);
        // The away side gets 0 only if its home kit came back and its two kits really differ. If
        // both names refer to the same kit, the comparison alone would pick the home toggle, so
        // the extra test keeps the away one. A missing kit also leaves it at 1.
        ChooseKit(false, awayKit && awayKit == away->HomeKit() && away->HomeKit() != away->AwayKit() ? 0 : 1);
    }
    ShowPreview();
    return true;
}

void KitSelectTournament::ShowPanel(const bool home) {
    const TeamData* const team = Side(home);
    // Called even when the side has no team, so the card is updated in that case too; only the
    // ratings below need a team to work from.
    ShowTeam(home ? HomeTeam : AwayTeam, team);
    if (!team) return;
    using Ratings = RugbyBase::TeamDataExtensions;
    // The cast drops any fraction and does not round: a rating of 87.9 is shown as 87.
    SetText(home ? HomeForwardStat : AwayForwardStat, Engine::Format(Term("KitSelect/Forwards"), static_cast<int32_t>(Ratings::GetForwardsRating(*team))));
    SetText(home ? HomeBackStat : AwayBackStat, Engine::Format(Term("KitSelect/Backs"), static_cast<int32_t>(Ratings::GetBacksRating(*team))));
    SetText(home ? HomeOverallStat : AwayOverallStat, Engine::Format(Term("KitSelect/Overall"), static_cast<int32_t>(Ratings::GetOverallRating(*team))));
    SetText(home ? HomePackWeight : AwayPackWeight, Engine::Format(Term("KitSelect/PackWeight"), static_cast<int32_t>(Ratings::GetPackWeight(*team))));
}

// ---- [Kits]

void KitSelectTournament::DressSide(const bool home, const bool away) {
    // The two flags are independent: home picks the side and away picks the kit, so true with true
    // puts the home side in its away kit. Each call fills a new material, so a change of choice
    // does not write into one that is already in use elsewhere.
    TeamData* const team = Side(home);
    if (!team) return;
    const RugbyBase::KitDataRef kit = away ? team->AwayKit() : team->HomeKit();
    // The match dresses the side in this material, so the kit shown here is the kit worn.
    team->PopulateKitMaterial(std::make_shared<RugbyBase::KitMaterial>(), kit, kColourisedShader, kNonColourisedShader, true);
    // Recorded on the team held by the match record, so the choice travels with the record when it
    // is launched.
    team->ActiveKit = kit;
}

// Draws both sides from the stored kit flags even if only one has changed, so ChooseKit has to run
// before it.
void KitSelectTournament::ShowPreview() const {
    TeamPreviewPicture::ShowTeamsInKits(HomeTeam, Side(true), _homeKitAway, AwayTeam, Side(false), _awayKitAway);
}

void KitSelectTournament::SetHomeKit(const int32_t away) {
    // ChooseKit returns false while it is setting the toggles itself, which prevents a redraw for
    // such a call. Before Show has made a record the choice is still stored, but there are no
    // teams to draw.
    if (ChooseKit(true, away) && _gameSetup) ShowPreview();
}

void KitSelectTournament::SetAwayKit(const int32_t away) {
    if (ChooseKit(false, away) && _gameSetup) ShowPreview();
}

// Stores the choice, dresses the side and then sets its two toggles to opposite states. Picking
// the away shirt, for instance, gives the flag true, the home shirt toggle off and the away shirt
// toggle on.
bool KitSelectTournament::ChooseKit(const bool home, const int32_t away) {
    if (_settingToggles) return false;
    bool& chosenAway = home ? _homeKitAway : _awayKitAway;
    chosenAway = away != 0;
    DressSide(home, chosenAway);
    // Raised only while the toggles are being set, so that a change event arriving from them is
    // refused at the top and cannot start another choice. It has to be lowered again before
    // returning, or later clicks would be ignored.
    _settingToggles = true;
    if (Engine::UI::Toggle* const toggle = (home ? HomeHomeShirtToggle : AwayHomeShirtToggle).Get()) toggle->SetIsOnWithoutNotify(!chosenAway);
    if (Engine::UI::Toggle* const toggle = (home ? HomeAwayShirtToggle : AwayAwayShirtToggle).Get()) toggle->SetIsOnWithoutNotify(chosenAway);
    _settingToggles = false;
    return true;
}

// ---- [Advance]

bool KitSelectTournament::AdvancePressed() {
    RugbyChampionshipBase* const championship = ActiveRugbyChampionship();
    SceneLoader* const loader = SceneLoader::Instance();
    // The competition may have changed or ended since Show, so it is fetched again and tested
    // together with the record and the loader.
    if (!championship || !_gameSetup || !loader) {
        Engine::Log::Warning("Kit select has no match to launch.");
        return false;
    }
    const RugbyChampionshipData* const definition = championship->GetRugbySettings();
    Metrics::StartGame(definition ? std::string_view(definition->DisplayName) : std::string_view(), SettingsData::Instance().DifficultyIndex());
    // Shares the record and does not copy it, so the loader receives the teams as the kit choices
    // left them.
    const std::shared_ptr<RugbyBase::DirectorData> setUp = _gameSetup;
    // A refused launch returns before the energy step below, so it costs the career player
    // nothing.
    if (!loader->OnGoPressed(setUp)) return false;
    // Only a career match spends its energy; a tournament match only needs it.
    if (dynamic_cast<const Career*>(championship)) {
        if (EnergyController* const energy = Energy.Get()) energy->PlayGame();
    }
    return true;
}

// ---- [Building]

KitSelectTournament* CreateKitSelectTournament(Engine::GameObject* const parent, TournamentRunner* const runner, EnergyController* const energy) {
    Engine::GameObject* const root = FrontEndWidgets::Menu(parent, "Kit select");
    root->SetActive(false);  // shown by the hub's play button
    KitSelectTournament* const screen = root->AddComponent<KitSelectTournament>();
    screen->Runner = Engine::Ref<TournamentRunner>(runner);
    screen->Energy = Engine::Ref<EnergyController>(energy);
    Widgets::Label(root, "Title", 0.0f, 265.0f, 900.0f, Term("KitSelect/Title"), 30, TextAnchor::MiddleCenter);
    Widgets::Label(root, "Versus", 0.0f, 60.0f, 120.0f, Term("FrontEnd/Vs"), 26, TextAnchor::MiddleCenter);
    for (const bool home : {true, false}) {
        // The two halves mirror each other about the middle of the screen; everything for a side
        // is placed relative to this x.
        const float x = home ? -370.0f : 370.0f;
        ShownTeamWidgets& shown = home ? screen->HomeTeam : screen->AwayTeam;
        shown = FrontEndWidgets::TeamCard(root, home ? "Home team card" : "Away team card", x, 60.0f);
        // TeamCard returns a complete set of widgets, and this replaces its Name with the wider
        // label above the card. It has to follow the assignment of the card, which would overwrite
        // it.
        shown.Name = Engine::Ref<Engine::UI::Text>(Widgets::Label(root, home ? "Home team" : "Away team", x, 215.0f, 440.0f, "", 22, TextAnchor::MiddleCenter));
        Engine::GameObject* const icon = Widgets::Panel(root, home ? "User home" : "User away", x, 185.0f, 120.0f, 26.0f, Engine::Color(0.9f, 0.7f, 0.1f, 1.0f));
        Widgets::Label(icon, "Label", 0.0f, 0.0f, 120.0f, Term("KitSelect/You"), 16, TextAnchor::MiddleCenter);
        (home ? screen->UserHomeTeamIcon : screen->UserAwayTeamIcon) = Engine::Ref<Engine::GameObject>(icon);
        // Pointers to the screen's fields, so the loop below can store each label directly where
        // ShowPanel looks for it.
        const std::array<Engine::Ref<Engine::UI::Text>*, 4> stats = home ? std::array{&screen->HomeForwardStat, &screen->HomeBackStat, &screen->HomeOverallStat, &screen->HomePackWeight}
                                                                          : std::array{&screen->AwayForwardStat, &screen->AwayBackStat, &screen->AwayOverallStat, &screen->AwayPackWeight};
        for (size_t i = 0; i < stats.size(); ++i) {
            // Lays the four figures out two by two: i % 2 gives the column and i / 2 the row. The
            // last one, i = 3, goes 105 to the right of x and one row down, at -116.
            const float sx = x - 105.0f + 210.0f * static_cast<float>(i % 2);
            const float sy = -90.0f - 26.0f * static_cast<float>(i / 2);
            *stats[i] = Engine::Ref<Engine::UI::Text>(Widgets::Label(root, "Stat", sx, sy, 210.0f, "", 16, TextAnchor::MiddleCenter));
        }
        Engine::UI::Toggle* const homeShirt = Widgets::Toggle(root, "Home shirt", x - 80.0f, -160.0f, 150.0f, 40.0f, Term("KitSelect/HomeKit"), 18);
        Engine::UI::Toggle* const awayShirt = Widgets::Toggle(root, "Away shirt", x + 80.0f, -160.0f, 150.0f, 40.0f, Term("KitSelect/AwayKit"), 18);
        (home ? screen->HomeHomeShirtToggle : screen->AwayHomeShirtToggle) = Engine::Ref<Engine::UI::Toggle>(homeShirt);
        (home ? screen->HomeAwayShirtToggle : screen->AwayAwayShirtToggle) = Engine::Ref<Engine::UI::Toggle>(awayShirt);
        // Choosing the setter once lets the same two callbacks serve either side.
        const auto set = home ? &KitSelectTournament::SetHomeKit : &KitSelectTournament::SetAwayKit;
        // Only a toggle that goes on picks a kit: 0 from the home shirt, 1 from the away shirt.
        homeShirt->OnValueChanged.AddListener([screen, set](const bool on) { if (on) (screen->*set)(0); });
        awayShirt->OnValueChanged.AddListener([screen, set](const bool on) { if (on) (screen->*set)(1); });
    }
    Widgets::Button(root, "Back", -450.0f, -250.0f, 200.0f, 54.0f, Term("FrontEnd/Back"), 22)->OnClick.AddListener([] { FrontEndWidgets::NavigateBack(); });
    Widgets::Button(root, "Advance", 450.0f, -250.0f, 260.0f, 54.0f, Term("KitSelect/Advance"), 24)->OnClick.AddListener([screen] { screen->AdvancePressed(); });
    CreateEnergyDisplay(root, energy, 0.0f, -250.0f);
    root->SetActive(false);
    return screen;
}

// Either the runner or the hub may be null: without a hub its energy display is left out, and
// without a runner the screens are still built but not registered. BuildFrontEndMenus calls this
// while the runner is inactive, so these references are in place before it starts.
void BuildKitSelectAndEnergy(Engine::GameObject* const canvas, TournamentRunner* const runner, Engine::GameObject* const hub,
                             std::shared_ptr<IEnergyEconomy> economy) {
    Engine::GameObject* const object = Engine::GameObject::Create("Energy controller", canvas);
    EnergyController* const energy = object->AddComponent<EnergyController>();
    // Set before the kit select, the shop popup and the displays are created, since they are all
    // given this controller.
    energy->Economy = std::move(economy);
    KitSelectTournament* const kitSelect = CreateKitSelectTournament(canvas, runner, energy);
    EnergyShopPopup* const popup = CreateEnergyShopPopup(canvas, energy);
    // Top right of the hub, clear of its buttons.
    if (hub) CreateEnergyDisplay(hub, energy, 510.0f, 262.0f);
    if (!runner) return;
    runner->KitSelectMenu = Engine::Ref<Engine::GameObject>(kitSelect->GetGameObject());
    runner->Energy = Engine::Ref<EnergyController>(energy);
    runner->EnergyPopup = Engine::Ref<Engine::GameObject>(popup->GetGameObject());
}

}  // namespace Halyard
