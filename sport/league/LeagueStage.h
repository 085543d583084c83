#pragma once
// Round-robin stages: LeagueStage, one league with a circle-method schedule, and
// GroupStage, several leagues of the same size played side by side. Both are stored inside
// their mode's progress record (member names and order are fixed); the table is not stored
// and OnLoaded rebuilds it from the saved fixtures.
//
// Sections: [Schedule] [LeagueStage] [GroupStage]
#include <algorithm>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "league/Fixture.h"
#include "league/LeagueTable.h"
#include "league/Stage.h"
#include "serialization/Nrbf.h"

namespace Championship {

// [Schedule] ===================================================================================

// Rounds of a round robin of `rows` teams over `timesToPlay` legs: n - 1 rounds a leg for an
// even n, n for an odd one (a team rests in each). Fewer than two teams play no rounds.
int32_t RoundRobinRounds(int32_t rows, int32_t timesToPlay);
int32_t RoundRobinFixturesPerRound(int32_t rows);

// The circle method from a random starting round (one draw of the global generator, before
// anything else): each leg fills its rounds with the generated rounds in reverse order, and
// the legs alternate home and away for every pairing.
Engine::Serialization::Array2D<SimpleFixture> GenerateRoundRobin(int32_t rows, int32_t timesToPlay);

// [LeagueStage] ================================================================================

template <class RowType>
class LeagueStage : public IStage {
public:
    static constexpr int32_t kDefaultLeagueRows = 8;

    int32_t _rowCount = kDefaultLeagueRows;
    int32_t _timesToPlay = 1;
    int32_t _qualifyingTeams = 1;
    int32_t _currentRound = -1;
    int32_t _numberOfRounds = -1;
    int32_t _fixturesPerRound = -1;
    std::vector<int32_t> _teamIds;
    Engine::Serialization::Array2D<Fixture> _fixtures;
    std::optional<League<RowType>> LeagueTable;  // not stored

    LeagueStage() : LeagueStage(kDefaultLeagueRows) {}
    explicit LeagueStage(const int32_t rows, const int32_t timesToPlay = 1) { Construct(rows, timesToPlay); }

    void Construct(const int32_t rows, const int32_t timesToPlay) {
        _rowCount = rows;
        _timesToPlay = timesToPlay;
        _qualifyingTeams = rows;
        LeagueTable.emplace(rows);
        _numberOfRounds = RoundRobinRounds(rows, timesToPlay);
        _fixturesPerRound = RoundRobinFixturesPerRound(rows);
        _fixtures = Engine::Serialization::Array2D<Fixture>(_numberOfRounds, _fixturesPerRound);
    }

    int32_t GetNumberOfRows() const { return _rowCount; }
    int32_t GetNumberOfRounds() const override { return _numberOfRounds; }
    int32_t GetFixturesForRound(int32_t /*round*/ = 0) const override { return _fixturesPerRound; }
    int32_t GetCurrentRound() const { return _currentRound; }

    const RowType* GetRow(const int32_t row) const {
        if (!LeagueTable || row < 0 || row >= _rowCount) return nullptr;
        return LeagueTable->GetRow(row);
    }
    const League<RowType>* GetTable() const { return LeagueTable ? &*LeagueTable : nullptr; }
    League<RowType>* GetTable() { return LeagueTable ? &*LeagueTable : nullptr; }

    void SetNumberOfQualifiers(const int32_t numTeams) { _qualifyingTeams = numTeams; }

    void SetStartingTeams(const std::span<const int32_t> teamIds) override {
        _teamIds.assign(teamIds.begin(), teamIds.end());
        if (LeagueTable) LeagueTable->SetTeams(teamIds);
    }

    // The teams must be set first: only the team ids of the fixtures are written.
    void BuildFixtureList() {
        const auto pairings = GenerateRoundRobin(_rowCount, _timesToPlay);
        for (int32_t round = 0; round < pairings.Rows && round < _fixtures.Rows; ++round) {
            for (int32_t slot = 0; slot < pairings.Columns && slot < _fixtures.Columns; ++slot) {
                const SimpleFixture& pairing = pairings.At(round, slot);
                Fixture& fixture = _fixtures.At(round, slot);
                fixture.SetHomeTeamId(TeamIdAt(pairing.HomeTeamIndex));
                fixture.SetAwayTeamId(TeamIdAt(pairing.AwayTeamIndex));
            }
        }
        Begin();
    }

