/*
 * Plays careers built by one helper through save, load, deletion and damage, using an in-memory
 * store in place of a real one. CareerAt puts a career at a chosen status, and the tests save it,
 * then open a second career on the same store and compare records, pointers or raw bytes. The
 * authored definition is shared by the tests, so pointer equality tells an authored object from a
 * database copy. A career has to look at its stored record before it may save, so the order of
 * FileExists, Load and Save matters throughout. The last suite exchanges the same records with an
 * external formatter process.
 */
#include "career/Career.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string_view>

#include "career/CareerAssets.h"
#include "career/CareerTestWorld.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "modes/LeagueModes.h"
#include "players/PlayerDataExtensions.h"
#include "saves/GameStateStore.h"
#include "test_support/MonoPeer.h"

namespace {

using Status = Career::CareerStatus;
using Region = Championship::LeagueConstants::Region;
using InternationalType = CareerInternational::InternationalType;

// The definition creates its championship as the base type, so it is wrapped and cast down to
// Career here. The career is given the address of the caller's store, which therefore has to
// outlive it; the tests declare the store first for that reason.
std::shared_ptr<Career> NewStoredCareer(Championship::IGameStateStore& store) {
    auto career = std::dynamic_pointer_cast<Career>(std::shared_ptr<Championship::ChampionshipBase>(CareerTestWorld()->CreateChampionship()));
    career->SetGameStateStore(&store);
    return career;
}

// A career at a status, set up as the status machine leaves it: the career player at the
// contracted club, his national teams in the database, a season of the club's league with two
// rounds played and, from a call-up on, a tournament of the type with one round played.
std::shared_ptr<Career> CareerAt(Championship::IGameStateStore& store, const Status status,
                                 const InternationalType type = InternationalType::AutumnSeries) {
    // A fixed seed makes the draws taken from the engine's generator during setup repeat from run
    // to run.
    Engine::Random::InitState(21);
    auto career = NewStoredCareer(store);
    // This checks that the store has no career yet, and it also counts as looking at the record.
    // Without a look the later Save would be refused, as ARecordNeverLookedAtIsNotOverwritten
    // shows.
    EXPECT_FALSE(career->FileExists());
    career->SetDefaults();
    Career::CareerProgressData& record = *career->SaveData;
    record.Status = status;
    record.Player->Nationality = Region::England;
    record.Player->CustomData.FirstName = "Tomos";
    record.Database->AddPlayer(record.Player->CustomData);
    const auto& definition = *career->Definition();
    record.Database->AddInternationalTeam(definition.GetInternationalEliteTeam(Region::England));
    record.Database->AddInternationalTeam(definition.GetInternationalBTeam(Region::England));
    // Club 104 in tier 1 of the English league. The season below is built for the same region and
    // tier, and takes 104 as the player's team.
    record.CurrentContract = {104, Region::England, 1};
    CareerDB::DynamicTeam& club = *record.Database->GetTeamById(104);
    // The id in slot 9 is kept before the next line overwrites it; the other way round the career
    // player would be recorded as replacing himself.
    record.ReplacedPlayerId = club.Players[9];
    club.Players[9] = CareerPlayer::kCareerPlayerId;
    record.AvailableOffers = std::vector<Career::ClubContract>{{110, Region::England, 2}, {150, Region::France, 1}};
    record.SeasonsPlayed = 2;
    // The comparison relies on the declaration order of the statuses: those from AcceptedContract
    // on get a season, while Created and ChooseContract come before it and get none.
    if (static_cast<int32_t>(status) >= static_cast<int32_t>(Status::AcceptedContract)) {
        const auto season = career->BuildSeason(Region::England, 1);
        season->SetDefaults();
        season->SetChampMode(true);
        season->SetYourTeamId(104);
        season->SetupChampionship();
        // The stage starts at 1 and moves on with each completed round, so two rounds leave it at
        // 3, the number the reload test expects.
        for (int32_t round = 0; round < 2; ++round) {
            season->MatchPrepare();
            season->OnRoundComplete();
        }
        // The record shares the season's progress object. The season itself goes away at the end
        // of this block, and the shared pointer keeps its data alive.
        record.CurrentLeagueData = season->SaveData;
    }
    record.InternationalData->TournamentType = type;
    // The choice hangs on the type alone, not on the status: a career at Created with type
    // SixNations still gets a tournament record. That lets the tests show that a load decides by
    // status whether to bring the tournament back.
    if (const auto* const tournamentDefinition = definition.GetInternationalTournamentData(type)) {
        auto tournament = std::dynamic_pointer_cast<RugbyChampionshipBase>(std::shared_ptr<Championship::ChampionshipBase>(tournamentDefinition->CreateChampionship()));
        tournament->SetGameStateStore(&store);
        tournament->SetDefaults();
        tournament->SetChampMode(true);
        tournament->SetYourTeamId(definition.GetInternationalEliteTeamId(Region::England));
        tournament->SetupChampionship();
        tournament->MatchPrepare();
        tournament->OnRoundComplete();
        EXPECT_TRUE(career->AdoptTournament(tournament, false));
        // The record keeps the tournament alive through its progress record.
    } else {
        // A type without tournament data must leave no progress object behind, or the save would
        // write an entry for it.
        record.InternationalData->_progressData.reset();
    }
    return career;
}

// Returns a copy of the stored bytes, so a later save does not change what a test compares
// against. The key picks an item inside the one "career" container, such as the copy set aside
// under "career.unreadable". An absent item gives an empty vector.
std::vector<uint8_t> Stored(Championship::MemoryGameStateStore& store, const std::string_view key = "career") {
    const auto bytes = store.AccessGameStateData("career")->GetItem(key);
    return bytes ? *bytes : std::vector<uint8_t>{};
}

// Looks for the text as raw bytes anywhere in the stream, without parsing it, so a match may also
// lie inside a longer string.
bool Holds(const std::vector<uint8_t>& bytes, const std::string_view text) {
    return std::search(bytes.begin(), bytes.end(), text.begin(), text.end()) != bytes.end();
}

TEST(CareerTest, ACareerSavedLoadedAndSavedAgainGivesTheSameBytesAndSharesItsProgressRecords) {
    Championship::MemoryGameStateStore store;
    const auto career = CareerAt(store, Status::InternationalInProgress);
    ASSERT_TRUE(career->Save());
    const std::vector<uint8_t> first = Stored(store);

    // A separate career on the same store, so what is checked below can only have come from the
    // stored bytes.
    const auto loaded = NewStoredCareer(store);
    ASSERT_TRUE(loaded->FileExists());
    ASSERT_TRUE(loaded->Load());
    const Career::CareerProgressData& record = *loaded->SaveData;
    EXPECT_EQ(record.Status, Status::InternationalInProgress);
    EXPECT_EQ(record.CurrentContract, (Career::ClubContract{104, Region::England, 1}));
    EXPECT_EQ(record.Player->CustomData.FirstName, "Tomos");
    EXPECT_EQ(record.AvailableOffers, career->SaveData->AvailableOffers);
    EXPECT_EQ(record.Database->Players.size(), career->SaveData->Database->Players.size());
    // The career player has no authored team behind him, so his link stays null, while the
    // authored player and league below must find theirs again.
    EXPECT_EQ(record.Database->GetPlayerById(9999)->OriginalTeam, nullptr);
    // This compares pointers, not contents: the load has to turn the stored team id back into a
    // link to the shared authored team, not into a team of its own.
    EXPECT_EQ(record.Database->Players.front()->OriginalTeam, CareerTestWorld()->EligibleTeams->FindTeamById(record.Database->Players.front()->OriginalTeamId));
    EXPECT_EQ(record.Database->Leagues.front()->OriginalLeague, CareerTestWorld()->LeagueStructure->FindLeagueShared(Region::England, 1));

    // The season and the tournament work on the record's own progress objects.
    const auto season = std::dynamic_pointer_cast<CareerLeague>(loaded->ActiveLeague());
    ASSERT_TRUE(season);
    // The same object, not an equal one. With a copy, rounds played after the load would never
    // reach the next save.
    EXPECT_EQ(season->SaveData, record.CurrentLeagueData);
    EXPECT_EQ(season->GetChampStage(), 3);
    EXPECT_EQ(season->GetLeague(0)->GetRow(0)->Played, 2) << "the table is rebuilt from the stored rounds";
    const auto series = std::dynamic_pointer_cast<MatchSeries>(loaded->ActiveTournament());
    ASSERT_TRUE(series);
    // Comparing untyped addresses asks whether the record's pointer leads to the very SaveData the
    // series works on. One round was played, so its stage is 2.
    EXPECT_EQ(static_cast<void*>(&series->SaveData), record.InternationalData->_progressData.get());
    EXPECT_EQ(series->GetChampStage(), 2);
    EXPECT_EQ(loaded->CurrentChampionship(), series.get());
    EXPECT_EQ(loaded->GetYourClubTeamId(), 104);
    EXPECT_EQ(loaded->GetYourTeamId(), CareerTestWorld()->GetInternationalEliteTeamId(Region::England)) << "during a call-up";
    // CareerAt's default type is AutumnSeries, whose definition is the mid-season elite series.
    EXPECT_EQ(loaded->GetCurrentChampionshipDefinition(), CareerTestWorld()->GetMidSeasonEliteSeries());

    // The second save has to come before another round is played, since that round changes the
    // record and with it the bytes.
    ASSERT_TRUE(loaded->Save());
    EXPECT_EQ(Stored(store), first);
    // A change the season makes is a change of the record.
    season->MatchPrepare();
    season->OnRoundComplete();
    EXPECT_EQ(record.CurrentLeagueData->ChampStatus, 4);
}

TEST(CareerTest, ALoadBuildsTheSeasonFromAnAcceptedContractAndTheTournamentOnlyDuringACallUp) {
    struct Case {
        Status status;
        bool league;
        bool tournament;
    };
    // The cases sit on both sides of the two borders: a season exists from AcceptedContract on, a
    // tournament only during the international statuses. SeasonEnded shows that having a season
    // does not bring a tournament with it.
    for (const Case c : {Case{Status::Created, false, false}, Case{Status::ChooseContract, false, false},
                         Case{Status::AcceptedContract, true, false}, Case{Status::SeasonEnded, true, false},
                         Case{Status::InternationalNotification, true, true}, Case{Status::InternationalEnded, true, true}}) {
        Championship::MemoryGameStateStore store;
        // With type SixNations a tournament record is stored in each case, so a missing
        // ActiveTournament after the load comes from the status and not from missing data.
        ASSERT_TRUE(CareerAt(store, c.status, InternationalType::SixNations)->Save());
        const auto loaded = NewStoredCareer(store);
        ASSERT_TRUE(loaded->Load());
        EXPECT_EQ(loaded->ActiveLeague() != nullptr, c.league) << static_cast<int32_t>(c.status);
        EXPECT_EQ(loaded->ActiveTournament() != nullptr, c.tournament) << static_cast<int32_t>(c.status);
        EXPECT_EQ(loaded->HasChampionshipStarted(), c.status != Status::Created);
    }
}

TEST(CareerTest, AnInternationalOfNoTypeIsStoredWithoutItsProgressEntry) {
    Championship::MemoryGameStateStore store;
    const auto career = CareerAt(store, Status::SeasonInProgress, InternationalType::None);
    ASSERT_TRUE(career->Save());
    const std::vector<uint8_t> bytes = Stored(store);
    // The leading byte is the length of the name: 0x0c is 12, the letters in ProgressData, and
    // 0x0e is 14 for TournamentType. It keeps the search from matching the end of a class name
    // such as SixNations+ProgressData, where a plus sign stands before the word.
    EXPECT_FALSE(Holds(bytes, "\x0cProgressData"));
    EXPECT_TRUE(Holds(bytes, "\x0eTournamentType"));
    const auto loaded = NewStoredCareer(store);
    ASSERT_TRUE(loaded->Load());
    EXPECT_EQ(loaded->SaveData->InternationalData->TournamentType, InternationalType::None);
    EXPECT_EQ(loaded->SaveData->InternationalData->_progressData, nullptr);
    // Each tournament type stores its mode's record.
    for (const auto& [type, record] : {std::pair{InternationalType::SixNations, "SixNations+ProgressData"},
                                       std::pair{InternationalType::EuropeanCup, "LeagueCup+ProgressData"},
                                       std::pair{InternationalType::InternationalBSeries, "MatchSeries+ProgressData"},
                                       std::pair{InternationalType::WorldCup, "WorldCup+ProgressData"}}) {
        // A new store for each type, because CareerAt expects to find no career in the one it is
        // given.
        Championship::MemoryGameStateStore typed;
        ASSERT_TRUE(CareerAt(typed, Status::InternationalReady, type)->Save());
        EXPECT_TRUE(Holds(Stored(typed), record)) << record;
        const auto back = NewStoredCareer(typed);
        ASSERT_TRUE(back->Load()) << record;
        // Finding the class name shows only what was written; a non-null record after the load
        // shows that the name was also resolved to a class when read back.
        EXPECT_NE(back->SaveData->InternationalData->_progressData, nullptr) << record;
    }
}

TEST(CareerTest, ADeletedCareerReadsAsNoCareerAndADamagedOneIsKeptAside) {
    Engine::LogCapture log;
    Championship::MemoryGameStateStore store;
    ASSERT_TRUE(CareerAt(store, Status::SeasonReady)->Save());
    // The good bytes are copied before the deletion, which overwrites them, and are cut short
    // further down.
    std::vector<uint8_t> damaged = Stored(store);
    ASSERT_TRUE(NewStoredCareer(store)->Delete());
    // Deleting leaves the item in place with a single zero byte, and both FileExists and Load have
    // to read that as no career.
    EXPECT_EQ(Stored(store), std::vector<uint8_t>{0});
    {
        const auto career = NewStoredCareer(store);
        EXPECT_FALSE(career->FileExists());
        EXPECT_FALSE(career->Load());
        EXPECT_TRUE(log.Contains(Engine::LogLevel::Info, "Item doesn't exist."));
        // A deleted career is not a damaged one, so no warning may appear. The capture goes on
        // collecting, so this has to be checked before the damaged load below logs that very
        // warning.
        EXPECT_FALSE(log.Contains(Engine::LogLevel::Warning, "Failed to deserialize save: career"));
        EXPECT_TRUE(career->Save()) << "a new career replaces the deleted one";
    }
    // A damaged stream: the load fails, the record stays the fresh one, and the next save keeps
    // the damaged bytes aside.
    damaged.resize(damaged.size() / 2);
    store.AccessGameStateData("career")->PutItem("career", damaged);
    const auto career = NewStoredCareer(store);
    ASSERT_TRUE(career->FileExists());
    EXPECT_FALSE(career->Load());
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Warning, "Failed to deserialize save: career"));
    EXPECT_EQ(career->SaveData->Status, Status::None);
    EXPECT_TRUE(career->Save());
    // The bytes kept aside must equal the damaged ones exactly, and the new save goes under the
    // usual key, where the last line loads it.
    EXPECT_EQ(Stored(store, "career.unreadable"), damaged);
    EXPECT_TRUE(NewStoredCareer(store)->Load());
}

