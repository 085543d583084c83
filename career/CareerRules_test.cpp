// The career's rules on the authored club world: set-up, offers, signing, seasons with
// promotion, call-ups and the hand-back of a match. Every match is simulated.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "career/Career.h"
#include "career/CareerAssets.h"
#include "career/CareerServices.h"
#include "career/ContractSearch.h"
#include "career/CareerTestWorld.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "modes/LeagueModes.h"
#include "players/PlayerDataExtensions.h"
#include "saves/GameStateStore.h"
#include "saves/LifetimeStats.h"

namespace {

using Status = Career::CareerStatus;
using Region = Championship::LeagueConstants::Region;
using InternationalType = CareerInternational::InternationalType;
using RoundType = RugbyChampionshipBase::RoundType;

// Achievements, the wins board and the lifetime statistics, recorded.
class RecordingServices final : public CareerServices {
public:
    std::vector<std::string> Achievements;
    int32_t Board = 0;
    // Counted apart from the score, so a test can tell a board left alone from one rewritten with
    // the same value.
    int32_t BoardWrites = 0;
    LifetimeStats Stats;
    int32_t Saves = 0;

    void CompleteAchievement(const std::string_view name) override { Achievements.emplace_back(name); }
    int32_t GetLeaderboardScore(std::string_view /*board*/) override { return Board; }
    void SetLeaderboardScore(std::string_view /*board*/, const int32_t score, int64_t /*context*/) override {
        Board = score;
        ++BoardWrites;
    }
    // Hands out the member itself, so a test can preset the numbers and then read what the career
    // made of them.
    LifetimeStats* GetLifetimeStats() override { return &Stats; }
    void SaveLifetimeStats() override { ++Saves; }
    bool Completed(const std::string_view name) const { return std::find(Achievements.begin(), Achievements.end(), name) != Achievements.end(); }
};

// The store and the services go in by address; the tests declare them before the career so that
// they outlive it.
std::shared_ptr<Career> NewCareer(Championship::IGameStateStore& store, std::shared_ptr<const CareerDefinition> definition = CareerTestWorld(),
                                  CareerServices* services = nullptr) {
    auto career = std::make_shared<Career>(std::move(definition));
    career->SetServices(services);
    career->SetGameStateStore(&store);
    career->FileExists();  // saving is allowed from here on
    career->SetDefaults();
    // Must be set before SetupChampionship, which picks the two national teams to add to the
    // database by this nationality.
    career->SaveData->Player->Nationality = Region::England;
    return career;
}

// A career whose first season is ready for the club of a contract.
std::shared_ptr<Career> SeasonReady(Championship::IGameStateStore& store, const Career::ClubContract& contract,
                                    std::shared_ptr<const CareerDefinition> definition = CareerTestWorld(),
                                    CareerServices* services = nullptr) {
    // Set-up stops at ChooseContract, the signing moves on to AcceptedContract, and the one
    // OnRoundComplete builds the league. No season has been played yet, so no call-up can turn
    // SeasonReady into something else.
    auto career = NewCareer(store, std::move(definition), services);
    career->SetupChampionship();
    career->AcceptContract(contract);
    career->OnRoundComplete();
    EXPECT_EQ(career->SaveData->Status, Status::SeasonReady);
    return career;
}

// With the seven attributes equal, a rating averaged from any of them is that same value, which
// keeps the expected numbers simple.
void SetAttributes(RugbyBase::PlayerData& player, const uint8_t value) {
    for (uint8_t* attribute : {&player.TackleSkill, &player.Speed, &player.Stamina, &player.Technique, &player.Kicking, &player.Power, &player.Mental})
        *attribute = value;
}

TEST(CareerRulesTest, SetUpWaitsForAContractAndTheFirstOffersAreWeakTierFourClubs) {
    // A fixed seed repeats the same random sequence, so a failure can be reproduced.
    Engine::Random::InitState(3);
    Championship::MemoryGameStateStore store;
    const auto career = NewCareer(store);
    career->SetupChampionship();
    // A reference into the save data, so the later checks see each change without fetching the
    // record again.
    const Career::CareerProgressData& record = *career->SaveData;
    EXPECT_EQ(record.Status, Status::ChooseContract);
    EXPECT_NE(record.Database->GetPlayerById(CareerPlayer::kCareerPlayerId), nullptr);
    EXPECT_NE(record.Database->GetTeamById(CareerTestWorld()->GetInternationalEliteTeamId(Region::England)), nullptr);
    EXPECT_NE(record.Database->GetTeamById(CareerTestWorld()->GetInternationalBTeamId(Region::England)), nullptr);
    EXPECT_EQ(career->GetCurrentRoundType(), RoundType::CareerContractOffers);
    EXPECT_TRUE(career->IsNonMatchStage());
    // At ChooseContract a further step returns at once; only a signed contract moves the career
    // on.
    career->OnRoundComplete();
    EXPECT_EQ(record.Status, Status::ChooseContract);
    // This getter only reports offers already held, while GetContractOffersDirect below runs the
    // search to its end.
    EXPECT_FALSE(career->GetContractOffers());

    const std::vector<Career::ClubContract> offers = career->GetContractOffersDirect();
    ASSERT_EQ(offers.size(), 4u);
    std::set<int32_t> clubs;
    for (const Career::ClubContract& offer : offers) {
        clubs.insert(offer.TeamId);
        EXPECT_EQ(offer.Tier, 4);
        const auto team = career->GetTeamData(offer.TeamId);
        ASSERT_TRUE(team);
        EXPECT_GE(team->Rank, 8);
        // The country written in the offer has to agree with the club's own entry in the database.
        EXPECT_EQ(record.Database->GetTeamById(offer.TeamId)->LeagueCountry, offer.Country);
    }
    // The set drops duplicates, so four entries mean four different clubs.
    EXPECT_EQ(clubs.size(), 4u);
    EXPECT_EQ(record.CurrentContract.Country, Region::England);
    EXPECT_EQ(record.CurrentContract.Tier, 4);
    EXPECT_TRUE(record.Player->Locked);
    EXPECT_TRUE(store.AccessGameStateData("career")->GetItemExists("career")) << "the run saves the career";
    EXPECT_EQ(career->GetContractOffersDirect(), offers) << "held offers are answered without a new search";

    // With four offers the valid indices are 0 to 3. Index 4 is one past the end and -1 lies
    // before the start; both are ignored and the status stays.
    career->AcceptContract(4);
    career->AcceptContract(-1);
    EXPECT_EQ(record.Status, Status::ChooseContract);
    career->AcceptContract(2);
    EXPECT_EQ(record.Status, Status::AcceptedContract);
    // The local list is a copy, so it can still be compared after the signing has cleared the
    // record's offers.
    EXPECT_EQ(record.CurrentContract, offers[2]);
    EXPECT_FALSE(record.AvailableOffers);
}

TEST(CareerRulesTest, SigningDisplacesTheSlotHolderAndTheNextMoveRestoresHim) {
    Championship::MemoryGameStateStore store;
    const auto career = NewCareer(store);
    career->SetupChampionship();
    Career::CareerProgressData& record = *career->SaveData;
    // Refers to the database's own team, so the effect of each signing shows here at once.
    CareerDB::DynamicTeam& first = *record.Database->GetTeamById(104);
    auto displaced = std::make_shared<CareerDB::DynamicPlayer>();
    displaced->PlayerId = 417;
    // The player needs a record in the database as well as a place in the team, because his shirt
    // number is checked when he gets the slot back.
    record.Database->Players.push_back(displaced);
    const int32_t slot = 9;  // a fly-half in the middle
    first.Players[slot] = 417;

    career->AcceptContract({104, Region::England, 1});
    EXPECT_EQ(first.Players[slot], CareerPlayer::kCareerPlayerId);
    EXPECT_EQ(record.ReplacedPlayerId, 417);
    // Slots count from 0 and shirts from 1, so slot 9 wears number 10.
    EXPECT_EQ(record.Player->CustomData.ShirtNumber, slot + 1);

    // Repeating the displacement here would find the career player himself in the slot and lose
    // the id 417, leaving nobody to restore later.
    career->AcceptContract({104, Region::England, 1});
    EXPECT_EQ(record.ReplacedPlayerId, 417) << "a renewal moves nobody";

    // Puts the career outside the offer stage, to show that AcceptContract moves the status on
    // only from there.
    record.Status = Status::SeasonEnded;
    CareerDB::DynamicTeam& second = *record.Database->GetTeamById(110);
    // Read before the signing, which overwrites this slot.
    const int32_t secondHolder = second.Players[slot];
    career->AcceptContract({110, Region::England, 2});
    // Moving clubs first gives the old slot back to 417, with shirt number 10, and then displaces
    // the holder at the new club.
    EXPECT_EQ(first.Players[slot], 417);
    EXPECT_EQ(displaced->ShirtNumber, slot + 1);
    EXPECT_EQ(second.Players[slot], CareerPlayer::kCareerPlayerId);
    EXPECT_EQ(record.ReplacedPlayerId, secondHolder);
    EXPECT_EQ(record.Status, Status::SeasonEnded) << "signing away from the offers keeps the status";

    Engine::LogCapture log;
    // No team has this id. The signing warns about it but still takes the contract as the current
    // one.
    career->AcceptContract({4444, Region::England, 2});
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Warning, "Career: Can't find new team 4444"));
    EXPECT_EQ(record.CurrentContract.TeamId, 4444);
}

