/*
 * Assembles the front end's canvas: navigation, the application's menus, the bar with its title
 * and record, the error line, the popups and the settings button. Creation order matters twice:
 * navigation has to exist before the menus, which receive it, and later children draw over earlier
 * ones. The text widgets are mostly created empty and filled by the bar's Refresh, which runs at
 * start and on each language change. Refresh pulls the record from the front end's history and the
 * cloud statistics, and the error from the scene loader.
 */
#include "shell/FrontEndShell.h"

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "localisation/Localisation.h"
#include "players/PlayerAssets.h"
#include "players/TeamData.h"
#include "players/TeamList.h"
#include "saves/History.h"
#include "shell/BetterSceneLoader.h"
#include "shell/CloudInterface.h"
#include "shell/DummyGame.h"
#include "shell/FavouriteTeam.h"
#include "shell/MenuNavigation.h"
#include "shell/SceneLoader.h"
#include "shell/SettingsPopup.h"
#include "shell/ShellWidgets.h"
#include "ui/EventSystem.h"
#include "ui/Selectable.h"
#include "ui/Text.h"

namespace Halyard {

namespace {

using Engine::UI::TextAnchor;

// Falls back to the id written as digits when the team list or the team cannot be found, so the
// record line still has something to show.
std::string TeamName(const int32_t teamId) {
    if (const auto list = RugbyBase::PlayerAssets::LoadTeamList("teams/TeamList")) {
        if (const auto team = list->FindTeamById(teamId)) return team->FullTeamName;
    }
    return std::to_string(teamId);
}

// Keeps the bar's texts in the current language, and shows the last transition's error.
class FrontEndBar final : public Engine::Component {
public:
    Engine::Ref<Engine::UI::Text> Title, Record, Error, SettingsLabel;
    Engine::ListenerToken Language{};

