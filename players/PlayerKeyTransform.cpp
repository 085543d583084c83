#include "players/PlayerKeyTransform.h"

#include "animation/Animator.h"
#include "engine/Transform.h"

namespace RugbyBase {

void PlayerKeyTransform::Start() {
    Engine::Transform* const self = GetTransform();
    if (Engine::Transform* const parent = self->Parent(); parent != nullptr && !BindTransformPath.empty()) {
        if (Engine::Transform* const bone = parent->Find(BindTransformPath)) {
            self->SetParent(bone, Engine::ParentMode::KeepLocal);
        }
    }
    // Rebind whether or not the bone was found: the marker changed the hierarchy.
    if (auto* const animator = GetComponentInParent<Engine::Animation::Animator>(true)) animator->Rebind();
}

}  // namespace RugbyBase
