// The aim line's arithmetic: the speed correction, the 45-degree arc, the ribbon's vertices,
// its two-sided triangles, the box-projected texture coordinates, and the turn that points
// the ribbon along the aim angle.
#include "presentation/Aimline.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "behavior/BehaviorTree.h"
#include "controls/AimlineTasks.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "players/PlayerPossession.h"
#include "render/Renderer.h"
#include "team_tactics/TeamTacticsTestSupport.h"
#include "test_support/AllocationCounter.h"

namespace RugbyBase {
namespace {

using Engine::Vector2;
using Engine::Vector3;

TEST(AimlineCorrection, BlendsTheTableByTheFractionalPartOfTheForce) {
    // Halfway between the first two entries, 0.95 and 0.935, is 0.9425. Force 30 lands on entry
    // 17, and 47.25 is past the end, where its fraction no longer matters.
    const std::pair<float, float> cases[] = {
        {13.0f, 0.95f},  {13.5f, 0.9425f}, {5.5f, 0.9425f},  // below 13 entries 0 and 1 still blend
        {20.0f, 0.85f},  {30.0f, 0.7255f}, {35.0f, 0.6755f}, {47.25f, 0.6755f}, {0.0f, 0.95f},
        // The whole force is truncated toward zero, not floored: 12.7 blends entries 0 and 1 by
        // 0.7, and -0.5 keeps entry 0 with a fraction of -0.5.
        {12.7f, 0.9395f}, {-0.5f, 0.9575f},
    };
    for (const auto& [force, multiplier] : cases) EXPECT_NEAR(Aimline::CorrectionMultiplier(force), multiplier, 1e-5f) << force;
}

TEST(AimlineArc, IsTheRangeOfAFortyFiveDegreeLaunchPeakingAQuarterOfItHalfWay) {
    struct Case {
        float force, range, peak;
    };
    // Force 20 launches at 20 * 0.85 = 17 and force 30 at 30 * 0.7255 = 21.765; squared and
    // divided by 9.81 these give the ranges, and a quarter of each is the peak.
    const Case cases[] = {{20.0f, 29.46f, 7.365f}, {30.0f, 48.29f, 12.07f}};
    for (const Case& c : cases) {
        // 121 points make 120 segments, so index 60 is exactly half way.
        std::vector<Vector2> arc(121);
        Aimline::CalculateArcPoints(c.force * Aimline::CorrectionMultiplier(c.force), 9.81f, arc);
        EXPECT_FLOAT_EQ(arc.front().x, 0.0f);
        EXPECT_FLOAT_EQ(arc.front().y, 0.0f);
        EXPECT_NEAR(arc.back().x, c.range, 0.01f) << c.force;
        EXPECT_NEAR(arc.back().y, 0.0f, 1e-3f);
        EXPECT_NEAR(arc[60].x, c.range / 2.0f, 0.01f);
        EXPECT_NEAR(arc[60].y, c.peak, 0.01f) << c.force;
        // The tolerance allows for rounding at the landing point, where the height is the
        // difference of two equal numbers.
        for (const Vector2& point : arc) EXPECT_GE(point.y, -1e-3f);
    }
}

TEST(AimlineArc, AStillBallOrNoGravityCollapsesTheArcToItsStart) {
    // The points start away from zero, so a zero afterwards shows that each one was written.
    std::vector<Vector2> arc(5, Vector2(9.0f, 9.0f));
    Aimline::CalculateArcPoints(0.0f, 9.81f, arc);
    for (const Vector2& point : arc) EXPECT_TRUE(point.Equals(Vector2::zero));
    // Here the speed is fine but the range is taken as zero, which puts every x, and with it every
    // height, at zero.
    Aimline::CalculateArcPoints(17.0f, 0.0f, arc);
    for (const Vector2& point : arc) EXPECT_TRUE(point.Equals(Vector2::zero));
}

TEST(AimlineRibbon, TwoVerticesPerArcPointAndEachSegmentShowsFromAboveAndBelow) {
    const std::array<Vector2, 3> arc = {Vector2(0.0f, 0.0f), Vector2(1.0f, 0.75f), Vector2(2.0f, 0.0f)};
    std::array<Vector3, 6> vertices{};
    Aimline::CalculateVertices(arc, vertices);
    // Vertices 2 and 3 come from arc point 1: its height goes to y, its distance to z, and half of
    // the 0.2 width to either side.
    EXPECT_TRUE(vertices[2].Equals(Vector3(0.1f, 0.75f, 1.0f)));
    EXPECT_TRUE(vertices[3].Equals(Vector3(-0.1f, 0.75f, 1.0f)));
    EXPECT_TRUE(vertices[4].Equals(Vector3(0.1f, 0.0f, 2.0f)));

    std::array<int32_t, 24> triangles{};
    Aimline::CalculateTriangles(2, triangles);
    // The second segment starts at vertex 2. Its first six indices are the upper side, the last
    // six the same triangles with two corners swapped.
    const std::array<int32_t, 12> second = {2, 3, 4, 4, 3, 5, 2, 4, 3, 3, 4, 5};
    EXPECT_TRUE(std::equal(second.begin(), second.end(), triangles.begin() + 12));
    // Each pair of triangles has opposite normals.
    for (size_t t = 0; t < triangles.size(); t += 12) {
        // Takes the normal of the triangle whose three indices start at the given place in the
        // list.
        const auto normal = [&](const size_t at) {
            const Vector3& a = vertices[static_cast<size_t>(triangles[at])];
            return Vector3::Cross(vertices[static_cast<size_t>(triangles[at + 1])] - a,
                                  vertices[static_cast<size_t>(triangles[at + 2])] - a);
        };
        // Within a segment the reversed copy of a triangle lies six indices later, and a negative
        // dot product means the two face opposite ways.
        EXPECT_LT(Vector3::Dot(normal(t), normal(t + 6)), 0.0f);
        EXPECT_LT(Vector3::Dot(normal(t + 3), normal(t + 9)), 0.0f);
    }
}

TEST(UvCalculator, ProjectsEachTripleAlongItsNormalsLargestAxisAndLeavesTheRestAtZero) {
    // The last two points are far from the origin, so zero coordinates for them can only come from
    // being skipped.
    const std::vector<Vector3> vertices = {
        // flat on the ground: faces Up, (x, z)
        {0.1f, 0.0f, 0.0f}, {-0.1f, 0.0f, 0.0f}, {0.1f, 0.0f, 1.0f},
        // standing across z: faces Forward, (x, y)
        {0.1f, 0.0f, 2.0f}, {-0.1f, 0.0f, 2.0f}, {0.1f, 0.5f, 2.0f},
        // standing across x: faces Right, (z, y)
        {1.0f, 0.0f, 0.0f}, {1.0f, 0.0f, 0.4f}, {1.0f, 0.3f, 0.0f},
        // left over
        {5.0f, 5.0f, 5.0f}, {6.0f, 6.0f, 6.0f},
    };
    const std::vector<Vector2> uvs = UvCalculator::CalculateUVs(vertices, 0.1f);
    // Fatal on a mismatch, because the loop below indexes the expected array by the result's size.
    ASSERT_EQ(uvs.size(), vertices.size());
    // Dividing by the scale of 0.1 multiplies by ten, so 0.1 becomes 1 and a length of 1 becomes
    // 10.
    const Vector2 expected[] = {{1.0f, 0.0f}, {-1.0f, 0.0f}, {1.0f, 10.0f}, {1.0f, 0.0f}, {-1.0f, 0.0f}, {1.0f, 5.0f},
                                {0.0f, 0.0f}, {4.0f, 0.0f},  {0.0f, 3.0f},  {0.0f, 0.0f}, {0.0f, 0.0f}};
    for (size_t i = 0; i < uvs.size(); ++i) EXPECT_EQ(uvs[i], expected[i]) << i;
    // Ties go to x, then z, then y.
    EXPECT_EQ(UvCalculator::FacingOf({1.0f, 1.0f, 1.0f}), UvCalculator::Facing::Right);
    EXPECT_EQ(UvCalculator::FacingOf({0.0f, 1.0f, 1.0f}), UvCalculator::Facing::Forward);
    // The negative y still wins because components are compared by size.
    EXPECT_EQ(UvCalculator::FacingOf({0.0f, -1.0f, 0.5f}), UvCalculator::Facing::Up);
}

TEST(AimlineRibbon, TheTurnForAnAimAnglePointsLocalForwardAlongIt) {
    const std::pair<float, Vector2> cases[] = {
        {90.0f, {0.0f, 1.0f}}, {270.0f, {0.0f, -1.0f}}, {0.0f, {1.0f, 0.0f}}, {45.0f, {0.70710678f, 0.70710678f}}};
    Engine::GameObject* const object = Engine::GameObject::Create("Ribbon");
    for (const auto& [angle, along] : cases) {
        // The same turn that Update applies, tried here on a bare object without a match or a
        // mesh.
        object->GetTransform()->SetEulerAngles(Vector3(0.0f, 90.0f - angle, 0.0f));
        const Vector3 forward = object->GetTransform()->TransformDirection(Vector3(0.0f, 0.0f, 1.0f));
        EXPECT_NEAR(forward.x, along.x, 1e-5f) << angle;
        EXPECT_NEAR(forward.y, 0.0f, 1e-5f);
        // World z is compared with the expected y because the pitch plane's y axis is world z.
        EXPECT_NEAR(forward.z, along.y, 1e-5f) << angle;
    }
    Engine::DestroyImmediate(object);
}


// ---- [The component over a real side AI and controlled player]

constexpr const char* kAimVariables = R"({"variables": [
    {"name": "AimingKickAngle", "type": "BT.SharedFloat", "value": 90},
    {"name": "AimingKickForce", "type": "BT.SharedFloat", "value": 20},
    {"name": "AimlineMode", "type": "RugbyBase.MatchBehavior.SharedAimlineMode"}
  ], "root": {"type": "BT.Idle"}})";

