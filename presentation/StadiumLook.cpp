/*
 * Builds the visible surroundings of a stadium under one root object: stands, advertising boards,
 * rain and snow, lens effects and, at night, pools of light. Build calls the helpers in turn; they
 * hang new objects under the root and hand the parts that change later to the crowd and weather
 * settings. Rain, snow and the lens effects are created inactive, so nothing of them shows until
 * other code switches them on. The stand model is the one thing kept between builds.
 */
#include "presentation/StadiumLook.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "crowd_audio/Crowd.h"
#include "engine/Resources.h"
#include "engine/World.h"
#include "presentation/LensDrops.h"
#include "presentation/ScrollingAdBoards.h"
#include "presentation/StadiumWeather.h"
#include "render/Camera.h"
#include "render/GltfLoader.h"
#include "render/Material.h"
#include "render/Primitives.h"
#include "render/Renderer.h"
#include "render/Texture2D.h"

namespace RugbyBase::StadiumLook {

namespace {

using Engine::Color;
using Engine::GameObject;
using Engine::Material;

// Each call makes a new material, so a later change to one object's material does not reach
// another.
std::shared_ptr<Material> Make(const char* shader, const Color& colour) {
    auto material = std::make_shared<Material>(Engine::Shader::Find(shader));
    material->SetColor("_Color", colour);
    return material;
}

// Read once a world: every stadium load instantiates the same model.
struct LoadedStadiumModel {
    std::shared_ptr<const Engine::GltfModel> model;
    std::string loadError;
};

std::shared_ptr<const Engine::GltfModel> StadiumModel(std::string& error) {
    static Engine::WorldLocal<LoadedStadiumModel> loaded;
    // These names refer into the world's stored struct, so assigning to them fills the cache.
    auto& [model, loadError] = *loaded;
    // A failure is cached as well: once loadError has text, later calls return the same error
    // without trying again.
    if (!model && loadError.empty()) {
        const Engine::Resources::ResolvedName resolved = Engine::Resources::Resolve("stadium/Stadium", ".glb");
        if (resolved.error.empty()) model = Engine::GltfLoader::Load(resolved.path, loadError);
        else loadError = resolved.error;
    }
    error = loadError;
    return model;
}

// Chooses the material by the start of the node's name. Nodes without a renderer are left alone,
// and a renderer that matches neither prefix gets the plain grey.
void DressOne(GameObject& node, Crowd& crowd, const bool night) {
    const std::string& name = node.Name();
    Engine::Renderer* const renderer = node.GetComponent<Engine::Renderer>();
    if (renderer) {
        // rfind with position 0 can match only at the very start, so this is a prefix test.
        if (name.rfind("Crowd_", 0) == 0) {
            auto material = std::make_shared<Material>(Engine::Shader::Find("Varnel/Stadium/Crowd"));
            material->SetMainTexture(Engine::Textures::Get("stadium/CrowdAtlas"));
            renderer->SetSharedMaterial(std::move(material));
            crowd.CrowdRenderers.emplace_back(renderer);
        } else if (name.rfind("FloodlightLamps_", 0) == 0) {
            const Color lamp = night ? Color(1.0f, 1.0f, 0.9f, 1.0f) : Color(0.75f, 0.75f, 0.72f, 1.0f);
            renderer->SetSharedMaterial(Make("Unlit/Color", lamp));
        } else {
            renderer->SetSharedMaterial(Make("Standard", Color(0.62f, 0.63f, 0.68f, 1.0f)));
        }
    }
}

// Every node of the tree, parents first in file order, without a call per level.
void Dress(GameObject& root, Crowd& crowd, const bool night) {
    std::vector<GameObject*> pending{&root};
    while (!pending.empty()) {
        GameObject* const node = pending.back();
        pending.pop_back();
        DressOne(*node, crowd, night);
        const Engine::Transform* const transform = node->GetTransform();
        // The last child is pushed first, so the first child is on top of the stack and is taken
        // next, which keeps the file order.
        for (int i = transform->ChildCount() - 1; i >= 0; --i) pending.push_back(transform->GetChild(i)->GetGameObject());
    }
}

// A row of boards along one side, scrolling together.
void Boards(GameObject& root, const Engine::Vector3& centre, const float length, const bool alongZ) {
    GameObject* const board = GameObject::Create("AdBoards", &root);
    board->GetTransform()->SetLocalPosition(centre);
    // The long side follows z or x, while height 0.9 and thickness 0.15 stay the same.
    board->AddComponent<Engine::MeshFilter>()->SetSharedMesh(
        Engine::Primitives::Box(alongZ ? Engine::Vector3(0.15f, 0.9f, length) : Engine::Vector3(length, 0.9f, 0.15f)));
    auto material = std::make_shared<Material>(Engine::Shader::Find("Varnel/Stadium/Ad Boards"));
    material->SetMainTexture(Engine::Textures::Get("stadium/AdBoards"));
    // One row of the texture across a board 12 m long.
    material->SetVector("_MainTex_ST", {length / 12.0f, 0.0625f, 0.0f, 0.9375f});
    board->AddComponent<Engine::MeshRenderer>()->SetSharedMaterial(std::move(material));
    // Looks for a renderer on its own object at start, so it belongs on the board itself and not
    // on the root.
    board->AddComponent<ScrollingAdBoards>();
}

// Start height, speed and lifetime belong together: rain covers about 17 * 1.3 = 22.1 from a
// height of 22, and snow 2 * 9 = 18 from 18, so particles end near the ground. A change to one
// needs a change to the others.
GameObject* Precipitation(GameObject& root, const char* name, const bool rain) {
    GameObject* const object = GameObject::Create(name, &root);
    object->GetTransform()->SetLocalPosition({0.0f, rain ? 22.0f : 18.0f, 0.0f});
    auto* const particles = object->AddComponent<Engine::ParticleSystem>();
    Engine::ParticleSystem::MainSettings& main = particles->Main();
    main.startLifetime = rain ? 1.3f : 9.0f;
    main.startSpeed = rain ? 17.0f : 2.0f;
    // Rain falls as thin streaks (a drop drawn as a disc reads as a bubble); snow as flakes.
    main.startSize = rain ? 0.035f : 0.2f;
    main.stretchSeconds = rain ? 0.045f : 0.0f;
    main.startColor = rain ? Color(0.8f, 0.85f, 0.95f, 0.7f) : Color(1.0f, 1.0f, 1.0f, 0.95f);
    // The limit lies just above the number alive at once: 3500 * 1.3 = 4550 for rain and 420 * 9 =
    // 3780 for snow. A higher rate or a longer life would run into it.
    main.maxParticles = rain ? 5000 : 4000;
    particles->Emission().rateOverTime = rain ? 3500.0f : 420.0f;
    particles->Shape().boxSize = {70.0f, 0.0f, 70.0f};
    particles->Shape().direction = {rain ? 0.12f : 0.0f, -1.0f, 0.0f};
    particles->Shape().randomDirection = rain ? 0.02f : 0.25f;
    particles->SetSharedMaterial(Make("Particles/Alpha Blended", Color::white));
    object->SetActive(false);
    return object;
}

// Under floodlights the pitch lies in overlapping pools of light, brightest under the towers'
// aim and falling off between them: soft discs of light laid on the grass.
void FloodlightPools(GameObject& root, const Size& size) {
    constexpr int32_t n = 64;
    // Everything starts at 255, so the colour stays white and the loop writes only the alpha byte.
    std::vector<uint8_t> pixels(static_cast<size_t>(n * n * 4), 255);
    for (int32_t y = 0; y < n; ++y) {
        for (int32_t x = 0; x < n; ++x) {
            const float dx = (static_cast<float>(x) + 0.5f) / n - 0.5f;
            const float dy = (static_cast<float>(y) + 0.5f) / n - 0.5f;
            // The added 0.5 measures from pixel centres. r is near 0 in the middle and 1 at the
            // edge, and the min holds the corners at 1.
            const float r = std::min(1.0f, std::sqrt(dx * dx + dy * dy) * 2.0f);
            // Alpha reaches 0 at r = 1, so the square outline of the quad does not show. Halfway
            // out, at r = 0.5, it is 0.75 * 0.5 * 255, stored as 95.
            pixels[static_cast<size_t>((y * n + x) * 4 + 3)] = static_cast<uint8_t>((1.0f - r * r) * (1.0f - r) * 255.0f);
        }
    }
    auto material = Make("Unlit/Transparent", Color(1.0f, 0.97f, 0.85f, 0.45f));
    material->SetMainTexture(Engine::Texture2D::Create("FloodlightPool", n, n, pixels));
    auto mesh = std::make_shared<Engine::Mesh>("FloodlightPools");
    std::vector<Engine::Vector3> vertices;
    std::vector<Engine::Vector2> uvs;
    std::vector<int32_t> triangles;
    // Two columns of three pools scale with the pitch. For a touch line offset of 35 the columns
    // stand at 19.25 either side and the radius is 38.5, so pools from both sides overlap on the
    // middle line.
    const float across = size.TouchLineOffset * 0.55f;
    const float along = size.DeadBallOffset * 0.6f;
    const float radius = size.TouchLineOffset * 1.1f;
    for (const float x : {-across, across}) {
        for (const float z : {-along, 0.0f, along}) {
            // Must be read before the four corners are added, since the triangles below count from
            // it.
            const auto base = static_cast<int32_t>(vertices.size());
            // The small height keeps the quads off the ground plane at y = 0, where equal depths
            // would flicker.
            vertices.push_back({x - radius, 0.04f, z - radius});
            vertices.push_back({x + radius, 0.04f, z - radius});
            vertices.push_back({x + radius, 0.04f, z + radius});
            vertices.push_back({x - radius, 0.04f, z + radius});
            uvs.insert(uvs.end(), {{0, 0}, {1, 0}, {1, 1}, {0, 1}});
            // In this corner order the cross product of a triangle's edges points up, towards the
            // cameras above the pitch.
            triangles.insert(triangles.end(), {base, base + 2, base + 1, base, base + 3, base + 2});
        }
    }
    mesh->SetVertices(vertices);
    mesh->SetUv(uvs);
    mesh->SetTriangles(triangles);
    mesh->RecalculateBounds();
    GameObject* const pools = GameObject::Create("FloodlightPools", &root);
    pools->AddComponent<Engine::MeshFilter>()->SetSharedMesh(std::move(mesh));
    pools->AddComponent<Engine::MeshRenderer>()->SetSharedMaterial(std::move(material));
}

// The camera that draws the lens splashes over the view, with its rain and snow effects. It
// stands far below the pitch, out of every match camera's reach (they see a kilometre at
// most), and itself sees only the few metres in front of it where the drops are.
void ScreenEffects(GameObject& root, StadiumWeatherSettings& weather) {
    GameObject* const object = GameObject::Create("ScreenEffectsCamera", &root);
    object->GetTransform()->SetLocalPosition({0.0f, -3000.0f, 0.0f});
    auto* const camera = object->AddComponent<Engine::Camera>();
    camera->SetDepth(100.0f);
    // Clears depth alone, so the picture drawn by cameras of lower depth stays visible behind the
    // drops.
    camera->SetClearFlags(Engine::CameraClearFlags::Depth);
    camera->SetNearClipPlane(0.05f);
    camera->SetFarClipPlane(3.0f);
    // Makes one effect as a child of the camera object. It shows only when both its own object and
    // the camera object are active, and both start inactive.
    const auto effect = [&](const char* const name, const char* const texture, const Color& tint, const bool snow) {
        GameObject* const drops = GameObject::Create(name, object);
        drops->AddComponent<Engine::MeshFilter>();
        auto* const renderer = drops->AddComponent<Engine::MeshRenderer>();
        std::shared_ptr<Material> material = Make("Sprites/Default", Color::white);
        material->SetMainTexture(Engine::Textures::Get(texture));
        renderer->SetSharedMaterial(std::move(material));
        auto* const lens = drops->AddComponent<LensDrops>();
        lens->FieldOfView = camera->FieldOfView();
        lens->Tint = tint;
        if (!snow) {
            // A few small, faint drops on the lens: large bright rings read as soap bubbles.
            lens->DropCount = 8;
            lens->MinimumSize = 0.015f;
            lens->MaximumSize = 0.035f;
        } else {
            // Flakes settle and melt where they land.
            lens->SlideSpeed = 0.0f;
            lens->MinimumLife = 2.5f;
            lens->MaximumLife = 6.0f;
            lens->DropCount = 12;
        }
        drops->SetActive(false);
        return drops;
    };
    weather.RainSplashEffect = effect("RainSplash", "stadium/LensDrop", Color(0.9f, 0.95f, 1.0f, 0.35f), false);
    weather.SnowSplatEffect = effect("SnowSplat", "stadium/SnowSplat", Color(1.0f, 1.0f, 1.0f, 0.8f), true);
    weather.ScreenEffectsCamera = object;
    object->SetActive(false);
}

}  // namespace

// Returns the stand model's load error, or an empty string if there was none. An error leaves out
// only the stands and their crowd renderers; the boards, weather and lights are still built, so a
// caller has to check the result to notice.
std::string Build(GameObject& root, Crowd& crowd, StadiumWeatherSettings& weather, const Size& size, const bool night) {
    std::string error;
    if (const std::shared_ptr<const Engine::GltfModel> model = StadiumModel(error)) {
        GameObject* const stands = Engine::GltfLoader::Instantiate(*model, &root, "Stands");
        Dress(*stands, crowd, night);
    }
    // The boards stand 7 outside the touch lines and 3 beyond the dead-ball lines: a touch line
    // offset of 35 puts them at x = -42 and 42. Their centre height of 0.45 is half of 0.9, which
    // rests them on the ground.
    const float side = size.TouchLineOffset + 7.0f;
    const float end = size.DeadBallOffset + 3.0f;
    for (const float x : {-side, side}) Boards(root, {x, 0.45f, 0.0f}, 2.0f * size.DeadBallOffset, true);
    for (const float z : {-end, end}) Boards(root, {0.0f, 0.45f, z}, 2.0f * size.TouchLineOffset, false);

    // Night replaces only the clear sky; rain and snow use the same skybox at all hours.
    weather.SkyboxClear = Material::Load(night ? "materials/SkyboxNight" : "materials/SkyboxClear");
    weather.SkyboxRain = Material::Load("materials/SkyboxRain");
    weather.SkyboxSnow = Material::Load("materials/SkyboxSnow");
    weather.RainParticleSystem = Precipitation(root, "Rain", true);
    weather.SnowParticleSystem = Precipitation(root, "Snow", false);
    ScreenEffects(root, weather);
    weather.NormalPitchTextureName = "stadium/Pitch_Dry";
    weather.MuddyPitchTextureName = "stadium/Pitch_Wet";
    weather.SnowyPitchTextureName = "stadium/Pitch_Snow";
    if (night) {
        Engine::RenderSettings::SetAmbientLight(Color(0.16f, 0.17f, 0.22f, 1.0f));
        FloodlightPools(root, size);
    }
    return error;
}

}  // namespace RugbyBase::StadiumLook