    void Begin() { _currentRound = 0; }

    Fixture& GetFixture(const int32_t round, const int32_t index) override { return _fixtures.At(round, index); }
    const Fixture& GetFixture(const int32_t round, const int32_t index) const { return _fixtures.At(round, index); }

    bool HasStarted() const override { return _currentRound >= 0; }
    // A stage that has not begun counts as ended.
    bool HasEnded() const override { return _currentRound < 0 || _currentRound >= _numberOfRounds; }

    bool IsTeamStillIn(const int32_t teamId) const override {
        if (!HasEnded()) return true;
        const std::vector<int32_t> finishing = GetFinishingTeams();
        return std::find(finishing.begin(), finishing.end(), teamId) != finishing.end();
    }

    std::vector<int32_t> GetFinishingTeams() const override {
        std::vector<int32_t> ids(static_cast<size_t>(std::max(0, _qualifyingTeams)), 0);
        for (int32_t i = 0; i < _qualifyingTeams; ++i) {
            if (const RowType* const row = GetRow(i)) ids[static_cast<size_t>(i)] = row->TeamId;
        }
        return ids;
    }

    bool IsTeamInRound(const int32_t teamId, const int32_t round) const override {
        if (_rowCount % 2 == 0) return true;
        if (round < 0 || round >= _fixtures.Rows) return false;
        for (int32_t index = 0; index < _fixtures.Columns; ++index) {
            if (_fixtures.At(round, index).IsTeamPlaying(teamId)) return true;
        }
        return false;
    }

    void OnRoundComplete() override {
        if (!HasStarted() || HasEnded()) return;
        for (int32_t index = 0; index < _fixturesPerRound; ++index) {
            OnFixturePlayed(_currentRound, index);
            UpdateLeagueTeams(_fixtures.At(_currentRound, index));
        }
        SortTable();
        ++_currentRound;
    }

    void OnFixturePlayed(const int32_t round, const int32_t index) {
        Fixture& fixture = _fixtures.At(round, index);
        if (fixture.IsUnplayed()) fixture.Simulate();
    }

    void UpdateLeagueTeams(const Fixture& fixture) {
        if (!LeagueTable) return;
        if (RowType* const home = LeagueTable->FindTeamById(fixture.HomeTeamId())) home->ApplyFixtureResult(fixture);
        if (RowType* const away = LeagueTable->FindTeamById(fixture.AwayTeamId())) away->ApplyFixtureResult(fixture);
    }

    // Replays the completed rounds into a fresh table. The current round is left out: it is
    // counted when it completes, so a result already entered in it is not counted twice.
    void OnLoaded() override {
        if (!HasStarted()) return;
        const int32_t completed = HasEnded() ? _numberOfRounds : _currentRound;
        LeagueTable.emplace(_rowCount);
        LeagueTable->SetTeams(_teamIds);
        for (int32_t round = 0; round < completed && round < _fixtures.Rows; ++round) {
            for (int32_t index = 0; index < _fixtures.Columns; ++index) UpdateLeagueTeams(_fixtures.At(round, index));
        }
        SortTable();
    }

    void SortTable() {
        if (LeagueTable) LeagueTable->Sort();
    }

    void Reset() override {
        for (Fixture& fixture : _fixtures.Items) fixture.Reset();
        if (LeagueTable) LeagueTable->Reset();
    }

private:
    int32_t TeamIdAt(const int32_t index) const {
        return index >= 0 && index < static_cast<int32_t>(_teamIds.size()) ? _teamIds[static_cast<size_t>(index)] : -1;
    }
};

// [GroupStage] =================================================================================

template <class RowType>
class GroupStage : public IStage {
public:
    int32_t _numberOfGroups = 1;
    int32_t _teamsPerGroup = 8;
    int32_t _autoQualifiersPerGroup = 1;
    int32_t _bestLoserQualifiers = 0;
    int32_t _maxQualifiersPerGroup = 1;
    std::vector<LeagueStage<RowType>> _leagues;

    GroupStage() : GroupStage(1, 8) {}
    GroupStage(const int32_t numberOfGroups, const int32_t rowsPerGroup, const int32_t timesToPlay = 1) {
        Construct(numberOfGroups, rowsPerGroup, timesToPlay);
    }