// Builds a user-controlled home side whose controlled player has a behaviour tree with the three
// aim variables, and an Aimline beside the renderer it switches. The tests call Update by hand and
// look at the renderer, mesh and transform afterwards.
class AimlineComponentTest : public Testing::TacticsFixture {
protected:
    void SetUp() override {
        TacticsFixture::SetUp();
        BT::TaskRegistry& registry = Testing::TacticsRegistry();
        // SetUp runs for every test, but the static initialiser runs once per process, so the
        // tasks are registered a single time.
        static const bool registered = (MatchBehavior::RegisterAimlineTasks(registry), true);
        (void)registered;
        aimAsset = BT::ExternalBehaviorTree::FromText("Aim.json", kAimVariables, registry);
        ASSERT_TRUE(aimAsset->Instantiate()) << aimAsset->Error();
        SideAI(home).SetUserControlled(true);
        kicker = MakeAimingPlayer(aimAsset);
        Engine::GameObject* const object = Engine::GameObject::Create("Aimline");
        // The filter and renderer go on before the Aimline, since its Awake looks both up and
        // keeps what it finds.
        object->AddComponent<Engine::MeshFilter>();
        renderer = object->AddComponent<Engine::MeshRenderer>();
        aimline = object->AddComponent<Aimline>();
        // Awake does not need the match, but Update returns at once without it.
        aimline->Object = match;
        SideAI(home).ControlledPlayer = &AIOf(kicker);
        // Kept apart from the kicker's (10, 10), so a test can tell which of the two the ribbon
        // starts from.
        ball->SetPosition({3.0f, 0.0f, -4.0f});
    }
    // Rebind reads the variables through LogicBehaviorTree, so the tree component has to be
    // assigned there as well as added to the player.
    Player* MakeAimingPlayer(const std::shared_ptr<BT::ExternalBehaviorTree>& asset) {
        Player* const player = MakePlayer(home, {10.0f, 10.0f});
        BT::BehaviorTree* const tree = player->GetGameObject()->AddComponent<BT::BehaviorTree>();
        tree->SetExternalBehavior(asset);
        AIOf(player).LogicBehaviorTree = tree;
        return player;
    }
    // Writes the variable in the player's own tree, which the Aimline's bound handle reads on its
    // next Update.
    void SetMode(Player* player, const MatchBehavior::Aimline::Mode mode) {
        AIOf(player).LogicBehaviorTree->GetVariable<MatchBehavior::Aimline::Mode>("AimlineMode").SetValue(mode);
    }

