// A real player on the shipped controller: the animator's root motion moves him exactly
// as fast as his motion reports, and an action begun through his animator manager
// reaches his AI and motion through the state behaviours and animation events.
#include <gtest/gtest.h>

#include "animation/Animator.h"
#include "engine/Loop.h"
#include "players/PlayerAnimatorController.h"
#include "players/SetPieceActionStandIns.h"
#include "players/PlayerAnimatorManager.h"
#include "players/PlayersTestSupport.h"
#include "players/TackleActions.h"

namespace RugbyBase {
namespace {

class PlayerAnimationTest : public Testing::PlayersFixture {
protected:
    void SetUp() override {
        PlayersFixture::SetUp();
        RugbyBase::Testing::RegisterSetPieceActionStandIns(Engine::Animation::BehaviourRegistry::Global());
        const auto controller = PlayerAnimatorController::Load();
        ASSERT_TRUE(controller) << controller.Error();
        player = MakePlayer(MakeTeam("Home"), {0.0f, 0.0f});
        Engine::GameObject* const object = player->GetGameObject();
        animator = object->AddComponent<Engine::Animation::Animator>();
        animator->SetController(controller.Asset());
        manager = object->AddComponent<PlayerAnimatorManager>();
        player->PlayerStateManager = manager;
        motion = player->PlayerMotion.Get();
    }
    void Run(const int frames) { Engine::HeadlessDriver(1.0f / 60.0f).RunFrames(frames); }

    Player* player = nullptr;
    Engine::Animation::Animator* animator = nullptr;
    PlayerAnimatorManager* manager = nullptr;
    PlayerMotion* motion = nullptr;
};

TEST_F(PlayerAnimationTest, RootMotionMovesThePlayerAtHisReportedSpeedWhicheverMoves) {
    for (const auto mode : {PlayerMotion::RootMotionMode::InheritFromVelocity, PlayerMotion::RootMotionMode::ForceFake}) {
        player->GetGameObject()->GetTransform()->SetLocalPosition({0.0f, 0.0f, 0.0f});
        motion->RootMotion = mode;
        motion->SetCurrentVelocity({0.0f, 5.0f});
        motion->DesiredVelocity = {0.0f, 5.0f};
        motion->MaintainCurrentVelocity = true;
        motion->MaintainCurrentFacing = true;  // so the movement controller leaves him alone
        Run(60);
        // One second at 5 m/s, moved once: by the clips or by the motion, never both.
        EXPECT_NEAR(player->GetGameObject()->GetTransform()->LocalPosition().z, 5.0f, 0.1f) << static_cast<int>(mode);
        EXPECT_EQ(animator->ApplyRootMotion(), mode == PlayerMotion::RootMotionMode::InheritFromVelocity);
    }
    EXPECT_EQ(animator->ActiveStatePath(0), "Locomotion/Run");
}

TEST_F(PlayerAnimationTest, BroughtDownByADiveTheCarrierIsDownedAndBrakes) {
    Run(1);  // the manager collects its actions at its first frame
    motion->SetCurrentVelocity({0.0f, 8.0f});
    motion->DesiredVelocity = {0.0f, 8.0f};
    auto* const tackled = manager->GetAction<DiveTackledAction>("Dive Tackled");
    ASSERT_NE(tackled, nullptr);
    tackled->BeginAction();
    Run(30);  // 0.5 s: "StartTackle" came at 0.05 s, braking at 20 m/s²
    EXPECT_TRUE(player->IsDowned());
    EXPECT_NEAR(motion->CurrentVelocity().Magnitude(), 0.0f, 1e-3f);
    Run(150);  // the fall and the get-up are over
    EXPECT_FALSE(tackled->IsActionActive());
    EXPECT_FALSE(player->IsDowned());
    EXPECT_EQ(manager->CurrentAction(), nullptr);
}

}  // namespace
}  // namespace RugbyBase
