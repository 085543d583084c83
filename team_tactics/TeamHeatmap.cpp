// The side's presence grid.
#include "team_tactics/TeamHeatmap.h"

#include <algorithm>
#include <cmath>

#include "engine/Mathf.h"
#include "match/Pitch.h"
#include "players/Player.h"
#include "players/Team.h"

namespace RugbyBase {

// Cell counts are rounded up so the grid covers the whole pitch: a width of 68 with cells of 5
// gives 14. Counts, offset and array must be ready in that order before the first resample.
TeamHeatmap::TeamHeatmap(Team& team, const Pitch* const pitch, const float cellSize) : CellSize(cellSize), _team(&team) {
    if (pitch && cellSize > 0.0f && std::isfinite(cellSize)) {
        _cellsWide = std::max(1, Engine::Mathf::CeilToInt(2.0f * pitch->TouchLineOffset() / cellSize));
        _cellsLong = std::max(1, Engine::Mathf::CeilToInt(2.0f * pitch->TryLineOffset() / cellSize));
    } else if (!(cellSize > 0.0f) || !std::isfinite(cellSize)) {
        // Positions are later divided by CellSize, so zero, negative, infinite and NaN sizes are
        // replaced.
        CellSize = 1.0f;
    }
    // This is the centre of cell (0, 0), with the grid centred on the origin. For 14 cells of 5
    // the centres run from -32.5 to 32.5.
    _zeroOffset = {-CellSize * static_cast<float>(_cellsWide - 1) / 2.0f,
                   -CellSize * static_cast<float>(_cellsLong - 1) / 2.0f};
    _values.assign(static_cast<std::size_t>(_cellsWide) * static_cast<std::size_t>(_cellsLong), 0.0f);
    Resample();
}

// Cells of equal x lie next to each other. In a 14 by 20 grid (-1, 25) clamps to (0, 19), which is
// index 19.
std::size_t TeamHeatmap::IndexOf(const int32_t x, const int32_t y) const {
    const int32_t cx = Engine::Mathf::Clamp(x, 0, _cellsWide - 1);
    const int32_t cy = Engine::Mathf::Clamp(y, 0, _cellsLong - 1);
    return static_cast<std::size_t>(cx) * static_cast<std::size_t>(_cellsLong) + static_cast<std::size_t>(cy);
}

float TeamHeatmap::operator()(const int32_t x, const int32_t y) const {
    Settle();
    return _values[IndexOf(x, y)];
}

void TeamHeatmap::Clear() {
    // Dropping the pending rebuild keeps the next read from filling the grid again.
    _unsettled = false;
    std::fill(_values.begin(), _values.end(), 0.0f);
}

void TeamHeatmap::Add(const int32_t x, const int32_t y, const float value) {
    // A rebuild still pending would later zero the grid and lose this value.
    Settle();
    _values[IndexOf(x, y)] += value;
}

void TeamHeatmap::Resample() {
    // Where and how strongly each player counts is read now, as the players stand now.
    _presenceCount = 0;
    // Set before the early return, so a side that is gone reads as an empty grid and not as its
    // old one.
    _unsettled = true;
    const Team* const team = _team.Get();
    if (!team) return;
    const std::vector<Engine::Ref<Player>>& players = team->ActivePlayerList;
    // The note only grows (to the side's largest size); entries past the count are stale.
    if (_presences.size() < players.size()) _presences.resize(players.size());
    // Taken after the resize, which may move the storage.
    Presence* const note = _presences.data();
    std::size_t count = 0;
    for (const Engine::Ref<Player>& ref : players) {
        // Empty references are skipped without leaving gaps.
        if (const Player* const player = ref.Get()) note[count++] = {player->PitchPosition(), GetPlayerScore(*player)};
    }
    _presenceCount = count;
}

void TeamHeatmap::Rebuild() const {
    _unsettled = false;
    std::fill(_values.begin(), _values.end(), 0.0f);
    for (std::size_t i = 0; i < _presenceCount; ++i) Accumulate(_presences[i].pitchPosition, _presences[i].score);
}

Engine::Vector2 TeamHeatmap::GetCellPosition(const int32_t x, const int32_t y) const {
    return _zeroOffset + Engine::Vector2(static_cast<float>(x), static_cast<float>(y)) * CellSize;
}

// A player without an AI counts as inactive.
float TeamHeatmap::GetPlayerScore(const Player& player) {
    const IPlayerAI* const ai = player.AI();
    const bool active = ai && ai->CanInteract();
    if (PlayerPositionExtensions::IsForwardPosition(player.PlayerPosition)) {
        return active ? kForwardActiveScore : kForwardInactiveScore;
    }
    return active ? kBackActiveScore : kBackInactiveScore;
}

namespace {
// A cell coordinate kept in integer range (positions far off the grid clamp to its edge anyway).
float Bounded(const float cell) { return std::isfinite(cell) ? Engine::Mathf::Clamp(cell, -1.0e6f, 1.0e6f) : 0.0f; }
// std::floor of a Bounded value without the library call: within +-1e6 both the truncation
// and its conversion back are exact (a -0 becomes +0, which no caller can tell apart).
float FloorOfBounded(const float cell) {
    const auto truncated = static_cast<float>(static_cast<int32_t>(cell));
    // Truncation rounds negatives up: -2.3 becomes -2, which is greater, so 1 is taken off to give
    // -3.
    return cell < truncated ? truncated - 1.0f : truncated;
}
}  // namespace

// Whole coordinates are cell centres, so rounding finds the nearest cell. The result may lie
// outside the grid; IndexOf clamps it.
void TeamHeatmap::GetCellCoordinates(const Engine::Vector2 p, int32_t& cellX, int32_t& cellY) const {
    cellX = Engine::Mathf::RoundHalfToEvenToInt(Bounded((p.x - _zeroOffset.x) / CellSize));
    cellY = Engine::Mathf::RoundHalfToEvenToInt(Bounded((p.y - _zeroOffset.y) / CellSize));
}

void TeamHeatmap::GetWeightingCellCoordinates(const Engine::Vector2 p, int32_t& cellX, int32_t& cellY,
                                              Engine::Vector2& weighting) const {
    const float fx = Bounded((p.x - _zeroOffset.x) / CellSize);
    const float fy = Bounded((p.y - _zeroOffset.y) / CellSize);
    const float floorX = FloorOfBounded(fx);
    const float floorY = FloorOfBounded(fy);
    cellX = static_cast<int32_t>(floorX);
    cellY = static_cast<int32_t>(floorY);
    // The weight is the lower cell's share: at 3.25 the cell is 3 and its weight 0.75.
    weighting = {1.0f - (fx - floorX), 1.0f - (fy - floorY)};
}

void TeamHeatmap::AddScoreAt(const Engine::Vector2 pitchPosition, const float score) {
    Settle();
    Accumulate(pitchPosition, score);
}

// Does not settle, because Rebuild itself calls it. The four shares add up to the score: 8 with
// weights (0.75, 0.5) splits into 3, 1, 3 and 1. Past an edge the clamped cells coincide, so the
// edge cell collects their shares.
void TeamHeatmap::Accumulate(const Engine::Vector2 pitchPosition, const float score) const {
    if (!std::isfinite(pitchPosition.x) || !std::isfinite(pitchPosition.y)) return;
    int32_t cx = 0;
    int32_t cy = 0;
    Engine::Vector2 w;
    GetWeightingCellCoordinates(pitchPosition, cx, cy, w);
    _values[IndexOf(cx, cy)] += score * w.x * w.y;
    _values[IndexOf(cx + 1, cy)] += score * (1.0f - w.x) * w.y;
    _values[IndexOf(cx, cy + 1)] += score * w.x * (1.0f - w.y);
    _values[IndexOf(cx + 1, cy + 1)] += score * (1.0f - w.x) * (1.0f - w.y);
}

// Adds on top of the noted players, so one already in the resample counts twice.
void TeamHeatmap::AddPlayer(const Player& player) { AddScoreAt(player.PitchPosition(), GetPlayerScore(player)); }

float TeamHeatmap::GetHeatmapValue(const Player& player, const int32_t xOffset, const int32_t yOffset) const {
    int32_t cx = 0;
    int32_t cy = 0;
    GetCellCoordinates(player.PitchPosition(), cx, cy);
    return (*this)(cx + xOffset, cy + yOffset);
}

// Points along x towards the emptier neighbour: 10 on the left and 4 on the right give +6. At an
// edge the clamped neighbour is the cell itself.
Engine::Vector2 TeamHeatmap::GetHeatmapVector(const int32_t x, const int32_t y) const {
    return {(*this)(x - 1, y) - (*this)(x + 1, y), 0.0f};
}

Engine::Vector2 TeamHeatmap::GetHeatmapVector(const Player& player, const int32_t xOffset, const int32_t yOffset) const {
    int32_t cx = 0;
    int32_t cy = 0;
    GetCellCoordinates(player.PitchPosition(), cx, cy);
    return GetHeatmapVector(cx + xOffset, cy + yOffset);
}

}  // namespace RugbyBase
