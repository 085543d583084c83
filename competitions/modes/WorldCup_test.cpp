/*
 * Plays whole World Cups against a MemoryGameStateStore and checks the draw, the rest rounds, the
 * bracket, the ways the user's cup can end, stadiums, names, saves and the shipped definition.
 * Most tests build a Cup, which seeds the random generator and sets up a new championship over
 * numbered teams, then drive it with PlayRound. A round has a fixed order: fetch the user's
 * fixture, store its result, complete the round, prepare the next. Random state is global, so a
 * test's draw depends on the seed it passes. Stages count from 1 while rounds count from 0, so
 * stage 6 is round 5.
 */
#include "modes/WorldCup.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>

#include "championship/Terms.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "modes/ModeAssets.h"
#include "modes/testing/NumberedTeams.h"
#include "saves/GameStateStore.h"

namespace {

using Championship::Fixture;
using Championship::MatchYourResult;
using Engine::LogCapture;
using Engine::LogLevel;
using CupResult = WorldCup::CupResult;

// Teams 101 ... 100 + count; team 100 + i has rank i (team 101 the strongest), so the seeds
// are teams 101 ... 108 in that order.
std::shared_ptr<WorldCupDefinition> Definition(const int32_t count = 20) {
    // NumberedTeams builds a new team list on each call, so shifting the ids here, or adding
    // entries in a test, leaves other definitions alone. Only the id moves: team 103 still has
    // rank 3.
    auto definition = ModeTesting::NumberedTeams<WorldCupDefinition>(count);
    for (const auto& team : definition->EligibleTeams->Teams) team->TeamId += 100;
    definition->SaveFileName = "worldcup";
    definition->DisplayName = "World Cup";
    return definition;
}

// A cup ready for its first round, together with the store it saves to. The championship is given
// the store's address, so the store is declared first and destroyed last.
struct Cup {
    Championship::MemoryGameStateStore store;
    std::shared_ptr<WorldCup> cup;

