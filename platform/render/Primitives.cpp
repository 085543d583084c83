// Meshes built in code, and the stand-in figure.
#include "render/Primitives.h"

#include <array>
#include <cmath>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Mathf.h"
#include "engine/Transform.h"
#include "render/Renderer.h"

namespace Engine::Primitives {

namespace {

// Builds simple shapes and a jointed figure of boxes. Each shape fills a Builder's vectors, and
// Make turns them into a Mesh. The figure's mesh and its bone objects both come from the kBones
// table, so the bind poses match the joints' resting places. That table must list a parent before
// its children, because joints and transforms are looked up among those already made, and its
// order must match StandInBone.
struct Builder {
    std::vector<Vector3> vertices;
    std::vector<Vector3> normals;
    std::vector<Vector2> uv;
    std::vector<BoneWeight> weights;
    std::vector<int32_t> triangles;

    // A face from four corners given clockwise as seen from the front.
    void Face(const Vector3& a, const Vector3& b, const Vector3& c, const Vector3& d, const Vector3& normal,
              const int32_t bone) {
        const auto base = static_cast<int32_t>(vertices.size());
        // Faces share no vertices, so each keeps its own flat normal and full texture square; a
        // box thus has 24 vertices and 36 indices.
        for (const Vector3& v : {a, b, c, d}) {
            vertices.push_back(v);
            normals.push_back(normal);
            BoneWeight w;
            // The default weights give this first bone 1 and the others 0, so the face follows it
            // rigidly.
            w.boneIndex0 = bone;
            weights.push_back(w);
        }
        uv.insert(uv.end(), {{0, 0}, {0, 1}, {1, 1}, {1, 0}});
        // The face is split along the diagonal from a to c. With base 4 the triangles are 4, 5, 6
        // and 4, 6, 7.
        triangles.insert(triangles.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    }

    void BoxAt(const Vector3& center, const Vector3& size, const int32_t bone) {
        const Vector3 h = size * 0.5f;
        // Corners are named by sign: for size (2, 4, 6) around the origin, p(-1, 1, -1) is (-1, 2,
        // -3).
        const auto p = [&](const float x, const float y, const float z) { return center + Vector3(x * h.x, y * h.y, z * h.z); };
        Face(p(-1, -1, -1), p(-1, 1, -1), p(1, 1, -1), p(1, -1, -1), Vector3::back, bone);
        Face(p(1, -1, 1), p(1, 1, 1), p(-1, 1, 1), p(-1, -1, 1), Vector3::forward, bone);
        Face(p(-1, -1, 1), p(-1, 1, 1), p(-1, 1, -1), p(-1, -1, -1), Vector3::left, bone);
        Face(p(1, -1, -1), p(1, 1, -1), p(1, 1, 1), p(1, -1, 1), Vector3::right, bone);
        Face(p(-1, 1, -1), p(-1, 1, 1), p(1, 1, 1), p(1, 1, -1), Vector3::up, bone);
        Face(p(-1, -1, 1), p(-1, -1, -1), p(1, -1, -1), p(1, -1, 1), Vector3::down, bone);
    }

    std::shared_ptr<Mesh> Make(const char* name, const bool skinned) const {
        auto mesh = std::make_shared<Mesh>(name);
        // Positions must go in first: the streams below are fitted to their count, and
        // SetTriangles would refuse every index of an empty mesh.
        mesh->SetVertices(vertices);
        mesh->SetNormals(normals);
        mesh->SetUv(uv);
        if (skinned) mesh->SetBoneWeights(weights);
        mesh->SetTriangles(triangles);
        mesh->RecalculateBounds();
        return mesh;
    }
};

struct BoneSpec {
    const char* name;
    // Index into kBones, lower than the bone's own; -1 hangs the bone on the figure itself.
    int32_t parent;
    Vector3 localPosition;  // from the parent's joint
    Vector3 boxCenter;      // from the bone's own joint
    Vector3 boxSize;
};

// Joints in the figure's space: hips at 1 m, legs hanging, arms down by the sides.
const std::array<BoneSpec, kStandInBoneCount> kBones{{
    {"Hips", -1, {0.0f, 1.0f, 0.0f}, {0.0f, 0.0f, 0.0f}, {0.36f, 0.2f, 0.22f}},
    {"Spine", Hips, {0.0f, 0.1f, 0.0f}, {0.0f, 0.25f, 0.0f}, {0.44f, 0.5f, 0.26f}},
    {"Head", Spine, {0.0f, 0.55f, 0.0f}, {0.0f, 0.12f, 0.0f}, {0.22f, 0.25f, 0.24f}},
    {"LeftUpperLeg", Hips, {-0.11f, -0.05f, 0.0f}, {0.0f, -0.23f, 0.0f}, {0.16f, 0.46f, 0.18f}},
    {"LeftLowerLeg", LeftUpperLeg, {0.0f, -0.46f, 0.0f}, {0.0f, -0.24f, 0.03f}, {0.13f, 0.49f, 0.2f}},
    {"RightUpperLeg", Hips, {0.11f, -0.05f, 0.0f}, {0.0f, -0.23f, 0.0f}, {0.16f, 0.46f, 0.18f}},
    {"RightLowerLeg", RightUpperLeg, {0.0f, -0.46f, 0.0f}, {0.0f, -0.24f, 0.03f}, {0.13f, 0.49f, 0.2f}},
    {"LeftUpperArm", Spine, {-0.28f, 0.45f, 0.0f}, {0.0f, -0.15f, 0.0f}, {0.11f, 0.32f, 0.12f}},
    {"LeftForearm", LeftUpperArm, {0.0f, -0.3f, 0.0f}, {0.0f, -0.14f, 0.0f}, {0.09f, 0.3f, 0.1f}},
    {"RightUpperArm", Spine, {0.28f, 0.45f, 0.0f}, {0.0f, -0.15f, 0.0f}, {0.11f, 0.32f, 0.12f}},
    {"RightForearm", RightUpperArm, {0.0f, -0.3f, 0.0f}, {0.0f, -0.14f, 0.0f}, {0.09f, 0.3f, 0.1f}},
}};

std::array<Vector3, kStandInBoneCount> JointPositions() {
    std::array<Vector3, kStandInBoneCount> joints{};
    for (int32_t i = 0; i < kStandInBoneCount; ++i) {
        const BoneSpec& b = kBones[static_cast<std::size_t>(i)];
        // Offsets add up along the chain: hips at y 1.0, spine at 1.1, head at 1.65.
        joints[static_cast<std::size_t>(i)] = (b.parent < 0 ? Vector3::zero : joints[static_cast<std::size_t>(b.parent)]) + b.localPosition;
    }
    return joints;
}

}  // namespace

std::shared_ptr<Mesh> Quad(const float width, const float height) {
    Builder b;
    const float w = width * 0.5f;
    const float h = height * 0.5f;
    b.Face({-w, -h, 0}, {-w, h, 0}, {w, h, 0}, {w, -h, 0}, Vector3::back, 0);
    return b.Make("Quad", false);
}

std::shared_ptr<Mesh> Ground(const float width, const float depth) {
    Builder b;
    const float w = width * 0.5f;
    const float d = depth * 0.5f;
    b.Face({-w, 0, -d}, {-w, 0, d}, {w, 0, d}, {w, 0, -d}, Vector3::up, 0);
    return b.Make("Ground", false);
}

std::shared_ptr<Mesh> Box(const Vector3& size) {
    Builder b;
    b.BoxAt(Vector3::zero, size, 0);
    return b.Make("Box", false);
}

std::shared_ptr<Mesh> Sphere(const float radius, int32_t segments) {
    // With 3 segments there would be a single band between two rings, both at the poles, and the
    // sphere would collapse. Four give a ring at the equator.
    segments = std::max(segments, 4);
    Builder b;
    const int32_t rings = segments / 2;
    for (int32_t r = 0; r <= rings; ++r) {
        const float v = static_cast<float>(r) / static_cast<float>(rings);
        const float phi = v * Mathf::PI;
        // The last column repeats the first one's positions with u = 1, so the texture closes at
        // the seam instead of running back to 0. Twelve segments make 7 rings of 13 vertices.
        for (int32_t s = 0; s <= segments; ++s) {
            const float u = static_cast<float>(s) / static_cast<float>(segments);
            const float theta = u * 2.0f * Mathf::PI;
            // Phi 0 gives y = -1, so rings climb from the bottom pole and v grows upwards.
            const Vector3 n{std::sin(phi) * std::cos(theta), -std::cos(phi), std::sin(phi) * std::sin(theta)};
            b.vertices.push_back(n * radius);
            b.normals.push_back(n);
            b.uv.push_back({u, v});
        }
    }
    for (int32_t r = 0; r < rings; ++r) {
        for (int32_t s = 0; s < segments; ++s) {
            const int32_t a = r * (segments + 1) + s;
            // c lies straight above a in the next ring. With 12 segments, r = 1 and s = 2 give a =
            // 15 and c = 28, hence triangles 15, 28, 16 and 16, 28, 29.
            const int32_t c = a + segments + 1;
            b.triangles.insert(b.triangles.end(), {a, c, a + 1, a + 1, c, c + 1});
        }
    }
    return b.Make("Sphere", false);
}

std::shared_ptr<Mesh> StandInFigureMesh() {
    // Built at the first call and shared from then on, so a change to this mesh shows in every
    // figure.
    static const std::shared_ptr<Mesh> mesh = [] {
        const auto joints = JointPositions();
        Builder b;
        std::vector<Matrix4x4> bindposes;
        for (int32_t i = 0; i < kStandInBoneCount; ++i) {
            const BoneSpec& bone = kBones[static_cast<std::size_t>(i)];
            const Vector3 joint = joints[static_cast<std::size_t>(i)];
            // Boxes are placed in the figure's space and the bind pose takes them back to the
            // joint: the head's box centre at y 1.77 less its joint at 1.65 leaves 0.12. Bone i,
            // bind pose i and weight index i must stay in step.
            b.BoxAt(joint + bone.boxCenter, bone.boxSize, i);
            // Bind pose: the figure's space to the bone's, with the bones unrotated at rest.
            bindposes.push_back(Matrix4x4::Translate(-joint));
        }
        auto m = b.Make("StandInFigure", true);
        m->SetBindposes(bindposes);
        return m;
    }();
    return mesh;
}

SkinnedMeshRenderer* CreateStandInFigure(GameObject& figure, std::shared_ptr<Material> material) {
    std::vector<Transform*> bones;
    bones.reserve(kStandInBoneCount);
    for (int32_t i = 0; i < kStandInBoneCount; ++i) {
        const BoneSpec& b = kBones[static_cast<std::size_t>(i)];
        GameObject* const bone = GameObject::Create(b.name);
        Transform* const parent = b.parent < 0 ? figure.GetTransform() : bones[static_cast<std::size_t>(b.parent)];
        bone->GetTransform()->SetParent(parent, false);
        // Set after parenting, since the table's offsets are measured from the parent's joint.
        bone->GetTransform()->SetLocalPosition(b.localPosition);
        bones.push_back(bone->GetTransform());
    }
    auto* const renderer = figure.AddComponent<SkinnedMeshRenderer>();
    renderer->SetSharedMesh(StandInFigureMesh());
    // Has to come before the list is moved into SetBones below, which leaves nothing dependable to
    // index.
    renderer->SetRootBone(bones[Hips]);
    // Taken from the hips at 1 m, the box runs from y -0.1 to 1.9, and the head's top at rest is
    // at 1.895.
    renderer->SetLocalBounds(Bounds({0.0f, -0.1f, 0.0f}, {1.0f, 2.0f, 0.8f}));
    renderer->SetBones(std::move(bones));
    renderer->SetSharedMaterial(std::move(material));
    return renderer;
}

}  // namespace Engine::Primitives
