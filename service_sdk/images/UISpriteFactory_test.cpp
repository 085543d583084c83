// Profile pictures as UI sprites: the texture holds the picture's pixels as they came, the
// sprite covers it whole with its pivot at the centre, and the friends service caches and
// names them by size.
#include "images/UISpriteFactory.h"

#include <gtest/gtest.h>

#include <vector>

#include "cloud/testing/CloudTesting.h"
#include "render/Texture2D.h"
#include "social/FriendsService.h"
#include "ui/Graphic.h"

namespace Lattice::Types {
namespace {

TEST(UISpriteFactoryTest, ASpriteCoversItsUploadedTextureWithThePivotAtTheCentre) {
    const UISpriteFactory factory;
    const std::vector<uint8_t> rgba = {0x44, 0x33, 0x22, 0x11, 0x88, 0x77, 0x66, 0x55};
    const auto sprite = factory.CreateSprite(2, 1, rgba);
    ASSERT_NE(sprite, nullptr);
    ASSERT_NE(sprite->Texture, nullptr);
    EXPECT_EQ(sprite->Texture->Width(), 2);
    EXPECT_EQ(sprite->Texture->Height(), 1);
    EXPECT_EQ(std::vector<uint8_t>(sprite->Texture->Pixels().begin(), sprite->Texture->Pixels().end()), rgba);
    EXPECT_EQ(sprite->Rect.x, 0.0f);
    EXPECT_EQ(sprite->Rect.width, 2.0f);
    EXPECT_EQ(sprite->Rect.height, 1.0f);
    EXPECT_EQ(sprite->Pivot.x, 1.0f);
    EXPECT_EQ(sprite->Pivot.y, 0.5f);
    EXPECT_EQ(factory.SizeOf(*sprite), (std::pair<int32_t, int32_t>{2, 1}));
    factory.SetName(*sprite, "myprofile-2x1");
    EXPECT_EQ(sprite->Name, "myprofile-2x1");
    EXPECT_EQ(factory.CreateSprite(2, 2, rgba), nullptr) << "too few pixels for the size";
}

// The player's own picture through the friends service: fetched once per size asked for,
// named "myprofile-{w}x{h}", and none without a picture (nothing cached then).
TEST(UISpriteFactoryTest, TheFriendsServiceCachesThePlayersPictureBySize) {
    using Social::Services::FriendsService;
    FriendsService::SetSpriteFactory(std::make_shared<UISpriteFactory>());
    const auto friends = Social::SocialServices::PrimaryFriendsService();
    ASSERT_NE(friends, nullptr);
    static const int32_t pixels[128 * 128] = {};
    int fetches = 0;
    LatticeHandle image = 0x600;
    LATTICE_REPLACING(hxSocialFriends_getMyProfileImageR) fetch([&](LatticeHandle, int32_t, int32_t) {
        ++fetches;
        return image;
    });
    LATTICE_REPLACING(hxImage_getData) data([](LatticeHandle, int32_t* w, int32_t* h) -> LatticeHandle {
        *w = 128;
        *h = 128;
        return 0x601;
    });
    LATTICE_REPLACING(hxIntArray_getBuffer) buffer([](LatticeHandle, int32_t* count) {
        *count = 128 * 128;
        return pixels;
    });
    LATTICE_REPLACING(hxObject_release) release([](LatticeHandle) -> intptr_t { return 0; });
    const auto first = friends->GetMyProfileImage(128, 128);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(friends->GetMyProfileImage(128, 128), first);
    EXPECT_EQ(fetches, 1);
    EXPECT_EQ(first->Name, "myprofile-128x128");
    image = 0;
    EXPECT_EQ(friends->GetMyProfileImage(64, 64), nullptr);
    EXPECT_EQ(friends->ProfileImageCache.count("64x64"), 0u);
    FriendsService::SetSpriteFactory(nullptr);
}

}  // namespace
}  // namespace Lattice::Types