    // The default definition is created anew for each Cup. The seed is set before anything else,
    // so the draw made during set-up can be repeated from the same arguments.
    explicit Cup(const int32_t userTeam, const int32_t seed = 7, std::shared_ptr<WorldCupDefinition> definition = Definition()) {
        Engine::Random::InitState(seed);
        cup = std::dynamic_pointer_cast<WorldCup>(definition->CreateChampionship());
        cup->SetGameStateStore(&store);
        cup->SetDefaults();
        cup->SetYourTeamId(userTeam);
        cup->SetChampMode(true);
        cup->SetupChampionship();
        cup->MatchPrepare();
    }
    WorldCup* operator->() { return cup.get(); }
};

// Entry 0 of the result is the user's side and entry 1 the opponent's, so callers need not know
// who plays at home. Only tries are set.
MatchYourResult WorldCupScore(const int32_t yourTries, const int32_t theirTries) {
    MatchYourResult result;
    result.Teams[0].Tries = yourTries;
    result.Teams[1].Tries = theirTries;
    return result;
}

// One round as the shell plays it: the user's result, then the round's completion and the next
// round's preparation.
void PlayRound(WorldCup& cup, const MatchYourResult& result) {
    // The fixture must be fetched before the round completes, since GetMyFixture answers for the
    // current round.
    Fixture* const mine = cup.GetMyFixture();
    ASSERT_NE(mine, nullptr) << "stage " << cup.GetChampStage();
    EXPECT_TRUE(mine->SetYourMatchResult(result));
    cup.OnRoundComplete();
    cup.MatchPrepare();
}

// Integer division turns a draw position into a pool: position 7 gives 7 / 5 = 1, pool B. An id
// that was not drawn has index 0 and so reads as pool A.
int32_t PoolOf(WorldCup& cup, const int32_t teamId) { return cup.GetTeamIndexById(teamId) / WorldCup::kTeamsPerGroup; }

// Id 999 lies outside 101 to 120 and so stands for the random pick; the user's id is then read
// back from the cup instead of being compared with the request.
TEST(WorldCupTest, TheDrawPutsTheUserFirstInPoolAAndSeedsTwoTeamsToEveryPool) {
    // An unseeded user, a seeded one and a random pick, over several draws.
    for (const int32_t user : {115, 103, 108, 999}) {
        for (const int32_t seed : {1, 2, 3, 4, 5}) {
            Cup cup(user, seed);
            const int32_t you = cup->GetYourTeamId();
            if (user != 999) {
                EXPECT_EQ(you, user);
            }
            EXPECT_EQ(cup->GetTeamId(0), you);
            // The set drops duplicates, so 20 entries mean that no team was drawn twice. An
            // unfilled place could still count as one entry, hence the separate check for -1.
            std::set<int32_t> ids;
            for (int32_t i = 0; i < WorldCup::kNumberOfTeams; ++i) ids.insert(cup->GetTeamId(i));
            EXPECT_EQ(ids.size(), 20u);
            EXPECT_FALSE(ids.contains(-1));
            // Seed p and seed p + 4 share a pool, a different one for every p.
            std::set<int32_t> pools;
            // For p = 1 teams 101 and 105 must share a pool, for p = 2 teams 102 and 106, and so
            // on. Four different pools then give every pool two seeds, also when the user is one
            // of them, such as 103 or 108.
            for (int32_t p = 1; p <= 4; ++p) {
                EXPECT_EQ(PoolOf(*cup.cup, 100 + p), PoolOf(*cup.cup, 104 + p)) << "user " << user << " seed " << seed;
                pools.insert(PoolOf(*cup.cup, 100 + p));
            }
            EXPECT_EQ(pools.size(), 4u);
            EXPECT_EQ(cup->GetChampStage(), 1);
        }
    }
}

TEST(WorldCupTest, ARandomSelectionCanGiveEveryEligibleTeamTheLastOneIncluded) {
    // The draw runs over the whole list: the last team is offered as often as any other.
    std::set<int32_t> drawn;
    // Stops as soon as all 20 teams have been seen. With an even draw, a given team is missed 400
    // times with a chance of 0.95^400, about one in a billion, and the fixed seeds make every run
    // draw alike.
    for (int32_t seed = 1; seed <= 400 && drawn.size() < 20; ++seed) {
        Cup cup(999, seed);
        drawn.insert(cup->GetYourTeamId());
    }
    EXPECT_EQ(drawn.size(), 20u);
    EXPECT_TRUE(drawn.contains(120));
}

TEST(WorldCupTest, FewerThanTwentyDifferentTeamsRefuseTheSetUp) {
    // Teams 101 to 119 plus a second entry for 101: the list has 20 entries but only 19 different
    // ids, which is the count the error must report.
    auto definition = Definition(19);
    // A repeated entry does not make a twentieth team.
    definition->EligibleTeams->Teams.push_back(definition->EligibleTeams->Teams.front());
    // The capture has to exist before the Cup, whose constructor runs the set-up that logs the
    // error. That constructor also calls MatchPrepare, so the refused cup must get through it and
    // still offer no fixture.
    LogCapture log;
    Cup cup(101, 3, definition);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "The World Cup needs 20 different eligible teams, its definition has 19: it is not set up."));
    EXPECT_EQ(cup->GetMyFixture(), nullptr);
    EXPECT_FALSE(cup->SaveData.GroupStage.HasStarted());
}

