// The physics layer's promises: per-step integration (0.02 s), forces and impulses, spin
// limits, the layer matrix, contact and trigger callbacks, ray casts, determinism.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Quaternion.h"
#include "engine/Log.h"
#include "engine/Transform.h"
#include "engine/World.h"
#include "physics/Collider.h"
#include "physics/Collision.h"
#include "physics/Physics.h"
#include "physics/Rigidbody.h"
#include "test_support/AllocationCounter.h"

namespace Engine::Physics {
namespace {

constexpr float kStep = 0.02f;

struct Recorder final : Component, CollisionHandler {
    std::vector<std::string> events;
    void OnCollisionEnter(const Collision& c) override { events.push_back("enter " + c.Tag); }
    void OnCollisionStay(const Collision& c) override { events.push_back("stay " + c.Tag); }
    void OnCollisionExit(const Collision& c) override { events.push_back("exit " + c.Tag); }
    void OnTriggerEnter(const Collision& c) override { events.push_back("tenter " + c.Tag); }
    void OnTriggerExit(const Collision& c) override { events.push_back("texit " + c.Tag); }
    int Count(const std::string& e) const { return static_cast<int>(std::count(events.begin(), events.end(), e)); }
};

class PhysicsTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Reset();
        ResetSettings();
    }
    void TearDown() override {
        Engine::Reset();
        ResetSettings();
    }

    static Rigidbody* Ball(const Vector3& at, const float radius = 0.1f, const float mass = 0.5f, const int layer = 0) {
        GameObject* const o = GameObject::Create("Ball");
        o->SetLayer(layer);
        o->SetTag("Ball");
        o->GetTransform()->SetPosition(at);
        o->AddComponent<SphereCollider>()->SetRadius(radius);
        Rigidbody* const body = o->AddComponent<Rigidbody>();
        body->SetMass(mass);
        body->SetAngularDrag(0.0f);
        return body;
    }
    static BoxCollider* Box(const std::string& tag, const Vector3& centre, const Vector3& size, const int layer = 0,
                            const bool trigger = false) {
        GameObject* const o = GameObject::Create(tag);
        o->SetTag(tag);
        o->SetLayer(layer);
        o->GetTransform()->SetPosition(centre);
        auto* const box = o->AddComponent<BoxCollider>();
        box->SetSize(size);
        box->SetIsTrigger(trigger);
        return box;
    }
    static void Steps(const int n) {
        for (int i = 0; i < n; ++i) Simulate(kStep);
    }
};

TEST_F(PhysicsTest, FreeFallIsSemiImplicitEulerPerStep) {
    Rigidbody* const body = Ball({0, 100, 0});
    Simulate(kStep);
    EXPECT_NEAR(body->Velocity().y, -0.1962f, 1e-5f);
    EXPECT_NEAR(body->Position().y, 100.0f - 0.003924f, 1e-4f);
    Steps(49);
    // y_n = y_0 - g dt^2 n (n + 1) / 2
    EXPECT_NEAR(body->Velocity().y, -9.81f, 1e-3f);
    EXPECT_NEAR(body->Position().y, 100.0f - 9.81f * kStep * kStep * 50 * 51 / 2, 2e-3f);
}

TEST_F(PhysicsTest, EachEngineWorldSimulatesItsOwnBodies) {
    Rigidbody* const here = Ball({0, 100, 0});
    {
        Engine::World other;
        Engine::WorldScope current(other);
        EXPECT_EQ(ColliderCount(), 0);
        SetGravity({0, 0, 0});
        Rigidbody* const there = Ball({0, 100, 0});
        Steps(10);
        EXPECT_EQ(ColliderCount(), 1);
        EXPECT_EQ(there->Position().y, 100.0f);
    }
    EXPECT_EQ(ColliderCount(), 1);
    EXPECT_EQ(here->Position().y, 100.0f);  // the other world's steps moved nothing here
    EXPECT_EQ(Gravity().y, -9.81f);
    Simulate(kStep);
    EXPECT_NEAR(here->Velocity().y, -0.1962f, 1e-5f);
}

