// The presentation director and its cameras: switching, heights, the replay switcher, the
// gameplay and broadcast cameras' framing and easing, and the tree tasks that drive them.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "behavior/BehaviorTree.h"
#include "behavior/ExternalBehaviorTree.h"
#include "engine/Engine.h"
#include "game_test_support/BreakdownStandIn.h"
#include "game_test_support/TestStage.h"
#include "match/Breakdown.h"
#include "match/Director.h"
#include "match/MatchData.h"
#include "players/Team.h"
#include "players/TeamTacticsInterfaces.h"
#include "presentation/PresentationTestSupport.h"
#include "presentation/CameraDrone.h"
#include "presentation/CeremonyGeometry.h"
#include "presentation/GameplayCameras.h"
#include "presentation/PresentationDirector.h"
#include "presentation/PresentationTasks.h"
#include "presentation/ReplayCameras.h"
#include "render/Camera.h"
#include "test_support/AllocationCounter.h"

namespace RugbyBase {
namespace {

using Engine::GameObject;
using Engine::Quaternion;
using Engine::Vector3;

using Testing::ExpectNear;

// Stands in for a side's AI. Tests flip the flag at any time to make a side the user's or the
// computer's.
class FakeTeamAI : public Engine::Component, public ITeamAI {
public:
    bool User = false;
    // The co_return makes this a coroutine that ends without waiting for anything, so a reset of a
    // side costs no frames.
    Engine::Routine DirectorReset() override { co_return; }
    void ForceRebuildFormation() override {}
    bool UserControlled() const override { return User; }
};

// Keeps the cameras it is handed in call order, so the last entry is the latest switch. Calling
// back() on the list is valid only after at least one switch.
class FakeControls : public Engine::Component, public IGameControls {
public:
    void DisableAll() override {}
    void Pause() override {}
    void Resume() override {}
    bool SaveData() override { return true; }
    bool LoadData() override { return true; }
    void SetActiveCamera(Engine::Component* const camera) override { cameras.push_back(camera); }
    std::vector<Engine::Component*> cameras;
};

// Counts its enablings, so a forced switch shows as an off-and-on.
class EnableCounter : public Engine::Component {
public:
    // Tests take the count before an action and compare against it, so enablings during set-up
    // don't matter.
    void OnEnable() override { ++enables; }
    int enables = 0;
};

// A match on the test stage: the user's side (home, heading +1) and the other side, a
// director with its record and controls, and a presentation director over camera templates.
class CameraTest : public ::testing::Test {
protected:
    // Builds both sides before the director, then joins them through the match. DirectorData has
    // to be set here because Options() dereferences it unchecked. The ball starts on the centre
    // spot, so a camera's expected position there is simply its offset.
    CameraTest() {
        stage = Testing::BuildTestStage([] { RegisterPresentationBehavior(); });
        home = MakeTeam("Home", true, 1.0f);
        away = MakeTeam("Away", false, -1.0f);
        stage.match->HomeTeam = home;
        stage.match->AwayTeam = away;
        GameObject* const directorObject = GameObject::Create("Director");
        controls = directorObject->AddComponent<FakeControls>();
        director = directorObject->AddComponent<Director>();
        director->Match = stage.match;
        director->Pitch = stage.pitch;
        director->DirectorData = std::make_shared<DirectorData>();
        director->GameControls = controls;
        stage.match->Director = director;
        Ball(Vector3(0.0f, 0.0f, 0.0f));
    }

    // The heading is the second part of a 2D vector and maps to world z: +1 plays towards +z and
    // -1 towards -z.
    Team* MakeTeam(const char* name, const bool user, const float heading) {
        GameObject* const object = GameObject::Create(name);
        object->AddComponent<FakeTeamAI>()->User = user;
        Team* const team = object->AddComponent<Team>();
        team->TeamHeading = {0.0f, heading};
        return team;
    }

    void Ball(const Vector3& position) { stage.ball->SetPosition(position); }
    // Returns a reference into the director's own record, so a test's write changes the live
    // options and not a copy.
    GameplayOptions& Options() { return director->DirectorData->GameplayOptions; }

    template <class C>
    static Engine::ObjectTemplate<Engine::Camera> CameraTemplate(const std::string& name) {
        // The lambda adds the Camera first, then C beside it on the same object, and returns the
        // Camera as the template's result. Tests reach C and the counter from that Camera with
        // GetComponent.
        return Engine::ObjectTemplate<Engine::Camera>(name, [](GameObject& root) {
            auto* const camera = root.AddComponent<Engine::Camera>();
            root.AddComponent<C>();
            root.AddComponent<EnableCounter>();
            return camera;
        });
    }

    // The camera component of type C on a fresh object, handed the director.
    template <class C>
    C* MakeCamera() {
        // Works without a presentation director: the test calls the camera's update itself, or
        // lets the driver run it, and no switching is involved.
        GameObject* const object = GameObject::Create("Camera");
        object->AddComponent<Engine::Camera>();
        C* const camera = object->AddComponent<C>();
        camera->SetDirector(director);
        return camera;
    }

