// The splashes on the lens: a drop's fade over its life, drops landing again where their life
// ends, the mesh in front of the effects camera, and the stadium look's splash effects and
// camera switched by the weather's precipitation.
#include "presentation/LensDrops.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "crowd_audio/Crowd.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Loop.h"
#include "presentation/StadiumLook.h"
#include "presentation/StadiumWeather.h"
#include "render/Mesh.h"
#include "render/Renderer.h"
#include "test_support/AllocationCounter.h"

namespace RugbyBase {
namespace {

// The cases sit on and around each change of phase. At age 1.2 the fade-out is just starting and
// still gives 1, at 1.6 it is half done, and ages at or past the end, or below zero, give nothing.
TEST(LensDrops, ClearsInHoldsThenFadesOverTheLastPartOfItsLife) {
    struct Case {
        float age, opacity;
    };
    // Life 2 s, 15 % of it clearing in (0.3 s), the last 40 % (0.8 s) fading out.
    const Case cases[] = {{0.0f, 0.0f}, {0.15f, 0.5f}, {0.3f, 1.0f}, {1.0f, 1.0f}, {1.2f, 1.0f},
                          {1.6f, 0.5f}, {2.0f, 0.0f}, {2.5f, 0.0f}, {-0.1f, 0.0f}};
    for (const Case& c : cases) EXPECT_NEAR(LensDrops::Opacity(c.age, 2.0f, 0.15f), c.opacity, 1e-5f) << c.age;
    EXPECT_FLOAT_EQ(LensDrops::Opacity(1.0f, 0.0f, 0.15f), 0.0f);  // no life, never seen
}

// The engine is reset on both sides of each test, so objects made by one can't be updated or
// counted in the next.
class LensDropsTest : public ::testing::Test {
protected:
    void SetUp() override { Engine::Reset(); }
    void TearDown() override { Engine::Reset(); }
    LensDrops* Make(const int32_t count) {
        Engine::GameObject* const object = Engine::GameObject::Create("Drops");
        // The object stays inactive while it is put together, because waking sizes the buffers
        // from DropCount and looks up the mesh filter. Activating it earlier would build the mesh
        // with the default count.
        object->SetActive(false);
        object->AddComponent<Engine::MeshFilter>();
        object->AddComponent<Engine::MeshRenderer>();
        LensDrops* const drops = object->AddComponent<LensDrops>();
        drops->DropCount = count;
        object->SetActive(true);
        return drops;
    }
};

TEST_F(LensDropsTest, DropsLieOnTheViewAndLandAgainWhenTheirLifeEnds) {
    LensDrops* const drops = Make(6);
    ASSERT_EQ(drops->Drops().size(), 6u);
    const Engine::Mesh& mesh = *drops->DropMesh();
    ASSERT_EQ(mesh.VertexCount(), 24);
    EXPECT_EQ(mesh.GetTriangles().size(), 36u);
    // The expected view edges, worked out apart from the component: half of the default 60 degree
    // field at distance 1, and a 1280 by 720 screen. That gives about 0.577 by 1.026.
    const float halfHeight = std::tan(30.0f * static_cast<float>(M_PI) / 180.0f);
    const float halfWidth = halfHeight * 1280.0f / 720.0f;
    Engine::HeadlessDriver driver(0.05f);
    std::vector<float> ages;
    // Counts landings for each drop, so one that never comes round again can't hide behind the
    // others.
    std::vector<int> landings(drops->Drops().size(), 0);
    for (const LensDrops::Drop& drop : drops->Drops()) ages.push_back(drop.Age);
    for (int frame = 0; frame < 200; ++frame) {  // ten seconds, longer than any drop lives
        driver.RunFrames(1);
        for (size_t k = 0; k < drops->Drops().size(); ++k) {
            const LensDrops::Drop& drop = drops->Drops()[k];
            EXPECT_LT(drop.Age, drop.Life);  // a finished drop has landed again
            // Age only grows during a life, so a smaller age than in the last frame means the drop
            // has landed anew.
            if (drop.Age < ages[k]) ++landings[k];
            ages[k] = drop.Age;
        }
        for (const Engine::Vector3& v : mesh.Vertices()) {
            EXPECT_FLOAT_EQ(v.z, drops->Distance);
            // A centre reaches the view's edge at most, and a quad adds half its width, which is
            // MaximumSize times the half height. Only x is bounded here, since a sliding drop may
            // run below the lower edge.
            EXPECT_LE(std::fabs(v.x), halfWidth + drops->MaximumSize * halfHeight + 1e-4f);
        }
    }
    for (const int landed : landings) EXPECT_GE(landed, 1);
}

TEST_F(LensDropsTest, ASteadyFrameAllocatesNothing) {
    if (!::Testing::CountsAllocations()) GTEST_SKIP() << "allocations are not counted under AddressSanitizer";
    LensDrops* const drops = Make(18);
    // One update runs before the count is taken, so anything set up on first use isn't charged to
    // the steady frames. Update is called directly, which keeps the engine loop's own work out of
    // the figure.
    drops->Update();
    const long before = ::Testing::Allocations();
    for (int frame = 0; frame < 20; ++frame) drops->Update();
    EXPECT_EQ(::Testing::Allocations() - before, 0);
}

TEST_F(LensDropsTest, TheStadiumsSplashEffectsFollowThePrecipitation) {
    Engine::GameObject* const root = Engine::GameObject::Create("Stadium");
    auto* const crowd = Engine::GameObject::Create("Crowd", root)->AddComponent<Crowd>();
    auto* const weather = Engine::GameObject::Create("Weather", root)->AddComponent<StadiumWeatherSettings>();
    ASSERT_EQ(StadiumLook::Build(*root, *crowd, *weather, {}, false), "");
    // A fatal check, because the lines below follow these three references.
    ASSERT_TRUE(weather->ScreenEffectsCamera && weather->RainSplashEffect && weather->SnowSplatEffect);
    EXPECT_FALSE(weather->ScreenEffectsCamera->ActiveSelf());  // until a wet profile
    EXPECT_NE(weather->RainSplashEffect->GetComponent<LensDrops>(), nullptr);
    EXPECT_NE(weather->SnowSplatEffect->GetComponent<LensDrops>(), nullptr);
    using Type = StadiumWeatherProfile::ParticleType;
    struct Case {
        Type type;
        bool camera, rain, snow;
    };
    // The order matters, as one weather object goes through all three: snow must also switch the
    // rain effect off, and the dry profile must shut down what snow left on.
    const Case cases[] = {{Type::Rain, true, true, false}, {Type::Snow, true, false, true}, {Type::None, false, false, false}};
    for (const Case& c : cases) {
        StadiumWeatherProfile profile;
        profile.PrecipitationType = c.type;
        weather->OnProfileLoaded(profile);
        EXPECT_EQ(weather->ScreenEffectsCamera->ActiveSelf(), c.camera) << static_cast<int>(c.type);
        // The effects are checked through the hierarchy, so an effect left on under an inactive
        // parent counts as off.
        EXPECT_EQ(weather->RainSplashEffect->ActiveInHierarchy(), c.rain) << static_cast<int>(c.type);
        EXPECT_EQ(weather->SnowSplatEffect->ActiveInHierarchy(), c.snow) << static_cast<int>(c.type);
    }
}

}  // namespace
}  // namespace RugbyBase