TEST(CareerRulesTest, TheSearchTableRatesAnEmptySlotAsNobodyAndSkipsNationalSides) {
    Championship::MemoryGameStateStore store;
    const auto career = NewCareer(store);
    career->SetupChampionship();
    Career::CareerProgressData& record = *career->SaveData;
    // The id fills the slot but leads to no player record, so the row for this club must get a
    // rating of 0 instead of failing.
    record.Database->GetTeamById(104)->Players[9] = 123456;  // a player the database does not hold
    // Capturing starts before the search is constructed, so that lines logged while it sets up its
    // table are caught too.
    Engine::LogCapture log;
    const CareerDB::ContractSearch search(record.Database.get(), career.get(), CareerTestWorld()->LeagueStructure.get(), *record.Player);
    const auto& rows = search.Table();
    const auto row = std::find_if(rows.begin(), rows.end(), [](const auto& r) { return r.TeamId == 104; });
    // An assertion that ends the test, because the iterator is dereferenced next.
    ASSERT_NE(row, rows.end());
    EXPECT_EQ(row->PlayerOverall, 0.0f);
    EXPECT_EQ(row->LeagueRegion, Region::England);
    // Set-up has put England's two national teams into the database, so the table has to leave
    // them out by itself.
    EXPECT_EQ(std::count_if(rows.begin(), rows.end(), [](const auto& r) { return r.LeagueRegion == Region::International; }), 0);
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Warning, "Total teams: " + std::to_string(rows.size())));
    std::size_t clubs = 0;
    for (const auto& league : record.Database->Leagues) clubs += league->CurrentTeamIds.size();
    // One row for each league place: no club is missing and none is listed twice.
    EXPECT_EQ(rows.size(), clubs);
}

