// Scripted camera moves: Bezier arc length and its inversion, the drone's eased moves and
// sway, and the tunnel and drone tasks of the presentation tree.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "behavior/BehaviorTree.h"
#include "behavior/ExternalBehaviorTree.h"
#include "engine/Engine.h"
#include "engine/PerlinNoise.h"
#include "match/Director.h"
#include "match/Match.h"
#include "match/MatchData.h"
#include "players/Team.h"
#include "presentation/PresentationTestSupport.h"
#include "presentation/CameraDrone.h"
#include "presentation/CeremonyGeometry.h"
#include "presentation/PresentationDirector.h"
#include "presentation/PresentationTasks.h"
#include "render/Camera.h"

namespace RugbyBase {
namespace {

using Engine::GameObject;
using Engine::Quaternion;
using Engine::Vector3;

using Testing::ExpectNear;

// Fixture for the path and drone tests. Path and Drone only build scene objects; the shared driver
// makes time pass, so each test decides how many 0.25 s frames its components see.
class DroneTest : public Testing::FreshEngineTest {
protected:
    // Builds a path whose four points are child objects, in the order start, first control, second
    // control, end, then runs one frame so that it comes back already measured. That frame also
    // advances every other object alive at the time, so a test that times a drone creates its path
    // first. A delta of 0 is the default, for tests that need no equal-distance positions.
    BezierCurvePath* Path(const Vector3& p0, const Vector3& p1, const Vector3& p2, const Vector3& p3,
                          const float delta = 0.0f) {
        GameObject* const object = GameObject::Create("Path");
        auto* const path = object->AddComponent<BezierCurvePath>();
        const auto point = [object](const Vector3& at) {
            GameObject* const p = GameObject::Create("Point", object);
            p->AddComponent<BezierCurvePoint>();
            p->GetTransform()->SetPosition(at);
            return p->GetTransform();
        };
        path->startPoint = point(p0);
        path->controlPointStart = point(p1);
        path->controlPointEnd = point(p2);
        path->endPoint = point(p3);
        // Must be set before the frame below: the path works out its length and equal-distance
        // positions once, in Start, and a later change of the step would not be picked up.
        path->precalcDistanceDelta = delta;
        driver.RunFrames(1);  // Start: length and equal-distance positions
        return path;
    }

    CameraDrone* Drone() { return GameObject::Create("Drone")->AddComponent<CameraDrone>(); }

