#pragma once
// The player's animator controller: the behaviour classes it may name, its loading by
// name, and the validator that checks an authored controller against what the code
// relies on (parameters, layers, actions by name and class with distinct non-zero
// indices and a way in, the states whose key events the actions read, and the ways out
// of the ceremonies and back to locomotion).
#include <string>
#include <string_view>
#include <vector>

#include "animation/AnimatorController.h"
#include "animation/StateMachineBehaviour.h"

namespace RugbyBase {

struct PlayerAnimatorController {
    static constexpr std::string_view kAssetName = "animation/PlayerAnimator";

    // Registers every behaviour class of the player's animator (again is harmless).
    static void RegisterBehaviours(Engine::Animation::BehaviourRegistry& registry);
    // Registers the classes in the global registry and loads the asset (cached).
    static Engine::AssetResult<Engine::Animation::AnimatorController> Load(std::string_view name = kAssetName);
    // Every problem found, one line each; empty for a sound controller.
    static std::vector<std::string> Validate(const Engine::Animation::AnimatorController& controller);
};

}  // namespace RugbyBase
