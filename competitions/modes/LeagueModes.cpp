/*
 * Runs the modes that are played as a league. One template draws the teams, has the fixture list
 * built, prepares the matches of a round and moves the stage on; the four modes add their team
 * counts, stored names and stage rules. Progress lives in SaveData, but the rows of the current
 * matches are kept outside it and come from MatchPrepare. A season starts with SetupChampionship
 * and then alternates MatchPrepare and OnRoundComplete until the stage is Finished. Place 0 is the
 * user's team, and stages count from 1, so stage - 1 is the round index.
 */
#include "modes/LeagueModes.h"

#include <algorithm>
#include <set>

#include "engine/Format.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "modes/StoredClasses.h"
#include "saves/SavedRecords.h"

using Championship::ChampConstants;
using Championship::Fixture;
using YourTeamInMatch = Championship::ChampConstants::YourTeamInMatch;

namespace {

constexpr int32_t kStadiums = 4;  // stadium indices 0 ... 3

}  // namespace

// [Definitions] ================================================================================

std::shared_ptr<Championship::ChampionshipBase> SixNationsDefinition::CreateChampionship() const {
    // The mode shares ownership of its definition, so the definition must itself be held by a
    // shared_ptr: otherwise shared_from_this throws std::bad_weak_ptr. The same holds for the
    // three definitions below.
    return std::make_shared<SixNations>(shared_from_this());
}
std::shared_ptr<Championship::ChampionshipBase> LeagueCupDefinition::CreateChampionship() const {
    return std::make_shared<LeagueCup>(shared_from_this());
}
std::shared_ptr<Championship::ChampionshipBase> FourNationsDefinition::CreateChampionship() const {
    return std::make_shared<FourNations>(shared_from_this());
}
std::shared_ptr<Championship::ChampionshipBase> MatchSeriesDefinition::CreateChampionship() const {
    return std::make_shared<MatchSeries>(shared_from_this());
}

// [Mode core] ==================================================================================

template <class P, class R>
LeagueMode<P, R>::LeagueMode(std::shared_ptr<const Championship::ChampionshipData> settings, const int32_t teams, const int32_t legs,
                             const Engine::Serialization::Registry& storedClasses)
    : SaveData(teams, legs), _numberOfTeams(teams), _timesToPlay(legs), _progress(storedClasses) {
    ChampionshipSettings = std::move(settings);
    // One slot for each pair of teams: 5 teams give 2 slots, 6 give 3. That leaves room for a
    // round in which the user's team rests and every match belongs to others.
    _otherMatches.assign(static_cast<size_t>(std::max(0, teams / 2)), 0);
}

template <class P, class R>
int32_t LeagueMode<P, R>::GetTeamId(const int32_t index) const {
    // An index outside the places gives the random marker, so a caller cannot tell a bad index
    // from a place still waiting for its draw.
    if (index < 0 || index >= static_cast<int32_t>(SaveData.Teams.size())) return ChampConstants::kTeamIdRandom;
    return SaveData.Teams[static_cast<size_t>(index)].TeamId;
}

template <class P, class R>
Championship::ChampionshipTeam* LeagueMode<P, R>::GetTeam(const int32_t index) {
    if (index < 0 || index >= static_cast<int32_t>(SaveData.Teams.size())) return nullptr;
    return &SaveData.Teams[static_cast<size_t>(index)];
}

template <class P, class R>
void LeagueMode<P, R>::SetTeamID(const int32_t index, const int32_t team) {
    // An index without a record is ignored, because GetTeam returns null for it.
    if (ChampionshipTeam* const record = GetTeam(index)) record->SetTeamID(team);
}

template <class P, class R>
Championship::ChampionshipTeam* LeagueMode<P, R>::GetChampionshipTeamById(const int32_t teamId) {
    for (ChampionshipTeam& team : SaveData.Teams) {
        if (team.TeamId == teamId) return &team;
    }
    return nullptr;
}