    // A quarter second is exact in binary, so frame times add up without rounding: 2 frames are
    // 0.5 s and 8 frames are exactly 2 s.
    Engine::HeadlessDriver driver{0.25f};
};

// The parabola x = 2t, y = 4t(1 - t) as a cubic: its length has a closed form.
constexpr float kParabolaLength = 2.9578857f;  // (1/4)(4√20/2 + 2 ln((4 + √20) / 2))

// Checks length and inversion against a curve with a known answer, then against a straight line
// where both are trivial.
TEST_F(DroneTest, SimpsonsRuleMeasuresTheCurveAndNewtonInvertsIt) {
    // The control points come from raising the quadratic (0,0), (1,2), (2,0) to a cubic: each lies
    // two thirds of the way from an end to the middle point, so 2/3 of (1,2) gives (2/3, 4/3), and
    // the other side mirrors it to (4/3, 4/3).
    BezierCurvePath* const parabola =
        Path({0, 0, 0}, {2.0f / 3.0f, 4.0f / 3.0f, 0}, {4.0f / 3.0f, 4.0f / 3.0f, 0}, {2, 0, 0});
    EXPECT_NEAR(parabola->TotalLength(), kParabolaLength, 1e-4f);
    // The parabola is symmetric about t = 0.5, so half its length must fall at exactly half the
    // parameter, although speed varies along the curve.
    EXPECT_NEAR(parabola->FindTValue(kParabolaLength / 2.0f, parabola->TotalLength()), 0.5f, 1e-4f);
    // For other distances there is no simple t to compare with, so the test goes round: the t
    // found for d is measured again from 0 and must give d back. Each d stays below the total of
    // about 2.958.
    for (const float d : {0.3f, 1.0f, 2.5f}) {
        const float t = parabola->FindTValue(d, parabola->TotalLength());
        EXPECT_NEAR(parabola->GetLengthSimpsons(0.0f, t), d, 1e-3f) << d;
    }
    // A straight path with its control points at the thirds: length |P3 - P0|, t = d / L at once.
    BezierCurvePath* const line = Path({0, 0, 0}, {1, 2, 2}, {2, 4, 4}, {3, 6, 6});
    // The derivative is 3 × (1, 2, 2) at any t, with magnitude 9, so the integrand is flat and
    // Simpson's rule has no error beyond rounding.
    EXPECT_NEAR(line->TotalLength(), 9.0f, 1e-4f);
    EXPECT_NEAR(line->FindTValue(3.0f, 9.0f), 1.0f / 3.0f, 1e-5f);
}

// GetPositionAtTime follows a polyline of 50 segments, with vertices every 0.02 in t. The test
// takes one point on a vertex, one between two vertices, and then parameters at and past the end.
TEST_F(DroneTest, TheCurveIsDrawnAsFiftySegmentsAndIsExactFromItsEndOn) {
    BezierCurvePath* const path = Path({0, 0, 0}, {0, 10, 0}, {10, 10, 0}, {10, 0, 5});
    // 0.5 is vertex 25 of 50, where the polyline touches the curve.
    ExpectNear(path->GetPositionAtTime(0.5f), path->DeCasteljausAlgorithm(0.5f));
    // 0.51 is midway between the vertices 0.50 and 0.52, so the expected point is the middle of
    // their chord, not the point on the curve.
    const Vector3 chord = Vector3::Lerp(path->DeCasteljausAlgorithm(0.5f), path->DeCasteljausAlgorithm(0.52f), 0.5f);
    ExpectNear(path->GetPositionAtTime(0.51f), chord);
    // At 1 and beyond there is no segment to blend along, so the curve itself is evaluated; 1.25
    // continues the cubic past its last point.
    for (const float t : {1.0f, 1.25f}) ExpectNear(path->GetPositionAtTime(t), path->DeCasteljausAlgorithm(t));
    // The derivative against a central difference.
    const Vector3 slope = (path->DeCasteljausAlgorithm(0.301f) - path->DeCasteljausAlgorithm(0.299f)) * 500.0f;
    // The two samples are 0.002 apart, so dividing by that distance is the factor 500 above. The
    // same factor magnifies float rounding in the samples, hence the looser tolerance.
    ExpectNear(path->DeCasteljausAlgorithmDerivative(0.3f), slope, 1e-2f);
}

// Four equal points give a curve with zero length and zero slope everywhere, so each division by
// length or slope needs a defined outcome instead of NaN.
TEST_F(DroneTest, ACurveThatStandsStillGivesDefinedAnswers) {
    BezierCurvePath* const point = Path({1, 2, 3}, {1, 2, 3}, {1, 2, 3}, {1, 2, 3}, 0.5f);
    EXPECT_EQ(point->TotalLength(), 0.0f);
    // With a total length of 0 there is no ratio d / L to start from, and the answer stays at 0.
    EXPECT_EQ(point->FindTValue(1.0f, 0.0f), 0.0f);
    EXPECT_EQ(point->FindTValue(0.0f, 5.0f), 0.0f);  // no slope anywhere: Newton cannot step
    // The direction needs two equal-distance positions. This path has none, even though its step
    // of 0.5 asks for them, so the result is the zero vector.
    ExpectNear(point->GetCurveEndNormalisedDirection(), Vector3::zero);
    EXPECT_TRUE(point->DistancePositions().empty());
    // Equal-distance positions along a 9 m line every 4 m: 0, 4, 8; the end direction is the line's.
    BezierCurvePath* const line = Path({0, 0, 0}, {1, 2, 2}, {2, 4, 4}, {3, 6, 6}, 4.0f);
    ASSERT_EQ(line->DistancePositions().size(), 3u);
    // The third position is 8 m along a 9 m line, so it lies at 8/9 of (3, 6, 6). The last metre
    // is shorter than the step and gets no position of its own.
    ExpectNear(line->DistancePositions()[2], Vector3(3, 6, 6) * (8.0f / 9.0f), 1e-3f);
    ExpectNear(line->GetCurveEndNormalisedDirection(), Vector3(1, 2, 2) / 3.0f);
}

TEST_F(DroneTest, APrecalculationStepTooSmallForThePathIsWidenedToBoundedPoints) {
    // 1e-45 rounds to the smallest positive float, so it still counts as a step above zero, while
    // dividing 9 by it overflows to infinity.
    for (const float delta : {1e-30f, 1e-45f, 1e-6f}) {
        BezierCurvePath* const line = Path({0, 0, 0}, {1, 2, 2}, {2, 4, 4}, {3, 6, 6}, delta);
        EXPECT_GE(line->DistancePositions().size(), BezierCurvePath::kMaxPrecalcPoints) << delta;
        // One more than the limit is allowed because the position at distance 0 comes on top of
        // one per step, and rounding decides whether the last step still fits.
        EXPECT_LE(line->DistancePositions().size(), BezierCurvePath::kMaxPrecalcPoints + 1) << delta;
    }
    // A path too long to measure precalculates nothing.
    BezierCurvePath* const far = Path({0, 0, 0}, {1e30f, 0, 0}, {-1e30f, 0, 0}, {3e38f, 0, 0}, 0.5f);
    EXPECT_LE(far->DistancePositions().size(), BezierCurvePath::kMaxPrecalcPoints + 1);
}

// Tabulates each ease at points whose values are easy to work out by hand, including the two cases
// that fall back to linear.
TEST_F(DroneTest, TheEasesFollowTheirCurvesAndAnUnsetCurveIsLinear) {
    using E = CameraDrone::EaseType;
    struct Case {
        E type;
        float x;
        float eased;
    };
    // The quadratic values fit 2x² below one half and 1 - 2(1 - x)² above it: 2 × 0.0625 = 0.125
    // and 1 - 0.125 = 0.875. The cubic ones fit 4x³ and its mirror: 4 / 64 = 0.0625 and 0.9375. An
    // AnimationCurve ease without a curve, and the value 9 that names no ease, both return x
    // unchanged.
    for (const Case c : {Case{E::Linear, 0.25f, 0.25f}, Case{E::Quadratic, 0.25f, 0.125f}, Case{E::Quadratic, 0.75f, 0.875f},
                         Case{E::Cubic, 0.25f, 0.0625f}, Case{E::Cubic, 0.75f, 0.9375f}, Case{E::AnimationCurve, 0.3f, 0.3f},
                         Case{static_cast<E>(9), 0.3f, 0.3f}}) {
        EXPECT_NEAR(CameraDrone::GetEase(c.x, c.type), c.eased, 1e-6f) << static_cast<int>(c.type) << " " << c.x;
    }
    const Engine::AnimationCurve square({{0.0f, 0.0f}, {1.0f, 1.0f}});
    // Compared with the curve's own Evaluate, so the test does not depend on how the curve shapes
    // the stretch between its two keys.
    EXPECT_NEAR(CameraDrone::GetEase(0.5f, E::AnimationCurve, &square), square.Evaluate(0.5f), 1e-6f);
}

// Follows one movement from its start pose through a midpoint to the held end and back by Reset.
// Position is linear and rotation quadratic, so a mix-up of the two eases would show.
TEST_F(DroneTest, AMovementEasesItsSlerpAndHoldsItsEndPose) {
    CameraDrone* const drone = Drone();
    CameraMovementData move;
    move.StartPosition = {0, 0, 0};
    move.EndingPosition = {10, 0, 0};
    move.StartRotation = {0, 0, 0};
    move.EndingRotation = {0, 80, 0};
    move.RotationEase = CameraDrone::EaseType::Quadratic;
    move.MovementTime = 2.0f;
    ASSERT_TRUE(drone->PlayImmediateMovement(move));
    // Checked before any frame runs: starting a movement places the camera itself, so no frame is
    // drawn from the old pose.
    ExpectNear(drone->GetTransform()->Position(), {0, 0, 0});  // the start pose at once
    driver.RunFrames(2);  // 0.5 s of 2: position a quarter, rotation eased to an eighth
    ExpectNear(drone->GetTransform()->Position(), {2.5f, 0, 0});
    // Progress is 0.5 / 2 = 0.25, the quadratic ease makes it 2 × 0.25² = 0.125, and an eighth of
    // 80 degrees is 10.
    EXPECT_NEAR(drone->GetTransform()->EulerAngles().y, 10.0f, 1e-3f);
    driver.RunFrames(10);  // 3 s: held at the end since the second second
    // Twelve frames add up to 3 s, but the clock stops at the movement time, which keeps progress
    // at 1 and the end pose in place.
    EXPECT_FLOAT_EQ(drone->CurrentTime(), 2.0f);
    ExpectNear(drone->GetTransform()->Position(), {10, 0, 0});
    EXPECT_NEAR(drone->GetTransform()->EulerAngles().y, 80.0f, 1e-3f);
    drone->Reset();
    ExpectNear(drone->GetTransform()->Position(), {0, 0, 0});
}

// Progress is elapsed time over movement time, so 0 would divide by zero and a negative time would
// run backwards. Both must put the drone at the end pose after one frame.
TEST_F(DroneTest, AMovementOfNoTimeIsAtItsEndAndNeverNaN) {
    CameraDrone* const drone = Drone();
    CameraMovementData move;
    move.EndingPosition = {4, 5, 6};
    for (const float time : {0.0f, -1.0f}) {
        move.MovementTime = time;
        drone->PlayImmediateMovement(move);
        driver.RunFrames(1);
        ExpectNear(drone->GetTransform()->Position(), {4, 5, 6});
        EXPECT_TRUE(std::isfinite(drone->CurrentTime()));
    }
}

// With a path set, the path decides the position and the start and end positions stay at their
// defaults. The ease is linear, so two frames of a 1 s movement give t = 0.5 directly.
TEST_F(DroneTest, APathMovesTheDroneByTheEasedParameter) {
    BezierCurvePath* const path = Path({0, 0, 0}, {0, 10, 0}, {10, 10, 0}, {10, 0, 0});
    CameraDrone* const drone = Drone();
    drone->PredefinedMovements = drone->GetGameObject()->AddComponent<CameraMovementList>();
    CameraMovementData move;
    move.MovementName = "Arc";
    move.BezierPostionPath = path;
    move.MovementTime = 1.0f;
    drone->PredefinedMovements->MovementData.push_back(move);
    // A failed lookup must leave the drone as it was, which is why the next line expects no active
    // movement.
    EXPECT_FALSE(drone->PlayPredefinedMovement("arc"));  // names match exactly
    EXPECT_FALSE(drone->ActiveMovement().has_value());
    ASSERT_TRUE(drone->PlayPredefinedMovement("Arc"));
    driver.RunFrames(2);
    ExpectNear(drone->GetTransform()->Position(), path->GetPositionAtTime(0.5f));
}

// Samples about 74 s of sway in steps of 0.037 s and holds the angles to the bounds that follow
// from noise between 0 and 1.
TEST_F(DroneTest, TheSwayStaysWithinItsAmplitudesAndVanishesWithThem) {
    // Both start at the opposite end of the noise range, so the first sample replaces them.
    float lowest = 1.0f;
    float highest = 0.0f;
    for (int i = 0; i < 2000; ++i) {
        const float time = static_cast<float>(i) * 0.037f;
        const float noise = Engine::Mathf::PerlinNoise(0.0f, time);
        lowest = std::min(lowest, noise);
        highest = std::max(highest, noise);
        const Vector3 sway = HandheldSwayAngles(time, 0.8f, 2.0f, 1.0f);
        // (p - 0.5) × p for p in [0, 1] lies in [-1/16, 1/2]; the yaw's factors are two samples.
        EXPECT_GE(sway.x, -0.0625f - 1e-6f);
        EXPECT_LE(sway.x, 0.5f);
        // Two separate samples multiply here, so the yaw can take either sign up to half the
        // horizontal amount of 2.
        EXPECT_LE(std::fabs(sway.y), 0.5f * 2.0f);
        EXPECT_EQ(sway.z, 0.0f);
        const Quaternion none = CalculateHandheldSway(time, 0.8f, 0.0f, 0.0f);
        EXPECT_NEAR(Quaternion::Angle(none, Quaternion::identity), 0.0f, 1e-3f);
    }
    EXPECT_LT(lowest, 0.35f);  // the noise moves: a drift, not a constant
    EXPECT_GT(highest, 0.65f);
    // The same coordinates must give the same noise, so the sway depends on time alone and can be
    // repeated.
    EXPECT_EQ(Engine::Mathf::PerlinNoise(3.0f, 7.0f), Engine::Mathf::PerlinNoise(3.0f, 7.0f));
}

// A stage that only hands out its anthem controller.
class AnthemStage final : public IDirectorStage {
public:
    explicit AnthemStage(NationalAnthemController* const anthem) : anthem_(anthem) {}
    Engine::Ref<TunnelController> FindOrCreateTunnelController() override { return {}; }
    Engine::Ref<NationalAnthemController> FindOrCreateAnthemController() override { return anthem_; }
    void ControlTunnelGate(TunnelController*, bool) override {}
    std::vector<Engine::Component*> PlayerLogicTrees(const TeamRef&) const override { return {}; }
    Engine::Component* TeamAITree(const TeamRef&) const override { return nullptr; }
    void ClearPlayersReachedDestination(const TeamRef&) override {}
    bool AllPlayersReachedDestination(const TeamRef&, DirectorPlayerDestination) const override { return false; }
    void ResetAllPlayers(const TeamRef&, bool) override {}
    void SetTeamToTunnelLineup(const TeamRef&, TunnelController*) override {}
    void SetTeamFromTunnelToWarmup(const TeamRef&, DirectorPlayerDestination, TunnelController*,
                                   NationalAnthemController*, bool) override {}
    void SetTeamToWalkToAnthem(const TeamRef&, DirectorPlayerDestination, NationalAnthemController*) override {}
    void SetTeamToHaka(const TeamRef&, DirectorPlayerDestination, bool) override {}
    void SetTeamToPerformHaka(const TeamRef&, bool) override {}
    void SetTeamToJogOffPitch(const TeamRef&, DirectorPlayerDestination, TunnelController*) override {}
    void SetSkipPositionsToWarmup(const TeamRef&, TunnelController*, NationalAnthemController*, bool) override {}
    void SetSkipPositionsToAnthem(const TeamRef&, NationalAnthemController*) override {}
    void SetSkipPositionsToHaka(const TeamRef&, bool) override {}
    void SetSkipPositionsToTunnel(const TeamRef&, TunnelController*) override {}
    bool SkipPositionsAvailable(const TeamRef&) const override { return false; }
    void SetTeamToSkipPositions(const TeamRef&, bool, bool) override {}

private:
    // The only state: the controller passed in is handed back on every request, and nothing is
    // created.
    Engine::Ref<NationalAnthemController> anthem_;
};

// The drone tasks on a presentation director with a drone camera in the drone slot only.
class DroneTaskTest : public DroneTest {
protected:
    // Builds a presentation whose only filled camera slot is the drone's, so tasks for another
    // camera have nothing to show. The tasks are registered before any tree text names their
    // types.
    void SetUp() override {
        DroneTest::SetUp();
        RegisterPresentationBehavior();
        GameObject* const directorObject = GameObject::Create("Director");
        director = directorObject->AddComponent<Director>();
        director->DirectorData = std::make_shared<DirectorData>();
        presentation = GameObject::Create("Presentation")->AddComponent<PresentationDirector>();
        presentation->Object = director;
        // The slots are indexed by camera type, so the list gets its full size before one entry is
        // assigned.
        presentation->CameraTemplates.resize(kCameraTypeCount);
        presentation->CameraTemplates[static_cast<size_t>(CameraType::DroneCamera)] =
            Engine::ObjectTemplate<Engine::Camera>("Drone", [](GameObject& root) {
                auto* const camera = root.AddComponent<Engine::Camera>();
                auto* const drone = root.AddComponent<CameraDrone>();
                drone->PredefinedMovements = root.AddComponent<CameraMovementList>();
                CameraMovementData high;
                high.MovementName = "High";
                // Start and end are the same point, so the position can be checked without
                // counting how many frames the movement has run.
                high.StartPosition = high.EndingPosition = {0, 30, 0};
                drone->PredefinedMovements->MovementData.push_back(high);
                return camera;
            });
        driver.RunFrames(1);
    }

