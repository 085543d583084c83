/*
 * Builds a KitData from an asset object, giving absent fields their defaults and reporting
 * malformed colours through the reader.
 */
#include "kits/KitData.h"

#include <string_view>
#include <vector>

namespace RugbyBase {
namespace {

// The position of a name is cast straight to KitClashGroup, so this order must match the enum:
// "DarkBlue" is at index 8, the value of KitClashGroup::DarkBlue.
const std::vector<std::string_view> kGroupNames = {"White",     "Yellow", "Pink",     "Red",   "Green",  "Grey",
                                                   "LightBlue", "Blue",   "DarkBlue", "Black", "Orange", "Purple"};

Engine::Color ReadColour(const Engine::AssetReader& reader, const std::string_view field) {
    if (!reader.Has(field)) return Engine::Color::white;
    const std::vector<Engine::AssetReader> parts = reader.Array(field);
    if (parts.size() != 3 && parts.size() != 4) {
        reader.Fail(field, "must hold 3 or 4 numbers");
        return Engine::Color::white;
    }
    // Starting from white means a three-number colour keeps white's fourth component.
    Engine::Color colour = Engine::Color::white;
    for (size_t i = 0; i < parts.size(); ++i) colour[static_cast<int>(i)] = parts[i].AsFloat();
    return colour;
}

}  // namespace

KitData KitData::Read(const Engine::AssetReader& r) {
    KitData kit;
    kit.KitTextureName = r.String("KitTextureName", "");
    kit.TextureIsColourised = r.Bool("TextureIsColourised", false);
    kit.BaseColour = ReadColour(r, "BaseColour");
    kit.SecondColour = ReadColour(r, "SecondColour");
    // An absent group keeps the member's default, White.
    if (r.Has("ClashGroup")) kit.ClashGroup = static_cast<KitClashGroup>(r.OneOf("ClashGroup", kGroupNames));
    kit.Priority = r.Int("Priority", 0);
    kit.NumberOverlay = r.String("NumberOverlay", "");
    kit.ShirtImage = r.String("ShirtImage", "");
    return kit;
}

}  // namespace RugbyBase