TEST(CareerTest, ARecordNeverLookedAtIsNotOverwritten) {
    Engine::LogCapture log;
    Championship::MemoryGameStateStore store;
    ASSERT_TRUE(CareerAt(store, Status::SeasonReady)->Save());
    const std::vector<uint8_t> before = Stored(store);
    // Neither FileExists nor Load is called on this career, so it does not know that the store
    // holds a record. Save has to refuse, say so in the log and leave the stored bytes as they
    // were.
    const auto career = NewStoredCareer(store);
    EXPECT_FALSE(career->Save());
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Warning, "Cloud Save disabled for some reason - career will not be saved."));
    EXPECT_EQ(Stored(store), before);
}

TEST(CareerTest, AProgressRecordOfAClassNotRegisteredIsRefused) {
    Championship::MemoryGameStateStore store;
    ASSERT_TRUE(CareerAt(store, Status::InternationalReady, InternationalType::SixNations)->Save());
    std::vector<uint8_t> bytes = Stored(store);
    const std::string_view name = "SixNations+ProgressData";
    int32_t renamed = 0;
    // Only the last letter changes, turning SixNations+ProgressData into SixNations+ProgressDatX.
    // The length stays 23, so the rest of the stream keeps its layout and the class name is the
    // only thing wrong. A changed name no longer matches, so searching again from the same place
    // moves on to the next one and the loop ends.
    for (auto at = std::search(bytes.begin(), bytes.end(), name.begin(), name.end()); at != bytes.end();
         at = std::search(at, bytes.end(), name.begin(), name.end())) {
        *(at + static_cast<std::ptrdiff_t>(name.size()) - 1) = 'X';
        ++renamed;
    }
    // Without at least one renamed class the load would have nothing to refuse and the test would
    // prove nothing.
    ASSERT_GE(renamed, 1);
    store.AccessGameStateData("career")->PutItem("career", bytes);
    Engine::LogCapture log;
    EXPECT_FALSE(NewStoredCareer(store)->Load());
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Warning, "Failed to deserialize save: career"));
}

