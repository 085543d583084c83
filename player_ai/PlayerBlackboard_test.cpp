// The blackboard's per-frame values: team-relative deltas and the cost of reaching the ball.
#include "player_ai/PlayerBlackboard.h"

#include <gtest/gtest.h>

#include "player_ai/PlayerAITestSupport.h"

namespace RugbyBase::Testing {
namespace {

using Engine::Vector2;

class PlayerBlackboardTest : public PlayerAIFixture {
protected:
    // The cost beyond the distance to the bounce.
    float ExtraCost(Player* player) {
        PlayerBlackboard& board = BlackboardOf(player);
        // The getters return cached values, so the sample has to be refreshed after the scene is
        // arranged.
        board.Resample();
        return board.EstimatedCostToBallIntercept() - board.DistanceToBallBounce();
    }
};

// One row of the table below. Positions, facing and velocity are in pitch coordinates, not the
// side's frame; extra is the expected cost beyond the bounce distance.
struct HeldCase {
    const char* name;
    bool awaySide;
    Vector2 player;
    Vector2 facing;
    Vector2 velocity;
    Vector2 carrier;
    float extra;
};

TEST_F(PlayerBlackboardTest, AHeldBallCostsTheTurnBackAndTheRunAway) {
    // In the 25 m row the ball at y -25 gives a weight of 8 - 5 * 0.5 = 5.5, and facing it adds
    // nothing. In the "running away" row the velocity overrides the facing, so the full 1.0 is
    // added.
    const HeldCase cases[] = {
        {"ahead, running at it", false, {0, 0}, {0, 1}, {0, 5}, {0, 10}, 0.0f},
        {"ahead, running away", false, {0, 0}, {0, 1}, {0, -5}, {0, 10}, 1.0f},
        {"behind, 50 m or more back", false, {0, -40}, {0, -1}, {0, 0}, {0, -55}, 8.0f},
        {"behind, beyond halfway", false, {0, 20}, {0, -1}, {0, 0}, {0, 10}, 3.0f},
        {"behind, 25 m back", false, {0, -15}, {0, -1}, {0, 0}, {0, -25}, 5.5f},
        {"within tackle distance", false, {0, 0.2f}, {0, 1}, {0, 0}, {0, 0}, 1.0f},
        {"other side facing it", true, {0, 10}, {0, -1}, {0, 0}, {0, 0}, 0.0f},
        {"home side facing it", false, {0, -10}, {0, 1}, {0, 0}, {0, 0}, 0.0f},
    };
    for (const HeldCase& c : cases) {
        SCOPED_TRACE(c.name);
        // gtest runs SetUp once per test, so each row repeats it by hand, paired with the TearDown
        // that ends the loop.
        SetUp();
        // The carrier is on the away side even when the tested player is too; Resample does not
        // look at who holds the ball.
        Player* const carrier = MakePlayer(away, c.carrier);
        Player* const player = MakePlayer(c.awaySide ? away : home, c.player, c.facing);
        player->PlayerMotion->SetCurrentPitchVelocity(c.velocity);
        GiveBall(carrier);
        EXPECT_NEAR(ExtraCost(player), c.extra, 1e-4f);
        TearDown();
    }
}

// The away heading of -1 turns the player to (-3, -10) and the ball to (-1, -4), so the delta is
// (2, 6) with length sqrt(40).
TEST_F(PlayerBlackboardTest, DeltasAreInTheSidesFrame) {
    Player* const player = MakePlayer(away, {3.0f, 10.0f});
    PlaceBall({1.0f, 0.1f, 4.0f});
    PlayerBlackboard& board = BlackboardOf(player);
    board.Resample();
    EXPECT_EQ(board.TeamRelativePosition(), Vector2(-3.0f, -10.0f));
    EXPECT_EQ(board.DeltaToBall(), Vector2(2.0f, 6.0f));
    EXPECT_NEAR(board.DistanceToBall(), std::sqrt(40.0f), 1e-4f);
    EXPECT_FLOAT_EQ(board.TeamRelativeY(), -10.0f);
}

// The ball starts behind the player, which would add to the cost of a held ball.
TEST_F(PlayerBlackboardTest, AKickedBallCostsOnlyTheDistanceToItsBounce) {
    Player* const player = MakePlayer(home, {0.0f, 0.0f}, {0.0f, -1.0f});
    LaunchBall({0.0f, 5.0f, -20.0f}, {0.0f, 8.0f, 10.0f}, Ball::Mode::Kicked);
    EXPECT_NEAR(ExtraCost(player), 0.0f, 1e-5f);
    EXPECT_GT(BlackboardOf(player).DistanceToBallBounce(), 0.0f);
}

TEST_F(PlayerBlackboardTest, APlayerWithoutASideNeverResamples) {
    Player* const player = MakePlayer(home, {4.0f, 4.0f});
    player->Team = nullptr;
    // Built after the team is cleared, so the constructor finds no match.
    PlayerBlackboard board(*player);
    board.Resample();
    EXPECT_EQ(board.DeltaToBall(), Vector2::zero);
    EXPECT_FLOAT_EQ(board.EstimatedCostToBallIntercept(), 0.0f);
}

}  // namespace
}  // namespace RugbyBase::Testing
