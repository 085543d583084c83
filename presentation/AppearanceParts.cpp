/*
 * Decides which children of a character model are visible by comparing object names with the name
 * prefixes of one look. The direct children are walked once. Body variants hide or show by base
 * name, and the children of the matching base are then filtered by head and hair prefix. Accessory
 * meshes are matched by whole name once their level suffix is cut.
 */
#include "presentation/AppearanceParts.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/Transform.h"

namespace RugbyBase {

namespace {
// A text shorter than the prefix gives a shorter substring, so it never matches.
bool StartsWith(const std::string_view text, const std::string_view prefix) { return text.substr(0, prefix.size()) == prefix; }
}  // namespace

void ShowAppearanceParts(Engine::Transform& root, const AppearanceParts& parts) {
    const auto isPart = [&](const std::string& name) { return StartsWith(name, parts.Head) || StartsWith(name, parts.Hair); };
    const auto& accessories = parts.Accessories;
    for (int i = 0; i < root.ChildCount(); ++i) {
        Engine::GameObject* const child = root.GetChild(i)->GetGameObject();
        const std::string& name = child->Name();
        if (StartsWith(name, "p0")) {
            // With Base "p01_fwd_b", "p01_fwd_a" is hidden whole, while a loose
            // "p01_fwd_b_head_01_LOD2" passes on to the head and hair test.
            if (!StartsWith(name, parts.Base)) {
                child->SetActive(false);
            } else if (name == parts.Base) {
                child->SetActive(true);
                for (int j = 0; j < child->GetTransform()->ChildCount(); ++j) {
                    Engine::GameObject* const part = child->GetTransform()->GetChild(j)->GetGameObject();
                    part->SetActive(isPart(part->Name()));
                }
            } else {
                child->SetActive(isPart(name));
            }
        } else if (StartsWith(name, "accessories_")) {
            child->SetActive(!accessories.empty());
            for (int j = 0; j < child->GetTransform()->ChildCount(); ++j) {
                Engine::GameObject* const part = child->GetTransform()->GetChild(j)->GetGameObject();
                // "helmet_p01_back_a_LOD0" is looked up as "helmet_p01_back_a", so all levels of
                // one accessory switch together.
                part->SetActive(std::find(accessories.begin(), accessories.end(), NoLODName(part->Name())) != accessories.end());
            }
        }
    }
}

std::string NoLODName(const std::string_view objectName) {
    const std::size_t cut = objectName.rfind('_');
    return std::string(cut == std::string_view::npos ? objectName : objectName.substr(0, cut));
}

}  // namespace RugbyBase
