// The maul's force model and movement, with the default limits.
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "team_tactics/BreakdownFactory.h"
#include "team_tactics/BreakdownTestSupport.h"
#include "team_tactics/Maul.h"
#include "test_support/AllocationCounter.h"

namespace RugbyBase::Testing {
namespace {

class MaulTest : public BreakdownFixture {
protected:
    void SetUp() override {
        BreakdownFixture::SetUp();
        maul = std::make_unique<Maul>(*match);
    }
    // Near pushers of a side with the given total power.
    void Engage(Team* team, const float power) { Engage(*maul, team, power); }
    void Engage(ContestedBreakdown& breakdown, Team* team, const float power) {
        Player* const player = Pusher(team, {0.0f, 0.0f}, power);
        breakdown.AllocatePlayerToBreakdown(RefOf(player));
        breakdown.EnsureEngagingPlayer(RefOf(player));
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

// The maul readied for each new carrier is renewed in place while only the match holds it, and
// then reads exactly as one newly built; one held elsewhere is left alone and a new one built.
TEST_F(MaulTest, AReadiedMaulIsRenewedAsNewOnlyWhileOnlyTheMatchHoldsIt) {
    BreakdownKindsFactory factory;
    match->PotentialFutureBreakdown = factory.CreateMaul(*match);
    Breakdown* const first = match->PotentialFutureBreakdown.get();
    auto& played = static_cast<Maul&>(*first);
    Engage(played, home, 400.0f);
    Engage(played, away, 300.0f);
    played.SetActive(true);
    played.ClearedTeam = RefOf(away);
    Step(played, 30);
    ASSERT_TRUE(played.WinningTeam);
    ASSERT_GT(played.PossessionSide()->NearPlayerCount(), 0);

    match->SetPossessionTeam(away);
    PlaceBall({3.0f, 0.1f, -4.0f});
    match->PotentialFutureBreakdown = factory.CreateMaul(*match);
    ASSERT_EQ(match->PotentialFutureBreakdown.get(), first);
    const auto& renewed = static_cast<const Maul&>(*first);
    const Maul fresh(*match);
    EXPECT_EQ(renewed.Active(), fresh.Active());
    EXPECT_EQ(renewed.ElapsedTime, fresh.ElapsedTime);
    EXPECT_EQ(renewed.WinningTeam, fresh.WinningTeam);
    EXPECT_EQ(renewed.ImmediateWin, fresh.ImmediateWin);
    EXPECT_EQ(renewed.ClearedTeam, fresh.ClearedTeam);
    EXPECT_EQ(renewed.CurrentSpeed(), fresh.CurrentSpeed());
    EXPECT_EQ(renewed.IsPushingForward(), fresh.IsPushingForward());
    EXPECT_EQ(renewed.InitialPosition, fresh.InitialPosition);
    EXPECT_EQ(renewed.CurrentPosition, fresh.CurrentPosition);
    EXPECT_EQ(renewed.PossessionTeam(), fresh.PossessionTeam());
    EXPECT_EQ(renewed.NonPossessionTeam(), fresh.NonPossessionTeam());
    const std::pair<const BreakdownTeam*, const BreakdownTeam*> sides[] = {
        {renewed.PossessionSide(), fresh.PossessionSide()}, {renewed.NonPossessionSide(), fresh.NonPossessionSide()}};
    for (const auto& [a, b] : sides) {
        EXPECT_EQ(a->PlayerCount(), 0);
        EXPECT_EQ(a->NearPlayerCount(), 0);
        EXPECT_EQ(a->FarPlayerCount(), 0);
        EXPECT_FALSE(a->AllocatedHalfBack());
        EXPECT_FALSE(a->FixedPlayer());
        EXPECT_EQ(a->HeadingY(), b->HeadingY());
        ASSERT_EQ(a->EntryPointCount(), b->EntryPointCount());
        for (int32_t i = 0; i < a->EntryPointCount(); ++i) {
            EXPECT_FALSE(a->GetEntryPointAt(i)->Player);
            EXPECT_EQ(a->GetEntryPointAt(i)->PositionOffset, b->GetEntryPointAt(i)->PositionOffset) << i;
            EXPECT_EQ(a->GetEntryPointAt(i)->Facing, b->GetEntryPointAt(i)->Facing) << i;
        }
    }

    // Promoted to the current breakdown, it is shared: the next carrier gets a maul of his own.
    match->CurrentBreakdown = match->PotentialFutureBreakdown;
    match->CurrentBreakdown->SetActive(true);
    match->PotentialFutureBreakdown = factory.CreateMaul(*match);
    EXPECT_NE(match->PotentialFutureBreakdown.get(), first);
    EXPECT_TRUE(match->CurrentBreakdown->Active());
    EXPECT_FALSE(match->PotentialFutureBreakdown->Active());
}

// Prepared as the match starts, two mauls serve every catch, maul and ruck of open play: the
// one still current after a maul is never renewed under it, and nothing is built or allocated.
TEST_F(MaulTest, PreparedMaulsServeOpenPlayWithoutBuilding) {
    BreakdownKindsFactory factory;
    factory.Prepare(*match);
    std::shared_ptr<Breakdown> ruck = factory.CreateRuck(*match);
    std::vector<const Breakdown*> readied;
    readied.reserve(16);
    const long before = ::Testing::Allocations();
    for (int phase = 0; phase < 6; ++phase) {
        match->PotentialFutureBreakdown = factory.CreateMaul(*match);  // a catch
        readied.push_back(match->PotentialFutureBreakdown.get());
        if (phase % 3 == 2) {
            match->CurrentBreakdown = ruck;  // tackled: the last maul is let go
            continue;
        }
        match->CurrentBreakdown = match->PotentialFutureBreakdown;  // held up: a maul
        match->CurrentBreakdown->SetActive(true);
        match->PotentialFutureBreakdown = factory.CreateMaul(*match);  // won, and caught again
        EXPECT_NE(match->PotentialFutureBreakdown, match->CurrentBreakdown) << phase;
        EXPECT_TRUE(match->CurrentBreakdown->Active()) << phase;
        EXPECT_FALSE(match->PotentialFutureBreakdown->Active()) << phase;
        readied.push_back(match->PotentialFutureBreakdown.get());
    }
    const long made = ::Testing::Allocations() - before;
    if (::Testing::CountsAllocations()) {
        EXPECT_EQ(made, 0);
    }
    EXPECT_EQ(std::set<const Breakdown*>(readied.begin(), readied.end()).size(), 2u);
}

}  // namespace
}  // namespace RugbyBase::Testing
