/*
 * Runs the counted memory calls against a real asset cache backed by two small JSON files in a
 * temporary folder. The fixture writes the files before pointing the resources at them, and zeroes
 * the counters so that each test can expect exact totals. What gets released depends on which
 * handles are still alive at the call.
 */
#include "engine/Memory.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/Resources.h"

namespace {
namespace fs = std::filesystem;

struct Tuning {
    float Value = 0.0f;
};

class MemoryTest : public ::testing::Test {
protected:
    void SetUp() override {
        root_ = fs::temp_directory_path() /
                ("rugby-memory-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed())) / "assets";
        fs::create_directories(root_);
        // Each stream is a temporary, closed at the end of its statement, so the files are
        // complete before a test loads them.
        std::ofstream(root_ / "A.json") << R"({"Value": 1})";
        std::ofstream(root_ / "B.json") << R"({"Value": 2})";
        Engine::Resources::SetAssetRoot(root_.string());
        Engine::Resources::RegisterLoader<Tuning>(
            [](Engine::AssetReader& r) -> std::optional<Tuning> { return Tuning{r.Float("Value")}; });
        Engine::Memory::ResetCounters();
    }
    void TearDown() override {
        Engine::Resources::RegisterLoader<Tuning>(nullptr);
        Engine::Resources::ResetAssetRoot();
        Engine::Memory::ResetCounters();
        // The root is the inner "assets" folder; removing its parent takes the folder named after
        // the seed as well.
        fs::remove_all(root_.parent_path());
    }
    fs::path root_;
};

TEST_F(MemoryTest, UnloadUnusedAssetsReleasesWhatNobodyHoldsAndCounts) {
    const auto held = Engine::Resources::Load<Tuning>("A");
    ASSERT_TRUE(held);
    // The handle dies with this statement, leaving B cached but unheld, while `held` keeps A in
    // use.
    ASSERT_TRUE(Engine::Resources::Load<Tuning>("B"));
    const std::size_t readsBefore = Engine::Resources::FileReads();

    EXPECT_EQ(Engine::Memory::UnloadUnusedAssets(), 1u);
    EXPECT_EQ(Engine::Memory::UnloadUnusedAssetsCount(), 1);
    EXPECT_EQ(Engine::Resources::Load<Tuning>("A").Asset(), held.Asset());  // still cached
    EXPECT_TRUE(Engine::Resources::Load<Tuning>("B"));                      // read again
    // Only B cost a read: A came from the cache.
    EXPECT_EQ(Engine::Resources::FileReads(), readsBefore + 1);
    // B was reloaded through another temporary handle, so there is again exactly one asset to
    // release.
    EXPECT_EQ(Engine::Memory::UnloadUnusedAssets(), 1u);
    EXPECT_EQ(Engine::Memory::UnloadUnusedAssetsCount(), 2);
}

TEST_F(MemoryTest, CollectionsAreCountedAndCountersReset) {
    Engine::Memory::CollectGarbage();
    Engine::Memory::CollectGarbage();
    EXPECT_EQ(Engine::Memory::CollectGarbageCount(), 2);
    EXPECT_EQ(Engine::Memory::UnloadUnusedAssetsCount(), 0);
    Engine::Memory::ResetCounters();
    EXPECT_EQ(Engine::Memory::CollectGarbageCount(), 0);
}

}  // namespace
