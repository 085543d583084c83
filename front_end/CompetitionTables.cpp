/*
 * Fills and builds the fixture list, the standings tables and the knockout bracket from the active
 * championship. The list and the tables work alike: a hidden template row is copied under a rows
 * parent, and SetRowData writes one fixture or team into the copy. A rebuild first destroys the
 * rows under that parent, so the templates have to stay outside it. StandingsTableSelector shows
 * the one layout that suits the league's size, while the bracket writes into labels made in
 * advance. The builders at the end add labels and columns in the order the filling code counts on.
 */
#include "front_end/CompetitionTables.h"

#include <algorithm>

#include "career/Career.h"
#include "championship/ChampionshipManager.h"
#include "engine/Format.h"
#include "engine/GameObject.h"
#include "front_end/FrontEndWidgets.h"
#include "league/Fixture.h"
#include "league/LeagueTable.h"
#include "localisation/Localisation.h"
#include "modes/RugbyChampionshipData.h"
#include "modes/PlayNow.h"
#include "modes/WorldCup.h"
#include "shell/MenuNavigation.h"
#include "shell/ShellWidgets.h"
#include "ui/Canvas.h"
#include "ui/Graphic.h"
#include "ui/Selectable.h"
#include "ui/RectTransform.h"
#include "ui/Text.h"
#include "ui/WidgetCopy.h"