template <class P, class R>
void LeagueMode<P, R>::SetDefaults() {
    const int32_t places = DefaultPlaces();
    for (int32_t i = 0; i < places; ++i) SetTeamID(i, GetEligibleTeamId(i));
    SaveData.Stadium = Engine::Random::Range(0, kStadiums);
    SaveData.MatchSpeed = ChampConstants::MatchSpeed::MatchSpeed1;
    SaveData.Difficulty = 0;
    // Stage 0 lies before the first round; SetupChampionship and InitChampionship set it to 1. The
    // random selection below makes SetupChampionship draw the user's team unless a choice replaces
    // it.
    SaveData.StageMember() = 0;
    SaveData.SelectionMember() = {ChampConstants::kTeamIdRandom, ChampConstants::MatchSpeed::MatchSpeed1};
}

// Clears results and returns to the first round while leaving the drawn teams to ResetTeam. The
// kind of reset decides only one thing here: a full one also puts the match speed back, a partial
// one keeps the user's choice.
template <class P, class R>
void LeagueMode<P, R>::InitChampionship(const int32_t type) {
    for (ChampionshipTeam& team : SaveData.Teams) team.ResetTeam(true);
    SaveData.Stadium = Engine::Random::Range(0, kStadiums);
    if (type == ChampConstants::FULL_RESET) SaveData.MatchSpeed = ChampConstants::MatchSpeed::MatchSpeed1;
    SaveData.StageMember() = 1;
    for (ChampionshipTeam& team : SaveData.Teams) team.ResetPlayers();
    SaveData.League.Reset();
}

template <class P, class R>
void LeagueMode<P, R>::SetChampMode(const bool IsNewGame) {
    // Only a new game is initialised. A continued one keeps its stage and results and just has its
    // table sorted again.
    if (IsNewGame) InitChampionship(ChampConstants::FULL_RESET);
    SaveData.League.SortTable();
}

template <class P, class R>
void LeagueMode<P, R>::Reset(const bool partial) {
    if (!partial) SaveData.League.Reset();
    InitChampionship(partial ? ChampConstants::PART_RESET : ChampConstants::FULL_RESET);
}

// Gives the num-th candidate that does not already hold one of the places 0 to idx - 1. With
// candidates 10, 20, 30, 40 and idx 2, where the places hold 10 and 30, the free list is 20, 40:
// num 0 gives 20 and num 1 gives 40. A num outside the free list, such as 7 or -1, gives the last
// free team, so a draw limit that is too high still yields a valid team.
template <class P, class R>
int32_t LeagueMode<P, R>::ChampionshipTeamAvailable(const int32_t idx, const int32_t num) const {
    std::vector<int32_t> free;
    for (int32_t e = 0; e < DrawCandidates(); ++e) {
        const int32_t id = GetEligibleTeamId(e);
        bool placed = false;
        for (int32_t place = 0; place < idx; ++place) placed = placed || GetTeamId(place) == id;
        if (!placed) free.push_back(id);
    }
    // Set-up has made sure a free team is left.
    if (free.empty()) return ChampConstants::kTeamIdRandom;
    return num >= 0 && num < static_cast<int32_t>(free.size()) ? free[static_cast<size_t>(num)] : free.back();
}

template <class P, class R>
int32_t LeagueMode<P, R>::RandomChampionshipTeam(const int32_t idx) {
    // The draw sees only the places below idx, so places must be filled in rising order for the
    // teams to stay different.
    return ChampionshipTeamAvailable(idx, Championship::ChampionshipManager::GetGlobalRandom(0, DrawLimit(idx)));
}