    // Templates for the follow, side-on, side-line and wire slots; the rest left empty.
    PresentationDirector* MakePresentationDirector() {
        GameObject* const object = GameObject::Create("Presentation");
        auto* const presentation = object->AddComponent<PresentationDirector>();
        // The director and the templates must both be in place before the frame at the end of this
        // method runs Start, which builds the cameras.
        presentation->Object = director;
        // Sizing the list to the full count gives the slots not filled below an empty template,
        // for which GetCamera returns null.
        presentation->CameraTemplates.resize(kCameraTypeCount);
        // The index is the CameraType value cast to int, so these numbers must stay in step with
        // the enum: 1 is read back as GameplayFollowBehind and 18 as Wire.
        presentation->CameraTemplates[1] = CameraTemplate<CameraFollow>("Follow");
        presentation->CameraTemplates[2] = CameraTemplate<CameraSideOn>("SideOn");
        // This fills the tunnel slot when the scene has no tunnel camera of its own. A
        // TunnelController's camera takes its place.
        presentation->CameraTemplates[3] = CameraTemplate<CameraDrone>("TunnelDrone");
        presentation->CameraTemplates[4] = CameraTemplate<CameraSideLine>("SideLineLeft");
        presentation->CameraTemplates[5] = CameraTemplate<CameraSideLine>("SideLineRight");
        presentation->CameraTemplates[18] = CameraTemplate<CameraWire>("Wire");
        driver.RunFrames(1);  // Start
        return presentation;
    }

    // Looks at each object's own active flag and skips empty slots. A result of 1 after a switch
    // proves that the previous camera was turned off as well as the new one turned on.
    static int ActiveCameraObjects(const PresentationDirector& presentation) {
        int active = 0;
        for (int i = 0; i < presentation.CameraCount(); ++i) {
            const Engine::Camera* const camera = presentation.GetCamera(static_cast<CameraType>(i));
            if (camera && camera->GetGameObject()->ActiveSelf()) ++active;
        }
        return active;
    }

