#pragma once
// The stored forms of the classes every mode's progress record holds: the competing teams,
// the team selection, the round-robin and group stages (generic over their row kind, named
// with the row's class as type argument) and the bracket. Each mode registers them, with its
// own record, into a registry that starts from the saved records. Registering what a registry
// already holds does nothing, so one registry can hold the records of several modes.
#include <string>
#include <string_view>

#include "league/ChampionshipTeam.h"
#include "league/LeagueStage.h"
#include "league/SimpleKnockoutStage.h"
#include "serialization/Nrbf.h"

namespace Championship {

// "<generic>`1[[<argument>, <library>]]", the full name of a generic class of one argument.
std::string GenericClassName(const Engine::Serialization::Registry& registry, std::string_view generic, std::string_view argument);

void RegisterChampionshipTeam(Engine::Serialization::Registry& registry);
void RegisterSelectionOneTeam(Engine::Serialization::Registry& registry);
void RegisterSimpleKnockoutStage(Engine::Serialization::Registry& registry);

template <class RowType>
void RegisterLeagueStage(Engine::Serialization::Registry& registry, const std::string_view rowName) {
    using Stage = LeagueStage<RowType>;
    if (registry.Has(typeid(Stage))) return;
    registry.Class<Stage>(GenericClassName(registry, "Championship.LeagueStage", rowName))
        .Member("_rowCount", &Stage::_rowCount)
        .Member("_timesToPlay", &Stage::_timesToPlay)
        .Member("_qualifyingTeams", &Stage::_qualifyingTeams)
        .Member("_currentRound", &Stage::_currentRound)
        .Member("_numberOfRounds", &Stage::_numberOfRounds)
        .Member("_fixturesPerRound", &Stage::_fixturesPerRound)
        .Member("_teamIds", &Stage::_teamIds)
        .Member("_fixtures", &Stage::_fixtures);
}

// The groups' league stage with it.
template <class RowType>
void RegisterGroupStage(Engine::Serialization::Registry& registry, const std::string_view rowName) {
    RegisterLeagueStage<RowType>(registry, rowName);
    using Stage = GroupStage<RowType>;
    if (registry.Has(typeid(Stage))) return;
    registry.Class<Stage>(GenericClassName(registry, "Championship.GroupStage", rowName))
        .Member("_numberOfGroups", &Stage::_numberOfGroups)
        .Member("_teamsPerGroup", &Stage::_teamsPerGroup)
        .Member("_autoQualifiersPerGroup", &Stage::_autoQualifiersPerGroup)
        .Member("_bestLoserQualifiers", &Stage::_bestLoserQualifiers)
        .Member("_maxQualifiersPerGroup", &Stage::_maxQualifiersPerGroup)
        .Member("_leagues", &Stage::_leagues);
}

}  // namespace Championship