template <class P, class R>
void LeagueMode<P, R>::SetupChampionship() {
    // A set, because a team listed twice can fill only one place: candidates 1, 2, 2, 3 count as 3
    // teams. The random marker is no team and is left out. The check comes before any change to
    // SaveData, so a refused set-up leaves the previous state untouched.
    std::set<int32_t> distinct;
    for (int32_t e = 0; e < DrawCandidates(); ++e) {
        if (const int32_t id = GetEligibleTeamId(e); id != ChampConstants::kTeamIdRandom) distinct.insert(id);
    }
    if (static_cast<int32_t>(distinct.size()) < _numberOfTeams) {
        // The draw takes free teams from the list: with fewer there is none for some place.
        Engine::Log::Error(Engine::Format("{0} needs {1} different eligible teams, its definition has {2}: it is not set up.",
                                          GetDisplayName(), _numberOfTeams, static_cast<int32_t>(distinct.size())));
        return;
    }
    SaveData.MatchSpeed = SaveData.SelectionMember().Speed;
    // The user's choice takes place 0 before the others are drawn, which keeps it out of every
    // later draw. If the choice is the random marker, place 0 is drawn first in the same way.
    SetTeamID(0, SaveData.SelectionMember().SelectedTeamId);
    if (GetTeamId(0) == ChampConstants::kTeamIdRandom) SetTeamID(0, RandomChampionshipTeam(0));
    for (int32_t idx = 1; idx < _numberOfTeams; ++idx) SetTeamID(idx, RandomChampionshipTeam(idx));
    SaveData.StageMember() = 1;
    // The ids go to the league in place order, and only after the draw is complete, since the
    // fixture list is built from these starting teams.
    std::vector<int32_t> ids;
    for (const ChampionshipTeam& team : SaveData.Teams) ids.push_back(team.TeamId);
    SaveData.League.SetStartingTeams(ids);
    SaveData.League.BuildFixtureList();
    // If the user's team rests in the first round there is no match of theirs to wait for, so the
    // round is completed at once. Later rest rounds are handled from AdvanceStage.
    if (UserRestsIn(0)) {
        MatchPrepare();
        OnRoundComplete();
    }
}

template <class P, class R>
void LeagueMode<P, R>::MatchPrepare() {
    if (!PreparesStage(SaveData.StageMember())) return;
    const int32_t round = GetRound();
    const int32_t count = GetNumberOfFixturesForRound(round);
    // Each fixture is prepared with its user side before PlayMatchCount runs, because that method
    // sorts the rows by YourTeam.
    for (int32_t index = 0; index < count; ++index) PlayMatch(index, round);
    PlayMatchCount(count);
}

template <class P, class R>
void LeagueMode<P, R>::PlayMatch(const int32_t index, const int32_t round) {
    Fixture& fixture = SaveData.League.GetFixture(round, index);
    const ChampionshipTeam* const first = GetChampionshipTeamById(fixture.HomeTeamId());
    const ChampionshipTeam* const second = GetChampionshipTeamById(fixture.AwayTeamId());
    const int32_t user = GetTeamId(0);
    // The team at place 0 is the user's. Home is tested first, and a fixture whose ids match no
    // team record, or only other teams, counts as None.
    const YourTeamInMatch side = first && first->TeamId == user    ? YourTeamInMatch::First
                                 : second && second->TeamId == user ? YourTeamInMatch::Second
                                                                    : YourTeamInMatch::None;
    PreMatch(fixture, side, round, SaveData.MatchSpeed, SaveData.Stadium);
}

// Splits the rows of the round into the user's match and the others. With 3 matches and the user
// in row 1, _matchLive becomes 1 and the other rows are stored as 0 and 2. Without a user match
// _matchLive keeps its old value, which is why GetMyFixture checks the team again. Rows beyond the
// available slots are not recorded.
template <class P, class R>
void LeagueMode<P, R>::PlayMatchCount(const int32_t count) {
    _matchCount = count;
    size_t other = 0;
    const int32_t round = GetRound();
    for (int32_t index = 0; index < count; ++index) {
        if (SaveData.League.GetFixture(round, index).YourTeam != YourTeamInMatch::None) {
            _matchLive = index;
        } else if (other < _otherMatches.size()) {
            _otherMatches[other++] = index;
        }
    }
}