TEST(CareerTest, BeforeAnySeasonTheCareerAnswersWithItsFallbacks) {
    Championship::MemoryGameStateStore store;
    const auto career = CareerAt(store, Status::ChooseContract);
    // With no season to ask, the career makes up a fixture of its own in which the contracted club
    // 104 stands on both sides.
    career->MatchPrepare();
    Championship::Fixture* const fixture = career->GetMyFixture();
    ASSERT_NE(fixture, nullptr);
    EXPECT_EQ(fixture->HomeTeamId(), 104);
    EXPECT_EQ(fixture->AwayTeamId(), 104);
    EXPECT_EQ(career->GetNumberOfRounds(), 1);
    EXPECT_EQ(career->GetNumberOfGroups(), 1);
    EXPECT_EQ(career->GetNumberOfTeams(), 1);
    EXPECT_EQ(career->GetStandingsType(), RugbyChampionshipBase::StandingsType::None);
    EXPECT_EQ(career->GetLeagueName(0), career->GetDisplayName());
    EXPECT_EQ(career->GetTeamId(0), 104);
    // The career counts as a competition of one team, so index 0 is the club and index 1 is
    // already out of range, answered with -1.
    EXPECT_EQ(career->GetTeamId(1), -1);
    EXPECT_EQ(career->GetFixture(0), nullptr);
    EXPECT_EQ(career->GetLeague(0), nullptr);
    EXPECT_EQ(career->GetCurrentChampionshipDefinition(), career->Definition());
    EXPECT_EQ(career->GetCurrentLeagueDefinition(), CareerTestWorld()->LeagueStructure->FindLeague(Region::England, 1));
    // 999 is the team id of the default contract checked below and does not replace the club,
    // which stays 104; 40 is accepted.
    career->SetYourTeamId(999);
    EXPECT_EQ(career->GetYourClubTeamId(), 104);
    career->SetYourTeamId(40);
    EXPECT_EQ(career->GetYourClubTeamId(), 40);
    EXPECT_FALSE(career->HasChampionshipEnded());
    EXPECT_EQ(career->GetSelSpeed(), Championship::ChampConstants::MatchSpeed::MatchSpeed1);
    // SetDefaults resets the contract and the seasons only.
    career->SaveData->SeasonsPlayed = 3;
    career->SetDefaults();
    EXPECT_EQ(career->SaveData->CurrentContract, (Career::ClubContract{999, Region::NewZealand, 4}));
    EXPECT_EQ(career->SaveData->SeasonsPlayed, 0);
    EXPECT_EQ(career->SaveData->Status, Status::ChooseContract);
    EXPECT_EQ(career->SaveData->Player->CustomData.FirstName, "Tomos");
}