TEST(WorldCupTest, EveryTeamRestsOnceAndTheHubNeverSeesTheUsersRestRound) {
    for (const int32_t seed : {1, 2, 3, 4, 5, 6}) {
        Cup cup(120, seed);
        std::map<int32_t, int32_t> rests;
        for (int32_t round = 0; round < WorldCup::kGroupRounds; ++round) {
            for (int32_t i = 0; i < WorldCup::kNumberOfTeams; ++i) {
                // Five teams make two matches a round, so one team per pool rests: 4 pools over 5
                // rounds give 20 rests. Twenty map entries with a count of 1 each show that they
                // are spread evenly.
                if (!cup->SaveData.GroupStage.IsTeamInRound(cup->GetTeamId(i), round)) ++rests[cup->GetTeamId(i)];
            }
        }
        EXPECT_EQ(rests.size(), 20u);
        for (const auto& [team, count] : rests) EXPECT_EQ(count, 1) << team;
        // The user wins every pool match: each round the hub reaches has the user's fixture.
        int32_t played = 0;
        // The lower bound ends the loop if the cup is over, as the stage is then -1.
        while (cup->GetChampStage() >= 1 && cup->GetChampStage() <= WorldCup::kGroupRounds) {
            PlayRound(*cup.cup, WorldCupScore(9, 0));
            ++played;
        }
        // Five pool rounds minus the user's rest round: the cup moves past that round without
        // asking for a result.
        EXPECT_EQ(played, 4);
        EXPECT_EQ(cup->GetChampStage(), WorldCup::kKnockoutFirstStage);
    }
}

TEST(WorldCupTest, TheQuarterFinalsPairPoolWinnersWithRunnersUpOfTheCrossedPool) {
    Cup cup(101, 11);
    while (cup->GetChampStage() >= 1 && cup->GetChampStage() <= WorldCup::kGroupRounds) PlayRound(*cup.cup, WorldCupScore(9, 0));
    // Pools 0 to 3 are A to D; row 0 of a table is the winner and row 1 the runner-up.
    const auto place = [&](const int32_t pool, const int32_t row) { return cup->GetLeague(pool)->GetRow(row)->TeamId; };
    // Listed in bracket order with the pool winner at home, so the second pair, B1 against C2,
    // reads place(1, 0) and place(2, 1).
    const int32_t expected[4][2] = {{place(0, 0), place(3, 1)}, {place(1, 0), place(2, 1)}, {place(2, 0), place(1, 1)}, {place(3, 0), place(0, 1)}};
    for (int32_t i = 0; i < 4; ++i) {
        const Fixture* const quarter = cup->GetFixture(WorldCup::kKnockoutFirstRound, i);
        ASSERT_NE(quarter, nullptr);
        EXPECT_EQ(quarter->HomeTeamId(), expected[i][0]) << i;
        EXPECT_EQ(quarter->AwayTeamId(), expected[i][1]) << i;
        EXPECT_TRUE(quarter->ResultRequired);
    }
    EXPECT_EQ(cup->GetStandingsType(), RugbyChampionshipBase::StandingsType::Knockout);
}

// One way for the user's cup to end: the first numbers steer the results, the remaining fields are
// what the cup must then report.
struct Outcome {
    const char* name;
    // Used only as zero or not zero: 0 makes every pool match a 0-4 defeat, any other value a 9-0
    // win.
    int32_t poolTries;       // the user's tries in every pool match (the opponent scores 4)
    // Compared with the stage by >=, so 7 means a won quarter-final and a lost semi-final. The
    // final is stage 8, which is why 9 is never reached.
    int32_t losesFromStage;  // the knockout stage from which the user loses; 9: never
    // Counts down by how far the user got: 4 for the pools, 3, 2 and 1 for the quarter-final,
    // semi-final and lost final, 0 for the title.
    int32_t position;
    RugbyChampionshipBase::RoundType roundType;
    CupResult result;
};

