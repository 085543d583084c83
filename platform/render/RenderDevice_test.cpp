// The screen batch's order and checks, textures from memory and by name.
#include "render/RenderDevice.h"

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>
#include <stb/stb_image_write.h>

#include "engine/Resources.h"
#include "render/Graphics.h"
#include "render/Texture2D.h"

namespace Engine {
namespace {

constexpr std::array<ScreenVertex, 3> kTriangle{{{0, 0, 0, 0, 0xffffffffu}, {10, 0, 1, 0, 0xffffffffu}, {0, 10, 0, 1, 0xffffffffu}}};
constexpr std::array<uint32_t, 3> kIndices{0, 1, 2};

TEST(ScreenBatchTest, DrawsBySortOrderThenSubmissionOrder) {
    RenderDevice& device = Graphics::Device();
    ASSERT_TRUE(device.IsNull());
    device.BeginFrame(100, 100, Color::black);
    const RectInt clip(1, 2, 3, 4);
    const int32_t orders[] = {5, -1, 5, 0, -1};
    for (const int32_t order : orders) device.SubmitScreenTriangles(nullptr, kTriangle, kIndices, order, order == 0 ? &clip : nullptr);
    const std::array<uint32_t, 3> bad{0, 1, 3};
    device.SubmitScreenTriangles(nullptr, kTriangle, bad, 0, nullptr);  // dropped: an index past the vertices
    device.EndFrame();
    const auto sorted = device.Screen().Sorted();
    ASSERT_EQ(sorted.size(), 5u);
    const uint32_t expected[] = {1, 4, 3, 0, 2};
    for (std::size_t i = 0; i < sorted.size(); ++i) EXPECT_EQ(sorted[i].sequence, expected[i]) << i;
    EXPECT_TRUE(sorted[2].clipped);
    EXPECT_EQ(sorted[2].clip, clip);
    // Indices are rebased onto the frame's vertex list.
    const auto indices = device.Screen().Indices();
    EXPECT_EQ(indices[sorted[4].firstIndex], 6u);
    device.BeginFrame(100, 100, Color::black);
    EXPECT_EQ(device.Screen().CommandCount(), 0u);
}

TEST(TextureTest, MadeFromPixelsInMemory) {
    const std::array<uint8_t, 8> pixels{255, 0, 0, 255, 0, 0, 255, 128};
    const auto texture = Texture2D::Create("Two", 2, 1, pixels);
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->Name(), "Two");
    EXPECT_EQ(texture->GetPixel(0, 0), 0xff0000ffu);
    EXPECT_EQ(texture->GetPixel(1, 0), 0x80ff0000u);
    const uint32_t revision = texture->Revision();
    const std::array<uint8_t, 4> green{0, 255, 0, 255};
    EXPECT_TRUE(texture->SetPixels(1, 0, 1, 1, green));
    EXPECT_EQ(texture->GetPixel(1, 0), 0xff00ff00u);
    EXPECT_GT(texture->Revision(), revision);  // uploaded again at its next use
    EXPECT_FALSE(texture->SetPixels(1, 0, 2, 1, pixels));
    const auto sprite = Sprite::Create(texture, RectInt(1, 0, 1, 1));
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->UvMin(), Vector2(0.5f, 0.0f));
    EXPECT_EQ(sprite->UvMax(), Vector2(1.0f, 1.0f));
    EXPECT_EQ(Sprite::Create(texture, RectInt(1, 0, 2, 1)), nullptr);  // past the edge
    EXPECT_EQ(Texture2D::Create("Wrong", 3, 1, pixels), nullptr);
    EXPECT_EQ(Texture2D::Create("Empty", 0, 0, {}), nullptr);
}

class TextureCacheTest : public ::testing::Test {
protected:
    void SetUp() override {
        root_ = std::filesystem::temp_directory_path() / ("texture-cache-" + std::to_string(::getpid()));
        std::filesystem::create_directories(root_ / "textures");
        Resources::SetAssetRoot(root_.string());
        Textures::Clear();
    }
    void TearDown() override {
        Textures::Clear();
        Resources::ResetAssetRoot();
        std::filesystem::remove_all(root_);
    }
    void WritePng(const std::string& name, const uint8_t red) const {
        const std::array<uint8_t, 16> pixels{red, 0, 0, 255, red, 0, 0, 255, 0, 0, 255, 255, 0, 0, 255, 255};
        ASSERT_NE(stbi_write_png((root_ / "textures" / (name + ".png")).c_str(), 2, 2, 4, pixels.data(), 8), 0);
    }
    std::filesystem::path root_;
};

