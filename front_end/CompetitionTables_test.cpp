// The competition's lists and the match history: which rows of a league a windowed table shows,
// which layout a league's size picks, the knockout bracket's slots for a World Cup, the
// history's shares and rings, and the tables and history drawn from the active mode.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "championship/ChampionshipManager.h"
#include "engine/GameObject.h"
#include "engine/Loop.h"
#include "engine/World.h"
#include "front_end/CompetitionTables.h"
#include "front_end/HistoryScreens.h"
#include "league/Fixture.h"
#include "localisation/Localisation.h"
#include "modes/LeagueModes.h"
#include "modes/ModeAssets.h"
#include "modes/PlayNow.h"
#include "modes/WorldCup.h"
#include "saves/GameStateStore.h"
#include "saves/History.h"
#include "shell/MenuNavigation.h"
#include "shell/ShellWidgets.h"
#include "ui/Graphic.h"
#include "ui/RectTransform.h"
#include "ui/Text.h"

namespace {

using Championship::Fixture;
using Engine::GameObject;
using Halyard::StandingsTable;
using Window = StandingsTable::Window;

// RowWindow is a pure static function, so this runs without a scene. With a limit below the row
// count, an even limit loses one row, the window starts half its size above the user, and the
// start is then clamped to the table. For 10 rows, limit 8 and position 9, that gives 7 rows, a
// start of 9 - 3 = 6, pulled back to 3 so that rows 3 to 9 fill the window.
TEST(StandingsTableTest, AWindowCentresTheUsersRowAndStaysInsideTheTable) {
    // YourPosition and Window.First count from 0, while the notes beside the cases count rows from
    // 1.
    struct Case {
        int32_t Rows, Maximum, YourPosition;
        Window Expected;
    };
    // The limit is made odd only when there is a user row to centre on: limit 6 gives five rows
    // for position 0, but all six for position -1. An empty league must give an empty window, not
    // a negative start.
    const Case cases[] = {
        {10, 6, 0, {0, 5}},   // 1st: rows 1..5
        {10, 6, 9, {5, 5}},   // 10th: rows 6..10
        {10, 6, 4, {2, 5}},   // 5th: rows 3..7
        {10, 7, 4, {1, 7}},   // an odd limit is used whole
        {10, 8, 9, {3, 7}},   // an even one gives the odd count below it
        {10, 1, 6, {6, 1}},
        {10, 2, 6, {6, 1}},
        {10, 6, -1, {0, 6}},  // the user's team is not in this league: the first rows
        {10, 0, 4, {0, 10}},  // no limit
        {10, 10, 4, {0, 10}}, // a limit that holds every row
        {6, 12, 2, {0, 6}},
        {0, 6, -1, {0, 0}},
    };
    for (const Case& c : cases) {
        // EXPECT lets the remaining cases run after a mismatch, and the message carries the inputs
        // because the loop gives every case the same source line.
        EXPECT_EQ(StandingsTable::RowWindow(c.Rows, c.Maximum, c.YourPosition), c.Expected)
            << c.Rows << " rows, at most " << c.Maximum << ", user at " << c.YourPosition;
    }
}

TEST(StandingsTableTest, TheSmallestLimitedLayoutThatHoldsEveryRowIsChosen) {
    // The result is an index into this list, not a limit. Four teams fit both limited layouts and
    // the tighter one wins (index 2); five fit only the limit of 6 (index 1); twelve fit neither,
    // so the unlimited entry at index 0 is the fallback.
    const std::vector<int32_t> layouts = {0, 6, 4};
    EXPECT_EQ(Halyard::StandingsTableSelector::ChooseLayout(layouts, 4), 2);
    EXPECT_EQ(Halyard::StandingsTableSelector::ChooseLayout(layouts, 5), 1);
    EXPECT_EQ(Halyard::StandingsTableSelector::ChooseLayout(layouts, 12), 0);
    // Without an unlimited entry, a league too large for every limit has no layout, and -1 says
    // so.
    EXPECT_EQ(Halyard::StandingsTableSelector::ChooseLayout({6, 4}, 12), -1) << "nothing fits";
    // The -1 entry keeps its place in the list, so the indices after it still match the tables
    // they stand for.
    EXPECT_EQ(Halyard::StandingsTableSelector::ChooseLayout({-1, 0}, 3), 1) << "an unassigned layout is passed over";
}

// The two fills are cumulative while the percentages are separate shares. LostFill covers won plus
// lost: three won and one lost give 0.75 and then (3 + 1) / 4 = 1.0, yet the lost text is 25%.
TEST(HistoryScreensTest, SharesAndRingsOfTheResults) {
    struct Case {
        int32_t Won, Lost, Drawn;
        float WonFill, LostFill;
        const char *WonText, *LostText, *DrawnText;
    };
    // Each percentage is made whole on its own, so three equal results read 33% each and do not
    // add up to 100. With no games there is no total to divide by: the fills are fixed at 1 and 0
    // and the texts are dashes, unlike two draws, which give real zeros.
    const Case cases[] = {
        {3, 1, 0, 0.75f, 1.0f, "75%", "25%", "0%"},
        {1, 1, 1, 1.0f / 3.0f, 2.0f / 3.0f, "33%", "33%", "33%"},
        {0, 0, 0, 1.0f, 0.0f, "-", "-", "-"},
        {0, 0, 2, 0.0f, 0.0f, "0%", "0%", "100%"},
    };
    for (const Case& c : cases) {
        const Halyard::HistoryShares shares = Halyard::HistoryShares::Of(c.Won, c.Lost, c.Drawn);
        // Thirds have no exact float value, so the fills are compared with a tolerance and the
        // texts exactly.
        EXPECT_NEAR(shares.WonFill, c.WonFill, 1e-5f) << c.Won << c.Lost << c.Drawn;
        EXPECT_NEAR(shares.LostFill, c.LostFill, 1e-5f) << c.Won << c.Lost << c.Drawn;
        EXPECT_EQ(shares.WonPercent, c.WonText);
        EXPECT_EQ(shares.LostPercent, c.LostText);
        EXPECT_EQ(shares.DrawnPercent, c.DrawnText);
    }
}

// ---- [Drawn from the active mode]

class TablesTest : public ::testing::Test {
protected:
    // The reset comes first so that the manager and canvas are made in a fresh world. The language
    // is fixed because the tests compare drawn text with literals and translations.
    void SetUp() override {
        Engine::Reset();
        Engine::Localisation::SetCurrentLanguage("English");
        manager = GameObject::Create("Manager")->AddComponent<Championship::ChampionshipManager>();
        canvas = Halyard::Widgets::FullScreenCanvas("Front end", 0);
    }
    void TearDown() override { Engine::Reset(); }

