/*
 * Checks how a board is cut down to the rows on show, how figures become text, and how the live
 * game screens show an event, a wait and their empty state. The first two tests call plain
 * functions; the others use a fixture that installs a recording scores service, loads the team
 * list and builds the menus on a new canvas. BoardOf derives ranks and points from the position,
 * so the expected rows can be read off the case table. The event test draws, redraws and then
 * waits on one screen, so its steps depend on their order.
 */
#include "front_end/LiveGameScreens.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "front_end/FrontEndTestSupport.h"
#include "front_end/LiveGame.h"
#include "players/PlayerAssets.h"
#include "players/TeamData.h"
#include "players/TeamList.h"
#include "shell/ShellServices.h"
#include "shell/ShellWidgets.h"
#include "shell/testing/ShellTesting.h"
#include "ui/Graphic.h"
#include "ui/Selectable.h"
#include "ui/Text.h"

namespace {

using Halyard::LiveGame::Board;
using Halyard::LiveGame::InfluencerRows;

// Entry i gets rank i and 100 - i points: the leader has 99, a fifth entry 95. TopScoreCount
// covers just the entries made here, so ranks that a test appends later are not counted in it.
Board BoardOf(const int32_t entries, const std::optional<int64_t> mine) {
    Board board;
    for (int32_t i = 1; i <= entries; ++i) board.Scores.push_back({i, 0, "Player " + std::to_string(i), 100.0 - i});
    board.MyRank = mine;
    board.TopScoreCount = entries;
    return board;
}

// The rows as text: each entry's rank ("*" marks the user's), "gap" for the gap row.
std::string Rows(const Board& board, const int32_t limit) {
    std::string text;
    for (const Halyard::LiveGame::InfluencerRow& row : InfluencerRows(board, limit)) {
        if (!text.empty()) text += ' ';
        // Entry is an index into Scores, not a rank, and it is not read for a gap row.
        text += row.Gap ? std::string("gap") : std::to_string(board.Scores[row.Entry].Rank) + (row.Mine ? "*" : "");
    }
    return text;
}

// The limit counts entries and leaves out the gap row: twelve entries with a limit of 10 give ten
// ranks plus the gap. The gap needs a fourth entry to separate from the first three. A user's rank
// equal to the limit, such as 6 of 6, still belongs to the straight list; a rank beyond it makes
// the second part start at his own row.
TEST(LiveGameScreensTest, BoardsListTheFirstThreeAGapRowAndTheUsersPlace) {
    struct Case {
        int32_t entries;
        std::optional<int64_t> mine;
        int32_t limit;
        const char* rows;
    } const cases[] = {
        {5, 2, 6, "1 2* 3 gap 4 5"},
        {2, std::nullopt, 6, "1 2"},
        {3, 3, 6, "1 2 3*"},
        {4, std::nullopt, 6, "1 2 3 gap 4"},
        {12, std::nullopt, 10, "1 2 3 gap 4 5 6 7 8 9 10"},
        {8, 6, 6, "1 2 3 gap 4 5 6*"},
        // Below the limit: his own row and the two after it, those that exist.
        {12, 9, 6, "1 2 3 gap 9* 10 11"},
        {12, 12, 10, "1 2 3 gap 12*"},
        {0, std::nullopt, 6, ""},
    };
    for (const Case& c : cases) EXPECT_EQ(Rows(BoardOf(c.entries, c.mine), c.limit), c.rows) << c.entries << " entries, limit " << c.limit;
    // A board that holds the top rows and the user's neighbourhood: found by his rank.
    Board sparse = BoardOf(3, 40);
    // Rank 40 ends up at index 4, after 39, so rank minus one would point far past the seven
    // entries. Rank 39 is on the board but not listed, since the second part starts with the user.
    for (const int64_t rank : {39, 40, 41, 42}) sparse.Scores.push_back({rank, 0, "", 1.0});
    EXPECT_EQ(Rows(sparse, 6), "1 2 3 gap 40* 41 42");
}

TEST(LiveGameScreensTest, PercentagesPlacesAndTimesAsShown) {
    using namespace Halyard::LiveGame;
    EXPECT_EQ(WinPercentage(3, 4), 75);
    EXPECT_EQ(WinPercentage(1, 4), 25);
    EXPECT_EQ(WinPercentage(2, 0), 0);
    EXPECT_EQ(WinPercentage(0, 4), 0);
    EXPECT_NEAR(AwayBalance(3, 1, 60, 20, 4, 4), 0.1f, 1e-6f);
    for (const int64_t rank : {1, 2, 3}) EXPECT_TRUE(IsTopThree(rank));
    for (const std::optional<int64_t> rank : {std::optional<int64_t>(), std::optional<int64_t>(0), std::optional<int64_t>(4)}) EXPECT_FALSE(IsTopThree(rank));
    // Two days plus 3725 seconds, which is 1 hour, 2 minutes and 5 seconds. A time already past
    // reads as zero, not as a negative one.
    EXPECT_EQ(CountdownText(std::chrono::seconds(2 * 86400 + 3725)), "02:01:02:05");
    EXPECT_EQ(CountdownText(std::chrono::seconds(-5)), "00:00:00:00");
    EXPECT_EQ(RankText(0), "-");
    EXPECT_EQ(RankText(4), "4");
    EXPECT_EQ(PointsText(1234.0), "1234");
    EXPECT_EQ(PointsText(12.5), "12.5");
}

class LiveGamesScreenTest : public Halyard::Testing::FrontEndTest {
protected:
    void SetUp() override {
        FrontEndTest::SetUp();
        Halyard::ShellServices::SetPrimaryScoresService(&scores);
        const auto list = RugbyBase::PlayerAssets::LoadTeamList("teams/TeamList");
        // A fatal failure in SetUp skips the test body, so the tests can use teams and menus
        // without checking them first.
        ASSERT_TRUE(list);
        teams = std::make_shared<const RugbyBase::TeamList>(*list);
        canvas = Halyard::Widgets::FullScreenCanvas("Front end", 0);
        menus = Halyard::CreateLiveGameMenus(canvas, teams, nullptr);
    }
    void TearDown() override {
        // The recorder is a member of the fixture, so the service is unset before it is destroyed.
        Halyard::ShellServices::SetPrimaryScoresService(nullptr);
        FrontEndTest::TearDown();
    }
    // An unset reference reads as "?", so a missing label fails a comparison instead of crashing
    // the test.
    static std::string TextOf(const Engine::Ref<Engine::UI::Text>& text) { return text.Get() ? text.Get()->GetText() : std::string("?"); }

