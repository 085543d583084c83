/*
 * Simulates a fixed set of drops on the lens and draws them as one mesh of quads. Awake seeds the
 * generator, lands the drops part-way through their lives, sizes the buffers and writes the
 * triangles and texture coordinates once. After that Update ages, slides and re-lands drops, and
 * Write turns their state into positions and colours in the same buffers. Drop k owns vertices 4k
 * to 4k+3, so the drop count must not change after waking.
 */
#include "presentation/LensDrops.h"

#include <algorithm>
#include <cmath>

#include "engine/GameObject.h"
#include "engine/Mathf.h"
#include "engine/Screen.h"
#include "engine/Time.h"
#include "render/Mesh.h"
#include "render/Renderer.h"

namespace RugbyBase {

using Engine::Vector2;
using Engine::Vector3;

// The life check comes first because the next line divides by it. With a life of 2 and a fade-in
// of 0.15, age 0.15 gives t = 0.075 and opacity 0.5; age 1.6 gives t = 0.8 and 0.2 / 0.4 = 0.5.
float LensDrops::Opacity(const float age, const float life, const float fadeIn) {
    if (life <= 0.0f || age < 0.0f || age >= life) return 0.0f;
    const float t = age / life;
    if (fadeIn > 0.0f && t < fadeIn) return t / fadeIn;
    constexpr float kFadeOut = 0.4f;
    return t > 1.0f - kFadeOut ? (1.0f - t) / kFadeOut : 1.0f;
}

float LensDrops::Uniform(const float minimum, const float maximum) {
    // The generator's smallest value isn't zero, so it is subtracted to make the unit range start
    // at 0; both ends can come up.
    const float unit = static_cast<float>(_random() - std::minstd_rand::min()) /
                       static_cast<float>(std::minstd_rand::max() - std::minstd_rand::min());
    return minimum + (maximum - minimum) * unit;
}

void LensDrops::Land(Drop& drop, const bool anyAge) {
    drop.Centre = Vector2(Uniform(-1.0f, 1.0f), Uniform(-1.0f, 1.0f));
    drop.Size = Uniform(MinimumSize, MaximumSize);
    // Life has to be drawn before Age, which uses it as its upper bound.
    drop.Life = Uniform(MinimumLife, MaximumLife);
    drop.Slide = Uniform(0.0f, SlideSpeed);
    // At the start the lens is already wet: the drops are part-way through their lives.
    drop.Age = anyAge ? Uniform(0.0f, drop.Life) : 0.0f;
}

void LensDrops::Awake() {
    // Seeding again on waking repeats the same run of draws for the same seed.
    _random.seed(Seed);
    const size_t count = static_cast<size_t>(std::max(DropCount, 0));
    _drops.resize(count);
    for (Drop& drop : _drops) Land(drop, true);
    _vertices.assign(4 * count, Vector3::zero);
    _colors.assign(4 * count, Engine::Color32(255, 255, 255, 0));
    std::vector<Vector2> uvs(4 * count);
    std::vector<int32_t> triangles(6 * count);
    for (size_t k = 0; k < count; ++k) {
        const auto v = static_cast<int32_t>(4 * k);
        uvs[4 * k] = Vector2(0.0f, 0.0f);
        uvs[4 * k + 1] = Vector2(1.0f, 0.0f);
        uvs[4 * k + 2] = Vector2(1.0f, 1.0f);
        uvs[4 * k + 3] = Vector2(0.0f, 1.0f);
        // Corners run round the quad from the lower left, and the two triangles share the diagonal
        // from v to v + 2. Drop 1 uses 4, 6, 5 and 4, 7, 6.
        const int32_t quad[6] = {v, v + 2, v + 1, v, v + 3, v + 2};
        std::copy(std::begin(quad), std::end(quad), triangles.begin() + static_cast<std::ptrdiff_t>(6 * k));
    }
    if (Engine::MeshFilter* const filter = GetComponent<Engine::MeshFilter>()) {
        if (!filter->SharedMesh()) filter->SetSharedMesh(std::make_shared<Engine::Mesh>("LensDrops"));
        _mesh = filter->SharedMesh();
    }
    // Without a mesh filter the drops still age and land, but Write returns early.
    if (!_mesh) return;
    _mesh->Clear();
    _mesh->SetVertices(_vertices);
    _mesh->SetUv(uvs);
    _mesh->SetColors(_colors);
    _mesh->SetTriangles(triangles);
    Write(static_cast<float>(Engine::Screen::Width()) / static_cast<float>(std::max(Engine::Screen::Height(), 1)));
}

void LensDrops::Update() {
    // The lens gets wet in real time, paused or not.
    const float dt = Engine::Time::UnscaledDeltaTime();
    for (Drop& drop : _drops) {
        drop.Age += dt;
        // Centre.y spans 2 units over the view's height, so a speed in view heights is doubled:
        // 0.03 moves 0.06 units a second.
        drop.Centre.y -= drop.Slide * 2.0f * dt;
        if (drop.Age >= drop.Life) Land(drop, false);
    }
    Write(static_cast<float>(Engine::Screen::Width()) / static_cast<float>(std::max(Engine::Screen::Height(), 1)));
}

void LensDrops::Write(const float aspect) {
    if (!_mesh) return;
    // Half the view's height at the drops' distance: 60 degrees at distance 1 gives tan 30°, about
    // 0.577.
    const float halfHeight = Distance * std::tan(FieldOfView * 0.5f * Engine::Mathf::Deg2Rad);
    const float halfWidth = halfHeight * aspect;
    for (size_t k = 0; k < _drops.size(); ++k) {
        const Drop& drop = _drops[k];
        // Round on the screen: its size is of the view's height on both axes.
        const float half = drop.Size * halfHeight;
        const Vector3 centre(drop.Centre.x * halfWidth, drop.Centre.y * halfHeight, Distance);
        _vertices[4 * k] = centre + Vector3(-half, -half, 0.0f);
        _vertices[4 * k + 1] = centre + Vector3(half, -half, 0.0f);
        _vertices[4 * k + 2] = centre + Vector3(half, half, 0.0f);
        _vertices[4 * k + 3] = centre + Vector3(-half, half, 0.0f);
        // Alpha is held to 0..1 so that the byte conversion below stays in range; 0.5 becomes 127.
        const float alpha = Engine::Mathf::Clamp01(Tint.a * Opacity(drop.Age, drop.Life, FadeIn));
        const Engine::Color32 colour(static_cast<uint8_t>(Tint.r * 255.0f), static_cast<uint8_t>(Tint.g * 255.0f),
                                     static_cast<uint8_t>(Tint.b * 255.0f), static_cast<uint8_t>(alpha * 255.0f));
        for (size_t c = 0; c < 4; ++c) _colors[4 * k + c] = colour;
    }
    _mesh->SetVertices(_vertices);
    _mesh->SetColors(_colors);
    // The quads have moved, so bounds from the last write no longer fit them.
    _mesh->RecalculateBounds();
}

}  // namespace RugbyBase
