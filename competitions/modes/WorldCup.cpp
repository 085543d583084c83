/*
 * Runs a rugby World Cup from the draw through pool and knockout rounds to a final position for
 * the user's team. SaveData holds the progress, and its Status drives the flow: 0 before set-up,
 * then one stage for each round, then Finished. SetupChampionship draws the pools and puts the
 * user's team in place 0. From there MatchPrepare sets up the fixtures of the current round, and
 * OnRoundComplete closes that round and moves Status on, in that order. Rounds the user's team
 * sits out go through the same two calls without a stop.
 */
#include "modes/WorldCup.h"

#include <algorithm>
#include <utility>

#include "championship/Terms.h"
#include "engine/Format.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "modes/StoredClasses.h"
#include "saves/SavedRecords.h"

using Championship::ChampConstants;
using Championship::Fixture;
using YourTeamInMatch = Championship::ChampConstants::YourTeamInMatch;

// [Definition] =================================================================================

std::shared_ptr<Championship::ChampionshipBase> WorldCupDefinition::CreateChampionship() const {
    // The cup shares ownership of its definition, so the definition lives at least as long as the
    // cup. shared_from_this needs the definition itself to be held by a shared_ptr already.
    return std::make_shared<WorldCup>(shared_from_this());
}

// Falls back to the display name in three cases: the group is outside the key list, its key is
// empty, or the translation comes back empty.
std::string WorldCupDefinition::GetGroupName(const int32_t group) const {
    if (group >= 0 && group < static_cast<int32_t>(GroupNameKeys.size())) {
        const std::string& term = GroupNameKeys[static_cast<size_t>(group)];
        if (!term.empty()) {
            std::string name = Championship::Terms::Translate(term);
            if (!name.empty()) return name;
        }
    }
    return GetDisplayName();
}

// [Cup] ========================================================================================

namespace {

// Status counts stages from 1 while rounds count from 0, so the last pool stage equals the number
// of pool rounds.
constexpr int32_t kLastPoolStage = WorldCup::kGroupRounds;
constexpr std::array<int32_t, 4> kPoolStadiums = {0, 1, 3, 4};  // index 2 is never a pool's
constexpr int32_t kKnockoutStadiumA = 3;
constexpr int32_t kKnockoutStadiumB = 4;

int32_t AlternateStadium(const int32_t stadium) { return stadium == kKnockoutStadiumA ? kKnockoutStadiumB : kKnockoutStadiumA; }

}  // namespace

WorldCup::WorldCup(std::shared_ptr<const Championship::ChampionshipData> cupConfiguration) {
    ChampionshipSettings = std::move(cupConfiguration);
}

// ProgressData is registered last, after the classes its fields use, and its presence is the sign
// that the whole set is there. The quoted names belong to the stored form: a field renamed in C++
// must keep its old string, or existing records no longer match.
void WorldCup::RegisterStoredClasses(Engine::Serialization::Registry& r) {
    if (r.Has(typeid(ProgressData))) return;
    Championship::RegisterSavedRecords(r);
    Championship::RegisterChampionshipTeam(r);
    Championship::RegisterSelectionOneTeam(r);
    Championship::RegisterGroupStage<Championship::LeagueTeam>(r, "Championship.LeagueTeam");
    Championship::RegisterSimpleKnockoutStage(r);
    r.Enum<CupResult>("WorldCup+CupResult");
    r.Class<ProgressData>("WorldCup+ProgressData")
        .Member("Teams", &ProgressData::Teams)
        .Member("GroupStage", &ProgressData::GroupStage)
        .Member("Knockout", &ProgressData::Knockout)
        .Member("Status", &ProgressData::Status)
        .Member("HumanResult", &ProgressData::HumanResult)
        .Member("Stadium", &ProgressData::Stadium)
        .Member("MatchSpeed", &ProgressData::MatchSpeed)
        .Member("Year", &ProgressData::Year)
        .Member("Selection", &ProgressData::Selection)
        .Member("Difficulty", &ProgressData::Difficulty);
}