TEST(WorldCupTest, HowTheUsersCupEndsGivesItsPositionAndWhatTheHubShows) {
    using RT = RugbyChampionshipBase::RoundType;
    const Outcome outcomes[] = {
        {"out in the pools", 0, 9, 4, RT::KnockedOutGroup, CupResult::KnockedOutGroup},
        {"out in a quarter-final", 9, 6, 3, RT::KnockedOutQuarterFinal, CupResult::KnockedOutKnockoutRound1},
        {"out in a semi-final", 9, 7, 2, RT::KnockedOutSemiFinal, CupResult::KnockedOutKnockoutRound2},
        {"loses the final", 9, 8, 1, RT::KnockedOutFinal, CupResult::KnockedOutKnockoutRound3},
        {"wins the final", 9, 9, 0, RT::WonFinal, CupResult::Won},
    };
    for (const Outcome& outcome : outcomes) {
        // The same user and seed for every outcome, so only the results differ between them.
        Cup cup(110, 5);
        int32_t rounds = 0;
        // A full run takes 7 rounds, 4 in the pools and 3 in the bracket; the limit of 10 keeps a
        // cup that never ends from hanging the test.
        while (!cup->HasChampionshipEnded() && rounds++ < 10) {
            EXPECT_EQ(cup->GetCurrentRoundType(), RT::Match);
            EXPECT_EQ(cup->GetFinalPosition(), -1);
            const int32_t stage = cup->GetChampStage();
            const bool loses = stage <= WorldCup::kGroupRounds ? outcome.poolTries == 0 : stage >= outcome.losesFromStage;
            PlayRound(*cup.cup, loses ? WorldCupScore(0, 4) : WorldCupScore(9, 0));
        }
        // Once the user is out the rest is played in the same completion call.
        EXPECT_EQ(cup->GetChampStage(), -1) << outcome.name;
        EXPECT_EQ(cup->SaveData.HumanResult, outcome.result) << outcome.name;
        EXPECT_EQ(cup->GetFinalPosition(), outcome.position) << outcome.name;
        EXPECT_EQ(cup->GetCurrentRoundType(), outcome.roundType) << outcome.name;
        EXPECT_EQ(cup->DidWin(), outcome.position == 0) << outcome.name;
        // A winner is known even when the user went out early, because the remaining matches were
        // simulated.
        EXPECT_NE(cup->GetWinner(), -1) << outcome.name;
        EXPECT_EQ(cup->GetMyFixture(), nullptr) << outcome.name;
    }
}

TEST(WorldCupTest, AUsersLevelKnockoutResultIsRefusedAndTheRoundWaitsForIt) {
    Cup cup(101, 9);
    while (cup->GetChampStage() <= WorldCup::kGroupRounds) PlayRound(*cup.cup, WorldCupScore(9, 0));
    ASSERT_EQ(cup->GetChampStage(), WorldCup::kKnockoutFirstStage);
    Fixture* const quarter = cup->GetMyFixture();
    ASSERT_NE(quarter, nullptr);
    // Bracket fixtures need a winner, so 2-2 is turned down and the fixture stays unplayed.
    EXPECT_FALSE(quarter->SetYourMatchResult(WorldCupScore(2, 2)));
    // Opened after the refused result, so the single warning counted below comes from completing
    // the round.
    LogCapture log;
    cup->OnRoundComplete();
    EXPECT_EQ(cup->GetChampStage(), WorldCup::kKnockoutFirstStage);
    EXPECT_TRUE(quarter->IsUnplayed());
    EXPECT_EQ(log.Texts(LogLevel::Warning).size(), 1u);
    // The replayed match with a winner moves the cup on.
    cup->MatchPrepare();
    PlayRound(*cup.cup, WorldCupScore(3, 1));
    EXPECT_EQ(cup->GetChampStage(), WorldCup::kKnockoutFirstStage + 1);
}

TEST(WorldCupTest, PoolRoundsNeverUseStadiumTwoAndTheLastRoundsAlternateThreeAndFour) {
    for (const int32_t seed : {1, 2, 3, 4, 5, 6, 7, 8}) {
        Cup cup(101, seed);
        int32_t previous = -1;
        while (!cup->HasChampionshipEnded()) {
            // Stage and stadium are read before PlayRound, which moves the cup on to the next
            // fixture.
            const int32_t stage = cup->GetChampStage();
            const int32_t stadium = cup->GetMyFixture()->Stadium;
            if (stage <= WorldCup::kGroupRounds) {
                EXPECT_NE(stadium, 2);
            }
            if (stage >= WorldCup::kKnockoutFirstStage) {
                EXPECT_TRUE(stadium == 3 || stadium == 4);
            }
            // The quarter-final is left out because the match before it was a pool match. From the
            // semi-final on, two neighbours must differ, and with only 3 and 4 allowed the bracket
            // runs 3, 4, 3 or 4, 3, 4.
            if (stage > WorldCup::kKnockoutFirstStage) {
                EXPECT_NE(stadium, previous);
            }
            previous = stadium;
            PlayRound(*cup.cup, WorldCupScore(9, 0));
        }
        EXPECT_TRUE(cup->DidWin());
    }
}