    std::shared_ptr<BT::ExternalBehaviorTree> aimAsset;
    Player* kicker = nullptr;
    Engine::MeshRenderer* renderer = nullptr;
    Aimline* aimline = nullptr;
};

TEST_F(AimlineComponentTest, DrawsTheArcFromTheBallAlongTheAimWhileTheControlledPlayerAims) {
    EXPECT_FALSE(renderer->Enabled());  // off from creation
    aimline->Update();
    EXPECT_FALSE(renderer->Enabled());  // mode Inactive

    SetMode(kicker, MatchBehavior::Aimline::Mode::Angle);
    aimline->Update();
    ASSERT_TRUE(renderer->Enabled());
    // Force 20 is seven above the table's starting force of 13, so it takes entry 7 unblended.
    EXPECT_NEAR(aimline->CrudeCorrectionMultiplier(), 0.85f, 1e-5f);
    const Engine::Mesh& mesh = *aimline->RibbonMesh();
    // 121 arc points with two vertices each. This is fatal on failure because vertices 240 and 241
    // are read below.
    ASSERT_EQ(mesh.VertexCount(), 242);
    // 120 segments of twelve indices.
    EXPECT_EQ(mesh.GetTriangles().size(), 1440u);
    ASSERT_EQ(mesh.Uv().size(), 242u);
    // Vertex 240 is the first of the last pair, so its z is the landing distance of the arc.
    EXPECT_NEAR(mesh.Vertices()[240].z, 29.46f, 0.01f);
    EXPECT_TRUE(mesh.Uv()[241].Equals(Vector2::zero));  // the leftover pair keeps (0, 0)
    // No carrier: the ribbon starts under the ball and points along +y for angle 90.
    const Vector3 at = aimline->GetTransform()->Position();
    EXPECT_NEAR(at.x, 3.0f, 1e-4f);
    EXPECT_NEAR(at.z, -4.0f, 1e-4f);
    // For angle 90 the yaw is 90 - 90 = 0, which leaves local forward on world z.
    const Vector3 forward = aimline->GetTransform()->TransformDirection({0.0f, 0.0f, 1.0f});
    EXPECT_NEAR(forward.z, 1.0f, 1e-5f);

    // A new controlled player is rebound the same frame; one whose tree lacks the aim
    // variables shows nothing.
    auto bare = BT::ExternalBehaviorTree::FromText("Bare.json", R"({"root": {"type": "BT.Idle"}})", Testing::TacticsRegistry());
    Player* const other = MakeAimingPlayer(bare);
    SideAI(home).ControlledPlayer = &AIOf(other);
    aimline->Update();
    EXPECT_FALSE(renderer->Enabled());

    // The mode was set in the kicker's tree and is still Angle there, so going back to him is
    // enough to show the ribbon again.
    SideAI(home).ControlledPlayer = &AIOf(kicker);
    aimline->Update();
    EXPECT_TRUE(renderer->Enabled());
    SideAI(home).SetUserControlled(false);  // no user side: hidden
    aimline->Update();
    EXPECT_FALSE(renderer->Enabled());
}

