/*
 * Lists the clubs' offers, carries a signing through to the saved career, and builds the popups
 * for both. Enabling the table empties it and starts a search if no offers are held; Update then
 * adds rows as offers arrive, until no more are expected. A row keeps its own offer, and its
 * button either signs at once or goes through the warning popup, which calls back into that row.
 * The active career is looked up again in each method that needs it, and without one the methods
 * leave it untouched.
 */
#include "front_end/CareerOffers.h"

#include "championship/ChampionshipManager.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "front_end/CareerWidgets.h"
#include "modes/Metrics.h"
#include "players/PlayerDataExtensions.h"
#include "players/TeamData.h"
#include "shell/MenuNavigation.h"
#include "shell/ShellServices.h"
#include "shell/ShellWidgets.h"
#include "team_badges/TeamBadges.h"
#include "ui/Graphic.h"
#include "ui/Selectable.h"
#include "ui/Text.h"

namespace Halyard {

using CareerScreens::ActiveCareer;
using Engine::UI::TextAnchor;

// ---- [Table]

void ContractOfferTable::OnEnable() {
    // Everything is reset because the popup can be shown again, and its rows are then rebuilt from
    // index 0. BeginSearch comes last: it may switch the busy indicator on, which the line hiding
    // it would otherwise undo.
    _waitingForOffers = true;
    _offersFound = 0;
    if (Engine::GameObject* const busy = BusyIndicator.Get()) busy->SetActive(false);
    ClearTable();
    BeginSearch();
}

void ContractOfferTable::Update() {
    if (!_waitingForOffers) return;
    PopulateTable();
    // PopulateTable clears the flag itself, so the busy indicator goes off in the same frame in
    // which the waiting ends.
    if (_waitingForOffers) return;
    if (Engine::GameObject* const busy = BusyIndicator.Get()) busy->SetActive(false);
}

void ContractOfferTable::ClearTable() {
    Engine::GameObject* const parent = TableParent.Get();
    // The same guard as in PopulateTable: old rows are removed only where new ones could be made.
    if (!parent || !RowTemplate) return;
    for (ContractOfferRow* const row : parent->GetComponentsInChildren<ContractOfferRow>(true)) Engine::Destroy(row->GetGameObject());
}

void ContractOfferTable::BeginSearch() {
    Career* const career = ActiveCareer();
    if (!career) return;
    const auto offers = career->GetContractOffers();
    // Offers already held are shown as they are, without a new search, even if there are fewer
    // than four.
    if (offers && !offers->empty()) return;
    if (Engine::GameObject* const busy = BusyIndicator.Get()) busy->SetActive(true);
    // The handle is kept so that PopulateTable can tell whether more offers may still come.
    _search = StartRoutine(career->ContractSearchAsync());
}

void ContractOfferTable::PopulateTable() {
    Career* const career = ActiveCareer();
    Engine::GameObject* const parent = TableParent.Get();
    if (!parent || !RowTemplate || !career) {
        _waitingForOffers = false;
        return;
    }
    // The search may end with fewer than four offers (or none): the table then stops waiting
    // rather than polling for offers that will never come.
    const bool searching = _search.IsRunning();
    // The held offers read in place: this runs every frame while waiting.
    const std::optional<std::vector<Career::ClubContract>>& held = career->SaveData->AvailableOffers;
    // A missing list and an empty one are treated alike: keep waiting while the search runs, give
    // up once it has ended.
    const std::vector<Career::ClubContract>* const offers = held && !held->empty() ? &*held : nullptr;
    if (!offers) {
        if (!searching) _waitingForOffers = false;
        return;
    }
    // Starts after the rows already shown, so a frame builds rows just for new arrivals: with two
    // shown and three held, only index 2 is made.
    for (int32_t i = _offersFound; i < static_cast<int32_t>(offers->size()); ++i) {
        ContractOfferRow* const row = RowTemplate(parent, i);
        if (!row) continue;
        row->SetRowData((*offers)[static_cast<size_t>(i)], MenuNavigationController.Get(), InternationalWarningPopup.Get());
        ++_offersFound;
    }
    // Three offers with the search running keep the table waiting; three with the search over, or
    // four in either case, end it.
    if (static_cast<int32_t>(offers->size()) < kNumberOfRowsExpected && searching) return;
    _waitingForOffers = false;
}

// ---- [Row]

void ContractOfferRow::SetRowData(const Career::ClubContract& contract, MenuNavigation* const navigation, ContractWarningPopup* const warningPopup) {
    // A copy, so the row does not depend on the offers list it was read from. It is stored before
    // the career check because OnAccept and OnAcceptConfirmed work from it.
    _rowData = contract;
    _nav = Engine::Ref<MenuNavigation>(navigation);
    _warningPopup = Engine::Ref<ContractWarningPopup>(warningPopup);
    const Career* const career = ActiveCareer();
    if (!career) return;
    const auto team = career->GetTeamData(contract.TeamId);
    if (Engine::UI::Image* const badge = TeamBadge.Get(); badge && team) {
        RugbyBase::TeamBadges::SetBadgeImage(*team, badge);
        // Replaces the grey that MakeRow gives the badge's panel.
        badge->SetColor(Engine::Color::white);
        if (NumericControl* const rating = TeamRating.Get()) {
            // The cast drops the fraction rather than rounding, so 78.9 shows as 78.
            rating->SetValue(static_cast<int32_t>(RugbyBase::TeamDataExtensions::GetOverallRating(*team)));
        }
    }
    if (Engine::UI::Text* const text = TeamName.Get()) text->SetText(Championship::ChampionshipManager::GetTeamName(contract.TeamId));
    if (Engine::UI::Text* const text = LeagueName.Get()) {
        text->SetText(CareerScreens::LeagueDisplayName(career->GetLeagueDefinition(contract.Country, contract.Tier)));
    }
}

void ContractOfferRow::OnAccept() {
    ContractWarningPopup* const popup = _warningPopup.Get();
    const Career* const career = ActiveCareer();
    const CareerDefinition* const definition = career ? career->Definition() : nullptr;
    // The team stays null without a career or a definition, so testing the team below also covers
    // the use of both inside the block.
    const auto team = definition ? career->GetTeamData(_rowData.TeamId) : nullptr;
    if (popup && team) {
        const auto nationality = career->GetCareerPlayer()->Nationality;
        // Both conditions must hold. For an Australian, whose nation requires the home league, an
        // English club brings up the warning and an Australian club is signed at once.
        if (definition->IsHomeLeagueRequired(nationality) && !RugbyBase::TeamDataExtensions::IsNationality(*team, nationality)) {
            // Filled before it is shown, and given this row so that confirming comes back to
            // OnAcceptConfirmed here.
            popup->SetPopupData(this, _rowData, _nav.Get());
            if (MenuNavigation* const navigation = _nav.Get()) navigation->PopupNavigateForward(popup->GetGameObject());
            return;
        }
    }
    OnAcceptConfirmed();
}

// Reached directly from OnAccept or from the warning, so both ways sign alike. The order matters:
// CheckStats reads the contract that AcceptContract has set, and the save comes after
// OnRoundComplete so that the stored career has the round completed.
void ContractOfferRow::OnAcceptConfirmed() {
    if (Career* const career = ActiveCareer()) {
        career->AcceptContract(_rowData);
        CheckStats(*career);
        career->OnRoundComplete();
        Engine::Log::Info("Save after accepting contract");
        // A failed save is only logged: the contract stands in memory and the popups still close.
        if (!career->Save()) Engine::Log::Error("The career could not be saved after accepting a contract.");
    }
    if (MenuNavigation* const navigation = _nav.Get()) {
        // Hiding comes first because refreshing the hub may raise its next popup, which a later
        // PopupHideAll would close again.
        navigation->PopupHideAll();
        navigation->RefreshCurrentMenu();
    }
}

// Call it after the contract is accepted, since the club's name comes from CurrentContract and not
// from a row. Without a scores service the achievement is skipped, but the event is still sent.
void ContractOfferRow::CheckStats(Career& career) {
    if (IPrimaryScoresService* const scores = ShellServices::PrimaryScoresService()) scores->CompleteAchievement("firstcontract");
    const RugbyBase::PlayerData& player = career.GetCareerPlayer()->CustomData;
    // The rating reported is the player's rating for the roster slot of his preferred position and
    // side.
    const int32_t slot = RugbyBase::PlayerDataExtensions::GetRosterIndex(player.PreferredPosition, player.PreferredSide);
    const float keyRating = RugbyBase::PlayerDataExtensions::RosterIndexRating(player, slot);
    Metrics::ContractSigned(Championship::ChampionshipManager::GetTeamName(career.SaveData->CurrentContract.TeamId), keyRating);
}

// ---- [Warning]

void ContractWarningPopup::SetPopupData(ContractOfferRow* const parent, const Career::ClubContract& contract, MenuNavigation* const navigation) {
    // One warning popup serves all the rows of the table, so each call replaces the parent and a
    // confirmation reaches the row that asked last.
    _parent = Engine::Ref<ContractOfferRow>(parent);
    _nav = Engine::Ref<MenuNavigation>(navigation);
    const Career* const career = ActiveCareer();
    if (!career) return;
    const auto club = career->GetTeamData(contract.TeamId);
    if (Engine::UI::Image* const logo = ClubLogo.Get(); logo && club) {
        RugbyBase::TeamBadges::SetBadgeImage(*club, logo);
        logo->SetColor(Engine::Color::white);
    }
    // An unknown club clears the text, so the name from an earlier warning does not remain.
    if (Engine::UI::Text* const text = ClubNameText.Get()) text->SetText(club ? RugbyBase::TeamDataExtensions::GetFullTeamName(*club) : std::string());
    if (Engine::UI::Text* const text = LocationText.Get()) {
        text->SetText(CareerScreens::LeagueDisplayName(career->GetLeagueDefinition(contract.Country, contract.Tier)));
    }
    const CareerDefinition* const definition = career->Definition();
    // The nation is represented by its elite team: that team's badge serves as the flag and its
    // full name as the nationality.
    const auto national = definition ? definition->GetInternationalEliteTeam(career->GetCareerPlayer()->Nationality) : nullptr;
    if (!national) return;
    if (Engine::UI::Image* const flag = NationalFlag.Get()) {
        RugbyBase::TeamBadges::SetBadgeImage(*national, flag);
        flag->SetColor(Engine::Color::white);
    }
    if (Engine::UI::Text* const text = NationalityText.Get()) text->SetText(RugbyBase::TeamDataExtensions::GetFullTeamName(*national));
}

// Does not close the popup itself; OnAcceptConfirmed hides all popups once the contract is signed.
void ContractWarningPopup::OnAccept() {
    if (ContractOfferRow* const parent = _parent.Get()) parent->OnAcceptConfirmed();
}

void ContractWarningPopup::OnCancel() {
    // Going back shows the offers popup again, and its OnEnable then rebuilds the rows from the
    // offers still held.
    if (MenuNavigation* const navigation = _nav.Get()) navigation->PopupNavigateBack(false);
}

// ---- [Building]

namespace {

constexpr float kRowHeight = 82.0f;

ContractOfferRow* MakeRow(Engine::GameObject* const parent, const int32_t index) {
    // Rows are 90 apart, 82 high with a gap of 8, so the four expected ones sit at 120, 30, -60
    // and -150. The last ends at -191, inside the 440 high box that reaches down to -220.
    const float y = 120.0f - static_cast<float>(index) * (kRowHeight + 8.0f);
    Engine::GameObject* const object = Widgets::Panel(parent, "Offer", 0.0f, y, 820.0f, kRowHeight, Engine::Color(0.05f, 0.18f, 0.1f, 1.0f));
    ContractOfferRow* const row = object->AddComponent<ContractOfferRow>();
    Engine::GameObject* const badge = Widgets::Panel(object, "Badge", -360.0f, 0.0f, 70.0f, 70.0f, Engine::Color(0.3f, 0.3f, 0.3f, 1.0f));
    row->TeamBadge = Engine::Ref<Engine::UI::Image>(badge->GetComponent<Engine::UI::Image>());
    // The labels start empty; SetRowData fills them once the row has been returned.
    row->TeamName = Engine::Ref<Engine::UI::Text>(Widgets::Label(object, "Club", -90.0f, 14.0f, 420.0f, "", 24, TextAnchor::MiddleLeft));
    row->LeagueName = Engine::Ref<Engine::UI::Text>(Widgets::Label(object, "League", -90.0f, -20.0f, 420.0f, "", 17, TextAnchor::MiddleLeft));
    row->TeamRating = Engine::Ref<NumericControl>(CareerScreens::CreateRadialBar(object, "Rating", 190.0f, 0.0f, 66.0f));
    // The raw pointer is held by a button under the row's own object, so the two are destroyed
    // together.
    Widgets::Button(object, "Sign", 330.0f, 0.0f, 130.0f, 50.0f, CareerScreens::Term("Career/Sign"), 20)->OnClick.AddListener([row] {
        row->OnAccept();
    });
    return row;
}

}  // namespace

ContractOfferTable* CreateContractOffersPopup(Engine::GameObject* const parent, MenuNavigation* const navigation) {
    using CareerScreens::Term;
    const CareerScreens::PopupObjects popup = CareerScreens::Popup(parent, "Contract offers popup", 900.0f, 520.0f);
    Engine::GameObject* const panel = popup.Panel;
    // The table sits on the popup's root, the object that is shown and hidden, so each showing
    // runs OnEnable.
    ContractOfferTable* const table = popup.Root->AddComponent<ContractOfferTable>();
    Widgets::Label(panel, "Title", 0.0f, 225.0f, 860.0f, Term("Career/ContractOffersTitle"), 30, TextAnchor::MiddleCenter);
    Widgets::Label(panel, "Intro", 0.0f, 188.0f, 860.0f, Term("Career/ContractOffersIntro"), 18, TextAnchor::MiddleCenter);
    table->TableParent = Engine::Ref<Engine::GameObject>(Widgets::Box(panel, "Rows", 0.0f, 0.0f, 860.0f, 440.0f)->GetGameObject());
    table->RowTemplate = MakeRow;
    table->MenuNavigationController = Engine::Ref<MenuNavigation>(navigation);
    // A box of its own lets one SetActive hide the searching text without touching the rows.
    Engine::GameObject* const busy = Widgets::Box(panel, "Busy", 0.0f, -225.0f, 860.0f, 40.0f)->GetGameObject();
    Widgets::Label(busy, "Searching", 0.0f, 0.0f, 860.0f, Term("Career/SearchingForOffers"), 20, TextAnchor::MiddleCenter);
    table->BusyIndicator = Engine::Ref<Engine::GameObject>(busy);

    // Made under the same parent as the offers popup and not inside it, because the offers popup
    // is inactive while the warning shows.
    const CareerScreens::PopupObjects warningPopup = CareerScreens::Popup(parent, "Contract warning popup", 720.0f, 440.0f);
    Engine::GameObject* const warningPanel = warningPopup.Panel;
    ContractWarningPopup* const warning = warningPopup.Root->AddComponent<ContractWarningPopup>();
    Widgets::Label(warningPanel, "Title", 0.0f, 180.0f, 680.0f, Term("Career/HomeLeagueWarningTitle"), 28, TextAnchor::MiddleCenter);
    Engine::GameObject* const logo = Widgets::Panel(warningPanel, "Club logo", -200.0f, 80.0f, 90.0f, 90.0f, Engine::Color(0.3f, 0.3f, 0.3f, 1.0f));
    warning->ClubLogo = Engine::Ref<Engine::UI::Image>(logo->GetComponent<Engine::UI::Image>());
    warning->ClubNameText = Engine::Ref<Engine::UI::Text>(Widgets::Label(warningPanel, "Club", 60.0f, 95.0f, 400.0f, "", 22, TextAnchor::MiddleLeft));
    warning->LocationText = Engine::Ref<Engine::UI::Text>(Widgets::Label(warningPanel, "Location", 60.0f, 62.0f, 400.0f, "", 17, TextAnchor::MiddleLeft));
    Engine::GameObject* const flag = Widgets::Panel(warningPanel, "Flag", -200.0f, -40.0f, 90.0f, 90.0f, Engine::Color(0.3f, 0.3f, 0.3f, 1.0f));
    warning->NationalFlag = Engine::Ref<Engine::UI::Image>(flag->GetComponent<Engine::UI::Image>());
    warning->NationalityText = Engine::Ref<Engine::UI::Text>(Widgets::Label(warningPanel, "Nation", 60.0f, -40.0f, 400.0f, "", 22, TextAnchor::MiddleLeft));
    Widgets::Label(warningPanel, "Body", 0.0f, -110.0f, 680.0f, Term("Career/HomeLeagueWarning"), 17, TextAnchor::MiddleCenter);
    Widgets::Button(warningPanel, "Cancel", -150.0f, -175.0f, 220.0f, 54.0f, Term("FrontEnd/Back"), 22)->OnClick.AddListener([warning] {
        warning->OnCancel();
    });
    Widgets::Button(warningPanel, "Confirm", 150.0f, -175.0f, 220.0f, 54.0f, Term("Career/Sign"), 22)->OnClick.AddListener([warning] {
        warning->OnAccept();
    });
    // PopulateTable hands this reference to each row; with it unset, OnAccept would sign without
    // asking.
    table->InternationalWarningPopup = Engine::Ref<ContractWarningPopup>(warning);
    return table;
}

}  // namespace Halyard
