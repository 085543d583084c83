// Cameras, materials and property blocks, draw order, levels of detail, meshes, lines and
// particles, all through the null device.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Screen.h"
#include "engine/Transform.h"
#include "engine/World.h"
#include "render/Camera.h"
#include "render/Graphics.h"
#include "render/Primitives.h"
#include "render/RenderDevice.h"
#include "render/RenderTexture.h"
#include "render/Renderer.h"

namespace Engine {
namespace {

// Shared setup for the tests below: they build objects through the static helpers, call
// Graphics::RenderFrame, then read what the null device recorded through Null().
class SceneTest : public ::testing::Test {
protected:
    // Reset comes first, so the test begins without objects left by an earlier one. The pixel
    // numbers in the tests assume this 800 x 600 screen.
    void SetUp() override {
        Reset();
        Screen::SetSize(800, 600);
    }
    // Render settings and the screen size outlive a single test, so they are put back here for
    // whatever runs next in the same process.
    void TearDown() override {
        Reset();
        RenderSettings::Reset();
        Screen::SetSize(Screen::kDefaultWidth, Screen::kDefaultHeight);
    }
    // Every camera made here carries the MainCamera tag. A test that adds a second camera retags
    // it, so that Camera::Main has one candidate.
    static Camera* MakeCamera(const Vector3& position, const Vector3& euler, const float fov = 60.0f) {
        GameObject* const o = GameObject::Create("Camera");
        o->SetTag("MainCamera");
        o->GetTransform()->SetPosition(position);
        o->GetTransform()->SetEulerAngles(euler);
        Camera* const c = o->AddComponent<Camera>();
        c->SetFieldOfView(fov);
        return c;
    }
    // The tests tell draws apart by mesh pointer, which works only while each call to
    // Primitives::Box gives a mesh of its own.
    static MeshRenderer* MakeBox(const char* name, const Vector3& at, std::shared_ptr<Material> material) {
        GameObject* const o = GameObject::Create(name);
        o->GetTransform()->SetPosition(at);
        o->AddComponent<MeshFilter>()->SetSharedMesh(Primitives::Box(Vector3::one));
        MeshRenderer* const r = o->AddComponent<MeshRenderer>();
        r->SetSharedMaterial(std::move(material));
        return r;
    }
    // The cast is unchecked: it holds only while the current device is the null one.
    static NullRenderDevice& Null() { return static_cast<NullRenderDevice&>(Graphics::Device()); }
};

TEST_F(SceneTest, ScreenAndWorldConversionsWithWorkedNumbers) {
    // 800 x 600, a 90 degree vertical view from (0, 2, -10) looking along +z.
    Camera* const camera = MakeCamera({0, 2, -10}, Vector3::zero, 90.0f);
    EXPECT_EQ(Camera::Main(), camera);

    // The screen centre lies on the forward axis, at the distance asked for.
    const Vector3 centre = camera->ScreenToWorldPoint({400, 300, 5});
    EXPECT_NEAR((centre - Vector3(0, 2, -5)).Magnitude(), 0.0f, 1e-4f);
    // tan(45) = 1: at 10 m the top edge is 10 m up, the right edge 10 * 4/3 m across.
    const Vector3 topRight = camera->ScreenToWorldPoint({800, 600, 10});
    EXPECT_NEAR(topRight.x, 40.0f / 3.0f, 1e-3f);
    // The camera stands at y = 2, so 10 m up from its axis is y = 12. The bottom edge further down
    // is 2 - 10 = -8 in the same way.
    EXPECT_NEAR(topRight.y, 12.0f, 1e-3f);
    EXPECT_NEAR(topRight.z, 0.0f, 1e-3f);
    // Origin bottom left: the bottom left pixel is down and to the left.
    const Vector3 bottomLeft = camera->ScreenToWorldPoint({0, 0, 10});
    EXPECT_NEAR(bottomLeft.x, -40.0f / 3.0f, 1e-3f);
    EXPECT_NEAR(bottomLeft.y, -8.0f, 1e-3f);

    // World points project back to their pixels, z being the distance in front.
    const Vector3 world{3, 4, 5};
    const Vector3 screen = camera->WorldToScreenPoint(world);
    // Depth is measured along the view axis from the camera: 5 - (-10) = 15.
    EXPECT_NEAR(screen.z, 15.0f, 1e-4f);
    // At depth 15 half the view is 15 m tall and covers 300 pixels, or 20 pixels a metre. The
    // point is 3 m right and 2 m above the axis, which gives (460, 340). Both axes use 300 because
    // the scale comes from the vertical view angle.
    EXPECT_NEAR(screen.x, 400.0f + 3.0f / 15.0f * 300.0f, 1e-2f);
    EXPECT_NEAR(screen.y, 300.0f + 2.0f / 15.0f * 300.0f, 1e-2f);
    EXPECT_NEAR((camera->ScreenToWorldPoint(screen) - world).Magnitude(), 0.0f, 1e-3f);

    // A turned camera: 90 degrees of yaw looks along +x.
    camera->GetTransform()->SetEulerAngles({0, 90, 0});
    EXPECT_NEAR((camera->ScreenToWorldPoint({400, 300, 3}) - Vector3(3, 2, -10)).Magnitude(), 0.0f, 1e-4f);
    const Ray ray = camera->ScreenPointToRay({400, 300, 0});
    EXPECT_NEAR((ray.direction - Vector3::right).Magnitude(), 0.0f, 1e-5f);
    // The ray begins 0.3 m along +x from the camera rather than at its position.
    EXPECT_NEAR((ray.origin - Vector3(0.3f, 2, -10)).Magnitude(), 0.0f, 1e-4f);  // on the near plane

    // A camera drawing into the right half of the screen: pixels are still the screen's.
    camera->SetRect(Rect(0.5f, 0.0f, 0.5f, 1.0f));
    const Vector3 onAxis = camera->WorldToScreenPoint({10, 2, -10});
    EXPECT_NEAR(onAxis.x, 600.0f, 1e-2f);
    EXPECT_NEAR(onAxis.y, 300.0f, 1e-2f);
}

TEST_F(SceneTest, CamerasDrawInDepthOrder) {
    // The camera with the higher depth is created first, so creation order alone would fail the
    // checks below.
    Camera* const effects = MakeCamera({0, 0, 0}, Vector3::zero);
    effects->GetGameObject()->SetTag("Untagged");
    effects->SetDepth(5);
    // Clearing depth only keeps the colours already drawn by the lower camera, so this one draws
    // on top of them.
    effects->SetClearFlags(CameraClearFlags::Depth);
    Camera* const main = MakeCamera({0, 0, -5}, Vector3::zero);
    main->SetDepth(-1);
    ASSERT_EQ(Camera::AllCameras().size(), 2u);
    EXPECT_EQ(Camera::AllCameras()[0], main);
    EXPECT_EQ(Camera::Main(), main);
    Graphics::RenderFrame();
    ASSERT_EQ(Null().Views().size(), 2u);
    EXPECT_TRUE(Null().Views()[0].clearColor);
    EXPECT_FALSE(Null().Views()[1].clearColor);
    EXPECT_TRUE(Null().Views()[1].clearDepth);
    // With the tagged camera off, the remaining one is still enabled but untagged, so there is no
    // main camera to find.
    main->SetEnabled(false);
    EXPECT_EQ(Camera::Main(), nullptr);
}

TEST_F(SceneTest, ACameraDrawingIntoATextureMakesItTheActiveTargetUntilItsPostRenderEnds) {
    Camera* const main = MakeCamera({0, 0, -5}, Vector3::zero);
    Camera* const picture = MakeCamera({0, 0, -5}, Vector3::zero);
    picture->GetGameObject()->SetTag("Untagged");
    // The default depth is left on the main camera; -1 makes the texture camera draw before it.
    picture->SetDepth(-1);
    const auto target = std::make_shared<RenderTexture>("Picture", 32, 32);
    picture->SetTargetTexture(target);
    std::vector<const RenderTexture*> seen;
    // Both listeners write to the local vector by reference, so it must outlive the frame rendered
    // below. They record the active target at the moment each camera finishes.
    picture->OnPostRender.AddListener([&] { seen.push_back(RenderTexture::Active()); });
    main->OnPostRender.AddListener([&] { seen.push_back(RenderTexture::Active()); });
    Graphics::RenderFrame();
    // The texture camera first (lower depth), then the screen's, which has no target.
    EXPECT_EQ(seen, (std::vector<const RenderTexture*>{target.get(), nullptr}));
    // The active target is global state. If it were left set, later drawing outside a camera would
    // go to the picture.
    EXPECT_EQ(RenderTexture::Active(), nullptr);
}

TEST_F(SceneTest, PropertyBlocksOverrideWithoutChangingTheSharedMaterial) {
    const Shader* const shader = Shader::Find("Standard");
    ASSERT_NE(shader, nullptr);
    auto shared = std::make_shared<Material>(shader);
    shared->SetName("Team");
    EXPECT_EQ(shared->GetMainColor(), Color::white);  // the shader's default
    MeshRenderer* const a = MakeBox("A", {0, 0, 0}, shared);
    MeshRenderer* const b = MakeBox("B", {2, 0, 0}, shared);
    const int32_t colorId = Shader::PropertyToID("_Color");
    EXPECT_EQ(colorId, Shader::PropertyToID("_Color"));  // ids are stable

    MaterialPropertyBlock block;
    // One block is filled, handed over and then changed to green. Reading red back from the
    // renderer proves that it did not keep a reference to this object.
    block.SetColor(colorId, Color::red);
    a->SetPropertyBlock(block);
    block.SetColor(colorId, Color::green);  // the renderer keeps its own copy
    EXPECT_EQ(shared->GetColor(colorId), Color::white);
    MaterialPropertyBlock read;
    a->GetPropertyBlock(read);
    EXPECT_EQ(read.GetColor(colorId), Color::red);
    // B shares the material but was given no block, so the override must stay with A.
    EXPECT_FALSE(b->HasPropertyBlock());

    MakeCamera({1, 0, -10}, Vector3::zero);
    Graphics::RenderFrame();
    ASSERT_EQ(Null().Draws().size(), 2u);
    // Both boxes are equally far from the camera at x = 1, so their order is not relied on. Each
    // draw is matched to its renderer by mesh.
    for (const DrawItem& d : Null().Draws()) {
        EXPECT_EQ(d.material, shared.get());
        if (d.mesh == a->GetComponent<MeshFilter>()->SharedMesh().get()) {
            // An assertion rather than an expectation, because the next line dereferences the
            // block.
            ASSERT_NE(d.block, nullptr);
            EXPECT_EQ(d.block->GetColor(colorId), Color::red);
        } else {
            EXPECT_EQ(d.block, nullptr);
        }
    }

    // A renderer's own material is a copy: the other renderer keeps the shared one.
    Material* const own = b->GetMaterial();
    EXPECT_NE(own, shared.get());
    EXPECT_EQ(own->Name(), "Team (Instance)");
    EXPECT_EQ(b->GetMaterial(), own);  // made once
    own->SetMainColor(Color::blue);
    EXPECT_EQ(shared->GetMainColor(), Color::white);
    EXPECT_EQ(a->SharedMaterial(), shared);
    // Render queue -1 is the shader's own.
    EXPECT_EQ(shared->RenderQueue(), RenderQueue::Geometry);
    shared->SetRenderQueue(3100);
    EXPECT_EQ(shared->RenderQueue(), 3100);
    shared->SetRenderQueue(-1);
    // RawRenderQueue reports the stored -1, while RenderQueue turns it into the shader's queue.
    EXPECT_EQ(shared->RawRenderQueue(), -1);
}

TEST_F(SceneTest, TheShaderTableHoldsEveryNamedShader) {
    // These names are looked up as plain strings, so a renamed table entry shows up here by name.
    for (const char* name : {"Varnel/PlayerRendering/Ground Shadow MeshProjection", "Varnel/PlayerRendering/Kit Colourised",
                             "Varnel/PlayerRendering/Kit", "Varnel/PlayerRendering/Skin", "Varnel/Markers/Decal",
                             "Varnel/Stadium/Crowd", "Varnel/Stadium/Ad Boards", "Varnel/Stadium/Pitch",
                             "Varnel/Controls/Aim Ribbon", "Varnel/Controls/Trail", "Varnel/PlayerRendering/Blob Shadow",
                             "Varnel/PlayerRendering/Night Shadow", "Varnel/Sky/Gradient", "Standard",
                             "Particles/Alpha Blended"}) {
        EXPECT_NE(Shader::Find(name), nullptr) << name;
    }
    EXPECT_TRUE(Shader::TableError().empty()) << Shader::TableError();
    const Shader* const crowd = Shader::Find("Varnel/Stadium/Crowd");
    // A property counts as known when the shader's defaults hold a value under its id.
    for (const char* property : {"_MainTex_ST", "_StateFrom", "_StateTo", "_Timer", "_HomeColour", "_AwayColour"}) {
        EXPECT_TRUE(crowd->Defaults().Has(Shader::PropertyToID(property))) << property;
    }
    // The capture starts only now, so it covers just the failing lookup.
    LogCapture log;
    EXPECT_EQ(Shader::Find("No/Such Shader"), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Shader 'No/Such Shader' is not in the shader table"));
}

TEST_F(SceneTest, MaterialAssetsLoadByNameAndNameTheirFaults) {
    const auto sky = Material::Load("materials/SkyboxClear");
    ASSERT_NE(sky, nullptr);
    EXPECT_EQ(sky->GetShader(), Shader::Find("Varnel/Sky/Gradient"));
    // Comparing the pointers shows that the second load returns the first object and does not
    // build an equal one.
    EXPECT_EQ(Material::Load("materials/SkyboxClear"), sky);  // shared
    LogCapture log;
    EXPECT_EQ(Material::Load("materials/NoSuchMaterial"), nullptr);
    const auto errors = log.Texts(LogLevel::Error);
    // Exactly one error is expected, and it must name the file that was looked for, not only the
    // material name given by the caller.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("assets/materials/NoSuchMaterial.json"), std::string::npos) << errors[0];
}

TEST_F(SceneTest, OpaqueDrawsFrontToBackThenTransparentBackToFront) {
    auto opaque = std::make_shared<Material>(Shader::Find("Standard"));
    auto glass = std::make_shared<Material>(Shader::Find("Unlit/Transparent"));
    MakeCamera({0, 0, 0}, Vector3::zero);
    // Near and far, glass and opaque are created in mixed order, so neither creation order nor a
    // single sort by distance gives the expected 5, 20, 30, 10.
    MeshRenderer* const farGlass = MakeBox("FarGlass", {0, 0, 30}, glass);
    MeshRenderer* const nearOpaque = MakeBox("NearOpaque", {0, 0, 5}, opaque);
    MeshRenderer* const nearGlass = MakeBox("NearGlass", {0, 0, 10}, glass);
    MeshRenderer* const farOpaque = MakeBox("FarOpaque", {0, 0, 20}, opaque);
    MakeBox("Behind", {0, 0, -10}, opaque);  // culled: behind the camera
    Graphics::RenderFrame();
    const auto meshOf = [](const MeshRenderer* r) { return r->GetComponent<MeshFilter>()->SharedMesh().get(); };
    const auto draws = Null().Draws();
    // Five boxes were made, but the one behind the camera must not reach the device.
    ASSERT_EQ(draws.size(), 4u);
    EXPECT_EQ(draws[0].mesh, meshOf(nearOpaque));
    EXPECT_EQ(draws[1].mesh, meshOf(farOpaque));
    EXPECT_EQ(draws[2].mesh, meshOf(farGlass));
    EXPECT_EQ(draws[3].mesh, meshOf(nearGlass));
    EXPECT_TRUE(nearOpaque->IsVisible());
}

TEST_F(SceneTest, LodGroupsShowOneLevelByScreenHeight) {
    auto material = std::make_shared<Material>(Shader::Find("Standard"));
    Camera* const camera = MakeCamera({0, 0, 0}, Vector3::zero, 90.0f);
    GameObject* const group = GameObject::Create("Stand");
    MeshRenderer* const high = MakeBox("High", {0, 0, 10}, material);
    MeshRenderer* const low = MakeBox("Low", {0, 0, 10}, material);
    // The two boxes are separate objects, not children of the group, so the group is moved to the
    // same spot by hand.
    group->GetTransform()->SetPosition({0, 0, 10});
    LODGroup* const lod = group->AddComponent<LODGroup>();
    lod->SetSize(2.0f);
    // Levels run from the most detailed down, each with the smallest share of the screen height at
    // which it still shows.
    lod->SetLODs({{0.5f, {high}}, {0.05f, {low}}});
    // At 10 m with a 90 degree view the screen is 20 m tall: the group is 0.1 of it.
    float height = 0.0f;
    // A 2 m group on a 20 m view gives 0.1: below 0.5, so not level 0, but at least 0.05, so level
    // 1.
    EXPECT_EQ(lod->LevelFor(*camera, &height), 1);
    EXPECT_NEAR(height, 0.1f, 1e-5f);
    Graphics::RenderFrame();
    ASSERT_EQ(Null().Draws().size(), 1u);
    EXPECT_EQ(Null().Draws()[0].mesh, low->GetComponent<MeshFilter>()->SharedMesh().get());
    camera->GetTransform()->SetPosition({0, 0, 8});  // 2 m away: 0.5 of the screen
    // At 2 m the view is 4 m tall and 2 / 4 = 0.5. This equals the first limit, so the limit
    // itself belongs to the level.
    EXPECT_EQ(lod->LevelFor(*camera), 0);
    camera->GetTransform()->SetPosition({0, 0, -200});  // too small for any level
    // From 210 m away the view is 420 m tall and the share is about 0.005, under the last limit of
    // 0.05. The result -1 means that no level is drawn.
    EXPECT_EQ(lod->LevelFor(*camera), -1);
    Graphics::RenderFrame();
    EXPECT_TRUE(Null().Draws().empty());
    // A forced level wins over the size, even at this distance where none would show.
    lod->ForceLOD(0);
    EXPECT_EQ(lod->LevelFor(*camera), 0);
}

TEST_F(SceneTest, MeshesCombineWithoutTransformsAndRefuseBadTriangles) {
    const auto quad = Primitives::Quad(1, 1);
    const auto box = Primitives::Box(Vector3::one);
    const CombineInstance parts[] = {{quad.get(), 0, Matrix4x4::Translate({5, 0, 0})}, {box.get(), 0, Matrix4x4::Translate({9, 0, 0})}};
    Mesh separate("Separate");
    // The first flag merges everything into one submesh, the second applies the matrices. With
    // both off, each part keeps its own submesh and its original positions.
    separate.CombineMeshes(parts, false, false);
    EXPECT_EQ(separate.VertexCount(), quad->VertexCount() + box->VertexCount());
    EXPECT_EQ(separate.SubMeshCount(), 2);
    EXPECT_EQ(separate.Vertices()[0], quad->Vertices()[0]);  // the matrices are not applied
    // The box's vertices follow the quad's in the joined list, so its indices are shifted by the
    // quad's vertex count.
    EXPECT_EQ(separate.GetTriangles(1)[0], box->GetTriangles()[0] + quad->VertexCount());
    Mesh merged("Merged");
    merged.CombineMeshes(parts, true, true);
    EXPECT_EQ(merged.SubMeshCount(), 1);
    EXPECT_EQ(merged.Vertices()[0], quad->Vertices()[0] + Vector3(5, 0, 0));
    // The box is 1 m wide and centred at x = 9, so the bounds reach 9.5. The quad around x = 5
    // does not get that far.
    EXPECT_NEAR(merged.GetBounds().Max().x, 9.5f, 1e-5f);

    LogCapture log;
    // Index 99 points past the last vertex of the merged mesh.
    const int32_t bad[] = {0, 1, 99};
    EXPECT_FALSE(merged.SetTriangles(bad));
    // Two indices do not make a whole triangle.
    const int32_t partial[] = {0, 1};
    EXPECT_FALSE(merged.SetTriangles(partial));
    // Both refused calls must leave the earlier triangles as they were.
    EXPECT_EQ(merged.GetTriangles().size(), quad->GetTriangles().size() + box->GetTriangles().size());

    merged.UploadMeshData(true);  // headless: the copy goes as it would after an upload
    EXPECT_FALSE(merged.IsReadable());
    EXPECT_EQ(merged.VertexCount(), 0);
    // The submesh count survives although the vertices in memory are gone.
    EXPECT_EQ(merged.SubMeshCount(), 1);
}

TEST_F(SceneTest, LinesBuildACameraFacingStripWithTheirColoursAndWidths) {
    MakeCamera({0, 10, 0}, {90, 0, 0});  // looking straight down
    GameObject* const o = GameObject::Create("Line");
    LineRenderer* const line = o->AddComponent<LineRenderer>();
    line->SetSharedMaterial(std::make_shared<Material>(Shader::Find("Varnel/Controls/Trail")));
    // The points lie 4 m apart along x, so the middle one is exactly halfway between the start and
    // end values.
    const Vector3 points[] = {{0, 0, 0}, {4, 0, 0}, {8, 0, 0}};
    line->SetPositions(points);
    line->SetStartWidth(1.0f);
    line->SetEndWidth(0.0f);
    line->SetStartColor(Color::red);
    line->SetEndColor(Color(0, 0, 1, 0));
    Graphics::RenderFrame();
    ASSERT_EQ(Null().Draws().size(), 1u);
    const Mesh& strip = line->BuiltMesh();
    // Each point gives a pair of vertices, 3 x 2 = 6. Each of the two segments gives two
    // triangles, 2 x 2 x 3 = 12 indices.
    ASSERT_EQ(strip.VertexCount(), 6);
    EXPECT_EQ(strip.GetTriangles().size(), 12u);
    // Seen from above, the strip spreads across z, half the width each side.
    EXPECT_NEAR(std::fabs(strip.Vertices()[0].z - strip.Vertices()[1].z), 1.0f, 1e-5f);
    // Halfway along, the width has gone from 1 to 0.5; at the last point it is 0 and the pair
    // meets.
    EXPECT_NEAR(std::fabs(strip.Vertices()[2].z - strip.Vertices()[3].z), 0.5f, 1e-5f);
    EXPECT_NEAR(strip.Vertices()[4].z - strip.Vertices()[5].z, 0.0f, 1e-5f);
    EXPECT_EQ(strip.Colors()[0], Color32(255, 0, 0, 255));
    // Alpha is carried along with the colour, so the line ends fully transparent.
    EXPECT_EQ(strip.Colors()[5], Color32(0, 0, 255, 0));
}

TEST_F(SceneTest, ParticlesAreBornAtTheirRateAndDieAtTheirLifetime) {
    GameObject* const o = GameObject::Create("Rain");
    ParticleSystem* const rain = o->AddComponent<ParticleSystem>();
    rain->Main().startLifetime = 1.0f;
    rain->Main().startSpeed = 10.0f;
    rain->Shape().direction = Vector3::down;
    // At 100 a second, half a second gives 50 particles and the next quarter 25 more. None has
    // reached its lifetime of 1 s by then.
    rain->Emission().rateOverTime = 100.0f;
    EXPECT_TRUE(rain->IsPlaying());  // plays on awake
    rain->Simulate(0.5f);
    EXPECT_EQ(rain->ParticleCount(), 50);
    rain->Simulate(0.25f);
    EXPECT_EQ(rain->ParticleCount(), 75);
    // A particle born at the start has fallen about 0.75 x 10 = 7.5 m, so -2 is a loose bound.
    EXPECT_LT(rain->Particles()[0].position.y, -2.0f);  // falling
    rain->Simulate(0.75f);  // the first 50 have lived their second; 75 more are born
    // After 1.5 s 150 have been born, and those from the first 0.5 s are gone, which leaves 100.
    EXPECT_EQ(rain->ParticleCount(), 100);
    rain->Stop();
    // Stop ends the births but does not remove living particles. One more lifetime is needed for
    // the last of them to die.
    rain->Simulate(1.0f);
    EXPECT_EQ(rain->ParticleCount(), 0);
    rain->Main().maxParticles = 10;
    // Emit works on the stopped system, and the limit of 10 cuts the 50 asked for.
    rain->Emit(50);
    EXPECT_EQ(rain->ParticleCount(), 10);
}

}  // namespace
}  // namespace Engine
