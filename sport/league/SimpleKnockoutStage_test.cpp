/*
 * Plays small knockout brackets through and checks what the stage reports on the way. The path is
 * SetStartingTeams, then Begin, then one OnRoundComplete per round, which settles the current
 * fixtures and fills the next round from the winners. Simulated results come from a seeded
 * generator, so those checks compare ids read back from the stage instead of naming a winner in
 * advance.
 */
#include "league/SimpleKnockoutStage.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "engine/Log.h"
#include "engine/Random.h"

namespace Championship {
namespace {

TEST(SimpleKnockoutStageTest, RoundsHalveDownToTheFinal) {
    struct Case {
        int32_t FirstRound;
        std::vector<int32_t> Fixtures;
    };
    // Halving rounds down: a first round of 3 fixtures is followed by 1, which is already the
    // final.
    const Case cases[] = {{4, {4, 2, 1}}, {8, {8, 4, 2, 1}}, {1, {1}}, {3, {3, 1}}};
    for (const Case& c : cases) {
        const SimpleKnockoutStage stage(c.FirstRound);
        // This must stop the test on failure, because the loop below indexes Fixtures by round and
        // would run past its end.
        ASSERT_EQ(stage.GetNumberOfRounds(), static_cast<int32_t>(c.Fixtures.size())) << c.FirstRound;
        for (int32_t round = 0; round < stage.GetNumberOfRounds(); ++round) {
            EXPECT_EQ(stage.GetFixturesForRound(round), c.Fixtures[static_cast<size_t>(round)]);
        }
        EXPECT_FALSE(stage.HasStarted());
        EXPECT_TRUE(stage.HasEnded());
    }
}

TEST(SimpleKnockoutStageTest, WinnersArePairedInFixtureOrderUpToAChampion) {
    SimpleKnockoutStage stage(4);
    const std::array<int32_t, 8> ids = {1, 2, 3, 4, 5, 6, 7, 8};
    stage.SetStartingTeams(ids);
    stage.Begin();
    // Ids are paired in the order given, so fixture 3 holds ids 7 and 8.
    EXPECT_TRUE(stage.GetFixture(0, 3).IsWinnerRequired());
    EXPECT_EQ(stage.GetFixture(0, 3).AwayTeamId(), 8);
    Engine::Random::InitState(6);
    stage.OnRoundComplete();
    const std::vector<int32_t> winners = stage.GetRoundWinners(0);
    for (const int32_t winner : winners) EXPECT_NE(winner, -1);  // no level knockout result
    EXPECT_EQ(stage.GetFixture(1, 0).HomeTeamId(), winners[0]);
    EXPECT_EQ(stage.GetFixture(1, 0).AwayTeamId(), winners[1]);
    EXPECT_EQ(stage.GetFixture(1, 1).HomeTeamId(), winners[2]);
    EXPECT_EQ(stage.GetFixture(1, 1).AwayTeamId(), winners[3]);
    EXPECT_TRUE(stage.GetFixture(1, 1).IsWinnerRequired());
    EXPECT_TRUE(stage.IsTeamStillIn(winners[2]));
    EXPECT_FALSE(stage.IsTeamStillIn(stage.GetFixture(0, 0).LoserId()));

    // A first round of four makes three rounds (4, 2, 1), so two more calls play the semi-finals
    // and the final.
    stage.OnRoundComplete();
    stage.OnRoundComplete();
    EXPECT_TRUE(stage.HasEnded());
    const std::vector<int32_t> champion = stage.GetFinishingTeams();
    ASSERT_EQ(champion.size(), 1u);
    EXPECT_TRUE(stage.IsTeamStillIn(champion[0]));
    EXPECT_TRUE(stage.IsTeamInRound(champion[0], 2));
    // Round 3 is one past the last index, 2; even the champion is not in it.
    EXPECT_FALSE(stage.IsTeamInRound(champion[0], 3));
}

TEST(SimpleKnockoutStageTest, RefusedUserResultIsNotReplacedByASimulation) {
    SimpleKnockoutStage stage(2);
    const std::array<int32_t, 4> ids = {1, 2, 3, 4};
    stage.SetStartingTeams(ids);
    stage.Begin();
    Fixture& yours = stage.GetFixture(0, 1);
    // Fixture 1 holds ids 3 and 4, so the user plays as team 3.
    yours.YourTeam = ChampConstants::YourTeamInMatch::First;
    MatchYourResult level;
    level.Teams[0].Tries = 2;
    level.Teams[1].Tries = 2;
    ASSERT_FALSE(yours.SetYourMatchResult(level));
    EXPECT_TRUE(stage.IsAwaitingYourResult());

    Engine::LogCapture log;
    Engine::Random::InitState(2);
    // The generator's state is compared afterwards to show that the refused round drew no random
    // number, not even for the other fixture.
    const Engine::Random::State before = Engine::Random::state();
    stage.OnRoundComplete();
    EXPECT_EQ(stage.GetCurrentRound(), 0);
    EXPECT_TRUE(yours.IsUnplayed());
    EXPECT_TRUE(stage.GetFixture(0, 0).IsUnplayed());  // the round is left whole
    EXPECT_EQ(Engine::Random::state(), before);
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Warning, "The user's knockout match has no winner yet: the round stays to be played."));

    // One conversion breaks the level score in favour of team 3, which then takes the away place
    // of the final.
    level.Teams[0].Conversions = 1;
    ASSERT_TRUE(yours.SetYourMatchResult(level));
    stage.OnRoundComplete();
    EXPECT_EQ(stage.GetCurrentRound(), 1);
    EXPECT_EQ(stage.GetFixture(1, 0).AwayTeamId(), 3);
}

TEST(SimpleKnockoutStageTest, ResetReturnsToNotBegun) {
    SimpleKnockoutStage stage;
    const std::array<int32_t, 8> ids = {1, 2, 3, 4, 5, 6, 7, 8};
    stage.SetStartingTeams(ids);
    stage.Begin();
    stage.Reset();
    EXPECT_EQ(stage.GetCurrentRound(), -1);
    EXPECT_EQ(stage.GetFixture(0, 0).HomeTeamId(), -1);
    EXPECT_FALSE(stage.GetFixture(0, 0).IsWinnerRequired());
}

}  // namespace
}  // namespace Championship
