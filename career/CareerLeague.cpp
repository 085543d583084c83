/*
 * Runs a club season from the draw to the final table. SetupChampionship turns the selected team
 * into a full set of slots and a fixture list; after that MatchPrepare and OnRoundComplete
 * alternate, one pair per round, until the league stage ends. ChampStatus steers this: it stays 0
 * until the season is initialised, and n means that round n - 1 is next. Teams, fixtures and table
 * live in SaveData, while the match count and match indexes are working values that MatchPrepare
 * fills and that are not stored, so fixture lookups by selector depend on it having run.
 */
#include "career/CareerLeague.h"

#include <algorithm>
#include <optional>

#include "engine/Format.h"
#include "engine/Log.h"
#include "modes/StoredClasses.h"
#include "saves/ChampionshipPersistence.h"
#include "saves/SavedRecords.h"

using Championship::ChampConstants;
using YourTeamInMatch = ChampConstants::YourTeamInMatch;

// Each criterion decides only when the earlier ones are level. Two clubs with equal table points
// and wins and scores of 300-200 and 280-180 both have a difference of 100, so the 300 points
// scored decide. Full equality gives false both ways, as a strict ordering requires.
bool CareerLeagueTeam::IsAboveTeam(const Championship::LeagueTeam& other) const {
    if (TablePoints != other.TablePoints) return TablePoints > other.TablePoints;
    if (Wins != other.Wins) return Wins > other.Wins;
    const int32_t difference = PointsFor - PointsAgainst;
    const int32_t otherDifference = other.PointsFor - other.PointsAgainst;
    if (difference != otherDifference) return difference > otherDifference;
    return PointsFor > other.PointsFor;
}

// A negative count must be raised to 0 before the cast, which would otherwise turn it into an
// enormous vector size.
CareerLeague::ProgressData::ProgressData(const int32_t numberOfTeams, const int32_t timesToPlay)
    : Teams(static_cast<std::size_t>(std::max(0, numberOfTeams))), League(numberOfTeams, timesToPlay) {}

CareerLeague::CareerLeague(std::shared_ptr<const CareerLeagueDefinition> definition) {
    _numberOfTeams = definition ? definition->NumberOfTeams() : 0;
    _timesToPlay = definition ? std::max(1, definition->TimesToPlay) : 1;
    // The pointer is moved away here, so everything needed from the definition has to be read
    // above.
    ChampionshipSettings = std::move(definition);
    SaveData = std::make_shared<ProgressData>(_numberOfTeams, _timesToPlay);
    // Every other fixture of a round has a place: a round holds number of teams / 2 fixtures,
    // more than teams / times-to-play when the clubs meet more than twice.
    _fixturesPerRound = SaveData->League.GetFixturesForRound();
    _otherMatches.assign(static_cast<std::size_t>(std::max(0, _fixturesPerRound)), 0);
}

// An index outside the slots gives the random-team id, so callers can't tell it from a slot that
// has not been drawn yet.
int32_t CareerLeague::GetTeamId(const int32_t index) const {
    if (index < 0 || index >= static_cast<int32_t>(SaveData->Teams.size())) return ChampConstants::kTeamIdRandom;
    return SaveData->Teams[static_cast<std::size_t>(index)].TeamId;
}

Championship::ChampionshipTeam* CareerLeague::GetTeam(const int32_t index) {
    if (index < 0 || index >= static_cast<int32_t>(SaveData->Teams.size())) return nullptr;
    return &SaveData->Teams[static_cast<std::size_t>(index)];
}

// An index outside the slots is ignored.
void CareerLeague::SetTeamID(const int32_t index, const int32_t teamId) {
    if (Championship::ChampionshipTeam* const team = GetTeam(index)) team->SetTeamID(teamId);
}

Championship::ChampionshipTeam* CareerLeague::GetChampionshipTeamById(const int32_t id) {
    for (auto& team : SaveData->Teams) {
        if (team.TeamId == id) return &team;
    }
    return nullptr;
}