TEST(CareerTest, TeamDataComesWithTheDatabaseRosterAndTheEditorWorksOnACopy) {
    Engine::Reset();
    auto& manager = *Engine::GameObject::Create("Manager")->AddComponent<Championship::ChampionshipManager>();
    Championship::MemoryGameStateStore store;
    const auto career = CareerAt(store, Status::SeasonInProgress);
    // The career is made active in the manager before team data is asked for.
    manager.SetActiveChampionship(career);
    const auto club = career->GetTeamData(104);
    ASSERT_TRUE(club);
    // CareerAt wrote the career player into slot 9 of club 104, so the merged roster must show him
    // there, under id 9999 and with the name from the database.
    EXPECT_EQ(club->Roster[9]->PlayerId, 9999);
    EXPECT_EQ(club->Roster[9]->FirstName, "Tomos");
    // The merged team has to be a separate object, because the authored one is shared by the whole
    // test program and must not take on this career's roster.
    EXPECT_NE(club, CareerTestWorld()->EligibleTeams->FindTeamById(104));
    // A team the database does not hold is the authored one.
    EXPECT_EQ(career->GetTeamData(2), CareerTestWorld()->EligibleTeams->FindTeamById(2));

    const auto edit = career->GetEditPlayer(false);
    // Asking with false gives the pending copy again, so edits made in several steps gather on one
    // object.
    EXPECT_EQ(career->GetEditPlayer(false), edit);
    edit->CustomData.FirstName = "Rhys";
    edit->CustomData.Speed = 99;
    edit->Nationality = Region::Wales;
    EXPECT_EQ(career->GetCareerPlayer()->CustomData.FirstName, "Tomos");
    // Asking with true starts a new copy. Speed 99 and Wales were set on the first one and are
    // left behind with it, so the name is set once more before the changes are applied.
    EXPECT_NE(career->GetEditPlayer(true), edit);
    career->GetEditPlayer(false)->CustomData.FirstName = "Rhys";
    career->GetCareerPlayer()->Locked = true;
    career->ApplyPlayerChanges();
    EXPECT_EQ(career->GetCareerPlayer()->CustomData.FirstName, "Rhys");
    EXPECT_EQ(career->GetCareerPlayer()->CustomData.Speed, 40);
    EXPECT_EQ(career->GetCareerPlayer()->Nationality, Region::England);
    career->ApplyPlayerChanges();  // no copy: nothing
    EXPECT_EQ(career->GetCareerPlayer()->CustomData.FirstName, "Rhys");
    // The career is taken out of the manager before the engine reset, since it works on a store
    // local to this test.
    manager.SetActiveChampionship(nullptr);
    Engine::Reset();
}

