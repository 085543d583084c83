#pragma once
// Test support of the tests that load the shipped player animator (included by *_test.cpp
// files and test-support headers only). The set-piece action classes the animator names live
// in the team tactics, above this library and the player AI, so these tests register the
// plain action under their names; the team tactics register the real classes.
#include <memory>
#include <string>
#include <string_view>

#include "animation/AnimatorController.h"
#include "animation/StateMachineBehaviour.h"
#include "players/PlayerAction.h"
#include "players/PlayerAnimatorController.h"

namespace RugbyBase::Testing {

inline void RegisterSetPieceActionStandIns(Engine::Animation::BehaviourRegistry& registry) {
    for (const std::string_view name : {"RuckAction", "RuckPickupBallAction", "MaulAction", "ScrumAction",
                                        "LineoutGroupAction", "LineoutThrowAction"}) {
        if (!registry.Contains(name)) registry.Register<PlayerAction>(name);
    }
}

// The shipped player animator read into registry, which gets the player's behaviours and the
// stand-ins above; null (and error says why) when it does not load.
inline std::shared_ptr<const Engine::Animation::AnimatorController> LoadShippedAnimator(
    Engine::Animation::BehaviourRegistry& registry, std::string& error) {
    PlayerAnimatorController::RegisterBehaviours(registry);
    RegisterSetPieceActionStandIns(registry);
    return Engine::Animation::AnimatorController::LoadFile(std::string(RUGBY_ASSET_DIR) + "/animation/PlayerAnimator.json",
                                                           registry, error);
}

}  // namespace RugbyBase::Testing