    ShellTesting::RecordingScores scores;
    std::shared_ptr<const RugbyBase::TeamList> teams;
    Engine::GameObject* canvas = nullptr;
    Halyard::LiveGameMenus menus;
};

TEST_F(LiveGamesScreenTest, TheEventViewShowsBothSidesTheirSharesAndBoards) {
    Halyard::LiveGames& screen = *menus.Current;
    screen.GetGameObject()->SetActive(true);
    Halyard::LiveGame::EventView view;
    view.Home = teams->Teams[0];
    view.Away = teams->Teams[1];
    view.HomeWins = 3, view.HomeGames = 4, view.HomePoints = 60;
    view.AwayWins = 1, view.AwayGames = 4, view.AwayPoints = 20;
    view.HomeBoard = BoardOf(5, 2);
    view.HomeBoard.Scores[0].UserName = "<b>Bold</b>";
    view.HomeBoard.Scores[0].Context = teams->Teams[2]->TeamId;
    view.AwayBoard = BoardOf(2, std::nullopt);
    screen.ShowEvent(view);

    EXPECT_EQ(TextOf(screen.HomeWinPercentage), "75%");
    EXPECT_EQ(TextOf(screen.AwayWinPercentage), "25%");
    EXPECT_NEAR(screen.HomeWinRadial.Get()->FillAmount(), 0.75f, 1e-6f);
    EXPECT_NEAR(screen.CurrentGameRadialAway.Get()->FillAmount(), 0.1f, 1e-6f);
    EXPECT_EQ(TextOf(screen.HomeTeamName), RugbyBase::TeamDataExtensions::GetFullTeamName(*teams->Teams[0]));
    EXPECT_TRUE(screen.InfluencersCanvas.Get()->ActiveSelf());
    EXPECT_FALSE(screen.NoLiveGamesAvailableCanvas.Get()->ActiveSelf());

    // Home: 1, 2 (the user's, lit), 3, the gap row, 4, 5; away: two rows.
    const auto& home = screen.HomeInfluencers().Rows;
    ASSERT_EQ(home.size(), 6u);
    EXPECT_EQ(screen.AwayInfluencers().Rows.size(), 2u);
    // The gap row is a row object without InfluencerDetails, so code that walks Rows has to expect
    // null here.
    EXPECT_EQ(home[3].Get()->GetComponent<Halyard::InfluencerDetails>(), nullptr);
    const auto* const first = home[0].Get()->GetComponent<Halyard::InfluencerDetails>();
    const auto* const second = home[1].Get()->GetComponent<Halyard::InfluencerDetails>();
    ASSERT_TRUE(first && second);
    EXPECT_EQ(TextOf(first->UserName), "<b>Bold</b>");
    EXPECT_EQ(TextOf(first->Position), "1");
    EXPECT_EQ(TextOf(first->Points), "99");
    EXPECT_NE(first->Flag.Get()->Sprite(), nullptr);
    EXPECT_NE(first->Background.Get()->Color(), second->Background.Get()->Color());
    EXPECT_EQ(scores.completed, std::vector<std::string>{"top3livegames"});

    // A redraw replaces the rows, never adds to them.
    screen.ShowEvent(view);
    EXPECT_EQ(screen.HomeInfluencers().Rows.size(), 6u);
    // home refers to the screen's own list and so follows the redraw, whereas first and second
    // point into the replaced rows and must not be used from here on.
    EXPECT_EQ(home.size(), 6u);

    // Waiting for the next game: the sides, an even balance, the kick-off time, no shares.
    screen.ShowWaiting(teams->Teams[3].get(), teams->Teams[4].get());
    EXPECT_NEAR(screen.CurrentGameRadialAway.Get()->FillAmount(), 0.5f, 1e-6f);
    EXPECT_FALSE(screen.HomeWinContainer.Get()->ActiveSelf());
    EXPECT_FALSE(screen.InfluencersCanvas.Get()->ActiveSelf());
    EXPECT_TRUE(screen.KickOffTimeCanvas.Get()->ActiveSelf());
    // With true the time goes to the kick-off label, and the remaining-time label stays empty.
    screen.ShowTime(std::chrono::seconds(3725), true);
    EXPECT_EQ(TextOf(screen.TimeToKickOff), "00:01:02:05");
    EXPECT_EQ(TextOf(screen.TimeRemaining), "");
}

TEST_F(LiveGamesScreenTest, WithoutACloudEveryScreenShowsItsEmptyState) {
    for (Halyard::LiveGames* const screen : {menus.Current, menus.Previous}) {
        screen->GetGameObject()->SetActive(true);
        driver.RunFrames(2);
        EXPECT_TRUE(screen->NoLiveGamesAvailableCanvas.Get()->ActiveSelf());
        EXPECT_FALSE(screen->LiveGamesStatusCanvas.Get()->ActiveSelf());
        screen->GetGameObject()->SetActive(false);
    }
    EXPECT_FALSE(menus.Current->AdvanceButton.Get()->Interactable());
    menus.Statistics->SetActive(true);
    driver.RunFrames(2);
    const auto* const mine = menus.Statistics->GetComponentInChildren<Halyard::LiveGamesStats>();
    ASSERT_NE(mine, nullptr);
    EXPECT_EQ(TextOf(mine->HighestInfluenceRank), "-");
    EXPECT_EQ(TextOf(mine->GamesPlayed), "0");
    EXPECT_TRUE(mine->International.NoTeamCanvas.Get()->ActiveSelf());
    const auto* const global = menus.Statistics->GetComponentInChildren<Halyard::GlobalLiveGamesStats>();
    ASSERT_NE(global, nullptr);
    EXPECT_TRUE(global->MostPlayed.NoTeamCanvas.Get()->ActiveSelf());
    EXPECT_TRUE(global->Influencers().Rows.empty());
}

}  // namespace