template <class P, class R>
Fixture* LeagueMode<P, R>::GetFixture(const int32_t round, const int32_t row) {
    // Both indices are checked here because the league's own accessor returns a reference and so
    // has no way to answer that there is no such fixture.
    if (round < 0 || round >= SaveData.League.GetNumberOfRounds() || row < 0 || row >= SaveData.League.GetFixturesForRound()) return nullptr;
    return &SaveData.League.GetFixture(round, row);
}

// Accepts two kinds of selector: named codes for the live and the other matches, and plain row
// numbers from 0 up to the count constant. The row numbers are tried last, after the codes have
// been sorted out.
template <class P, class R>
Fixture* LeagueMode<P, R>::GetMatchResult(const int32_t selector) {
    using Selector = ChampConstants::CHAMP_MATCH_RESULT;
    const int32_t round = GetRound();
    if (selector == static_cast<int32_t>(Selector::CHAMP_MATCH_RESULT_LIVE)) return GetFixture(round, _matchLive);
    if (selector <= static_cast<int32_t>(Selector::CHAMP_MATCH_RESULT_OTHER_A) &&
        selector >= static_cast<int32_t>(Selector::CHAMP_MATCH_RESULT_OTHER_C)) {
        // The codes run downwards from OTHER_A to OTHER_C, so subtracting turns them into slots:
        // OTHER_A gives 0, and a code one lower gives 1. A small league has fewer slots than codes
        // and gets null for the rest.
        const size_t other = static_cast<size_t>(static_cast<int32_t>(Selector::CHAMP_MATCH_RESULT_OTHER_A) - selector);
        return other < _otherMatches.size() ? GetFixture(round, _otherMatches[other]) : nullptr;
    }
    if (selector < 0 || selector >= static_cast<int32_t>(Selector::CHAMP_MATCH_RESULT_COUNT)) return nullptr;
    return GetFixture(round, selector);
}

template <class P, class R>
Fixture* LeagueMode<P, R>::GetMyFixture() {
    // In a round the user's team sits out, the live index still names an earlier place.
    Fixture* const fixture = GetMatchResult(static_cast<int32_t>(ChampConstants::CHAMP_MATCH_RESULT::CHAMP_MATCH_RESULT_LIVE));
    // Null also once the championship has ended, so callers must be ready for no fixture at all.
    return fixture != nullptr && !HasChampionshipEnded() && fixture->IsTeamPlaying(GetYourTeamId()) ? fixture : nullptr;
}

// The order matters: the league closes the round first, then the hook runs while the stage still
// stands at that round, and only then does the stage move. MatchSeries relies on this to find the
// match just played.
template <class P, class R>
void LeagueMode<P, R>::OnRoundComplete() {
    Engine::Log::Info(Engine::Format("Round {0}", SaveData.StageMember()));
    SaveData.League.OnRoundComplete();
    BeforeStageChanges();
    AdvanceStage();
}

template <class P, class R>
void LeagueMode<P, R>::AdvanceStage() {
    int32_t& stage = SaveData.StageMember();
    // Returning here also ends the chain of rest rounds, since CompleteRestRounds is not reached
    // once the league is over.
    if (SaveData.League.HasEnded()) {
        stage = static_cast<int32_t>(ChampConstants::ChampionshipStatus::Finished);
        return;
    }
    ++stage;
    CompleteRestRounds();
}

// Plays through a round in which the user's team rests, so the user always lands on a round with a
// match or on the end. Stage 3 asks about round index 2. OnRoundComplete leads back here through
// AdvanceStage, so consecutive rest rounds are completed one after another by recursion.
template <class P, class R>
void LeagueMode<P, R>::CompleteRestRounds() {
    const int32_t stage = SaveData.StageMember();
    if (stage > 0 && UserRestsIn(stage - 1)) {
        MatchPrepare();
        OnRoundComplete();
    }
}

template <class P, class R>
int32_t LeagueMode<P, R>::GetWinner() const {
    // -1 stands for no winner when the league names no finishing teams; it differs from the random
    // marker that GetTeamId returns.
    const std::vector<int32_t> finishing = SaveData.League.GetFinishingTeams();
    return finishing.empty() ? -1 : finishing.front();
}

