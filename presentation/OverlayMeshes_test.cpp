/*
 * Checks the line ribbon and the two area meshes by building them on engine objects and comparing
 * their vertices, uvs, colours and indices with values worked out by hand. Objects come either
 * awake from a shared helper, or built inactive so that sizes can be set before the first update
 * fixes the buffers. The last test goes through physics instead, casting rays straight down at the
 * areas' mesh colliders.
 */
#include "presentation/OverlayMeshes.h"

#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "physics/Collider.h"
#include "physics/Physics.h"
#include "presentation/MeshPool.h"
#include "render/Renderer.h"

namespace RugbyBase {
namespace {

using Engine::Vector2;
using Engine::Vector3;

class OverlayMeshesTest : public ::testing::Test {
protected:
    void SetUp() override { Engine::Reset(); }
    void TearDown() override {
        Engine::Reset();
        MeshPool::DestroyPooledMeshes();
    }
    // The object is active, so an area mesh wakes as it is added and builds itself with its
    // default sizes. The filter goes on first because that build looks for it.
    template <class T>
    T* Make() {
        Engine::GameObject* const o = Engine::GameObject::Create("Overlay");
        o->AddComponent<Engine::MeshFilter>();
        return o->AddComponent<T>();
    }
    static void ExpectNear(const Vector3& a, const Vector3& b) {
        EXPECT_NEAR(a.x, b.x, 1e-5f);
        EXPECT_NEAR(a.y, b.y, 1e-5f);
        EXPECT_NEAR(a.z, b.z, 1e-5f);
    }
};

TEST_F(OverlayMeshesTest, TheRibbonFollowsItsPointsAndCollapsesItsSpareTail) {
    LineMesh* const line = Make<LineMesh>();
    line->Points[0] = {{0, 0}, Engine::Color::red};
    line->Points[1] = {{0, 10}, Engine::Color::blue};
    line->UpdateMesh();
    const Engine::Mesh& mesh = *line->GetMesh();
    EXPECT_EQ(mesh.Name(), "Line");
    EXPECT_EQ(line->GetGameObject()->GetComponent<Engine::MeshFilter>()->SharedMesh(), line->GetMesh());
    // Buffers are sized for the 128 points allowed, not the 2 in use: 2 * 128 + 8 = 264 vertices
    // and 6 * 128 + 6 = 774 indices.
    ASSERT_EQ(mesh.VertexCount(), 264);
    EXPECT_EQ(mesh.GetTriangles(0).size(), 774u);
    ExpectNear(mesh.Vertices()[0], {-0.5f, 0, 0});
    ExpectNear(mesh.Vertices()[1], {0.5f, 0, 0});
    ExpectNear(mesh.Vertices()[2], {-0.5f, 0, 10});
    EXPECT_EQ(mesh.Uv()[2], Vector2(0.5f, 5.0f));
    // Vertices 2 to 255 belong to points 1 to 127. The pairs past the last used point sit on it
    // and take its colour, so the triangles between them have no area.
    for (int i = 2; i < 256; i += 2) {
        ExpectNear(mesh.Vertices()[static_cast<std::size_t>(i)], {-0.5f, 0, 10});
        ExpectNear(mesh.Vertices()[static_cast<std::size_t>(i + 1)], {0.5f, 0, 10});
        EXPECT_EQ(mesh.Colors()[static_cast<std::size_t>(i)], Engine::Color32(Engine::Color::blue));
    }
    EXPECT_EQ(mesh.Colors()[0], Engine::Color32(Engine::Color::red));
    // Caps: the start spans z -0.5 to 0.5 around the first point, the end 9.5 to 10.5.
    ExpectNear(mesh.Vertices()[256], {-0.5f, 0, -0.5f});
    ExpectNear(mesh.Vertices()[259], {0.5f, 0, 0.5f});
    ExpectNear(mesh.Vertices()[260], {-0.5f, 0, 9.5f});
    ExpectNear(mesh.Vertices()[263], {0.5f, 0, 10.5f});
    EXPECT_EQ(mesh.Uv()[263], Vector2(0.5f, 1.0f));

    // One point: the mesh keeps what it had.
    line->PointCount = 1;
    line->Points[1].Position = {5, 5};
    line->UpdateMesh();
    ExpectNear(line->GetMesh()->Vertices()[2], {-0.5f, 0, 10});
}

TEST_F(OverlayMeshesTest, TheRingIndexWrapsAndStaysInsideItsBuffers) {
    struct Case {
        int initial;
        std::vector<int> entries;  // ring entries expected for points 0..3
    };
    // With 128 entries, 126 runs over the end to 0, -1 becomes 127, and -130 needs two turns: -130
    // + 256 = 126. Each entry's x is set to its own index, so the x read back names the entry.
    for (const Case& c : std::vector<Case>{{126, {126, 127, 0, 1}}, {-1, {127, 0, 1, 2}}, {-130, {126, 127, 0, 1}}}) {
        LineMesh* const line = Make<LineMesh>();
        for (int i = 0; i < 128; ++i) line->Points[static_cast<std::size_t>(i)].Position = {static_cast<float>(i), 0};
        line->InitialPointIndex = c.initial;
        line->PointCount = 4;
        line->UpdateMesh();
        const auto& v = line->GetMesh()->Vertices();
        for (int k = 0; k < 3; ++k) {
            // Pairs straddle their point across the line, so their middle is the point.
            const Vector3 middle = (v[static_cast<std::size_t>(2 * k)] + v[static_cast<std::size_t>(2 * k + 1)]) * 0.5f;
            EXPECT_NEAR(middle.x, static_cast<float>(c.entries[static_cast<std::size_t>(k)]), 1e-4f) << c.initial << " point " << k;
        }
    }
    // A larger maximum after the first update is not followed: the buffers keep their size.
    LineMesh* const line = Make<LineMesh>();
    line->Points.assign(300, {{0, 0}, Engine::Color::white});
    for (int i = 0; i < 300; ++i) line->Points[static_cast<std::size_t>(i)].Position = {0, static_cast<float>(i)};
    // This first update, still at a maximum of 128, fixes the buffers. Sized for 300 points they
    // would hold 608 vertices and 1806 indices.
    line->UpdateMesh();
    line->MaximumPointCount = 300;
    line->PointCount = 300;
    line->UpdateMesh();
    EXPECT_EQ(line->GetMesh()->VertexCount(), 264);
    EXPECT_EQ(line->GetMesh()->GetTriangles(0).size(), 774u);
}

TEST_F(OverlayMeshesTest, TheAreasLayTheirCornersAndFanInMetres) {
    RectangleAreaMesh* const rect = Make<RectangleAreaMesh>();
    rect->StartPosition = {0, 0, 0};
    rect->EndPosition = {2, 0, 3};
    rect->UpdateMesh();
    const Engine::Mesh& r = *rect->GetMesh();
    // Corners run start, end x, end z, end. One uv unit is one metre, with u falling from the
    // width of 2 to 0, and the winding 0, 2, 1 turns the face up: (0, 0, 3) x (2, 0, 0) = (0, 6,
    // 0).
    EXPECT_EQ(r.Vertices(), (std::vector<Vector3>{{0, 0, 0}, {2, 0, 0}, {0, 0, 3}, {2, 0, 3}}));
    EXPECT_EQ(r.Uv(), (std::vector<Vector2>{{2, 0}, {0, 0}, {2, 3}, {0, 3}}));
    EXPECT_EQ(r.Triangles(), (std::vector<int32_t>{0, 2, 1, 2, 3, 1}));

    Engine::GameObject* const o = Engine::GameObject::Create("Disc");
    o->SetActive(false);  // set the size before it comes alive
    o->AddComponent<Engine::MeshFilter>();
    CircleAreaMesh* const disc = o->AddComponent<CircleAreaMesh>();
    disc->SubdivisionCount = 4;
    o->SetActive(true);
    const Engine::Mesh& d = *disc->GetMesh();
    // One centre and 4 rim points. The rim starts at +z and steps 90 degrees toward +x, and the
    // last triangle returns to vertex 1 to close the fan.
    ASSERT_EQ(d.VertexCount(), 5);
    ExpectNear(d.Vertices()[1], {0, 0, 1});
    ExpectNear(d.Vertices()[2], {1, 0, 0});
    ExpectNear(d.Vertices()[3], {0, 0, -1});
    ExpectNear(d.Vertices()[4], {-1, 0, 0});
    EXPECT_EQ(d.Triangles(), (std::vector<int32_t>{0, 1, 2, 0, 2, 3, 0, 3, 4, 0, 4, 1}));
    EXPECT_EQ(d.Name(), "CircleArea");
}

// The areas' colliders take the mesh's shape, and follow it when it is rebuilt: a ray down
// meets the area where it lies and misses it elsewhere.
TEST_F(OverlayMeshesTest, TheAreasCollidersFollowTheirMeshes) {
    using Engine::Physics::Raycast;
    using Engine::Physics::RaycastHit;
    Engine::GameObject* const o = Engine::GameObject::Create("Area");
    o->SetActive(false);
    o->GetTransform()->SetPosition({20, 0, 0});
    o->AddComponent<Engine::MeshFilter>();
    auto* const collider = o->AddComponent<Engine::Physics::MeshCollider>();
    RectangleAreaMesh* const rect = o->AddComponent<RectangleAreaMesh>();
    rect->StartPosition = {0, 0, 0};
    rect->EndPosition = {2, 0, 3};
    o->SetActive(true);
    ASSERT_TRUE(collider->SharedMesh());
    EXPECT_EQ(collider->SharedMesh()->Indices, (std::vector<int32_t>{0, 2, 1, 2, 3, 1}));
    RaycastHit hit;
    // The object stands at x = 20, so the area covers x 20 to 22 and z 0 to 3: z = 2.5 is inside,
    // and z = 4 is outside until the end corner moves to z = 5.
    ASSERT_TRUE(Raycast({21, 5, 2.5f}, {0, -1, 0}, hit, 10));
    EXPECT_EQ(hit.Collider, collider);
    EXPECT_NEAR(hit.Point.y, 0.0f, 1e-4f);
    EXPECT_FALSE(Raycast({21, 5, 4}, {0, -1, 0}, hit, 10));
    rect->EndPosition = {2, 0, 5};
    rect->UpdateMesh();
    EXPECT_TRUE(Raycast({21, 5, 4}, {0, -1, 0}, hit, 10)) << "the collider was rebuilt with the mesh";

    Engine::GameObject* const d = Engine::GameObject::Create("Disc");
    d->SetActive(false);
    d->GetTransform()->SetPosition({-20, 0, 0});
    d->AddComponent<Engine::MeshFilter>();
    auto* const discCollider = d->AddComponent<Engine::Physics::MeshCollider>();
    CircleAreaMesh* const disc = d->AddComponent<CircleAreaMesh>();
    disc->SubdivisionCount = 16;
    disc->Radius = 3.0f;
    d->SetActive(true);
    EXPECT_TRUE(Raycast({-20, 5, 2.5f}, {0, -1, 0}, hit, 10));
    EXPECT_EQ(hit.Collider, discCollider);
    // 2.5 off in both x and z is about 3.54 from the centre: beyond the radius of 3 but inside the
    // disc's bounding square, so a collider made from the bounds alone would fail here.
    EXPECT_FALSE(Raycast({-17.5f, 5, 2.5f}, {0, -1, 0}, hit, 10)) << "outside the disc";
}

}  // namespace
}  // namespace RugbyBase
