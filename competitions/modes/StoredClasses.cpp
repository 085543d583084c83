/*
 * Tells a registry under which names the teams, the team selection and the bracket are stored,
 * field by field, so that progress records can be matched to these classes by name. Each
 * registering function first checks whether its class is already there.
 */
#include "modes/StoredClasses.h"

#include "championship/ChampionshipManager.h"

namespace Championship {

// With "Championship.LeagueStage" and "Championship.LeagueTeam" this gives
// "Championship.LeagueStage`1[[Championship.LeagueTeam, L]]", where L is the registry's library
// name; the `1 is the .NET mark for one type argument.
std::string GenericClassName(const Engine::Serialization::Registry& registry, const std::string_view generic,
                             const std::string_view argument) {
    return std::string(generic) + "`1[[" + std::string(argument) + ", " + registry.LibraryName() + "]]";
}

void RegisterChampionshipTeam(Engine::Serialization::Registry& registry) {
    // The check on the team also stands for the player struct, which is registered together with
    // it below.
    if (registry.Has(typeid(ChampionshipTeam))) return;
    registry.Struct<ChampionshipPlayer>("Championship.ChampionshipPlayer")
        .Member("PlayerId", &ChampionshipPlayer::PlayerId)
        .Member("Fatigue", &ChampionshipPlayer::Fatigue)
        .Member("InjuredGamesCount", &ChampionshipPlayer::InjuredGamesCount);
    registry.Class<ChampionshipTeam>("Championship.ChampionshipTeam")
        .Member("TeamId", &ChampionshipTeam::TeamId)
        .Member("Players", &ChampionshipTeam::Players)
        .Member("Lineup", &ChampionshipTeam::Lineup);
}

void RegisterSelectionOneTeam(Engine::Serialization::Registry& registry) {
    using Selection = ChampionshipManager::SelectionOneTeam;
    if (registry.Has(typeid(Selection))) return;
    // The plus sign is the .NET notation for a nested class.
    registry.Struct<Selection>("Championship.ChampionshipManager+SelectionOneTeam")
        .Member("SelectedTeamId", &Selection::SelectedTeamId)
        .Member("Speed", &Selection::Speed);
}

void RegisterSimpleKnockoutStage(Engine::Serialization::Registry& registry) {
    if (registry.Has(typeid(SimpleKnockoutStage))) return;
    registry.Class<SimpleKnockoutStage>("Championship.SimpleKnockoutStage")
        .Member("_numberOfRounds", &SimpleKnockoutStage::_numberOfRounds)
        .Member("_firstRoundMatches", &SimpleKnockoutStage::_firstRoundMatches)
        .Member("_currentRound", &SimpleKnockoutStage::_currentRound)
        .Member("_results", &SimpleKnockoutStage::_results);
}

}  // namespace Championship