TEST_F(PhysicsTest, GravityIsReadableAndWritableAndRefusesNonFinite) {
    EXPECT_EQ(Gravity(), kDefaultGravity);
    SetGravity({0, -19.62f, 0});
    Rigidbody* const body = Ball({0, 10, 0});
    Simulate(kStep);
    EXPECT_NEAR(body->Velocity().y, -0.3924f, 1e-5f);
    LogCapture log;
    SetGravity({0, std::numeric_limits<float>::quiet_NaN(), 0});
    EXPECT_EQ(Gravity(), Vector3(0, -19.62f, 0));
}

TEST_F(PhysicsTest, ContinuousForceActsForOneStepOnly) {
    SetGravity(Vector3::zero);
    Rigidbody* const body = Ball({0, 0, 0});
    body->AddForce({2, 0, 0});
    Simulate(kStep);
    EXPECT_NEAR(body->Velocity().x, 0.08f, 1e-6f);  // F / m dt = 2 / 0.5 x 0.02
    EXPECT_NEAR(body->Position().x, 0.0016f, 1e-6f);
    Simulate(kStep);
    EXPECT_NEAR(body->Velocity().x, 0.08f, 1e-6f);
}

TEST_F(PhysicsTest, ImpulseChangesVelocityAtOnceAndAtAPointAlsoSpins) {
    SetGravity(Vector3::zero);
    Rigidbody* const body = Ball({5, 1, 3}, 0.1f, 0.5f);
    body->SetMaxAngularVelocity(1000.0f);
    body->AddForce({0, 0, 1}, ForceMode::Impulse);
    EXPECT_EQ(body->Velocity(), Vector3(0, 0, 2));
    // Angular impulse (r - c) x J = (0, 0.1, 0) x (0, 0, 1) = (0.1, 0, 0); sphere I = 2/5 m r^2 = 0.002.
    body->AddForceAtPosition({0, 0, 1}, Vector3(5, 1.1f, 3), ForceMode::Impulse);
    EXPECT_EQ(body->Velocity(), Vector3(0, 0, 4));
    EXPECT_NEAR(body->AngularVelocity().x, 50.0f, 1e-3f);
    EXPECT_NEAR(body->AngularVelocity().y, 0.0f, 1e-6f);
    EXPECT_NEAR(body->AngularVelocity().z, 0.0f, 1e-6f);
}

TEST_F(PhysicsTest, SpinIsLimitedByTheBodysMaximumAndSlowedByAngularDrag) {
    SetGravity(Vector3::zero);
    Rigidbody* const body = Ball({0, 0, 0});
    body->SetAngularVelocity({0, 0, 62.83f});
    EXPECT_NEAR(body->AngularVelocity().z, Rigidbody::kDefaultMaxAngularVelocity, 1e-5f);
    body->SetMaxAngularVelocity(100.0f);
    body->SetAngularVelocity({0, 0, 62.83f});
    Simulate(kStep);
    EXPECT_NEAR(body->AngularVelocity().z, 62.83f, 1e-3f);
    body->SetAngularDrag(5.0f);
    Simulate(kStep);
    EXPECT_NEAR(body->AngularVelocity().z, 62.83f * 0.9f, 1e-3f);
}

TEST_F(PhysicsTest, NonFiniteValuesNeverReachTheBody) {
    Rigidbody* const body = Ball({0, 1, 0});
    LogCapture log;
    const float nan = std::numeric_limits<float>::quiet_NaN();
    body->SetVelocity({nan, 0, 0});
    body->AddForce({0, std::numeric_limits<float>::infinity(), 0}, ForceMode::Impulse);
    body->SetPosition({nan, nan, nan});
    EXPECT_EQ(body->Velocity(), Vector3::zero);
    EXPECT_EQ(body->Position(), Vector3(0, 1, 0));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Rigidbody velocity must be finite; the change was refused."));
}

TEST_F(PhysicsTest, KinematicBodyFollowsItsTransformAndIgnoresForces) {
    Rigidbody* const body = Ball({0, 1, 0});
    body->SetIsKinematic(true);
    body->AddForce({0, 0, 1}, ForceMode::Impulse);
    Steps(5);
    EXPECT_EQ(body->Position(), Vector3(0, 1, 0));
    EXPECT_EQ(body->Velocity(), Vector3::zero);
    body->GetTransform()->SetPosition({3, 2, 1});
    Simulate(kStep);
    EXPECT_EQ(body->Position(), Vector3(3, 2, 1));
}

