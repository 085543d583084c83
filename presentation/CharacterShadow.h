#pragma once
// CharacterShadow: the cheap shadow each player gets instead of an engine shadow, one builder
// per match. High tier by day: a ground-projection material added to every renderer of the
// player (the figure drawn again, flattened along the main light). Medium tier, or night
// without a floodlight template: a blob, one 0.8 x 2 m quad under the player. Night: four
// such quads turned toward the floodlights. Low tier: nothing. The blob and night meshes are
// made once and shared by every player of the match.
#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "engine/ObjectTemplate.h"
#include "engine/Ref.h"
#include "engine/Transform.h"
#include "engine/Vector2.h"
#include "engine/Vector3.h"
#include "render/Material.h"
#include "render/Mesh.h"

namespace RugbyBase {

class CharacterShadow {
public:
    enum class DevicePerformance : int32_t { PerformanceHigh = 0, PerformanceMedium = 1, PerformanceLow = 2 };

    static constexpr const char* kShadowShader = "Varnel/PlayerRendering/Ground Shadow MeshProjection";
    static constexpr float kPlayerWidth = 0.4f;
    static constexpr float kPlayerHeight = 2.0f;
    static constexpr int kNumberOfShadows = 4;
    static constexpr float kLightAngle = 60.0f;
    // The projection shader treats a light flatter than this (its downward part over its
    // length) as this steep, so the reach is bounded the same way.
    static constexpr float kMinimumLightSteepness = 0.1f;

    static const std::array<Engine::Vector3, 4> _vertices;
    static const std::array<Engine::Vector2, 4> _textureCoordinates;
    static const std::array<int32_t, 6> _indices;

    using ShadowTemplate = Engine::ObjectTemplate<Engine::Transform>;

    // Finds "Directional Light" and makes the projection material.
    CharacterShadow();

    void AddCharacterShadow(Engine::GameObject* character, DevicePerformance performance, bool isDay,
                            const ShadowTemplate& blobShadow, const ShadowTemplate& nightShadow);
    void SetShadowsForHighPerformance(Engine::Transform* characterTransform);
    void SetShadowsForMediumPerformance(Engine::Transform* characterTransform, const ShadowTemplate& blobShadow);
    void SetShadowsForNight(Engine::Transform* characterTransform, const ShadowTemplate& nightShadow);
    void AddShadowToObject(Engine::Transform* characterTransform, const Engine::Vector3& lightDirection);

    // How far from the feet, along either horizontal axis, the shadow of a point `playerHeight`
    // up falls.
    static float calculateLightDistance(float playerHeight, const Engine::Vector3& lightDirection);
    // Lays quad points `offset` .. `offset + number - 1` on the ground turned by `angle` degrees.
    static void RotateBlob(std::span<Engine::Vector3> vertices, int offset, int number, float angle);
    template <class T>
    static std::vector<T> CopyFourTimes(std::span<const T> array) {
        std::vector<T> copies;
        copies.reserve(array.size() * 4);
        for (int k = 0; k < 4; ++k) copies.insert(copies.end(), array.begin(), array.end());
        return copies;
    }
    static std::vector<int32_t> CopyNightShadowIndices();

    const std::shared_ptr<Engine::Material>& ShadowMaterial() const { return _shadowMaterial; }
    const std::shared_ptr<Engine::Mesh>& BlobShadowMesh() const { return _blobShadowMesh; }
    const std::shared_ptr<Engine::Mesh>& NightShadowMesh() const { return _nightShadowMesh; }

private:
    void CreateShadowMaterial();
    Engine::GameObject* PlaceShadow(Engine::Transform* characterTransform, const ShadowTemplate& shadowTemplate,
                                    const std::shared_ptr<Engine::Mesh>& mesh);

    std::shared_ptr<Engine::Mesh> _blobShadowMesh;
    std::shared_ptr<Engine::Mesh> _nightShadowMesh;
    std::shared_ptr<Engine::Material> _shadowMaterial;
    Engine::Ref<Engine::GameObject> _mainDirectionalLight;
};

}  // namespace RugbyBase