TEST(CareerRulesTest, AContractOfNoLeagueGoesBackToChoosingAContract) {
    Championship::MemoryGameStateStore store;
    const auto career = NewCareer(store);
    career->SetupChampionship();
    // The test world has no Canadian league of tier 4. Signing alone does not check this; it comes
    // out when the season is built.
    career->AcceptContract({104, Region::Canada, 4});
    Engine::LogCapture log(Engine::LogCapture::PassThrough::No);
    // The season cannot be built, so the step falls back to ChooseContract. Staying at
    // AcceptedContract would only repeat the same failure.
    career->OnRoundComplete();
    EXPECT_EQ(career->SaveData->Status, Status::ChooseContract);
    EXPECT_FALSE(career->ActiveLeague());
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Warning, "No season for the contract with 104 in Canada 4: choosing a contract again"));
    career->OnRoundComplete();
    EXPECT_EQ(career->SaveData->Status, Status::ChooseContract);
}

TEST(CareerRulesTest, ASeasonRunsToItsEndAndTheLeagueWinnerIsPromoted) {
    Engine::Random::InitState(5);
    Championship::MemoryGameStateStore store;
    const auto career = SeasonReady(store, {120, Region::England, 4});
    const Career::CareerProgressData& record = *career->SaveData;
    ASSERT_TRUE(career->ActiveLeague());
    EXPECT_EQ(career->GetYourTeamId(), 120);
    EXPECT_FALSE(career->IsNonMatchStage());
    // Both sides must be the same object and not equal copies, because the end of the season reads
    // the final table through the career's record.
    EXPECT_EQ(record.CurrentLeagueData, std::dynamic_pointer_cast<CareerLeague>(career->ActiveLeague())->SaveData);
    // Unlocked by hand, so that the first completed round is seen to lock the player again.
    record.Player->Locked = false;
    int32_t steps = 0;
    // The limit of 40 steps ends the loop if the season never finishes, and the assertion after it
    // then fails instead of the test hanging.
    while (record.Status != Status::SeasonEnded && steps < 40) {
        career->OnRoundComplete();
        EXPECT_TRUE(record.Player->Locked);
        EXPECT_NE(record.Status, Status::InternationalNotification) << "no call-up in the first season";
        ++steps;
    }
    ASSERT_EQ(record.Status, Status::SeasonEnded);
    EXPECT_TRUE(career->IsNonMatchStage());
    // Taken as a copy before the season is closed, because promotion swaps clubs between the
    // lists.
    const std::vector<int32_t> finishing = record.CurrentLeagueData->League.GetFinishingTeams();
    ASSERT_EQ(finishing.size(), 7u);
    // Also a copy: the league's own list is replaced when the season is closed, and the old
    // members are needed to recognise the relegated club.
    const std::vector<int32_t> upperBefore = record.Database->FindLeague(Region::England, 3)->CurrentTeamIds;

    // Made the contracted club the winner, the contract follows it up.
    career->SaveData->CurrentContract.TeamId = finishing.front();
    // A leftover offer is planted to show that closing the season clears the list.
    career->SaveData->AvailableOffers = std::vector<Career::ClubContract>{{1, Region::England, 1}};
    Engine::LogCapture log;
    // This one step counts the season, moves clubs between the leagues, clears the offers and goes
    // on to ChooseContract.
    career->OnRoundComplete();
    EXPECT_EQ(record.Status, Status::ChooseContract);
    EXPECT_EQ(record.SeasonsPlayed, 1);
    EXPECT_FALSE(record.AvailableOffers);
    // The contract was signed for tier 4, so one promotion makes it 3.
    EXPECT_EQ(record.CurrentContract.Tier, 3);
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Info, "Promoted to England 3"));
    const std::vector<int32_t>& upper = record.Database->FindLeague(Region::England, 3)->CurrentTeamIds;
    const std::vector<int32_t>& lower = record.Database->FindLeague(Region::England, 4)->CurrentTeamIds;
    EXPECT_EQ(upper.back(), finishing.front()) << "the winner takes the bottom place of the league above";
    EXPECT_EQ(record.Database->GetTeamById(finishing.front())->LeagueTier, 3);
    EXPECT_EQ(std::count(lower.begin(), lower.end(), finishing.front()), 0);
    EXPECT_EQ(lower.size(), 7u);
    // Promotion is a swap: the relegated club takes the place the winner left, which is the first
    // of the lower list.
    EXPECT_EQ(record.Database->GetTeamById(lower.front())->LeagueTier, 4);
    EXPECT_NE(std::find(upperBefore.begin(), upperBefore.end(), lower.front()), upperBefore.end()) << "the relegated club came from above";
    // Every club is in one league only.
    std::set<int32_t> clubs;
    std::size_t places = 0;
    for (const auto& league : record.Database->Leagues) {
        clubs.insert(league->CurrentTeamIds.begin(), league->CurrentTeamIds.end());
        places += league->CurrentTeamIds.size();
    }
    // The sum counts each place and the set only distinct clubs, so they are equal only when no
    // club appears twice.
    EXPECT_EQ(clubs.size(), places);
}

