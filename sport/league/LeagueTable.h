#pragma once
// Standings: one row per team of a round robin, filled from played fixtures and ordered by
// table points, then points difference, then tries. Tables are never stored: their stage
// rebuilds them from its saved fixtures.
#include <cstdint>
#include <span>
#include <type_traits>
#include <utility>
#include <vector>

#include "league/Fixture.h"

namespace Championship {

class LeagueTeam {
public:
    static constexpr int32_t kDefaultPointsWin = 3;
    static constexpr int32_t kDefaultPointsDraw = 1;
    static constexpr int32_t kDefaultPointsLose = 0;

    int32_t TeamId = 0;
    int32_t Played = 0;
    int32_t Wins = 0;
    int32_t Draws = 0;
    int32_t Loss = 0;
    int32_t PointsFor = 0;
    int32_t PointsAgainst = 0;
    int32_t PointsDifference = 0;
    int32_t BonusPoints = 0;
    int32_t TriesFor = 0;
    int32_t TablePoints = 0;
    int32_t Position = 0;

    virtual ~LeagueTeam() = default;
    virtual void Reset();
    // Counts a played fixture of this row's team; anything else leaves the row alone.
    virtual void ApplyFixtureResult(const Fixture& fixture);
    virtual void CalculatePoints();
    virtual bool IsAboveTeam(const LeagueTeam& otherRow) const;
    virtual int32_t GetWinPoints() const { return kDefaultPointsWin; }
    virtual int32_t GetDrawPoints() const { return kDefaultPointsDraw; }
    virtual int32_t GetLosePoints() const { return kDefaultPointsLose; }

    int32_t GetTeamID() const { return TeamId; }
    int32_t GetPlayed() const { return Played; }
    int32_t GetWins() const { return Wins; }
    int32_t GetDraws() const { return Draws; }
    int32_t GetLosses() const { return Loss; }
    int32_t GetPtsFor() const { return PointsFor; }
    int32_t GetPtsAga() const { return PointsAgainst; }
    int32_t GetDiff() const { return PointsDifference; }
    int32_t GetBonusPts() const { return BonusPoints; }
    int32_t GetTablePts() const { return TablePoints; }
    int32_t GetTriesFor() const { return TriesFor; }

protected:
    // Adds the fixture from this row's side, whatever its status.
    void CountFixture(const Fixture& fixture);
};

// The sort keys: table points, points difference, tries scored.
bool RanksAbove(const LeagueTeam& row, const LeagueTeam& best);

class LeagueBase {
public:
    virtual ~LeagueBase() = default;
    virtual int32_t GetNumberOfRows() const = 0;
    // The row at a sorted position; null outside the table.
    virtual const LeagueTeam* GetRow(int32_t row) const = 0;
    virtual void Reset() = 0;
    // The first row of the team in team order; null when the team has none.
    virtual const LeagueTeam* FindTeamById(int32_t teamId) const = 0;
};

template <class RowType>
class League : public LeagueBase {
    static_assert(std::is_base_of_v<LeagueTeam, RowType> && std::is_default_constructible_v<RowType>);

public:
    static constexpr int32_t kDefaultLeagueRows = 8;

    League() : League(kDefaultLeagueRows) {}
    explicit League(const int32_t rows, const int32_t timesToPlay = 1)
        : _rowCount(rows), _timesToPlay(timesToPlay), TeamList(static_cast<size_t>(rows < 0 ? 0 : rows)) {
        OnLoaded();
    }
    // Rows refer into TeamList by index, so a copy orders its own rows.
    League(const League&) = default;
    League& operator=(const League&) = default;

    int32_t GetNumberOfRows() const override { return _rowCount; }
    void SetNumberOfRows(const int32_t rowCount) { _rowCount = rowCount; }

    const RowType* GetRow(const int32_t row) const override {
        if (row < 0 || row >= static_cast<int32_t>(LeagueRows.size())) return nullptr;
        return &TeamList[LeagueRows[static_cast<size_t>(row)]];
    }
    RowType* GetRow(const int32_t row) { return const_cast<RowType*>(std::as_const(*this).GetRow(row)); }

    const RowType* FindTeamById(const int32_t teamId) const override {
        for (const RowType& row : TeamList) {
            if (row.TeamId == teamId) return &row;
        }
        return nullptr;
    }
    RowType* FindTeamById(const int32_t teamId) { return const_cast<RowType*>(std::as_const(*this).FindTeamById(teamId)); }

    void SetTeams(const std::span<const int32_t> teamIds) {
        for (size_t i = 0; i < TeamList.size() && i < teamIds.size(); ++i) TeamList[i].TeamId = teamIds[i];
    }

    void Reset() override {
        for (int32_t i = 0; i < _rowCount; ++i) {
            if (RowType* const row = GetRow(i)) row->Reset();
        }
    }

    // A selection: each place goes to the best row not yet placed, the earliest in team
    // order among rows level on all three keys.
    virtual void Sort() {
        std::vector<bool> placed(TeamList.size(), false);
        LeagueRows.assign(TeamList.size(), 0);
        for (size_t position = 0; position < TeamList.size(); ++position) {
            size_t best = TeamList.size();
            for (size_t i = 0; i < TeamList.size(); ++i) {
                if (placed[i]) continue;
                if (best == TeamList.size() || RanksAbove(TeamList[i], TeamList[best])) best = i;
            }
            placed[best] = true;
            LeagueRows[position] = best;
            TeamList[best].Position = static_cast<int32_t>(position);
        }
    }

    // Team order until the next sort.
    void OnLoaded() {
        LeagueRows.clear();
        for (size_t i = 0; i < TeamList.size() && static_cast<int32_t>(i) < _rowCount; ++i) LeagueRows.push_back(i);
    }

    int32_t GetFixturesForRound(int32_t /*round*/ = 0) const { return _rowCount / 2; }
    int32_t GetNumberOfRounds() const {
        const int32_t perRound = _rowCount / 2;
        return perRound == 0 ? 0 : _timesToPlay * (_rowCount * (_rowCount - 1) / 2) / perRound;
    }

    const std::vector<RowType>& Rows() const { return TeamList; }

private:
    int32_t _rowCount = kDefaultLeagueRows;
    int32_t _timesToPlay = 1;
    std::vector<RowType> TeamList;    // team order
    std::vector<size_t> LeagueRows;   // sorted order, as indices into TeamList
};

}  // namespace Championship
