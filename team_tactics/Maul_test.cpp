// The maul's force model and movement, with the default limits.
#include <gtest/gtest.h>

#include "team_tactics/BreakdownTestSupport.h"
#include "team_tactics/Maul.h"

namespace RugbyBase::Testing {
namespace {

class MaulTest : public BreakdownFixture {
protected:
    void SetUp() override {
        BreakdownFixture::SetUp();
        maul = std::make_unique<Maul>(*match);
    }
    // Near pushers of a side with the given total power.
    void Engage(Team* team, const float power) {
        Player* const player = Pusher(team, {0.0f, 0.0f}, power);
        maul->AllocatePlayerToBreakdown(RefOf(player));
        maul->EnsureEngagingPlayer(RefOf(player));
    }

    std::unique_ptr<Maul> maul;
};

TEST_F(MaulTest, RelativeForceComparesTheStrongerWithTheWeaker) {
    Engage(home, 400.0f);
    Engage(away, 300.0f);
    maul->SetActive(true);
    EXPECT_NEAR(maul->CalculateRelativeMaulForce(), 1.0f / 3.0f, 1e-4f);  // a 3.2 against b 2.4
    Step(*maul, 30);
    EXPECT_NEAR(maul->CurrentSpeed(), 0.264f, 0.005f);  // 0.333 m/s per second at first, then decaying
    EXPECT_TRUE(maul->IsPushingForward());
    EXPECT_TRUE(maul->ImmediateWin);
    EXPECT_EQ(maul->WinningTeam, RefOf(home));
    EXPECT_GT(maul->CurrentPosition.y, 0.1f);
}

TEST_F(MaulTest, UndefendedMaulReachesTopSpeedAtOnce) {
    match->SetPossessionTeam(away);
    maul = std::make_unique<Maul>(*match);
    Engage(away, 100.0f);
    maul->SetActive(true);
    Step(*maul, 1);
    EXPECT_FLOAT_EQ(maul->CurrentSpeed(), -2.0f);  // along the away side's heading
    EXPECT_TRUE(maul->IsPushingForward());
}

TEST_F(MaulTest, DecayedAttackIsDrivenBackAtTopSpeed) {
    Engage(home, 400.0f);
    Engage(away, 300.0f);
    maul->SetActive(true);
    maul->ElapsedTime = 10.0f;
    Step(*maul, 1);
    EXPECT_FLOAT_EQ(maul->CurrentSpeed(), -2.0f);
    EXPECT_FALSE(maul->IsPushingForward());
}

TEST_F(MaulTest, NoNearPlayerKeepsTheSpeed) {
    maul->SetActive(true);
    maul->SetCurrentSpeed(0.5f);
    EXPECT_FLOAT_EQ(maul->CalculateRelativeMaulForce(), 0.0f);
    Step(*maul, 3);
    EXPECT_FLOAT_EQ(maul->CurrentSpeed(), 0.5f);
}

TEST_F(MaulTest, ActiveWithoutPossessionTeamKeepsSpeedAndPosition) {
    maul->SetActive(true);
    maul->SetCurrentSpeed(1.0f);
    match->SetPossessionTeam({});
    const Engine::Vector2 before = maul->CurrentPosition;
    Step(*maul, 3);
    EXPECT_FLOAT_EQ(maul->CurrentSpeed(), 1.0f);
    EXPECT_EQ(maul->CurrentPosition, before);
}

TEST_F(MaulTest, InactiveMaulFollowsTheBallAndStartsStill) {
    PlaceBall({3.0f, 0.1f, -4.0f});
    Step(*maul, 1);
    EXPECT_EQ(maul->CurrentPosition, Engine::Vector2(3.0f, -4.0f));
    EXPECT_FLOAT_EQ(maul->ElapsedTime, 0.0f);
    EXPECT_FALSE(maul->IsPushingForward());
    EXPECT_FLOAT_EQ(maul->CurrentSpeed(), 0.0f);
}

}  // namespace
}  // namespace RugbyBase::Testing
