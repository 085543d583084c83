/*
 * Builds two popups and a grid of nationality toggles, and fills them from the active career. The
 * Create functions lay out the widgets and store references to them in a component; that
 * component's OnEnable later reads the career and writes through those references. At season end,
 * the club's row in the table drives the statistics and the choice of message panel, while the
 * league definition supplies the names. Accepting a call-up changes and saves the career, and
 * choosing a nation writes to the edited player and then redraws the toggles. The career is looked
 * up afresh on every call, and without one the filling methods leave the widgets as they are.
 */
#include "front_end/CareerSeasonEnd.h"

#include <string>

#include "career/Career.h"
#include "career/CareerLeagueDefinition.h"
#include "career/CareerRegions.h"
#include "engine/Format.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "front_end/CareerWidgets.h"
#include "league/LeagueTable.h"
#include "players/TeamData.h"
#include "shell/MenuNavigation.h"
#include "shell/ShellWidgets.h"
#include "team_badges/TeamBadges.h"
#include "ui/Graphic.h"
#include "ui/Selectable.h"
#include "ui/Text.h"

namespace Halyard {

using CareerScreens::ActiveCareer;
using CareerScreens::Term;
using Engine::UI::TextAnchor;

// ---- [Season end]

SeasonEndPopup::Message SeasonEndPopup::ChooseMessage(const int32_t p, const int32_t n, const int32_t promotedClubs, const int32_t relegatedClubs) {
    // The tests run in a fixed order, and the first match wins where ranges overlap. With 12
    // clubs, 2 promoted and 2 relegated, position 0 gives PromotedChampions, 1 gives Promoted, 2
    // to 9 give MidTable, 10 gives Relegated and 11 gives RelegatedBottom.
    const bool promotes = promotedClubs > 0;
    const bool relegates = relegatedClubs > 0;
    if (p == 0) return promotes ? Message::PromotedChampions : Message::HighestChampions;
    // Second place has its own message only where nobody is promoted. This test precedes the one
    // for last place, so in such a league of two clubs position 1 counts as runner-up, not bottom.
    if (!promotes && p == 1) return Message::HighestRunnersUp;
    if (promotes && p < promotedClubs) return Message::Promoted;
    // Last place must be tested before the relegation range, which contains it too; the other way
    // round, RelegatedBottom would never be returned.
    if (p == n - 1) return relegates ? Message::RelegatedBottom : Message::LowestBottom;
    if (relegates) return p < n - relegatedClubs ? Message::MidTable : Message::Relegated;
    return Message::MidTable;
}

// Gives null for an empty reference as well as for a value outside the enum, so callers check the
// result. A new message needs a case here, or ShowPanel could neither show nor hide its panel by
// value.
Engine::GameObject* SeasonEndPopup::PanelOf(const Message message) const {
    switch (message) {
        case Message::PromotedChampions: return PromotedChampionsPanel.Get();
        case Message::Promoted: return PromotedPanel.Get();
        case Message::RelegatedBottom: return RelegatedBottomPanel.Get();
        case Message::Relegated: return RelegatedPanel.Get();
        case Message::MidTable: return MidTablePanel.Get();
        case Message::HighestChampions: return HighestChampionsPanel.Get();
        case Message::HighestRunnersUp: return HighestRunnersUpPanel.Get();
        case Message::LowestBottom: return LowestBottomPanel.Get();
    }
    return nullptr;
}

void SeasonEndPopup::PopulateInfo() {
    const Career* const career = ActiveCareer();
    if (!career) return;
    const Championship::LeagueBase* const table = career->GetLeague(0);
    const CareerLeagueDefinition* const league = career->GetCurrentLeagueDefinition();
    // A missing table and a club that is not in the table both end as a null row, so one test
    // below covers the two cases.
    const Championship::LeagueTeam* const row = table ? table->FindTeamById(career->GetYourClubTeamId()) : nullptr;
    if (row) {
        // All four arguments are of the same integer type, and losses come before draws; swapping
        // them would compile and show the wrong figures.
        PopulateStats(row->Played, row->Wins, row->Loss, row->Draws);
        // Position is used as a 0-based place. Without a league definition both club counts are 0,
        // which selects among the messages for a league with no promotion or relegation.
        ShowPanel(ChooseMessage(row->Position, table->GetNumberOfRows(), league ? league->PromotedClubs : 0, league ? league->RelegatedClubs : 0));
    } else {
        PopulateStats(0, 0, 0, 0);
    }
    // The names depend only on the definition, so they are filled even when the club has no row.
    if (league) PopulateText(*league);
}

// Writes the counts as given and derives the ring fills and percentages from them. Each text and
// image reference may be empty, in which case that widget is skipped.
void SeasonEndPopup::PopulateStats(const int32_t g, const int32_t won, const int32_t lost, const int32_t drawn) {
    const auto set = [](const Engine::Ref<Engine::UI::Text>& text, const std::string& value) {
        if (Engine::UI::Text* const t = text.Get()) t->SetText(value);
    };
    set(GamesPlayed, std::to_string(g));
    Engine::UI::Image* const wonRadial = WonRadial.Get();
    Engine::UI::Image* const lostRadial = LostRadial.Get();
    // Guards the divisions below: a season with no games shows dashes instead of percentages.
    if (g != 0) {
        // The rings overlap, so the lost ring is filled to the sum of both shares and the won ring
        // hides its first part. With 10 games, 6 won and 3 lost, the fills are 0.6 and 0.9, and
        // the last tenth shows the backing colour for the draw. The percentages use integer
        // division and round down, so 2 wins in 3 games read 66% and the three figures need not
        // add up to 100.
        const float wonFill = static_cast<float>(won) / static_cast<float>(g);
        if (wonRadial) wonRadial->SetFillAmount(wonFill);
        // The lost ring carries on where the won ring ends.
        if (lostRadial) lostRadial->SetFillAmount(wonFill + static_cast<float>(lost) / static_cast<float>(g));
        set(WonPercent, Engine::Format("{0}%", won * 100 / g));
        set(LostPercent, Engine::Format("{0}%", lost * 100 / g));
        set(DrawnPercent, Engine::Format("{0}%", drawn * 100 / g));
    } else {
        // With nothing played, the won ring is drawn full and the lost ring empty.
        if (wonRadial) wonRadial->SetFillAmount(1.0f);
        if (lostRadial) lostRadial->SetFillAmount(0.0f);
        set(WonPercent, "-");
        set(LostPercent, "-");
        set(DrawnPercent, "-");
    }
    set(Won, std::to_string(won));
    set(Lost, std::to_string(lost));
    set(Drawn, std::to_string(drawn));
}

void SeasonEndPopup::ShowPanel(Engine::GameObject* const panel) {
    // Every panel is switched off before the chosen one is switched on, since that one is among
    // them. The loop relies on the enum values running without gaps from 0 to LowestBottom, so a
    // message added after it needs a new upper bound. A null argument leaves all panels hidden.
    for (int32_t m = 0; m <= static_cast<int32_t>(Message::LowestBottom); ++m) {
        if (Engine::GameObject* const each = PanelOf(static_cast<Message>(m))) each->SetActive(false);
    }
    if (panel) panel->SetActive(true);
}

// Each name goes to a list of labels because several message panels show the same league. Labels
// on hidden panels are filled too, so the order of ShowPanel and this call does not matter.
void SeasonEndPopup::PopulateText(const CareerLeagueDefinition& league) {
    const auto fill = [](const std::vector<Engine::Ref<Engine::UI::Text>>& texts, const std::string& name) {
        for (const auto& text : texts) {
            if (Engine::UI::Text* const t = text.Get()) t->SetText(name);
        }
    };
    fill(CurrentLeagueName, league.GetDisplayName());
    // A league may lack a neighbour above or below; the labels for that neighbour then keep their
    // present text.
    if (league.PromotionLeague) fill(PromotionLeagueName, league.PromotionLeague->GetDisplayName());
    if (league.RelegationLeague) fill(RelegationLeagueName, league.RelegationLeague->GetDisplayName());
}

void SeasonEndPopup::OnConfirmClick() {
    if (MenuNavigation* const navigation = Navigation.Get()) navigation->PopupHideAll();
}

// ---- [Call-up]

void CareerInternationalPopup::Populate() {
    const Career* const career = ActiveCareer();
    if (!career) return;
    const auto national = career->GetTeamData(career->GetYourInternationalTeamId());
    if (!national) return;
    // The badge replaces the grey the flag panel was built with, and the colour is set to white so
    // that grey no longer tints it.
    if (Engine::UI::Image* const flag = Flag.Get()) {
        RugbyBase::TeamBadges::SetBadgeImage(*national, flag);
        flag->SetColor(Engine::Color::white);
    }
    if (Engine::UI::Text* const text = TeamName.Get()) text->SetText(RugbyBase::TeamDataExtensions::GetFullTeamName(*national));
}

void CareerInternationalPopup::OnConfirm() {
    if (Career* const career = ActiveCareer()) {
        // The call-up is applied before saving so that the saved career includes it. A failed save
        // is logged, and the popup still closes.
        career->ConfirmCallUp();
        if (!career->Save()) Engine::Log::Error("The career could not be saved after the call-up.");
    }
    if (MenuNavigation* const navigation = menuNavigation.Get()) {
        // The popups are hidden first, then the menu beneath is refreshed so it can show the
        // career after the call-up. This happens even when there is no active career.
        navigation->PopupHideAll();
        navigation->RefreshCurrentMenu();
    }
}

// ---- [Nationality]

void CareerSelectNationality::Populate() {
    Career* const career = ActiveCareer();
    const auto player = career ? career->GetEditPlayer(false) : nullptr;
    if (!player) return;
    for (const Lookup& link : ButtonLinks) {
        // Setting the state without notifying matters: each toggle's listener leads to
        // OnButtonClick, which calls Populate again, so a normal change would re-enter this loop.
        if (Engine::UI::Toggle* const toggle = link.Button.Get()) toggle->SetIsOnWithoutNotify(player->Nationality == link.Country);
    }
}

// Runs when a toggle goes on or off, but only a toggle that is now on changes the nationality.
// Pressing the nation already lit turns it off, writes nothing, and the Populate call lights it
// again. The index is a position in ButtonLinks, and one outside the list is ignored.
void CareerSelectNationality::OnButtonClick(const int32_t buttonIndex) {
    if (buttonIndex < 0 || buttonIndex >= static_cast<int32_t>(ButtonLinks.size())) return;
    const Lookup& link = ButtonLinks[static_cast<size_t>(buttonIndex)];
    const Engine::UI::Toggle* const toggle = link.Button.Get();
    if (toggle && toggle->IsOn()) SetSelectedNationality(link.Country);
    // One nation is lit: the one the player now has.
    Populate();
}

void CareerSelectNationality::SetSelectedNationality(const Championship::LeagueConstants::Region nationality) {
    Career* const career = ActiveCareer();
    if (const auto player = career ? career->GetEditPlayer(false) : nullptr) player->Nationality = nationality;
}

// ---- [Building]

SeasonEndPopup* CreateSeasonEndPopup(Engine::GameObject* const parent, MenuNavigation* const navigation) {
    const CareerScreens::PopupObjects popup = CareerScreens::Popup(parent, "Season end popup", 900.0f, 560.0f);
    Engine::GameObject* const panel = popup.Panel;
    // The component sits on the root, which Popup returns inactive, so its references are filled
    // in before the popup is shown.
    SeasonEndPopup* const seasonEnd = popup.Root->AddComponent<SeasonEndPopup>();
    seasonEnd->Navigation = Engine::Ref<MenuNavigation>(navigation);
    Widgets::Label(panel, "Title", 0.0f, 240.0f, 860.0f, Term("Career/SeasonEndedHeader"), 30, TextAnchor::MiddleCenter);
    // This heading is the first of five labels in CurrentLeagueName; the other four come from the
    // message panels below.
    seasonEnd->CurrentLeagueName.emplace_back(Widgets::Label(panel, "League", 0.0f, 200.0f, 860.0f, "", 22, TextAnchor::MiddleCenter));

    // The rings: the drawn share's colour behind, the lost ring over it, the won ring on top.
    Engine::GameObject* const rings = Widgets::Panel(panel, "Rings", -250.0f, 30.0f, 220.0f, 220.0f, Engine::Color(0.6f, 0.6f, 0.6f, 1.0f));
    // Both rings must share the same fill method and origin, because PopulateStats treats their
    // fills as angles measured from one starting point.
    const auto ring = [rings](const char* name, const Engine::Color colour) {
        Engine::UI::Image* const image = Widgets::Panel(rings, name, 0.0f, 0.0f, 220.0f, 220.0f, colour)->GetComponent<Engine::UI::Image>();
        image->SetType(Engine::UI::ImageType::Filled);
        image->SetFillMethod(Engine::UI::FillMethod::Radial360);
        image->SetFillOrigin(static_cast<int32_t>(Engine::UI::Origin360::Top));
        image->SetFillAmount(0.0f);
        return Engine::Ref<Engine::UI::Image>(image);
    };
    // The lost ring is created before the won ring so that the won ring is drawn over it. The
    // centre comes last and covers the middle, leaving a band 35 wide, from (220 - 150) / 2.
    seasonEnd->LostRadial = ring("Lost ring", Engine::Color(0.85f, 0.2f, 0.2f, 1.0f));
    seasonEnd->WonRadial = ring("Won ring", Engine::Color(0.2f, 0.8f, 0.3f, 1.0f));
    Engine::GameObject* const centre = Widgets::Panel(rings, "Centre", 0.0f, 0.0f, 150.0f, 150.0f, Engine::Color(0.03f, 0.1f, 0.06f, 1.0f));
    Widgets::Label(centre, "Played label", 0.0f, 25.0f, 140.0f, Term("Career/Played"), 16, TextAnchor::MiddleCenter);
    seasonEnd->GamesPlayed = Engine::Ref<Engine::UI::Text>(Widgets::Label(centre, "Played", 0.0f, -12.0f, 140.0f, "", 40, TextAnchor::MiddleCenter));

    // Pointers to members let one loop build each row and store its labels in the matching fields.
    // The colours repeat those of the rings and their backing, so the rows serve as the key to the
    // chart.
    const struct {
        const char* Name;
        const char* TermKey;
        Engine::Color Colour;
        Engine::Ref<Engine::UI::Text> SeasonEndPopup::*Count;
        Engine::Ref<Engine::UI::Text> SeasonEndPopup::*Percent;
    } lines[] = {{"Won", "Career/Won", Engine::Color(0.2f, 0.8f, 0.3f, 1.0f), &SeasonEndPopup::Won, &SeasonEndPopup::WonPercent},
                 {"Lost", "Career/Lost", Engine::Color(0.85f, 0.2f, 0.2f, 1.0f), &SeasonEndPopup::Lost, &SeasonEndPopup::LostPercent},
                 {"Drawn", "Career/Drawn", Engine::Color(0.6f, 0.6f, 0.6f, 1.0f), &SeasonEndPopup::Drawn, &SeasonEndPopup::DrawnPercent}};
    // The rows step down by 60, landing at 100, 40 and -20.
    float y = 100.0f;
    for (const auto& line : lines) {
        Widgets::Panel(panel, line.Name, -85.0f, y, 24.0f, 24.0f, line.Colour);
        Widgets::Label(panel, "Label", 10.0f, y, 140.0f, Term(line.TermKey), 20, TextAnchor::MiddleLeft);
        seasonEnd->*line.Count = Engine::Ref<Engine::UI::Text>(Widgets::Label(panel, "Count", 150.0f, y, 80.0f, "", 22, TextAnchor::MiddleCenter));
        seasonEnd->*line.Percent = Engine::Ref<Engine::UI::Text>(Widgets::Label(panel, "Percent", 240.0f, y, 100.0f, "", 22, TextAnchor::MiddleCenter));
        y -= 60.0f;
    }

    // One message panel per way the season can end; the league names fill their lines.
    const struct {
        Engine::Ref<Engine::GameObject> SeasonEndPopup::*Panel;
        const char* Name;
        const char* TermKey;
        std::vector<Engine::Ref<Engine::UI::Text>> SeasonEndPopup::*League;
    } messages[] = {{&SeasonEndPopup::PromotedChampionsPanel, "Promoted champions", "Career/SeasonPromotedChampions", &SeasonEndPopup::PromotionLeagueName},
                    {&SeasonEndPopup::PromotedPanel, "Promoted", "Career/SeasonPromoted", &SeasonEndPopup::PromotionLeagueName},
                    {&SeasonEndPopup::RelegatedBottomPanel, "Relegated bottom", "Career/SeasonRelegatedBottom", &SeasonEndPopup::RelegationLeagueName},
                    {&SeasonEndPopup::RelegatedPanel, "Relegated", "Career/SeasonRelegated", &SeasonEndPopup::RelegationLeagueName},
                    {&SeasonEndPopup::MidTablePanel, "Mid table", "Career/SeasonMidTable", &SeasonEndPopup::CurrentLeagueName},
                    {&SeasonEndPopup::HighestChampionsPanel, "Highest champions", "Career/SeasonHighestChampions", &SeasonEndPopup::CurrentLeagueName},
                    {&SeasonEndPopup::HighestRunnersUpPanel, "Highest runners up", "Career/SeasonHighestRunnersUp", &SeasonEndPopup::CurrentLeagueName},
                    {&SeasonEndPopup::LowestBottomPanel, "Lowest bottom", "Career/SeasonLowestBottom", &SeasonEndPopup::CurrentLeagueName}};
    // All eight boxes share one position, so at most one should be active at a time. They start
    // hidden, and ShowPanel later picks one. Each box adds its league label to the list its row
    // names, which gives the promotion and relegation lists two labels each.
    for (const auto& message : messages) {
        Engine::GameObject* const box = Widgets::Box(panel, message.Name, 0.0f, -150.0f, 860.0f, 70.0f)->GetGameObject();
        Widgets::Label(box, "Message", 0.0f, 14.0f, 860.0f, Term(message.TermKey), 22, TextAnchor::MiddleCenter);
        (seasonEnd->*message.League).emplace_back(Widgets::Label(box, "League", 0.0f, -18.0f, 860.0f, "", 20, TextAnchor::MiddleCenter));
        box->SetActive(false);
        seasonEnd->*message.Panel = Engine::Ref<Engine::GameObject>(box);
    }
    Widgets::Button(panel, "Confirm", 0.0f, -235.0f, 240.0f, 54.0f, Term("FrontEnd/Continue"), 22)->OnClick.AddListener([seasonEnd] {
        seasonEnd->OnConfirmClick();
    });
    return seasonEnd;
}

CareerInternationalPopup* CreateCareerInternationalPopup(Engine::GameObject* const parent, MenuNavigation* const navigation) {
    const CareerScreens::PopupObjects popup = CareerScreens::Popup(parent, "International call-up popup", 720.0f, 440.0f);
    Engine::GameObject* const panel = popup.Panel;
    CareerInternationalPopup* const callUp = popup.Root->AddComponent<CareerInternationalPopup>();
    callUp->menuNavigation = Engine::Ref<MenuNavigation>(navigation);
    Widgets::Label(panel, "Title", 0.0f, 175.0f, 680.0f, Term("Career/CallUpTitle"), 30, TextAnchor::MiddleCenter);
    Widgets::Label(panel, "Body", 0.0f, 130.0f, 680.0f, Term("Career/CallUpBody"), 19, TextAnchor::MiddleCenter);
    // The grey is a placeholder until Populate finds a national team and sets its badge.
    Engine::GameObject* const flag = Widgets::Panel(panel, "Flag", 0.0f, 25.0f, 130.0f, 130.0f, Engine::Color(0.3f, 0.3f, 0.3f, 1.0f));
    callUp->Flag = Engine::Ref<Engine::UI::Image>(flag->GetComponent<Engine::UI::Image>());
    callUp->TeamName = Engine::Ref<Engine::UI::Text>(Widgets::Label(panel, "Team", 0.0f, -75.0f, 680.0f, "", 26, TextAnchor::MiddleCenter));
    Widgets::Button(panel, "Confirm", 0.0f, -165.0f, 260.0f, 56.0f, Term("Career/AcceptCallUp"), 22)->OnClick.AddListener([callUp] {
        callUp->OnConfirm();
    });
    return callUp;
}

CareerSelectNationality* CreateNationalitySelector(Engine::GameObject* const parent, const float x, const float y,
                                                   const std::vector<Championship::LeagueConstants::Region>& nations) {
    constexpr int32_t kPerRow = 5;
    constexpr float kWidth = 130.0f, kHeight = 36.0f;
    // Rounds up so that a partly filled row still counts: 12 nations give (12 + 4) / 5 = 3 rows,
    // and an empty list gives 0.
    const int32_t rows = (static_cast<int32_t>(nations.size()) + kPerRow - 1) / kPerRow;
    Engine::GameObject* const root = Widgets::Box(parent, "Nationality", x, y, kPerRow * (kWidth + 6.0f), static_cast<float>(rows) * (kHeight + 6.0f))->GetGameObject();
    CareerSelectNationality* const selector = root->AddComponent<CareerSelectNationality>();
    for (size_t i = 0; i < nations.size(); ++i) {
        const int32_t column = static_cast<int32_t>(i) % kPerRow, row = static_cast<int32_t>(i) / kPerRow;
        // Centres the grid on the box. The columns run from -272 to 272 in steps of 136, and with
        // three rows the heights are 42, 0 and -42, the first row on top.
        const float tx = (static_cast<float>(column) - (kPerRow - 1) / 2.0f) * (kWidth + 6.0f);
        const float ty = ((static_cast<float>(rows) - 1.0f) / 2.0f - static_cast<float>(row)) * (kHeight + 6.0f);
        Engine::UI::Toggle* const toggle = Widgets::Toggle(root, "Nation", tx, ty, kWidth, kHeight, std::string(CareerRegions::Name(nations[i])), 15);
        const int32_t index = static_cast<int32_t>(i);
        // The captured index must match the entry pushed on the next line. Each pass adds exactly
        // one link, so it does; skipping a nation would break the match.
        toggle->OnValueChanged.AddListener([selector, index](bool) { selector->OnButtonClick(index); });
        selector->ButtonLinks.push_back({Engine::Ref<Engine::UI::Toggle>(toggle), nations[i]});
    }
    return selector;
}

}  // namespace Halyard
