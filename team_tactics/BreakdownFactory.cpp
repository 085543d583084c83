// Start-up installation of the breakdown kinds.
#include "team_tactics/BreakdownFactory.h"

#include "animation/StateMachineBehaviour.h"
#include "match/Match.h"
#include "team_tactics/BreakdownTeamTasks.h"
#include "team_tactics/Lineout.h"
#include "team_tactics/Maul.h"
#include "team_tactics/Ruck.h"
#include "team_tactics/Scrum.h"
#include "team_tactics/SetPieceActions.h"

namespace RugbyBase {

std::shared_ptr<Breakdown> BreakdownKindsFactory::CreateRuck(Match& match) { return std::make_shared<Ruck>(match); }

void BreakdownKindsFactory::Prepare(Match& match) {
    _mauls.reserve(kPreparedMauls + 1);
    while (static_cast<int>(_mauls.size()) < kPreparedMauls) _mauls.push_back(std::make_shared<Maul>(match));
}

bool BreakdownKindsFactory::IsFree(const std::shared_ptr<Maul>& maul, const Match& match) {
    const long ready = match.PotentialFutureBreakdown.get() == maul.get() ? 1 : 0;
    return maul.use_count() == 1 + ready;
}

std::shared_ptr<Breakdown> BreakdownKindsFactory::CreateMaul(Match& match) {
    // A free maul of a match gone or another is of no more use.
    std::erase_if(_mauls, [&match](const std::shared_ptr<Maul>& maul) {
        return maul->OwningMatch() != &match && IsFree(maul, match);
    });
    // Every catch in open play readies a maul for the new carrier: the one readied for the last
    // carrier is renewed while nothing else holds it, else another free one.
    const Breakdown* const ready = match.PotentialFutureBreakdown.get();
    std::shared_ptr<Maul> chosen;
    for (const std::shared_ptr<Maul>& maul : _mauls) {
        if (maul->OwningMatch() != &match || !IsFree(maul, match)) continue;
        if (!chosen || maul.get() == ready) chosen = maul;
        if (maul.get() == ready) break;
    }
    if (chosen) {
        chosen->Renew();
        return chosen;
    }
    _mauls.push_back(std::make_shared<Maul>(match));
    return _mauls.back();
}

std::shared_ptr<Breakdown> BreakdownKindsFactory::CreateScrum(Match& match, const Engine::Vector2& position) {
    return std::make_shared<Scrum>(match, position);
}

std::shared_ptr<Breakdown> BreakdownKindsFactory::CreateLineout(Match& match, const Engine::Vector2& position) {
    return std::make_shared<Lineout>(match, position);
}

void InstallBreakdowns(BT::TaskRegistry& registry) {
    RegisterSetPieceActions(Engine::Animation::BehaviourRegistry::Global());
    TeamBehavior::RegisterBreakdownTeamBehavior(registry);
}

}  // namespace RugbyBase
