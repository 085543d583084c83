/*
 * Keeps the one manager that the static helpers go through, and moves its active championship from
 * round to round. Team lookups pass from the manager to the championship to its definition, and a
 * gap anywhere on that path ends in null or the unknown-team text.
 */
#include "championship/ChampionshipManager.h"

#include "championship/ChampionshipData.h"
#include "championship/Terms.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Singleton.h"

namespace Championship {

// A duplicate returns before it is marked to survive scene loads.
void ChampionshipManager::Awake() {
    if (!Engine::Singleton::RegisterFirst(*_instance, this, Engine::Singleton::Duplicate::DestroySelf)) return;
    Engine::DontDestroyOnLoad(GetGameObject());
}

void ChampionshipManager::OnDestroy() { Engine::Singleton::Unregister(*_instance, this); }

// The engine's integer range leaves out its upper end, hence max + 1: 2 and 4 can give 2, 3 or 4.
int32_t ChampionshipManager::GetGlobalRandom(const int32_t min, const int32_t max) { return Engine::Random::Range(min, max + 1); }

std::shared_ptr<const RugbyBase::TeamData> ChampionshipManager::GetTeamDataById(const int32_t teamId) {
    const ChampionshipManager* const manager = Instance();
    if (manager == nullptr || !manager->_activeChampionship) return nullptr;
    const ChampionshipData* const settings = manager->_activeChampionship->GetSettings();
    return settings != nullptr ? settings->FindEligibleTeam(teamId) : nullptr;
}

std::string ChampionshipManager::GetTeamName(const int32_t id) {
    if (const auto team = GetTeamDataById(id)) return RugbyBase::TeamDataExtensions::GetFullTeamName(*team);
    std::string unknown = Terms::Translate(kUnknownTeamNameKey);
    return unknown.empty() ? std::string("TBD") : unknown;
}

// Saving comes between completing and preparing, so the save is made before the next match is set
// up. Both steps still run when this round was the last.
void ChampionshipManager::AdvanceTournament() {
    if (!_activeChampionship || _activeChampionship->HasChampionshipEnded()) return;
    _activeChampionship->OnRoundComplete();
    Engine::Log::Info("Save after match.");
    _activeChampionship->Save();
    _activeChampionship->MatchPrepare();
}

}  // namespace Championship
