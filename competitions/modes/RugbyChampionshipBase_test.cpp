/*
 * Checks the shared rugby layer through a small World Cup definition built in memory: lookups with
 * their fallbacks, the weather draw, the making of a result from statistics, line-up slots, and a
 * match that has no user's side. Most tests start from TwoTeams and create a championship from it.
 * The tally and weather tests call static functions and need no championship.
 */
#include "modes/RugbyChampionshipBase.h"

#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "match/Match.h"
#include "modes/ChallengeMode.h"
#include "modes/WorldCup.h"

namespace {

// Two teams and two rating ranges, just enough for index 1 to be the last valid entry and 2 the
// first one past the end.
std::shared_ptr<WorldCupDefinition> TwoTeams() {
    auto definition = std::make_shared<WorldCupDefinition>();
    definition->EligibleTeams = std::make_shared<RugbyBase::TeamList>();
    for (const int32_t id : {4, 9}) {
        auto team = std::make_shared<RugbyBase::TeamData>();
        team->TeamId = id;
        // Team 4 gets rank 2 and team 9 rank 7; neither equals the fallback of 5, so a failed
        // lookup cannot pass for a real rank.
        team->Rank = id == 4 ? 2 : 7;
        definition->EligibleTeams->Teams.push_back(team);
    }
    definition->AbilityRange = {{40.0f, 90.0f}, {50.0f, 95.0f}};
    return definition;
}

TEST(RugbyChampionshipBaseTest, TeamLookupsRanksAndRatingRangesOfTheDefinition) {
    const auto definition = TwoTeams();
    const auto cup = std::dynamic_pointer_cast<RugbyChampionshipBase>(definition->CreateChampionship());
    EXPECT_EQ(cup->GetRank(4), 2);
    EXPECT_EQ(cup->GetRank(9), 7);
    EXPECT_EQ(cup->GetRank(55), 5);  // known to no definition
    EXPECT_EQ(cup->GetTeamData(55), nullptr);
    EXPECT_EQ(cup->GetNumberOfEligibleTeams(), 2);
    EXPECT_EQ(cup->GetEligibleTeamId(1), 9);
    // Both sides of the valid range, 0 and 1, give the id that stands for a random team.
    for (const int32_t index : {-1, 2}) EXPECT_EQ(cup->GetEligibleTeamId(index), 999) << index;

    const RugbyBase::MinMaxRangeFloat full{0.0f, 100.0f};
    EXPECT_EQ(definition->AbilityRangeByPosition(1), (RugbyBase::MinMaxRangeFloat{50.0f, 95.0f}));
    for (const int32_t slot : {-1, 2, 30}) EXPECT_EQ(definition->AbilityRangeByPosition(slot), full) << slot;
    // A fresh definition has no team list at all, which counts as zero teams.
    EXPECT_EQ(WorldCupDefinition().GetNumberOfEligibleTeams(), 0);
}

TEST(RugbyChampionshipBaseTest, AMatchEndWithoutAMatchOrWithoutAUserFixtureRecordsNothing) {
    const auto cup = std::dynamic_pointer_cast<RugbyChampionshipBase>(TwoTeams()->CreateChampionship());
    EXPECT_FALSE(cup->OnUserMatchEnded(nullptr));
    Championship::MatchYourResult result;
    result.Teams[0].Tries = 2;
    // No manager is set up here, so the cup asks itself for a fixture, finds none and answers
    // true.
    EXPECT_TRUE(cup->RecordUserResult(result));  // not set up: no user's fixture to take it
}

TEST(RugbyChampionshipBaseTest, TheWeatherDrawFollowsTheWeights) {
    using Weather = RugbyChampionshipData::Weather;
    EXPECT_EQ(RugbyChampionshipData::DrawWeather(0.0f, 0.0f, 10.0f), Weather::Snow);
    EXPECT_EQ(RugbyChampionshipData::DrawWeather(0.0f, 10.0f, 0.0f), Weather::Rain);
    // The draw reaches 10 at most, which is not above the dry weight, so neither of the other two
    // can come out.
    EXPECT_EQ(RugbyChampionshipData::DrawWeather(10.0f, 0.0f, 0.0f), Weather::Dry);
    // Every weight zero draws 0, which is above none of them.
    EXPECT_EQ(RugbyChampionshipData::DrawWeather(0.0f, 0.0f, 0.0f), Weather::Dry);
}

TEST(RugbyChampionshipBaseTest, TheUsersResultFromTheMatchStatistics) {
    // In field order: tries, conversions, penalty goals, drop goals, possession, turnovers,
    // penalty kicks taken, lineout catches. The 3 and 5 kicks differ so that the crossing of
    // penalties shows.
    RugbyChampionshipBase::SideTally user{3, 2, 1, 1, 50.5f, 4, 3, 6};
    RugbyChampionshipBase::SideTally computer{1, 1, 2, 0, 51.5f, 2, 5, 7};
    const Championship::MatchYourResult result = RugbyChampionshipBase::ResultFromTallies(user, computer);
    const Championship::YourResultTeam& yours = result.Teams[0];
    const Championship::YourResultTeam& theirs = result.Teams[1];
    EXPECT_EQ(yours.Penalties, 5);  // the computer's penalty kicks
    EXPECT_EQ(theirs.Penalties, 3);
    EXPECT_EQ(yours.Possession, 50);  // halves to the even neighbour
    EXPECT_EQ(theirs.Possession, 52);
    EXPECT_EQ(yours.Tries, 3);
    EXPECT_EQ(theirs.PenaltyGoals, 2);
    EXPECT_EQ(yours.LineoutsWon, 6);
    EXPECT_EQ(theirs.Turnovers, 2);
    // A side without statistics counts nothing.
    const Championship::MatchYourResult none = RugbyChampionshipBase::ResultFromStats(nullptr, nullptr);
    EXPECT_EQ(none.Teams[0].Tries + none.Teams[1].Penalties, 0);
}

TEST(RugbyChampionshipBaseTest, ALineupOfAChampionshipTeamAndTheSquadEntryInASlot) {
    const auto cup = std::dynamic_pointer_cast<WorldCup>(TwoTeams()->CreateChampionship());
    cup->SetTeamID(0, 4);
    // Two ids for a longer line-up, each different from its slot number, so slot 0 reading 7
    // proves the write.
    const int32_t lineup[] = {7, 3};
    cup->ChampionshipTeamNewLineup(4, lineup);
    EXPECT_EQ(cup->getChampionshipPlayerByLineup(4, 0)->PlayerId, 7);
    EXPECT_EQ(cup->getChampionshipPlayerByLineup(4, 2)->PlayerId, 2);  // the rest of the line-up stays
    // A slot below the range, a slot just past it, and a team the cup does not have.
    for (const auto& [team, slot] : {std::pair{4, -1}, std::pair{4, 30}, std::pair{77, 0}}) {
        EXPECT_FALSE(cup->getChampionshipPlayerByLineup(team, slot).has_value()) << team << " " << slot;
    }
    cup->ChampionshipTeamNewLineup(77, lineup);  // not a team of the cup: nothing happens
}

TEST(RugbyChampionshipBaseTest, AMatchWithoutAUsersSideGivesNoResultAndNoChallengeWin) {
    auto cup = std::dynamic_pointer_cast<RugbyChampionshipBase>(TwoTeams()->CreateChampionship());
    ChallengeMode challenges(std::make_shared<ChallengeModeDefinition>());
    {
        // The match is a bare component with no sides assigned, so its user's team is null.
        RugbyBase::Match* const match = Engine::GameObject::Create("Match")->AddComponent<RugbyBase::Match>();
        Engine::LogCapture log;
        EXPECT_FALSE(cup->OnUserMatchEnded(match));
        EXPECT_FALSE(challenges.OnUserMatchEnded(match));
        // The two refused calls leave two warnings between them.
        EXPECT_EQ(log.Texts(Engine::LogLevel::Warning).size(), 2u);
        EXPECT_EQ(challenges.SaveData.UnlockedStage, 0);
    }
    // Runs after the inner block, so the log capture is already gone when the engine is reset.
    Engine::Reset();
}

}  // namespace