    // Runs one task as the root of a new tree and returns the tree's status after a single frame.
    // The node text must be a complete JSON object, as it is pasted in as the root.
    BT::TaskStatus Run(const std::string& node) {
        const std::string text = R"({"variables": [{"name": "PresentationDirector", "type": "RugbyBase.SharedPresentationDirector"}],
                                     "root": )" + node + "}";
        const auto asset = BT::ExternalBehaviorTree::FromText("drone", text);
        EXPECT_TRUE(asset->Init()) << asset->Error();
        auto* const tree = GameObject::Create("Tree")->AddComponent<BT::BehaviorTree>();
        // The tree stays disabled until its asset and variable are set; otherwise it could start
        // with an empty PresentationDirector.
        tree->SetEnabled(false);
        tree->SetExternalBehavior(asset);
        tree->SetVariable("PresentationDirector", Engine::Ref<PresentationDirector>(presentation));
        tree->SetEnabled(true);
        driver.RunFrames(1);
        return tree->Status();
    }

    // Call this only once the drone camera can be obtained, as the result is used directly.
    CameraDrone* DroneCamera() const { return presentation->GetCamera(CameraType::DroneCamera)->GetComponent<CameraDrone>(); }

    Director* director = nullptr;
    PresentationDirector* presentation = nullptr;
};

