/*
 * Plays a player's animation actions through an Animator and a PlayerAnimatorManager and checks
 * the parameters, player flags and logic tree variables they leave behind. The fixture builds the
 * player, binds its manager to a small logic tree and collects the actions; a test then begins an
 * action and steps frames. Effects run from BeginAction's parameter writes, through the animator's
 * state changes, to the player's flags and "AnimationTrigger". Some tests use the shipped
 * controller, while others isolate one rule with a controller written inline as JSON. Build has to
 * finish before GetAction can find an action of the new player.
 */
#include "players/PlayerAnimatorManager.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "behavior/Tree.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/World.h"
#include "players/ActingPlayerFake.h"
#include "players/PlayerActions.h"
#include "players/PlayerAnimatorController.h"
#include "players/SetPieceActionStandIns.h"
#include "players/TackleActions.h"

namespace RugbyBase {
namespace {

using Engine::Animation::Animator;
using Engine::Animation::AnimatorController;
using Engine::Animation::BehaviourRegistry;
using Engine::Animation::StringToHash;

// Fixed time step of the tests. Tolerances are written as multiples of it because an event or an
// ending is noticed only at the edge of a frame: 3 * kFrame is 0.05 s, and 30 frames make half a
// second.
constexpr float kFrame = 1.0f / 60.0f;

// A player object with the shipped controller (or another), its manager bound to a
// logic tree holding "AnimationTrigger" and "ProcessingEvent".
class PlayerActionTest : public ::testing::Test {
protected:
    // Runs before each test, and ActionsLastWhatTheBodyTakes calls it again for each of its cases.
    // It therefore has to work on a fixture already in use: the world is reset first, then Build
    // replaces the pointers to the previous player.
    void SetUp() override {
        Engine::Reset();
        Engine::Log::SetSilenced(true);  // the fake player has no receivers for the motion's events
        std::string error;
        shipped_ = Testing::LoadShippedAnimator(registry_, error);
        // A failed load leaves SetUp here, before Build can hand a null controller to the
        // animator.
        ASSERT_TRUE(shipped_) << error;
        Build(shipped_);
    }
    void TearDown() override {
        Engine::Reset();
        Engine::Log::SetSilenced(false);
    }

    // Makes a new player and points the fixture at it; tests call it again to swap in an inline
    // controller. The order matters: the animator has its controller before the manager collects
    // actions, and the tree exists before its variables are bound. A further call destroys the
    // previous tree, so from then on only the newest player may be stepped.
    void Build(const std::shared_ptr<const AnimatorController>& controller) {
        object_ = Engine::GameObject::Create("Player");
        player_ = object_->AddComponent<ActingPlayerFake>();
        animator_ = object_->AddComponent<Animator>();
        animator_->SetController(controller);
        manager_ = object_->AddComponent<PlayerAnimatorManager>();
        std::vector<std::shared_ptr<BT::Variable>> variables{
            std::make_shared<BT::TypedVariable<bool>>("AnimationTrigger", "BT.SharedBool"),
            std::make_shared<BT::TypedVariable<bool>>("ProcessingEvent", "BT.SharedBool")};
        // No tasks and no nodes: the tree serves here purely as the holder of the two variables.
        tree_ = std::make_unique<BT::Tree>("Logic", std::vector<std::unique_ptr<BT::Task>>{}, std::vector<BT::Tree::Node>{},
                                           std::move(variables));
        manager_->LogicBehaviorTree = tree_.get();
        manager_->SetupLogicBehaviorTreeVariables();
        manager_->CollectActions();
    }

    // Uses EXPECT because a GoogleTest ASSERT returns without a value, which does not compile in a
    // function that returns one. Text that is not valid JSON throws in nlohmann's parser, before
    // the controller's own parser can fill in the error.
    std::shared_ptr<const AnimatorController> Parse(const char* json) {
        std::string error;
        auto controller = AnimatorController::Parse(nlohmann::json::parse(json), "Inline", registry_, error);
        EXPECT_TRUE(controller) << error;
        return controller;
    }

    // One frame: the animators phase, then the manager's per-frame hook.
    void Frame(const float dt = kFrame) {
        // The animator goes first so that the manager's Update sees the states and parameters of
        // this same frame. The reset test depends on this order when it counts frames.
        animator_->Step(dt);
        manager_->Update();
    }
    bool Trigger() const { return tree_->GetVariableValue<bool>("AnimationTrigger"); }
    void ClearTrigger() { tree_->SetVariable("AnimationTrigger", false); }

