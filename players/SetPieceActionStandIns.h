#pragma once
// Test support of the tests that load the shipped player animator (included by *_test.cpp
// files and test-support headers only). The set-piece action classes the animator names live
// in the team tactics, above this library and the player AI, so these tests register the
// plain action under their names; the team tactics register the real classes.
#include <string_view>

#include "animation/StateMachineBehaviour.h"
#include "players/PlayerAction.h"

namespace RugbyBase::Testing {

inline void RegisterSetPieceActionStandIns(Engine::Animation::BehaviourRegistry& registry) {
    for (const std::string_view name : {"RuckAction", "RuckPickupBallAction", "MaulAction", "ScrumAction",
                                        "LineoutGroupAction", "LineoutThrowAction"}) {
        if (!registry.Contains(name)) registry.Register<PlayerAction>(name);
    }
}

}  // namespace RugbyBase::Testing
