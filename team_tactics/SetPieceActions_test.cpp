// The set-piece actions: their parameter values, and the player animator asset naming them.
#include <gtest/gtest.h>

#include <fstream>

#include "animation/Animator.h"
#include "animation/AnimatorController.h"
#include "players/PlayerAnimatorController.h"
#include "team_tactics/BreakdownTestSupport.h"
#include "team_tactics/Maul.h"
#include "team_tactics/SetPieceActions.h"

namespace RugbyBase::Testing {
namespace {

using Engine::Animation::AnimatorController;
using Engine::Animation::BehaviourRegistry;

// Checks the set-piece actions in two ways: by driving single actions directly and comparing the
// parameters they write, and by parsing the real player animator asset with these classes bound to
// its machines. The direct tests set the role or side, call BeginAction and read the public axes,
// with a player from the away side where heading matters, because its -1 shows up sign mistakes.
// The asset test follows the full path from registry through parser to animator, then reads the
// trigger times back.
class SetPieceActionsTest : public BreakdownFixture {};

TEST_F(SetPieceActionsTest, RuckAxesFollowTheRole) {
    struct Case {
        Ruck::Role role;
        bool first;
        float x;
        float y;
    };
    // Right is paired with first = true to show that the flag is ignored for roles other than
    // FrontCenter.
    const Case cases[] = {{Ruck::Role::Left, false, -1.0f, 0.0f},       {Ruck::Role::Right, true, 1.0f, 0.0f},
                          {Ruck::Role::Center, false, 0.0f, 0.0f},      {Ruck::Role::FrontCenter, true, 0.0f, 1.0f},
                          {Ruck::Role::FrontCenter, false, 0.0f, 0.0f}};
    for (const Case& c : cases) {
        // A new action for each case, so no axis value carries over from the one before. No player
        // is needed, as the ruck axes come from the action's own fields.
        RuckAction action;
        action.SetRuckRole(c.role);
        action.SetFirstFrontCenterIntoRuck(c.first);
        action.BeginAction();
        EXPECT_FLOAT_EQ(action.ActionX, c.x);
        EXPECT_FLOAT_EQ(action.ActionY, c.y);
    }
    RuckPickupBallAction pickup;
    // Begun before any direction is set, this covers the default of Left.
    pickup.BeginAction();
    EXPECT_FLOAT_EQ(pickup.ActionX, -1.0f);
    pickup.SetPickupDirection(DodgeAction::Direction::Right);
    pickup.BeginAction();
    EXPECT_FLOAT_EQ(pickup.ActionX, 1.0f);
}

TEST_F(SetPieceActionsTest, MaulActionTakesTheMaulsSpeedInItsSidesDirection) {
    Player* const player = MakePlayer(away, {0.0f, 0.0f});
    MaulAction action;
    action.Initialise(player, nullptr);
    action.SetBehaviour(MaulAction::MaulBehaviour::HalfBack);
    // Begins while no maul exists, so the role must be written even though the speed falls back to
    // 1.
    action.BeginAction();
    EXPECT_EQ(action.ActionInt, 2);
    EXPECT_FLOAT_EQ(action.ActionSpeedMultiplier(), 1.0f);  // no maul
    auto maul = std::make_shared<Maul>(*match);
    maul->SetCurrentSpeed(1.5f);
    match->PotentialFutureBreakdown = maul;  // outside a breakdown state the prepared maul counts
    action.SpeedFactor = 0.5f;
    // Called directly to refresh the speed without beginning again: 1.5 x heading -1 x factor 0.5
    // = -0.75.
    action.SetSpeedActionAxis();
    EXPECT_FLOAT_EQ(action.ActionSpeedMultiplier(), -0.75f);
}

TEST_F(SetPieceActionsTest, LineoutGroupAxesCarryRoleSideAndWinner) {
    Player* const player = MakePlayer(away, {0.0f, 0.0f});
    LineoutGroupAction action;
    action.Initialise(player, nullptr);
    action.LineoutRole = Lineout::Role::Real | Lineout::Role::Catcher;
    action.LineoutSide = -1.0f;
    action.Winner = true;
    action.BeginAction();
    // The role is a set of flags, and Real combined with Catcher is passed on as the plain integer
    // 17.
    EXPECT_EQ(action.ActionInt, 17);
    EXPECT_FLOAT_EQ(action.ActionX, 1.0f);  // away heading -1 x side -1
    EXPECT_FLOAT_EQ(action.ActionY, 1.0f);
}

// The player animator asset with its set-piece entries given these classes.
TEST_F(SetPieceActionsTest, AnimatorAssetBindsTheSetPieceClassesAndBakesTheirTimes) {
    std::ifstream file(std::string(RUGBY_ASSET_DIR) + "/animation/PlayerAnimator.json");
    nlohmann::json json = nlohmann::json::parse(file);
    // Maps machine names in the asset to the class each should run; two lineout machines share
    // LineoutGroupAction.
    const std::map<std::string, std::string> types = {
        {"Ruck Engage", "RuckAction"},       {"Ruck Pickup Ball", "RuckPickupBallAction"},
        {"Maul Engage", "MaulAction"},       {"Scrum Engage", "ScrumAction"},
        {"Lineout", "LineoutGroupAction"},   {"Lineout Jump", "LineoutGroupAction"},
        {"Lineout Release", "LineoutThrowAction"}};
    int changed = 0;
    for (auto& machine : json["layers"][0]["root"]["machines"]) {
        const auto it = types.find(machine["name"].get<std::string>());
        if (it == types.end()) continue;
        // Only the parsed copy in memory is changed, and only the first behaviour of each machine;
        // the asset file stays as it is.
        machine["behaviours"][0]["type"] = it->second;
        ++changed;
    }
    // Seven names are mapped, so a machine renamed or removed in the asset stops the test here
    // instead of being skipped unnoticed.
    ASSERT_EQ(changed, 7);
    BehaviourRegistry registry;
    // Machines outside the map keep their own types, so the player's behaviours are registered
    // beside the set-piece ones before parsing.
    PlayerAnimatorController::RegisterBehaviours(registry);
    RegisterSetPieceActions(registry);
    std::string error;
    const auto controller = AnimatorController::Parse(json, "PlayerAnimator", registry, error);
    ASSERT_TRUE(controller) << error;
    auto* const animator = Engine::GameObject::Create("Animated")->AddComponent<Engine::Animation::Animator>();
    animator->SetController(controller);
    const auto groups = animator->GetBehaviours<LineoutGroupAction>();
    ASSERT_EQ(groups.size(), 2u);
    for (LineoutGroupAction* const group : groups) {
        // OnEnable is what fills the cached time, which starts at 0, so it runs before the time is
        // read.
        group->OnEnable();
        // Only the jump has the catch trigger; the plain "Lineout" group must report 0, not NaN.
        EXPECT_FLOAT_EQ(group->CatchTime(), group->ActionName == "Lineout Jump" ? 0.9f : 0.0f) << group->ActionName;
    }
    const auto throws = animator->GetBehaviours<LineoutThrowAction>();
    // Stops the test on a wrong count, since throws[0] below needs an element to exist.
    ASSERT_EQ(throws.size(), 1u);
    throws[0]->OnEnable();
    EXPECT_FLOAT_EQ(throws[0]->ThrowTime(), 0.45f);
    EXPECT_EQ(animator->GetBehaviours<RuckAction>().size(), 1u);
    EXPECT_EQ(animator->GetBehaviours<ScrumAction>().size(), 1u);
}

}  // namespace
}  // namespace RugbyBase::Testing