namespace Halyard {

namespace {

using Championship::Fixture;
using Championship::IChampionship;
using Engine::UI::Text;
using Engine::UI::TextAnchor;

using FrontEndWidgets::SetText;

// An unset reference is skipped, so a row may lack a label.
void SetColour(const Engine::Ref<Text>& text, const Engine::Color& colour) {
    if (Text* const t = text.Get()) t->SetColor(colour);
}

// Finds the copy's counterpart of a widget the template refers to. Without this step a copied row
// would go on writing into the template's labels.
template <class T>
Engine::Ref<T> Remapped(const Engine::UI::CopyMap& map, const Engine::Ref<T>& ref) {
    return Engine::Ref<T>(map.Remap(ref.Get()));
}

// The mode's title; the career names its current competition as well.
std::string ModeTitle(const IChampionship& championship) {
    if (const auto* const career = dynamic_cast<const Career*>(&championship)) {
        const RugbyChampionshipData* const current = career->GetCurrentChampionshipDefinition();
        // The current competition may be null, which leaves the part after the dash empty.
        return Engine::Format("{0} - {1}", championship.GetDisplayName(), current ? current->GetDisplayName() : std::string());
    }
    return championship.GetDisplayName();
}

// A copy of the template row placed `index` rows below the parent's top.
template <class Row>
Row* AddRow(Engine::GameObject* const parent, Engine::GameObject* const rowTemplate, const int32_t index, const float rowHeight) {
    // The template is hidden, or lies in a hidden box, so the copy is switched on here. Only y is
    // changed: x stays the template's, and index 3 at a row height of 28 gives y -84. Callers use
    // the result without a null test, so the template has to carry a Row component.
    Engine::GameObject* const copy = Engine::UI::Instantiate(rowTemplate, parent);
    copy->SetActive(true);
    if (Engine::UI::RectTransform* const rect = copy->GetComponent<Engine::UI::RectTransform>()) {
        rect->SetAnchoredPosition({rect->AnchoredPosition().x, -rowHeight * static_cast<float>(index)});
    }
    return copy->GetComponent<Row>();
}

template <class Row>
void DestroyRows(Engine::GameObject* const parent) {
    // Rows are found by their component, so a list that mixes kinds, such as fixtures and headers,
    // needs one call for each kind.
    for (Row* const row : parent->GetComponentsInChildren<Row>(true)) {
        Engine::GameObject* const object = row->GetGameObject();
        // Switched off before the destroy, so the old rows are out of sight while new ones are
        // added in the same call.
        object->SetActive(false);
        Engine::Destroy(object);
    }
}

}  // namespace

// ---- [Fixture list]

void FixtureRow::SetRowData(const Fixture& fixture, const int32_t yourTeamId) {
    // Keeps the address of the fixture, not a copy, so it is good only as long as the championship
    // keeps that object.
    rowData = &fixture;
    if (fixture.IsPlayed()) {
        SetText(HomeScore, std::to_string(fixture.Teams[0].MatchPoints));
        SetText(AwayScore, std::to_string(fixture.Teams[1].MatchPoints));
        SetText(Versus, "-");
    } else {
        SetText(HomeScore, "");
        SetText(AwayScore, "");
        SetText(Versus, "V");
        // Both sides of a pre-empted fixture read n/a, and returning here keeps the team names
        // below from being written over them.
        if (fixture.IsPreEmpted()) {
            SetText(HomeTeam, "n/a");
            SetText(AwayTeam, "n/a");
            return;
        }
    }
    SetText(HomeTeam, Championship::ChampionshipManager::GetTeamName(fixture.HomeTeamId()));
    SetText(AwayTeam, Championship::ChampionshipManager::GetTeamName(fixture.AwayTeamId()));
    bool homeYours = false;
    bool awayYours = false;
    // A played match goes by the side stored in the fixture, an unplayed one by the user's team
    // id. A played row therefore keeps its highlight on the side the user had, even if yourTeamId
    // names another team by now.
    if (fixture.IsPlayed()) {
        homeYours = fixture.YourTeam == Championship::ChampConstants::YourTeamInMatch::First;
        awayYours = fixture.YourTeam == Championship::ChampConstants::YourTeamInMatch::Second;
    } else {
        homeYours = fixture.HomeTeamId() == yourTeamId;
        awayYours = fixture.AwayTeamId() == yourTeamId;
    }
    // Both colours are written, white for a side that is not the user's, so filling the same row
    // again removes an old highlight.
    SetColour(HomeTeam, homeYours ? HighlightColour : Engine::Color::white);
    SetColour(AwayTeam, awayYours ? HighlightColour : Engine::Color::white);
}

// The references copied here still point at this row's labels until RemapReferences moves them to
// the copy's. rowData is left out, as SetRowData gives each copy its own. A label added to the row
// has to be added to both methods.
Engine::Component* FixtureRow::CopyTo(Engine::GameObject& target) const {
    FixtureRow* const copy = target.AddComponent<FixtureRow>();
    copy->HomeTeam = HomeTeam;
    copy->HomeScore = HomeScore;
    copy->Versus = Versus;
    copy->AwayScore = AwayScore;
    copy->AwayTeam = AwayTeam;
    copy->HighlightColour = HighlightColour;
    return copy;
}

void FixtureRow::RemapReferences(const Engine::UI::CopyMap& map) {
    HomeTeam = Remapped(map, HomeTeam);
    HomeScore = Remapped(map, HomeScore);
    Versus = Remapped(map, Versus);
    AwayScore = Remapped(map, AwayScore);
    AwayTeam = Remapped(map, AwayTeam);
}

void HeaderRow::SetRowData(const std::string& text) { SetText(HeaderText, text); }

Engine::Component* HeaderRow::CopyTo(Engine::GameObject& target) const {
    HeaderRow* const copy = target.AddComponent<HeaderRow>();
    copy->HeaderText = HeaderText;
    return copy;
}

void HeaderRow::RemapReferences(const Engine::UI::CopyMap& map) { HeaderText = Remapped(map, HeaderText); }

void FixtureTable::ClearTable() {
    Engine::GameObject* const parent = TableParent.Get();
    // Without a template the rows could not be made again, so the old ones are left in place.
    if (!parent || !RowTemplate.Get()) return;
    DestroyRows<FixtureRow>(parent);
    DestroyRows<HeaderRow>(parent);
    // Update works out the list's height from this count, so it is reset together with the rows.
    rowCount_ = 0;
}

void FixtureTable::PopulateTable() {
    // Dropped before the early return and before the rows are destroyed, so Update cannot scroll
    // to a row of the earlier list.
    _focusRow = nullptr;
    Engine::GameObject* const parent = TableParent.Get();
    Engine::GameObject* const rowTemplate = RowTemplate.Get();
    IChampionship* const championship = FrontEndWidgets::ActiveChampionship();
    if (!parent || !rowTemplate || !championship) return;
    ClearTable();
    const MenuNavigation::NavigationType last = *MenuNavigation::LastOperation;
    // Arriving means the menu was opened directly or by going forwards. Only then does the list
    // return to its top and seek the user's next match; after other operations the scroll stays
    // where it was.
    const bool arriving = last == MenuNavigation::NavigationType::Direct || last == MenuNavigation::NavigationType::Forwards;
    if (Engine::UI::RectTransform* const rect = parent->GetComponent<Engine::UI::RectTransform>()) {
        // The list starts at its top; the scroll of an earlier build is undone.
        if (!scrollOriginKept_) scrollOrigin_ = rect->AnchoredPosition().y;
        // The origin is read on the first build only. Read again later, it could take a scrolled
        // position for the top.
        scrollOriginKept_ = true;
        if (arriving) rect->SetAnchoredPosition({rect->AnchoredPosition().x, scrollOrigin_});
    }
    SetText(GameModeTitle, ModeTitle(*championship));
    // Null when not arriving, which leaves _focusRow unset, so Update then does nothing.
    const Fixture* const focus = arriving ? championship->GetMyFixture() : nullptr;
    const int32_t you = championship->GetYourTeamId();
    // Counts the rows made, headers included, and not the fixtures looked at, so a null fixture
    // leaves no gap in the list.
    int32_t index = 0;
    if (dynamic_cast<const PlayNow*>(championship)) {
        // Play now's one round is its history: the latest match first.
        for (int32_t i = championship->GetNumberOfFixturesForRound(0) - 1; i >= 0; --i) {
            if (const Fixture* const fixture = championship->GetFixture(0, i)) {
                AddRow<FixtureRow>(parent, rowTemplate, index++, RowHeight)->SetRowData(*fixture, you);
            }
        }
        rowCount_ = index;
        return;
    }
    // The header template is optional; without it the rounds follow each other with no heading
    // between them.
    Engine::GameObject* const headerTemplate = HeaderTemplate.Get();
    for (int32_t round = 0; round < championship->GetNumberOfRounds(); ++round) {
        if (headerTemplate) AddRow<HeaderRow>(parent, headerTemplate, index++, RowHeight)->SetRowData(championship->GetRoundName(round));
        for (int32_t i = 0; i < championship->GetNumberOfFixturesForRound(round); ++i) {
            const Fixture* const fixture = championship->GetFixture(round, i);
            if (!fixture) continue;
            FixtureRow* const row = AddRow<FixtureRow>(parent, rowTemplate, index++, RowHeight);
            row->SetRowData(*fixture, you);
            // The match is found by address, so GetMyFixture and GetFixture have to return the
            // same object for it; an equal copy would not be recognised.
            if (focus && fixture == focus) _focusRow = Engine::Ref<Engine::UI::RectTransform>(row->GetComponent<Engine::UI::RectTransform>());
        }
    }
    rowCount_ = index;
}

void FixtureTable::Update() {
    Engine::UI::RectTransform* const focus = _focusRow.Get();
    if (!focus) return;
    // Cleared before the work, so the list is moved once and the user can scroll it afterwards.
    _focusRow = nullptr;
    // Centre the user's next fixture once, a frame after the list was built, within the list's
    // own extent (the first rows stay at the top, the last at the bottom).
    Engine::GameObject* const parent = TableParent.Get();
    Engine::UI::RectTransform* const rect = parent ? parent->GetComponent<Engine::UI::RectTransform>() : nullptr;
    if (!rect) return;
    const float listHeight = RowHeight * static_cast<float>(rowCount_);
    // A list shorter than the view has an overflow of 0, which keeps the list at its top and the
    // lower bound of the clamp from passing the upper one.
    const float overflow = std::max(0.0f, listHeight - VisibleHeight);
    // A row's y is minus its distance from the top, so these terms bring its middle to the middle
    // of the view. With rows of 28 in a view of 520, row 20 of 30 gives 560 - 260 + 14 = 314,
    // within the overflow of 840 - 520 = 320. Row 5 gives -106, which becomes 0, and row 29 gives
    // 566, which becomes 320.
    const float offset = std::clamp(-focus->AnchoredPosition().y - VisibleHeight * 0.5f + RowHeight * 0.5f, 0.0f, overflow);
    const Engine::Vector2 position = rect->AnchoredPosition();
    // The offset is added to the kept origin and not to the present position, so earlier scrolling
    // does not add up.
    rect->SetAnchoredPosition({position.x, scrollOrigin_ + offset});
}

// ---- [Standings]

void StandingsRow::SetRowData(const Championship::LeagueTeam& leagueTeam, const int32_t yourTeamId) {
    rowData = &leagueTeam;
    SetText(TeamName, Championship::ChampionshipManager::GetTeamName(leagueTeam.TeamId));
    // Position counts from 0 and is shown from 1.
    SetText(Position, std::to_string(leagueTeam.Position + 1));
    SetText(Played, std::to_string(leagueTeam.Played));
    SetText(Won, std::to_string(leagueTeam.Wins));
    SetText(Drawn, std::to_string(leagueTeam.Draws));
    SetText(Lost, std::to_string(leagueTeam.Loss));
    SetText(For, std::to_string(leagueTeam.PointsFor));
    SetText(Against, std::to_string(leagueTeam.PointsAgainst));
    SetText(Diff, std::to_string(leagueTeam.PointsDifference));
    SetText(Bonus, std::to_string(leagueTeam.BonusPoints));
    SetText(Points, std::to_string(leagueTeam.TablePoints));
    // The other rows keep the colour copied from the template. Nothing here takes the highlight
    // off again, which works because PopulateTable makes new rows on each build.
    if (leagueTeam.TeamId == yourTeamId) {
        if (Engine::UI::Image* const background = Background.Get()) background->SetColor(HighlightColour);
    }
}

Engine::Component* StandingsRow::CopyTo(Engine::GameObject& target) const {
    StandingsRow* const copy = target.AddComponent<StandingsRow>();
    copy->Position = Position;
    copy->TeamName = TeamName;
    copy->Played = Played;
    copy->Won = Won;
    copy->Drawn = Drawn;
    copy->Lost = Lost;
    copy->For = For;
    copy->Against = Against;
    copy->Diff = Diff;
    copy->Bonus = Bonus;
    copy->Points = Points;
    copy->Background = Background;
    copy->HighlightColour = HighlightColour;
    return copy;
}

void StandingsRow::RemapReferences(const Engine::UI::CopyMap& map) {
    // A label added to the row has to join this list as well as CopyTo. In a short layout For and
    // Against are not set, so they go through the map as null.
    for (Engine::Ref<Text>* const text : {&Position, &TeamName, &Played, &Won, &Drawn, &Lost, &For, &Against, &Diff, &Bonus, &Points}) {
        *text = Remapped(map, *text);
    }
    Background = Remapped(map, Background);
}

// Chooses which rows a table of limited height shows. A limit of 0 or less, or one that covers the
// whole league, gives all rows, and a negative position, used when the user is not in the league,
// gives the top ones.
StandingsTable::Window StandingsTable::RowWindow(const int32_t rowCount, const int32_t maximumRows, const int32_t yourPosition) {
    const int32_t rows = std::max(0, rowCount);
    if (maximumRows <= 0 || maximumRows >= rows) return {0, rows};
    if (yourPosition < 0) return {0, maximumRows};
    // An odd count puts the user's row in the middle.
    const int32_t count = (maximumRows - 1) | 1;
    // With a limit of 5 in a league of 10, position 5 gives rows 3 to 7. Position 0 gives -2,
    // raised to 0; position 9 gives 7, and as 7 + 5 passes the end the window moves back to 5. At
    // the edges the user's row leaves the middle, but the count stays. An even limit shows one row
    // less: 6 gives 5 | 1 = 5, and 4 gives 3 | 1 = 3.
    int32_t first = yourPosition - (maximumRows - 1) / 2;
    if (first < 0) {
        first = 0;
    } else if (first + count > rows) {
        // Cannot go below 0: count is at most maximumRows, which is smaller than rows by this
        // point.
        first = rows - count;
    }
    return {first, count};
}

void StandingsTable::ClearTable() {
    if (Engine::GameObject* const parent = TableParent.Get(); parent && RowTemplate.Get()) DestroyRows<StandingsRow>(parent);
}

void StandingsTable::PopulateTable() {
    Engine::GameObject* const parent = TableParent.Get();
    Engine::GameObject* const rowTemplate = RowTemplate.Get();
    IChampionship* const championship = FrontEndWidgets::ActiveChampionship();
    // A table that is not visible is not filled, so SetVisible has to come before this call, as it
    // does in SelectTable.
    if (!parent || !rowTemplate || !_isVisible || !championship) return;
    ClearTable();
    // The titles are written before the league is looked up, so a championship without this league
    // shows its titles over an empty table.
    SetText(Title, championship->GetLeagueName(_selectedLeague));
    SetText(ScreenTitle, ModeTitle(*championship));
    const Championship::LeagueBase* const league = championship->GetLeague(_selectedLeague);
    if (!league) return;
    const Championship::LeagueTeam* const yours = league->FindTeamById(championship->GetYourTeamId());
    const Window window = RowWindow(league->GetNumberOfRows(), MaximumRows, yours ? yours->Position : -1);
    const int32_t you = championship->GetYourTeamId();
    // Rows are placed by i and not by their place in the league, so a window that starts at row 3
    // still begins at the top of the table.
    for (int32_t i = 0; i < window.Count; ++i) {
        if (const Championship::LeagueTeam* const row = league->GetRow(window.First + i)) {
            AddRow<StandingsRow>(parent, rowTemplate, i, RowHeight)->SetRowData(*row, you);
        }
    }
}

Engine::GameObject* StandingsTable::GetDisplayParent() const {
    // The display parent can hold the headings as well as the rows, so it is preferred: hiding a
    // layout then takes its headings with it.
    if (Engine::GameObject* const display = DisplayParent.Get()) return display;
    return TableParent.Get();
}

void StandingsTable::SetVisible(const bool visible) {
    // Rows are removed only on the change from shown to hidden.
    if (_isVisible && !visible) ClearTable();
    _isVisible = visible;
    if (Engine::GameObject* const display = GetDisplayParent()) display->SetActive(visible);
}

// Picks the tightest layout that still holds the whole league. A limit of 0 means no limit, and a
// negative one marks a layout that cannot be used. With limits 4, 6 and 0, a league of 4 takes
// index 0, one of 5 takes index 1 and one of 12 takes index 2. The result is -1 when nothing fits.
int32_t StandingsTableSelector::ChooseLayout(const std::vector<int32_t>& maximumRows, const int32_t rowCount) {
    int32_t choice = -1;
    for (int32_t i = 0; i < static_cast<int32_t>(maximumRows.size()); ++i) {
        const int32_t limit = maximumRows[static_cast<size_t>(i)];
        if (limit < 0 || (limit != 0 && limit < rowCount)) continue;
        if (choice < 0) {
            choice = i;
            continue;
        }
        const int32_t current = maximumRows[static_cast<size_t>(choice)];
        // A real limit beats an unlimited one and a smaller limit beats a larger; equal limits
        // keep the earlier layout.
        if (limit > 0 && (current == 0 || limit < current)) choice = i;
    }
    return choice;
}

void StandingsTableSelector::SelectTable() {
    IChampionship* const championship = FrontEndWidgets::ActiveChampionship();
    if (!championship) return;
    const Championship::LeagueBase* const league = championship->GetLeague(0);
    // No league counts as no rows, which fits any limit of 0 or more, so the tightest layout is
    // shown without rows.
    const int32_t rowCount = league ? league->GetNumberOfRows() : 0;
    std::vector<int32_t> limits;
    limits.reserve(StandingsTables.size());
    // A missing table is entered as -1 instead of being left out, which keeps each index in step
    // with StandingsTables.
    for (const Engine::Ref<StandingsTable>& table : StandingsTables) limits.push_back(table.Get() ? table.Get()->MaximumRows : -1);
    const int32_t choice = ChooseLayout(limits, rowCount);
    // The layouts are switched before the chosen one is filled, as PopulateTable ignores a hidden
    // table. The call after the loop needs no null test, since a missing table has the limit -1
    // and cannot be the choice.
    for (size_t i = 0; i < StandingsTables.size(); ++i) {
        if (StandingsTable* const table = StandingsTables[i].Get()) table->SetVisible(static_cast<int32_t>(i) == choice);
    }
    if (choice >= 0) StandingsTables[static_cast<size_t>(choice)].Get()->PopulateTable();
}

// ---- [Knockout]

void KnockoutTree::PopulateTree() {
    if (IChampionship* const championship = FrontEndWidgets::ActiveChampionship()) {
        PopulateTree(*championship);
        return;
    }
    // Without a championship the bracket is wiped, so names from an earlier one do not stay.
    // Scores may be shorter than TeamNames, hence the test inside the loop.
    for (size_t i = 0; i < TeamNames.size(); ++i) {
        SetText(TeamNames[i], "");
        if (i < Scores.size()) SetText(Scores[i], "");
    }
}

void KnockoutTree::PopulateTree(IChampionship& championship) {
    // Goes through the labels in pairs, home then away, across the knockout rounds. In the menu
    // built below, a full bracket puts the quarter-finals in 0 to 7, the semi-finals in 8 to 11
    // and the final in 12 and 13.
    size_t slot = 0;
    SetText(GameModeTitle, championship.GetDisplayName());
    for (int32_t round = 0; round < championship.GetNumberOfRounds(); ++round) {
        if (!championship.IsKnockoutRound(round)) continue;
        for (int32_t i = 0; i < championship.GetNumberOfFixturesForRound(round); ++i) {
            const Fixture* const fixture = championship.GetFixture(round, i);
            // The sum is on the left because TeamNames.size() is unsigned: for an empty list,
            // size() - 1 would wrap round to a huge number.
            if (!fixture || slot + 1 >= TeamNames.size()) continue;  // no free pair: left out
            SetText(TeamNames[slot], Championship::ChampionshipManager::GetTeamName(fixture->HomeTeamId()));
            SetText(TeamNames[slot + 1], Championship::ChampionshipManager::GetTeamName(fixture->AwayTeamId()));
            // Scores are written only when both places of the pair exist. An unplayed match gets
            // blanks, which also removes an old result.
            if (slot + 1 < Scores.size()) {
                const bool played = fixture->IsPlayed();
                SetText(Scores[slot], played ? std::to_string(fixture->Teams[0].MatchPoints) : std::string());
                SetText(Scores[slot + 1], played ? std::to_string(fixture->Teams[1].MatchPoints) : std::string());
            }
            slot += 2;
        }
    }
    // Labels not reached are blanked, so a fuller bracket drawn earlier leaves nothing behind.
    for (; slot < TeamNames.size(); ++slot) {
        SetText(TeamNames[slot], "");
        if (slot < Scores.size()) SetText(Scores[slot], "");
    }
}

void HUBKnockoutMessage::OnEnable() {
    // Both messages are hidden before anything is decided, so a championship that is no World Cup,
    // or a round outside the three knockout stages, shows neither.
    if (Engine::GameObject* const in = InKnockoutStage.Get()) in->SetActive(false);
    if (Engine::GameObject* const out = OutOfKnockoutStage.Get()) out->SetActive(false);
    // The cast turns a null championship into null, so the one test below covers both no
    // competition and one of another kind.
    const auto* const worldCup = dynamic_cast<const WorldCup*>(FrontEndWidgets::ActiveChampionship());
    if (!worldCup) return;
    if (worldCup->GetFinalPosition() == 1) {
        // The World Cup ended with the user out in the pools.
        if (Engine::GameObject* const out = OutOfKnockoutStage.Get()) out->SetActive(true);
        return;
    }
    const int32_t round = worldCup->GetRound();
    // Rounds count from 0 and the group rounds come first, so round kGroupRounds is stage 0 and
    // the next is stage 1. The range test below keeps the index into the terms between 0 and 2.
    const int32_t stage = round - WorldCup::kGroupRounds;
    if (worldCup->IsKnockoutRound(round) && stage >= 0 && stage < 3) {
        if (Engine::GameObject* const in = InKnockoutStage.Get()) in->SetActive(true);
        SetText(Stage, Engine::Localisation::GetTranslationOrKey(_knockoutTerms[stage]));
    }
}

}  // namespace Halyard