const Engine::Serialization::Registry& WorldCup::Registry() {
    // Built once, on the first call, and shared from then on; C++ makes this initialisation run
    // once even when several threads arrive together.
    static const Engine::Serialization::Registry registry = [] {
        Engine::Serialization::Registry r;
        RegisterStoredClasses(r);
        return r;
    }();
    return registry;
}

// Status 0 marks a cup that is not set up: MatchPrepare and OnRoundComplete do nothing in that
// state. The selection starts as a random team, which SetupTeams later turns into a real one.
void WorldCup::SetDefaults() {
    // Every eligible team may come up, the last one included.
    const int32_t k = Engine::Random::Range(0, GetNumberOfEligibleTeams());
    SaveData.Teams[0].SetTeamID(GetEligibleTeamId(k));
    SaveData.Stadium = Engine::Random::Range(0, 4);
    SaveData.MatchSpeed = MatchSpeed::MatchSpeed1;
    SaveData.Difficulty = 0;
    SaveData.Status = 0;
    SaveData.HumanResult = CupResult::None;
    SaveData.Year = 0;
    SaveData.Selection = {ChampConstants::kTeamIdRandom, MatchSpeed::MatchSpeed1};
}

// An index out of range gives the random-team id, not an error, so a caller can't tell it from a
// place that holds that id.
int32_t WorldCup::GetTeamId(const int32_t index) const {
    if (index < 0 || index >= kNumberOfTeams) return ChampConstants::kTeamIdRandom;
    return SaveData.Teams[static_cast<size_t>(index)].TeamId;
}

WorldCup::ChampionshipTeam* WorldCup::GetTeam(const int32_t index) {
    if (index < 0 || index >= kNumberOfTeams) return nullptr;
    return &SaveData.Teams[static_cast<size_t>(index)];
}

// The pointer leads into SaveData.Teams itself. PrepareFixture relies on this when it recognises
// the user's team by address. An unknown id gives nullptr.
WorldCup::ChampionshipTeam* WorldCup::GetChampionshipTeamById(const int32_t teamId) {
    for (ChampionshipTeam& team : SaveData.Teams) {
        if (team.TeamId == teamId) return &team;
    }
    return nullptr;
}

// An unknown id gives 0, which is also the user's place, so call this only for a team known to be
// placed, as SetupTeams does.
int32_t WorldCup::GetTeamIndexById(const int32_t TeamId) const {
    for (int32_t i = 0; i < kNumberOfTeams; ++i) {
        if (SaveData.Teams[static_cast<size_t>(i)].TeamId == TeamId) return i;
    }
    return 0;
}

void WorldCup::SetTeamID(const int32_t index, const int32_t team) {
    if (ChampionshipTeam* const record = GetTeam(index)) record->SetTeamID(team);
}

bool WorldCup::IsPlaced(const int32_t teamId) const {
    return std::any_of(SaveData.Teams.begin(), SaveData.Teams.end(), [teamId](const ChampionshipTeam& t) { return t.TeamId == teamId; });
}

// Takes the user's choice from Selection, draws the teams, then hands the ids to the group stage
// in place order. The order matters: the fixture list is built from the starting teams, which
// exist only after the draw.
void WorldCup::SetupChampionship() {
    const RugbyChampionshipData* const settings = GetRugbySettings();
    // Without rugby settings the count is 0, so the set-up is refused before SaveData is touched.
    const int32_t distinct = settings != nullptr ? settings->DistinctEligibleTeams() : 0;
    if (distinct < kNumberOfTeams) {
        // The draw fills the places with free teams: with fewer it would never end.
        Engine::Log::Error(Engine::Format("The World Cup needs {0} different eligible teams, its definition has {1}: it is not set up.",
                                          kNumberOfTeams, distinct));
        return;
    }
    SaveData.MatchSpeed = SaveData.Selection.Speed;
    SaveData.Teams[0].SetTeamID(SaveData.Selection.SelectedTeamId);
    SetupTeams();
    SaveData.Status = 1;
    std::vector<int32_t> ids;
    ids.reserve(kNumberOfTeams);
    for (const ChampionshipTeam& team : SaveData.Teams) ids.push_back(team.TeamId);
    SaveData.GroupStage.SetNumberOfQualifiers(kQualifiersPerGroup, 0);
    SaveData.GroupStage.SetStartingTeams(ids);
    SaveData.GroupStage.BuildFixtureList();
    // When the user's team has no match in the first pool round, that round is completed at once.
    // OnRoundComplete does the same for later rest rounds, so the cup stops at a round where the
    // user plays.
    if (UserRestsIn(0)) {
        MatchPrepare();
        OnRoundComplete();
    }
}