TEST(CareerRulesTest, TheRatingTestAllowsTheLeeway) {
    // Works on a copy, because the leeway is changed below and the shared world is const.
    auto definition = std::make_shared<CareerDefinition>(*CareerTestWorld());
    Championship::MemoryGameStateStore store;
    auto national = std::make_shared<RugbyBase::TeamData>();
    // Only slot 9 gets a player; the other 14 stay empty, so he is the one to beat.
    national->Roster.resize(15);
    auto incumbent = std::make_shared<RugbyBase::PlayerData>();
    SetAttributes(*incumbent, 74);
    national->Roster[9] = incumbent;
    struct Case {
        float leeway;
        bool good;
    };
    // The player's 71.5 plus a leeway of 2.5 reaches the incumbent's 74, and a tie is good enough.
    // With 2.4 the sum is 73.9 and falls short.
    for (const Case c : {Case{2.5f, true}, Case{2.4f, false}, Case{0.0f, false}}) {
        definition->ReplacementLeeway = c.leeway;
        Career career(definition);
        RugbyBase::PlayerData& player = career.SaveData->Player->CustomData;
        player.Speed = 70;
        player.Stamina = 72;
        player.Technique = 71;
        player.Kicking = 73;  // the kicker's rating of slot 9: 71.5
        // The mean of the four values set above: (70 + 72 + 71 + 73) / 4 = 71.5.
        EXPECT_FLOAT_EQ(RugbyBase::PlayerDataExtensions::RosterIndexRating(player, 9), 71.5f);
        EXPECT_EQ(career.IsPlayerGoodEnoughForTeam(national.get()), c.good) << "leeway " << c.leeway;
        // Without a team there is nobody to compare with, and the answer is no.
        EXPECT_FALSE(career.IsPlayerGoodEnoughForTeam(nullptr));
    }
}