// ---- [Screens]

namespace Halyard {

namespace {

const Engine::Color kTableRowColour{0.02f, 0.08f, 0.05f, 0.9f};
const Engine::Color kHeaderColour{0.05f, 0.2f, 0.12f, 0.95f};

using FrontEndWidgets::Term;

using FrontEndWidgets::TextRef;

// The standings columns: x from the row's centre, width, term of the column heading.
struct Column {
    float X, W;
    const char* Heading;
};
constexpr Column kPosition{-270.0f, 40.0f, "FrontEnd/ColumnPosition"};
constexpr Column kTeam{-130.0f, 220.0f, "FrontEnd/ColumnTeam"};
// Taken as centres, the columns meet without overlapping: Played runs from -10 to 30, Won from 30
// to 70, and Points ends at 340 + 20 = 360, the edge of a row 720 wide. Widening one means moving
// its neighbours. StandingsLayout relies on the order: entries 4 and 5 are the ones a short layout
// skips.
constexpr Column kNumbers[9] = {{10.0f, 40.0f, "FrontEnd/ColumnPlayed"},  {50.0f, 40.0f, "FrontEnd/ColumnWon"},
                                {90.0f, 40.0f, "FrontEnd/ColumnDrawn"},   {130.0f, 40.0f, "FrontEnd/ColumnLost"},
                                {175.0f, 50.0f, "FrontEnd/ColumnFor"},    {225.0f, 50.0f, "FrontEnd/ColumnAgainst"},
                                {270.0f, 40.0f, "FrontEnd/ColumnDiff"},   {305.0f, 30.0f, "FrontEnd/ColumnBonus"},
                                {340.0f, 40.0f, "FrontEnd/ColumnPoints"}};

// One layout of the table: its headings, its rows' parent and its template row (kept hidden
// outside the parent). A short layout leaves out the points for and against.
StandingsTable* StandingsLayout(Engine::GameObject* const parent, const char* const name, const int32_t maximumRows, const float y,
                                const float rowHeight, const bool allColumns) {
    Engine::GameObject* const display = Widgets::Box(parent, name, 0.0f, y, 720.0f, 40.0f)->GetGameObject();
    StandingsTable* const table = display->AddComponent<StandingsTable>();
    table->MaximumRows = maximumRows;
    table->RowHeight = rowHeight;
    // The box holds the headings, the rows and the template, so SetVisible acts on the whole
    // layout.
    table->DisplayParent = Engine::Ref<Engine::GameObject>(display);
    Engine::GameObject* const headings = Widgets::Panel(display, "Headings", 0.0f, 0.0f, 720.0f, 30.0f, kHeaderColour);
    Widgets::Label(headings, "Position", kPosition.X, 0.0f, kPosition.W, Term(kPosition.Heading), 15, TextAnchor::MiddleCenter);
    Widgets::Label(headings, "Team", kTeam.X, 0.0f, kTeam.W, Term(kTeam.Heading), 15, TextAnchor::MiddleLeft);
    for (int32_t i = 0; i < 9; ++i) {
        // The same test guards the row's labels below. The two have to agree, or a number would
        // have no heading.
        if (!allColumns && (i == 4 || i == 5)) continue;
        const Column& c = kNumbers[i];
        Widgets::Label(headings, "Heading", c.X, 0.0f, c.W, Term(c.Heading), 15, TextAnchor::MiddleCenter);
    }
    // One row height down, so row 0 comes directly under the headings. The template is a child of
    // display and not of this box, where DestroyRows would remove it with the old rows.
    Engine::GameObject* const rows = Widgets::Box(display, "Rows", 0.0f, -rowHeight, 720.0f, rowHeight)->GetGameObject();
    table->TableParent = Engine::Ref<Engine::GameObject>(rows);
    // The panel is 4 lower than the row height, which leaves a gap between rows: 40 high at a row
    // height of 44.
    Engine::GameObject* const row = Widgets::Panel(display, "Row template", 0.0f, 0.0f, 720.0f, rowHeight - 4.0f, kTableRowColour);
    StandingsRow* const standings = row->AddComponent<StandingsRow>();
    standings->Background = Engine::Ref<Engine::UI::Image>(row->GetComponent<Engine::UI::Image>());
    standings->Position = TextRef(Widgets::Label(row, "Position", kPosition.X, 0.0f, kPosition.W, "", 17, TextAnchor::MiddleCenter));
    standings->TeamName = TextRef(Widgets::Label(row, "Team", kTeam.X, 0.0f, kTeam.W, "", 17, TextAnchor::MiddleLeft));
    // Lists the labels in the order of kNumbers, since both arrays are read with the same i.
    Engine::Ref<Text>* const numbers[9] = {&standings->Played, &standings->Won,  &standings->Drawn, &standings->Lost,  &standings->For,
                                          &standings->Against, &standings->Diff, &standings->Bonus, &standings->Points};
    for (int32_t i = 0; i < 9; ++i) {
        if (!allColumns && (i == 4 || i == 5)) continue;
        const Column& c = kNumbers[i];
        *numbers[i] = TextRef(Widgets::Label(row, "Number", c.X, 0.0f, c.W, "", 17, TextAnchor::MiddleCenter));
    }
    // Hidden here because it lies in the display box itself; AddRow switches each copy on.
    row->SetActive(false);
    table->RowTemplate = Engine::Ref<Engine::GameObject>(row);
    return table;
}

FixtureTable* FixtureList(Engine::GameObject* const parent, const float x, const float y, const float w, const float h) {
    Engine::GameObject* const frame = Widgets::Panel(parent, "Fixtures", x, y, w, h, Engine::Color(0.0f, 0.0f, 0.0f, 0.25f));
    Engine::GameObject* const viewport = Widgets::Box(frame, "Viewport", 0.0f, 0.0f, w, h)->GetGameObject();
    // Clips the rows to the frame, as the list can be taller than the frame and is scrolled by
    // moving the rows box.
    viewport->AddComponent<Engine::UI::RectMask2D>();
    FixtureTable* const table = frame->AddComponent<FixtureTable>();
    table->RowHeight = 28.0f;
    // Update centres the focused row within this height, so it has to equal the viewport's.
    table->VisibleHeight = h;
    // The box's centre is half a row below the viewport's top: with h at 520 it is at 246, and row
    // 0 covers 232 to 260. The 28 and the 14 have to change together with RowHeight.
    Engine::GameObject* const rows = Widgets::Box(viewport, "Rows", 0.0f, h * 0.5f - 14.0f, w, 28.0f)->GetGameObject();
    table->TableParent = Engine::Ref<Engine::GameObject>(rows);
    Engine::GameObject* const templates = Widgets::Box(frame, "Templates", 0.0f, 0.0f, w, 28.0f)->GetGameObject();
    Engine::GameObject* const row = Widgets::Box(templates, "Fixture row", 0.0f, 0.0f, w, 28.0f)->GetGameObject();
    FixtureRow* const fixture = row->AddComponent<FixtureRow>();
    // With w at 500 the home name is centred at -155 and is 170 wide, so it ends at -70, clear of
    // the score that starts at -55. The away side mirrors this.
    fixture->HomeTeam = TextRef(Widgets::Label(row, "Home", -w * 0.25f - 30.0f, 0.0f, w * 0.5f - 80.0f, "", 16, TextAnchor::MiddleRight));
    fixture->HomeScore = TextRef(Widgets::Label(row, "Home score", -35.0f, 0.0f, 40.0f, "", 16, TextAnchor::MiddleRight));
    fixture->Versus = TextRef(Widgets::Label(row, "Versus", 0.0f, 0.0f, 30.0f, "", 16, TextAnchor::MiddleCenter));
    fixture->AwayScore = TextRef(Widgets::Label(row, "Away score", 35.0f, 0.0f, 40.0f, "", 16, TextAnchor::MiddleLeft));
    fixture->AwayTeam = TextRef(Widgets::Label(row, "Away", w * 0.25f + 30.0f, 0.0f, w * 0.5f - 80.0f, "", 16, TextAnchor::MiddleLeft));
    Engine::GameObject* const header = Widgets::Panel(templates, "Header row", 0.0f, 0.0f, w - 8.0f, 26.0f, kHeaderColour);
    header->AddComponent<HeaderRow>()->HeaderText = TextRef(Widgets::Label(header, "Round", 0.0f, 0.0f, w - 20.0f, "", 16, TextAnchor::MiddleCenter));
    // Hiding the box keeps both templates out of sight at once, and as it lies outside the rows
    // parent, ClearTable does not touch it.
    templates->SetActive(false);
    table->RowTemplate = Engine::Ref<Engine::GameObject>(row);
    table->HeaderTemplate = Engine::Ref<Engine::GameObject>(header);
    return table;
}

// Goes back through the navigation, unlike the hub's own Back button, which goes to the home menu.
void BackButton(Engine::GameObject* const root) {
    Widgets::Button(root, "Back", -500.0f, -280.0f, 200.0f, 50.0f, Term("FrontEnd/Back"), 22)->OnClick.AddListener([] {
        FrontEndWidgets::NavigateBack();
    });
}

}  // namespace

StandingsMenus CreateStandingsMenus(Engine::GameObject* const parent) {
    StandingsMenus menus;
    // The table and the fixture list side by side.
    Engine::GameObject* const league = FrontEndWidgets::Menu(parent, "League table menu");
    Engine::GameObject* const standings = Widgets::Box(league, "Standings", -265.0f, 0.0f, 720.0f, 600.0f)->GetGameObject();
    Text* const screenTitle = Widgets::Label(league, "Title", 0.0f, 295.0f, 900.0f, "", 28, TextAnchor::MiddleCenter);
    Text* const leagueName = Widgets::Label(standings, "League", 0.0f, 245.0f, 700.0f, "", 22, TextAnchor::MiddleLeft);
    // The three layouts lie at the same place, which works because the selector shows at most one.
    // Limits 4, 6 and 0 send a league of up to four teams to the first, five or six to the second
    // and a larger one to the third.
    StandingsTableSelector* const selector = standings->AddComponent<StandingsTableSelector>();
    // A short league in large rows with every column; a large one in narrow rows.
    for (StandingsTable* const table : {StandingsLayout(standings, "Four rows", 4, 200.0f, 44.0f, true),
                                        StandingsLayout(standings, "Six rows", 6, 200.0f, 40.0f, true),
                                        StandingsLayout(standings, "All rows", 0, 200.0f, 26.0f, false)}) {
        // The layouts share both title labels; only the visible one writes them, as PopulateTable
        // returns early for the others.
        table->Title = TextRef(leagueName);
        table->ScreenTitle = TextRef(screenTitle);
        selector->StandingsTables.emplace_back(table);
    }
    FixtureList(league, 370.0f, -10.0f, 500.0f, 520.0f);
    BackButton(league);
    league->SetActive(false);
    menus.LeagueTableMenu = league;

    // The bracket: quarter-finals, semi-finals and the final from left to right.
    Engine::GameObject* const knockout = FrontEndWidgets::Menu(parent, "Knockout tree menu");
    KnockoutTree* const tree = knockout->AddComponent<KnockoutTree>();
    tree->GameModeTitle = TextRef(Widgets::Label(knockout, "Title", 0.0f, 295.0f, 900.0f, "", 28, TextAnchor::MiddleCenter));
    struct Stage {
        const char* Term;
        float X;
        int32_t Fixtures;
        float Spacing;
    };
    // The spacing doubles from the quarter-finals to the semi-finals, so that each box sits midway
    // between the two to its left.
    const Stage stages[3] = {{"HUB/WCStage_QuaterFinal", -420.0f, 4, 130.0f}, {"HUB/WCStage_SemiFinal", 0.0f, 2, 260.0f}, {"HUB/WCStage_Final", 420.0f, 1, 0.0f}};
    for (const Stage& stage : stages) {
        Widgets::Label(knockout, "Stage", stage.X, 262.0f, 360.0f, Term(stage.Term), 20, TextAnchor::MiddleCenter);
        // Centres the column on y 0: four boxes 130 apart start at 195 and go on to 65, -65 and
        // -195. Two boxes 260 apart start at 130, midway between 195 and 65, and the single final
        // gives 0.
        const float top = stage.Spacing * 0.5f * static_cast<float>(stage.Fixtures - 1);
        for (int32_t i = 0; i < stage.Fixtures; ++i) {
            const float y = top - stage.Spacing * static_cast<float>(i);
            Engine::GameObject* const box = Widgets::Panel(knockout, "Fixture", stage.X, y, 360.0f, 76.0f, kTableRowColour);
            // The upper line is added first, so each pair is home then away, as PopulateTree
            // writes it. Stages, boxes and lines have to be built in this order, because
            // PopulateTree finds a label by its place in the list alone.
            for (const float rowY : {18.0f, -18.0f}) {
                tree->TeamNames.emplace_back(Widgets::Label(box, "Team", -30.0f, rowY, 280.0f, "", 18, TextAnchor::MiddleLeft));
                tree->Scores.emplace_back(Widgets::Label(box, "Score", 145.0f, rowY, 50.0f, "", 18, TextAnchor::MiddleRight));
            }
        }
    }
    HUBKnockoutMessage* const banner = knockout->AddComponent<HUBKnockoutMessage>();
    // This panel and the one for being knocked out share one spot; OnEnable shows at most one of
    // them.
    Engine::GameObject* const in = Widgets::Panel(knockout, "In knockout stage", 200.0f, -280.0f, 500.0f, 44.0f, kHeaderColour);
    banner->InKnockoutStage = Engine::Ref<Engine::GameObject>(in);
    banner->Stage = TextRef(Widgets::Label(in, "Stage", 0.0f, 0.0f, 480.0f, "", 20, TextAnchor::MiddleCenter));
    Engine::GameObject* const out = Widgets::Panel(knockout, "Out of knockout stage", 200.0f, -280.0f, 500.0f, 44.0f, kHeaderColour);
    Widgets::Label(out, "Message", 0.0f, 0.0f, 480.0f, Term("HUB/WCStage_KnockedOut"), 20, TextAnchor::MiddleCenter);
    banner->OutOfKnockoutStage = Engine::Ref<Engine::GameObject>(out);
    BackButton(knockout);
    // Hidden until the hub's ShowStandings navigates to it.
    knockout->SetActive(false);
    menus.KnockoutTreeMenu = knockout;
    return menus;
}

Engine::GameObject* CreateTablePreview(Engine::GameObject* const parent, const int32_t maximumRows) {
    StandingsTable* const table = StandingsLayout(parent, "Table preview", maximumRows, 62.0f, 30.0f, false);
    // The component sits on the display box itself, so the object returned carries the headings,
    // the rows and the template, and the hub can switch the whole preview with one call.
    return table->GetGameObject();
}

Engine::GameObject* CreateKnockoutPreview(Engine::GameObject* const parent) {
    Engine::GameObject* const root = Widgets::Box(parent, "Knockout preview", 0.0f, 20.0f, 660.0f, 120.0f)->GetGameObject();
    // The preview has the stage message only, not the bracket, and the same component serves both
    // places.
    HUBKnockoutMessage* const banner = root->AddComponent<HUBKnockoutMessage>();
    Engine::GameObject* const in = Widgets::Panel(root, "In knockout stage", 0.0f, 0.0f, 500.0f, 44.0f, kHeaderColour);
    banner->InKnockoutStage = Engine::Ref<Engine::GameObject>(in);
    banner->Stage = TextRef(Widgets::Label(in, "Stage", 0.0f, 0.0f, 480.0f, "", 20, TextAnchor::MiddleCenter));
    Engine::GameObject* const out = Widgets::Panel(root, "Out of knockout stage", 0.0f, 0.0f, 500.0f, 44.0f, kHeaderColour);
    Widgets::Label(out, "Message", 0.0f, 0.0f, 480.0f, Term("HUB/WCStage_KnockedOut"), 20, TextAnchor::MiddleCenter);
    banner->OutOfKnockoutStage = Engine::Ref<Engine::GameObject>(out);
    root->SetActive(false);  // drawn when the hub shows it
    return root;
}

}  // namespace Halyard
