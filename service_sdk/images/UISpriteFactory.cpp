/*
 * Turns raw RGBA pixels into a texture with a sprite over it, and reads the size of such a sprite
 * or names it; the class has no fields of its own.
 */
#include "images/UISpriteFactory.h"

#include "render/Texture2D.h"
#include "ui/Graphic.h"

namespace Lattice::Types {

// Null (logged by the texture) when the pixels do not fill width x height.
std::shared_ptr<Engine::UI::Sprite> UISpriteFactory::CreateSprite(const int32_t width, const int32_t height,
                                                                  const std::span<const uint8_t> rgba) const {
    auto texture = Engine::Texture2D::Create("LatticeImage", width, height, rgba);
    if (!texture) return nullptr;
    // The same size serves texture and sprite, so a 2x1 picture gives a 2x1 rectangle.
    return Engine::UI::Sprite::Create(std::move(texture), width, height);
}

std::pair<int32_t, int32_t> UISpriteFactory::SizeOf(const Engine::UI::Sprite& sprite) const {
    return {static_cast<int32_t>(sprite.TextureSize.x), static_cast<int32_t>(sprite.TextureSize.y)};
}

void UISpriteFactory::SetName(Engine::UI::Sprite& sprite, std::string name) const { sprite.Name = std::move(name); }

}  // namespace Lattice::Types
