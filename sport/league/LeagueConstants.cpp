/*
 * Holds the country codes and finds one by using the region's value as an index.
 */
#include "league/LeagueConstants.h"

namespace Championship {

// Position is the key: "SA" must stay at index 10 to match SouthAfrica.
const std::array<std::string, LeagueConstants::kRegionCount> LeagueConstants::CountryCode = {
    "INT", "INB", "SUP", "P14", "ENG", "FRA", "WAL", "SCO", "IRE", "ITA", "SA",  "NZ",
    "AUS", "JPN", "ARG", "USA", "CAN", "TON", "GEO", "ROM", "RUS", "URU", "FIJ", "SAM",
    "NAM", "SPA", "POR", "KEN", "GER", "HK",  "BEL", "KOR", "COK", "IVO",
};

const std::string& LeagueConstants::GetCountryCode(const Region country) {
    // Static, so the returned reference outlives the call.
    static const std::string kNone;
    const auto index = static_cast<int32_t>(country);
    if (index < 0 || index >= kRegionCount) return kNone;
    return CountryCode[static_cast<size_t>(index)];
}

}  // namespace Championship
