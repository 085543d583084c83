// The ruck's contest to a result, at 30 updates per second (the struggle's swing is per update).
#include <gtest/gtest.h>

#include "team_tactics/BreakdownTestSupport.h"
#include "team_tactics/Ruck.h"
#include "players/PlayerAssets.h"

namespace RugbyBase::Testing {
namespace {

class RuckTest : public BreakdownFixture {
protected:
    void SetUp() override {
        BreakdownFixture::SetUp();
        ruck = std::make_unique<Ruck>(*match);
    }
    // A player of the side allocated and standing on his place.
    Player* Arrive(Team* team, const float power = 100.0f) {
        Player* const player = Pusher(team, {0.0f, team == home ? -1.0f : 1.0f}, power);
        EXPECT_TRUE(ruck->AllocatePlayerToBreakdown(RefOf(player)));
        ruck->CheckPlayerDistances();
        Place(*ruck, player);
        return player;
    }
    // Allocated but standing in the far zone, off his slot.
    Player* Approach(Team* team) {
        Player* const player = MakePlayer(team, {0.0f, team == home ? -3.0f : 3.0f});
        EXPECT_TRUE(ruck->AllocatePlayerToBreakdown(RefOf(player)));
        return player;
    }

    std::unique_ptr<Ruck> ruck;
};

TEST_F(RuckTest, OnlyThePossessionSideArrivingWinsAtOnce) {
    Arrive(home);
    Step(*ruck, 1);
    EXPECT_EQ(ruck->WinningTeam, RefOf(home));
    EXPECT_TRUE(ruck->ImmediateWin);
    EXPECT_FLOAT_EQ(ruck->ResolveByPowerScore(), 1.0f);
    EXPECT_EQ(MessageNames(), std::vector<std::string>{"RuckWinPlayer"});
}

TEST_F(RuckTest, OnlyDefendersArrivingTurnOverAfterTheDelay) {
    Player* const defender = Arrive(away);
    Step(*ruck, 44);  // 1.47 s
    EXPECT_FALSE(ruck->WinningTeam);
    Step(*ruck, 2);
    EXPECT_EQ(ruck->WinningTeam, RefOf(away));
    EXPECT_TRUE(ruck->ImmediateWin);
    EXPECT_EQ(MessageNames(), (std::vector<std::string>{"RuckTurnover", "RuckWinPlayer", "RuckTurnoverPlayer"}));
    EXPECT_EQ(messages[0].ReferenceTeam, away);
    EXPECT_EQ(messages[2].ReferencePlayer, defender);
}

TEST_F(RuckTest, TwoAgainstOneWinsByNumbers) {
    Arrive(home);
    Arrive(home);
    Arrive(away);
    Step(*ruck, 1);
    EXPECT_EQ(ruck->WinningTeam, RefOf(home));
    EXPECT_FALSE(ruck->ImmediateWin);
}

TEST_F(RuckTest, NobodyNearWithPlayersFarWaits) {
    Approach(home);
    Approach(away);
    Step(*ruck, 90);
    EXPECT_FALSE(ruck->WinningTeam);
    EXPECT_FALSE(ruck->ResolvingByPower());
}

// With the default limits the struggle cannot fall below about -0.028 in 0.5 s, so the
// possession side wins it even against an overwhelming defence.
TEST_F(RuckTest, DefaultStruggleIsWonByThePossessionSide) {
    Arrive(home, 1.0f);
    Arrive(away, 1000.0f);
    Step(*ruck, 1);
    ASSERT_TRUE(ruck->ResolvingByPower());
    int struggleSteps = 0;
    while (!ruck->WinningTeam && struggleSteps < 20) {
        Step(*ruck, 1);
        ++struggleSteps;
    }
    EXPECT_EQ(struggleSteps, 15);  // it ends at 0.5 s
    ASSERT_TRUE(ruck->WinningTeam);
    EXPECT_EQ(ruck->WinningTeam, RefOf(home));
    EXPECT_FLOAT_EQ(ruck->ResolveByPowerSwingRate(), -0.25f);
    EXPECT_GT(ruck->ResolveByPowerScore(), -0.029f);
    EXPECT_LT(ruck->ResolveByPowerScore(), -0.025f);
    EXPECT_FALSE(ruck->ImmediateWin);
}

// The struggle's tuning is the possession half-back's: a threshold of -0.025 (the fourth
// breakdown in a row with the defaults) lets the strong defence turn the ball over.
TEST_F(RuckTest, StruggleReadsThePossessionHalfBacksLimits) {
    auto tuned = std::make_shared<PlayerLimits>();
    tuned->Breakdowns.PossessionInitialRuckWinThreshold = -0.025f;
    Player* const halfBack = MakePlayer(home, {10.0f, -10.0f}, Pos::ScrumHalf);
    halfBack->PlayerLimits = tuned;
    ruck->AllocateHalfBack(RefOf(halfBack));
    Arrive(home, 1.0f);
    Arrive(away, 1000.0f);
    Step(*ruck, 16);
    EXPECT_EQ(ruck->WinningTeam, RefOf(away));
    EXPECT_EQ(CountOf("RuckTurnover"), 1);
    EXPECT_EQ(CountOf("RuckTurnoverPlayer"), 1);
}

// The shipped limits let weight and power decide a one-on-one struggle over a second (60
// updates): a defender 40 heavier turns the ball over, one 10 heavier does not.
TEST_F(RuckTest, AuthoredStruggleIsWonByTheClearlyStrongerPusher) {
    const auto authored = PlayerAssets::LoadLimits(PlayerAssets::LimitsName(false, PlayerAssets::Difficulty::SemiPro));
    ASSERT_TRUE(authored) << authored.Error();
    struct Case {
        float Carrier, Defender;
        bool Turnover;
    };
    const Case cases[] = {{100.0f, 110.0f, false}, {100.0f, 140.0f, true}, {140.0f, 100.0f, false}};
    for (const Case& c : cases) {
        messages.clear();
        ruck = std::make_unique<Ruck>(*match);
        Player* const halfBack = MakePlayer(home, {10.0f, -10.0f}, Pos::ScrumHalf);
        halfBack->PlayerLimits = authored.Asset();
        ruck->AllocateHalfBack(RefOf(halfBack));
        Arrive(home, c.Carrier);
        Arrive(away, c.Defender);
        Step(*ruck, 1, 1.0f / 60.0f);
        ASSERT_TRUE(ruck->ResolvingByPower());
        Step(*ruck, 58, 1.0f / 60.0f);
        EXPECT_FALSE(ruck->WinningTeam) << "the struggle lasts a second";
        Step(*ruck, 3, 1.0f / 60.0f);  // summed frame times reach 1 s within a frame or two
        ASSERT_TRUE(ruck->WinningTeam);
        EXPECT_EQ(ruck->WinningTeam, RefOf(c.Turnover ? away : home)) << c.Carrier << " against " << c.Defender;
        EXPECT_EQ(CountOf("RuckTurnover"), c.Turnover ? 1 : 0);
    }
}

TEST_F(RuckTest, DecidedRuckRefusesEntryAndFollowsTheBall) {
    Arrive(home);
    Step(*ruck, 1);
    EXPECT_FALSE(ruck->AllocatePlayerToBreakdown(RefOf(MakePlayer(away, {0.0f, 1.0f}))));
    EXPECT_FALSE(ruck->AllocateHalfBack(RefOf(MakePlayer(home, {0.0f, -3.0f}))));
    PlaceBall({2.0f, 0.1f, 3.0f});
    Step(*ruck, 1);
    EXPECT_EQ(ruck->CurrentPosition, Engine::Vector2(2.0f, 3.0f));
}

TEST_F(RuckTest, FirstFrontCentreEngagerIsRecordedOnce) {
    Player* const first = MakePlayer(away, {0.0f, 5.0f});
    Player* const second = MakePlayer(home, {0.0f, -5.0f});
    ruck->AllocatePlayerToBreakdown(RefOf(first));
    ruck->AllocatePlayerToBreakdown(RefOf(second));
    ruck->EnsureEngagingPlayer(RefOf(first));
    ruck->EnsureEngagingPlayer(RefOf(second));
    Ruck::Role role = Ruck::Role::Left;
    EXPECT_EQ(ruck->GetPlayerPosition(RefOf(second), role), Engine::Vector2(0.0f, -0.55f));
    EXPECT_EQ(role, Ruck::Role::FrontCenter);
    EXPECT_EQ(ruck->FirstFrontCenterEngaged(), RefOf(first));
    EXPECT_TRUE(ruck->IsPlayerNear(RefOf(first)));
}

}  // namespace
}  // namespace RugbyBase::Testing