// A kinematic body strikes with the velocity of its last step's move. Steps in which nothing
// moves under forces need no velocity and no solver: taking them so leaves the body striking
// exactly as it would have, even when the body it strikes turns dynamic in the very step.
TEST_F(PhysicsTest, AKinematicBodyStrikesWithItsLastMoveAfterStepsWithNothingToStrike) {
    struct Strike {
        std::vector<float> ball;  // position, velocity and spin after the last step
        int firstMoved = -1;      // the step in which the ball first moved
    };
    const auto strike = [](const int kinematicSteps) {
        Engine::Reset();
        SetGravity(Vector3::zero);
        GameObject* const paddle = GameObject::Create("Paddle");
        paddle->GetTransform()->SetPosition({0, 0.5f, -2});
        paddle->AddComponent<BoxCollider>()->SetSize({1, 1, 0.2f});
        paddle->AddComponent<Rigidbody>()->SetIsKinematic(true);
        Rigidbody* const ball = Ball({0.2f, 0.5f, 0});
        ball->SetIsKinematic(kinematicSteps > 0);
        Strike result;
        for (int step = 0; step < 40; ++step) {
            if (step == kinematicSteps) ball->SetIsKinematic(false);
            Transform& t = *paddle->GetTransform();
            t.SetPositionAndRotation(t.Position() + Vector3(0, 0, 0.004f * static_cast<float>(step)),
                                     Quaternion::Euler(0, 0.7f * static_cast<float>(step), 0));
            Simulate(kStep);
            if (result.firstMoved < 0 && !ball->Velocity().Equals(Vector3::zero)) result.firstMoved = step;
        }
        const Vector3 p = ball->Position();
        const Vector3 v = ball->Velocity();
        const Vector3 w = ball->AngularVelocity();
        result.ball = {p.x, p.y, p.z, v.x, v.y, v.z, w.x, w.y, w.z};
        return result;
    };
    const Strike struck = strike(0);
    ASSERT_GT(struck.firstMoved, 2);
    EXPECT_GT(struck.ball[5], 0.5f);
    for (const int kinematicSteps : {1, struck.firstMoved - 1, struck.firstMoved}) {
        const Strike again = strike(kinematicSteps);
        EXPECT_EQ(again.firstMoved, struck.firstMoved) << kinematicSteps;
        EXPECT_EQ(again.ball, struck.ball) << kinematicSteps;
    }
}

TEST_F(PhysicsTest, BallBouncesOnThePitchWithContactCallbacksCarryingTheTag) {
    Box("Pitch", {0, -0.5f, 0}, {20, 1, 20});
    Rigidbody* const body = Ball({0, 0.5f, 0});
    auto* const recorder = body->GetGameObject()->AddComponent<Recorder>();
    Steps(40);
    EXPECT_EQ(recorder->Count("enter Pitch"), 1);
    EXPECT_GT(recorder->Count("stay Pitch"), 0);
    EXPECT_NEAR(body->Position().y, 0.1f, 0.02f);
    body->GetTransform()->SetPosition({0, 5, 0});
    Simulate(kStep);
    EXPECT_EQ(recorder->Count("exit Pitch"), 1);
}

// A static collider's box is handed to the broadphase again each step without being worked
// out anew; once the collider moves it is worked out again, so the ball meets it where it is.
TEST_F(PhysicsTest, AStaticColliderMovedBetweenStepsIsMetWhereItNowStands) {
    BoxCollider* const pitch = Box("Pitch", {0, -0.5f, 0}, {20, 1, 20});
    Rigidbody* const body = Ball({0, 0.5f, 0});
    Steps(60);
    EXPECT_NEAR(body->Position().y, 0.1f, 0.02f);
    pitch->GetTransform()->SetPosition({0, -2.5f, 0});
    Steps(100);
    EXPECT_NEAR(body->Position().y, -1.9f, 0.02f);
    pitch->GetTransform()->SetPosition({50, -2.5f, 0});
    Steps(30);
    EXPECT_LT(body->Position().y, -2.5f);
}

