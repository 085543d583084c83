/*
 * Gives a character one of three shadows, chosen by device performance and time of day. On a
 * high-end device by day, a shadow material is added to the character's own renderers; otherwise a
 * template is copied under the character and given a flat mesh, either one upright quad or four
 * quads fanned out on the ground for night. The material and both meshes are made once and then
 * shared between characters. Low-end devices get no shadow.
 */
#include "presentation/CharacterShadow.h"

#include <algorithm>
#include <cmath>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "presentation/MeshPool.h"
#include "render/Renderer.h"

namespace RugbyBase {

using Engine::Vector2;
using Engine::Vector3;

// The corners run top left, top right, bottom left, bottom right, with the feet at y = 0. The
// texture coordinates and indices below rely on this order, as does RotateBlob.
const std::array<Vector3, 4> CharacterShadow::_vertices = {
    Vector3(-kPlayerWidth, kPlayerHeight, 0), Vector3(kPlayerWidth, kPlayerHeight, 0), Vector3(-kPlayerWidth, 0, 0),
    Vector3(kPlayerWidth, 0, 0)};
const std::array<Vector2, 4> CharacterShadow::_textureCoordinates = {Vector2(0, 1), Vector2(1, 1), Vector2(0, 0), Vector2(1, 0)};
// Two triangles share the diagonal from corner 0 to corner 3 and wind the same way, so both face
// the same side.
const std::array<int32_t, 6> CharacterShadow::_indices = {0, 3, 2, 3, 0, 1};

CharacterShadow::CharacterShadow() {
    _mainDirectionalLight = Engine::GameObject::Find("Directional Light");
    CreateShadowMaterial();
}

void CharacterShadow::CreateShadowMaterial() {
    if (_shadowMaterial) return;
    const Engine::Shader* const shader = Engine::Shader::Find(kShadowShader);
    // Without the shader the material stays null, and AddShadowToObject then logs an error and
    // leaves the character as it was.
    if (shader == nullptr) {
        Engine::Log::Error("Can't find shadow shader");
        return;
    }
    _shadowMaterial = std::make_shared<Engine::Material>(shader);
    if (!_shadowMaterial) {
        Engine::Log::Error("Failed to create shadow material");
        return;
    }
    _shadowMaterial->SetRenderQueue(-1);
}

void CharacterShadow::AddCharacterShadow(Engine::GameObject* const character, const DevicePerformance performance,
                                         const bool isDay, const ShadowTemplate& blobShadow, const ShadowTemplate& nightShadow) {
    if (character == nullptr || performance == DevicePerformance::PerformanceLow) return;
    Engine::Transform* const transform = character->GetTransform();
    // Above the low tier, performance matters only by day. At night the night template is used if
    // there is one, and the blob stands in if not.
    if (isDay) {
        if (performance == DevicePerformance::PerformanceHigh) {
            SetShadowsForHighPerformance(transform);
        } else {
            SetShadowsForMediumPerformance(transform, blobShadow);
        }
    } else if (nightShadow) {
        SetShadowsForNight(transform, nightShadow);
    } else {
        SetShadowsForMediumPerformance(transform, blobShadow);
    }
}

void CharacterShadow::SetShadowsForHighPerformance(Engine::Transform* const characterTransform) {
    // Used when no light is found. A vertical direction has no sideways reach, so the bounds are
    // not enlarged.
    Vector3 direction(0, 1, 0);
    if (const Engine::GameObject* const light = _mainDirectionalLight.Get()) {
        if (const auto* const component = light->GetComponent<Engine::Light>()) direction = component->Direction();
    }
    AddShadowToObject(characterTransform, direction);
}

float CharacterShadow::calculateLightDistance(const float playerHeight, const Vector3& lightDirection) {
    // A light with no downward part would throw the shadow to infinity; bound it as the
    // projection shader does.
    const float length = lightDirection.Magnitude();
    // A zero vector has no direction and would make the division below divide by zero. The negated
    // test also turns away NaN.
    if (!(length > 0.0f)) return 0.0f;
    // The floor is scaled by the vector's length, so the result depends on direction alone. Where
    // the floor does not apply, height 2 with (1, -2, 0) gives a reach of 1, and (2, -4, 0) gives
    // 1 again.
    const float down = std::max(std::fabs(lightDirection.y), kMinimumLightSteepness * length);
    const float reach = playerHeight / down;
    return std::max(std::fabs(lightDirection.x * reach), std::fabs(lightDirection.z * reach));
}

void CharacterShadow::AddShadowToObject(Engine::Transform* const characterTransform, const Vector3& lightDirection) {
    if (!_shadowMaterial) {
        Engine::Log::Error("No shadow material");
        return;
    }
    const float reach = calculateLightDistance(kPlayerHeight, lightDirection);
    for (Engine::Renderer* const renderer : characterTransform->GetGameObject()->GetComponentsInChildren<Engine::Renderer>()) {
        if (renderer->SharedMaterials().empty()) {
            Engine::Log::Error("skinRenderer has no materials?");
            return;
        }
        if (auto* const skinned = dynamic_cast<Engine::SkinnedMeshRenderer*>(renderer)) {
            // The shadow falls outside the body, so the bounds must cover it or the renderer could
            // be culled while its shadow is still in view. Taking the maximum means the extents
            // can grow but not shrink.
            Engine::Bounds bounds = skinned->LocalBounds();
            bounds.extents.y = std::max(bounds.extents.y, reach);
            bounds.extents.z = std::max(bounds.extents.z, reach);
            skinned->SetLocalBounds(bounds);
        }
        // The list is copied, extended and set back, which keeps the character's own materials and
        // their order. Each call appends once more, so pass a character in only once.
        std::vector<std::shared_ptr<Engine::Material>> materials = renderer->SharedMaterials();
        materials.push_back(_shadowMaterial);
        renderer->SetSharedMaterials(std::move(materials));
    }
}

Engine::GameObject* CharacterShadow::PlaceShadow(Engine::Transform* const characterTransform, const ShadowTemplate& shadowTemplate,
                                                 const std::shared_ptr<Engine::Mesh>& mesh) {
    // An unset template and a failed copy both end as null here, and the character then simply
    // goes without a shadow.
    Engine::Transform* const copy = shadowTemplate ? shadowTemplate.Instantiate() : nullptr;
    if (copy == nullptr) {
        Engine::Log::Error("Can't find blob shadow");
        return nullptr;
    }
    copy->SetParent(characterTransform, true);
    // The mesh is put in place before the copy is activated.
    if (auto* const filter = copy->GetGameObject()->GetComponentInChildren<Engine::MeshFilter>(true)) filter->SetSharedMesh(mesh);
    copy->GetGameObject()->SetActive(true);
    return copy->GetGameObject();
}

void CharacterShadow::SetShadowsForMediumPerformance(Engine::Transform* const characterTransform, const ShadowTemplate& blobShadow) {
    if (!blobShadow) {
        Engine::Log::Error("Can't find blob shadow");
        return;
    }
    // Built for the first character that needs it; later copies point at the same mesh. The bounds
    // are computed from the vertices, so they come after them and before the upload.
    if (!_blobShadowMesh) {
        _blobShadowMesh = MeshPool::CreatePooledMesh();
        _blobShadowMesh->Clear();
        _blobShadowMesh->SetVertices(_vertices);
        _blobShadowMesh->SetUv(_textureCoordinates);
        _blobShadowMesh->SetTriangles(_indices);
        _blobShadowMesh->RecalculateBounds();
        _blobShadowMesh->UploadMeshData(true);
    }
    PlaceShadow(characterTransform, blobShadow, _blobShadowMesh);
}

void CharacterShadow::RotateBlob(const std::span<Vector3> vertices, const int offset, const int number, const float angle) {
    const float a = angle * 0.017453292f;
    const float c = std::cos(a);
    const float s = std::sin(a);
    for (int i = 0; i < number; ++i) {
        // Lays the upright quad on the ground and turns it about the feet. At angle 0 the corner
        // (w, h, 0) becomes (w, 0, h), and at 90 it becomes (h, 0, -w). The caller must provide
        // room for offset + number vertices.
        const Vector3 q = _vertices[static_cast<std::size_t>(i % 4)];
        vertices[static_cast<std::size_t>(offset + i)] = Vector3(c * q.x + s * q.y, q.z, c * q.y - s * q.x);
    }
}

std::vector<int32_t> CharacterShadow::CopyNightShadowIndices() {
    std::vector<int32_t> indices;
    indices.reserve(_indices.size() * kNumberOfShadows);
    for (int k = 0; k < kNumberOfShadows; ++k) {
        // Each quad has its own four vertices, so its indices move up by 4: the second quad uses
        // 4, 7, 6, 7, 4, 5.
        for (const int32_t i : _indices) indices.push_back(i + k * 4);
    }
    return indices;
}

void CharacterShadow::SetShadowsForNight(Engine::Transform* const characterTransform, const ShadowTemplate& nightShadow) {
    if (!nightShadow) {
        Engine::Log::Error("Can't find blob shadow");
        return;
    }
    if (!_nightShadowMesh) {
        std::vector<Vector3> vertices(_vertices.size() * kNumberOfShadows);
        // The angles mirror one another across both ground axes: a light angle of 30 would give
        // 30, 150, 210 and 330.
        const float angles[kNumberOfShadows] = {kLightAngle, 180.0f - kLightAngle, 180.0f + kLightAngle, 360.0f - kLightAngle};
        // The offset k * 4 has to match the shift in CopyNightShadowIndices, or triangles would
        // join corners of different quads.
        for (int k = 0; k < kNumberOfShadows; ++k) RotateBlob(vertices, k * 4, 4, angles[k]);
        _nightShadowMesh = MeshPool::CreatePooledMesh();
        _nightShadowMesh->SetVertices(vertices);
        _nightShadowMesh->SetUv(CopyFourTimes<Vector2>(_textureCoordinates));
        _nightShadowMesh->SetTriangles(CopyNightShadowIndices());
        _nightShadowMesh->RecalculateBounds();
        _nightShadowMesh->UploadMeshData(true);
    }
    PlaceShadow(characterTransform, nightShadow, _nightShadowMesh);
}

}  // namespace RugbyBase
