#pragma once
// TeamHeatmap: one side's presence map of the pitch, a grid of square cells each holding the
// summed presence score of the side's players near it. Resampled every frame by the side; the
// player AI reads the opponents' map to steer away from crowded cells, which few frames do, so
// a resample only notes where each player stands and with what score, and the grid is rebuilt
// from that note at the first read after it (the same sums, in the same order, as building it
// at once). The array and the note are allocated once; a steady frame allocates nothing.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/Ref.h"
#include "engine/Vector2.h"
#include "player_ai/TeamTacticsServices.h"
#include "players/TeamTacticsInterfaces.h"

namespace RugbyBase {

class Team;
class Pitch;
class Player;

class TeamHeatmap final : public ITeamHeatmap, public ITeamHeatmapGradient {
public:
    static constexpr float kForwardActiveScore = 10.0f;
    static constexpr float kForwardInactiveScore = 5.0f;
    static constexpr float kBackActiveScore = 8.0f;
    static constexpr float kBackInactiveScore = 4.0f;

    float CellSize = 5.0f;

    // Without a pitch (or with a cell size that is not positive) the grid is a single cell.
    TeamHeatmap(Team& team, const Pitch* pitch, float cellSize);

    int32_t CellsWide() const { return _cellsWide; }
    int32_t CellsLong() const { return _cellsLong; }
    // Indices are clamped into the grid.
    float operator()(int32_t x, int32_t y) const;

    void Resample() override;
    Engine::Vector2 GetCellPosition(int32_t x, int32_t y) const;
    float GetHeatmapValue(const Player& player, int32_t xOffset, int32_t yOffset) const;
    Engine::Vector2 GetHeatmapVector(const Player& player, int32_t xOffset, int32_t yOffset) const override;
    Engine::Vector2 GetHeatmapVector(int32_t x, int32_t y) const;

    // The editing calls below act on the grid as the last resample left it.
    void Clear();
    void AddPlayer(const Player& player);
    static float GetPlayerScore(const Player& player);
    void Add(int32_t x, int32_t y, float value);
    void GetCellCoordinates(Engine::Vector2 pitchPosition, int32_t& cellX, int32_t& cellY) const;
    void GetWeightingCellCoordinates(Engine::Vector2 pitchPosition, int32_t& cellX, int32_t& cellY,
                                     Engine::Vector2& weighting) const;
    // Adds a score at a pitch position, spread over the four cells around it.
    void AddScoreAt(Engine::Vector2 pitchPosition, float score);

private:
    struct Presence {
        Engine::Vector2 pitchPosition;
        float score = 0.0f;
    };
    std::size_t IndexOf(int32_t x, int32_t y) const;
    // Rebuilds the grid from the last resample's note, if it has not been yet.
    void Settle() const {
        if (_unsettled) Rebuild();
    }
    void Rebuild() const;
    void Accumulate(Engine::Vector2 pitchPosition, float score) const;

    Engine::Ref<Team> _team;
    Engine::Vector2 _zeroOffset;
    int32_t _cellsWide = 1;
    int32_t _cellsLong = 1;
    // The grid, [x * CellsLong + y]; while _unsettled, behind the last resample and rebuilt
    // from _presences at the next read or edit.
    mutable std::vector<float> _values;
    // The last resample's players, in the side's order: the first _presenceCount entries.
    std::vector<Presence> _presences;
    std::size_t _presenceCount = 0;
    mutable bool _unsettled = false;
};

}  // namespace RugbyBase
