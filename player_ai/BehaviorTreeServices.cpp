/*
 * Initialises each listed tree asset at start, skipping empty entries, and instantiates a new tree
 * on every take.
 */
#include "player_ai/BehaviorTreeServices.h"

namespace RugbyBase {

void BehaviorTreePreWarm::Start() {
    for (const std::shared_ptr<BT::ExternalBehaviorTree>& tree : TreesToPreWarm) {
        if (tree) tree->Init();
    }
}

std::unique_ptr<BT::Tree> BehaviorTreePool::TakeObject() const {
    return ObjectToInstance ? ObjectToInstance->Instantiate() : nullptr;
}

}  // namespace RugbyBase