// Draws in four steps: seeds the best eight, two to a pool; fills the other places at random
// without repeats; makes sure the user's team is in; then moves its pool to the front and the team
// itself to place 0. A pool is a run of kTeamsPerGroup neighbouring places.
void WorldCup::SetupTeams() {
    const int32_t count = GetNumberOfEligibleTeams();
    // Read before the loop below clears the places, since the choice is kept in place 0. From here
    // on -1 marks a free place.
    int32_t u = SaveData.Teams[0].TeamId;
    if (u == ChampConstants::kTeamIdRandom) u = GetEligibleTeamId(Engine::Random::Range(0, count));
    for (ChampionshipTeam& team : SaveData.Teams) team.SetTeamID(-1);

    // The eight best-ranked eligible teams, best first; of equal ranks the later in the list first.
    struct Seed {
        int32_t TeamId = -1;
        int32_t Value = 0;
        bool Empty = true;
    };
    std::array<Seed, kNumberOfSeededTeams> seeds{};
    for (int32_t i = 0; i < count; ++i) {
        const int32_t id = GetEligibleTeamId(i);
        // A smaller rank number gives a larger value: rank 1 becomes 9 and rank 3 becomes 7, so
        // the list runs from high to low.
        const int32_t value = 10 - GetRank(id);
        // Finds the first free slot or the first seed that is no better. The <= puts a later team
        // of equal value ahead of the earlier one; a team weaker than eight seeds finds no slot
        // and is skipped.
        const auto at = std::find_if(seeds.begin(), seeds.end(), [value](const Seed& s) { return s.Empty || s.Value <= value; });
        if (at == seeds.end()) continue;
        // Shifts the weaker seeds down by one to open the slot, and the last one falls off the
        // end. The move must run backward because source and target overlap.
        std::move_backward(at, seeds.end() - 1, seeds.end());
        *at = {id, value, false};
    }
    // Pool 0 gets seeds 0 and 4, pool 1 seeds 1 and 5, and so on to seeds 3 and 7, so the four
    // best never share a pool. The two places inside the pool are random but different.
    for (int32_t pool = 0; pool < KGroupCount; ++pool) {
        const int32_t s0 = Engine::Random::Range(0, kTeamsPerGroup);
        int32_t s1 = Engine::Random::Range(0, kTeamsPerGroup);
        while (s1 == s0) s1 = Engine::Random::Range(0, kTeamsPerGroup);
        SaveData.Teams[static_cast<size_t>(kTeamsPerGroup * pool + s0)].SetTeamID(seeds[static_cast<size_t>(pool)].TeamId);
        SaveData.Teams[static_cast<size_t>(kTeamsPerGroup * pool + s1)].SetTeamID(seeds[static_cast<size_t>(pool + 4)].TeamId);
    }
    // Remembers the first place left free by the seeds, before the random fill hides which places
    // those were. The user's team may take it over later without pushing out a seed.
    int32_t firstEmpty = 0;
    for (int32_t i = 0; i < kNumberOfTeams; ++i) {
        if (SaveData.Teams[static_cast<size_t>(i)].TeamId == -1) {
            firstEmpty = i;
            break;
        }
    }
    for (ChampionshipTeam& team : SaveData.Teams) {
        if (team.TeamId != -1) continue;
        // Draws again until the team is new to the cup. The loop can end because SetupChampionship
        // has checked that there are enough different teams for the places.
        int32_t id = GetEligibleTeamId(Engine::Random::Range(0, count));
        while (IsPlaced(id)) id = GetEligibleTeamId(Engine::Random::Range(0, count));
        team.SetTeamID(id);
    }
    // A user's team that was seeded or drawn stays where it is; otherwise it replaces the team in
    // the first unseeded place.
    if (!IsPlaced(u)) SaveData.Teams[static_cast<size_t>(firstEmpty)].SetTeamID(u);
    // Integer division gives the pool: place 2 * kTeamsPerGroup + 1 lies in pool 2. That pool then
    // changes places with pool 0 as a whole, so the make-up of both stays as drawn.
    const int32_t userPool = GetTeamIndexById(u) / kTeamsPerGroup;
    if (userPool != 0) {
        for (int32_t place = 0; place < kTeamsPerGroup; ++place) {
            std::swap(SaveData.Teams[static_cast<size_t>(place)], SaveData.Teams[static_cast<size_t>(kTeamsPerGroup * userPool + place)]);
        }
    }
    // The index is looked up again because the pool swap may have moved the team. PrepareFixture
    // takes place 0 to be the user's.
    std::swap(SaveData.Teams[0], SaveData.Teams[static_cast<size_t>(GetTeamIndexById(u))]);
    SaveData.GroupStage.SortTables();
}

