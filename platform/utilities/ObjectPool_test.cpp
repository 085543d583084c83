/*
 * Tests two components in a fresh engine world: a pool that hands out a new copy on every take,
 * and the settings component that acts only once its object starts. The pool test calls the
 * component directly, while the performance test has to run a frame to get Start called.
 */
#include "utilities/ObjectPool.h"

#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "engine/Loop.h"
#include "engine/World.h"
#include "utilities/Performance.h"

namespace RugbyBase {
namespace {

class Pooled : public Engine::Component {};
class PooledPool : public ObjectPool<Pooled> {};

class PoolAndPerformanceTest : public ::testing::Test {
protected:
    // The engine's world and settings are global, so they are reset on both sides of each test to
    // keep one from affecting another.
    void SetUp() override { Engine::Reset(); }
    void TearDown() override { Engine::Reset(); }
};

TEST_F(PoolAndPerformanceTest, EveryTakeIsANewCopyAndReturnsAreIgnored) {
    auto* pool = Engine::GameObject::Create("Pool")->AddComponent<PooledPool>();
    EXPECT_EQ(pool->PoolSize, 2);
    EXPECT_TRUE(pool->SetupPoolOnAwake);
    // The template can be set after the component is added because initialising the pool copies
    // nothing; TakeObject reads the template on each call.
    pool->ObjectToInstance = Engine::ObjectTemplate<Pooled>(
        "Pooled", [](Engine::GameObject& root) { return root.AddComponent<Pooled>(); });
    Pooled* const first = pool->TakeObject();
    Pooled* const second = pool->TakeObject();
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(first, second);
    const Engine::Ref<Pooled> kept(first);
    pool->ReturnObject(first);
    EXPECT_TRUE(kept);  // neither stored nor destroyed
}

TEST_F(PoolAndPerformanceTest, PerformanceAppliesTheDefaultConfigurationWhenStarted) {
    // Starts from default settings, so the -1 expected below does not depend on earlier changes.
    Engine::Application::Quality() = Engine::QualitySettings{};
    auto* performance = Engine::GameObject::Create("Performance")->AddComponent<Performance>();
    EXPECT_EQ(performance->DefaultDeviceConfig.TargetFrameRate, 30);
    EXPECT_EQ(performance->DefaultDeviceConfig.Filtering, Performance::AnisotropicFiltering::Enable);
    EXPECT_EQ(performance->DefaultDeviceConfig.Antialiasing, 0);
    // The two configurations differ in every field, so the values found afterwards show which one
    // was applied.
    performance->DefaultDeviceConfig = {4, Performance::AnisotropicFiltering::ForceEnable, 60};
    performance->AndroidDeviceConfig = {2, Performance::AnisotropicFiltering::Disable, 24};
    EXPECT_EQ(Engine::Application::TargetFrameRate(), -1);  // nothing until it starts
    // Start copies the configuration during this frame, so the values must be set before it.
    Engine::HeadlessDriver().RunFrames(1);
    EXPECT_EQ(Engine::Application::TargetFrameRate(), 60);
    EXPECT_EQ(Engine::Application::Quality().AnisotropicFiltering, Engine::AnisotropicFilteringMode::ForceEnable);
    EXPECT_EQ(Engine::Application::Quality().AntiAliasing, 4);
}

}  // namespace
}  // namespace RugbyBase
