#pragma once
// The factory through which the match builds the breakdown kinds (a match world's services
// carry one), and the start-up call that registers the set-piece actions and the side-tree
// breakdown tasks.
#include <memory>
#include <vector>

#include "match/Breakdown.h"

namespace BT {
class TaskRegistry;
}

namespace RugbyBase {

class Maul;

class BreakdownKindsFactory final : public BreakdownFactory {
public:
    // Builds the mauls open play holds at once (the last one played, still the current
    // breakdown, and the one readied for the carrier), so readying one never builds.
    void Prepare(Match& match) override;
    std::shared_ptr<Breakdown> CreateRuck(Match& match) override;
    // A maul of this factory's that no one holds any more (the ready one first) is renewed in
    // place for the match's current carrier; only when every one is held is another built.
    std::shared_ptr<Breakdown> CreateMaul(Match& match) override;
    std::shared_ptr<Breakdown> CreateScrum(Match& match, const Engine::Vector2& position) override;
    std::shared_ptr<Breakdown> CreateLineout(Match& match, const Engine::Vector2& position) override;

    static constexpr int kPreparedMauls = 2;

private:
    // Whether no one but this list and the match's ready-maul slot, which the new maul replaces,
    // holds it.
    static bool IsFree(const std::shared_ptr<Maul>& maul, const Match& match);

    std::vector<std::shared_ptr<Maul>> _mauls;  // every maul built, kept for renewal
};

// Registers the set-piece action classes with the animator's global behaviour registry and
// the breakdown tasks with the task registry. Calling again is harmless.
void InstallBreakdowns(BT::TaskRegistry& registry);

}  // namespace RugbyBase