bool WorldCup::UserRestsIn(const int32_t poolRound) const {
    return !SaveData.GroupStage.IsTeamInRound(GetYourTeamId(), poolRound);
}

// Chooses the stadium and prepares the fixtures of the current round without moving Status; that
// is left to OnRoundComplete. A Status outside the playing stages, such as 0, changes nothing.
void WorldCup::MatchPrepare() {
    const int32_t stage = SaveData.Status;
    if (stage < 1 || stage > kFinalStage) return;
    if (stage <= kLastPoolStage) {
        const int32_t round = stage - 1;
        SaveData.Stadium = kPoolStadiums[static_cast<size_t>(Engine::Random::Range(0, 4))];
        for (int32_t index = 0; index < KGroupCount * kGroupMatchesPerRound; ++index) {
            PrepareFixture(SaveData.GroupStage.GetFixture(round, index), round);
        }
        PlayMatchCount(KGroupCount * kGroupMatchesPerRound);
        // Must follow PlayMatchCount, which sets the display count to the full number of matches.
        MatchResultDisplayCount = 2;
        return;
    }
    const int32_t bracketRound = stage - kKnockoutFirstStage;
    if (stage == kKnockoutFirstStage) {
        // The first knockout round goes to stadium 4 in two draws out of three and to 3 in the
        // other. Later rounds alternate, so the sequence is 4, 3, 4 or 3, 4, 3.
        SaveData.Stadium = Engine::Random::Range(0, 3) != 0 ? kKnockoutStadiumB : kKnockoutStadiumA;
    } else {
        SaveData.Stadium = AlternateStadium(SaveData.Stadium);
    }
    const int32_t fixtures = SaveData.Knockout.GetFixturesForRound(bracketRound);
    for (int32_t index = 0; index < fixtures; ++index) {
        // Fixtures carry the cup-wide round number, so the bracket's own round, counted from 0, is
        // offset by kKnockoutFirstRound.
        PrepareFixture(SaveData.Knockout.GetFixture(bracketRound, index), kKnockoutFirstRound + bracketRound);
    }
    PlayMatchCount(fixtures);
}

// Finds the user's side by comparing addresses with place 0. An id that belongs to no team gives
// nullptr, which never equals that address, so the side is then None. Knockout fixtures are marked
// as needing a result and pool fixtures are not.
void WorldCup::PrepareFixture(Fixture& fixture, const int32_t round) {
    const ChampionshipTeam* const home = GetChampionshipTeamById(fixture.HomeTeamId());
    const ChampionshipTeam* const away = GetChampionshipTeamById(fixture.AwayTeamId());
    const ChampionshipTeam* const user = &SaveData.Teams[0];
    const YourTeamInMatch side = home == user ? YourTeamInMatch::First : away == user ? YourTeamInMatch::Second : YourTeamInMatch::None;
    PreMatch(fixture, side, round, SaveData.MatchSpeed, SaveData.Stadium);
    fixture.ResultRequired = IsKnockoutRound(round);
}

