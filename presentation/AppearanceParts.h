#pragma once
// The parts of a character model that one look shows: the player editor's model and the
// appearance preview switch the same named children the same way.
//
// What the model holds: head and hair parts among the direct children whose names start with
// "p0" (a child named exactly a base model name, such as "p01_fwd_a", holds that base's
// parts), and one direct child whose name starts with "accessories_" per accessory group, its
// meshes named by the accessory model name and a level suffix.
#include <string>
#include <string_view>
#include <vector>

#include "players/PlayerData.h"
#include "presentation/PlayerGenerator.h"

namespace Engine {
class Transform;
}

namespace RugbyBase {

struct AppearanceParts {
    std::string Base;  // the base model's name
    std::string Head;  // a part shows when its name starts with Head or Hair
    std::string Hair;
    std::vector<std::string> Accessories;  // model names, without level suffix, in ascending order
};

// The part names of a look (any record with the appearance fields) on a model of `build`.
template <class Look>
AppearanceParts AppearancePartsOf(const Look& look, const PlayerData::PlayerBuild build) {
    AppearanceParts parts;
    parts.Base = AppearanceNames::BaseModelName(look.FaceType, build, look.HeadModel);
    parts.Head = parts.Base + "_" + AppearanceNames::HeadModelName(look.FaceType, look.FacialHair, look.HairColour);
    parts.Hair = parts.Base + "_" + AppearanceNames::HairModelName(look.FaceType, look.HairStyle, look.HairColour);
    for (const PlayerData::Accessory accessory : AppearanceNames::kAccessories) {
        if ((look.Accessories & accessory) != PlayerData::Accessory::None) {
            parts.Accessories.push_back(AppearanceNames::AccessoryModelName(build, accessory));
        }
    }
    return parts;
}

// Shows those parts among the children of `root` and hides the other variants; the accessory
// groups show only while some accessory is worn.
void ShowAppearanceParts(Engine::Transform& root, const AppearanceParts& parts);

// The text before the last "_" of an object name (the whole name without one).
std::string NoLODName(std::string_view objectName);

}  // namespace RugbyBase