    // Brings a mode to the point where its first match can be played, then makes it the active
    // one. Mode must be the type that the asset's definition creates, because the result of the
    // cast is used at once.
    template <class Mode>
    std::shared_ptr<Mode> Start(const char* asset, const int32_t yourTeam) {
        const auto definition = ModeAssets::LoadMode(asset);
        // EXPECT is used because the ASSERT macros return without a value, which a function
        // returning the mode cannot do.
        EXPECT_TRUE(definition) << definition.Error();
        auto mode = std::dynamic_pointer_cast<Mode>(definition->Definition->CreateChampionship());
        // The mode is given the store's address, so the store is a member of the fixture and lives
        // as long as the test body.
        mode->SetGameStateStore(&store);
        mode->SetDefaults();
        // The user's team and the championship flag are set after the defaults and before the
        // setup, so the defaults cannot replace them and the setup sees them.
        mode->SetYourTeamId(yourTeam);
        mode->SetChampMode(true);
        mode->SetupChampionship();
        mode->MatchPrepare();
        // The tables read the active championship when enabled, so it is handed over only once its
        // fixtures are set up.
        manager->SetActiveChampionship(mode);
        return mode;
    }
    // Plays the user's fixture of the current round and moves the mode on. The tries are given
    // from the user's point of view, with Teams[0] of the result as the user's side whether they
    // are at home or away.
    static void PlayRound(Championship::IChampionship& mode, const int32_t yourTries, const int32_t theirTries) {
        Fixture* const mine = mode.GetMyFixture();
        // A failed ASSERT leaves this helper only; the calling test carries on.
        ASSERT_NE(mine, nullptr);
        Championship::MatchYourResult result;
        result.Teams[0].Tries = yourTries;
        result.Teams[1].Tries = theirTries;
        EXPECT_TRUE(mine->SetYourMatchResult(result));
        // Completing the round comes before preparing the next match, so that a following call
        // finds the next round's fixture. The loops that call this repeatedly depend on it.
        mode.OnRoundComplete();
        mode.MatchPrepare();
    }
    // An unassigned text reads "?", which keeps a missing widget apart from one that was
    // deliberately blanked.
    static std::string TextOf(const Engine::Ref<Engine::UI::Text>& text) { return text.Get() ? std::string(text.Get()->GetText()) : "?"; }