TEST_F(TextureCacheTest, DropsOneEntrySoTheNextGetReadsTheFileAgain) {
    WritePng("Kit", 200);
    const auto first = Textures::Get("textures/Kit");
    ASSERT_NE(first, nullptr);
    // The file's top row is red: rows run bottom up, so it is row 1.
    EXPECT_EQ(first->GetPixel(0, 1), 0xff0000c8u);
    EXPECT_EQ(first->GetPixel(0, 0), 0xffff0000u);
    EXPECT_EQ(Textures::Get("textures/Kit"), first);
    WritePng("Kit", 100);
    EXPECT_EQ(Textures::Get("textures/Kit")->GetPixel(0, 1), 0xff0000c8u);  // cached
    EXPECT_TRUE(Textures::Drop("textures/Kit"));
    EXPECT_FALSE(Textures::IsCached("textures/Kit"));
    const auto reloaded = Textures::Get("textures/Kit");
    ASSERT_NE(reloaded, nullptr);
    EXPECT_NE(reloaded, first);
    EXPECT_EQ(reloaded->GetPixel(0, 1), 0xff000064u);
    EXPECT_EQ(first->GetPixel(0, 1), 0xff0000c8u);  // a holder keeps its own
    EXPECT_FALSE(Textures::Drop("textures/Missing"));

    EXPECT_EQ(Textures::Get("textures/Missing"), nullptr);
    EXPECT_EQ(Textures::Get("../outside"), nullptr);
    std::ofstream(root_ / "textures" / "Broken.png") << "not a png";
    EXPECT_EQ(Textures::Get("textures/Broken"), nullptr);
}

// A damaged PNG is refused from its chunk table before anything is decoded: a chunk that claims
// more bytes than the file holds, a chunk cut short, or dimensions no texture may have.
TEST_F(TextureCacheTest, ADamagedPngIsRefusedBeforeItsBuffersAreSized) {
    WritePng("Good", 10);
    std::ifstream in(root_ / "textures" / "Good.png", std::ios::binary);
    const std::vector<uint8_t> good((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_GT(good.size(), 33u);
    std::string error;
    ASSERT_NE(Texture2D::DecodePng(good, "Good", error), nullptr) << error;

    std::vector<uint8_t> runsPast(good.begin(), good.end() - 12);  // the end chunk dropped
    const uint8_t claim[] = {0x5a, 0x00, 0x00, 0x00, 'I', 'D', 'A', 'T', 1, 2, 3, 4};  // 1.5 GB claimed
    runsPast.insert(runsPast.end(), std::begin(claim), std::end(claim));
    std::vector<uint8_t> cutShort(good.begin(), good.end() - 5);
    std::vector<uint8_t> huge = good;
    huge[16] = 0x00, huge[17] = 0x00, huge[18] = 0x4e, huge[19] = 0x20;  // IHDR width 20000
    // Not a PNG: a header of another format the decoder reads, declaring 23913 x 20702 in 32 bytes.
    const std::vector<uint8_t> otherFormat = {0x89, 0x00, 0x0a, 'P', 'N', 'G', 0x0d, 0x0a, 0x1a, 0x00, 0x00,
                                              0x00, 0x69, 0x5d, 0xde, 0x50, 0x20, 0x00, 'N',  'G',  0x0d, 0x0a,
                                              0x1a, 0x00, 0x00, 0x00, 0x69, 0x5d, 0xde, 0x50, 0x0a, 0x00};
    const struct {
        const char* name;
        const std::vector<uint8_t>& file;
        const char* error;
    } cases[] = {
        {"a chunk longer than the file", runsPast, "damaged PNG: a chunk runs past the end of the file"},
        {"the file cut inside a chunk", cutShort, "damaged PNG: a chunk is cut short"},
        {"a width past 16384", huge, "image of 20000 x 2 is too large"},
        {"another format's header claiming gigabytes", otherFormat, "image of 23913 x 20702 is too large"},
    };
    for (const auto& c : cases) {
        error.clear();
        EXPECT_EQ(Texture2D::DecodePng(c.file, c.name, error), nullptr) << c.name;
        EXPECT_EQ(error, c.error) << c.name;
    }
}

}  // namespace
}  // namespace Engine
