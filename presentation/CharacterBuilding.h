#pragma once
// Character building: a skinned player assembled on a target object from named mesh parts of
// a shared source model that holds every variant of every part at every level of detail, all
// bound to one skeleton.
//
// Sections: [Definition] [Bones] [Combining] [Building]
//
// For one player: the bones the chosen parts use are collected, their hierarchy derived from
// the source model and that skeleton copied under the target; per level the kit parts merge
// into one skinned mesh and the skin parts into another, both bound to the copied skeleton
// through one merged bone list; the levels go to the target's LOD group and the target's
// animator is made anew so it binds to the copy. Everything here runs at assembly time.
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/Matrix4x4.h"
#include "render/Material.h"

namespace Engine {
class GameObject;
class Transform;
class SkinnedMeshRenderer;
class Renderer;
}  // namespace Engine

namespace RugbyBase {

// ---- [Definition]
struct CharacterDefinition {
    std::vector<std::string> KitObjectNames;   // part names without the level suffix
    std::vector<std::string> SkinObjectNames;
    std::shared_ptr<Engine::Material> KitMaterial;
    std::optional<Engine::MaterialPropertyBlock> PropertyBlock;  // applied to every kit level
    std::shared_ptr<Engine::Material> SkinMaterial;
    std::string Name;
};

// ---- [Bones]
class BoneHierarchy {
public:
    struct BoneInfo {
        Engine::Transform* Source = nullptr;
        Engine::Transform* Target = nullptr;
        std::vector<BoneInfo*> Children;

        Engine::Transform* Parent() const;
        const std::string& Name() const;
        // None when the bone has no parent.
        std::optional<std::string> ParentName() const;
        std::string ToString() const;
    };

    void AddBonesFromMeshList(const Engine::GameObject* source, std::span<const std::string> names);
    // Every bone of the renderer not collected yet, in its bone order; a name already present
    // keeps its first transform (names are the identity of bones across parts).
    void AddBonesFromSkinnedMesh(const Engine::SkinnedMeshRenderer& renderer);
    // Adds the bones between collected ones and finds the root: the last collected bone that
    // hangs directly under `sourceRoot`.
    void DeriveBoneHierarchy(const Engine::Transform* sourceRoot);
    // Copies the skeleton under `target`; the copy of the root, or null with no root.
    Engine::Transform* InstantiateBoneHierarchy(Engine::Transform* target);
    Engine::Transform* GetRootBoneTransform() const;
    Engine::Transform* GetBoneTransformByName(const std::string& name) const;
    static Engine::Transform* DuplicateBoneHierarchy(Engine::Transform* dummyTransform, BoneInfo& sourceBoneInfo,
                                                     Engine::Transform* targetParent);

    // For tests and tools: the collected bones in the order they were entered.
    const std::vector<BoneInfo*>& Bones() const { return _order; }
    const BoneInfo* Find(const std::string& name) const;
    const BoneInfo* Root() const { return _trueHierarchyRoot; }

private:
    BoneInfo* Enter(Engine::Transform* source);

    std::unordered_map<std::string, std::unique_ptr<BoneInfo>> _boneLookup;
    std::vector<BoneInfo*> _order;
    BoneInfo* _trueHierarchyRoot = nullptr;
};

// ---- [Combining]
class ModelHelpers {
public:
    struct BoneBinding {
        Engine::Transform* _bone = nullptr;
        Engine::Matrix4x4 _bindPose;
        bool operator==(const BoneBinding& other) const { return _bone == other._bone && _bindPose == other._bindPose; }
    };

    // The descendant of `source` at the slash path `meshName`, then the first skinned renderer
    // on it or below it (inactive ones too: source models are kept inactive); or null.
    static Engine::SkinnedMeshRenderer* GetMeshRendererFromMeshName(const Engine::GameObject* source, const std::string& meshName);
    // Resolves the names (skipping those that resolve to nothing) and combines the rest in order.
    static Engine::SkinnedMeshRenderer* CombineMeshes(const Engine::GameObject* source, Engine::GameObject* target,
                                                      std::span<const std::string> sourceMeshObjectNames,
                                                      const std::string& combinedMeshName,
                                                      std::vector<std::shared_ptr<Engine::Material>> materials,
                                                      BoneHierarchy& hierarchy);
    static Engine::SkinnedMeshRenderer* CombineMeshes(Engine::GameObject* target,
                                                      std::span<Engine::SkinnedMeshRenderer* const> sourceMeshRenderers,
                                                      const std::string& combinedMeshName,
                                                      std::vector<std::shared_ptr<Engine::Material>> materials,
                                                      BoneHierarchy& hierarchy);
    // grid: one row per level, column 0 the kit and column 1 the skin renderer.
    using RendererGrid = std::vector<std::array<Engine::Renderer*, 2>>;
    static void GroupMeshesIntoLODs(Engine::GameObject* target, const RendererGrid& grid, std::span<const float> lodSettings);
};

// ---- [Building]
class CharacterBuilding {
public:
    static std::string CreateLODName(const std::string& baseName, int lodLevel);
    static std::vector<std::string> CreateLODNames(std::span<const std::string> names, int lodLevel);
    static void AddBonesToHierarchy(BoneHierarchy& hierarchy, const Engine::GameObject* source,
                                    std::span<const std::string> names, int lodLevel);
    static Engine::SkinnedMeshRenderer* CombineMeshes(const Engine::GameObject* source, Engine::GameObject* target,
                                                      std::span<const std::string> names, const std::string& combinedName,
                                                      int lodLevel, std::vector<std::shared_ptr<Engine::Material>> materials,
                                                      BoneHierarchy& hierarchy);
    // Builds the character on `target`, one level per entry of `lodSettings` (the levels'
    // screen-height thresholds).
    static void BuildCharacter(const Engine::GameObject* source, Engine::GameObject* target,
                               const CharacterDefinition& definition, std::span<const float> lodSettings);
    // Replaces the target's animator by a new one with the same controller and modes and root
    // motion on, so it binds to the copied skeleton. Nothing happens without an animator.
    static void RecreateAnimator(Engine::GameObject* target);
};

}  // namespace RugbyBase