template <class P, class R>
bool LeagueMode<P, R>::DidWin() const {
    if (SaveData.StageMember() != static_cast<int32_t>(ChampConstants::ChampionshipStatus::Finished)) return false;
    // The winner is read from the league's finishing order, so the table is sorted first. This
    // changes the saved table although the method is const.
    const_cast<LeagueMode*>(this)->SaveData.League.SortTable();
    return GetTeamId(0) == GetWinner();
}

template <class P, class R>
void LeagueMode<P, R>::ForceEnd() {
    for (int32_t i = 0; i < 4; ++i) {
        MatchPrepare();
        // GetMyFixture depends on the live row that MatchPrepare sets, so it must follow it.
        // Without a user match the round is completed with no result entered here. The entered 5
        // tries and 5 conversions are worth 5 * 5 + 5 * 2 = 35 points.
        if (Fixture* const fixture = GetMyFixture()) {
            Championship::MatchYourResult result;
            result.Teams[0].Tries = 5;
            result.Teams[0].Conversions = 5;
            fixture->SetYourMatchResult(result);
        }
        OnRoundComplete();
    }
}

template <class P, class R>
bool LeagueMode<P, R>::FileExists(const FileName filename) {
    return _progress.FileExists(*this, filename);
}

template <class P, class R>
bool LeagueMode<P, R>::Load(const FileName filename) {
    return _progress.Load(*this, SaveData, filename);
}

template <class P, class R>
bool LeagueMode<P, R>::Save(const FileName filename) {
    return _progress.Save(*this, SaveData, filename);
}

template <class P, class R>
bool LeagueMode<P, R>::Delete(const FileName filename) {
    return _progress.Delete(*this, filename);
}

// The template's members are defined in this source file, so each pair of progress record and
// table row must be instantiated here; a mode with a new pair would otherwise fail to link.
// LeagueCup and MatchSeries share the last one.
template class LeagueMode<LeagueModeRecords::SixNationsProgress<SixNationsLeagueTeam>, SixNationsLeagueTeam>;
template class LeagueMode<LeagueModeRecords::CupProgress<FourNationsLeagueTeam>, FourNationsLeagueTeam>;
template class LeagueMode<LeagueModeRecords::CupProgress<BonusPointLeagueTeam>, BonusPointLeagueTeam>;

// [Modes] ======================================================================================

namespace {

// Describes one mode's progress record to the registry. The stage and selection names are passed
// in because they differ between the modes' stored forms, while the remaining member names are
// common to them.
template <class Record, class RowType>
void RegisterLeagueRecord(Engine::Serialization::Registry& r, const std::string& recordName, const std::string& rowName,
                          const char* stageName, const char* selectionName) {
    Championship::RegisterSavedRecords(r);
    Championship::RegisterChampionshipTeam(r);
    Championship::RegisterSelectionOneTeam(r);
    Championship::RegisterLeagueStage<RowType>(r, rowName);
    // A record name that is already known is left alone, so registering the same mode again does
    // not add its members twice.
    if (r.FindClass(recordName) != nullptr) return;
    // The series and the league cup keep one C++ record under two stored names.
    auto record = r.Has(typeid(Record)) ? r.NamedClass<Record>(recordName) : r.Class<Record>(recordName);
    record.Member("Teams", &Record::Teams).Member("League", &Record::League);
    // Chosen at compile time by whether the record has a member called Status: the Six Nations
    // record has Status and Selection, the cup records have ChampStatus and TeamSelection.
    if constexpr (requires { &Record::Status; }) {
        record.Member(stageName, &Record::Status).Member("Stadium", &Record::Stadium).Member("Difficulty", &Record::Difficulty);
        record.Member(selectionName, &Record::Selection);
    } else {
        record.Member(stageName, &Record::ChampStatus).Member("Stadium", &Record::Stadium).Member("Difficulty", &Record::Difficulty);
        record.Member(selectionName, &Record::TeamSelection);
    }
    record.Member("MatchSpeed", &Record::MatchSpeed);
}

}  // namespace