TEST_F(DroneTaskTest, TheDroneTasksPlayTheirMoveAndShowTheDroneAndFailWithoutOne) {
    // Shared by the nodes below, which paste it in and add their own fields and the closing
    // braces.
    const std::string fields = R"("PresentationDirectorInstance": {"var": "PresentationDirector"})";
    EXPECT_EQ(Run(R"({"type": "RugbyBase.DroneCameraPredefinedMovement", "fields": {)" + fields + R"(, "MovementName": "High"}})"),
              BT::TaskStatus::Success);
    EXPECT_EQ(presentation->GetActiveCamera(), presentation->GetCamera(CameraType::DroneCamera));
    ExpectNear(DroneCamera()->GetTransform()->Position(), {0, 30, 0});
    // An unknown name still shows the camera, which keeps its pose.
    EXPECT_EQ(Run(R"({"type": "RugbyBase.DroneCameraPredefinedMovement", "fields": {)" + fields + R"(, "MovementName": "Nope"}})"),
              BT::TaskStatus::Success);
    ExpectNear(DroneCamera()->GetTransform()->Position(), {0, 30, 0});
    EXPECT_EQ(Run(R"({"type": "RugbyBase.DroneCameraMovement", "fields": {)" + fields +
                  R"(, "CameraMovement": {"StartPosition": [1, 2, 3], "EndingPosition": [1, 2, 3], "MovementTime": 4}}})"),
              BT::TaskStatus::Success);
    ExpectNear(DroneCamera()->GetTransform()->Position(), {1, 2, 3});
    EXPECT_EQ(Run(R"({"type": "RugbyBase.TunnelCameraPredefinedMovement", "fields": {)" + fields + R"(, "MovementName": "High"}})"),
              BT::TaskStatus::Failure);  // no tunnel camera
    // The failed tunnel task must not have switched the view, so the drone is still shown.
    EXPECT_EQ(presentation->GetActiveCamera(), presentation->GetCamera(CameraType::DroneCamera));
}