// The runtime's own formatter (under Mono) reads a career we wrote, with its custom
// international entries, fixtures and league stage, and writes it again for us to read: both
// ways every stored member is equal, so our stream of what we read is our first stream.
class CareerPeerTest : public ::testing::Test {
protected:
    // Runs once for the suite, so its tests share one peer built from the three sources. The raw
    // pointer owns it until TearDownTestSuite deletes it.
    static void SetUpTestSuite() {
        const std::filesystem::path root = std::filesystem::path(RUGBY_ASSET_DIR).parent_path();
        const std::filesystem::path here = root / "career";
        const std::filesystem::path competitions = root / "competitions";
        peer_ = new Testing::MonoPeer({here / "peer" / "CareerPeer.cs", competitions / "modes" / "peer" / "ModePeer.cs",
                                       competitions / "saves" / "peer" / "Fixture.cs"},
                                      "career-peer", "414,169,649", "CareerPeer");
    }
    static void TearDownTestSuite() {
        delete peer_;
        peer_ = nullptr;
    }
    void SetUp() override {
        // The skip is tested first: it returns from SetUp, so a machine that cannot run the peer
        // skips the test, and only a peer that should have been built counts as a failure.
        if (!peer_->SkipReason().empty()) GTEST_SKIP() << peer_->SkipReason();
        ASSERT_TRUE(peer_->Built()) << peer_->CompilerOutput();
    }
    static inline Testing::MonoPeer* peer_ = nullptr;
};