// One leg: the pairings are not repeated as they are in the modes that pass a larger TimesToPlay.
SixNations::SixNations(std::shared_ptr<const Championship::ChampionshipData> championshipSettings)
    : LeagueMode(std::move(championshipSettings), kNumberOfTeams, 1, StoredClasses()) {}

void SixNations::RegisterStoredClasses(Engine::Serialization::Registry& registry) {
    RegisterLeagueRecord<ProgressData, SixNationsLeagueTeam>(registry, "SixNations+ProgressData", "SixNationsLeagueTeam", "Status", "Selection");
}

// Holds only this mode's record and what it needs. RegisterStoredClasses is separate so that the
// same record can also be added to a registry someone else owns.
const Engine::Serialization::Registry& SixNations::StoredClasses() {
    static const Engine::Serialization::Registry registry = [] {
        Engine::Serialization::Registry r;
        RegisterStoredClasses(r);
        return r;
    }();
    return registry;
}

// Goes by the number of rounds instead of asking the league whether it has ended. With 5 rounds,
// stage 4 becomes 5 and stage 5 becomes Finished. A stage outside 1 to 5, such as 0 before set-up,
// stays as it is.
void SixNations::AdvanceStage() {
    int32_t& stage = SaveData.Status;
    if (stage >= 1 && stage < GetNumberOfRounds()) {
        ++stage;
    } else if (stage == GetNumberOfRounds()) {
        stage = static_cast<int32_t>(ChampConstants::ChampionshipStatus::Finished);
    }
}

FourNations::FourNations(std::shared_ptr<const Championship::ChampionshipData> championshipSettings)
    : LeagueMode(std::move(championshipSettings), kNumberOfTeams, kTimesToPlay, StoredClasses()) {}

void FourNations::RegisterStoredClasses(Engine::Serialization::Registry& registry) {
    RegisterLeagueRecord<ProgressData, FourNationsLeagueTeam>(registry, "FourNations+ProgressData", "FourNationsLeagueTeam", "ChampStatus", "TeamSelection");
}

const Engine::Serialization::Registry& FourNations::StoredClasses() {
    static const Engine::Serialization::Registry registry = [] {
        Engine::Serialization::Registry r;
        RegisterStoredClasses(r);
        return r;
    }();
    return registry;
}

void FourNations::AdvanceStage() {
    int32_t& stage = SaveData.ChampStatus;
    // Unlike the shared version, this one does not go on to complete rest rounds.
    stage = SaveData.League.HasEnded() ? static_cast<int32_t>(ChampConstants::ChampionshipStatus::Finished) : stage + 1;
}

namespace {

// The base class needs the team count before the mode's own constructor body runs, so it is read
// straight from the settings. Null settings or another kind of definition fall back to the default
// of LeagueCupDefinition.
int32_t CupTeams(const Championship::ChampionshipData* settings) {
    const auto* const cup = dynamic_cast<const LeagueCupDefinition*>(settings);
    return cup != nullptr ? cup->NumberOfTeams : LeagueCupDefinition().NumberOfTeams;
}
int32_t CupLegs(const Championship::ChampionshipData* settings) {
    const auto* const cup = dynamic_cast<const LeagueCupDefinition*>(settings);
    return cup != nullptr ? cup->TimesToPlay : LeagueCupDefinition().TimesToPlay;
}

}  // namespace

// The pointer is copied, not moved: arguments are evaluated in no fixed order, and a move could
// empty it before the two get() calls read it.
LeagueCup::LeagueCup(std::shared_ptr<const Championship::ChampionshipData> championshipSettings)
    : LeagueMode(championshipSettings, CupTeams(championshipSettings.get()), CupLegs(championshipSettings.get()), StoredClasses()) {}

void LeagueCup::RegisterStoredClasses(Engine::Serialization::Registry& registry) {
    RegisterLeagueRecord<ProgressData, BonusPointLeagueTeam>(registry, "LeagueCup+ProgressData", "BonusPointLeagueTeam", "ChampStatus", "TeamSelection");
}

