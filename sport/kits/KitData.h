#pragma once
// KitData: one kit of a team (shirt texture, colours, clash group, preference and
// number overlay). Textures are held by resource name; empty means none.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "engine/Color.h"
#include "engine/Resources.h"
#include "kits/KitClashGroup.h"

namespace RugbyBase {

class KitData {
public:
    static constexpr const char* kOverlayTexture = "_OverlayTex";

    std::string KitTextureName;
    bool TextureIsColourised = false;
    Engine::Color BaseColour = Engine::Color::white;
    Engine::Color SecondColour = Engine::Color::white;
    KitClashGroup ClashGroup = KitClashGroup::White;
    int32_t Priority = 0;
    std::string NumberOverlay;
    std::string ShirtImage;

    // Reads a kit object of an asset; colours are [r, g, b] or [r, g, b, a] in 0..1.
    static KitData Read(const Engine::AssetReader& reader);
};

using KitDataRef = std::shared_ptr<KitData>;

}  // namespace RugbyBase