TEST_F(PhysicsTest, LayerMatrixKeepsIgnoredLayersApart) {
    Box("Pitch", {0, -0.5f, 0}, {20, 1, 20}, 28);
    Rigidbody* const body = Ball({0, 0.5f, 0}, 0.1f, 0.5f, 27);
    IgnoreLayerCollision(27, 28);
    EXPECT_TRUE(GetIgnoreLayerCollision(28, 27));
    Steps(30);
    EXPECT_LT(body->Position().y, -0.5f);
    // Moving the body to a layer that meets the pitch takes effect at the next step.
    body->GetTransform()->SetPosition({0, 0.5f, 0});
    body->SetVelocity(Vector3::zero);
    body->GetGameObject()->SetLayer(30);
    Steps(30);
    EXPECT_NEAR(body->Position().y, 0.1f, 0.02f);
}

TEST_F(PhysicsTest, TriggerVolumesReportEnterAndExitToBothSides) {
    BoxCollider* const volume = Box("InGoal", {0, 0, 10}, {10, 4, 4}, 28, true);
    auto* const volumeRecorder = volume->GetGameObject()->AddComponent<Recorder>();
    Rigidbody* const body = Ball({0, 0.5f, 0});
    body->SetIsKinematic(true);
    auto* const recorder = body->GetGameObject()->AddComponent<Recorder>();
    Simulate(kStep);
    EXPECT_TRUE(recorder->events.empty());
    body->GetTransform()->SetPosition({0, 0.5f, 10});
    Steps(3);
    EXPECT_EQ(recorder->events, std::vector<std::string>{"tenter InGoal"});
    EXPECT_EQ(volumeRecorder->events, std::vector<std::string>{"tenter Ball"});
    body->GetTransform()->SetPosition({0, 0.5f, 20});
    Simulate(kStep);
    EXPECT_EQ(recorder->Count("texit InGoal"), 1);
}

// The pair and event lists have room, from the world's building, for every pair the rules
// allow: no step grows them, however many overlaps begin or end at once.
TEST_F(PhysicsTest, NoStepAllocatesHoweverManyOverlapsBeginAtOnce) {
    if (!::Testing::CountsAllocations()) GTEST_SKIP() << "allocations are not counted under AddressSanitizer";
    for (int i = 0; i < 12; ++i) Box("Area", {0, 0, 10}, {4.0f + static_cast<float>(i), 4, 4}, 28, true);
    Rigidbody* const body = Ball({0, 0.5f, 0});
    body->SetIsKinematic(true);
    Simulate(kStep);
    const long before = ::Testing::Allocations();
    for (const float z : {10.0f, 20.0f, 10.0f}) {
        body->GetTransform()->SetPosition({0, 0.5f, z});
        Steps(3);
    }
    EXPECT_EQ(::Testing::Allocations() - before, 0);
}

TEST_F(PhysicsTest, TriggerOverlapIsExactAtTheCornersOfATurnedVolume) {
    BoxCollider* const volume = Box("Dead", {0, 0, 0}, {2, 2, 2}, 0, true);
    volume->GetTransform()->SetRotation(Quaternion::Euler(0, 45, 0));  // a corner reaches x = 1.414
    Rigidbody* const body = Ball({1.5f, 0, 0}, 0.1f);
    body->SetIsKinematic(true);
    auto* const recorder = body->GetGameObject()->AddComponent<Recorder>();
    Simulate(kStep);
    EXPECT_EQ(recorder->Count("tenter Dead"), 1);
    body->GetTransform()->SetPosition({1.53f, 0, 0});
    Simulate(kStep);
    EXPECT_EQ(recorder->Count("texit Dead"), 1);
    // A capsule standing on its centre offset, its top just inside the volume's bottom face.
    GameObject* const player = GameObject::Create("Player");
    player->GetTransform()->SetPosition({0, -2.75f, 0});
    auto* const capsule = player->AddComponent<CapsuleCollider>();
    capsule->SetRadius(0.3f);
    capsule->SetHeight(1.8f);
    capsule->SetCenter({0, 0.9f, 0});
    player->AddComponent<Rigidbody>()->SetIsKinematic(true);
    auto* const playerRecorder = player->AddComponent<Recorder>();
    Simulate(kStep);
    EXPECT_EQ(playerRecorder->Count("tenter Dead"), 1);
}