TEST_F(DroneTaskTest, TheAnthemSweepRunsAlongTheLineFacingBackAtIt) {
    const std::string node = R"({"type": "RugbyBase.DroneCameraShowAnthem", "fields": {
        "PresentationDirectorInstance": {"var": "PresentationDirector"},
        "MovementTime": 10, "CameraDistance": 8, "CameraHeight": 2}})";
    // The task needs the anthem controller to place its sweep; without it, it fails before any
    // camera is shown.
    EXPECT_EQ(Run(node), BT::TaskStatus::Failure);  // the director has no anthem controller
    EXPECT_EQ(presentation->GetActiveCamera(), nullptr);

    // An anthem line along world z at x = 21, facing +x.
    auto* const anthem = GameObject::Create("Anthem")->AddComponent<NationalAnthemController>();
    anthem->GetTransform()->SetPosition({21.0f, 0.0f, 0.0f});
    // A new director is made because the controller is picked up when a director starts, and the
    // one from SetUp has already started.
    director = GameObject::Create("StagedDirector")->AddComponent<Director>();
    director->Stage = std::make_shared<AnthemStage>(anthem);
    presentation->Object = director;
    driver.RunFrames(1);  // the director's start finds the controller
    ASSERT_EQ(director->GetAnthemController(), anthem);

    EXPECT_EQ(Run(node), BT::TaskStatus::Success);
    EXPECT_EQ(presentation->GetActiveCamera(), presentation->GetCamera(CameraType::DroneCamera));
    const CameraMovementData& sweep = *DroneCamera()->ActiveMovement();
    // The x is the line's 21 plus the camera distance of 8 along its facing, and y is the camera
    // height of 2. The two ends differ only in the sign of z.
    ExpectNear(sweep.StartPosition, {29.0f, 2.0f, 12.41f});
    ExpectNear(sweep.EndingPosition, {29.0f, 2.0f, -12.41f});
    ExpectNear(sweep.StartRotation, sweep.EndingRotation);
    EXPECT_NEAR(sweep.StartRotation.y, -90.0f, 1e-3f);  // looking back along -x at the line
    EXPECT_FLOAT_EQ(sweep.MovementTime, 10.0f);
    EXPECT_EQ(sweep.PositionEase, CameraDrone::EaseType::Quadratic);
    EXPECT_EQ(sweep.RotationEase, CameraDrone::EaseType::Quadratic);

    // The sweep starts on the home side's line, which its first caption names.
    Match* const match = GameObject::Create("Match")->AddComponent<Match>();
    Team* const home = GameObject::Create("Home", match->GetGameObject())->AddComponent<Team>();
    match->HomeTeam = home;
    director->Match = match;
    // The home team's heading picks the end at which the sweep begins: heading 1 starts at z =
    // -12.41 and heading -1 at 12.41. The other end is always the mirror image.
    for (const auto& [heading, startZ] : {std::pair{1.0f, -12.41f}, std::pair{-1.0f, 12.41f}}) {
        home->TeamHeading = {0.0f, heading};
        EXPECT_EQ(Run(node), BT::TaskStatus::Success);
        const CameraMovementData& homeFirst = *DroneCamera()->ActiveMovement();
        EXPECT_NEAR(homeFirst.StartPosition.z, startZ, 1e-3f) << "home heading " << heading;
        EXPECT_NEAR(homeFirst.EndingPosition.z, -startZ, 1e-3f) << "home heading " << heading;
    }
}

}  // namespace
}  // namespace RugbyBase