TEST_F(CareerPeerTest, ACareerRoundTripsThroughTheRuntimesFormatterForEveryKindOfInternational) {
    // The six-team and four-team records go through the modes' own peer test.
    for (const InternationalType type :
         {InternationalType::AutumnSeries, InternationalType::WorldCup, InternationalType::AfricanCup, InternationalType::None}) {
        // The type's name goes into both file names, so the cases do not overwrite each other in
        // the shared directory.
        const std::string name = std::string(CareerInternational::TypeName(type));
        Championship::MemoryGameStateStore store;
        const auto career = CareerAt(store, Status::InternationalInProgress, type);
        // Serializes the record directly instead of going through Save, so the bytes handed over
        // are exactly the formatter's stream.
        const std::vector<uint8_t> ours = Engine::Serialization::Serialize(Career::StoredClasses(), *career->SaveData);
        const std::filesystem::path in = peer_->Directory() / (name + ".ours");
        const std::filesystem::path out = peer_->Directory() / (name + ".peer");
        // The stream is a temporary that is destroyed at the end of this statement. That flushes
        // and closes the file before the peer opens it.
        std::ofstream(in, std::ios::binary).write(reinterpret_cast<const char*>(ours.data()), static_cast<std::streamsize>(ours.size()));
        std::string errors;
        ASSERT_EQ(peer_->Run({"roundtrip", in.string(), out.string()}, errors), 0) << name << ": " << errors;
        std::ifstream theirs(out, std::ios::binary);
        // The extra parentheses around the first iterator keep this from being parsed as a
        // function declaration.
        const std::vector<uint8_t> written((std::istreambuf_iterator<char>(theirs)), std::istreambuf_iterator<char>());
        std::string error;
        const auto back = Engine::Serialization::Deserialize<Career::CareerProgressData>(Career::StoredClasses(), written, &error);
        ASSERT_TRUE(back) << name << ": " << error;
        // The peer's bytes are not compared with ours directly. What we read from them is
        // serialized again, so a difference in this result means a stored value was lost or
        // changed on the way.
        EXPECT_EQ(Engine::Serialization::Serialize(Career::StoredClasses(), *back), ours) << name;
    }
}

}  // namespace
