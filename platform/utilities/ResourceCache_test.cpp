/*
 * Runs the cache against real JSON files. The fixture points the engine's asset root at an emptied
 * temporary directory, registers a loader for a small test asset and writes one file. The tests
 * then change files and clear the engine's own resource cache, so that an old result must come
 * from the map inside ResourceCache.
 */
#include "utilities/ResourceCache.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/Log.h"

namespace RugbyBase {
namespace {

struct CachedTexture {
    std::string Name;
};

class ResourceCacheTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps the shards of this program, run at once, apart.
        root = std::filesystem::path(::testing::TempDir()) / ("resource_cache_test-" + std::to_string(::getpid()));
        std::filesystem::remove_all(root);
        std::filesystem::create_directories(root / "textures");
        Engine::Resources::SetAssetRoot(root.string());
        Engine::Resources::RegisterLoader<CachedTexture>(
            [](Engine::AssetReader& r) -> std::optional<CachedTexture> { return CachedTexture{r.String("Name")}; });
        Write("textures/Home", "Home kit");
    }
    void TearDown() override {
        // The map is a static held per world, not a member of the fixture, so it has to be emptied
        // explicitly.
        ResourceCache<CachedTexture>::UncacheAll();
        Engine::Resources::ResetAssetRoot();
        std::filesystem::remove_all(root);
    }
    void Write(const std::string& name, const std::string& textureName) const {
        // The stream is a temporary, so the file is flushed and closed before a Load can read it.
        // The name goes in unescaped and must need no JSON escaping.
        std::ofstream(root / (name + ".json")) << "{\"Name\": \"" << textureName << "\"}";
    }
    std::filesystem::path root;
    Engine::LogCapture log;  // keeps the load failures quiet
};

TEST_F(ResourceCacheTest, LoadsEachPathOnce) {
    const auto first = ResourceCache<CachedTexture>::Load("textures/Home");
    ASSERT_TRUE(first);
    EXPECT_EQ(first->Name, "Home kit");
    Write("textures/Home", "Changed");
    Engine::Resources::ClearCache();
    // Compares pointers: it must be the same object, not an equal one.
    EXPECT_EQ(ResourceCache<CachedTexture>::Load("textures/Home"), first);
    ResourceCache<CachedTexture>::Uncache("textures/Home");
    EXPECT_EQ(ResourceCache<CachedTexture>::Load("textures/Home")->Name, "Changed");
}

TEST_F(ResourceCacheTest, AMissingAssetIsCachedAsNullUntilUncached) {
    EXPECT_EQ(ResourceCache<CachedTexture>::Load("textures/Away"), nullptr);
    EXPECT_TRUE(ResourceCache<CachedTexture>::IsCached("textures/Away"));
    Write("textures/Away", "Away kit");
    Engine::Resources::ClearCache();
    // The file exists now, but the null entry is found first.
    EXPECT_EQ(ResourceCache<CachedTexture>::Load("textures/Away"), nullptr);
    ResourceCache<CachedTexture>::UncacheAll();
    EXPECT_FALSE(ResourceCache<CachedTexture>::IsCached("textures/Away"));
    ASSERT_TRUE(ResourceCache<CachedTexture>::Load("textures/Away"));
}

}  // namespace
}  // namespace RugbyBase