    Championship::MemoryGameStateStore store;
    Championship::ChampionshipManager* manager = nullptr;
    GameObject* canvas = nullptr;
};

// The cup is played through the groups and one knockout round, so the bracket holds played
// fixtures, unplayed ones and a final whose teams are not yet known.
TEST_F(TablesTest, TheKnockoutTreeFillsAWorldCupsBracketInRoundOrder) {
    const auto cup = Start<WorldCup>("modes/WorldCup", 1);
    while (cup->GetChampStage() >= 1 && cup->GetChampStage() <= WorldCup::kGroupRounds) PlayRound(*cup, 9, 0);
    // Heavy wins in each group match should carry the user through; the rest of the test means
    // nothing if the cup is not in its knockout rounds here.
    ASSERT_TRUE(cup->IsKnockoutRound(cup->GetRound()));
    PlayRound(*cup, 5, 1);  // the quarter-final won

    GameObject* const root = GameObject::Create("Tree", canvas);
    Halyard::KnockoutTree* const tree = root->AddComponent<Halyard::KnockoutTree>();
    // Every label starts as "old", so a slot that PopulateTree fails to write or blank shows up.
    // The score list is two shorter than the name list, so the tree has to respect each list's own
    // length.
    for (int32_t i = 0; i < 16; ++i) {  // two slots more than the seven fixtures fill
        tree->TeamNames.emplace_back(Halyard::Widgets::Label(root, "Team", 0, 0, 100, "old", 10, Engine::UI::TextAnchor::MiddleLeft));
        if (i < 14) tree->Scores.emplace_back(Halyard::Widgets::Label(root, "Score", 0, 0, 100, "old", 10, Engine::UI::TextAnchor::MiddleLeft));
    }
    tree->PopulateTree(*cup);
    // The slot advances by two for each fixture across all rounds: quarter-finals take 0 to 7,
    // semi-finals 8 to 11 and the final 12 and 13.
    int32_t slot = 0;
    for (int32_t round = WorldCup::kKnockoutFirstRound; round < cup->GetNumberOfRounds(); ++round) {
        for (int32_t i = 0; i < cup->GetNumberOfFixturesForRound(round); ++i, slot += 2) {
            const Fixture* const fixture = cup->GetFixture(round, i);
            ASSERT_NE(fixture, nullptr);
            EXPECT_EQ(TextOf(tree->TeamNames[slot]), Championship::ChampionshipManager::GetTeamName(fixture->HomeTeamId())) << slot;
            EXPECT_EQ(TextOf(tree->TeamNames[slot + 1]), Championship::ChampionshipManager::GetTeamName(fixture->AwayTeamId())) << slot;
            // An unplayed fixture must show an empty score, not a zero that could pass for a
            // result.
            const std::string home = fixture->IsPlayed() ? std::to_string(fixture->Teams[0].MatchPoints) : "";
            EXPECT_EQ(TextOf(tree->Scores[slot]), home) << slot;
        }
    }
    ASSERT_EQ(slot, 14) << "four quarter-finals, two semi-finals and the final";
    EXPECT_NE(TextOf(tree->Scores[0]), "") << "the quarter-finals are played";
    EXPECT_EQ(TextOf(tree->Scores[8]), "") << "the semi-finals are not";
    EXPECT_EQ(TextOf(tree->TeamNames[14]), "");
    EXPECT_EQ(TextOf(tree->TeamNames[15]), "");

    // The banner names the stage the cup is in.
    ASSERT_EQ(cup->GetRound(), WorldCup::kGroupRounds + 1);
    GameObject* const preview = Halyard::CreateKnockoutPreview(canvas);
    auto* const banner = preview->GetComponent<Halyard::HUBKnockoutMessage>();
    // Activating the preview runs the banner's OnEnable, which reads the stage from the active
    // championship. One knockout round is done, so the second of its three terms is expected.
    preview->SetActive(true);
    EXPECT_TRUE(banner->InKnockoutStage.Get()->ActiveSelf());
    EXPECT_FALSE(banner->OutOfKnockoutStage.Get()->ActiveSelf());
    EXPECT_EQ(TextOf(banner->Stage), Engine::Localisation::GetTranslationOrKey("HUB/WCStage_SemiFinal"));

    // A bracket with room for five fixtures shows the first five and leaves the rest out.
    tree->TeamNames.resize(11);
    // Eleven is odd on purpose. Five fixtures use slots 0 to 9, and slot 10 has no partner for an
    // away side, so it is blanked instead of showing half of the second semi-final.
    tree->Scores.resize(11);
    tree->PopulateTree(*cup);
    EXPECT_EQ(TextOf(tree->TeamNames[8]), Championship::ChampionshipManager::GetTeamName(cup->GetFixture(WorldCup::kKnockoutFirstRound + 1, 0)->HomeTeamId()));
    EXPECT_EQ(TextOf(tree->TeamNames[10]), "");
}

// Checks that the drawn rows agree with RowWindow. Were the user last of six (position 5), a limit
// of 3 would start at 5 - 1 = 4, be pulled back to 3, and show positions 4, 5 and 6.
TEST_F(TablesTest, AWindowedTableShowsTheRowsAroundTheUserAndHighlightsTheirs) {
    const auto six = Start<SixNations>("modes/SixNations", 1);
    PlayRound(*six, 0, 6);  // the user loses heavily: low in the table
    GameObject* const root = Halyard::CreateTablePreview(canvas, 3);
    auto* const table = root->GetComponent<StandingsTable>();
    ASSERT_NE(table, nullptr);
    table->PopulateTable();
    const auto rows = table->TableParent.Get()->GetComponentsInChildren<Halyard::StandingsRow>();
    ASSERT_EQ(rows.size(), 3u);
    const Championship::LeagueBase* const league = six->GetLeague(0);
    const int32_t yourPosition = league->FindTeamById(1)->Position;
    const Window window = StandingsTable::RowWindow(league->GetNumberOfRows(), 3, yourPosition);
    int32_t highlighted = 0;
    for (size_t i = 0; i < rows.size(); ++i) {
        // The pointers are compared: a row refers to the league's own entry and holds no copy of
        // it.
        EXPECT_EQ(rows[i]->rowData, league->GetRow(window.First + static_cast<int32_t>(i)));
        EXPECT_EQ(TextOf(rows[i]->Position), std::to_string(window.First + static_cast<int32_t>(i) + 1));
        if (rows[i]->rowData->TeamId == 1) {
            ++highlighted;
            EXPECT_EQ(rows[i]->Background.Get()->Color(), rows[i]->HighlightColour);
        } else {
            // The other rows are checked too, since a table that highlighted everything would pass
            // the check on the user's row alone.
            EXPECT_NE(rows[i]->Background.Get()->Color(), rows[i]->HighlightColour);
        }
    }
    EXPECT_EQ(highlighted, 1);

    // Drawn again, the old rows go first; hidden, the table is emptied.
    table->PopulateTable();
    // A frame is run before counting so that removed rows are gone; six rows here would mean the
    // first three had stayed.
    Engine::Loop::RunFrame(1.0f / 30.0f);
    EXPECT_EQ(table->TableParent.Get()->GetComponentsInChildren<Halyard::StandingsRow>().size(), 3u);
    table->SetVisible(false);
    Engine::Loop::RunFrame(1.0f / 30.0f);
    // The search includes inactive objects, so rows that were merely switched off would be found.
    EXPECT_TRUE(table->TableParent.Get()->GetComponentsInChildren<Halyard::StandingsRow>(true).empty());
}

TEST_F(TablesTest, TheHistoryMenuShowsPlayNowsResultsAndItsBiggestWinAndLoss) {
    const auto playNow = Start<PlayNow>("modes/PlayNow", 1);
    // This is a reference to the mode's own save data, so later changes to it reach the screens
    // the next time they are filled.
    History& history = *playNow->SaveData.History;
    history.Won = 3;
    history.Lost = 1;
    history.PointsFor = 77;
    // The record holds the opponent's team id, then the user's score, then theirs. Both records
    // therefore read "30 - 10": the loss is stored as 10 and 30 and drawn with the winner first.
    history.BiggestWin = std::make_shared<History::RecordScore>(History::RecordScore{2, 30, 10});
    history.BiggestLoss = std::make_shared<History::RecordScore>(History::RecordScore{3, 10, 30});
    GameObject* const menu = Halyard::CreateHistoryMenu(canvas);
    auto* const screen = menu->GetComponent<Halyard::HistoryFullScreen>();
    menu->SetActive(true);
    const Halyard::HistoryView& view = screen->PlayNow;
    EXPECT_TRUE(view.View.Get()->ActiveSelf());
    EXPECT_FALSE(screen->AutumnInternational.View.Get()->ActiveSelf());
    EXPECT_EQ(TextOf(view.WonPercent), "75%");
    EXPECT_EQ(TextOf(view.LostPercent), "25%");
    EXPECT_EQ(TextOf(view.DrawnPercent), "0%");
    EXPECT_FLOAT_EQ(view.WonRadial.Get()->FillAmount(), 0.75f);
    EXPECT_FLOAT_EQ(view.LostRadial.Get()->FillAmount(), 1.0f);
    EXPECT_EQ(TextOf(view.GamesPlayed), "4");
    EXPECT_EQ(TextOf(view.TotalPoints), "77");
    EXPECT_TRUE(view.BiggestWin.Get()->ActiveSelf());
    EXPECT_FALSE(view.NoBiggestWin.Get()->ActiveSelf());
    EXPECT_EQ(TextOf(view.BiggestWinScore), "30 - 10");
    EXPECT_EQ(TextOf(view.BiggestLossScore), "30 - 10") << "their score first for a loss";
    EXPECT_EQ(TextOf(view.BiggestWinTeamName), Championship::ChampionshipManager::GetTeamName(2));

    // No games yet: full won ring, empty lost ring, dashes, and "none yet" for both results.
    history = History();
    // The menu is already active, so it is switched off and on again to make it refill from the
    // emptied history.
    menu->SetActive(false);
    menu->SetActive(true);
    EXPECT_EQ(TextOf(view.WonPercent), "-");
    EXPECT_FLOAT_EQ(view.WonRadial.Get()->FillAmount(), 1.0f);
    EXPECT_FLOAT_EQ(view.LostRadial.Get()->FillAmount(), 0.0f);
    EXPECT_TRUE(view.NoBiggestWin.Get()->ActiveSelf());
    EXPECT_TRUE(view.NoBiggestLoss.Get()->ActiveSelf());
    EXPECT_FALSE(view.BiggestWin.Get()->ActiveSelf());

    // The hub's preview draws the same counts.
    history.Won = 1;
    history.Lost = 1;
    history.Drawn = 1;
    Halyard::HistoryPanel* const panel = Halyard::CreateHistoryPanel(canvas, 0, 0);
    // The panel is filled by a direct call here. One result of each kind gives three games, 33%
    // drawn and a lost ring of (1 + 1) / 3.
    panel->PopulateInfo();
    EXPECT_EQ(TextOf(panel->GamesPlayed), "3");
    EXPECT_EQ(TextOf(panel->DrawnPercent), "33%");
    EXPECT_NEAR(panel->LostRadial.Get()->FillAmount(), 2.0f / 3.0f, 1e-5f);
}

TEST_F(TablesTest, AFixtureListHasRoundHeadersAndAPreEmptedFixtureReadsNotAvailable) {
    const auto six = Start<SixNations>("modes/SixNations", 1);
    PlayRound(*six, 3, 1);
    Halyard::StandingsMenus menus = Halyard::CreateStandingsMenus(canvas);
    menus.LeagueTableMenu->SetActive(true);
    auto* const list = menus.LeagueTableMenu->GetComponentInChildren<Halyard::FixtureTable>();
    ASSERT_NE(list, nullptr);
    const auto headers = list->TableParent.Get()->GetComponentsInChildren<Halyard::HeaderRow>();
    const auto rows = list->TableParent.Get()->GetComponentsInChildren<Halyard::FixtureRow>();
    ASSERT_EQ(static_cast<int32_t>(headers.size()), six->GetNumberOfRounds());
    EXPECT_EQ(TextOf(headers[0]->HeaderText), six->GetRoundName(0));
    // Six teams meeting once each make 6 * 5 / 2 = 15 fixtures. The last row therefore belongs to
    // a round not yet played, with "V" in place of the dash and no scores.
    ASSERT_EQ(rows.size(), 15u);
    EXPECT_EQ(TextOf(rows[0]->Versus), "-") << "round one is played";
    EXPECT_EQ(TextOf(rows[14]->Versus), "V");
    EXPECT_EQ(TextOf(rows[14]->HomeScore), "");

    // An existing row is given this fixture directly, which also shows that SetRowData replaces
    // what the row held before.
    Fixture preEmpted;
    preEmpted.SetPreEmpted();
    rows[14]->SetRowData(preEmpted, 1);
    EXPECT_EQ(TextOf(rows[14]->HomeTeam), "n/a");
    EXPECT_EQ(TextOf(rows[14]->AwayTeam), "n/a");
    EXPECT_EQ(TextOf(rows[14]->Versus), "V");

    // Six teams take the six-row layout, the others are hidden.
    const auto* const selector = menus.LeagueTableMenu->GetComponentInChildren<Halyard::StandingsTableSelector>();
    // The second layout's limit equals the number of teams, so it shows the league whole, with no
    // window around the user.
    ASSERT_EQ(selector->StandingsTables.size(), 3u);
    EXPECT_FALSE(selector->StandingsTables[0].Get()->IsVisible());
    EXPECT_TRUE(selector->StandingsTables[1].Get()->IsVisible());
    EXPECT_FALSE(selector->StandingsTables[2].Get()->IsVisible());
    EXPECT_EQ(selector->StandingsTables[1].Get()->TableParent.Get()->GetComponentsInChildren<Halyard::StandingsRow>().size(), 6u);
}

// LastOperation is shared by the whole program and decides whether the list scrolls to the user's
// fixture, so it is set before each activation and put back to Direct at the end.
TEST_F(TablesTest, TheFixtureListCentresTheUsersNextFixtureOnlyWhenArrivingAtIt) {
    const auto cup = Start<WorldCup>("modes/WorldCup", 1);
    for (int32_t i = 0; i < 3; ++i) PlayRound(*cup, 9, 0);
    Halyard::StandingsMenus menus = Halyard::CreateStandingsMenus(canvas);
    // The menu is still hidden, so the search has to include inactive objects. This allows the
    // starting position to be read before the list is first enabled.
    auto* const list = menus.LeagueTableMenu->GetComponentInChildren<Halyard::FixtureTable>(true);
    ASSERT_NE(list, nullptr);
    Engine::UI::RectTransform* const rows = list->TableParent.Get()->GetComponent<Engine::UI::RectTransform>();
    const float top = rows->AnchoredPosition().y;
    *Halyard::MenuNavigation::LastOperation = Halyard::MenuNavigation::NavigationType::Forwards;
    menus.LeagueTableMenu->SetActive(true);
    Engine::Loop::RunFrame(1.0f / 30.0f);
    const float scrolled = rows->AnchoredPosition().y;
    ASSERT_GT(scrolled, top) << "round four's fixture lies below the visible rows";
    const Fixture* const mine = cup->GetMyFixture();
    for (const Halyard::FixtureRow* const row : list->TableParent.Get()->GetComponentsInChildren<Halyard::FixtureRow>()) {
        if (row->rowData != mine) continue;
        // The row's place in the list, less the scroll, is near the middle of the visible part.
        const float fromTop = -row->GetComponent<Engine::UI::RectTransform>()->AnchoredPosition().y - (scrolled - top);
        // Rows stack downwards with negative y, so the negated position is the distance from the
        // top, and the scroll is taken off it. A row 700 down in a list scrolled by 440 sits at
        // 260, the middle of 520. One row's height of error is allowed.
        EXPECT_NEAR(fromTop, list->VisibleHeight * 0.5f, list->RowHeight);
    }

    // Back from a child screen, the list is rebuilt where it was.
    menus.LeagueTableMenu->SetActive(false);
    *Halyard::MenuNavigation::LastOperation = Halyard::MenuNavigation::NavigationType::Backwards;
    menus.LeagueTableMenu->SetActive(true);
    Engine::Loop::RunFrame(1.0f / 30.0f);
    // The comparison is exact because the kept position must be used again as it was, even though
    // the rows themselves were rebuilt.
    EXPECT_EQ(rows->AnchoredPosition().y, scrolled);
    *Halyard::MenuNavigation::LastOperation = Halyard::MenuNavigation::NavigationType::Direct;
}

}  // namespace
