#pragma once
// The names of the league regions as the career's assets and log lines write them.
#include <optional>
#include <string_view>
#include <vector>

#include "league/LeagueConstants.h"

namespace CareerRegions {

// "England", ...; "" outside the enumeration.
std::string_view Name(Championship::LeagueConstants::Region region);
// Every name in enumeration order, for the strict readers.
const std::vector<std::string_view>& Names();

}  // namespace CareerRegions