// Puts the league's clubs into the slots in list order, with the random id for a missing entry,
// and clears the selection. A team chosen through SetYourTeamId must therefore be set after this
// call.
void CareerLeague::SetDefaults() {
    const CareerLeagueDefinition* const definition = Definition();
    for (int32_t i = 0; i < _numberOfTeams; ++i) {
        // The conditional yields a temporary shared pointer; binding it to a const reference keeps
        // it alive for the loop body.
        const auto& team = definition && definition->StartingTeams ? definition->StartingTeams->Teams[static_cast<std::size_t>(i)] : nullptr;
        SetTeamID(i, team ? team->TeamId : ChampConstants::kTeamIdRandom);
    }
    SaveData->MatchSpeed = MatchSpeed::MatchSpeed1;
    SaveData->Difficulty = 0;
    SaveData->ChampStatus = 0;
    SaveData->TeamSelection = {ChampConstants::kTeamIdRandom, MatchSpeed::MatchSpeed1};
}

// Clears clubs, players and league stage, and puts the status at 1, so that round 0 is next. Only
// a full reset also sets the match speed back.
void CareerLeague::InitChampionship(const int32_t type) {
    for (auto& team : SaveData->Teams) team.ResetTeam(true);
    if (type == ChampConstants::FULL_RESET) SaveData->MatchSpeed = MatchSpeed::MatchSpeed1;
    SaveData->ChampStatus = 1;
    for (auto& team : SaveData->Teams) team.ResetPlayers();
    SaveData->League.Reset();
}

void CareerLeague::SetChampMode(const bool isNewGame) {
    if (isNewGame) InitChampionship(ChampConstants::FULL_RESET);
    SaveData->League.SortTable();
}

void CareerLeague::Reset(const bool partial) {
    if (!partial) {
        SaveData->League.Reset();
        InitChampionship(ChampConstants::FULL_RESET);
    } else {
        InitChampionship(ChampConstants::PART_RESET);
    }
}

// Lists the league's clubs that are not in a slot below the given one and returns the k-th. With
// clubs 10, 20, 30 and 40 and 30 in slot 0, slot 1 can choose from 10, 20 and 40, so k = 1 gives
// 20. A k out of range gives the last candidate, and no candidates give the random id.
int32_t CareerLeague::ChampionshipTeamAvailable(const int32_t slot, const int32_t k) const {
    std::vector<int32_t> candidates;
    const CareerLeagueDefinition* const definition = Definition();
    if (definition && definition->StartingTeams) {
        for (const auto& team : definition->StartingTeams->Teams) {
            if (!team) continue;
            bool placed = false;
            for (int32_t s = 0; s < slot; ++s) placed = placed || GetTeamId(s) == team->TeamId;
            if (!placed) candidates.push_back(team->TeamId);
        }
    }
    if (candidates.empty()) return ChampConstants::kTeamIdRandom;
    return k >= 0 && k < static_cast<int32_t>(candidates.size()) ? candidates[static_cast<std::size_t>(k)] : candidates.back();
}

int32_t CareerLeague::RandomChampionshipTeam(const int32_t slot) {
    // The upper bound is the index of the last club left: of 12 clubs, 3 are placed when slot 3 is
    // drawn, leaving 9 with indexes 0 to 8.
    return ChampionshipTeamAvailable(slot, Championship::ChampionshipManager::GetGlobalRandom(0, _numberOfTeams - 1 - slot));
}

void CareerLeague::SetupChampionship() {
    SaveData->MatchSpeed = SaveData->TeamSelection.Speed;
    SetTeamID(0, SaveData->TeamSelection.SelectedTeamId);
    if (GetTeamId(0) == ChampConstants::kTeamIdRandom) SetTeamID(0, RandomChampionshipTeam(0));
    // Slots must be filled in ascending order, because a draw excludes only the clubs in lower
    // slots. The ids that SetDefaults left in higher slots don't get in the way.
    for (int32_t slot = 1; slot < _numberOfTeams; ++slot) SetTeamID(slot, RandomChampionshipTeam(slot));
    SaveData->ChampStatus = 1;
    std::vector<int32_t> ids;
    for (const auto& team : SaveData->Teams) ids.push_back(team.TeamId);
    SaveData->League.SetStartingTeams(ids);
    SaveData->League.BuildFixtureList();
    // The season must open on a round with a match for the user. If the club rests in round 0,
    // that round is completed here, and OnRoundComplete deals with further rests.
    if (UserRestsIn(0)) {
        MatchPrepare();
        OnRoundComplete();
    }
}