// Sorts the rows of the current round into the user's match and the others. MatchOther has a fixed
// size: rows beyond it are not listed there, though MatchCount still includes them.
void WorldCup::PlayMatchCount(const int32_t count) {
    MatchCount = count;
    MatchResultDisplayCount = count;
    MatchOtherCount = 0;
    for (int32_t index = 0; index < count; ++index) {
        const Fixture* const fixture = CurrentRoundFixture(index);
        if (fixture != nullptr && fixture->IsYourTeamPlaying()) {
            MatchLive = index;
        } else if (MatchOtherCount < static_cast<int32_t>(MatchOther.size())) {
            MatchOther[static_cast<size_t>(MatchOtherCount++)] = index;
        }
    }
}

Fixture* WorldCup::CurrentRoundFixture(const int32_t index) {
    const int32_t round = GetRound();
    return GetFixture(round, index);
}

// A selector is either the live match, one of the other matches, or a plain row number. The OTHER
// values run downwards from A to C: OTHER_A gives entry 0 of MatchOther, and the value one below
// it gives entry 1. An entry not filled this round gives nullptr.
Fixture* WorldCup::GetMatchResult(const int32_t selector) {
    using Selector = ChampConstants::CHAMP_MATCH_RESULT;
    if (selector == static_cast<int32_t>(Selector::CHAMP_MATCH_RESULT_LIVE)) return CurrentRoundFixture(MatchLive);
    if (selector <= static_cast<int32_t>(Selector::CHAMP_MATCH_RESULT_OTHER_A) &&
        selector >= static_cast<int32_t>(Selector::CHAMP_MATCH_RESULT_OTHER_C)) {
        const int32_t other = static_cast<int32_t>(Selector::CHAMP_MATCH_RESULT_OTHER_A) - selector;
        return other < MatchOtherCount ? CurrentRoundFixture(MatchOther[static_cast<size_t>(other)]) : nullptr;
    }
    return CurrentRoundFixture(selector);
}

Fixture* WorldCup::GetMyFixture() {
    // After the user's team is out the live index still names an old slot: that fixture is
    // someone else's, and no result of the user's may go into it.
    Fixture* const fixture = GetMatchResult(static_cast<int32_t>(ChampConstants::CHAMP_MATCH_RESULT::CHAMP_MATCH_RESULT_LIVE));
    return fixture != nullptr && fixture->IsYourTeamPlaying() && !HasChampionshipEnded() ? fixture : nullptr;
}

Fixture* WorldCup::GetFixture(const int32_t index) { return GetMatchResult(index); }

Fixture* WorldCup::GetFixture(const int32_t round, const int32_t row) {
    // This check also rejects bad rounds: their fixture count is 0, so no row passes. Both stages
    // below are therefore asked only for rows within the count.
    if (row < 0 || row >= GetNumberOfFixturesForRound(round)) return nullptr;
    if (round < kKnockoutFirstRound) return &SaveData.GroupStage.GetFixture(round, row);
    return &SaveData.Knockout.GetFixture(round - kKnockoutFirstRound, row);
}

int32_t WorldCup::GetNumberOfFixturesForRound(const int32_t round) const {
    if (round >= 0 && round < kKnockoutFirstRound) return KGroupCount * kGroupMatchesPerRound;
    if (round >= kKnockoutFirstRound && round < GetNumberOfRounds()) return SaveData.Knockout.GetFixturesForRound(round - kKnockoutFirstRound);
    return 0;
}

const Championship::LeagueBase* WorldCup::GetLeague(const int32_t group) const { return SaveData.GroupStage.GetTable(group); }

