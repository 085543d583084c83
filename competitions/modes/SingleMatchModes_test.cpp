/*
 * Exercises the two single-match modes, play-now and the challenge ladder, together with the
 * loading of their asset files. The mode tests share a memory store between separately created
 * modes, so what a later one knows must have come through Save and Load. The asset tests read the
 * shipped files, then point the asset root at a temporary folder and write one faulty file after
 * another. That root, the resource cache, the random generator and the settings are global, so
 * their state matters beyond a single test.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <vector>


#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Resources.h"
#include "modes/ChallengeMode.h"
#include "modes/ModeAssets.h"
#include "modes/PlayNow.h"
#include "saves/GameStateStore.h"
#include "saves/SettingsData.h"

namespace {

using Championship::MatchYourResult;

// Each team's rank equals its id, 3 or 8, so a rank of 5 can only be the fallback for an unknown
// team.
std::shared_ptr<PlayNowDefinition> PlayNowTeams() {
    auto definition = std::make_shared<PlayNowDefinition>();
    definition->SaveFileName = "playnow";
    definition->EligibleTeams = std::make_shared<RugbyBase::TeamList>();
    for (const int32_t id : {3, 8}) {
        auto team = std::make_shared<RugbyBase::TeamData>();
        team->TeamId = id;
        team->Rank = id;
        definition->EligibleTeams->Teams.push_back(team);
    }
    return definition;
}

// A play-now visit as the shell makes it: a loaded save (when any), then a new game.
std::shared_ptr<PlayNow> Visit(const PlayNowDefinition& definition, Championship::IGameStateStore& store, const int32_t you,
                               const int32_t opponent) {
    auto mode = std::dynamic_pointer_cast<PlayNow>(definition.CreateChampionship());
    // Must come before FileExists and Load, which would otherwise ask the cloud store.
    mode->SetGameStateStore(&store);
    if (mode->FileExists()) mode->Load();
    // Runs after the load on purpose: it overwrites teams, selection and speed, while the loaded
    // history stays.
    mode->SetDefaults();
    mode->SetChampMode(true);
    // A second choice replaces the first, so the 999 must leave no trace in the fixture.
    mode->SetYourTeamId(999);
    mode->SetYourTeamId(you);
    // Writes into slot 1 directly, so it has to follow SetDefaults and the new-game reset, which
    // both work on that slot, and come before MatchPrepare reads it.
    mode->SetPlayNowOpponentTeamId(opponent);
    mode->SetupChampionship();
    mode->MatchPrepare();
    // The saved progress already holds the prepared fixture.
    EXPECT_TRUE(mode->Save());
    return mode;
}

// Expects a prepared fixture and leaves the next one prepared, so calls can follow one another.
void PlayMatch(PlayNow& mode, const int32_t yourTries, const int32_t theirTries) {
    MatchYourResult result;
    result.Teams[0].Tries = yourTries;
    result.Teams[1].Tries = theirTries;
    // With no other championship active in a manager, the result lands in this mode's current
    // fixture.
    EXPECT_TRUE(mode.RecordUserResult(result));
    // As the manager advances it: complete, save, prepare the next.
    mode.OnRoundComplete();
    EXPECT_TRUE(mode.Save());
    // Replaces the current fixture; without it the next result would be written into the one just
    // added to the history.
    mode.MatchPrepare();
}

TEST(PlayNowTest, ResultsGoIntoTheHistoryAsDistinctFixturesThatSurviveARestart) {
    Championship::MemoryGameStateStore store;
    const auto definition = PlayNowTeams();
    {
        // Opponent 44 is not in the definition's list, which holds only 3 and 8.
        const auto mode = Visit(*definition, store, 3, 44);
        EXPECT_EQ(mode->GetMyFixture()->AwayTeam().Rank, 5);  // a team no definition knows
        PlayMatch(*mode, 3, 1);
        PlayMatch(*mode, 1, 1);  // a draw is accepted
        const auto& results = mode->SaveData.History->Results;
        ASSERT_EQ(results.size(), 2u);
        EXPECT_NE(results[0], results[1]);
        // Three tries at 5 points each.
        EXPECT_EQ(results[0]->HomeTeam().MatchPoints, 15);
        EXPECT_TRUE(results[1]->IsDraw());
        EXPECT_EQ(mode->GetNumberOfFixturesForRound(0), 2);
        EXPECT_EQ(mode->GetFixture(0, 1), results[1].get());
        // The single-argument form ignores its index, so even -3 gives the oldest result.
        EXPECT_EQ(mode->GetFixture(-3), results[0].get());
        // Team 3 won the first match; the later draw does not count, since only the oldest kept
        // result is asked.
        EXPECT_EQ(mode->GetWinner(), 3);
        EXPECT_EQ(mode->GetStandingsType(), RugbyChampionshipBase::StandingsType::History);
        EXPECT_FALSE(mode->HasChampionshipEnded());
    }
    // A new visit loads the record: the history is kept by the new game.
    const auto again = Visit(*definition, store, 8, 3);
    // This mode is a new object, so the two matches, one of them won, can only come from the
    // store.
    EXPECT_EQ(again->SaveData.History->Played(), 2);
    EXPECT_EQ(again->SaveData.History->Won, 1);
    EXPECT_EQ(again->GetYourTeamId(), 8);
    for (int32_t i = 0; i < 6; ++i) PlayMatch(*again, 0, 2);
    // Two loaded results and six new ones make eight, of which six are kept.
    EXPECT_EQ(again->SaveData.History->Results.size(), 6u);
    EXPECT_EQ(again->GetCurrentRoundType(), RugbyChampionshipBase::RoundType::Match);
}

TEST(PlayNowTest, DefaultsWithAnEmptyListKeepTheTeamsAndTakeTheFavouriteTeam) {
    auto definition = std::make_shared<PlayNowDefinition>();
    auto mode = std::dynamic_pointer_cast<PlayNow>(definition->CreateChampionship());
    // Ids set beforehand, to show that defaults from an empty list leave both slots untouched.
    mode->SaveData.Teams[0].TeamId = 12;
    mode->SaveData.Teams[1].TeamId = 13;
    SettingsData::Instance().FavouriteTeamId = 6;
    mode->SetDefaults();
    EXPECT_EQ(mode->GetTeamId(0), 12);
    EXPECT_EQ(mode->GetTeamId(1), 13);
    // The selection moves to 6 while slot 0 still says 12, because SetupChampionship has not run.
    EXPECT_EQ(mode->SaveData.TeamSelection.SelectedTeamId, 6);
    EXPECT_EQ(mode->GetChampStage(), 0);
    EXPECT_EQ(mode->GetFixture(0), nullptr);
    EXPECT_EQ(mode->GetWinner(), -1);
    // The settings object is shared, so the 6 must not reach later tests.
    SettingsData::Instance().FavouriteTeamId = -1;
}

TEST(PlayNowTest, TheOpponentIsDrawnAmongEveryTeamButTheFavourite) {
    const std::vector<int32_t> teams = {1, 2, 3, 4, 5, 6};
    // The favourite is tried as the first, a middle and the last entry of the list.
    for (const int32_t favourite : {1, 4, 6}) {
        // A fixed seed makes the counts the same on each run.
        Engine::Random::InitState(favourite);
        std::map<int32_t, int32_t> seen;
        // Five candidates share 2000 draws, hence about 400 each; the limit of 250 leaves wide
        // room for chance.
        for (int32_t i = 0; i < 2000; ++i) ++seen[PlayNow::DrawOpponent(teams, favourite)];
        EXPECT_EQ(seen.count(favourite), 0u);
        EXPECT_EQ(seen.size(), teams.size() - 1);  // the last team of the list too
        for (const auto& [team, count] : seen) EXPECT_GT(count, 250) << team;  // about 400 each
    }
    // With only the favourite listed, or nothing, no candidate is left.
    EXPECT_EQ(PlayNow::DrawOpponent(std::vector<int32_t>{7}, 7), -1);
    EXPECT_EQ(PlayNow::DrawOpponent(std::vector<int32_t>{}, 7), -1);
}

TEST(PlayNowTest, TeamAccessorsStageAndSelection) {
    auto mode = std::dynamic_pointer_cast<PlayNow>(PlayNowTeams()->CreateChampionship());
    mode->SetTeamID(1, 8);
    ASSERT_NE(mode->GetTeam(1), nullptr);
    EXPECT_EQ(mode->GetTeamByIndex(1)->TeamId, 8);
    EXPECT_EQ(mode->GetTeam(2), nullptr);
    EXPECT_EQ(mode->GetTeam(-1), nullptr);
    mode->SetChampStage(1);
    EXPECT_EQ(mode->GetChampStage(), 1);
    mode->SetSelTeamID(3);
    mode->SetSelSpeed(Championship::ChampConstants::MatchSpeed::MatchSpeed1);
    // Both pairs of selection accessors work on the same field, so a value set through one is read
    // through the other.
    EXPECT_EQ(mode->GetSelYourTeamID(), 3);
    EXPECT_FALSE(mode->isWinForced());
    EXPECT_EQ(mode->GetMatchPlayCount(), 0);
}

TEST(ChallengeModeTest, TheLadderOpensOnStrictWinsAndIsSavedAfterEveryMatch) {
    Championship::MemoryGameStateStore store;
    auto definition = std::make_shared<ChallengeModeDefinition>();
    definition->SaveFileName = "challenges";
    // The stage played, the two scores, and the unlocked stage expected afterwards.
    struct Step {
        int32_t played;
        int32_t user;
        int32_t computer;
        int32_t unlocked;
    };
    // The order matters, since each row starts from the ladder the row before it saved. Winning
    // stage 1 again at 30-0 must leave the ladder at 3, not take it back to 2.
    const Step steps[] = {
        {0, 10, 10, 0},  // a draw opens nothing
        {0, 11, 10, 1},  // won by one point
        {1, 20, 3, 2},  {2, 7, 3, 3},
        {1, 30, 0, 3},   // a completed challenge won again
        {3, 3, 9, 3},   {3, 9, 3, 4}, {4, 9, 3, 5},  // the last of five: every one completed
    };
    int32_t puts = 0;
    for (const Step& step : steps) {
        // Each match is a fresh visit that loads the saved ladder.
        auto mode = std::dynamic_pointer_cast<ChallengeMode>(definition->CreateChampionship());
        mode->SetGameStateStore(&store);
        // The first row finds no file and starts from a fresh ladder.
        if (mode->FileExists()) {
            EXPECT_TRUE(mode->Load());
        }
        mode->SetChampStage(step.played);
        mode->RecordChallengeResult(step.user, step.computer);
        EXPECT_TRUE(mode->Save());
        // One more write per row, so a draw or a loss is saved too.
        EXPECT_EQ(store.PutCount(), ++puts);
        EXPECT_EQ(mode->SaveData.UnlockedStage, step.unlocked) << step.played << " " << step.user << "-" << step.computer;
    }
    // Made without a store or a match, to check the answers that need neither.
    ChallengeMode bare(definition);
    EXPECT_FALSE(bare.OnUserMatchEnded(nullptr));
    EXPECT_EQ(bare.GetMyFixture(), nullptr);
    EXPECT_EQ(bare.GetNumberOfRounds(), 1);
}

TEST(ChallengeModeTest, TheShippedLadderLoadsWithItsScenarios) {
    const auto list = ChallengesList::Load("challenges/ChallengesList");
    ASSERT_TRUE(list) << list.Error();
    ASSERT_EQ(list->Challenges.size(), 5u);
    for (const auto& challenge : list->Challenges) {
        // Stops before the checks below if either team reference did not resolve.
        ASSERT_TRUE(challenge->HomeTeam && challenge->AwayTeam);
        EXPECT_GT(challenge->RemainingTime, 0.0f);
        EXPECT_LT(challenge->WeatherProfileIndex(), 9);
    }
    const ChallengeData& first = *list->Challenges[0];
    // Two tries, two conversions and one three-point goal: 10 + 4 + 3 = 17.
    EXPECT_EQ(first.HomeStartingScore(), 2 * 5 + 2 * 2 + 1 * 3);
    EXPECT_EQ(list->Challenges[2]->UserTeam, RugbyBase::MatchData::UserTeamSelection::Away);
    for (const char* mode : {"modes/PlayNow", "modes/Challenges", "modes/SixNations", "modes/FourNations", "modes/PacificCup",
                             "modes/AmericasCup", "modes/AutumnSeries", "modes/WorldCup"}) {
        const auto definition = ModeAssets::LoadMode(mode);
        EXPECT_TRUE(definition) << definition.Error();
    }
}

TEST(ChallengeModeTest, WeatherChancesAndAbilityRangesTheGameCannotUseAreErrorsNamingTheField) {
    // The process id keeps test runs going at the same time out of each other's folder.
    const std::filesystem::path root = std::filesystem::temp_directory_path() / ("rugby-modes-" + std::to_string(::getpid()));
    std::filesystem::create_directories(root / "modes");
    Engine::Resources::SetAssetRoot(root.string());
    const Engine::LogCapture log;
    // The fields common to the cases, so each one differs only in what it adds.
    const std::string head = R"("Mode": "PlayNow", "SaveFileName": "p", "DisplayName": "d", "EligibleTeams": [])";
    // Each entry pairs the extra JSON with part of the expected message; a null message marks
    // input that must load. 1e30 is a valid float, so only the range check can turn it down.
    const std::pair<std::string, const char*> cases[] = {
        {R"("RainChance": -1)", "field 'RainChance' must be from 0 to 1000"},
        {R"("SnowChance": 1e30)", "field 'SnowChance' must be from 0 to 1000"},
        {R"("DryChance": 0, "RainChance": 0, "SnowChance": 0)", "field 'DryChance' and the other chances must not all be 0"},
        {R"("OverallAbilityRange": {"MinimumValue": 90, "MaximumValue": 10})", "field 'OverallAbilityRange' must have its minimum"},
        {R"("AbilityRange": [{"MinimumValue": 5, "MaximumValue": 4}])", "field 'AbilityRange[0].MaximumValue' must be no below"},
        {R"("AbilityRange": [{"MinimumValue": 4, "MaximumValue": 5}])", nullptr},
    };
    for (const auto& [fields, error] : cases) {
        // The cases reuse one file name, so a cached result would hide the new content.
        Engine::Resources::ClearCache();
        // The stream is a temporary that closes at the end of this statement, so the file is
        // complete before it is loaded.
        std::ofstream(root / "modes" / "Bad.json") << "{" << head << ", " << fields << "}";
        const auto definition = ModeAssets::LoadMode("modes/Bad");
        if (error == nullptr) {
            EXPECT_TRUE(definition) << definition.Error();
            continue;
        }
        ASSERT_FALSE(definition) << fields;
        // The message must name the file as well as the field.
        EXPECT_NE(definition.Error().find("modes/Bad.json"), std::string::npos) << definition.Error();
        EXPECT_NE(definition.Error().find(error), std::string::npos) << definition.Error();
    }
    // The root goes back before the folder is deleted, so it does not keep pointing at a missing
    // path.
    Engine::Resources::ResetAssetRoot();
    std::filesystem::remove_all(root);
}

TEST(ChallengeModeTest, AStartingPositionOffThePitchIsAnErrorNamingTheField) {
    // Read before the root is changed, because the team files are copied from there.
    const std::string shipped = Engine::Resources::AssetRoot();
    const std::filesystem::path root = std::filesystem::temp_directory_path() / ("rugby-challenges-" + std::to_string(::getpid()));
    std::filesystem::create_directories(root / "challenges");
    std::filesystem::create_directories(root / "teams");
    // The challenge refers to these two teams, and they must be found under the temporary root
    // too.
    for (const char* team : {"France", "Italy"}) {
        std::filesystem::copy_file(std::filesystem::path(shipped) / "teams" / (std::string(team) + ".json"),
                                   root / "teams" / (std::string(team) + ".json"));
    }
    Engine::Resources::SetAssetRoot(root.string());
    const Engine::LogCapture log;
    const std::string head = R"("HomeTeam": "teams/France", "AwayTeam": "teams/Italy", "UserTeam": "Away",
        "HomeTryCount": 0, "HomePenaltyGoalCount": 0, "HomeConversionCount": 0, "HomeDropGoalCount": 0,
        "AwayTryCount": 0, "AwayPenaltyGoalCount": 0, "AwayConversionCount": 0, "AwayDropGoalCount": 0,
        "HomeTeamInPossession": false, "TypeKey": "t", "DescriptionKey": "d", "StartTime": 60, "RemainingTime": 120,
        "StartingMatchState": "Lineout", "Difficulty": "SemiPro", "Weather": "Dry")";
    (void)ChallengesList::Load("challenges/None");  // registers the challenge loader
    // One coordinate above the range, one below it, and the corner 0, 1, which shows that both
    // limits are included.
    const std::pair<const char*, const char*> cases[] = {
        {R"({"x": 1e30, "y": 0.5})", "field 'StartingPosition.x' must be from 0 to 1"},
        {R"({"x": 0.5, "y": -0.1})", "field 'StartingPosition.y' must be from 0 to 1"},
        {R"({"x": 0, "y": 1})", nullptr},
    };
    for (const auto& [position, error] : cases) {
        Engine::Resources::ClearCache();
        std::ofstream(root / "challenges" / "Bad.json") << "{" << head << R"(, "StartingPosition": )" << position << "}";
        const auto challenge = Engine::Resources::Load<ChallengeData>("challenges/Bad");
        if (error == nullptr) {
            EXPECT_TRUE(challenge) << challenge.Error();
            continue;
        }
        ASSERT_FALSE(challenge) << position;
        EXPECT_NE(challenge.Error().find("challenges/Bad.json"), std::string::npos) << challenge.Error();
        EXPECT_NE(challenge.Error().find(error), std::string::npos) << challenge.Error();
    }
    Engine::Resources::ResetAssetRoot();
    std::filesystem::remove_all(root);
}

}  // namespace
