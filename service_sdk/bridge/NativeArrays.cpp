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

std::shared_ptr<Engine::UI::Sprite> HXImage::CreateSprite(const SpriteFactory& factory) const {
    int32_t width = 0;
    int32_t height = 0;
    const auto pixels = Helpers::HXObjectExtensions::SafeNull(
        std::make_shared<HXIntArray>(LATTICE_NATIVE(hxImage_getData)(Ptr(), &width, &height), false));
    if (!pixels) return nullptr;
    int32_t count = 0;
    const int32_t* const buffer = pixels->GetUnsafeBuffer(count);
    // Straight from the native buffer into the texture, element count x 4 bytes.
    const auto* const bytes = reinterpret_cast<const uint8_t*>(buffer);
    const std::size_t size = buffer != nullptr && count > 0 ? static_cast<std::size_t>(count) * 4 : 0;
    return factory.CreateSprite(width, height, std::span<const uint8_t>(bytes, size));
}

}  // namespace Lattice::Types
