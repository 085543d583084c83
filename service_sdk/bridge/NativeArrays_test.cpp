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

TEST_F(NativeArrayTest, ASpriteCoversTheWholeImageWithItsPivotInTheMiddle) {
    const HXIntArray rgba(std::vector<int32_t>{0x11223344, 0x55667788});
    pixels = rgba.Ptr();
    Native::SetEntryForTesting(Native::Entry::hxImage_getData, reinterpret_cast<void*>(&TwoByOne));
    const auto sprite = HXImage(16, false).CreateSprite();
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->TextureWidth, 2);
    EXPECT_EQ(sprite->TextureHeight, 1);
    EXPECT_EQ(sprite->TextureRGBA.size(), 8u);
    EXPECT_EQ(sprite->TextureRGBA[0], 0x44) << "the buffer is taken as it comes, first element first";
    EXPECT_EQ((std::vector<float>{sprite->RectX, sprite->RectY, sprite->RectWidth, sprite->RectHeight}), (std::vector<float>{0, 0, 2, 1}));
    EXPECT_EQ(sprite->PivotX, 1.0f);
    EXPECT_EQ(sprite->PivotY, 0.5f);
    pixels = 0;
    EXPECT_EQ(HXImage(16, false).CreateSprite(), nullptr) << "no pixel array, no sprite";
}

}  // namespace
}  // namespace Lattice::Types