const Engine::Serialization::Registry& LeagueCup::StoredClasses() {
    static const Engine::Serialization::Registry registry = [] {
        Engine::Serialization::Registry r;
        RegisterStoredClasses(r);
        return r;
    }();
    return registry;
}

MatchSeries::MatchSeries(std::shared_ptr<const Championship::ChampionshipData> championshipSettings)
    : LeagueMode(championshipSettings, CupTeams(championshipSettings.get()), CupLegs(championshipSettings.get()), StoredClasses()) {
    const auto* const series = dynamic_cast<const MatchSeriesDefinition*>(GetSettings());
    const int32_t cap = series != nullptr ? series->NumberOfRounds : MatchSeriesDefinition().NumberOfRounds;
    const int32_t rounds = SaveData.League.GetNumberOfRounds();
    // A series may stop before its league does. With 6 league rounds, a cap of 3 gives 3, while 0
    // or 8 lies outside 1 to 6 and gives all 6.
    _overriddenNumberOfRounds = cap >= 1 && cap <= rounds ? cap : rounds;
    if (series != nullptr && !series->HistoryName.empty()) _historyName = series->HistoryName;
}

void MatchSeries::RegisterStoredClasses(Engine::Serialization::Registry& registry) {
    RegisterLeagueRecord<ProgressData, BonusPointLeagueTeam>(registry, "MatchSeries+ProgressData", "BonusPointLeagueTeam", "ChampStatus", "TeamSelection");
}

const Engine::Serialization::Registry& MatchSeries::StoredClasses() {
    static const Engine::Serialization::Registry registry = [] {
        Engine::Serialization::Registry r;
        RegisterStoredClasses(r);
        return r;
    }();
    return registry;
}

void MatchSeries::OnStoreChanged() {
    LeagueMode::OnStoreChanged();
    // The history came from the previous store, so the next LoadHistory must read again from the
    // new one.
    _historyLoaded = false;
}

void MatchSeries::LoadHistory() {
    if (_historyLoaded) return;
    // Set before the load, so the attempt is made once per store whatever its outcome, and later
    // results are not overwritten by a second read.
    _historyLoaded = true;
    if (!_historyName.empty()) HistoryStats->Load(GameStateStore(), _historyName);
}

// Adds the user's match of the completed round to the series history and saves it. It does nothing
// after the end of the series or in a round the user's team sat out.
void MatchSeries::BeforeStageChanges() {
    if (SaveData.ChampStatus == static_cast<int32_t>(ChampConstants::ChampionshipStatus::Finished)) return;
    const Fixture* const fixture = GetMyFixture();
    if (fixture == nullptr || !fixture->IsTeamPlaying(GetYourTeamId())) return;
    // The stored history must be read before the new result is added, otherwise the save below
    // would write a history without the earlier matches.
    LoadHistory();
    // The history gets its own copy, because the fixture belongs to the league and is cleared or
    // rebuilt with the next championship.
    HistoryStats->AddResult(std::make_shared<Fixture>(*fixture));
    if (_historyName.empty()) {
        Engine::Log::Info("Can't save series history - key not set.");
    } else {
        HistoryStats->Save(GameStateStore(), _historyName);
    }
}

void MatchSeries::AdvanceStage() {
    int32_t& stage = SaveData.ChampStatus;
    if (SaveData.League.HasEnded()) {
        stage = static_cast<int32_t>(ChampConstants::ChampionshipStatus::Finished);
        return;
    }
    ++stage;
    // The stage has already moved, so stage - 1 is the number of rounds completed. With 3 rounds,
    // finishing the third moves the stage to 4, and 3 >= 3 ends the series; after the second, 2 >=
    // 3 is false and play goes on.
    if (stage - 1 >= GetNumberOfRounds()) {
        stage = static_cast<int32_t>(ChampConstants::ChampionshipStatus::Finished);
        return;
    }
    CompleteRestRounds();
}