    void Construct(const int32_t numberOfGroups, const int32_t rowsPerGroup, const int32_t timesToPlay) {
        _numberOfGroups = numberOfGroups;
        _teamsPerGroup = rowsPerGroup;
        _leagues.assign(static_cast<size_t>(std::max(0, numberOfGroups)), LeagueStage<RowType>(rowsPerGroup, timesToPlay));
    }

    void SetNumberOfQualifiers(const int32_t numAutoPerGroup, const int32_t totalBestLosers) {
        _autoQualifiersPerGroup = numAutoPerGroup;
        _bestLoserQualifiers = totalBestLosers;
        const int32_t groups = std::max(1, _numberOfGroups);
        _maxQualifiersPerGroup = numAutoPerGroup + (totalBestLosers + groups - 1) / groups;
        for (auto& league : _leagues) league.SetNumberOfQualifiers(_maxQualifiersPerGroup);
    }

    void SetStartingTeams(const std::span<const int32_t> teamIds) override {
        for (size_t group = 0; group < _leagues.size(); ++group) {
            const size_t first = group * static_cast<size_t>(_teamsPerGroup);
            if (first >= teamIds.size()) break;
            const size_t count = std::min(static_cast<size_t>(_teamsPerGroup), teamIds.size() - first);
            _leagues[group].SetStartingTeams(teamIds.subspan(first, count));
        }
    }

    int32_t GetNumberOfGroups() const { return _numberOfGroups; }
    int32_t GetNumberOfRounds() const override { return _leagues.empty() ? 0 : _leagues[0].GetNumberOfRounds(); }
    int32_t GetFixturesForRound(int32_t /*round*/ = 0) const override {
        return _leagues.empty() ? 0 : _leagues[0].GetFixturesForRound() * _numberOfGroups;
    }
    bool HasStarted() const override { return !_leagues.empty() && _leagues[0].HasStarted(); }
    bool HasEnded() const override { return !_leagues.empty() && _leagues[0].HasEnded(); }

    // The fixtures of a round run group by group, group 0's first.
    Fixture& GetFixture(const int32_t round, const int32_t index) override {
        const int32_t perGroup = _leagues[0].GetFixturesForRound();
        return _leagues[static_cast<size_t>(index / perGroup)].GetFixture(round, index % perGroup);
    }

    bool IsTeamStillIn(const int32_t teamId) const override {
        if (!HasEnded()) return true;
        const std::vector<int32_t> finishing = GetFinishingTeams();
        return std::find(finishing.begin(), finishing.end(), teamId) != finishing.end();
    }

    bool IsTeamInRound(const int32_t teamId, const int32_t round) const override {
        if (_teamsPerGroup % 2 == 0) return true;
        for (const auto& league : _leagues) {
            if (league.IsTeamInRound(teamId, round)) return true;
        }
        return false;
    }

    // Each group's automatic qualifiers in table order, then the best-loser places, which
    // stay 0 until best losers are ranked.
    std::vector<int32_t> GetFinishingTeams() const override {
        std::vector<int32_t> ids;
        ids.reserve(static_cast<size_t>(std::max(0, _bestLoserQualifiers + _numberOfGroups * _autoQualifiersPerGroup)));
        for (const auto& league : _leagues) {
            const std::vector<int32_t> group = league.GetFinishingTeams();
            for (int32_t i = 0; i < _autoQualifiersPerGroup; ++i) {
                ids.push_back(i < static_cast<int32_t>(group.size()) ? group[static_cast<size_t>(i)] : 0);
            }
        }
        ids.resize(ids.size() + static_cast<size_t>(std::max(0, _bestLoserQualifiers)), 0);
        return ids;
    }

    LeagueStage<RowType>& GetGroup(const int32_t index) { return _leagues[static_cast<size_t>(index)]; }
    const League<RowType>* GetTable(const int32_t index) const {
        if (index < 0 || index >= static_cast<int32_t>(_leagues.size())) return nullptr;
        return _leagues[static_cast<size_t>(index)].GetTable();
    }

    void BuildFixtureList() {
        for (auto& league : _leagues) league.BuildFixtureList();
    }
    void SortTables() {
        for (auto& league : _leagues) league.SortTable();
    }
    void OnRoundComplete() override {
        for (auto& league : _leagues) league.OnRoundComplete();
    }
    void OnLoaded() override {
        for (auto& league : _leagues) league.OnLoaded();
    }
    void Reset() override {
        for (auto& league : _leagues) league.Reset();
    }
};

}  // namespace Championship