    // Plays the action begun just before to its end; the times from the begin to the
    // first trigger and to the end.
    struct Played {
        // -1 means "did not happen". Tests can tell it from a real time, as the earliest one
        // PlayOut can record is one frame.
        float firstTrigger = -1.0f;
        float end = -1.0f;
    };
    // Counts time from its own call, so a test that has already run a Frame after BeginAction
    // reads one frame less; the tolerances leave room for that. The cap of 2000 frames, about 33
    // s, keeps an action that does not end from hanging the test, and end then stays at -1.
    Played PlayOut(const PlayerAction& action, const int maxFrames = 2000) {
        Played played;
        for (int i = 1; i <= maxFrames; ++i) {
            Frame();
            // Read before the check for the end, so a trigger raised on the action's last frame
            // still counts. The test for a negative value keeps the first time when the trigger
            // comes up again later.
            if (Trigger() && played.firstTrigger < 0.0f) played.firstTrigger = i * kFrame;
            ClearTrigger();
            if (!action.IsActionActive()) {
                played.end = i * kFrame;
                return played;
            }
        }
        return played;
    }

    BehaviourRegistry registry_;
    std::shared_ptr<const AnimatorController> shipped_;
    Engine::GameObject* object_ = nullptr;
    ActingPlayerFake* player_ = nullptr;
    Animator* animator_ = nullptr;
    PlayerAnimatorManager* manager_ = nullptr;
    std::unique_ptr<BT::Tree> tree_;
};

// The inline controllers below enter an action's machine on the value of ActionIndex, so writing
// it last means the other values are already in place once the index can start a transition. The
// listener records the hashed parameter ids in the order of the writes, and comparing whole
// vectors also catches an extra or repeated write.
TEST_F(PlayerActionTest, BeginActionWritesTheValuesAndTheIndexLast) {
    auto* pass = manager_->GetAction<PassAction>("Pass");
    ASSERT_NE(pass, nullptr);
    std::vector<int32_t> writes;
    animator_->SetParameterWriteListener([&](const int32_t id) { writes.push_back(id); });
    pass->ThrowDirection = PassAction::Direction::Left;
    pass->ThrowPassLength = PassAction::PassLength::Short;
    pass->BeginAction();
    EXPECT_EQ(writes, (std::vector<int32_t>{StringToHash("ActionInt"), StringToHash("ActionX"), StringToHash("ActionY"),
                                            StringToHash("ActionSpeedMultiplier"), StringToHash("ActionIndex")}));
    EXPECT_FLOAT_EQ(animator_->GetFloat("ActionX"), -0.4f);
    // No frame has run yet: the index and the name of the running action can be read straight
    // after BeginAction, before the animator has changed state.
    EXPECT_EQ(manager_->AnimationActionIndex(), pass->ActionIndex);
    EXPECT_TRUE(manager_->IsActingSpecific("Pass"));
}

// Separates two notions. IsActionActive is true as soon as the index is written, whereas
// CurrentAction is checked after a frame, once the machine has been entered. At the end both let
// go: the index is back at 0 and there is no current action.
TEST_F(PlayerActionTest, PassIsActiveWhileItsIndexHoldsAndReleasesAtItsKeyMoment) {
    auto* pass = manager_->GetAction<PassAction>("Pass");
    pass->BeginAction();
    EXPECT_TRUE(pass->IsActionActive());
    Frame();
    EXPECT_EQ(manager_->CurrentAction(), pass);
    EXPECT_EQ(animator_->ActiveStatePath(0), "Pass/Pass Forward");
    const Played played = PlayOut(*pass);
    // A pass takes about half a second and lets the ball go at about a quarter.
    EXPECT_NEAR(played.firstTrigger, 0.25f, 2 * kFrame);
    EXPECT_NEAR(played.end, 0.5f, 3 * kFrame);
    EXPECT_EQ(manager_->AnimationActionIndex(), 0);
    EXPECT_EQ(manager_->CurrentAction(), nullptr);
}

TEST_F(PlayerActionTest, ActionsLastWhatTheBodyTakes) {
    struct Case {
        const char* action;
        float seconds;
    };
    // A tackle about a second; brought down and getting up (1.5 s) about 2.4 s.
    for (const Case c : {Case{"Standing Tackle Grab", 1.0f}, Case{"Dive Tackled", 2.4f}, Case{"Catch Kick", 1.2f},
                         Case{"Pickup Ball", 0.8f}}) {
        // GoogleTest calls SetUp once per test, not once per loop pass. Calling it here gives each
        // case a fresh player, so nothing left over from the previous action can shift the
        // measured times.
        SetUp();
        PlayerAction* const action = manager_->GetAction<PlayerAction>(c.action);
        ASSERT_NE(action, nullptr) << c.action;
        action->BeginAction();
        const Played played = PlayOut(*action);
        EXPECT_NEAR(played.end, c.seconds, 5 * kFrame) << c.action;
        // Fails for an action that raised no trigger, since firstTrigger would still be -1.
        EXPECT_GT(played.firstTrigger, 0.0f) << c.action;
    }
}

// The multiplier is the catch moment divided by the time the ball needs: 0.4 / 0.2 = 2. At double
// speed the trigger falls near 0.2 s instead of 0.4 s, and the whole action ends near 0.45 s,
// which is about 0.9 s of animation at normal speed.
TEST_F(PlayerActionTest, SpeedMultiplierShortensTheActionAndItsKeyMoment) {
    auto* catchPass = manager_->GetAction<CatchPassAction>("Catch Pass");
    catchPass->CatchDirection = CatchPassAction::Direction::Left;
    catchPass->SetDuration(0.2f);  // the ball comes in 0.2 s, the catch moment is 0.4 s in
    EXPECT_FLOAT_EQ(catchPass->ActionSpeedMultiplier(), 2.0f);
    catchPass->BeginAction();
    Frame();
    EXPECT_EQ(animator_->ActiveStatePath(0), "Catch Pass/From Left");
    const Played played = PlayOut(*catchPass);
    EXPECT_NEAR(played.firstTrigger, 0.2f + kFrame, 2 * kFrame);
    EXPECT_NEAR(played.end, 0.45f, 3 * kFrame);
}

// Reset clears the index, the speed multiplier and the current action at once, but the "Reset"
// flag has to stay up long enough for the animator to see it.
TEST_F(PlayerActionTest, ResetPulseStaysUpForOneFrameAndFallsOnTheSecond) {
    manager_->GetAction<PlayerAction>("Pass")->BeginAction();
    Frame();
    manager_->Reset();
    EXPECT_TRUE(animator_->GetBool("Reset"));
    EXPECT_EQ(manager_->AnimationActionIndex(), 0);
    EXPECT_FLOAT_EQ(animator_->GetFloat("ActionSpeedMultiplier"), 1.0f);
    EXPECT_EQ(manager_->CurrentAction(), nullptr);
    // This Update follows the reset with no animator step in between. If the flag fell here, the
    // animator could miss the pulse altogether, which is why it survives one Update and drops on
    // the next.
    manager_->Update();
    EXPECT_TRUE(animator_->GetBool("Reset"));
    manager_->Update();
    EXPECT_FALSE(animator_->GetBool("Reset"));
    for (int i = 0; i < 30; ++i) Frame();
    // rfind with start position 0 can match only at the beginning, so this checks the prefix:
    // whichever locomotion state the half second led to is accepted.
    EXPECT_EQ(animator_->ActiveStatePath(0).rfind("Locomotion/", 0), 0u) << animator_->ActiveStatePath(0);

    // The same pulse from the frame loop, which calls the manager only while a reset is pending.
    manager_->Reset();
    Frame();
    EXPECT_TRUE(animator_->GetBool("Reset"));
    Frame();
    EXPECT_FALSE(animator_->GetBool("Reset"));
}

// A late EndAction must not undo its successor. The dodge has taken over the index, so when the
// pass ends it may touch neither the index nor the speed multiplier.
TEST_F(PlayerActionTest, EndingAReplacedActionLeavesTheNewOneAlone) {
    auto* pass = manager_->GetAction<PassAction>("Pass");
    auto* dodge = manager_->GetAction<DodgeAction>("Dodge");
    pass->BeginAction();
    Frame();
    dodge->DodgeDirection = DodgeAction::Direction::Right;
    dodge->BeginAction();
    // A marker value unlike the 1.0 that a reset writes, so a pass that wrongly restored the
    // multiplier would show up below.
    animator_->SetFloat("ActionSpeedMultiplier", 1.7f);
    pass->EndAction();
    EXPECT_EQ(manager_->AnimationActionIndex(), dodge->ActionIndex);
    EXPECT_FLOAT_EQ(animator_->GetFloat("ActionSpeedMultiplier"), 1.7f);
    Frame();
    // The pass left its machine after the dodge entered: the dodge stays current.
    EXPECT_EQ(manager_->CurrentAction(), dodge);
    EXPECT_EQ(animator_->ActiveStatePath(0), "Dodge/Dodge Right");
    EXPECT_FLOAT_EQ(animator_->GetFloat("ActionX"), 1.0f);
}

TEST_F(PlayerActionTest, DownedWhileBroughtDownAndUpAgainAfter) {
    auto* tackled = manager_->GetAction<DiveTackledAction>("Dive Tackled");
    // A velocity of (0, 6) normalises to (0, 1), hence the ActionY of 1 below.
    player_->velocity = {0.0f, 6.0f};
    tackled->BeginAction();
    EXPECT_FLOAT_EQ(animator_->GetFloat("ActionY"), 1.0f);  // his own running direction, normalised
    Frame();
    EXPECT_TRUE(player_->downed);
    // Raised by hand in the middle of the action, so the final check shows that the end of the
    // action lowers it, not that it was down all along.
    player_->skipNavigationUpdate = true;
    PlayOut(*tackled);
    EXPECT_FALSE(player_->downed);
    EXPECT_FALSE(player_->skipNavigationUpdate);
}

// The downed flag follows the state inside the action, not the action as a whole: it is down
// during the flight, up on the ground and down again afterwards. Root motion is forced to real
// from the first frame and returns to InheritFromVelocity at the end.
TEST_F(PlayerActionTest, DiveTacklerIsDownedOnlyOnTheGroundAndRootMotionIsRealMeanwhile) {
    auto* dive = manager_->GetAction<DiveTackleAction>("Dive Tackle");
    dive->BeginAction();
    Frame();
    EXPECT_EQ(player_->rootMotion, ActionRootMotion::ForceReal);
    EXPECT_FALSE(player_->downed);
    // Waits for the grounded state by its name instead of a fixed time. The limit of 40 frames,
    // about 0.67 s, stops the loop if that state does not come, and the next check then fails.
    for (int i = 0; i < 40 && animator_->ActiveStatePath(0).find("Grounded") == std::string::npos; ++i) Frame();
    EXPECT_TRUE(player_->downed);
    PlayOut(*dive);
    EXPECT_FALSE(player_->downed);
    EXPECT_EQ(player_->rootMotion, ActionRootMotion::InheritFromVelocity);
}

// In this controller "Down" falls for 0.5 s and then enters the nested machine "Up", whose
// sub-action sets IsDowned to false. UseRealRootMotion is true but ChangesRootMotionType is false,
// and the second one decides: the player's mode has to stay as it was.
TEST_F(PlayerActionTest, DownedAndRootMotionFlagsFollowTheirRules) {
    Build(Parse(R"({
      "parameters": [{"name": "ActionIndex", "type": "Int"}, {"name": "ActionInt", "type": "Int"},
                     {"name": "ActionX", "type": "Float"}, {"name": "ActionY", "type": "Float"},
                     {"name": "ActionSpeedMultiplier", "type": "Float", "default": 1}],
      "layers": [{"name": "Base", "root": {"default": "Idle",
        "states": [{"name": "Idle", "length": 1, "loop": true}],
        "machines": [{"name": "Down", "default": "Fall",
          "behaviours": [{"type": "PlayerAction", "ActionName": "Down", "ActionIndex": 1, "IsDowned": true,
                          "UseRealRootMotion": true, "ChangesRootMotionType": false}],
          "states": [{"name": "Fall", "length": 0.5, "transitions": [{"to": "Up", "exitTime": 1}]}],
          "machines": [{"name": "Up", "default": "Rise", "behaviours": [{"type": "PlayerSubAction", "IsDowned": false}],
             "states": [{"name": "Rise", "length": 0.5, "transitions": [{"exit": true, "exitTime": 1}]}],
             "transitions": [{"exit": true}]}],
          "transitions": [{"to": "Idle"}]}]},
        "anyState": [{"to": "Down", "conditions": [["ActionIndex", "Equals", 1]]}]}]
    })"));
    // ForceFake is neither the mode a dive forces nor the one it leaves behind, so a write by the
    // action at its start or its end would be visible.
    player_->rootMotion = ActionRootMotion::ForceFake;
    PlayerAction* const down = manager_->GetAction<PlayerAction>("Down");
    down->BeginAction();
    Frame();
    EXPECT_TRUE(player_->downed);
    EXPECT_EQ(player_->rootMotion, ActionRootMotion::ForceFake);  // the action leaves the mode alone
    // With the frame above this makes 36 frames, or 0.6 s: past the 0.5 s of Fall and well before
    // Rise is over.
    for (int i = 0; i < 35; ++i) Frame();
    EXPECT_EQ(animator_->ActiveStatePath(0), "Down/Up/Rise");
    EXPECT_FALSE(player_->downed);  // the sub-action imposes its own flag
    PlayOut(*down);
    EXPECT_FALSE(player_->downed);
    EXPECT_EQ(player_->rootMotion, ActionRootMotion::ForceFake);
}

// The reverse of the nesting above: "Down" starts inside the sub-action's machine and moves out to
// "Lie", which belongs to the action alone. Leaving a sub-action must bring back the flag of the
// action around it, not simply clear it.
TEST_F(PlayerActionTest, SubActionRestoresTheDownedStateOfTheActionAroundIt) {
    Build(Parse(R"({
      "parameters": [{"name": "ActionIndex", "type": "Int"}, {"name": "ActionInt", "type": "Int"},
                     {"name": "ActionX", "type": "Float"}, {"name": "ActionY", "type": "Float"},
                     {"name": "ActionSpeedMultiplier", "type": "Float", "default": 1}],
      "layers": [{"name": "Base", "root": {"default": "Idle",
        "states": [{"name": "Idle", "length": 1, "loop": true}],
        "machines": [{"name": "Down", "default": "Up",
          "behaviours": [{"type": "PlayerAction", "ActionName": "Down", "ActionIndex": 1, "IsDowned": true}],
          "states": [{"name": "Lie", "length": 0.5, "transitions": [{"exit": true, "exitTime": 1}]}],
          "machines": [{"name": "Up", "default": "Kneel", "behaviours": [{"type": "PlayerSubAction", "IsDowned": false}],
             "states": [{"name": "Kneel", "length": 0.5, "transitions": [{"to": "Lie", "exitTime": 1}]}]}],
          "transitions": [{"to": "Idle"}]}]},
        "anyState": [{"to": "Down", "conditions": [["ActionIndex", "Equals", 1]]}]}]
    })"));
    PlayerAction* const down = manager_->GetAction<PlayerAction>("Down");
    down->BeginAction();
    Frame();
    EXPECT_EQ(animator_->ActiveStatePath(0), "Down/Up/Kneel");
    EXPECT_FALSE(player_->downed);
    // 33 frames in all, 0.55 s, which is just past the 0.5 s of Kneel and still early in Lie.
    for (int i = 0; i < 32; ++i) Frame();
    EXPECT_EQ(animator_->ActiveStatePath(0), "Down/Lie");
    EXPECT_TRUE(player_->downed);  // back to the action's downed state
    PlayOut(*down);
    EXPECT_FALSE(player_->downed);
}

// Two machines carry the action name "Same", with indices 1 and 2, and the one listed later is
// found. The class asked for works as a filter on that result: a DodgeAction is also found as a
// PlayerAction, while asking for a PassAction gives null. No transitions are needed, as nothing is
// played.
TEST_F(PlayerActionTest, LaterActionOfTheSameNameWins) {
    Build(Parse(R"({
      "parameters": [{"name": "ActionIndex", "type": "Int"}],
      "layers": [{"name": "Base", "root": {"default": "Idle",
        "states": [{"name": "Idle", "length": 1, "loop": true}],
        "machines": [
          {"name": "A", "default": "S", "behaviours": [{"type": "PlayerAction", "ActionName": "Same", "ActionIndex": 1}],
           "states": [{"name": "S", "length": 1}]},
          {"name": "B", "default": "S", "behaviours": [{"type": "DodgeAction", "ActionName": "Same", "ActionIndex": 2}],
           "states": [{"name": "S", "length": 1}]}]}}]
    })"));
    ASSERT_NE(manager_->GetAction<PlayerAction>("Same"), nullptr);
    EXPECT_EQ(manager_->GetAction<PlayerAction>("Same")->ActionIndex, 2);
    EXPECT_NE(manager_->GetAction<DodgeAction>("Same"), nullptr);
    EXPECT_EQ(manager_->GetAction<PassAction>("Same"), nullptr);  // of another class
    EXPECT_EQ(manager_->GetAction<PlayerAction>("Nobody"), nullptr);
    EXPECT_FALSE(manager_->IsActingSpecific("Nobody"));
}

// A trigger counts only while an action runs, and BeginAction alone is enough for that, without a
// frame. ResetLogicBehaviorTreeVariables does two things: it sets both variables back to false and
// lets go of them, so a later trigger no longer reaches the tree even though the pass is still
// running.
TEST_F(PlayerActionTest, AnimationTriggerNeedsARunningAction) {
    manager_->OnAnimationTrigger();
    EXPECT_FALSE(Trigger());
    manager_->GetAction<PlayerAction>("Pass")->BeginAction();
    manager_->OnAnimationTrigger();
    EXPECT_TRUE(Trigger());
    tree_->SetVariable("ProcessingEvent", true);
    EXPECT_TRUE(manager_->ProcessingEvent());
    manager_->ResetLogicBehaviorTreeVariables();
    EXPECT_FALSE(tree_->GetVariableValue<bool>("ProcessingEvent"));
    EXPECT_FALSE(manager_->ProcessingEvent());
    manager_->OnAnimationTrigger();  // unbound: the trigger is lost, nothing breaks
    EXPECT_FALSE(Trigger());
}

// This object has neither an Animator nor a logic tree. The calls must still return, with the same
// answers as an idle player: index 0, not acting, and null for an unknown action.
TEST_F(PlayerActionTest, ManagerWithoutAnimatorReportsNoActionAndIgnoresReset) {
    auto* bare = Engine::GameObject::Create("Bare")->AddComponent<PlayerAnimatorManager>();
    bare->CollectActions();
    bare->Reset();
    EXPECT_EQ(bare->AnimationActionIndex(), 0);
    EXPECT_FALSE(bare->IsActing());
    EXPECT_EQ(bare->GetAction<PlayerAction>("Pass"), nullptr);
}

TEST_F(PlayerActionTest, CeremonyPlaysItsVariantUntilEnded) {
    auto* warmup = manager_->GetAction<WarmupAction>("Warmup");
    warmup->SetActionValues(3);
    warmup->BeginAction();
    // Two seconds pass and the variant is still playing, so a warmup does not run out by itself
    // but waits for EndWarmup.
    for (int i = 0; i < 120; ++i) Frame();
    EXPECT_EQ(animator_->ActiveStatePath(0), "Warmup/Ankle To Arse");
    EXPECT_TRUE(warmup->IsActionActive());
    warmup->EndWarmup();
    const Played played = PlayOut(*warmup);
    // Needed beside the upper limit: a warmup that did not end would give -1, which is also below
    // 0.5.
    EXPECT_GT(played.end, 0.0f);
    EXPECT_LT(played.end, 0.5f);
}

// The flag sits on the player component, so its clearing by the end shows that the kick's
// behaviours reached their player. KickType travels as ActionInt, where 3 selects the "Box Kick"
// state.
TEST_F(PlayerActionTest, StateBehavioursGetTheirPlayer) {
    auto* kick = manager_->GetAction<KickAction>("Kick");
    kick->KickType = 3;  // a box kick
    player_->skipNavigationUpdate = true;
    kick->BeginAction();
    Frame();
    EXPECT_EQ(animator_->ActiveStatePath(0), "Kick/Box Kick");
    EXPECT_EQ(animator_->GetInteger("ActionInt"), 3);
    PlayOut(*kick);
    EXPECT_FALSE(player_->skipNavigationUpdate);
}

// ---- [Action values]

TEST_F(PlayerActionTest, KeyEventTimesAreBakedPerStateAndMissingOnesAreNaN) {
    // No action is begun in this test: event times come from the controller's data and can be
    // asked for beforehand. An unknown state and an unknown event in a known state both give NaN,
    // which has to be checked with isnan because NaN does not equal itself.
    auto* pass = manager_->GetAction<PassAction>("Pass");
    EXPECT_FLOAT_EQ(pass->GetAnimationTriggerEventTime("Pass Left"), 0.25f);
    EXPECT_TRUE(std::isnan(pass->GetAnimationTriggerEventTime("No Such State")));
    EXPECT_TRUE(std::isnan(pass->GetAnimationKeyEventTime("Pass Left", "DepossessBall")));
    EXPECT_EQ(PlayerAction::GetAnimationEventName("From Left", "OnAnimationTrigger"), "From Left/OnAnimationTrigger");
    EXPECT_FLOAT_EQ(manager_->GetAction<CatchKickAction>("Catch Kick")->CatchTime(), 0.55f);
    EXPECT_FLOAT_EQ(manager_->GetAction<PickupBallAction>("Pickup Ball")->PickupTime(), 0.4f);
    EXPECT_FLOAT_EQ(manager_->GetAction<TouchdownAction>("Touchdown")->GetGroundBallTime(TouchdownAction::Type::TryDive), 0.75f);
}

TEST_F(PlayerActionTest, MissingTriggerTimeIsLoggedOnceAndPlannedAtZero) {
    // Opened before the controller is parsed and the players are built, so that warnings from
    // either step are counted.
    Engine::LogCapture log;
    const auto controller = Parse(R"({
      "parameters": [{"name": "ActionIndex", "type": "Int"}],
      "layers": [{"name": "Base", "root": {"default": "Idle",
        "states": [{"name": "Idle", "length": 1, "loop": true}],
        "machines": [{"name": "Catch", "default": "Catch Kick",
          "behaviours": [{"type": "CatchPassAction", "ActionName": "Catch Pass Untimed", "ActionIndex": 1}],
          "states": [{"name": "Catch Kick", "length": 1}]}]}}]
    })");
    // The machine has none of the three "From ..." states, so the catch time is missing for each
    // direction. Two players share one controller, and the total stays at 3 warnings instead of 6.
    Build(controller);
    Build(controller);  // a second player: no second line for the same gap
    auto* catchPass = manager_->GetAction<CatchPassAction>("Catch Pass Untimed");
    EXPECT_FLOAT_EQ(catchPass->CatchTime(), 0.0f);
    catchPass->SetDuration(0.5f);
    EXPECT_FLOAT_EQ(catchPass->ActionSpeedMultiplier(), 1.0f);
    catchPass->SetDuration(0.0f);
    EXPECT_FLOAT_EQ(catchPass->ActionSpeedMultiplier(), 1.0f);  // never 0 / 0
    EXPECT_EQ(log.Count(Engine::LogLevel::Warning), 3u);       // one per catch direction
}

TEST_F(PlayerActionTest, CatchPassTimingFollowsTheBall) {
    Build(Parse(R"({
      "parameters": [{"name": "ActionIndex", "type": "Int"}],
      "layers": [{"name": "Base", "root": {"default": "Idle",
        "states": [{"name": "Idle", "length": 1, "loop": true}],
        "machines": [{"name": "Catch", "default": "From Forward",
          "behaviours": [{"type": "CatchPassAction", "ActionName": "Catch Pass", "ActionIndex": 1}],
          "states": [{"name": "From Forward", "length": 1, "events": [{"function": "OnAnimationTrigger", "time": 0.6}]},
                     {"name": "From Left", "length": 1, "events": [{"function": "OnAnimationTrigger", "time": 0.6}]},
                     {"name": "From Right", "length": 1, "events": [{"function": "OnAnimationTrigger", "time": 0.6}]}]}]}}]
    })"));
    auto* catchPass = manager_->GetAction<CatchPassAction>("Catch Pass");
    struct Case {
        float duration;
        float multiplier;
        float delay;
    };
    // The catch moment is 0.6 s. A ball due in 0.8 s leaves the speed at 1 and a delay of 0.8 -
    // 0.6 = 0.2 s. One due in 0.3 s needs 0.6 / 0.3 = 2, and the delay is 0.3 - 0.6 = -0.3 s,
    // measured against the unscaled moment. A slow ball thus does not slow the animation down.
    for (const Case c : {Case{0.8f, 1.0f, 0.2f}, Case{0.3f, 2.0f, -0.3f}, Case{0.6f, 1.0f, 0.0f}}) {
        catchPass->SetDuration(c.duration);
        EXPECT_FLOAT_EQ(catchPass->ActionSpeedMultiplier(), c.multiplier) << c.duration;
        EXPECT_FLOAT_EQ(catchPass->Delay(), c.delay) << c.duration;
    }
}

// Actions begin here on top of each other with no frame or EndAction between them. Each one has to
// write both axes, or the offload's ActionY of 1 would leak into the dodge, which expects 0. On
// ActionX left is negative, and a short pass to the left gives -0.4 rather than -1.
TEST_F(PlayerActionTest, BeginAxesFollowDirectionAndLength) {
    auto* pass = manager_->GetAction<PassAction>("Pass");
    auto* dodge = manager_->GetAction<DodgeAction>("Dodge");
    auto* catchPass = manager_->GetAction<CatchPassAction>("Catch Pass");
    const auto axes = [&] { return Engine::Vector2(animator_->GetFloat("ActionX"), animator_->GetFloat("ActionY")); };
    pass->ThrowDirection = PassAction::Direction::Left;
    pass->ThrowPassLength = PassAction::PassLength::Short;
    pass->BeginAction();
    EXPECT_TRUE(axes().Equals({-0.4f, 0.0f}));
    pass->ThrowDirection = PassAction::Direction::Forward;
    pass->ThrowPassLength = PassAction::PassLength::Offload;
    pass->BeginAction();
    EXPECT_TRUE(axes().Equals({0.0f, 1.0f}));
    dodge->DodgeDirection = DodgeAction::Direction::Right;
    dodge->BeginAction();
    EXPECT_TRUE(axes().Equals({1.0f, 0.0f}));
    catchPass->CatchDirection = CatchPassAction::Direction::Right;
    catchPass->BeginAction();
    EXPECT_TRUE(axes().Equals({1.0f, 0.0f}));
}

TEST_F(PlayerActionTest, LeavingThePassClearsTargetAndDurationEvenWhenEndedEarly) {
    auto* pass = manager_->GetAction<PassAction>("Pass");
    pass->Duration = 0.7f;
    pass->BeginAction();
    Frame();
    pass->EndAction();
    PlayOut(*pass);
    // EndAction gives up the index at once, so PlayOut can return before the animator has left the
    // pass machine. These 20 frames, a third of a second, let it leave, which is when the values
    // are cleared.
    for (int i = 0; i < 20; ++i) Frame();
    EXPECT_FLOAT_EQ(pass->Duration, 0.0f);
    EXPECT_FALSE(pass->TargetPlayer);
}

// Needs no fixture: the offsets and type families are static, and a TouchdownAction made without a
// controller still answers 0 for None. None is also reported as a warning, so a caller that forgot
// to choose a type gets a zero offset and a line in the log. A plain Touchdown belongs to the
// defence and does not count as a try.
TEST(TouchdownActionTest, GroundBallOffsetsAndTypeFamilies) {
    Engine::LogCapture log;
    EXPECT_TRUE(TouchdownAction::GetGroundBallOffset(TouchdownAction::Type::TryDive).Equals({0.18f, 0.99f}));
    EXPECT_TRUE(TouchdownAction::GetGroundBallOffset(TouchdownAction::Type::None).Equals({0.0f, 0.0f}));
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Warning, "Requesting GetGroundBallDistanceAhead for undefined anim: None"));
    EXPECT_FLOAT_EQ(TouchdownAction().GetGroundBallTime(TouchdownAction::Type::None), 0.0f);
    EXPECT_FALSE(TouchdownActionTypeExtensions::ForTryScore(TouchdownAction::Type::Touchdown));
    EXPECT_TRUE(TouchdownActionTypeExtensions::ForDefenseTouchdown(TouchdownAction::Type::Touchdown));
    EXPECT_TRUE(TouchdownActionTypeExtensions::ForTryScore(TouchdownAction::Type::TryDiveFlamboyant));
}

}  // namespace
}  // namespace RugbyBase
