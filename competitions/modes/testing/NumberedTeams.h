#pragma once
// For tests and benchmarks: a mode definition whose eligible teams are 1 ... count, each with
// the rank a rule gives it (team i has rank i unless told otherwise).
#include <cstdint>
#include <functional>
#include <memory>

#include "players/TeamList.h"

namespace ModeTesting {

template <class Definition>
std::shared_ptr<Definition> NumberedTeams(const int32_t count, const std::function<int32_t(int32_t)>& rankOf = nullptr) {
    auto definition = std::make_shared<Definition>();
    definition->EligibleTeams = std::make_shared<RugbyBase::TeamList>();
    for (int32_t i = 1; i <= count; ++i) {
        auto team = std::make_shared<RugbyBase::TeamData>();
        team->TeamId = i;
        team->Rank = rankOf ? rankOf(i) : i;
        definition->EligibleTeams->Teams.push_back(team);
    }
    return definition;
}

}  // namespace ModeTesting
