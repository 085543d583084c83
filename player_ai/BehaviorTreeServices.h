#pragma once
// Two scene components that serve the player trees: BehaviorTreePreWarm prepares the
// external tree assets at start, so the first player to use one does not pay for its
// preparation during play; BehaviorTreePool hands out tree instances and, like every pool
// of this game, keeps nothing: each take is a fresh instance.
#include <memory>
#include <vector>

#include "behavior/ExternalBehaviorTree.h"
#include "engine/Component.h"

namespace RugbyBase {

class BehaviorTreePreWarm : public Engine::Component {
public:
    std::vector<std::shared_ptr<BT::ExternalBehaviorTree>> TreesToPreWarm;

    void Start() override;
};

class BehaviorTreePool : public Engine::Component {
public:
    std::shared_ptr<BT::ExternalBehaviorTree> ObjectToInstance;

    // A fresh instance of the asset (null without one, or when it does not load).
    std::unique_ptr<BT::Tree> TakeObject() const;
    void ReturnObject(std::unique_ptr<BT::Tree> tree) const { tree.reset(); }
};

}  // namespace RugbyBase