// A ball overlaps a volume while it is nearer to it than its radius, wherever its nearest point
// lies: on a face, an edge or a corner of a turned volume (a turn of 45 degrees puts the
// upright edges at a distance of the square root of two from the centre along x and z).
TEST_F(PhysicsTest, ABallOverlapsAVolumeWhileNearerThanItsRadiusAtFacesEdgesAndCorners) {
    const float root2 = std::sqrt(2.0f);
    const Vector3 corner(root2, 1, 0);
    const Vector3 outward = Vector3(1, 1, 0).Normalized();
    struct Case {
        const char* what;
        Vector3 at;
        bool overlaps;
    };
    const Case cases[] = {
        {"top face, just inside", {0, 1.098f, 0}, true},
        {"top face, just outside", {0, 1.102f, 0}, false},
        {"upright edge, just inside", {root2 + 0.098f, 0, 0}, true},
        {"upright edge, just outside", {root2 + 0.102f, 0, 0}, false},
        {"other edge, just inside", {0, 0, -root2 - 0.098f}, true},
        {"other edge, just outside", {0, 0, -root2 - 0.102f}, false},
        {"corner, just inside", corner + outward * 0.098f, true},
        {"corner, just outside", corner + outward * 0.102f, false},
    };
    for (const Case& c : cases) {
        Engine::Reset();
        BoxCollider* const volume = Box("Dead", {0, 0, 0}, {2, 2, 2}, 0, true);
        volume->GetTransform()->SetRotation(Quaternion::Euler(0, 45, 0));
        Rigidbody* const body = Ball(c.at, 0.1f);
        body->SetIsKinematic(true);
        auto* const recorder = body->GetGameObject()->AddComponent<Recorder>();
        Simulate(kStep);
        EXPECT_EQ(recorder->Count("tenter Dead"), c.overlaps ? 1 : 0) << c.what;
    }
}

// What a step works out of a standing volume for its overlap tests is kept for the next:
// placed, turned or scaled again, the volume is met where and as it now stands.
TEST_F(PhysicsTest, AVolumePlacedTurnedOrScaledAgainIsMetAsItNowStands) {
    BoxCollider* const volume = Box("Dead", {0, 0, 0}, {2, 2, 2}, 0, true);
    Rigidbody* const body = Ball({1.45f, 0, 0}, 0.1f);
    body->SetIsKinematic(true);
    auto* const recorder = body->GetGameObject()->AddComponent<Recorder>();
    struct Stand {
        const char* what;
        Vector3 at;
        float turn;
        float scale;
        bool overlaps;
    };
    const Stand stands[] = {
        {"as built: its face 0.45 away", {0, 0, 0}, 0, 1, false},
        {"turned: its edge 0.04 away", {0, 0, 0}, 45, 1, true},
        {"still: the same", {0, 0, 0}, 45, 1, true},
        {"moved: its edge 0.24 away", {-0.2f, 0, 0}, 45, 1, false},
        {"scaled: about the ball", {-0.2f, 0, 0}, 45, 1.2f, true},
        {"turned back: its face 0.25 away", {0, 0, 0}, 0, 1.2f, false},
        {"moved and scaled: its face 0.05 away", {0.4f, 0, 0}, 0, 1, true},
    };
    for (const Stand& stand : stands) {
        Transform& t = *volume->GetTransform();
        t.SetPositionAndRotation(stand.at, Quaternion::Euler(0, stand.turn, 0));
        t.SetLocalScale({stand.scale, stand.scale, stand.scale});
        Simulate(kStep);
        EXPECT_EQ(recorder->Count("tenter Dead") - recorder->Count("texit Dead"), stand.overlaps ? 1 : 0) << stand.what;
    }
}