TEST_F(AimlineComponentTest, TheRibbonStartsUnderTheCarrierAndMovesToTheBallWhenHeLosesIt) {
    SetMode(kicker, MatchBehavior::Aimline::Mode::Angle);
    // The ribbon asks the user's team for its possession player, so both the team and the player
    // are given the ball.
    match->SetPossessionTeam(home);
    kicker->PlayerPossession->PossessBall(match->Ball);
    aimline->Update();
    ASSERT_TRUE(renderer->Enabled());
    EXPECT_NEAR(aimline->GetTransform()->Position().x, kicker->PitchPosition().x, 1e-4f);
    EXPECT_NEAR(aimline->GetTransform()->Position().z, kicker->PitchPosition().y, 1e-4f);
    kicker->PlayerPossession->DepossessBall();
    // A new spot for the ball, so the ribbon has to follow it and cannot pass by staying where it
    // was.
    ball->SetPosition({-6.0f, 0.0f, 2.0f});
    aimline->Update();
    EXPECT_NEAR(aimline->GetTransform()->Position().x, -6.0f, 1e-4f);
    EXPECT_NEAR(aimline->GetTransform()->Position().z, 2.0f, 1e-4f);
}

TEST_F(AimlineComponentTest, ASteadyAimingFrameAllocatesNothing) {
    if (!::Testing::CountsAllocations()) GTEST_SKIP() << "allocations are not counted under AddressSanitizer";
    // Any mode other than Inactive draws the ribbon, so Force serves as well as Angle.
    SetMode(kicker, MatchBehavior::Aimline::Mode::Force);
    aimline->Update();  // the first frame sizes the mesh's own buffers
    const long before = ::Testing::Allocations();
    // Player, force and resolution stay the same, so Rebind returns early and the arrays are
    // rewritten at their existing size.
    for (int32_t frame = 0; frame < 10; ++frame) aimline->Update();
    EXPECT_EQ(::Testing::Allocations() - before, 0);
    // Shows that the counted frames really drew, since a hidden ribbon would skip the mesh work
    // and allocate nothing either.
    EXPECT_TRUE(renderer->Enabled());
}

}  // namespace
}  // namespace RugbyBase