TEST(CareerRulesTest, WorldCupsAreCountedFromTheFirstEliteCallUp) {
    Championship::MemoryGameStateStore store;
    Career career(CareerTestWorld());
    career.SaveData->FirstEliteCallUpSeason = 2;
    // The interval is 4 and the start is 1 season after the first elite call-up in season 2.
    // Seasons 3, 7 and 11 give 0, 4 and 8 past the start, all multiples of 4. Seasons 4 and 5 give
    // 1 and 2, and season 2 lies before the start.
    for (const auto& [seasons, worldCup] : {std::pair{3, true}, {7, true}, {11, true}, {4, false}, {2, false}, {5, false}}) {
        career.SaveData->SeasonsPlayed = seasons;
        EXPECT_EQ(career.IsWorldCupYear(4, 1), worldCup) << seasons << " seasons";
    }
    career.SaveData->SeasonsPlayed = 3;
    // An interval of 0 has to mean no world cups; it cannot be used as a divisor.
    EXPECT_FALSE(career.IsWorldCupYear(0, 1));
    career.SaveData->FirstEliteCallUpSeason = 0;
    EXPECT_FALSE(career.IsWorldCupYear(4, 1));
}

TEST(CareerRulesTest, AMidSeasonCallUpGoesToTheBTeamAndTheSeasonResumesAfterIt) {
    Engine::Random::InitState(8);
    RecordingServices services;
    Championship::MemoryGameStateStore store;
    const auto career = SeasonReady(store, {104, Region::England, 1}, CareerTestWorld(), &services);
    Career::CareerProgressData& record = *career->SaveData;
    // Full attributes make sure that ability is not what keeps the player out of the national
    // side.
    SetAttributes(record.Player->CustomData, 100);

    // First season: no test at all.
    {
        Engine::LogCapture log;
        // The empty log shows that the check gives up before it looks at any team.
        EXPECT_FALSE(career->CheckForInternationalCallUp(true));
        EXPECT_TRUE(log.Texts(Engine::LogLevel::Info).empty());
    }
    // One finished season is enough for the call-up check to look at the teams.
    record.SeasonsPlayed = 1;
    {
        Engine::LogCapture log;
        // False asks for the check between seasons. The B team has no tournament at that point, so
        // the player has to wait for the middle of the season.
        EXPECT_FALSE(career->CheckForInternationalCallUp(false));
        EXPECT_TRUE(log.Contains(Engine::LogLevel::Info, "- No championship for B team."));
        EXPECT_TRUE(log.Contains(Engine::LogLevel::Info, "Not called up."));
    }
    // Counts the steps of the loop below, which stops after 20 if neither awaited status comes.
    int32_t steps = 0;
    while (record.Status != Status::InternationalNotification && record.Status != Status::SeasonEnded && steps++ < 20) career->OnRoundComplete();
    ASSERT_EQ(record.Status, Status::InternationalNotification);
    const int32_t seasonRound = career->ActiveLeague()->GetRound();
    // The call-up comes in the same step that reaches the halfway round, before another league
    // round is played.
    EXPECT_EQ(seasonRound, career->ActiveLeague()->GetNumberOfRounds() / 2);
    // Remembers where the career has to go on once the tournament is over.
    EXPECT_EQ(record.ResumeState, Status::SeasonInProgress);
    EXPECT_TRUE(record.HasPlayedForBTeam);
    EXPECT_TRUE(services.Completed("internationalb"));
    EXPECT_EQ(record.InternationalTeamId, CareerTestWorld()->GetInternationalBTeamId(Region::England));
    EXPECT_EQ(career->GetCurrentRoundType(), RoundType::CareerInternationalCallup);
    EXPECT_TRUE(std::dynamic_pointer_cast<MatchSeries>(career->ActiveTournament()));
    // During the tournament the career shows the history of the series and not that of the league.
    EXPECT_EQ(career->GetHistory(), std::dynamic_pointer_cast<MatchSeries>(career->ActiveTournament())->HistoryStats);
    const auto& squad = record.Database->GetTeamById(record.InternationalTeamId)->Players;
    // The career player joins the national squad in the same slot 9 that he holds at his club.
    EXPECT_EQ(squad[9], CareerPlayer::kCareerPlayerId);
    // The user's team switches to the national side for the length of the tournament.
    EXPECT_EQ(career->GetYourTeamId(), record.InternationalTeamId);

    career->ConfirmCallUp();
    EXPECT_EQ(record.Status, Status::InternationalReady);
    // Confirming twice must change nothing; the second call may not move the tournament on.
    career->ConfirmCallUp();
    EXPECT_EQ(record.Status, Status::InternationalReady);
    steps = 0;
    while (record.Status != Status::InternationalEnded && steps++ < 20) career->OnRoundComplete();
    ASSERT_EQ(record.Status, Status::InternationalEnded);
    // Leaving the tournament takes a step of its own, which only restores the remembered status.
    // No league round is played in it, so the round number below is unchanged.
    career->OnRoundComplete();
    EXPECT_EQ(record.Status, Status::SeasonInProgress);
    EXPECT_EQ(career->ActiveLeague()->GetRound(), seasonRound) << "the season goes on where it stopped";
    EXPECT_EQ(career->GetYourTeamId(), 104);
}

