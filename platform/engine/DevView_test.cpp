#include "engine/DevView.h"

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <stb/stb_image.h>

#include "engine/Debug.h"
#include "engine/Log.h"

namespace {
namespace fs = std::filesystem;

using Engine::Color;
using Engine::DevMarker;
using Engine::DevView;
using Engine::DevViewSettings;

// A 100 x 200 picture of x in [-10, 10] and z in [-20, 20]: 5 pixels a metre,
// (0, 0) at pixel (50, 100), +z upwards.
DevViewSettings SmallView() {
    DevViewSettings s;
    s.minX = -10.0f;
    s.maxX = 10.0f;
    s.minZ = -20.0f;
    s.maxZ = 20.0f;
    s.width = 100;
    s.height = 200;
    s.background = Color(0, 0, 0, 1);
    s.gridSpacing = 0.0f;
    return s;
}

class DevViewTest : public ::testing::Test {
protected:
    void SetUp() override { Engine::Debug::Clear(); }
    void TearDown() override { Engine::Debug::Clear(); }
};

TEST_F(DevViewTest, MarkersAndDrawingsLandWhereTheWorldSaysSeenFromAbove) {
    Engine::Debug::DrawLine({-10, 0, -10}, {10, 0, -10}, Color(1, 0, 0, 1));  // across at z = -10
    Engine::Debug::DrawSphere({0, 3, 10}, 2.0f, Color(0, 0, 1, 0.5f));        // translucent, above the pitch
    Engine::Debug::DrawWireSphere({-6, 0, 0}, 2.0f, Color(1, 1, 0, 1));
    const std::array<DevMarker, 2> markers = {DevMarker{{5, 0, 0}, Color(1, 1, 1, 1), 1.0f},
                                              DevMarker{{500, 0, 0}, Color(1, 1, 1, 1), 1.0f}};  // off the picture
    const Engine::DevImage image = DevView::Render(SmallView(), markers);
    ASSERT_EQ(image.width, 100);
    ASSERT_EQ(image.height, 200);
    EXPECT_EQ(image.PixelAt(0, 0), 0x000000FFu);
    EXPECT_EQ(image.PixelAt(75, 100), 0xFFFFFFFFu);  // marker at x = 5
    EXPECT_EQ(image.PixelAt(30, 150), 0xFF0000FFu);  // line at z = -10
    EXPECT_EQ(image.PixelAt(50, 50), 0x000080FFu);   // half blue over black, at z = 10
    EXPECT_EQ(image.PixelAt(50, 38), 0x000000FFu);   // outside the sphere's 10-pixel radius
    EXPECT_EQ(image.PixelAt(30, 100), 0xFFFF00FFu);  // the wire circle's left edge (x = -8)
    EXPECT_EQ(image.PixelAt(20, 100), 0x000000FFu);  // its centre stays clear
    EXPECT_EQ(image.PixelAt(100, 0), 0u);            // outside the picture
}

TEST_F(DevViewTest, NumbersRingsAndFieldLines) {
    DevViewSettings view = SmallView();
    view.fieldLines.push_back({{-10, 0, 15}, {10, 0, 15}, Color(0, 1, 0, 1)});
    DevMarker numbered{{0, 0, 0}, Color(1, 1, 1, 1), 3.0f};  // 15 pixels across the radius
    numbered.label = 7;  // blocks of 3 pixels: the top bar and the right stroke
    DevMarker ring{{-6, 0, 0}, Color(1, 1, 0, 1), 2.0f};
    ring.ring = true;
    DevMarker tooSmall{{6, 0, -12}, Color(1, 1, 1, 1), 0.5f};
    tooSmall.label = 88;
    const std::array<DevMarker, 3> markers = {numbered, ring, tooSmall};
    const Engine::DevImage image = DevView::Render(view, markers);
    EXPECT_EQ(image.PixelAt(10, 25), 0x00FF00FFu);   // the field line at z = 15
    EXPECT_EQ(image.PixelAt(47, 94), 0x000000FFu);   // the 7's top bar, dark on white
    EXPECT_EQ(image.PixelAt(53, 100), 0x000000FFu);  // its right stroke
    EXPECT_EQ(image.PixelAt(47, 100), 0xFFFFFFFFu);  // the disc shows left of the stroke
    EXPECT_EQ(image.PixelAt(30, 100), 0xFFFF00FFu);  // the ring's left edge
    EXPECT_EQ(image.PixelAt(20, 100), 0x000000FFu);  // a ring is not filled
    EXPECT_EQ(image.PixelAt(80, 160), 0xFFFFFFFFu);  // a disc too small for its number keeps none
}

TEST_F(DevViewTest, WritesAPngOfTheGivenSize) {
    const fs::path path = fs::temp_directory_path() / "rugby-devview-test.png";
    fs::remove(path);
    Engine::Debug::DrawRay({0, 0, -20}, {0, 0, 40}, Color(1, 1, 1, 1));
    DevViewSettings settings = SmallView();
    settings.gridSpacing = 5.0f;
    const std::array<DevMarker, 1> ball = {DevMarker{{2, 0, 4}, Color(1, 0.5f, 0, 1), 0.5f}};
    ASSERT_TRUE(DevView::WritePng(path.string(), settings, ball));

    std::ifstream in(path, std::ios::binary);
    std::array<unsigned char, 24> header{};
    in.read(reinterpret_cast<char*>(header.data()), header.size());
    ASSERT_TRUE(in);
    const std::array<unsigned char, 8> signature = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    EXPECT_TRUE(std::equal(signature.begin(), signature.end(), header.begin()));
    EXPECT_EQ(std::string(header.begin() + 12, header.begin() + 16), "IHDR");
    const auto bigEndian = [&](const int at) {
        return (header[at] << 24) | (header[at + 1] << 16) | (header[at + 2] << 8) | header[at + 3];
    };
    EXPECT_EQ(bigEndian(16), 100);
    EXPECT_EQ(bigEndian(20), 200);

    int width = 0, height = 0, channels = 0;
    unsigned char* const pixels = stbi_load(path.string().c_str(), &width, &height, &channels, 4);
    ASSERT_NE(pixels, nullptr);
    EXPECT_EQ(width, 100);
    EXPECT_EQ(height, 200);
    const auto at = [&](const int x, const int y) { return pixels + (y * width + x) * 4; };
    EXPECT_EQ(at(50, 10)[0], 255);  // the ray down the middle
    EXPECT_EQ(at(60, 80)[0], 255);  // the ball at (2, 4): orange
    EXPECT_EQ(at(60, 80)[1], 128);
    EXPECT_EQ(at(60, 80)[2], 0);
    stbi_image_free(pixels);
    fs::remove(path);
}

TEST_F(DevViewTest, UnusableSettingsAndPathsAreErrors) {
    Engine::LogCapture log;
    std::string error;
    DevViewSettings bad = SmallView();
    bad.width = 0;
    EXPECT_FALSE(DevView::WritePng("unused.png", bad, {}, &error));
    EXPECT_EQ(error, "DevView: the picture must be 1 to 8192 pixels a side");
    bad = SmallView();
    bad.maxX = bad.minX;
    EXPECT_FALSE(DevView::WritePng("unused.png", bad, {}, &error));
    EXPECT_TRUE(DevView::Render(bad).rgba.empty());
    EXPECT_FALSE(DevView::WritePng("/nonexistent-folder/x.png", SmallView(), {}, &error));
    EXPECT_EQ(error, "DevView: cannot write '/nonexistent-folder/x.png'");
    EXPECT_EQ(log.Count(Engine::LogLevel::Error), 3u);
}

TEST_F(DevViewTest, HugeAndNonFiniteShapesAreClipped) {
    Engine::Debug::DrawSphere({0, 0, 0}, 1e30f, Color(0, 0, 1, 1));
    Engine::Debug::DrawLine({-1e30f, 0, 0}, {1e30f, 0, 0}, Color(1, 0, 0, 1));
    Engine::Debug::DrawLine({std::nanf(""), 0, 0}, {1, 0, 1}, Color(0, 1, 0, 1));
    Engine::Debug::DrawWireSphere({0, 0, 0}, -3.0f, Color(0, 1, 0, 1));
    const Engine::DevImage image = DevView::Render(SmallView());
    EXPECT_EQ(image.PixelAt(50, 100), 0xFF0000FFu);  // the line across z = 0, over the covering sphere
    EXPECT_EQ(image.PixelAt(10, 10), 0x0000FFFFu);
}

}  // namespace