// A step places only the colliders that stand alone (not a body's shapes): whatever leaves or
// joins the world between steps, each of them is still placed where it stands, two on one
// object too.
TEST_F(PhysicsTest, EveryStandingColliderIsPlacedAgainAfterOthersLeaveOrJoinTheWorld) {
    BoxCollider* const first = Box("First", {0, 0, 50}, {1, 1, 1}, 0, true);
    auto* const second = first->GetGameObject()->AddComponent<SphereCollider>();  // moves with it
    second->SetRadius(0.5f);
    second->SetIsTrigger(true);
    BoxCollider* const leaving = Box("Leaving", {0, 0, 60}, {1, 1, 1}, 0, true);
    Rigidbody* const body = Ball({0, 0, 0});
    body->SetIsKinematic(true);
    auto* const recorder = body->GetGameObject()->AddComponent<Recorder>();
    BoxCollider* const last = Box("Last", {0, 0, 70}, {1, 1, 1}, 0, true);
    struct Change {
        const char* what;
        GameObject* toggled;  // set inactive, or back active, before the move
        bool active;
        BoxCollider* moved;   // brought over the ball, then sent away
        const char* tag;
        int colliders;        // on its object
    };
    const Change changes[] = {
        {"as built: the last registered", nullptr, true, last, "Last", 1},
        {"one registered before it leaves", leaving->GetGameObject(), false, first, "First", 2},
        {"and the last after it", nullptr, true, last, "Last", 1},
        {"it comes back, registered last", leaving->GetGameObject(), true, leaving, "Leaving", 1},
        {"and the first after it", nullptr, true, first, "First", 2},
    };
    Simulate(kStep);
    for (const Change& change : changes) {
        if (change.toggled != nullptr) change.toggled->SetActive(change.active);
        Simulate(kStep);
        const std::string tag = change.tag;
        const int entered = recorder->Count("tenter " + tag);
        const int exited = recorder->Count("texit " + tag);
        Transform& t = *change.moved->GetTransform();
        const Vector3 away = t.Position();
        t.SetPosition({0, 0, 0});
        Simulate(kStep);
        EXPECT_EQ(recorder->Count("tenter " + tag), entered + change.colliders) << change.what;
        t.SetPosition(away);
        Simulate(kStep);
        EXPECT_EQ(recorder->Count("texit " + tag), exited + change.colliders) << change.what;
    }
}

TEST_F(PhysicsTest, DisablingAColliderEndsItsOverlapsForTheOtherSide) {
    BoxCollider* const volume = Box("Touch", {0, 0, 0}, {10, 4, 10}, 0, true);
    Rigidbody* const body = Ball({0, 0.5f, 0});
    body->SetIsKinematic(true);
    auto* const recorder = body->GetGameObject()->AddComponent<Recorder>();
    Simulate(kStep);
    ASSERT_EQ(recorder->Count("tenter Touch"), 1);
    volume->GetGameObject()->SetActive(false);
    Simulate(kStep);
    EXPECT_EQ(recorder->Count("texit Touch"), 1);
}

TEST_F(PhysicsTest, RaycastFindsTheNearestHitInTheMaskAndTriggersOnlyWhenAsked) {
    Box("Near", {0, 0, 5}, {4, 4, 0.2f}, 28, true);
    Box("Goal", {0, 0, 10}, {4, 4, 0.2f}, 26, true);
    Box("Wall", {0, 0, 20}, {4, 4, 1}, 5);
    RaycastHit hit;
    ASSERT_TRUE(Raycast({0, 0, 0}, {0, 0, 2}, hit, 30, LayerMask::Of(26), QueryTriggerInteraction::Collide));
    EXPECT_EQ(hit.Layer, 26);
    EXPECT_NEAR(hit.Distance, 9.9f, 0.01f);
    EXPECT_NEAR(hit.Point.z, 9.9f, 0.01f);
    ASSERT_TRUE(hit.Collider);
    EXPECT_EQ(hit.Collider->GetGameObject()->Name(), "Goal");
    EXPECT_FALSE(Raycast({0, 0, 0}, {0, 0, 1}, hit, 30, LayerMask::Of(26), QueryTriggerInteraction::Ignore));
    ASSERT_TRUE(Raycast({0, 0, 0}, {0, 0, 1}, hit, 30, LayerMask::All(), QueryTriggerInteraction::Ignore));
    EXPECT_EQ(hit.Layer, 5);
    EXPECT_FALSE(Raycast({0, 0, 0}, {0, 0, 1}, hit, 9.0f, LayerMask::Of(26), QueryTriggerInteraction::Collide));
    EXPECT_FALSE(Raycast({0, 0, 0}, Vector3::zero, hit, 30));
}

