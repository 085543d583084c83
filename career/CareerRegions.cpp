/*
 * Turns a league region into its name by using the region's integer value as an index into one
 * fixed list, so the order of the list must match the enumeration.
 */
#include "career/CareerRegions.h"

namespace CareerRegions {

const std::vector<std::string_view>& Names() {
    static const std::vector<std::string_view> names = {
        "International", "InternationalB", "SuperRugby", "Pro14",   "England",  "France",  "Wales",      "Scotland",   "Ireland",
        "Italy",         "SouthAfrica",    "NewZealand", "Australia", "Japan",  "Argentina", "USA",      "Canada",     "Tonga",
        "Georgia",       "Romania",        "Russia",     "Uruguay", "Fiji",     "Samoa",   "Namibia",    "Spain",      "Portugal",
        "Kenya",         "Germany",        "HongKong",   "Belgium", "Korea",    "CookIslands", "IvoryCoast",
    };
    return names;
}

std::string_view Name(const Championship::LeagueConstants::Region region) {
    // A negative value wraps to a huge unsigned index, so the single upper bound test covers both
    // ends.
    const auto index = static_cast<std::size_t>(static_cast<int32_t>(region));
    return index < Names().size() ? Names()[index] : std::string_view();
}

}  // namespace CareerRegions
