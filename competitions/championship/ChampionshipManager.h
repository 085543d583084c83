#pragma once
// ChampionshipManager: the scene component, kept across scene loads, that holds the one
// active championship. The first manager wins; a later one destroys itself.
#include <cstdint>
#include <memory>
#include <string>

#include "championship/IChampionship.h"
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/World.h"
#include "league/ChampConstants.h"
#include "players/TeamData.h"

namespace Championship {

class ChampionshipManager : public Engine::Component {
public:
    static constexpr std::string_view kUnknownTeamNameKey = "ClubTeam/TBD";

    // Stored inside each mode's progress record.
    struct SelectionOneTeam {
        int32_t SelectedTeamId = ChampConstants::kTeamIdRandom;
        ChampConstants::MatchSpeed Speed = ChampConstants::MatchSpeed::MatchSpeed1;
    };

    // Null before the first manager has been created.
    static ChampionshipManager* Instance() { return _instance->Get(); }

    void Awake() override;
    void OnDestroy() override;

    const std::shared_ptr<IChampionship>& ActiveChampionship() const { return _activeChampionship; }
    void SetActiveChampionship(std::shared_ptr<IChampionship> championship) { _activeChampionship = std::move(championship); }
    const std::shared_ptr<IChampionship>& GetActiveChampionship() const { return _activeChampionship; }

    // min ... max, both ends included.
    static int32_t GetGlobalRandom(int32_t min, int32_t max);
    // The full name of an eligible team of the active championship, else the unknown-team text.
    static std::string GetTeamName(int32_t id);
    static std::shared_ptr<const RugbyBase::TeamData> GetTeamDataById(int32_t teamId);

    // Completes the active championship's round, saves it and prepares the next; an ended
    // championship is left alone, so it is never saved again from here.
    void AdvanceTournament();

private:
    static inline Engine::WorldLocal<Engine::Ref<ChampionshipManager>> _instance;
    std::shared_ptr<IChampionship> _activeChampionship;
};

}  // namespace Championship
