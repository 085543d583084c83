#pragma once
// Lattice::Types: native byte and int32 arrays, pictures and the bare dictionary handle.
// Arrays cross by copy: making one copies the data in, Value copies it out.
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "bridge/HXObject.h"

namespace Engine::UI {
struct Sprite;
}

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

// What turns a picture's pixels into a UI sprite: a texture of 8-bit RGBA pixels uploaded
// as they come, and a sprite over the whole texture with its pivot at the centre. The UI
// layer provides it (service_sdk/images), so the bridge needs no UI of its own.
class SpriteFactory {
public:
    virtual ~SpriteFactory() = default;
    virtual std::shared_ptr<Engine::UI::Sprite> CreateSprite(int32_t width, int32_t height, std::span<const uint8_t> rgba) const = 0;
    // The sprite's texture size in pixels, and its name.
    virtual std::pair<int32_t, int32_t> SizeOf(const Engine::UI::Sprite& sprite) const = 0;
    virtual void SetName(Engine::UI::Sprite& sprite, std::string name) const = 0;
};

class HXImage final : public HXObject {
public:
    using HXObject::HXObject;
    // A new sprite of the image, or none when the image has no pixel array.
    std::shared_ptr<Engine::UI::Sprite> CreateSprite(const SpriteFactory& factory) const;
    std::string_view TypeName() const override { return "Lattice.Types.HXImage"; }
};

class HXDictionary final : public HXObject {
public:
    using HXObject::HXObject;
    std::string_view TypeName() const override { return "Lattice.Types.HXDictionary"; }
};

}  // namespace Lattice::Types