    void Awake() override {
        // The listener captures this component directly, so its token is kept and OnDestroy
        // removes it; otherwise a later language change would call into a destroyed object.
        Language = Engine::Localisation::OnLanguageChanged().AddListener([this](const std::string&) { Refresh(); });
    }
    void OnDestroy() override { Engine::Localisation::OnLanguageChanged().RemoveListener(Language); }
    // The first fill waits for Start because the builder assigns the text references only after
    // adding this component.
    void Start() override { Refresh(); }
    void Refresh() {
        if (Engine::UI::Text* const text = Title.Get()) text->SetText(Engine::Localisation::GetTranslationOrKey("Shell/FrontEndTitle"));
        if (Engine::UI::Text* const text = SettingsLabel.Get()) text->SetText(Engine::Localisation::GetTranslationOrKey("Shell/Settings"));
        if (Engine::UI::Text* const text = Record.Get()) text->SetText(FrontEndRecordText());
        if (Engine::UI::Text* const text = Error.Get()) {
            const BetterSceneLoader* const loader = BetterSceneLoader::Instance();
            const std::string error = loader ? loader->LastError() : std::string();
            // No error gives an empty line. The term is not formatted in that case, since its
            // fixed wording would show with nothing after it.
            text->SetText(error.empty() ? std::string() : Engine::Localisation::FormatTerm("Shell/Error", error));
        }
    }
};

}  // namespace

std::string FrontEndRecordText() {
    const History& history = SceneLoader::FrontEndHistory();
    std::string text = Engine::Localisation::FormatTerm("Shell/Record", history.Played(), history.Won, history.Lost, history.Drawn,
                                                        history.PointsFor, history.PointsAgainst);
    const LifetimeStats& stats = CloudInterface::GetLifetimeStats();
    const auto international = stats.GetMostPlayedInternationalTeam();
    const auto club = stats.GetMostPlayedClubTeam();
    // Picks the kind of team with the higher count, and a tie goes to the international side: 5
    // against 5 shows the international team. With only one of them present that one is used; with
    // neither, `most` is empty and nothing is added.
    const auto most = !club || (international && international->Count >= club->Count) ? international : club;
    if (most) text += "   " + Engine::Localisation::FormatTerm("Shell/MostPlayed", TeamName(most->TeamId), most->Count);
    return text;
}

void BuildFrontEndShell(const std::string& /*version*/, const FrontEndMenusBuilder& menus, const bool dummyMatch) {
    // Keeps an event system that is already there, so building the front end does not add a second
    // one.
    if (!Engine::UI::EventSystem::Current()) Engine::GameObject::Create("EventSystem")->AddComponent<Engine::UI::EventSystem>();
    Engine::GameObject* const canvas = Widgets::FullScreenCanvas("Front-end bar", 10);
    FrontEndBar* const bar = canvas->AddComponent<FrontEndBar>();
    MenuNavigation* const navigation = canvas->AddComponent<MenuNavigation>();
    // The menus first, so the bar, the popups and the error line draw over them.
    Engine::GameObject* home = menus ? menus(canvas, navigation) : nullptr;
    // Reached when no builder was given and also when the builder returned null. After this block
    // `home` is set, which the navigation and the favourite popup below depend on.
    if (!home) {
        // Without menus of its own the front end's first menu is the application's set-up screen.
        home = Engine::GameObject::Create("Match set-up menu", canvas);
        home->SetTag("Menu");
    }
    Engine::GameObject* const strip = Widgets::Panel(canvas, "Strip", 0.0f, 325.0f, 4000.0f, 70.0f, Engine::Color(0.03f, 0.1f, 0.06f, 0.95f));
    bar->Title = Engine::Ref<Engine::UI::Text>(Widgets::Label(strip, "Title", -330.0f, 12.0f, 560.0f, "", 26, TextAnchor::MiddleLeft));
    bar->Record = Engine::Ref<Engine::UI::Text>(Widgets::Label(strip, "Record", -200.0f, -18.0f, 820.0f, "", 16, TextAnchor::MiddleLeft));
    Engine::UI::Text* const error =
        Widgets::Label(canvas, "Error", 0.0f, -330.0f, 1100.0f, "", 20, TextAnchor::MiddleCenter);
    // The line belongs to the canvas, not the strip, and stays empty until Refresh finds a failed
    // transition.
    error->SetColor(Engine::Color(1.0f, 0.45f, 0.35f, 1.0f));
    bar->Error = Engine::Ref<Engine::UI::Text>(error);
    FavouriteTeam* const favourite = CreateFavouriteTeamPopup(canvas);
    // The same menu serves as start and home, so both follow whatever the builder returned.
    navigation->StartMenu = Engine::Ref<Engine::GameObject>(home);
    navigation->HomeMenu = Engine::Ref<Engine::GameObject>(home);
    navigation->InitialPopupMenu = Engine::Ref<Engine::GameObject>(favourite->GetGameObject());
    navigation->CustomBackMenus = {Engine::Ref<Engine::GameObject>(favourite->GetGameObject())};
    navigation->DebugMenus = false;
    // Navigation and popup refer to each other, so these links can be made only once both exist.
    favourite->Navigation = Engine::Ref<MenuNavigation>(navigation);
    favourite->MainMenu = Engine::Ref<Engine::GameObject>(home);
    // Made after the first-run popup, so it draws above it when both are up.
    SettingsPopup* const popup = CreateSettingsPopup(canvas);
    Engine::UI::Button* const settings = Widgets::Button(strip, "Settings", 420.0f, 0.0f, 180.0f, 48.0f, "", 22);
    // The button brings its own text child. It was created empty, and keeping a reference lets
    // Refresh fill it and translate it again on a language change.
    bar->SettingsLabel = Engine::Ref<Engine::UI::Text>(settings->GetGameObject()->GetComponentInChildren<Engine::UI::Text>());
    // The plain pointer relies on popup and button living under the same canvas. The tab is set
    // before the popup is shown, so each press opens it on tab 0 whatever was open last.
    settings->OnClick.AddListener([popup] {
        popup->SetInitialSelectTab(0);
        popup->GetGameObject()->SetActive(true);
    });
#ifdef RUGBY_DEBUG_CHEATS
    // `dummyMatch` has an effect only in builds that define RUGBY_DEBUG_CHEATS; in others the flag
    // is accepted and ignored.
    if (dummyMatch) CreateDummyMatchButton(canvas);
#else
    (void)dummyMatch;
#endif
}

}  // namespace Halyard