// Closes the round that MatchPrepare set up, advances Status and records how the user's team went
// out. In the last pool round it also builds the bracket. Once HumanResult is set, the rest of the
// cup is played out before the call returns.
void WorldCup::OnRoundComplete() {
    const int32_t stage = SaveData.Status;
    const int32_t user = GetYourTeamId();
    if (stage >= 1 && stage <= kLastPoolStage) {
        SaveData.GroupStage.OnRoundComplete();
        ++SaveData.Status;
        if (SaveData.Status > kLastPoolStage) {
            // The swaps count on two teams from each pool, in pool order with the winner first, so
            // the runners-up sit at indexes 1, 3, 5 and 7.
            std::vector<int32_t> qualifiers = SaveData.GroupStage.GetFinishingTeams();
            // [A1, A2, B1, B2, C1, C2, D1, D2] -> A1-D2, B1-C2, C1-B2, D1-A2.
            std::swap(qualifiers[1], qualifiers[7]);
            std::swap(qualifiers[3], qualifiers[5]);
            SaveData.Knockout.SetStartingTeams(qualifiers);
            SaveData.Knockout.Begin();
            // HumanResult is written only while it is None, here and below, so the first outcome
            // recorded stands until a reset.
            if (std::find(qualifiers.begin(), qualifiers.end(), user) == qualifiers.end() && SaveData.HumanResult == CupResult::None) {
                SaveData.HumanResult = CupResult::KnockedOutGroup;
            }
        } else if (UserRestsIn(SaveData.Status - 1)) {
            MatchPrepare();
            OnRoundComplete();
        }
    } else if (stage >= kKnockoutFirstStage && stage <= kFinalStage) {
        if (SaveData.Knockout.IsAwaitingYourResult()) {
            // A refused (level) result of the user's is not replaced by a simulated one.
            Engine::Log::Warning("The user's knockout match has no winner yet: the World Cup stays at this round.");
            return;
        }
        SaveData.Knockout.OnRoundComplete();
        if (stage == kFinalStage) {
            // Status has to be Finished before DidWin is asked, since DidWin is false in any other
            // state.
            SaveData.Status = static_cast<int32_t>(ChampConstants::ChampionshipStatus::Finished);
            if (SaveData.HumanResult == CupResult::None) SaveData.HumanResult = DidWin() ? CupResult::Won : CupResult::KnockedOutKnockoutRound3;
        } else {
            SaveData.Status = stage + 1;
            if (!SaveData.Knockout.IsTeamStillIn(user) && SaveData.HumanResult == CupResult::None) {
                SaveData.HumanResult = stage == kKnockoutFirstStage ? CupResult::KnockedOutKnockoutRound1 : CupResult::KnockedOutKnockoutRound2;
            }
        }
    } else {
        return;
    }
    if (SaveData.HumanResult != CupResult::None) SimulateRemainingMatches();
}

// OnRoundComplete calls this method again while the user is out, so the innermost call plays the
// cup to its end and the outer loops then find Status Finished and stop. The test for 0 keeps a
// cup that was not set up from looping.
void WorldCup::SimulateRemainingMatches() {
    while (SaveData.Status != static_cast<int32_t>(ChampConstants::ChampionshipStatus::Finished) && SaveData.Status != 0) {
        MatchPrepare();
        OnRoundComplete();
    }
}

// Gives -1 while the bracket has no finishing team.
int32_t WorldCup::GetWinner() const {
    const std::vector<int32_t> winners = SaveData.Knockout.GetFinishingTeams();
    return winners.empty() ? -1 : winners.front();
}

bool WorldCup::DidWin() const {
    return SaveData.Status == static_cast<int32_t>(ChampConstants::ChampionshipStatus::Finished) && GetWinner() == GetYourTeamId();
}

// Counts from the top: 0 for the winner, 1 for a lost final, 2 for a lost semi-final, 3 for a lost
// quarter-final, 4 for going out in the pools. It is -1 while the cup is still running.
int32_t WorldCup::GetFinalPosition() const {
    if (!HasChampionshipEnded()) return -1;
    switch (SaveData.HumanResult) {
        case CupResult::Won: return 0;
        case CupResult::KnockedOutKnockoutRound3: return 1;
        case CupResult::KnockedOutKnockoutRound2: return 2;
        case CupResult::KnockedOutKnockoutRound1: return 3;
        default: return 4;
    }
}

void WorldCup::SetChampMode(const bool IsNewGame) {
    if (IsNewGame) InitChampionship(ChampConstants::FULL_RESET);
    SaveData.GroupStage.SortTables();
}