// A ray is not cast when no object of its layers lies near it: these rays end or pass a
// centimetre or two from the goal's box, on either side, and a ray meets a moving body where
// the last step left it, not where its box was when the world was made.
TEST_F(PhysicsTest, RaycastMeetsWhatItReachesAndNothingAPassingRayMisses) {
    Box("Goal", {0, 0, 10}, {4, 4, 0.2f}, 26, true);  // its face at z 9.9, its edges at x and y of 2
    Box("Wall", {0, 0, 12}, {4, 4, 1}, 5);
    struct Case {
        const char* name;
        Vector3 from;
        Vector3 along;
        float length;
        LayerMask mask;
        QueryTriggerInteraction triggers;
        bool meets;
    };
    constexpr float kFar = std::numeric_limits<float>::infinity();
    const LayerMask goal = LayerMask::Of(26);
    constexpr auto kCollide = QueryTriggerInteraction::Collide;
    const Case cases[] = {
        {"ends short of the face", {0, 0, 0}, {0, 0, 1}, 9.88f, goal, kCollide, false},
        {"ends just past the face", {0, 0, 0}, {0, 0, 1}, 9.92f, goal, kCollide, true},
        {"passes beside the edge", {2.02f, 0, 0}, {0, 0, 1}, 30, goal, kCollide, false},
        {"passes just inside the edge", {1.98f, 0, 0}, {0, 0, 1}, 30, goal, kCollide, true},
        {"crosses slantwise", {-5, -5, 0}, {6, 6, 10}, 14, goal, kCollide, true},
        {"slantwise and short", {-5, -5, 0}, {6, 6, 10}, 12.9f, goal, kCollide, false},
        {"comes from behind", {0, 0, 30}, {0, 0, -1}, 30, goal, kCollide, true},
        {"unbounded from afar", {0, 0, -1000}, {0, 0, 1}, kFar, goal, kCollide, true},
        {"unbounded and away", {0, 0, 0}, {0, 0, -1}, kFar, goal, kCollide, false},
        {"a layer with nothing near", {0, 0, 0}, {0, 0, 1}, 9.92f, LayerMask::Of(5), kCollide, false},
        {"the wall behind the goal", {0, 0, 0}, {0, 0, 1}, 11.6f, LayerMask::Of(5), kCollide, true},
        {"triggers left out", {0, 0, 0}, {0, 0, 1}, 9.92f, goal, QueryTriggerInteraction::Ignore, false},
    };
    for (const Case& c : cases) {
        RaycastHit hit;
        EXPECT_EQ(Raycast(c.from, c.along, hit, c.length, c.mask, c.triggers), c.meets) << c.name;
    }

    SetGravity(Vector3::zero);
    Rigidbody* const body = Ball({20, 0, 0}, 0.5f, 0.5f, 26);
    body->SetVelocity({0, 0, 10});
    RaycastHit hit;
    EXPECT_TRUE(Raycast({20, 5, 0}, {0, -1, 0}, hit, 10, goal)) << "where it was made";
    Steps(50);
    ASSERT_NEAR(body->Position().z, 10.0f, 0.01f);
    EXPECT_FALSE(Raycast({20, 5, 0}, {0, -1, 0}, hit, 10, goal)) << "where it was";
    EXPECT_TRUE(Raycast({20, 5, 10}, {0, -1, 0}, hit, 10, goal)) << "where it went";
}

// A flat rectangle of two triangles, 2 m by 3 m from the object's origin, as the ground areas
// make them.
std::shared_ptr<const TriangleMesh> Rectangle() {
    auto mesh = std::make_shared<TriangleMesh>();
    mesh->Vertices = {{0, 0, 0}, {2, 0, 0}, {0, 0, 3}, {2, 0, 3}};
    mesh->Indices = {0, 2, 1, 2, 3, 1};
    return mesh;
}

