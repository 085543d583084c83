#pragma once
// Lattice::Types::UISpriteFactory: the UI's sprites for the service library's pictures
// (profile pictures): each picture becomes a texture of its RGBA pixels, uploaded as they
// come, and a sprite over the whole of it with the pivot at its centre.
#include "bridge/NativeArrays.h"

namespace Lattice::Types {

class UISpriteFactory final : public SpriteFactory {
public:
    std::shared_ptr<Engine::UI::Sprite> CreateSprite(int32_t width, int32_t height, std::span<const uint8_t> rgba) const override;
    std::pair<int32_t, int32_t> SizeOf(const Engine::UI::Sprite& sprite) const override;
    void SetName(Engine::UI::Sprite& sprite, std::string name) const override;
};

}  // namespace Lattice::Types
