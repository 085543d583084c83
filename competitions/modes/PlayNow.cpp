/*
 * Keeps one match between two team slots going, with its progress in SaveData. SetDefaults and
 * InitChampionship fill that state, SetupChampionship moves the user's selection into slot 0, and
 * MatchPrepare builds the fixture from the slots, the speed and the stadium. That order matters: a
 * fixture prepared before SetupChampionship carries the earlier team and speed. Finished fixtures
 * join the history in OnRoundComplete, and GetFixture and GetWinner read that history, not the
 * match in hand.
 */
#include "modes/PlayNow.h"

#include "engine/Random.h"
#include "modes/StoredClasses.h"
#include "saves/SavedRecords.h"
#include "saves/SettingsData.h"

using Championship::ChampConstants;

namespace {

// The upper end of the draw is exclusive, so stadiums run from 0 to 3.
constexpr int32_t kPlayNowStadiums = 4;

}  // namespace

std::shared_ptr<Championship::ChampionshipBase> PlayNowDefinition::CreateChampionship() const {
    // The definition must already be owned by a shared_ptr, or shared_from_this throws.
    return std::make_shared<PlayNow>(shared_from_this());
}

PlayNow::PlayNow(std::shared_ptr<const Championship::ChampionshipData> configuration) { ChampionshipSettings = std::move(configuration); }

const Engine::Serialization::Registry& PlayNow::StoredClasses() {
    // Built once, on the first call; _progress is constructed from this reference, which stays
    // valid for the rest of the program.
    static const Engine::Serialization::Registry registry = [] {
        Engine::Serialization::Registry r;
        Championship::RegisterSavedRecords(r);
        Championship::RegisterChampionshipTeam(r);
        Championship::RegisterSelectionOneTeam(r);
        r.Class<ProgressData>("PlayNow+ProgressData")
            .Member("Teams", &ProgressData::Teams)
            .Member("CurrentMatch", &ProgressData::CurrentMatch)
            .Member("History", &ProgressData::History)
            .Member("ChampStatus", &ProgressData::ChampStatus)
            .Member("Stadium", &ProgressData::Stadium)
            .Member("Difficulty", &ProgressData::Difficulty)
            .Member("TeamSelection", &ProgressData::TeamSelection)
            .Member("MatchSpeed", &ProgressData::MatchSpeed);
        return r;
    }();
    return registry;
}

int32_t PlayNow::GetTeamId(const int32_t index) const {
    // The bound is the fixed count of two, so Teams must hold at least two entries; GetTeam goes
    // by the vector's own size.
    if (index < 0 || index >= _numberOfTeams) return ChampConstants::kTeamIdRandom;
    return SaveData.Teams[static_cast<size_t>(index)].TeamId;
}

PlayNow::ChampionshipTeam* PlayNow::GetTeam(const int32_t index) {
    if (index < 0 || index >= static_cast<int32_t>(SaveData.Teams.size())) return nullptr;
    return &SaveData.Teams[static_cast<size_t>(index)];
}

void PlayNow::SetTeamID(const int32_t index, const int32_t team) {
    if (ChampionshipTeam* const record = GetTeam(index)) record->SetTeamID(team);
}

PlayNow::ChampionshipTeam* PlayNow::GetChampionshipTeamById(const int32_t teamId) {
    for (ChampionshipTeam& team : SaveData.Teams) {
        // The first match wins: if both slots hold the same id, this is the user's record.
        if (team.TeamId == teamId) return &team;
    }
    return nullptr;
}

void PlayNow::SetDefaults() {
    // Slots beyond the eligible list keep their team; with an empty list both do.
    for (int32_t i = 0; i < _numberOfTeams && i < GetNumberOfEligibleTeams(); ++i) SetTeamID(i, GetEligibleTeamId(i));
    SaveData.Stadium = Engine::Random::Range(0, kPlayNowStadiums);
    SaveData.MatchSpeed = ChampConstants::MatchSpeed::MatchSpeed1;
    SaveData.Difficulty = 0;
    SaveData.ChampStatus = 0;
    // Only the selection takes the favourite; slot 0 follows when SetupChampionship runs.
    SaveData.TeamSelection = {SettingsData::Instance().FavouriteTeamId, ChampConstants::MatchSpeed::MatchSpeed1};
}