// Stands in for the translator. A term outside its table gives an empty string, which is how an
// untranslated term looks to the caller; Pool/B is such a term.
std::string FixedTerm(const std::string_view term) {
    static const std::map<std::string, std::string, std::less<>> terms = {
        {"FixturesResults/QuarterFinal", "Quarter-final"}, {"FixturesResults/Round", "Round"}, {"Pool/A", "Pool A"}};
    const auto it = terms.find(term);
    return it != terms.end() ? it->second : std::string();
}

TEST(WorldCupTest, RoundAndPoolNames) {
    // The translator is set for the whole process, so the test clears it at the end to keep it
    // from reaching later tests.
    Championship::Terms::SetWorldTranslator(&FixedTerm);
    auto definition = Definition();
    // Three keys for four pools cover each fallback: pool 1 has no translation, pool 2 an empty
    // term and pool 3 no term at all.
    definition->GroupNameKeys = {"Pool/A", "Pool/B", ""};
    const auto cup = definition->CreateChampionship();
    EXPECT_EQ(cup->GetRoundName(5), "Quarter-final");
    // Round numbers are 0-based inside and shown from 1, so round 2 is "Round 3".
    EXPECT_EQ(cup->GetRoundName(2), "Round 3");
    EXPECT_EQ(cup->GetLeagueName(0), "Pool A");
    // Untranslated, empty or missing terms fall back to the display name.
    for (const int32_t group : {1, 2, 3}) EXPECT_EQ(cup->GetLeagueName(group), "World Cup") << group;
    // A cup without a definition has no terms to look up and builds the name from the group
    // number, counted from 1.
    WorldCup bare(nullptr);
    EXPECT_EQ(bare.GetLeagueName(2), " - Group 3");
    Championship::Terms::SetWorldTranslator(nullptr);
}

// Plays a whole cup, saving after every round; with `reload` every round goes on in a fresh
// cup object loaded from the store. The stored bytes after each round are returned.
std::vector<std::vector<uint8_t>> PlaySaved(const bool reload) {
    Cup cup(104, 21);
    // Looking for the item comes before the first save on purpose: ChampionshipPersistence refuses
    // to save until the stored item has been looked for.
    EXPECT_FALSE(cup->FileExists());
    EXPECT_TRUE(cup->Save());
    std::vector<std::vector<uint8_t>> saves;
    std::shared_ptr<WorldCup> current = cup.cup;
    const auto definition = std::dynamic_pointer_cast<const WorldCupDefinition>(current->ChampionshipSettings);
    while (!current->HasChampionshipEnded()) {
        // The first round is played in the cup that was set up; from the second on, each starts in
        // a new object that knows only what was stored.
        if (reload && !saves.empty()) {
            auto fresh = std::dynamic_pointer_cast<WorldCup>(definition->CreateChampionship());
            fresh->SetGameStateStore(&cup.store);
            EXPECT_TRUE(fresh->FileExists());
            EXPECT_TRUE(fresh->Load());
            // Rebuilds the working state, which is not part of the record. Both runs prepare each
            // played round once and the test does not reseed in between, so random draws fall in
            // the same order.
            fresh->MatchPrepare();
            current = fresh;
        }
        const int32_t stage = current->GetChampStage();
        Fixture* const mine = current->GetMyFixture();
        EXPECT_NE(mine, nullptr);
        // EXPECT_NE does not stop the function, and the fatal ASSERT form cannot be used in one
        // that returns a value, so the null fixture is caught here.
        if (mine == nullptr) break;
        // Wins every match 4-1 except the semi-final, stage 7, which is lost 1-3 and ends the cup.
        mine->SetYourMatchResult(stage == 7 ? WorldCupScore(1, 3) : WorldCupScore(4, 1));
        current->OnRoundComplete();
        EXPECT_TRUE(current->Save());
        // Blob and key are both the definition's save name. The bytes are taken before the next
        // MatchPrepare in both runs, so they describe the same moment.
        saves.push_back(*cup.store.Find("worldcup", "worldcup"));
        // A reloaded cup prepares its round after the load, as the shell does.
        if (!reload) current->MatchPrepare();
    }
    return saves;
}