void CareerLeague::MatchPrepare() {
    // Zero or less means that the season is not set up or has ended, so there is no round to
    // prepare.
    if (SaveData->ChampStatus <= 0) return;
    const int32_t round = GetRound();
    const int32_t count = GetNumberOfFixturesForRound(round);
    for (int32_t index = 0; index < count; ++index) PlayMatch(index, round);
    PlayMatchCount(count);
}

void CareerLeague::PlayMatch(const int32_t index, const int32_t round) {
    Fixture& fixture = SaveData->League.GetFixture(round, index);
    const int32_t user = GetTeamId(0);
    // The user's club is the one in slot 0. Fixtures without it are passed on with None.
    const YourTeamInMatch side = fixture.HomeTeamId() == user   ? YourTeamInMatch::First
                                 : fixture.AwayTeamId() == user ? YourTeamInMatch::Second
                                                                : YourTeamInMatch::None;
    PreMatch(fixture, side, round, SaveData->MatchSpeed, 0);
}

// Splits the round into the user's match and the others: with four fixtures and the user in row 2,
// _myMatchIndex is 2 and _otherMatches starts 0, 1, 3. It reads YourTeam from the fixtures, so
// PlayMatch has to go first. In a round the club rests in, _myMatchIndex keeps its old value,
// which GetMyFixture checks for.
void CareerLeague::PlayMatchCount(const int32_t count) {
    _matchCount = count;
    std::size_t other = 0;
    const int32_t round = GetRound();
    for (int32_t index = 0; index < count; ++index) {
        if (SaveData->League.GetFixture(round, index).YourTeam != YourTeamInMatch::None) {
            _myMatchIndex = index;
        } else if (other < _otherMatches.size()) {
            _otherMatches[other++] = index;
        }
    }
}

void CareerLeague::OnRoundComplete() {
    Engine::Log::Info(Engine::Format("Round {0}", GetChampStage()));
    SaveData->League.OnRoundComplete();
    // Tested before the status is advanced, since after the last round there is no next one to
    // look up.
    if (SaveData->League.HasEnded()) {
        SaveData->ChampStatus = static_cast<int32_t>(ChampConstants::ChampionshipStatus::Finished);
        return;
    }
    ++SaveData->ChampStatus;
    // The status has just moved on, so status 4 asks about round 3. A rest is played out by
    // calling this method again, which stops at the club's next match or at the end of the season.
    if (UserRestsIn(SaveData->ChampStatus - 1)) {
        MatchPrepare();
        OnRoundComplete();
    }
}

void CareerLeague::ForceEnd() {
    for (int32_t i = 0; i < 4; ++i) {
        MatchPrepare();
        if (Fixture* const fixture = GetMyFixture()) {
            Championship::MatchYourResult result;
            result.Teams[0].Tries = 5;
            result.Teams[0].Conversions = 5;
            fixture->SetYourMatchResult(result);
        }
        OnRoundComplete();
    }
}

Championship::Fixture* CareerLeague::GetFixture(const int32_t round, const int32_t row) {
    // The stage's GetFixture returns a reference and can't report a missing fixture, so the bounds
    // are checked here and null stands for none.
    if (round < 0 || round >= SaveData->League.GetNumberOfRounds() || row < 0 || row >= SaveData->League.GetFixturesForRound()) return nullptr;
    return &SaveData->League.GetFixture(round, row);
}

Championship::Fixture* CareerLeague::GetMyFixture() {
    Fixture* const fixture = GetFixture(GetRound(), _myMatchIndex);
    // In a finished season, or a round the club rests in, the index names no fixture of its own.
    return fixture != nullptr && !HasChampionshipEnded() && fixture->IsTeamPlaying(GetTeamId(0)) ? fixture : nullptr;
}

Championship::Fixture* CareerLeague::GetFixture(const int32_t index) {
    using Selector = ChampConstants::CHAMP_MATCH_RESULT;
    const int32_t round = GetRound();
    if (index == static_cast<int32_t>(Selector::CHAMP_MATCH_RESULT_LIVE)) return GetMyFixture();
    if (index <= static_cast<int32_t>(Selector::CHAMP_MATCH_RESULT_OTHER_A) && index >= static_cast<int32_t>(Selector::CHAMP_MATCH_RESULT_OTHER_C)) {
        // The selectors count downwards: OTHER_A becomes position 0 and the value just below it
        // position 1.
        const auto other = static_cast<std::size_t>(static_cast<int32_t>(Selector::CHAMP_MATCH_RESULT_OTHER_A) - index);
        // One match of the round is the user's, so a round of four has three others. The count
        // also hides entries left from a longer round.
        return other < _otherMatches.size() && static_cast<int32_t>(other) < _matchCount - 1 ? GetFixture(round, _otherMatches[other]) : nullptr;
    }
    if (index < 0 || index >= static_cast<int32_t>(Selector::CHAMP_MATCH_RESULT_COUNT)) return nullptr;
    return GetFixture(round, index);
}