TEST(CareerRulesTest, AWorldCupYearCallsUpTheEliteSideAndWinningItCompletesTheCareerWorldCup) {
    Engine::Random::InitState(12);
    RecordingServices services;
    Championship::MemoryGameStateStore store;
    const auto career = SeasonReady(store, {104, Region::England, 1}, CareerTestWorld(), &services);
    Career::CareerProgressData& record = *career->SaveData;
    SetAttributes(record.Player->CustomData, 100);
    // The B team counts as already played for, so the check can go on to the elite side.
    record.HasPlayedForBTeam = true;
    record.FirstEliteCallUpSeason = 2;
    // Puts the career exactly WorldCupStartYear seasons after the first elite call-up, the
    // earliest season that counts as a world cup year.
    record.SeasonsPlayed = 2 + CareerTestWorld()->InternationalInfo.WorldCupStartYear;
    Engine::LogCapture log;
    ASSERT_TRUE(career->CheckForInternationalCallUp(false));
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Info, "- World cup year."));
    EXPECT_EQ(record.InternationalData->TournamentType, InternationalType::WorldCup);
    // This call-up came before the first league round, so the career has to return to the start of
    // the season.
    EXPECT_EQ(record.ResumeState, Status::SeasonReady);
    EXPECT_EQ(record.FirstEliteCallUpSeason, 2) << "set at the first elite call-up only";
    EXPECT_TRUE(services.Completed("internationala"));
    // The first step only acknowledges the call-up; no match is played in it.
    career->OnRoundComplete();
    EXPECT_EQ(record.Status, Status::InternationalReady);
    // The user's side wins every match it plays.
    int32_t steps = 0;
    while (record.Status != Status::InternationalEnded && steps++ < 20) {
        // There may be no fixture for the user's side in a stage, or it may be played already.
        // Both are passed over.
        if (Championship::Fixture* const fixture = career->GetMyFixture(); fixture != nullptr && !fixture->IsPlayed()) {
            Championship::MatchYourResult win;
            // Index 0 is the user's side, so this is nine tries to none.
            win.Teams[0].Tries = 9;
            // The result has to be in before the round is completed, so that it stands as the
            // outcome of this fixture.
            career->RecordUserResult(win);
        }
        career->OnRoundComplete();
    }
    ASSERT_EQ(record.Status, Status::InternationalEnded);
    EXPECT_TRUE(career->ActiveTournament()->DidWin());
    // Awarded in the step that ends the tournament, and only if it was won and was a world cup.
    EXPECT_TRUE(services.Completed("careerworldcup"));
    career->OnRoundComplete();
    EXPECT_EQ(record.Status, Status::SeasonReady) << "a call-up between seasons returns to the season's start";
}

// A definition whose tournament cannot be made.
class NoTournament final : public RugbyChampionshipData {
public:
    // Returns null, so the call-up fails at its last need, after a tournament has already been
    // chosen.
    std::shared_ptr<Championship::ChampionshipBase> CreateChampionship() const override { return nullptr; }
};

