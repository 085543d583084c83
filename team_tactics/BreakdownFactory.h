#pragma once
// The factory through which the match builds the breakdown kinds (a match world's services
// carry one), and the start-up call that registers the set-piece actions and the side-tree
// breakdown tasks.
#include <memory>

#include "match/Breakdown.h"

namespace BT {
class TaskRegistry;
}

namespace RugbyBase {

class BreakdownKindsFactory final : public BreakdownFactory {
public:
    std::shared_ptr<Breakdown> CreateRuck(Match& match) override;
    std::shared_ptr<Breakdown> CreateMaul(Match& match) override;
    std::shared_ptr<Breakdown> CreateScrum(Match& match, const Engine::Vector2& position) override;
    std::shared_ptr<Breakdown> CreateLineout(Match& match, const Engine::Vector2& position) override;
};

// Registers the set-piece action classes with the animator's global behaviour registry and
// the breakdown tasks with the task registry. Calling again is harmless.
void InstallBreakdowns(BT::TaskRegistry& registry);

}  // namespace RugbyBase