TEST_F(PhysicsTest, AMeshColliderIsMetByRaysAndBodiesWhereItsTrianglesAre) {
    GameObject* const area = GameObject::Create("Area");
    area->SetLayer(9);
    area->GetTransform()->SetPosition({10, 0, 0});
    area->GetTransform()->SetLocalScale({2, 1, 2});  // 4 m by 6 m in the world
    auto* const mesh = area->AddComponent<MeshCollider>();
    RaycastHit hit;
    EXPECT_FALSE(Raycast({11, 5, 1}, {0, -1, 0}, hit, 10)) << "no mesh yet: nothing to hit";
    mesh->SetSharedMesh(Rectangle());
    ASSERT_TRUE(Raycast({13.5f, 5, 5.5f}, {0, -1, 0}, hit, 10, LayerMask::Of(9)));
    EXPECT_NEAR(hit.Distance, 5.0f, 1e-3f);
    EXPECT_NEAR(hit.Point.y, 0.0f, 1e-3f);
    EXPECT_NEAR(hit.Normal.y, 1.0f, 1e-3f) << "either face is met";
    EXPECT_EQ(hit.Collider, mesh);
    EXPECT_TRUE(Raycast({11, -5, 1}, {0, 1, 0}, hit, 10)) << "from below too";
    EXPECT_FALSE(Raycast({14.5f, 5, 1}, {0, -1, 0}, hit, 10)) << "beyond the scaled edge";
    EXPECT_NEAR(mesh->HalfExtents().x, 2.0f, 1e-5f);
    EXPECT_NEAR(mesh->HalfExtents().z, 3.0f, 1e-5f);

    // A ball dropped on it comes to rest on its surface.
    Rigidbody* const ball = Ball({12, 1, 2}, 0.1f);
    Steps(100);
    EXPECT_NEAR(ball->Position().y, 0.1f, 0.03f);
    EXPECT_NEAR(ball->Position().x, 12.0f, 0.01f);

    // Bad triangles are refused and the mesh kept; none leaves nothing to meet.
    {
        LogCapture log;
        auto broken = std::make_shared<TriangleMesh>(*Rectangle());
        broken->Indices.back() = 4;
        mesh->SetSharedMesh(broken);
        auto ragged = std::make_shared<TriangleMesh>(*Rectangle());
        ragged->Indices.pop_back();
        mesh->SetSharedMesh(ragged);
        EXPECT_EQ(log.Count(Engine::LogLevel::Error), 2u);
    }
    EXPECT_EQ(mesh->SharedMesh()->Indices.size(), 6u);
    mesh->SetSharedMesh(nullptr);
    EXPECT_FALSE(Raycast({13.5f, 5, 5.5f}, {0, -1, 0}, hit, 10));
}

TEST_F(PhysicsTest, ContinuousDetectionStopsAFastBallAtAThinWall) {
    SetGravity(Vector3::zero);
    Box("Wall", {0, 0, 9}, {4, 4, 0.1f});  // between two discrete positions (8 and 10)
    Rigidbody* const body = Ball({0, 0, 0});
    body->SetCollisionDetectionMode(CollisionDetectionMode::Continuous);
    body->SetVelocity({0, 0, 100});  // 2 m per step against a 0.1 m wall
    Steps(20);
    EXPECT_LT(body->Position().z, 9.0f);
}

TEST_F(PhysicsTest, SameInputsGiveTheSameResults) {
    const auto run = [] {
        Engine::Reset();
        Box("Pitch", {0, -0.5f, 0}, {40, 1, 40});
        Rigidbody* const body = Ball({0, 2, 0});
        body->SetMaxAngularVelocity(100);
        body->AddForceAtPosition({0.3f, 2, 4}, {0.05f, 2.05f, 0}, ForceMode::Impulse);
        Steps(200);
        return std::vector<float>{body->Position().x, body->Position().y, body->Position().z,
                                  body->Velocity().x, body->AngularVelocity().z};
    };
    EXPECT_EQ(run(), run());
}

TEST_F(PhysicsTest, BoundingHalfExtentsFollowShapeScaleAndRotation) {
    BoxCollider* const box = Box("Box", {0, 0, 0}, {2, 4, 6});
    EXPECT_EQ(box->HalfExtents(), Vector3(1, 2, 3));
    box->GetTransform()->SetLocalScale({2, 1, 1});
    EXPECT_EQ(box->HalfExtents(), Vector3(2, 2, 3));
    GameObject* const o = GameObject::Create("Capsule");
    auto* const capsule = o->AddComponent<CapsuleCollider>();
    capsule->SetRadius(0.3f);
    capsule->SetHeight(1.8f);
    EXPECT_EQ(capsule->HalfExtents(), Vector3(0.3f, 0.9f, 0.3f));
}

}  // namespace
}  // namespace Engine::Physics