TEST(CareerRulesTest, ACallUpWithoutATournamentIsNotMade) {
    auto definition = std::make_shared<CareerDefinition>(*CareerTestWorld());
    auto broken = std::make_shared<NoTournament>();
    // The B team is still listed as eligible, so the broken tournament is found and fails only
    // when it has to be created.
    broken->EligibleTeams = std::make_shared<RugbyBase::TeamList>();
    broken->EligibleTeams->Teams.push_back(CareerTestWorld()->GetInternationalBTeam(Region::England) ? std::const_pointer_cast<RugbyBase::TeamData>(CareerTestWorld()->GetInternationalBTeam(Region::England)) : nullptr);
    for (auto& lookup : definition->InternationalTournaments) {
        // Replaces the pointer in the copied definition only; the shared world keeps its own
        // tournament.
        if (lookup.TournamentType == InternationalType::InternationalBSeries) lookup.TournamentDefinition = broken;
    }
    RecordingServices services;
    Championship::MemoryGameStateStore store;
    const auto career = SeasonReady(store, {104, Region::England, 1}, definition, &services);
    Career::CareerProgressData& record = *career->SaveData;
    SetAttributes(record.Player->CustomData, 100);
    record.SeasonsPlayed = 1;
    // Plays one round, so that the season is in progress when the check is made.
    career->OnRoundComplete();
    // A copy of the squad from before the check, to prove afterwards that the career player was
    // not left in it.
    const auto squad = record.Database->GetTeamById(CareerTestWorld()->GetInternationalBTeamId(Region::England))->Players;
    Engine::LogCapture log(Engine::LogCapture::PassThrough::No);
    EXPECT_FALSE(career->CheckForInternationalCallUp(true));
    // A failed call-up must leave no trace: the status, the B team mark, the achievements and the
    // squad all stay as they were.
    EXPECT_EQ(record.Status, Status::SeasonInProgress);
    EXPECT_FALSE(record.HasPlayedForBTeam);
    EXPECT_TRUE(services.Achievements.empty());
    EXPECT_EQ(record.Database->GetTeamById(CareerTestWorld()->GetInternationalBTeamId(Region::England))->Players, squad);
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Info, "Not called up."));
}

TEST(CareerRulesTest, TheHandBackCountsWinsAppearancesAndTheCareerPlayersXP) {
    Engine::Random::InitState(4);
    RecordingServices services;
    Championship::MemoryGameStateStore store;
    const auto career = SeasonReady(store, {104, Region::England, 1}, CareerTestWorld(), &services);
    Career::CareerProgressData& record = *career->SaveData;
    // Kept because the same fixture is opened again further down for a second result.
    Championship::Fixture* const fixture = career->GetMyFixture();
    ASSERT_NE(fixture, nullptr);

    Championship::MatchYourResult win;
    win.Teams[0].Tries = 3;
    ASSERT_TRUE(career->RecordUserResult(win));
    // With 6 wins on record, this one makes 7. The board's 5 does not agree with the 6, so the
    // mismatch is logged and the board is then set to 7.
    services.Stats.CareerGamesWon = 6;
    services.Board = 5;  // out of step: logged and overwritten
    // One short of the 50 that complete an achievement.
    services.Stats.CareerAppearances = 49;
    CareerProgression::MatchStatistics sat;  // no minutes
    Engine::LogCapture log;
    career->HandBackMatch(sat);
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Info, "CareerGamesWon mismatch"));
    EXPECT_EQ(services.Stats.CareerGamesWon, 7);
    EXPECT_EQ(services.Board, 7);
    EXPECT_EQ(services.Stats.CareerAppearances, 49) << "no appearance without minutes";
    // The result of the match earns points even when the player never came on.
    EXPECT_EQ(record.Player->UnclaimedXP, 10);
    EXPECT_EQ(services.Saves, 1);

    CareerProgression::MatchStatistics played;
    played.MatchTimePlayedMinutes = 80.0f;
    played.Counts[0] = 2;
    played.Counts[6] = 3;
    // A fraction on purpose: the rating below still comes out as a whole number.
    played.CarryDistanceForward = 37.9f;
    career->HandBackMatch(played);
    EXPECT_TRUE(services.Completed("50appearances"));
    EXPECT_EQ(record.Player->MatchRatingPoints, 26);
    // The points of a match replace the unclaimed ones and are not added: 26 here, not 10 + 26 =
    // 36.
    EXPECT_EQ(record.Player->UnclaimedXP, 26);
    // Emptied so that only what the next hand-back completes can show up.
    services.Achievements.clear();
    career->HandBackMatch(played);
    EXPECT_TRUE(services.Achievements.empty()) << "the 51st appearance completes nothing";

    // Left at its defaults, both sides have the same score.
    Championship::MatchYourResult draw;
    // The fixture already has a result, so it is set back to unplayed before another one is
    // recorded.
    fixture->Status = static_cast<int32_t>(Championship::FixtureStatus::Unplayed);
    ASSERT_TRUE(career->RecordUserResult(draw));
    const int32_t writes = services.BoardWrites;
    career->HandBackMatch(sat);
    EXPECT_EQ(services.BoardWrites, writes) << "a draw leaves the board alone";
    EXPECT_EQ(record.Player->UnclaimedXP, 9);

    // Without the career player in the side nothing of his changes.
    record.Player->UnclaimedXP = 0;
    // No statistics means that he was not in the side. The points were set to 0 just before, so
    // any award would show.
    career->HandBackMatch(std::nullopt);
    EXPECT_EQ(record.Player->UnclaimedXP, 0);
    EXPECT_FALSE(career->OnUserMatchEnded(nullptr));
}