TEST(WorldCupTest, ACupSavedAndLoadedAtEveryStagePlaysAsOneThatWasNever) {
    const auto straight = PlaySaved(false);
    const auto reloaded = PlaySaved(true);
    ASSERT_EQ(straight.size(), 6u);  // 4 pool matches, quarter-final, semi-final lost
    // Compares the bytes of all six saves, so a field lost or changed by a reload shows up in the
    // round where it happens.
    EXPECT_EQ(reloaded, straight);
    // The generic stages carry their row class and its library in their names.
    const std::string text(straight.back().begin(), straight.back().end());
    for (const char* name : {"WorldCup+ProgressData", "Championship.SimpleKnockoutStage",
                             "Championship.GroupStage`1[[Championship.LeagueTeam, Rugby, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null]]",
                             "Championship.LeagueStage`1[[Championship.LeagueTeam, Rugby, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null]]",
                             "Championship.ChampionshipManager+SelectionOneTeam", "WorldCup+CupResult"}) {
        EXPECT_NE(text.find(name), std::string::npos) << name;
    }

    Championship::MemoryGameStateStore store;
    // Puts the last save straight into a new store, so what follows can come only from the stored
    // bytes and the definition.
    store.BlobNamed("worldcup")["worldcup"] = straight.back();
    auto loaded = std::dynamic_pointer_cast<WorldCup>(Definition()->CreateChampionship());
    loaded->SetGameStateStore(&store);
    ASSERT_TRUE(loaded->Load());
    EXPECT_EQ(loaded->GetChampStage(), -1);
    EXPECT_EQ(loaded->SaveData.HumanResult, CupResult::KnockedOutKnockoutRound2);
    EXPECT_EQ(loaded->GetFinalPosition(), 2);
    // The pool tables come back from the saved fixtures.
    const Championship::LeagueBase* const pool = loaded->GetLeague(0);
    ASSERT_NE(pool, nullptr);
    // The cup is over, so each team in the five-team pool has played its 4 matches.
    EXPECT_EQ(pool->GetRow(0)->Played, 4);
    EXPECT_EQ(loaded->SaveData.Teams[0].TeamId, 104);
}

TEST(WorldCupTest, TheShippedDefinitionHoldsTwentyTeamsAndPlaysToItsEnd) {
    const auto definition = ModeAssets::LoadWorldCup("modes/WorldCup");
    ASSERT_TRUE(definition) << definition.Error();
    // Set-up refuses fewer than 20 different teams, so the count must ignore repeated entries.
    EXPECT_EQ(definition->DistinctEligibleTeams(), 20);
    EXPECT_EQ(definition->GroupNameKeys.size(), 4u);
    Engine::Random::InitState(3);
    auto cup = std::dynamic_pointer_cast<WorldCup>(definition->CreateChampionship());
    // No team is chosen here, so the set-up works with the selection that SetDefaults leaves.
    cup->SetDefaults();
    cup->SetChampMode(true);
    cup->SetupChampionship();
    cup->MatchPrepare();
    cup->ForceEnd();
    // One ForceEnd need not finish the cup, so up to four more follow; the bound keeps the test
    // finite.
    for (int32_t i = 0; i < 4 && !cup->HasChampionshipEnded(); ++i) cup->ForceEnd();
    EXPECT_TRUE(cup->HasChampionshipEnded());
    EXPECT_NE(cup->GetWinner(), -1);
}

}  // namespace
