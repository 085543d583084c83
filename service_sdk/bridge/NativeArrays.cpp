#include "bridge/NativeArrays.h"

#include <cstring>

#include "bridge/NativeLibrary.h"

namespace Lattice::Types {

HXByteArray::HXByteArray(const std::vector<uint8_t>& value)
    : HXObject(LATTICE_NATIVE(hxByteArray_createWithDataR)(value.data(), static_cast<int32_t>(value.size())), true) {}

std::optional<std::vector<uint8_t>> HXByteArray::Value() const {
    if (!IsValid()) return std::nullopt;
    int32_t count = 0;
    const uint8_t* const data = LATTICE_NATIVE(hxByteArray_getBuffer)(Ptr(), &count);
    if (data == nullptr || count <= 0) return std::vector<uint8_t>();
    return std::vector<uint8_t>(data, data + count);
}

HXIntArray::HXIntArray(const std::vector<int32_t>& value)
    : HXObject(LATTICE_NATIVE(hxIntArray_createWithDataR)(value.data(), static_cast<int32_t>(value.size())), true) {}

std::optional<std::vector<int32_t>> HXIntArray::Value() const {
    if (!IsValid()) return std::nullopt;
    int32_t count = 0;
    const int32_t* const data = LATTICE_NATIVE(hxIntArray_getBuffer)(Ptr(), &count);
    if (data == nullptr || count <= 0) return std::vector<int32_t>();
    return std::vector<int32_t>(data, data + count);
}

const int32_t* HXIntArray::GetUnsafeBuffer(int32_t& count) const {
    if (!IsValid()) return nullptr;
    return LATTICE_NATIVE(hxIntArray_getBuffer)(Ptr(), &count);
}

std::unique_ptr<Sprite> HXImage::CreateSprite() const {
    int32_t width = 0;
    int32_t height = 0;
    const auto pixels = Helpers::HXObjectExtensions::SafeNull(
        std::make_shared<HXIntArray>(LATTICE_NATIVE(hxImage_getData)(Ptr(), &width, &height), false));
    if (!pixels) return nullptr;
    auto sprite = std::make_unique<Sprite>();
    sprite->TextureWidth = width;
    sprite->TextureHeight = height;
    int32_t count = 0;
    const int32_t* const buffer = pixels->GetUnsafeBuffer(count);
    // One copy, straight from the native buffer into the texture.
    if (buffer != nullptr && count > 0) {
        sprite->TextureRGBA.resize(static_cast<std::size_t>(count) * 4);
        std::memcpy(sprite->TextureRGBA.data(), buffer, sprite->TextureRGBA.size());
    }
    sprite->RectWidth = static_cast<float>(width);
    sprite->RectHeight = static_cast<float>(height);
    sprite->PivotX = static_cast<float>(width) / 2.0f;
    sprite->PivotY = static_cast<float>(height) / 2.0f;
    return sprite;
}

}  // namespace Lattice::Types