TEST(CareerRulesTest, ClubMatesImproveWithTheCareerPlayersLevels) {
    Championship::MemoryGameStateStore store;
    const auto career = NewCareer(store);
    career->SetupChampionship();
    career->AcceptContract({104, Region::England, 1});
    Career::CareerProgressData& record = *career->SaveData;
    const auto& roster = record.Database->GetTeamById(104)->Players;
    // The career player may himself hold the first slot, so the second is taken in that case.
    const int32_t mate = roster[0] == CareerPlayer::kCareerPlayerId ? roster[1] : roster[0];
    CareerDB::DynamicPlayer& player = *record.Database->GetPlayerById(mate);
    // Copied before the improvement, because the reference above shows the changed player
    // afterwards.
    const uint8_t mental = player.Mental;
    record.Player->TrainingPointsEarned = 8;
    career->ApplyTeamImprovement();
    EXPECT_EQ(player.Mental, mental) << "k 0";
    record.Player->TrainingPointsEarned = 6;
    career->ApplyTeamImprovement();
    // The expected value is capped at 100, the highest an attribute can reach.
    EXPECT_EQ(player.Mental, std::min(100, mental + 1)) << "k 2: every attribute";
    EXPECT_EQ(record.Database->GetPlayerById(CareerPlayer::kCareerPlayerId)->Mental, 40) << "not the career player himself";
}

TEST(CareerRulesTest, TheSteppedSearchGrowsTheOffersFrameByFrameAndAStoppedOneLeavesNone) {
    Engine::Random::InitState(9);
    Championship::MemoryGameStateStore store;
    const auto career = NewCareer(store);
    career->SetupChampionship();
    Career::CareerProgressData& record = *career->SaveData;
    {
        // The routine lives only inside this block. Leaving the block destroys it half way, which
        // is how a stopped search is produced.
        Engine::Routine run = career->ContractSearchAsync();
        ASSERT_TRUE(run.MoveNext());
        EXPECT_EQ(run.Current().kind, Engine::RoutineStep::Kind::Seconds) << "a one-second wait first";
        // The list exists but is empty from the first step on, which sets a running search apart
        // from none at all.
        ASSERT_TRUE(record.AvailableOffers);
        EXPECT_TRUE(record.AvailableOffers->empty());
        ASSERT_TRUE(run.MoveNext());  // the table
        EXPECT_TRUE(record.AvailableOffers->empty());
        // From here each step adds one offer: one after the third step, two after the fourth.
        ASSERT_TRUE(run.MoveNext());
        EXPECT_EQ(record.AvailableOffers->size(), 1u);
        ASSERT_TRUE(run.MoveNext());
        EXPECT_EQ(record.AvailableOffers->size(), 2u);
    }
    EXPECT_FALSE(record.AvailableOffers) << "a run stopped half way leaves no partial list";
    EXPECT_FALSE(career->GetContractOffers());

    // A new run after the stopped one has to start from nothing and reach the full four offers.
    Engine::Routine run = career->ContractSearchAsync();
    // The body is empty because MoveNext itself does the work of each step.
    while (run.MoveNext()) {
    }
    ASSERT_TRUE(career->GetContractOffers());
    EXPECT_EQ(career->GetContractOffers()->size(), 4u);
    EXPECT_TRUE(record.Player->Locked);

    // Renewal: the first offer is always the current club.
    record.SeasonsPlayed = 1;
    career->AcceptContract(0);
    // A copy of the signed contract, to compare with after the renewal search has made a new list.
    const Career::ClubContract signed_ = record.CurrentContract;
    Engine::Routine renewal = career->ContractSearchAsync();
    while (renewal.MoveNext()) {
    }
    ASSERT_TRUE(record.AvailableOffers);
    // At least one more offer has to stand beside the renewal.
    ASSERT_GE(record.AvailableOffers->size(), 2u);
    EXPECT_EQ(record.AvailableOffers->front(), signed_);
    std::set<int32_t> clubs;
    for (const auto& offer : *record.AvailableOffers) clubs.insert(offer.TeamId);
    // The club that offers the renewal must not turn up again among the other offers.
    EXPECT_EQ(clubs.size(), record.AvailableOffers->size());
}

}  // namespace