// History, CurrentMatch and TeamSelection are left alone, so earlier results outlive a new game.
void PlayNow::InitChampionship() {
    for (ChampionshipTeam& team : SaveData.Teams) team.ResetTeam(true);
    SaveData.Stadium = Engine::Random::Range(0, kPlayNowStadiums);
    SaveData.MatchSpeed = ChampConstants::MatchSpeed::MatchSpeed1;
    SaveData.ChampStatus = 1;
    for (ChampionshipTeam& team : SaveData.Teams) team.ResetPlayers();
}

void PlayNow::SetChampMode(const bool IsNewGame) {
    if (IsNewGame) InitChampionship();
}

void PlayNow::SetupChampionship() {
    // Replaces the MatchSpeed1 that InitChampionship put there.
    SaveData.MatchSpeed = SaveData.TeamSelection.Speed;
    SetTeamID(0, SaveData.TeamSelection.SelectedTeamId);
    // SetPlayNowOpponentTeamId writes the bare id; this passes it through the record's own
    // SetTeamID, as for slot 0.
    SetTeamID(1, SaveData.Teams[1].TeamId);
    SaveData.ChampStatus = 1;
}

void PlayNow::MatchPrepare() {
    // A new fixture each time: the one the history holds stays as it was played.
    auto fixture = std::make_shared<Fixture>();
    fixture->SetHomeTeamId(GetTeamId(0));
    fixture->SetAwayTeamId(GetTeamId(1));
    // PreMatch looks up ranks by team id, so both ids must be set by now.
    PreMatch(*fixture, ChampConstants::YourTeamInMatch::First, 1, SaveData.MatchSpeed, SaveData.Stadium);
    SaveData.CurrentMatch = std::move(fixture);
    _myMatchIndex = 0;
}

PlayNow::Fixture* PlayNow::GetFixture(int32_t /*index*/) {
    return SaveData.History->Results.empty() ? nullptr : SaveData.History->Results.front().get();
}

PlayNow::Fixture* PlayNow::GetFixture(int32_t /*round*/, const int32_t row) {
    const auto& results = SaveData.History->Results;
    return row >= 0 && row < static_cast<int32_t>(results.size()) ? results[static_cast<size_t>(row)].get() : nullptr;
}

int32_t PlayNow::GetWinner() const {
    const auto& results = SaveData.History->Results;
    return results.empty() || !results.front() ? -1 : results.front()->WinnerId();
}

int32_t PlayNow::DrawOpponent(const std::span<const int32_t> teamIds, const int32_t favouriteTeamId) {
    std::vector<int32_t> others;
    others.reserve(teamIds.size());
    for (const int32_t id : teamIds) {
        // Filtering before the draw keeps it to one call: {1, 2, 3} with favourite 2 leaves {1,
        // 3}, and index 0 or 1 is drawn. An id listed twice counts twice.
        if (id != favouriteTeamId) others.push_back(id);
    }
    if (others.empty()) return -1;
    return others[static_cast<size_t>(Engine::Random::Range(0, static_cast<int>(others.size())))];
}

int32_t PlayNow::GetCurrentChampDifficulty() const { return SettingsData::Instance().Difficulty; }

void PlayNow::ForceEnd() {
    for (int32_t i = 0; i < 4; ++i) {
        // Each pass needs its own fixture, or the history would hold one object four times.
        MatchPrepare();
        Championship::MatchYourResult result;
        result.Teams[0].Tries = 5;
        result.Teams[0].Conversions = 5;
        SaveData.CurrentMatch->SetYourMatchResult(result);
        OnRoundComplete();
    }
}
