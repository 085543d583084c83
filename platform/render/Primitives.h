#pragma once
// Simple meshes built in code: quads, boxes, ground planes, spheres, and a skinned stand-in
// figure (eleven bones, one box each) for viewers, tests and benchmarks before real models.
#include <memory>

#include "render/Mesh.h"

namespace Engine {

class GameObject;
class Material;
class SkinnedMeshRenderer;

namespace Primitives {

// A quad in the XY plane facing -z (towards a camera looking along +z), centred.
std::shared_ptr<Mesh> Quad(float width, float height);
// A flat rectangle on the ground (XZ plane) facing up, centred, with UVs over it.
std::shared_ptr<Mesh> Ground(float width, float depth);
std::shared_ptr<Mesh> Box(const Vector3& size);
std::shared_ptr<Mesh> Sphere(float radius, int32_t segments = 12);

// The stand-in figure's bones, in order; each child of the one named in kStandInParents.
inline constexpr int32_t kStandInBoneCount = 11;
enum StandInBone : int32_t {
    Hips = 0, Spine, Head, LeftUpperLeg, LeftLowerLeg, RightUpperLeg, RightLowerLeg,
    LeftUpperArm, LeftForearm, RightUpperArm, RightForearm,
};

// A figure about 1.8 m tall standing on its object's origin, facing +z: a child "Hips" holds
// the bone tree, and a SkinnedMeshRenderer with `material` draws it. The mesh is shared by
// every figure (made once).
SkinnedMeshRenderer* CreateStandInFigure(GameObject& figure, std::shared_ptr<Material> material);
std::shared_ptr<Mesh> StandInFigureMesh();

}  // namespace Primitives
}  // namespace Engine
