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

std::shared_ptr<Breakdown> BreakdownKindsFactory::CreateMaul(Match& match) {
    // Every catch in open play readies a maul for the new carrier: the one readied for the last
    // carrier, held by nothing but the match, is renewed in place rather than built again.
    const std::shared_ptr<Breakdown>& ready = match.PotentialFutureBreakdown;
    if (ready && ready.use_count() == 1) {
        if (auto* const maul = dynamic_cast<Maul*>(ready.get()); maul && maul->OwningMatch() == &match) {
            maul->Renew();
            return ready;
        }
    }
    return std::make_shared<Maul>(match);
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