const Championship::LeagueBase* CareerLeague::GetLeague(int32_t /*group*/) const {
    return SaveData->League.GetTable();
}

int32_t CareerLeague::GetWinner() const {
    const std::vector<int32_t> finishing = SaveData->League.GetFinishingTeams();
    // The club at the head of the finishing order wins; -1 means that there is no order to read.
    return finishing.empty() ? -1 : finishing.front();
}

bool CareerLeague::DidWin() const {
    if (SaveData->ChampStatus != static_cast<int32_t>(ChampConstants::ChampionshipStatus::Finished)) return false;
    // Sorted first so that GetWinner works from a current table. Constness covers the pointer, not
    // the record behind it, so this query can reorder the stored table.
    SaveData->League.SortTable();
    return GetTeamId(0) == GetWinner();
}

RugbyChampionshipBase::RoundType CareerLeague::GetCurrentRoundType() const {
    if (!HasChampionshipEnded()) return RoundType::Match;
    return DidWin() ? RoundType::ChampionshipWon : RoundType::SeasonEnded;
}

// [Own save] ===================================================================================

Championship::ChampionshipPersistence<CareerLeague::ProgressData>& CareerLeague::Persistence() {
    // Created on first use, when the store and the settings are known, and dropped by
    // OnStoreChanged so that the next call picks up the new store. Don't keep the reference across
    // a store change. Without a file name in the settings, no name is passed on.
    if (!_persistence) {
        std::optional<std::string> name;
        if (GetSettings() != nullptr && !GetSettings()->SaveFileName.empty()) name = GetSettings()->SaveFileName;
        _persistence.emplace(GameStateStore(), StoredClasses(), std::move(name));
    }
    return *_persistence;
}

bool CareerLeague::FileExists(const FileName filename) {
    const bool exists = Persistence().FileExists(filename);
    _cloudSave = Persistence().CloudSave();
    return exists;
}

bool CareerLeague::Load(const FileName filename) {
    // Reads into the existing object instead of replacing it, because the career record holds the
    // same one; a new object would separate the two.
    const bool loaded = Persistence().Load(*SaveData, [this] { OnLoaded(); }, filename);
    _cloudSave = Persistence().CloudSave();
    return loaded;
}

bool CareerLeague::Save(const FileName filename) {
    return Persistence().Save(*SaveData, filename);
}

bool CareerLeague::Delete(const FileName filename) {
    return Persistence().Delete(filename);
}

void CareerLeague::RegisterStoredClasses(Engine::Serialization::Registry& registry) {
    // Makes repeated registration harmless: once the record's class is known, the classes it holds
    // were registered along with it.
    if (registry.Has(typeid(ProgressData))) return;
    Championship::RegisterSavedRecords(registry);
    Championship::RegisterChampionshipTeam(registry);
    Championship::RegisterSelectionOneTeam(registry);
    Championship::RegisterLeagueStage<CareerLeagueTeam>(registry, "CareerLeagueTeam");
    // These strings name the class and its members in stored data, so renaming a C++ member must
    // leave its string alone if existing saves are to load.
    registry.Class<ProgressData>("CareerLeague+ProgressData")
        .Member("Teams", &ProgressData::Teams)
        .Member("League", &ProgressData::League)
        .Member("ChampStatus", &ProgressData::ChampStatus)
        .Member("Difficulty", &ProgressData::Difficulty)
        .Member("TeamSelection", &ProgressData::TeamSelection)
        .Member("MatchSpeed", &ProgressData::MatchSpeed);
}

const Engine::Serialization::Registry& CareerLeague::StoredClasses() {
    // Built once, on the first call, and shared by every season after that; the language makes
    // this initialisation thread-safe.
    static const Engine::Serialization::Registry registry = [] {
        Engine::Serialization::Registry r;
        RegisterStoredClasses(r);
        return r;
    }();
    return registry;
}
