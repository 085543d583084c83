/*
 * Plays whole career-league seasons through the public interface and checks rounds, byes, table,
 * saving and ranking. League builds a definition, Start turns it into a season waiting at its
 * first match, and PlayOut carries it to the end while noting every stop.
 * ExpectTableFollowsFromTheFixtures then recomputes the table from the fixtures, so it needs a
 * season that has been played out. Random state is global, which is why Start sets it for every
 * season.
 */
#include "career/CareerLeague.h"

#include <gtest/gtest.h>

#include <map>

#include "engine/Random.h"
#include "saves/GameStateStore.h"

namespace {

using Championship::Fixture;

// A league of clubs 11 ... 10 + count.
std::shared_ptr<CareerLeagueDefinition> League(const int32_t count, const int32_t timesToPlay = 2) {
    auto definition = std::make_shared<CareerLeagueDefinition>();
    definition->SaveFileName = "careerleague";
    definition->DisplayName = "League";
    definition->TimesToPlay = timesToPlay;
    definition->StartingTeams = std::make_shared<RugbyBase::TeamList>();
    for (int32_t id = 11; id <= 10 + count; ++id) {
        auto team = std::make_shared<RugbyBase::TeamData>();
        team->TeamId = id;
        // Ids 11 to 17 give ranks 4, 5, 6, 0, 1, 2, 3, so up to seven clubs have distinct ranks
        // that do not follow the id order.
        team->Rank = id % 7;
        definition->StartingTeams->Teams.push_back(team);
    }
    definition->EligibleTeams = definition->StartingTeams;
    return definition;
}

// A season started as the career starts it.
std::shared_ptr<CareerLeague> Start(const std::shared_ptr<CareerLeagueDefinition>& definition, const int32_t club, const int32_t seed) {
    // Seeding comes before the season is created, so whatever the set-up draws from this generator
    // repeats for a given seed.
    Engine::Random::InitState(seed);
    // The definition hands out a base pointer; the cast yields null if the season is not a
    // CareerLeague.
    auto season = std::dynamic_pointer_cast<CareerLeague>(std::shared_ptr<Championship::ChampionshipBase>(definition->CreateChampionship()));
    season->SetDefaults();
    season->SetChampMode(true);
    season->SetYourTeamId(club);
    season->SetupChampionship();
    // Prepares the first stop, so a caller can ask for the user's fixture straight away. PlayOut
    // repeats this call after every round.
    season->MatchPrepare();
    return season;
}

struct Played {
    std::vector<int32_t> stopsAt;  // the stage at every stop
    std::vector<int32_t> fixturesPerRound;
};

// Plays the user's match of every stop, winning by one try more than the round number.
Played PlayOut(CareerLeague& season) {
    Played played;
    // The limit of 40 stops ends the loop for a season that never reports its end; the longest
    // season played out here has 14 rounds.
    while (!season.HasChampionshipEnded() && played.stopsAt.size() < 40) {
        played.stopsAt.push_back(season.GetChampStage());
        Fixture* const mine = season.GetMyFixture();
        EXPECT_NE(mine, nullptr) << "stopped at a round without a user's fixture";
        if (mine != nullptr) {
            Championship::MatchYourResult result;
            // The current stop is already counted, so the tries run 3, 4, 2 against a steady 2 and
            // then repeat. The third stop is therefore level on tries, and the second reaches the
            // four tries that earn a bonus point.
            result.Teams[0].Tries = 2 + static_cast<int32_t>(played.stopsAt.size()) % 3;
            result.Teams[1].Tries = 2;
            EXPECT_TRUE(mine->SetYourMatchResult(result));
        }
        // The round is closed before the next one is prepared; the end of the season and the next
        // stage are read only after both calls.
        season.OnRoundComplete();
        season.MatchPrepare();
    }
    for (int32_t round = 0; round < season.GetNumberOfRounds(); ++round) played.fixturesPerRound.push_back(season.GetNumberOfFixturesForRound(round));
    return played;
}

// Every row's figures follow from the fixtures: played, wins and losses, points and table
// points with the bonus-point rules.
void ExpectTableFollowsFromTheFixtures(CareerLeague& season) {
    // One club's expected figures, all starting at zero because the map creates a row the first
    // time a club id is used.
    struct Row {
        int32_t played = 0, wins = 0, draws = 0, points = 0, against = 0, table = 0;
    };
    std::map<int32_t, Row> rows;
    for (int32_t round = 0; round < season.GetNumberOfRounds(); ++round) {
        for (int32_t f = 0; f < season.GetNumberOfFixturesForRound(round); ++f) {
            const Fixture& fixture = *season.GetFixture(round, f);
            // An ASSERT leaves only this void function, so a fixture without a result stops the
            // table check but not the calling test.
            ASSERT_FALSE(fixture.IsUnplayed()) << "round " << round;
            // Each fixture is counted twice, once from each side, with 1 - side picking the
            // opponent.
            for (int32_t side = 0; side < 2; ++side) {
                const auto& us = fixture.Teams[static_cast<size_t>(side)];
                const auto& them = fixture.Teams[static_cast<size_t>(1 - side)];
                Row& row = rows[us.TeamId];
                ++row.played;
                row.points += us.Score();
                row.against += them.Score();
                const bool won = us.Score() > them.Score();
                const bool drawn = us.Score() == them.Score();
                row.wins += won ? 1 : 0;
                row.draws += drawn ? 1 : 0;
                // Four points for a win and two for a draw, plus one for four or more tries and
                // one for losing by seven or fewer. A club losing 20-27 with four tries gets 0 + 1
                // + 1 = 2, while a win with four tries gives 5.
                row.table += won ? 4 : drawn ? 2 : 0;
                row.table += us.Tries >= 4 ? 1 : 0;
                row.table += !won && !drawn && them.Score() - us.Score() <= 7 ? 1 : 0;
            }
        }
    }
    const Championship::LeagueBase* const table = season.GetLeague(0);
    ASSERT_NE(table, nullptr);
    // Starts above any total a season here can reach, so the first row passes the order check.
    int32_t previous = 1 << 30;
    for (int32_t i = 0; i < table->GetNumberOfRows(); ++i) {
        const Championship::LeagueTeam* const row = table->GetRow(i);
        const Row& expected = rows[row->TeamId];
        EXPECT_EQ(row->Played, expected.played) << row->TeamId;
        EXPECT_EQ(row->Wins, expected.wins) << row->TeamId;
        EXPECT_EQ(row->Draws, expected.draws) << row->TeamId;
        EXPECT_EQ(row->PointsFor, expected.points) << row->TeamId;
        EXPECT_EQ(row->PointsAgainst, expected.against) << row->TeamId;
        EXPECT_EQ(row->TablePoints, expected.table) << row->TeamId;
        // Equal neighbours are accepted; how ties are broken is tested on single rows further
        // down.
        EXPECT_LE(row->TablePoints, previous) << "the table is sorted";
        previous = row->TablePoints;
    }
}

TEST(CareerLeagueTest, ASixClubSeasonPlaysTenRoundsOfThreeFixturesIntoAConsistentTable) {
    for (const int32_t seed : {3, 3, 9}) {
        const auto season = Start(League(6), 14, seed);
        EXPECT_EQ(season->GetTeamId(0), 14);
        // Six clubs have five opponents each and meet twice, which makes 5 * 2 = 10 rounds of 6 /
        // 2 = 3 fixtures.
        EXPECT_EQ(season->GetNumberOfRounds(), 10);
        const Played played = PlayOut(*season);
        EXPECT_EQ(played.stopsAt, (std::vector<int32_t>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
        EXPECT_EQ(played.fixturesPerRound, std::vector<int32_t>(10, 3));
        // Once the season is over the stage is -1 instead of a round number.
        EXPECT_EQ(season->GetChampStage(), -1);
        ExpectTableFollowsFromTheFixtures(*season);
        // Won only from the top of the table, and a season that is not won simply ends.
        const bool top = season->GetLeague(0)->GetRow(0)->TeamId == 14;
        EXPECT_EQ(season->DidWin(), top);
        EXPECT_EQ(season->GetCurrentRoundType(),
                  top ? RugbyChampionshipBase::RoundType::ChampionshipWon : RugbyChampionshipBase::RoundType::SeasonEnded);
    }
}

TEST(CareerLeagueTest, WithSevenClubsTheByesArePlayedOutAndTheSeasonStopsOnlyForTheUsersMatches) {
    const auto season = Start(League(7), 999, 5);
    // Club 999 is not in this league, so the season must settle on one of its own clubs. Only the
    // range 11 to 17 is checked, since the test does not fix which one.
    EXPECT_GE(season->GetTeamId(0), 11);
    EXPECT_LE(season->GetTeamId(0), 17);
    // With an odd number of clubs one sits out each round, so a single set of meetings takes seven
    // rounds and two sets take fourteen.
    EXPECT_EQ(season->GetNumberOfRounds(), 14);
    // PlayOut fails at any stop without a user's fixture, so this also checks that the bye rounds
    // are passed over. The user's club has 6 * 2 = 12 matches.
    const Played played = PlayOut(*season);
    // Two rounds of fourteen are the user's club's byes.
    EXPECT_EQ(played.stopsAt.size(), 12u);
    EXPECT_EQ(season->GetChampStage(), -1);
    ExpectTableFollowsFromTheFixtures(*season);
}

TEST(CareerLeagueTest, TheOtherFixturesOfARoundAreAllReachableWhateverTheTimesToPlay) {
    // Four meetings of six clubs: three fixtures a round, where teams / times-to-play is 1.
    for (const int32_t timesToPlay : {1, 2, 4}) {
        const auto season = Start(League(6, timesToPlay), 12, 2);
        // The three cases give 5, 10 and 20 rounds, while a round keeps its three fixtures.
        EXPECT_EQ(season->GetNumberOfRounds(), 5 * timesToPlay);
        ASSERT_EQ(season->OtherMatches().size(), 3u);
        // In the one-argument form -1 means the user's fixture, and -2 and below count through the
        // other fixtures of the round.
        Fixture* const mine = season->GetFixture(-1);
        ASSERT_NE(mine, nullptr);
        EXPECT_TRUE(mine->IsTeamPlaying(12));
        EXPECT_EQ(mine, season->GetMyFixture());
        Fixture* const first = season->GetFixture(-2);
        Fixture* const second = season->GetFixture(-3);
        ASSERT_NE(first, nullptr);
        ASSERT_NE(second, nullptr);
        EXPECT_FALSE(first->IsTeamPlaying(12));
        EXPECT_FALSE(second->IsTeamPlaying(12));
        EXPECT_NE(first, second);
        EXPECT_EQ(season->GetFixture(-4), nullptr) << "a round of three fixtures has two others";
        // An index beyond the round's fixtures gives null rather than a fixture from another
        // round.
        EXPECT_EQ(season->GetFixture(8), nullptr);
        // A non-negative index reads the current round, just as the two-argument form does with
        // GetRound().
        EXPECT_EQ(season->GetFixture(2), season->GetFixture(season->GetRound(), 2));
    }
}

TEST(CareerLeagueTest, ItsOwnSaveWritesNothingBeforeTheItemWasLookedFor) {
    // Declared before the seasons that point to it, so it is destroyed after them.
    Championship::MemoryGameStateStore store;
    const auto season = Start(League(6), 12, 2);
    season->SetGameStateStore(&store);
    // Refused because nothing has looked for the item yet; the put count shows that the store was
    // not touched.
    EXPECT_FALSE(season->Save());
    EXPECT_EQ(store.PutCount(), 0);
    // Delete reports success although nothing was saved, and it writes nothing either.
    EXPECT_TRUE(season->Delete());
    EXPECT_EQ(store.PutCount(), 0);
    // The call matters as much as its answer: it is the look-up that allows the next Save to
    // succeed.
    EXPECT_FALSE(season->FileExists());
    EXPECT_TRUE(season->Save());
    // This season is never started or given a club, so club 12 and stage 1 below can only come
    // from the saved data.
    const auto loaded = std::dynamic_pointer_cast<CareerLeague>(std::shared_ptr<Championship::ChampionshipBase>(League(6)->CreateChampionship()));
    loaded->SetGameStateStore(&store);
    EXPECT_TRUE(loaded->Load());
    EXPECT_EQ(loaded->GetTeamId(0), 12);
    EXPECT_EQ(loaded->GetChampStage(), 1);
}

TEST(CareerLeagueTest, ARowRanksByTablePointsThenWinsThenDifferenceThenPointsFor) {
    // Builds a row from just the four figures that the ranking compares.
    const auto row = [](const int32_t table, const int32_t wins, const int32_t pointsFor, const int32_t against) {
        CareerLeagueTeam team;
        team.TablePoints = table;
        team.Wins = wins;
        team.PointsFor = pointsFor;
        team.PointsAgainst = against;
        return team;
    };
    // Each case makes the lower row better on a later criterion where it can: here more wins and a
    // larger difference do not outweigh one table point.
    EXPECT_TRUE(row(10, 1, 0, 0).IsAboveTeam(row(9, 5, 90, 0)));
    EXPECT_TRUE(row(10, 3, 0, 0).IsAboveTeam(row(10, 2, 90, 0)));
    // The differences are 40 and 20, so the first row leads despite scoring fewer points.
    EXPECT_TRUE(row(10, 3, 50, 10).IsAboveTeam(row(10, 3, 80, 60)));
    // Both differences are 40, which leaves points scored to decide, 50 against 40.
    EXPECT_TRUE(row(10, 3, 50, 10).IsAboveTeam(row(10, 3, 40, 0)));
    // A row is not above its equal, as a strict ordering for sorting requires.
    EXPECT_FALSE(row(10, 3, 50, 10).IsAboveTeam(row(10, 3, 50, 10)));
}

}  // namespace