    Testing::TestStage stage;
    Team* home = nullptr;
    Team* away = nullptr;
    FakeControls* controls = nullptr;
    Director* director = nullptr;
    Engine::HeadlessDriver driver{0.1f};
};

// ---- [The presentation director]

TEST_F(CameraTest, TheDirectorBuildsItsCamerasSwitchedOffAndKeepsOneActiveTellingTheDirector) {
    // The tagged camera has to exist before the presentation director starts, as it is picked up
    // for the MainScene slot then.
    GameObject* const main = GameObject::Create("Main");
    main->SetTag("MainCamera");
    Engine::Camera* const mainCamera = main->AddComponent<Engine::Camera>();
    PresentationDirector* const presentation = MakePresentationDirector();
    EXPECT_EQ(PresentationDirector::GetPresentationDirectorInstance(), presentation);
    EXPECT_EQ(presentation->GetCamera(CameraType::MainScene), mainCamera);
    EXPECT_EQ(presentation->GetActiveCamera(), nullptr);
    EXPECT_EQ(ActiveCameraObjects(*presentation), 0);  // the main-scene camera included
    EXPECT_NE(presentation->GetCamera(CameraType::Tunnel), nullptr);  // no tunnel camera in the scene
    // Nothing was put in the conversion slot, so it reads as null and not as some fallback camera.
    EXPECT_EQ(presentation->GetCamera(CameraType::Conversion), nullptr);

    // Each pass checks the whole chain: the presentation director's own choice, the match
    // director's active camera, and the camera handed on to the controls.
    for (const CameraType type : {CameraType::GameplayFollowBehind, CameraType::SideLineLeft, CameraType::Wire}) {
        presentation->SetActiveCamera(type, false);
        Engine::Camera* const camera = presentation->GetCamera(type);
        EXPECT_EQ(presentation->GetActiveCamera(), camera);
        EXPECT_EQ(ActiveCameraObjects(*presentation), 1);
        EXPECT_EQ(director->GetActiveCamera(), camera);
        EXPECT_EQ(controls->cameras.back(), camera);
    }
    // Empty slots and slot numbers outside the template list leave the camera as it is.
    for (const int slot : {20, 21, 99, -1}) {
        // Even a forced switch is ignored here. Wire is expected because it was the last type
        // chosen in the loop above. Slots 20 and 21 are cast unchecked, like 99 and -1, so the
        // range check has to be in the presentation director.
        presentation->SetActiveCamera(static_cast<CameraType>(slot), true);
        EXPECT_EQ(presentation->GetActiveCamera(), presentation->GetCamera(CameraType::Wire)) << slot;
        EXPECT_EQ(presentation->GetCamera(static_cast<CameraType>(slot)), nullptr);
    }
}

TEST_F(CameraTest, SwitchingToTheActiveCameraRestartsItOnlyWhenForced) {
    PresentationDirector* const presentation = MakePresentationDirector();
    presentation->SetActiveCamera(CameraType::GameplayFollowBehind, false);
    const auto* const counter = presentation->GetActiveCamera()->GetComponent<EnableCounter>();
    // The baseline is read after the first switch, which has already enabled the camera.
    const int enables = counter->enables;
    presentation->SetActiveCamera(CameraType::GameplayFollowBehind, false);
    EXPECT_EQ(counter->enables, enables);
    presentation->SetActiveCamera(CameraType::GameplayFollowBehind, true);
    // Exactly one more enabling: the forced switch turns the object off and on once, and the
    // active count below shows that it ends switched on.
    EXPECT_EQ(counter->enables, enables + 1);
    EXPECT_EQ(ActiveCameraObjects(*presentation), 1);
}

TEST_F(CameraTest, TheCamerasMadeFromTheTemplatesGoWithTheDirector) {
    PresentationDirector* const presentation = MakePresentationDirector();
    // A Ref turns false once its object is destroyed, so it can be tested afterwards where a raw
    // pointer would dangle.
    const Engine::Ref<Engine::Camera> wire = presentation->GetCamera(CameraType::Wire);
    Engine::Destroy(presentation->GetGameObject());
    driver.RunFrames(1);
    EXPECT_FALSE(wire);
    EXPECT_EQ(PresentationDirector::GetPresentationDirectorInstance(), nullptr);
}

TEST_F(CameraTest, ATunnelControllerCameraTakesTheTunnelSlot) {
    GameObject* const tunnelObject = GameObject::Create("Tunnel");
    // The tunnel and its camera are set up before the presentation director starts, so that they
    // are there to be found when it fills its slots.
    auto* const tunnel = tunnelObject->AddComponent<TunnelController>();
    Engine::Camera* const tunnelCamera = GameObject::Create("TunnelCamera")->AddComponent<Engine::Camera>();
    tunnel->TunnelCamera = tunnelCamera;
    PresentationDirector* const presentation = MakePresentationDirector();
    // AllCameras leaves out switched-off cameras: the tunnel camera still exists at this point,
    // yet the count is zero.
    EXPECT_EQ(Engine::Camera::AllCameras().size(), 0u);  // the template's stand-in is gone, not left drawing
    EXPECT_EQ(presentation->GetCamera(CameraType::Tunnel), tunnelCamera);
    EXPECT_FALSE(tunnelCamera->GetGameObject()->ActiveSelf());
    const Engine::Ref<Engine::Camera> kept = tunnelCamera;
    Engine::Destroy(presentation->GetGameObject());
    driver.RunFrames(1);
    EXPECT_TRUE(kept);  // the scene's own camera stays with the scene
}

TEST_F(CameraTest, AHeightChangeWaitsForACameraThatCanTakeIt) {
    PresentationDirector* const presentation = MakePresentationDirector();
    // The option is changed while the follow camera is off. Its own height must stay at Medium
    // through the two frames that follow.
    Options().CameraHeight = CameraHeight::High;
    presentation->SetActiveCamera(CameraType::SideLineLeft, true);
    driver.RunFrames(2);
    auto* const follow = presentation->GetCamera(CameraType::GameplayFollowBehind)->GetComponent<CameraFollow>();
    EXPECT_EQ(follow->Height, CameraHeight::Medium);
    presentation->SetActiveCamera(CameraType::GameplayFollowBehind, true);
    // No frame runs between the switch and this check, so the waiting height has to be applied
    // inside SetActiveCamera itself.
    EXPECT_EQ(follow->Height, CameraHeight::High);
    // The pause overlay's change is picked up the next frame.
    Options().CameraHeight = CameraHeight::Low;
    driver.RunFrames(1);
    EXPECT_EQ(follow->Height, CameraHeight::Low);
}

// A presentation tree of one replay switch, with its shared variables.
class ReplaySwitchTest : public CameraTest {
protected:
    // The switch alone as the root (restarted when it completes), or repeated under a repeater.
    BT::BehaviorTree* Tree(const std::string& cameras, const bool repeated = false) {
        // The cameras argument is pasted in unquoted, so it must be a complete JSON array of
        // camera names. The lone switch gets ForceReset true. The repeated one gets false, so
        // picking the same camera again does not restart it.
        const std::string text = R"({
          "variables": [
            {"name": "PresentationDirector", "type": "RugbyBase.SharedPresentationDirector"},
            {"name": "Manual", "type": "BT.SharedBool"},
            {"name": "Index", "type": "BT.SharedInt"}
          ],
          "root": )" + std::string(repeated ? R"({"type": "BT.Repeater", "fields": {"RepeatForever": true}, "children": [)" : "") +
                                 R"({"type": "RugbyBase.SwitchToReplayCamera", "fields": {
            "PresentationDirectorInstance": {"var": "PresentationDirector"}, "CamerasToSwitchTo": )" +
                                 cameras + R"(,
            "ForceReset": )" + (repeated ? "false" : "true") +
                                 R"(, "ManualSelect": {"var": "Manual"}, "ManualCameraIndex": {"var": "Index"}}})" +
                                 (repeated ? "]}" : "") + "}";
        const auto asset = BT::ExternalBehaviorTree::FromText("replay switch", text);
        EXPECT_TRUE(asset->Init()) << asset->Error();
        auto* const tree = presentation->GetGameObject()->AddComponent<BT::BehaviorTree>();
        // The tree stays off while its asset and variables are set, so the switch cannot run
        // before PresentationDirector is bound. Enabling it has to come last.
        tree->SetEnabled(false);
        // With a single task as the root, the tree finishes as soon as the switch has run.
        // Restarting it lets a later frame pick up changed variables or a moved ball.
        tree->SetRestartWhenComplete(true);
        tree->SetExternalBehavior(asset);
        tree->SetVariable("PresentationDirector", Engine::Ref<PresentationDirector>(presentation));
        tree->SetEnabled(true);
        return tree;
    }
    // Member initialisers run after the CameraTest constructor, so the stage and the director this
    // call needs are already there.
    PresentationDirector* presentation = MakePresentationDirector();
};

TEST_F(ReplaySwitchTest, TheNearestReplayCameraWinsAndATieKeepsTheOneListedFirst) {
    Ball({-10.0f, 0.0f, 0.0f});  // the side-line cameras stand level with it, 30 m away
    // GoalFixedLeft comes first but has no camera behind it, so an empty slot must be passed over
    // and not chosen or measured.
    BT::BehaviorTree* const tree = Tree(R"(["GoalFixedLeft", "SideLineRight", "SideLineLeft", "Wire"])");
    driver.RunFrames(1);
    // The wire stands 15 m from the ball: nearer than either side-line camera.
    EXPECT_EQ(presentation->GetActiveCamera(), presentation->GetCamera(CameraType::Wire));
    // The first tree is switched off before the second is added to the same object. Otherwise both
    // would choose a camera and the result would depend on their order.
    tree->SetEnabled(false);
    // The right camera is listed first here, so the tie has to be settled by list order and not by
    // the order of the slots.
    Tree(R"(["SideLineRight", "SideLineLeft"])");  // two cameras standing in the same place
    driver.RunFrames(1);
    EXPECT_EQ(presentation->GetActiveCamera(), presentation->GetCamera(CameraType::SideLineRight));
}

TEST_F(ReplaySwitchTest, AManualIndexOutsideTheListSelectsTheFirstAndIsWrittenBack) {
    // Two entries make 0 and 1 the valid indices. The loop tries the first value past the end, one
    // well past it and a negative one.
    BT::BehaviorTree* const tree = Tree(R"(["SideLineLeft", "Wire"])");
    tree->SetVariable("Manual", true);
    for (const int index : {2, 7, -3}) {
        tree->SetVariable("Index", index);
        // Starting from Wire each time means that arriving at SideLineLeft is a real switch and
        // not left over from the previous pass.
        presentation->SetActiveCamera(CameraType::Wire, false);
        driver.RunFrames(1);
        EXPECT_EQ(presentation->GetActiveCamera(), presentation->GetCamera(CameraType::SideLineLeft)) << index;
        // The corrected index goes back into the shared variable, so whoever steps through the
        // cameras next counts on from 0 and not from the bad value.
        EXPECT_EQ(tree->GetVariable<int32_t>("Index").Value(), 0) << index;
    }
    tree->SetVariable("Index", 1);
    driver.RunFrames(1);
    EXPECT_EQ(presentation->GetActiveCamera(), presentation->GetCamera(CameraType::Wire));
}

TEST_F(ReplaySwitchTest, AnEmptyListSwitchesNothing) {
    presentation->SetActiveCamera(CameraType::Wire, false);
    BT::BehaviorTree* const tree = Tree("[]");
    // Manual selection matters most here: falling back to the first entry, as for a bad index,
    // would read past the end of an empty list.
    for (const bool manual : {false, true}) {
        tree->SetVariable("Manual", manual);
        driver.RunFrames(1);
        EXPECT_EQ(presentation->GetActiveCamera(), presentation->GetCamera(CameraType::Wire));
    }
}

TEST_F(ReplaySwitchTest, ASteadyFrameOfCamerasAndTheirSwitchingAllocatesNothing) {
    if (!::Testing::CountsAllocations()) GTEST_SKIP() << "allocations are not counted under AddressSanitizer";
    // The repeater keeps one tree running in place of restarting it, and the unforced switch
    // leaves the current camera on while it remains the nearest.
    Tree(R"(["SideLineLeft", "SideLineRight", "Wire", "GameplayFollowSideOn"])", true);  // re-picked every frame
    driver.RunFrames(10);  // warmed up: the tree has started, the camera has snapped
    // A frame that switches camera switches objects on and off; every other frame is steady.
    long steadyAllocations = 0;
    int steadyFrames = 0;
    int switches = 0;
    for (int i = 0; i < 120; ++i) {
        // The ball swings up to 30 m either side of the centre line while z climbs from -30 to
        // 29.5, so the nearest camera has to change on the way.
        Ball({std::sin(static_cast<float>(i) * 0.05f) * 30.0f, 1.0f, static_cast<float>(i) * 0.5f - 30.0f});
        const Engine::Camera* const shown = presentation->GetActiveCamera();
        // Read after the ball is moved and just before the frame, so only the frame's own
        // allocations are counted.
        const long before = ::Testing::Allocations();
        driver.RunFrames(1);
        if (presentation->GetActiveCamera() != shown) {
            ++switches;
            continue;
        }
        ++steadyFrames;
        steadyAllocations += ::Testing::Allocations() - before;
    }
    EXPECT_GT(switches, 0);  // the nearest camera changed as the ball crossed the pitch
    // More than 100 steady frames out of 120 allows at most 19 switches. This keeps the zero below
    // from resting on a handful of frames.
    EXPECT_GT(steadyFrames, 100);
    EXPECT_EQ(steadyAllocations, 0);
}

// ---- [Gameplay cameras]

TEST_F(CameraTest, TheFollowCameraEasesByDeltaTimeTimesRigidityAndSnapsAfterEnabling) {
    CameraFollow* const follow = MakeCamera<CameraFollow>();
    // Entry 1 is the setup for Medium, the height the camera starts with. The test changes that
    // entry and leaves Height alone.
    follow->HeightSetups[1].PositionOffset = {0.0f, 5.0f, -10.0f};
    // A wide margin keeps the touch-line clamp out of the way, so only the easing decides the
    // positions below.
    follow->HeightSetups[1].TouchLineClampOffset = 100.0f;
    // Possession for the user's side selects PositionOffset. Without it the defending offset would
    // apply.
    stage.match->SetPossessionTeam(home);
    Engine::Transform& transform = *follow->GetTransform();
    follow->UpdateFollow(0.1f);  // the first update after enabling lands on the target
    ExpectNear(transform.Position(), {0.0f, 5.0f, -10.0f});
    EXPECT_FLOAT_EQ(follow->GetCamera()->FieldOfView(), 45.0f);
    Ball({10.0f, 0.0f, 0.0f});
    follow->UpdateFollow(0.1f);  // 0.1 s × 4 per second: 40 % of the way
    ExpectNear(transform.Position(), {4.0f, 5.0f, -10.0f});
    follow->UpdateFollow(0.5f);  // clamp01(2): all the way
    ExpectNear(transform.Position(), {10.0f, 5.0f, -10.0f});
    Ball({0.0f, 0.0f, 0.0f});
    // Switching the object off and on arms the snap again. Easing for 0.01 s would cover only 4 %
    // and leave x at 9.6, so landing on 0 can only be the snap.
    follow->GetGameObject()->SetActive(false);
    follow->GetGameObject()->SetActive(true);
    follow->UpdateFollow(0.01f);
    ExpectNear(transform.Position(), {0.0f, 5.0f, -10.0f});
}

TEST_F(CameraTest, TheFollowCameraMirrorsItsOffsetsByHeadingAndPicksThemByPossession) {
    CameraFollow* const follow = MakeCamera<CameraFollow>();
    CameraFollow::CameraHeightSetup& setup = follow->HeightSetups[1];
    setup.PositionOffset = {1.0f, 4.0f, -10.0f};
    setup.PositionOffsetDefending = {-1.0f, 6.0f, -15.0f};
    setup.LookAtOffset = {0.0f, 0.0f, 5.0f};
    struct Case {
        float heading;
        bool userHasBall;
        Vector3 offset;
    };
    // The heading flips only the z part of an offset, and x and y stay as they are: {1, 4, -10}
    // becomes {1, 4, 10} for heading -1. Possession picks which of the two offsets is used.
    for (const Case c : {Case{1.0f, true, {1.0f, 4.0f, -10.0f}}, Case{-1.0f, true, {1.0f, 4.0f, 10.0f}},
                         Case{1.0f, false, {-1.0f, 6.0f, -15.0f}}, Case{-1.0f, false, {-1.0f, 6.0f, 15.0f}}}) {
        // Only the home heading changes, even in the cases where the other side has the ball,
        // because the view is always set by the user's side.
        home->TeamHeading = {0.0f, c.heading};
        stage.match->SetPossessionTeam(c.userHasBall ? Engine::Ref<Team>(home) : Engine::Ref<Team>(away));
        Vector3 offset;
        Vector3 position;
        Quaternion rotation;
        ASSERT_TRUE(follow->GetFollowTransform(offset, position, rotation));
        ExpectNear(offset, c.offset);
        ExpectNear(position, c.offset);  // the ball is on the centre spot
        // Always looking ahead of the ball in the direction of play.
        const Vector3 lookAt = Vector3(0.0f, 0.0f, 5.0f * c.heading) - position;
        ExpectNear(rotation * Vector3::forward, lookAt.Normalized());
    }
}

TEST_F(CameraTest, TheFollowCameraFramesRucksMaulsAndScrumsAtGroundLevelButLineoutsByTheBall) {
    CameraFollow* const follow = MakeCamera<CameraFollow>();
    // With the floor lock the ball's height of 2 is left out, so y is 5 in each case and not 7.
    follow->LockToFloor = true;
    follow->HeightSetups[1].PositionOffset = {0.0f, 5.0f, -10.0f};
    stage.match->SetPossessionTeam(home);
    const auto breakdown = std::make_shared<Testing::BreakdownStandIn>();
    // The second part is world z. A camera 10 m back from 20 stands at z 10, while one 10 m back
    // from the ball at z 4 stands at -6.
    breakdown->CurrentPosition = {8.0f, 20.0f};
    Ball({3.0f, 2.0f, 4.0f});
    struct Case {
        Match::MatchState state;
        Vector3 position;
    };
    for (const Case c : {Case{Match::MatchState::Ruck, {8.0f, 5.0f, 10.0f}}, Case{Match::MatchState::Maul, {8.0f, 5.0f, 10.0f}},
                         Case{Match::MatchState::Scrum, {8.0f, 5.0f, 10.0f}},
                         Case{Match::MatchState::Lineout, {3.0f, 5.0f, -6.0f}},
                         Case{Match::MatchState::OpenPlay, {3.0f, 5.0f, -6.0f}}}) {
        // Restart states are entered through their own set-up call, which also needs the side that
        // restarts. The others are plain transitions.
        if (MatchExtensions::IsRestartOfPlayState(c.state)) {
            stage.match->SetupRestartOfPlayState(c.state, {}, home);
        } else {
            stage.match->TransitionToState(c.state);
        }
        ASSERT_EQ(stage.match->State(), c.state);
        // The breakdown is set for every case, including lineout and open play. It is therefore
        // the match state, and not the presence of a breakdown, that decides what the camera
        // frames.
        stage.match->CurrentBreakdown = breakdown;
        Vector3 offset;
        Vector3 position;
        Quaternion rotation;
        ASSERT_TRUE(follow->GetFollowTransform(offset, position, rotation));
        ExpectNear(position, c.position);
    }
}

TEST_F(CameraTest, NearACornerTheFollowCameraIsClampedButKeepsItsUnclampedAim) {
    CameraFollow* const follow = MakeCamera<CameraFollow>();
    CameraFollow::CameraHeightSetup& setup = follow->HeightSetups[1];
    // With the ball at (34, 0, 58) this offset asks for (44, 5, 68), beyond both limits. The
    // clamps bring it to (37, 5, 63), and the height is untouched.
    setup.PositionOffset = {10.0f, 5.0f, 10.0f};
    setup.TouchLineClampOffset = 2.0f;
    setup.DefensiveDeadLineClampOffset = 1.0f;
    setup.OffensiveDeadLineClampOffset = 3.0f;
    stage.match->SetPossessionTeam(home);
    // The limits are the pitch half-size plus a margin: 35 + 2 for touch, 60 + 1 behind the
    // defended end and 60 + 3 behind the attacked end.
    EXPECT_FLOAT_EQ(follow->TouchLineMaximum(), 37.0f);
    EXPECT_FLOAT_EQ(follow->DeadLineMinimum(), -61.0f);
    EXPECT_FLOAT_EQ(follow->DeadLineMaximum(), 63.0f);
    home->TeamHeading = {0.0f, -1.0f};  // the ends swap with the direction of play
    EXPECT_FLOAT_EQ(follow->DeadLineMinimum(), -63.0f);
    EXPECT_FLOAT_EQ(follow->DeadLineMaximum(), 61.0f);
    home->TeamHeading = {0.0f, 1.0f};
    Ball({34.0f, 0.0f, 58.0f});
    follow->UpdateFollow(0.1f);
    ExpectNear(follow->GetTransform()->Position(), {37.0f, 5.0f, 63.0f});
    // The aim is taken from the unclamped point, giving the direction (-10, -5, -10). Aiming from
    // the clamped place would give (-3, -5, -5) and turn the view near the corner.
    const Vector3 aim = (Vector3(34.0f, 0.0f, 58.0f) - Vector3(44.0f, 5.0f, 68.0f)).Normalized();
    ExpectNear(follow->GetTransform()->Forward(), aim);
}

TEST_F(CameraTest, TheSideOnCameraTakesItsPresetsAndEasesEvenOnItsFirstFrame) {
    CameraSideOn* const sideOn = MakeCamera<CameraSideOn>();
    struct Case {
        CameraHeight height;
        float y;
    };
    for (const Case c : {Case{CameraHeight::Low, 3.5f}, Case{CameraHeight::Medium, 7.0f}, Case{CameraHeight::High, 15.0f}}) {
        sideOn->SetHeight(c.height);
        EXPECT_FLOAT_EQ(sideOn->PositionOffset().y, c.y);
    }
    // The cast makes a value with no preset. The offset keeps the 15 left by High, the last case
    // of the loop.
    sideOn->SetHeight(static_cast<CameraHeight>(7));  // outside the table: only the height fields
    EXPECT_FLOAT_EQ(sideOn->PositionOffset().y, 15.0f);
    // Written straight to the field, without SetHeight. The update has to notice the change and
    // load the 3.5 m preset before it moves the camera.
    sideOn->Height = CameraHeight::Low;  // picked up in the same update
    Ball({5.0f, 1.0f, 20.0f});
    sideOn->UpdateFollow(0.1f);
    // The camera starts at the origin and covers 0.1 × 4 = 40 % of the way, reaching (-16, 1.4,
    // 8). The target's x is -40 whatever the ball's x, and its z follows the ball.
    ExpectNear(sideOn->GetTransform()->Position(), Vector3(-40.0f, 3.5f, 20.0f) * 0.4f);
    sideOn->UpdateFollow(1.0f);
    ExpectNear(sideOn->GetTransform()->Position(), {-40.0f, 3.5f, 20.0f});
    // From (-40, 3.5, 20) to the ball at (5, 1, 20) is 45 across and 2.5 down, so the square is
    // 2031.25.
    EXPECT_NEAR(sideOn->SquareMagnitudeToTarget(), 45.0f * 45.0f + 2.5f * 2.5f, 1e-2f);
}

// ---- [Broadcast and conversion cameras]

TEST_F(CameraTest, TheSideLineCameraZoomsFrom45To15DegreesOver20To40Metres) {
    CameraSideLine* const sideLine = MakeCamera<CameraSideLine>();
    struct Case {
        float ballX;
        float fov;
    };
    // The camera stands at x = -40, level with the ball.
    for (const Case c : {Case{-30.0f, 45.0f}, Case{-20.0f, 45.0f}, Case{-10.0f, 30.0f}, Case{0.0f, 15.0f}, Case{30.0f, 15.0f}}) {
        // At x = -10 the ball is 30 m away, halfway through the zoom range, which gives 30
        // degrees. Ball and camera differ in height by 0.5 m. Counting that would shift the angle
        // by about 0.006, beyond the tolerance, so only the ground distance matters.
        Ball({c.ballX, 3.0f, 25.0f});
        Vector3 position;
        Quaternion rotation;
        float fov = 0.0f;
        ASSERT_TRUE(sideLine->GetFollowTransform(position, rotation, fov));
        EXPECT_NEAR(fov, c.fov, 1e-4f) << c.ballX;
        ExpectNear(position, {-40.0f, 2.5f, 25.0f});
    }
    // With a fixed place along the pitch the distance along it counts too.
    sideLine->UseFixedZ = true;
    // The ball is level with the camera in x, so the whole 30 m comes from the distance along the
    // pitch.
    Ball({-40.0f, 0.0f, 30.0f});
    Vector3 position;
    Quaternion rotation;
    float fov = 0.0f;
    ASSERT_TRUE(sideLine->GetFollowTransform(position, rotation, fov));
    EXPECT_NEAR(fov, 30.0f, 1e-4f);
}

TEST_F(CameraTest, TheWireCameraKeepsFifteenMetresFromTheBall) {
    CameraWire* const wire = MakeCamera<CameraWire>();
    struct Case {
        Vector3 ball;
        Vector3 position;
    };
    // (0, 0, 50): the scaled point (0, 10, 40) is 14.14 m away, pushed out along the same line.
    const float s = 15.0f / std::sqrt(200.0f);
    // The wire point is 0.3 of the ball's x, 10 m up and 0.8 of its z. Over the centre spot that
    // is only 10 m away, so it is pushed up to 15. For (30, 0, 100) it is about 30.7 m away and
    // stays where it is.
    for (const Case c : {Case{{0.0f, 0.0f, 0.0f}, {0.0f, 15.0f, 0.0f}}, Case{{0.0f, 0.0f, 50.0f}, {0.0f, 10.0f * s, 50.0f - 10.0f * s}},
                         Case{{30.0f, 0.0f, 100.0f}, {9.0f, 10.0f, 80.0f}}}) {
        Ball(c.ball);
        Vector3 position;
        Quaternion rotation;
        ASSERT_TRUE(wire->GetFollowTransform(position, rotation));
        ExpectNear(position, c.position);
        EXPECT_GE((position - c.ball).Magnitude(), 15.0f - 1e-4f);
    }
}

TEST_F(CameraTest, TheGoalCameraJumpsToItsPlaceAndOnlyTurnsSmoothly) {
    CameraGoalFixed* const goal = MakeCamera<CameraGoalFixed>();
    goal->UpdateFollow(0.1f);
    // The turn is measured from this rotation, so the test does not depend on how the camera faced
    // before its first update.
    const Quaternion first = goal->GetTransform()->Rotation();
    Ball({20.0f, 0.0f, 0.0f});
    goal->UpdateFollow(0.1f);
    ExpectNear(goal->GetTransform()->Position(), {0.0f, 10.0f, -60.0f});
    // The direction from the camera's place at (0, 10, -60) to the moved ball.
    const Quaternion wanted = Quaternion::LookRotation(Vector3(20.0f, -10.0f, 60.0f));
    // One step of 0.1 s turns the camera 40 % of the angle, while the position checked above is
    // already exact.
    EXPECT_NEAR(Quaternion::Angle(first, goal->GetTransform()->Rotation()), 0.4f * Quaternion::Angle(first, wanted), 0.05f);
}

TEST_F(CameraTest, TheConversionCameraRisesAndAimsLowerInsideThe22) {
    CameraConversion* const conversion = MakeCamera<CameraConversion>();
    stage.match->SetPossessionTeam(home);  // attacking +z: the 22 is at z 28, the try line at 50
    struct Case {
        float ballZ;
        float cameraY;
        float goalY;
    };
    // Attacking +z, a ball at z 38 is inside the 22, so the camera stands 1 m higher and aims 1 m
    // lower. The last case is exactly on the line and counts as outside.
    for (const Case c : {Case{38.0f, 2.8f, 4.0f}, Case{10.0f, 1.8f, 5.0f}, Case{28.0f, 1.8f, 5.0f}}) {
        Ball({10.0f, 0.0f, c.ballZ});
        Vector3 goal;
        ASSERT_TRUE(conversion->GetTargetGoalPosition(*home, goal));
        ExpectNear(goal, {0.0f, c.goalY, 50.0f});
        // Enabling the object is what places the camera, so it is switched off and on after each
        // move of the ball.
        conversion->GetGameObject()->SetActive(false);
        conversion->GetGameObject()->SetActive(true);  // places itself at once
        const Vector3 position = conversion->GetTransform()->Position();
        EXPECT_NEAR(position.y, c.cameraY, 1e-4f) << c.ballZ;
        // Behind the ball on the line from the goal point, 10 m back.
        const Vector3 away = (Vector3(10.0f, 0.0f, c.ballZ) - goal).Normalized() * 10.0f;
        // For the ball at (10, 0, 10) the line from (0, 5, 50) puts the camera near x 12.4 and z
        // 0.4. The line's y is not used, as the height has its own rule. The local away hides the
        // fixture's team of that name inside this loop.
        EXPECT_NEAR(position.x, 10.0f + away.x, 1e-4f);
        EXPECT_NEAR(position.z, c.ballZ + away.z, 1e-4f);
    }
}

TEST_F(CameraTest, TheConversionZoomRunsWhileTheBallFliesDecaysWhenLooseAndStaysPositive) {
    CameraConversion* const conversion = MakeCamera<CameraConversion>();
    stage.match->SetPossessionTeam(home);
    Ball({0.0f, 0.0f, 20.0f});
    conversion->GetGameObject()->SetActive(false);
    conversion->GetGameObject()->SetActive(true);
    stage.ball->SetBallMode(Ball::Mode::Kicked);
    conversion->UpdateConversion(0.5f);  // the kick is seen; the zoom starts next frame
    EXPECT_FLOAT_EQ(conversion->CurrentFOV(), 45.0f);
    conversion->UpdateConversion(0.5f);
    // Half a second at 2 degrees per second takes one degree off.
    EXPECT_FLOAT_EQ(conversion->CurrentFOV(), 44.0f);
    EXPECT_FLOAT_EQ(conversion->CurrentDeltaFOV(), 2.0f);
    stage.ball->SetBallMode(Ball::Mode::Loose);
    conversion->UpdateConversion(0.5f);
    // The rate decays before it is applied: it falls from 2 to 1.8 first, and half a second at 1.8
    // takes the angle from 44 to 43.1.
    EXPECT_FLOAT_EQ(conversion->CurrentDeltaFOV(), 1.8f);
    EXPECT_FLOAT_EQ(conversion->CurrentFOV(), 43.1f);
    conversion->DeltaFOVDamping = 1.0f;
    // A hundred seconds at 1.8 degrees per second would take 43.1 far below zero, so the result
    // has to come from the lower limit.
    for (int i = 0; i < 100; ++i) conversion->UpdateConversion(1.0f);
    EXPECT_FLOAT_EQ(conversion->CurrentFOV(), CameraConversion::kMinimumFOV);
    EXPECT_GT(conversion->GetCamera()->FieldOfView(), 0.0f);
}

TEST_F(CameraTest, AWatchedMatchIsFramedForTheHomeSideAndAMatchWithoutBallOrSidesHolds) {
    CameraFollow* const follow = MakeCamera<CameraFollow>();
    // No side is given possession in this test, so the camera uses its defending offset.
    follow->HeightSetups[1].PositionOffsetDefending = {0.0f, 5.0f, -10.0f};
    CameraWire* const wire = MakeCamera<CameraWire>();
    home->GetComponent<FakeTeamAI>()->User = false;  // both sides on the computer
    home->TeamHeading = {0.0f, -1.0f};
    driver.RunFrames(1);
    // Read after the frame has run, so the expected places follow wherever the ball is then and
    // don't assume the centre spot.
    const Vector3 ball = stage.ball->EffectivePosition();
    const Vector3 framed = ball + Vector3(0.0f, 5.0f, 10.0f);  // behind the home side's play
    const Vector3 wired = ball + Vector3(0.0f, 15.0f, 0.0f);
    ExpectNear(follow->GetTransform()->Position(), framed);
    ExpectNear(wire->GetTransform()->Position(), wired);

    // A side without its AI yet (a match still being set up), or no ball: the cameras keep their pose.
    away->GetComponent<FakeTeamAI>()->SetEnabled(false);
    away->TeamAI = nullptr;
    // The ball is moved so that a camera still following it would give itself away.
    Ball({10.0f, 0.0f, 10.0f});
    driver.RunFrames(1);
    ExpectNear(follow->GetTransform()->Position(), framed);
    // The AI is put back so that the next frame tests the missing ball alone.
    away->TeamAI = away->GetComponent<FakeTeamAI>();
    // The type is written with its namespace because the fixture's Ball() method hides the class
    // name here.
    stage.match->SetBall(Engine::Ref<RugbyBase::Ball>(), nullptr);
    driver.RunFrames(1);
    ExpectNear(follow->GetTransform()->Position(), framed);
    // The ball has moved since this pose was taken, so the wire camera must also have held still
    // in the frame when a side had no AI.
    ExpectNear(wire->GetTransform()->Position(), wired);
}

}  // namespace
}  // namespace RugbyBase