void WorldCup::Reset(const bool partial) { InitChampionship(partial ? ChampConstants::PART_RESET : ChampConstants::FULL_RESET); }

// Either reset puts the cup back to stage 1 with no outcome recorded and resets both stages. Only
// a full one also restores the match speed and resets the players.
void WorldCup::InitChampionship(const int32_t resetType) {
    const bool full = resetType == ChampConstants::FULL_RESET;
    SaveData.Stadium = Engine::Random::Range(0, 5);
    SaveData.Status = 1;
    SaveData.HumanResult = CupResult::None;
    if (full) SaveData.MatchSpeed = MatchSpeed::MatchSpeed1;
    for (ChampionshipTeam& team : SaveData.Teams) {
        team.ResetTeam(true);
        if (full) team.ResetPlayers();
    }
    SaveData.GroupStage.Reset();
    SaveData.Knockout.Reset();
}

void WorldCup::OnLoaded() {
    RugbyChampionshipBase::OnLoaded();
    SaveData.GroupStage.OnLoaded();
    SaveData.Knockout.OnLoaded();
}

std::string WorldCup::GetLeagueName(const int32_t group) const {
    if (const auto* const definition = dynamic_cast<const WorldCupDefinition*>(GetSettings())) return definition->GetGroupName(group);
    // Used when the settings are not a World Cup definition. Groups count from 0 but are shown
    // from 1, so group 0 ends in "Group 1".
    return Engine::Format("{0} - {1} {2}", GetDisplayName(), "Group", group + 1);
}

std::string WorldCup::GetRoundName(const int32_t round) const {
    switch (round) {
        case kKnockoutFirstRound: return Championship::Terms::Translate(ChampConstants::kQuarterFinalKey);
        case kKnockoutFirstRound + 1: return Championship::Terms::Translate(ChampConstants::kSemiFinalKey);
        case kKnockoutFirstRound + 2: return Championship::Terms::Translate(ChampConstants::kFinalKey);
        default: return RugbyChampionshipBase::GetRoundName(round);
    }
}

// Makes two prepare-and-complete passes. Where the user's team has a match, it enters a result
// with one try for that team before the round closes; otherwise GetMyFixture gives nullptr and
// nothing is entered. One pass may cover several rounds, because OnRoundComplete runs through rest
// rounds itself.
void WorldCup::ForceEnd() {
    for (int32_t i = 0; i < 2; ++i) {
        MatchPrepare();
        if (Fixture* const fixture = GetMyFixture()) {
            Championship::MatchYourResult result;
            result.Teams[static_cast<size_t>(ChampConstants::YourResultTeams::Your)].Tries = 1;
            fixture->SetYourMatchResult(result);
        }
        OnRoundComplete();
    }
}

RugbyChampionshipBase::StandingsType WorldCup::GetStandingsType() const {
    return IsKnockoutRound(GetRound()) || HasChampionshipEnded() ? StandingsType::Knockout : StandingsType::Group;
}

// The numbers are those of GetFinalPosition, so a change to its scale must be made here too.
RugbyChampionshipBase::RoundType WorldCup::GetCurrentRoundType() const {
    if (!HasChampionshipEnded()) return RoundType::Match;
    switch (GetFinalPosition()) {
        case 0: return RoundType::WonFinal;
        case 1: return RoundType::KnockedOutFinal;
        case 2: return RoundType::KnockedOutSemiFinal;
        case 3: return RoundType::KnockedOutQuarterFinal;
        default: return RoundType::KnockedOutGroup;
    }
}

// [Progress record] ============================================================================

bool WorldCup::FileExists(const FileName filename) { return _progress.FileExists(*this, filename); }
// Only SaveData goes through the record. The match counters and the live index are not part of it;
// the next MatchPrepare in a playing stage fills the counters again.
bool WorldCup::Load(const FileName filename) { return _progress.Load(*this, SaveData, filename); }
bool WorldCup::Save(const FileName filename) { return _progress.Save(*this, SaveData, filename); }
bool WorldCup::Delete(const FileName filename) { return _progress.Delete(*this, filename); }
