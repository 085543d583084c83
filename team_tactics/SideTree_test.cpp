// A headless fixture match: two full sides with the authored formations and the seed side
// tree, the ball moved by a script, the real frame loop.
#include <gtest/gtest.h>

#include "engine/Resources.h"
#include "players/RosterSlots.h"
#include "team_tactics/TeamTacticsTestSupport.h"

namespace RugbyBase {
namespace {

using namespace Testing;

class SideTreeMatch : public TacticsFixture {
protected:
    void SetUp() override {
        TacticsFixture::SetUp();
        const auto set = Engine::Resources::Load<TeamFormationSet>("formations/Standard");
        ASSERT_TRUE(set) << set.Error();
        for (Team* const team : {home, away}) {
            const float h = team->TeamHeading.y;
            int i = 0;
            for (const PlayerPosition& slot : RosterSlots::kStartingPlaces) {
                const Engine::Vector2 at{(static_cast<float>(i % 5) - 2.0f) * 8.0f, -h * (5.0f + 6.0f * static_cast<float>(i / 5))};
                MakePlayer(team, at, slot.PositionValue, slot.SideValue);
                ++i;
            }
            SideAI(team).ApplyFormationSet(*set);
            auto* const tree = team->GetGameObject()->AddComponent<BT::BehaviorTree>();
            tree->SetEnabled(false);
            tree->SetExternalBehavior(BT::ExternalBehaviorTree::Named("TeamSide", TacticsRegistry()));
            ASSERT_TRUE(tree->GetTree()) << tree->ExternalBehavior()->Error();
            SideAI(team).BehaviorTree = tree;
        }
        ball->FreezeBall(true);
        match->SetPossessionTeam(away);  // away has kicked; home chases and defends
        match->TransitionToState(Match::MatchState::OpenPlay);
        BindSides();
        for (Team* const team : {home, away}) SideAI(team).BehaviorTree->SetEnabled(true);
    }
    BT::BehaviorTree& TreeOf(Team* team) { return *SideAI(team).BehaviorTree; }
    Player* Var(Team* team, const char* name) {
        return TreeOf(team).GetVariableValue<Engine::Ref<Player>>(name).Get();
    }
    // The ball rolls by script from the middle toward the home side's left corner.
    void MoveBall(const int frames) {
        for (int f = 0; f < frames; ++f) {
            const float t = static_cast<float>(step++) * kFrame;
            PlaceBall({-4.0f * t, 0.1f, 10.0f - 6.0f * t});
            Frames(1);
        }
    }
    int step = 0;
};

TEST_F(SideTreeMatch, PicksChaserTrackerAndSupportersAndHoldsFormation) {
    MoveBall(50);
    Player* const chaser = Var(home, "CurrentChaser");
    ASSERT_TRUE(chaser);
    EXPECT_EQ(chaser->Team.Get(), home);
    EXPECT_EQ(Var(home, "SupporterA"), Var(home, "PotentialChaser"));  // the same walk as the chaser pick
    EXPECT_TRUE(Var(home, "SupporterB"));
    EXPECT_NE(Var(home, "SupporterA"), Var(home, "SupporterB"));
    // The defending side's controlled player is its chaser.
    EXPECT_EQ(SideAI(home).ControlledPlayer.Get(), &AIOf(chaser));
    EXPECT_EQ(AIOf(chaser).PlayerControlMode, PlayerAI::ControlMode::AIControl);

    if (Player* const tracker = Var(home, "CurrentTracker")) {
        const float behind = ball->EffectivePitchPosition().y - tracker->PitchPosition().y;
        EXPECT_GE(behind, 0.0f);
        EXPECT_NE(tracker, chaser);
    }

    // Every home player holds a slot that follows the ball; no two share a position.
    const Engine::Vector2 b = ball->EffectivePitchPosition();
    EXPECT_EQ(ControllerOf(home).FinalSlotCount(), 15);
    for (std::size_t i = 0; i < home->ActivePlayerList.size(); ++i) {
        const Engine::Vector2 p = AIOf(home->ActivePlayerList[i].Get()).FormationPosition;
        EXPECT_LE(std::fabs(p.x), 33.0f);
        EXPECT_LT(std::fabs(p.y - b.y), 40.0f);
        for (std::size_t j = 0; j < i; ++j) {
            const Engine::Vector2 q = AIOf(home->ActivePlayerList[j].Get()).FormationPosition;
            EXPECT_GT((p - q).SqrMagnitude(), 0.01f) << i << " and " << j;
        }
    }
    const float rootY = ControllerOf(home).AdjustedFormationRoot().y;
    MoveBall(50);
    EXPECT_NE(ControllerOf(home).AdjustedFormationRoot().y, rootY);  // the shape moved with the ball
}

TEST_F(SideTreeMatch, APossessionChangeMakesTheSideForgetItsChaser) {
    MoveBall(10);
    ASSERT_TRUE(Var(home, "CurrentChaser"));
    Player* const first = Var(home, "CurrentChaser");
    ball->OnBallPossessed.Invoke(Engine::Ref<Player>(away->ActivePlayerList[3].Get()));
    EXPECT_TRUE(TreeOf(home).GetVariableValue<bool>("StopChaserTracker"));
    MoveBall(1);
    EXPECT_FALSE(TreeOf(home).GetVariableValue<bool>("StopChaserTracker"));
    EXPECT_TRUE(Var(home, "CurrentChaser"));  // picked afresh in the same tick
    (void)first;
}

}  // namespace
}  // namespace RugbyBase

namespace RugbyBase {
namespace {

TEST_F(SideTreeMatch, AuthoredSetUpsPlaceEveryPlayerOfAFullSide) {
    PlaceBall({0.0f, 0.1f, 0.0f});
    for (const char* setup : {"KickoffOption_01", "ReceiveKickoff_01", "NewzealandHaka", "GenericWatchingHaka",
                              "DropoutOption_01", "ReceiveDropout_01", "ConversionKicker_01", "ConversionDefence_01"}) {
        const Engine::LogCapture log;
        SideAI(away).SetFixedFormation(setup, std::string(setup) == "KickoffOption_01");
        EXPECT_TRUE(ControllerOf(away).IsFixedFormation()) << setup;
        EXPECT_FALSE(log.Contains(Engine::LogLevel::Error, std::string("ERROR!  Position not found in formation: ") + setup));
        const PlayerPositionTeamData* const data = SideAI(away).PlayerPositionData->FindTeamDataByIdentifier(setup);
        ASSERT_TRUE(data);
        for (const PlayerPositionTeamPlayerData& place : data->PlayerPositions) {
            Player* const player = away->GetActivePlayer(place.Position, place.Side);
            ASSERT_TRUE(player) << setup;
            const Engine::Vector2 at = AIOf(player).FormationPosition;
            if (std::string(setup) == "KickoffOption_01" && place.Position == Pos::FlyHalf) {
                EXPECT_FLOAT_EQ(at.y, -0.75f) << "the kicker stands just behind the ball";
            } else {
                EXPECT_FLOAT_EQ(at.x, place.PlayerPosition.x) << setup;
                EXPECT_FLOAT_EQ(at.y, place.PlayerPosition.z) << setup;
            }
            // Set-ups keep a side in its own half (side-relative z at most 0) and inside the touch lines.
            EXPECT_LE(at.y, 0.0f) << setup;
            EXPECT_LT(std::fabs(at.x), 35.0f) << setup;
        }
        SideAI(away).StopFixedFormation();
    }
}

}  // namespace
}  // namespace RugbyBase
