/*
 * Plays single ties and a whole bracket leg by leg, checking who advances and when a tie counts as
 * over. Each case sets the teams, calls Begin, enters results and then calls OnRoundComplete,
 * which judges the leg and moves the round on. Results come from Score, from SetYourMatchResult,
 * or from the stage itself when a leg is left unplayed.
 */
#include "league/KnockoutStage.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "engine/Log.h"
#include "engine/Random.h"

namespace Championship {
namespace {

// Home and away are the leg's own sides, so in an odd leg the home points belong to the tie's
// second team.
void Score(Fixture& fixture, const int32_t home, const int32_t away) {
    fixture.HomeTeam().MatchPoints = home;
    fixture.AwayTeam().MatchPoints = away;
    fixture.SetPlayed(true);
}

TEST(KnockoutPairTest, BestOfThreeWonTwoNilPreEmptsTheThirdLeg) {
    KnockoutPair tie(3, true);
    const std::array<int32_t, 2> ids = {1, 2};
    tie.SetStartingTeams(ids);
    EXPECT_FALSE(tie.HasEnded());  // not begun is not ended for a tie
    EXPECT_TRUE(tie.IsTeamStillIn(9));
    tie.Begin();
    EXPECT_EQ(tie.GetFixture(1).HomeTeamId(), 2);  // odd legs swap the sides
    // Three legs can stand at one win each, so the last one may not be drawn.
    EXPECT_TRUE(tie.GetFixture(2).IsWinnerRequired());
    Score(tie.GetFixture(0), 20, 10);
    tie.OnRoundComplete();
    EXPECT_FALSE(tie.HasEnded());
    Score(tie.GetFixture(1), 10, 15);  // team 1 wins away
    tie.OnRoundComplete();
    // HasEnded compares the round with the number of legs, so two wins out of three must push the
    // round to at least 3.
    EXPECT_TRUE(tie.HasEnded());
    EXPECT_TRUE(tie.GetFixture(2).IsPreEmpted());
    EXPECT_EQ(tie.GetWinner(), 1);
    EXPECT_EQ(tie.GetLoser(), 2);
    EXPECT_EQ(tie.GetNumberOfPreEmptedMatches(), 1);
    EXPECT_TRUE(tie.IsTeamStillIn(1));
    EXPECT_FALSE(tie.IsTeamStillIn(2));
}

TEST(KnockoutPairTest, TwoLegsOnAggregateAndALevelTieRefusesTheLastLeg) {
    KnockoutPair tie(2);
    const std::array<int32_t, 2> ids = {1, 2};
    tie.SetStartingTeams(ids);
    tie.Begin();
    Score(tie.GetFixture(0), 40, 10);  // team 1 by 30
    tie.OnRoundComplete();
    Fixture& second = tie.GetFixture(1);  // team 2 at home
    second.YourTeam = ChampConstants::YourTeamInMatch::First;
    MatchYourResult byOne;
    byOne.Teams[0].Tries = 3;
    byOne.Teams[0].PenaltyGoals = 2;  // 21
    byOne.Teams[1].Tries = 4;         // 20
    ASSERT_TRUE(second.SetYourMatchResult(byOne));
    tie.OnRoundComplete();
    EXPECT_TRUE(tie.HasEnded());
    // Team 1 totals 40 + 20 = 60 against 10 + 21 = 31. Passing false rules out the fallback to the
    // first team, which is also team 1.
    EXPECT_EQ(tie.GetWinner(false), 1);  // 3 points each, team 1 ahead on difference

    // Copies judge their own legs.
    KnockoutPair level(2);
    level.SetStartingTeams(ids);
    level.Begin();
    Score(level.GetFixture(0), 20, 10);
    level.OnRoundComplete();
    KnockoutPair judged = level;
    judged.GetFixture(1).YourTeam = ChampConstants::YourTeamInMatch::Second;
    // With the first leg 20 to 10, this result gives one win and 30 points each, so the tie has no
    // winner.
    MatchYourResult tenDown;
    tenDown.Teams[0].Tries = 2;  // team 1 away: 10
    tenDown.Teams[1].Tries = 4;  // team 2 at home: 20
    // The capture has to exist before the refused call in order to see its message.
    Engine::LogCapture log;
    EXPECT_FALSE(judged.GetFixture(1).SetYourMatchResult(tenDown));
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Info, "Fixture callback prevented match from ending."));
    EXPECT_TRUE(judged.GetFixture(1).IsUnplayed());
    EXPECT_EQ(judged.GetWinner(false), -1);

    // The refused user's leg is neither simulated nor passed.
    judged.OnRoundComplete();
    EXPECT_FALSE(judged.HasEnded());
    EXPECT_TRUE(judged.GetFixture(1).IsUnplayed());
}

TEST(KnockoutStageTest, ThirdPlacePlayoffBringsTheSemiFinalLosersTogether) {
    KnockoutStage stage(4, 1, true);
    ASSERT_EQ(stage.GetNumberOfPhases(), 4);
    EXPECT_EQ(stage.GetNumberOfRounds(), 4);
    EXPECT_TRUE(stage.IsThirdPlacePlayoff(2));
    // Quarter-finals, semi-finals, play-off, final: with one leg a tie, rounds and phases
    // coincide.
    const int32_t sizes[] = {4, 2, 1, 1};
    for (int32_t round = 0; round < 4; ++round) EXPECT_EQ(stage.GetFixturesForRound(round), sizes[round]);
    EXPECT_EQ(stage.GetFixturesForRound(-1), 0);

    const std::vector<int32_t> ids = {1, 2, 3, 4, 5, 6, 7, 8};
    stage.SetStartingTeams(ids);
    stage.Begin();
    Engine::Random::InitState(12);
    stage.OnRoundComplete();  // quarter-finals
    EXPECT_EQ(stage.GetCurrentRound(), 1);
    stage.OnRoundComplete();  // semi-finals
    EXPECT_EQ(stage.GetCurrentRound(), 2);
    const Fixture& playoff = stage.GetFixture(2, 0);
    // This reference is read again after the last round, so completing rounds must not move the
    // stored ties.
    const Fixture& final = stage.GetFixture(3, 0);
    EXPECT_EQ(playoff.HomeTeamId(), stage.GetFixture(1, 0).LoserId());
    EXPECT_EQ(playoff.AwayTeamId(), stage.GetFixture(1, 1).LoserId());
    EXPECT_EQ(final.HomeTeamId(), stage.GetFixture(1, 0).WinnerId());
    EXPECT_EQ(final.AwayTeamId(), stage.GetFixture(1, 1).WinnerId());
    EXPECT_TRUE(stage.IsTeamStillIn(final.HomeTeamId()));  // finalists stay in during the play-off
    // The play-off completes first, then the final, taking the round to 4 of 4.
    stage.OnRoundComplete();
    stage.OnRoundComplete();
    EXPECT_TRUE(stage.HasEnded());
    ASSERT_EQ(stage.GetFinishingTeams().size(), 1u);
    EXPECT_EQ(stage.GetFinishingTeams()[0], final.WinnerId());
}

}  // namespace
}  // namespace Championship
