#pragma once
// Lattice::Types: native byte and int32 arrays, pictures and the bare dictionary handle.
// Arrays cross by copy: making one copies the data in, Value copies it out.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "bridge/HXObject.h"

namespace Lattice::Types {

class HXByteArray final : public HXObject {
public:
    HXByteArray(intptr_t handle, bool releaseOnFinalize) : HXObject(handle, releaseOnFinalize) {}
    // An owned native copy of the bytes.
    explicit HXByteArray(const std::vector<uint8_t>& value);
    // A copy of the elements; none for a zero handle (without a foreign call).
    std::optional<std::vector<uint8_t>> Value() const;
    std::string_view TypeName() const override { return "Lattice.Types.HXByteArray"; }
};

class HXIntArray final : public HXObject {
public:
    HXIntArray(intptr_t handle, bool releaseOnFinalize) : HXObject(handle, releaseOnFinalize) {}
    explicit HXIntArray(const std::vector<int32_t>& value);
    std::optional<std::vector<int32_t>> Value() const;
    // The array's own elements, valid while it lives; null for a zero handle (count untouched).
    const int32_t* GetUnsafeBuffer(int32_t& count) const;
    std::string_view TypeName() const override { return "Lattice.Types.HXIntArray"; }
};

// A picture for the UI: its RGBA texture (rows as the library lays them out), the sprite's
// rectangle over the whole texture and its pivot at the rectangle's centre.
struct Sprite {
    std::string Name;
    int32_t TextureWidth = 0;
    int32_t TextureHeight = 0;
    std::vector<uint8_t> TextureRGBA;
    float RectX = 0, RectY = 0, RectWidth = 0, RectHeight = 0;
    float PivotX = 0, PivotY = 0;
};

class HXImage final : public HXObject {
public:
    using HXObject::HXObject;
    // A new sprite of the image, or none when the image has no pixel array.
    std::unique_ptr<Sprite> CreateSprite() const;
    std::string_view TypeName() const override { return "Lattice.Types.HXImage"; }
};

class HXDictionary final : public HXObject {
public:
    using HXObject::HXObject;
    std::string_view TypeName() const override { return "Lattice.Types.HXDictionary"; }
};

}  // namespace Lattice::Types
