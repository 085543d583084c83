#include "bridge/NativeArrays.h"

#include <gtest/gtest.h>

#include "bridge/HXKeyedDataBlob.h"
#include "bridge/NativeLibrary.h"
#include "bridge/PluginInterface.h"

namespace Lattice::Types {
namespace {

intptr_t pixels = 0;
LatticeHandle TwoByOne(LatticeHandle, int32_t* width, int32_t* height) {
    *width = 2;
    *height = 1;
    return pixels;
}

class NativeArrayTest : public testing::Test {
protected:
    void SetUp() override { PluginInterface::EnsureSetup(); }
    void TearDown() override { Native::ResetEntriesForTesting(); }
    static int32_t Live() { return LATTICE_NATIVE(hxDiagnostics_getLiveObjectCount)(); }
};

TEST_F(NativeArrayTest, ArraysCopyInAndOut) {
    const HXByteArray empty(std::vector<uint8_t>{});
    int32_t count = -1;
    LATTICE_NATIVE(hxByteArray_getBuffer)(empty.Ptr(), &count);
    EXPECT_EQ(count, 0);
    EXPECT_EQ(empty.Value(), std::vector<uint8_t>{});
    EXPECT_EQ(HXByteArray(0, false).Value(), std::nullopt);
    EXPECT_EQ(HXIntArray(0, false).Value(), std::nullopt);
    count = 7;
    EXPECT_EQ(HXIntArray(0, false).GetUnsafeBuffer(count), nullptr);
    EXPECT_EQ(count, 7) << "the count is not written for a zero handle";
    const HXIntArray values(std::vector<int32_t>{-3, 4});
    EXPECT_EQ(values.Value(), (std::vector<int32_t>{-3, 4}));
}

TEST_F(NativeArrayTest, NewBlobsAreReleasedWithTheirWrappers) {
    const int32_t before = Live();
    {
        const HXKeyedDataBlob memory;
        const HXKeyedDataBlob file("saves");
        EXPECT_EQ(Live(), before + 2);
    }
    EXPECT_EQ(Live(), before);
}

// What the factory is handed: the image's size and the array's bytes as they come.
struct RecordingFactory final : SpriteFactory {
    mutable int32_t width = -1, height = -1;
    mutable std::vector<uint8_t> rgba;
    std::shared_ptr<Engine::UI::Sprite> CreateSprite(const int32_t w, const int32_t h, const std::span<const uint8_t> bytes) const override {
        width = w;
        height = h;
        rgba.assign(bytes.begin(), bytes.end());
        return nullptr;  // the UI's own factory is tested with the UI
    }
    std::pair<int32_t, int32_t> SizeOf(const Engine::UI::Sprite&) const override { return {width, height}; }
    void SetName(Engine::UI::Sprite&, std::string) const override {}
};

TEST_F(NativeArrayTest, ASpriteIsMadeFromTheImagesSizeAndItsPixelsAsTheyCome) {
    const HXIntArray rgba(std::vector<int32_t>{0x11223344, 0x55667788});
    pixels = rgba.Ptr();
    Native::SetEntryForTesting(Native::Entry::hxImage_getData, reinterpret_cast<void*>(&TwoByOne));
    const RecordingFactory factory;
    HXImage(16, false).CreateSprite(factory);
    EXPECT_EQ(factory.width, 2);
    EXPECT_EQ(factory.height, 1);
    ASSERT_EQ(factory.rgba.size(), 8u);
    EXPECT_EQ(factory.rgba[0], 0x44) << "the buffer is taken as it comes, first element first";
    EXPECT_EQ(factory.rgba[7], 0x55);
    pixels = 0;
    factory.width = -1;
    EXPECT_EQ(HXImage(16, false).CreateSprite(factory), nullptr) << "no pixel array, no sprite";
    EXPECT_EQ(factory.width, -1) << "and the factory is not asked";
}

}  // namespace
}  // namespace Lattice::Types
