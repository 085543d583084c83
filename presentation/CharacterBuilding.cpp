/*
 * Assembles one skinned player on a target object out of parts of a shared source model.
 * BuildCharacter drives the work, and a BoneHierarchy local to that call carries the state: each
 * BoneInfo links a source bone to its copy, and combining finds the copies through it by bone
 * name. The order is therefore fixed: collect bones for all levels, derive the tree, instantiate
 * it, then combine, since lookups give null until the copies exist. ModelHelpers works on resolved
 * names, and CharacterBuilding adds the level suffixes.
 */
#include "presentation/CharacterBuilding.h"

#include <algorithm>

#include "animation/Animator.h"
#include "engine/Format.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "presentation/MeshPool.h"
#include "render/Renderer.h"

namespace RugbyBase {

using Engine::GameObject;
using Engine::SkinnedMeshRenderer;
using Engine::Transform;

// ---- [Bones]
Transform* BoneHierarchy::BoneInfo::Parent() const { return Source != nullptr ? Source->Parent() : nullptr; }

const std::string& BoneHierarchy::BoneInfo::Name() const { return Source->GetGameObject()->Name(); }

std::optional<std::string> BoneHierarchy::BoneInfo::ParentName() const {
    const Transform* const parent = Parent();
    if (parent == nullptr) return std::nullopt;
    return parent->GetGameObject()->Name();
}

std::string BoneHierarchy::BoneInfo::ToString() const {
    return Engine::Format("{0} (parent {1}), with {2} children", Name(), ParentName().value_or(""),
                          static_cast<int>(Children.size()));
}

// The name must not be in the map yet, and both callers test that first: emplace leaves an
// existing entry alone, so _order would get a pointer the map does not own. The unique_ptr keeps
// each BoneInfo at a steady address, which _order and Children rely on.
BoneHierarchy::BoneInfo* BoneHierarchy::Enter(Transform* const source) {
    auto info = std::make_unique<BoneInfo>();
    info->Source = source;
    BoneInfo* const raw = info.get();
    _boneLookup.emplace(source->GetGameObject()->Name(), std::move(info));
    _order.push_back(raw);
    return raw;
}

const BoneHierarchy::BoneInfo* BoneHierarchy::Find(const std::string& name) const {
    const auto it = _boneLookup.find(name);
    return it == _boneLookup.end() ? nullptr : it->second.get();
}

void BoneHierarchy::AddBonesFromMeshList(const GameObject* const source, const std::span<const std::string> names) {
    for (const std::string& name : names) {
        if (const SkinnedMeshRenderer* const renderer = ModelHelpers::GetMeshRendererFromMeshName(source, name)) {
            AddBonesFromSkinnedMesh(*renderer);
        }
    }
}

void BoneHierarchy::AddBonesFromSkinnedMesh(const SkinnedMeshRenderer& renderer) {
    for (Transform* const bone : renderer.Bones()) {
        // A null slot in the bone list is skipped here; combining later binds it to a null
        // transform.
        if (bone == nullptr || _boneLookup.contains(bone->GetGameObject()->Name())) continue;
        Enter(bone);
    }
}

// Links each collected bone upward, making entries for the source bones in between. With Tip and
// Hips collected from Hips/Mid/Tip, Tip's walk enters Mid, gives it Tip as a child, then finds
// Hips and gives it Mid. Links are appended without a check for duplicates, so it is meant to run
// once per hierarchy.
void BoneHierarchy::DeriveBoneHierarchy(const Transform* const sourceRoot) {
    // Enter appends to _order, which would invalidate the iterators of a loop over it, so the loop
    // runs over a copy. Bones entered during a walk are not visited themselves and cannot become
    // the root.
    const std::vector<BoneInfo*> snapshot = _order;
    _trueHierarchyRoot = nullptr;
    for (BoneInfo* const info : snapshot) {
        if (info->Parent() == sourceRoot) {
            _trueHierarchyRoot = info;
            continue;
        }
        // Walk up until a collected bone, entering the bones between.
        BoneInfo* current = info;
        while (true) {
            const std::optional<std::string> parentName = current->ParentName();
            if (!parentName) break;  // the chain stays unattached
            const auto it = _boneLookup.find(*parentName);
            if (it != _boneLookup.end()) {
                it->second->Children.push_back(current);
                break;
            }
            // The new bone becomes the current one, so its own link upward is made on the next
            // turn. A later bone with the same parent finds it in the map and stops there.
            BoneInfo* const parent = Enter(current->Parent());
            parent->Children.push_back(current);
            current = parent;
        }
    }
}

Transform* BoneHierarchy::InstantiateBoneHierarchy(Transform* const target) {
    // Returns before the dummy is made, so without a root the target stays unchanged.
    if (_trueHierarchyRoot == nullptr) return nullptr;
    GameObject* const dummy = GameObject::Create("Dummy", target->GetGameObject());
    Transform* const root = DuplicateBoneHierarchy(dummy->GetTransform(), *_trueHierarchyRoot, target);
    Engine::DestroyImmediate(dummy);
    return root;
}

// Copies the bone and then its children recursively, parent first because each copy is created
// under its parent's copy. Bones that cannot be reached from the root through Children are not
// copied and keep a null Target.
Transform* BoneHierarchy::DuplicateBoneHierarchy(Transform* const dummyTransform, BoneInfo& sourceBoneInfo,
                                                 Transform* const targetParent) {
    // The dummy is an empty object: a copy of it is a new empty object under the parent.
    (void)dummyTransform;
    GameObject* const copy = GameObject::Create(sourceBoneInfo.Name(), targetParent->GetGameObject());
    Transform* const transform = copy->GetTransform();
    // Local values reproduce the source pose because the bones between collected ones are copied
    // as well.
    transform->SetLocalPosition(sourceBoneInfo.Source->LocalPosition());
    transform->SetLocalRotation(sourceBoneInfo.Source->LocalRotation());
    transform->SetLocalScale(sourceBoneInfo.Source->LocalScale());
    sourceBoneInfo.Target = transform;
    for (BoneInfo* const child : sourceBoneInfo.Children) DuplicateBoneHierarchy(dummyTransform, *child, transform);
    return transform;
}

Transform* BoneHierarchy::GetRootBoneTransform() const {
    return _trueHierarchyRoot != nullptr ? _trueHierarchyRoot->Target : nullptr;
}

Transform* BoneHierarchy::GetBoneTransformByName(const std::string& name) const {
    const BoneInfo* const info = Find(name);
    return info != nullptr ? info->Target : nullptr;
}

// ---- [Combining]
SkinnedMeshRenderer* ModelHelpers::GetMeshRendererFromMeshName(const GameObject* const source, const std::string& meshName) {
    if (source == nullptr) return nullptr;
    const Transform* const found = source->GetTransform()->Find(meshName);
    if (found == nullptr) return nullptr;
    return found->GetGameObject()->GetComponentInChildren<SkinnedMeshRenderer>(true);
}

SkinnedMeshRenderer* ModelHelpers::CombineMeshes(const GameObject* const source, GameObject* const target,
                                                 const std::span<const std::string> sourceMeshObjectNames,
                                                 const std::string& combinedMeshName,
                                                 std::vector<std::shared_ptr<Engine::Material>> materials,
                                                 BoneHierarchy& hierarchy) {
    std::vector<SkinnedMeshRenderer*> renderers;
    renderers.reserve(sourceMeshObjectNames.size());
    for (const std::string& name : sourceMeshObjectNames) {
        // Dropping unresolved names here lets a level lack a part; the overload below uses each
        // renderer without a null check.
        if (SkinnedMeshRenderer* const renderer = GetMeshRendererFromMeshName(source, name)) renderers.push_back(renderer);
    }
    return CombineMeshes(target, renderers, combinedMeshName, std::move(materials), hierarchy);
}

// Merges the parts in span order into one mesh and renderer under target. A part's bone index goes
// through boneIndexMap to a slot in the merged list. With kitA {Tip, Hips}, kitB {Tip} at the same
// pose and skinA {Tip} at another, the list is Tip, Hips, Tip, and skinA's index 0 becomes 2.
SkinnedMeshRenderer* ModelHelpers::CombineMeshes(GameObject* const target,
                                                 const std::span<SkinnedMeshRenderer* const> sourceMeshRenderers,
                                                 const std::string& combinedMeshName,
                                                 std::vector<std::shared_ptr<Engine::Material>> materials,
                                                 BoneHierarchy& hierarchy) {
    std::size_t totalBones = 0;
    std::size_t totalVertices = 0;
    Engine::Bounds bounds(Engine::Vector3::zero, Engine::Vector3::zero);
    for (const SkinnedMeshRenderer* const renderer : sourceMeshRenderers) {
        totalBones += renderer->Bones().size();
        if (renderer->SharedMesh()) totalVertices += static_cast<std::size_t>(renderer->SharedMesh()->VertexCount());
        bounds.Encapsulate(renderer->LocalBounds());
    }

    // One buffer serves all parts: each overwrites it from index 0, and its weights are remapped
    // before the next part begins.
    std::vector<int32_t> boneIndexMap(totalBones, 0);
    std::vector<BoneBinding> bindings;
    std::vector<Transform*> bones;
    std::vector<Engine::Matrix4x4> bindPoses;
    bindings.reserve(totalBones);
    bones.reserve(totalBones);
    bindPoses.reserve(totalBones);
    std::vector<Engine::BoneWeight> weights(totalVertices);
    std::vector<Engine::CombineInstance> combine;
    std::size_t vertexOffset = 0;
    for (const SkinnedMeshRenderer* const renderer : sourceMeshRenderers) {
        const std::shared_ptr<Engine::Mesh>& mesh = renderer->SharedMesh();
        if (!mesh) continue;
        const auto& sourceBones = renderer->Bones();
        const auto& sourcePoses = mesh->Bindposes();
        for (std::size_t b = 0; b < sourceBones.size(); ++b) {
            Transform* const bone =
                sourceBones[b] != nullptr ? hierarchy.GetBoneTransformByName(sourceBones[b]->GetGameObject()->Name()) : nullptr;
            // Bone and pose together form the key: skinning multiplies the two, so one bone with
            // two bind poses needs two slots. A bone with no pose in the mesh takes identity.
            const BoneBinding binding{bone, b < sourcePoses.size() ? sourcePoses[b] : Engine::Matrix4x4::identity};
            const auto found = std::find(bindings.begin(), bindings.end(), binding);
            if (found == bindings.end()) {
                // The three lists grow in step, so one index serves bindings, bones and bindPoses.
                bindings.push_back(binding);
                bones.push_back(bone);
                bindPoses.push_back(binding._bindPose);
                boneIndexMap[b] = static_cast<int32_t>(bindings.size() - 1);
            } else {
                boneIndexMap[b] = static_cast<int32_t>(found - bindings.begin());
            }
        }
        // A weight naming a bone the part does not have falls to the part's first bone rather
        // than reading beyond this part's entries of the map.
        const auto remap = [&](const int32_t index) {
            return index >= 0 && static_cast<std::size_t>(index) < sourceBones.size() ? boneIndexMap[static_cast<std::size_t>(index)]
                                                                                       : (sourceBones.empty() ? 0 : boneIndexMap[0]);
        };
        const auto& sourceWeights = mesh->BoneWeights();
        // Both limits matter: missing weights leave the remaining vertices at the default, and
        // surplus weights cannot spill into the next part's range.
        for (std::size_t v = 0; v < sourceWeights.size() && v < static_cast<std::size_t>(mesh->VertexCount()); ++v) {
            Engine::BoneWeight w = sourceWeights[v];
            w.boneIndex0 = remap(w.boneIndex0);
            w.boneIndex1 = remap(w.boneIndex1);
            w.boneIndex2 = remap(w.boneIndex2);
            w.boneIndex3 = remap(w.boneIndex3);
            weights[vertexOffset + v] = w;
        }
        combine.push_back({mesh.get(), 0, Engine::Matrix4x4::identity});
        // Advances by vertices, not by weights, so the next part still lines up when this mesh has
        // too few weights.
        vertexOffset += static_cast<std::size_t>(mesh->VertexCount());
    }

    // Reached with no parts too, so the result is then an empty renderer rather than null;
    // BuildCharacter uses kit without a check.
    GameObject* const object = GameObject::Create(combinedMeshName, target);
    auto* const renderer = object->AddComponent<SkinnedMeshRenderer>();
    std::shared_ptr<Engine::Mesh> combined = MeshPool::CreatePooledMesh();
    combined->SetName(combinedMeshName);
    combined->CombineMeshes(combine, true, false);
    renderer->SetSharedMesh(combined);
    renderer->SetBones(std::move(bones));
    // The weights follow the merged vertex order and index the merged bones, so they are set after
    // the merge has created those vertices.
    combined->SetBoneWeights(weights);
    combined->SetBindposes(bindPoses);
    renderer->SetRootBone(hierarchy.GetRootBoneTransform());
    renderer->SetSharedMaterials(std::move(materials));
    renderer->SetReceiveShadows(false);
    renderer->SetShadowCasting(Engine::ShadowCastingMode::Off);
    renderer->SetLocalBounds(bounds);
    combined->RecalculateBounds();
    return renderer;
}

// Does nothing without an LODGroup on the target or below it. One level is made per threshold; a
// level with no row in the grid keeps its threshold and has no renderers.
void ModelHelpers::GroupMeshesIntoLODs(GameObject* const target, const RendererGrid& grid, const std::span<const float> lodSettings) {
    auto* const group = target->GetComponentInChildren<Engine::LODGroup>(true);
    if (group == nullptr) return;
    std::vector<Engine::LOD> lods(lodSettings.size());
    for (std::size_t i = 0; i < lods.size(); ++i) {
        lods[i].screenRelativeTransitionHeight = lodSettings[i];
        if (i < grid.size()) {
            for (Engine::Renderer* const renderer : grid[i]) {
                if (renderer != nullptr) lods[i].renderers.push_back(renderer);
            }
        }
    }
    group->SetLODs(std::move(lods));
    group->RecalculateBounds();
}

// ---- [Building]
std::string CharacterBuilding::CreateLODName(const std::string& baseName, const int lodLevel) {
    return Engine::Format("{0}_LOD{1}", baseName, lodLevel);
}

std::vector<std::string> CharacterBuilding::CreateLODNames(const std::span<const std::string> names, const int lodLevel) {
    std::vector<std::string> suffixed;
    suffixed.reserve(names.size());
    for (const std::string& name : names) suffixed.push_back(CreateLODName(name, lodLevel));
    return suffixed;
}

void CharacterBuilding::AddBonesToHierarchy(BoneHierarchy& hierarchy, const GameObject* const source,
                                            const std::span<const std::string> names, const int lodLevel) {
    hierarchy.AddBonesFromMeshList(source, CreateLODNames(names, lodLevel));
}

SkinnedMeshRenderer* CharacterBuilding::CombineMeshes(const GameObject* const source, GameObject* const target,
                                                      const std::span<const std::string> names, const std::string& combinedName,
                                                      const int lodLevel, std::vector<std::shared_ptr<Engine::Material>> materials,
                                                      BoneHierarchy& hierarchy) {
    return ModelHelpers::CombineMeshes(source, target, CreateLODNames(names, lodLevel), CreateLODName(combinedName, lodLevel),
                                       std::move(materials), hierarchy);
}

void CharacterBuilding::BuildCharacter(const GameObject* const source, GameObject* const target,
                                       const CharacterDefinition& definition, const std::span<const float> lodSettings) {
    const int levels = static_cast<int>(lodSettings.size());
    BoneHierarchy hierarchy;
    // Bones of all levels are gathered before the tree is derived, because one skeleton copy
    // serves them all and a bone used only at level 3, say, must be in it too.
    for (int lod = 0; lod < levels; ++lod) {
        AddBonesToHierarchy(hierarchy, source, definition.KitObjectNames, lod);
        AddBonesToHierarchy(hierarchy, source, definition.SkinObjectNames, lod);
    }
    hierarchy.DeriveBoneHierarchy(source->GetTransform());
    hierarchy.InstantiateBoneHierarchy(target->GetTransform());

    const std::vector<std::shared_ptr<Engine::Material>> kitMaterials{definition.KitMaterial};
    const std::vector<std::shared_ptr<Engine::Material>> skinMaterials{definition.SkinMaterial};
    ModelHelpers::RendererGrid grid(static_cast<std::size_t>(levels));
    for (int lod = 0; lod < levels; ++lod) {
        SkinnedMeshRenderer* const kit =
            CombineMeshes(source, target, definition.KitObjectNames, "Kit", lod, kitMaterials, hierarchy);
        SkinnedMeshRenderer* const skin =
            CombineMeshes(source, target, definition.SkinObjectNames, "Skin", lod, skinMaterials, hierarchy);
        grid[static_cast<std::size_t>(lod)] = {kit, skin};
        // Set on the renderer rather than the material, so players that share a kit material can
        // still differ.
        if (definition.PropertyBlock) kit->SetPropertyBlock(*definition.PropertyBlock);
    }
    // With one level there is nothing to switch between, so the target's LODGroup is left as it
    // was.
    if (levels >= 2) ModelHelpers::GroupMeshesIntoLODs(target, grid, lodSettings);
    RecreateAnimator(target);
}

void CharacterBuilding::RecreateAnimator(GameObject* const target) {
    using Engine::Animation::Animator;
    Animator* const old = target->GetComponent<Animator>();
    if (old == nullptr) return;
    // Read before the old animator is destroyed, as the pointer dangles afterwards.
    const auto controller = old->Controller();
    const auto updateMode = old->UpdateMode();
    const auto cullingMode = old->CullingMode();
    Engine::DestroyImmediate(old);
    auto* const animator = target->AddComponent<Animator>();
    animator->SetController(controller);
    // Set to true whatever the old animator had; only the controller and the two modes are carried
    // over.
    animator->SetApplyRootMotion(true);
    animator->SetUpdateMode(updateMode);
    animator->SetCullingMode(cullingMode);
}

}  // namespace RugbyBase
