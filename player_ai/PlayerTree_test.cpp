// The off-the-ball player tree, headless: a player runs to its formation slot, supports a
// carrier and tracks the ball on an opponent's run, and is not left busy by a branch above.
#include <gtest/gtest.h>

#include "engine/Loop.h"
#include "engine/Time.h"
#include "players/PlayerAssets.h"
#include "player_ai/PlayerAITestSupport.h"

namespace RugbyBase::Testing {
namespace {

using Engine::Vector2;
using PlayerBehavior::BaseEvent;

// Steps the player's locomotion each frame without an animator: the player moves itself.
class MotionStepper : public Engine::Component {
public:
    void Update() override {
        if (PlayerMotion* const motion = GetComponent<PlayerMotion>()) motion->DoUpdate(Engine::Time::DeltaTime());
    }
};

class PlayerTreeTest : public PlayerAIFixture {
protected:
    void SetUp() override {
        PlayerAIFixture::SetUp();
        PlayerRegistry();
        match->TransitionToState(Match::MatchState::OpenPlay);
        player = MakePlayer(home, {0.0f, 0.0f});
        const auto authored = PlayerAssets::LoadLimits(PlayerAssets::LimitsName(false, PlayerAssets::Difficulty::Pro));
        ASSERT_TRUE(authored) << authored.Error();
        player->PlayerLimits = authored.Asset();
        player->PlayerMotion->RootMotion = PlayerMotion::RootMotionMode::ForceFake;
        player->PlayerMotion->SetEnabled(false);
        player->GetGameObject()->AddComponent<MotionStepper>();
        auto asset = BT::ExternalBehaviorTree::Named("Player/OffTheBall", PlayerRegistry());
        ASSERT_TRUE(asset->Init()) << asset->Error();
        tree = player->GetGameObject()->AddComponent<BT::BehaviorTree>();
        tree->SetEnabled(false);
        tree->SetRestartWhenComplete(true);
        tree->SetExternalBehavior(asset);
        player->LogicBehaviorTree = tree;
        AIOf(player).LogicBehaviorTree = tree;
        AIOf(player).SetupLogicBehaviorTreeVariables();
        PlayerBehavior::BindPlayerTreeVariables(*player, true);
        tree->SetEnabled(true);
    }
    void RunSeconds(const float seconds) { driver.RunFrames(static_cast<int>(seconds / kFrame)); }
    float DistanceTo(const Vector2 point) const { return Vector2::Distance(player->PitchPosition(), point); }

    static constexpr float kFrame = 0.02f;
    Engine::HeadlessDriver driver{kFrame};
    Player* player = nullptr;
    BT::BehaviorTree* tree = nullptr;
};

TEST_F(PlayerTreeTest, RunsToItsSlotThenSupportsThenTracks) {
    AIOf(player).FormationPosition = {8.0f, 6.0f};
    RunSeconds(8.0f);
    EXPECT_LT(DistanceTo({8.0f, 6.0f}), 1.0f) << tree->RunningPath();
    EXPECT_TRUE(AIOf(player).InFormation);

    Player* const carrier = MakePlayer(home, {-4.0f, 10.0f});
    carrier->PlayerMotion->SetEnabled(false);  // stands still
    GiveBall(carrier);
    auto support = std::make_shared<BaseEvent>("SupportPlayer");
    support->ReferenceBall = ball;
    support->ReferenceDirection = Vector2(3.0f, -3.0f);
    AIOf(player).FireEvent(support);
    RunSeconds(8.0f);
    EXPECT_NE(tree->RunningPath().find("Support"), std::string::npos) << tree->RunningPath();
    EXPECT_LT(DistanceTo({-1.0f, 7.0f}), 1.0f) << player->PitchPosition().x << ", " << player->PitchPosition().y;

    TakeBall(carrier);
    PlaceBall({-12.0f, 0.1f, 20.0f});
    auto track = std::make_shared<BaseEvent>("TrackPlayer");
    track->ReferenceBall = ball;
    AIOf(player).FireEvent(track);
    RunSeconds(8.0f);
    EXPECT_NE(tree->RunningPath().find("Track"), std::string::npos) << tree->RunningPath();
    EXPECT_LT(DistanceTo({-12.0f, 6.0f}), 1.0f) << player->PitchPosition().x << ", " << player->PitchPosition().y;

    AIOf(player).ClearEvent("TrackPlayer");
    RunSeconds(8.0f);
    EXPECT_LT(DistanceTo({8.0f, 6.0f}), 1.0f);
}

// A branch above (a ruck the laws ended early) can be cut off before it clears
// "ProcessingEvent"; a player who comes down to his off-the-ball roles is busy no more, or the
// side could never again pick him to chase, tackle or support.
TEST_F(PlayerTreeTest, APlayerWhoComesDownToSupportingIsNoLongerBusy) {
    Player* const carrier = MakePlayer(home, {-4.0f, 10.0f});
    carrier->PlayerMotion->SetEnabled(false);
    GiveBall(carrier);
    auto support = std::make_shared<BaseEvent>("SupportPlayer");
    support->ReferenceBall = ball;
    support->ReferenceDirection = Vector2(3.0f, -3.0f);
    AIOf(player).FireEvent(support);
    tree->SetVariable("ProcessingEvent", true);
    RunSeconds(0.1f);
    EXPECT_NE(tree->RunningPath().find("Support"), std::string::npos) << tree->RunningPath();
    EXPECT_FALSE(tree->GetVariableValue<bool>("ProcessingEvent"));
}

}  // namespace
}  // namespace RugbyBase::Testing
