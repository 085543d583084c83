// The side's presence grid.
#include "team_tactics/TeamHeatmap.h"

#include <gtest/gtest.h>

#include "team_tactics/TeamTacticsTestSupport.h"

namespace RugbyBase {
namespace {

using namespace Testing;

// Checks how TeamHeatmap turns a side's players into scores on a grid of cells, and how those
// scores are read back. The map samples the side when it is constructed and again on Resample, so
// a player has to be placed or changed before one of these for a read to show it. Total sums the
// whole grid, which shows whether spreading or clamping has lost or doubled any score.
class TeamHeatmapTest : public TacticsFixture {
protected:
    float Total(const TeamHeatmap& map) const {
        float total = 0.0f;
        for (int x = 0; x < map.CellsWide(); ++x) {
            for (int y = 0; y < map.CellsLong(); ++y) total += map(x, y);
        }
        return total;
    }
};

TEST_F(TeamHeatmapTest, SizesTheGridFromThePitch) {
    const TeamHeatmap map(*home, pitch, 5.0f);
    EXPECT_EQ(map.CellsWide(), 14);
    EXPECT_EQ(map.CellsLong(), 20);
    EXPECT_FLOAT_EQ(map.GetCellPosition(0, 0).x, -32.5f);  // 2.5 m inside the touch line
    EXPECT_FLOAT_EQ(map.GetCellPosition(13, 0).x, 32.5f);
    // 71 m across needs 14.2 cells, so the count rounds up to 15. The 75 m grid stays centred on
    // the pitch, which puts the first centre at -37.5 + 2.5 = -35.
    pitch->SetTouchLineOffset(35.5f);
    const TeamHeatmap wider(*home, pitch, 5.0f);
    EXPECT_EQ(wider.CellsWide(), 15);
    EXPECT_FLOAT_EQ(wider.GetCellPosition(0, 0).x, -35.0f);
}

TEST_F(TeamHeatmapTest, SpreadsEachScoreOverTheFourCellsAround) {
    Player* const forward = MakePlayer(home, {-32.5f, -47.5f}, Pos::Prop, Side::Left);  // on cell (0, 0)'s centre
    TeamHeatmap map(*home, pitch, 5.0f);
    EXPECT_FLOAT_EQ(map(0, 0), 10.0f);

    // Half-way on both axes gives each cell a weight of 0.5 * 0.5, so the score of 10 splits into
    // four shares of 2.5.
    MoveTo(forward, {-30.0f, -45.0f});  // between four centres
    map.Resample();
    for (const auto& [x, y] : {std::pair{0, 0}, {1, 0}, {0, 1}, {1, 1}}) EXPECT_FLOAT_EQ(map(x, y), 2.5f);

    MoveTo(forward, {34.0f, -47.5f});  // beyond the last centre across: all in the edge column
    map.Resample();
    EXPECT_FLOAT_EQ(map(13, 0), 10.0f);
    EXPECT_FLOAT_EQ(Total(map), 10.0f);

    MoveTo(forward, {-34.0f, -47.5f});  // before the first centre: all in the edge column too
    map.Resample();
    EXPECT_FLOAT_EQ(map(0, 0), 10.0f);
    EXPECT_FLOAT_EQ(map(1, 0), 0.0f);
}

TEST_F(TeamHeatmapTest, ScoresByPositionAndActivityAndPointsTowardTheEmptierSide) {
    Player* const forward = MakePlayer(home, {-32.5f, -47.5f}, Pos::Prop, Side::Left);
    Player* const back = MakePlayer(home, {-27.5f, -47.5f}, Pos::Centre);
    // Must come before the map is built, since construction takes the sample. Being downed halves
    // the prop's 10 to 5.
    AIOf(forward).SetIsDowned(true);
    const TeamHeatmap map(*home, pitch, 5.0f);
    EXPECT_FLOAT_EQ(TeamHeatmap::GetPlayerScore(*forward), 5.0f);
    EXPECT_FLOAT_EQ(TeamHeatmap::GetPlayerScore(*back), 8.0f);
    // At x = 0 the left read clamps onto the cell itself: value[0] - value[1].
    EXPECT_FLOAT_EQ(map.GetHeatmapVector(0, 0).x, 5.0f - 8.0f);
    EXPECT_FLOAT_EQ(map.GetHeatmapVector(0, 0).y, 0.0f);
    // The offsets count cells from the player's own cell, here (1, 0).
    EXPECT_FLOAT_EQ(map.GetHeatmapVector(*back, 1, 0).x, 8.0f);  // cell (2, 0): value[1] - value[3]
    EXPECT_FLOAT_EQ(map.GetHeatmapValue(*back, -1, 0), 5.0f);
}

TEST_F(TeamHeatmapTest, AReadSeesThePlayersAsTheyStoodAtTheLastResample) {
    Player* const forward = MakePlayer(home, {-32.5f, -47.5f}, Pos::Prop, Side::Left);
    TeamHeatmap map(*home, pitch, 5.0f);
    MoveTo(forward, {-27.5f, -47.5f});
    AIOf(forward).SetIsDowned(true);
    EXPECT_FLOAT_EQ(map(0, 0), 10.0f);  // where and how it stood when sampled
    EXPECT_FLOAT_EQ(map(1, 0), 0.0f);
    map.Resample();
    // No resample follows this move yet, so the next reads still find the score in cell (1, 0).
    MoveTo(forward, {30.0f, 45.0f});
    EXPECT_FLOAT_EQ(map(0, 0), 0.0f);
    EXPECT_FLOAT_EQ(map(1, 0), 5.0f);
    // Edits act on the resampled grid, and the next resample replaces them.
    map.Add(1, 0, 1.0f);
    // This point is the centre of cell (0, 0), so the whole 2 lands there with nothing spread to
    // its neighbours.
    map.AddScoreAt({-32.5f, -47.5f}, 2.0f);
    EXPECT_FLOAT_EQ(map(1, 0), 6.0f);
    EXPECT_FLOAT_EQ(map(0, 0), 2.0f);
    // The player now stands between four centres in the far corner, so both edited cells drop to 0
    // while the total is the downed score of 5.
    map.Resample();
    EXPECT_FLOAT_EQ(map(1, 0), 0.0f);
    EXPECT_FLOAT_EQ(Total(map), 5.0f);
    map.Clear();
    EXPECT_FLOAT_EQ(Total(map), 0.0f);
}

TEST_F(TeamHeatmapTest, AResampleAfterTheSideShrinksLeavesOutThoseWhoLeft) {
    MakePlayer(home, {-32.5f, -47.5f}, Pos::Prop, Side::Left);
    MakePlayer(home, {-27.5f, -47.5f}, Pos::Centre);
    TeamHeatmap map(*home, pitch, 5.0f);
    EXPECT_FLOAT_EQ(Total(map), 18.0f);
    // Drops the centre, who was added last and scores 8. He is still in Players, so this also
    // shows that sampling follows ActivePlayerList.
    home->ActivePlayerList.pop_back();
    map.Resample();
    EXPECT_FLOAT_EQ(map(0, 0), 10.0f);
    EXPECT_FLOAT_EQ(Total(map), 10.0f);
    home->ActivePlayerList.clear();
    map.Resample();
    EXPECT_FLOAT_EQ(Total(map), 0.0f);
}

TEST_F(TeamHeatmapTest, AnEmptySideGivesAFlatMap) {
    const TeamHeatmap map(*home, pitch, 5.0f);
    EXPECT_FLOAT_EQ(Total(map), 0.0f);
    EXPECT_FLOAT_EQ(map.GetHeatmapVector(6, 9).x, 0.0f);
    // Without a pitch to measure, the grid still has one cell across rather than none.
    const TeamHeatmap noPitch(*home, nullptr, 5.0f);
    EXPECT_EQ(noPitch.CellsWide(), 1);
}

TEST(TeamHeatmapRounding, NearestCellRoundsHalvesToEven) {
    // Cell centres every 5 m from -32.5: x = -30 lies half-way between cells 0 and 1.
    Engine::Reset();
    Engine::GameObject* const stadium = Engine::GameObject::Create("Stadium");
    Pitch* const pitch = stadium->AddComponent<Pitch>();
    pitch->SetTouchLineOffset(35.0f);
    pitch->SetTryLineOffset(50.0f);
    Team* const team = Engine::GameObject::Create("Side", stadium)->AddComponent<Team>();
    const TeamHeatmap map(*team, pitch, 5.0f);
    int x = 0, y = 0;
    map.GetCellCoordinates({-30.0f, -45.0f}, x, y);
    EXPECT_EQ(x, 0);  // 0.5 -> 0
    EXPECT_EQ(y, 0);
    // Rounding halves away from zero would give 3 here; the 1.5 case below rules out simply
    // rounding halves down.
    map.GetCellCoordinates({-20.0f, -35.0f}, x, y);
    EXPECT_EQ(x, 2);  // 2.5 -> 2
    EXPECT_EQ(y, 2);
    map.GetCellCoordinates({-25.0f, -40.0f}, x, y);
    EXPECT_EQ(x, 2);  // 1.5 -> 2
    Engine::Reset();
}

}  // namespace
}  // namespace RugbyBase
