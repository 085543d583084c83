/*
 * Starts the record with a fresh progress object and turns a tournament type into its name by
 * position in a table.
 */
#include "career/CareerInternational.h"

#include <array>

#include "modes/LeagueModes.h"

CareerInternational::CareerInternational() : _progressData(std::make_shared<SixNations::ProgressData>()) {}

std::string_view CareerInternational::TypeName(const InternationalType type) {
    static constexpr std::array<std::string_view, kTypeCount> names = {
        "None",     "SixNations",   "FourNations", "AmericasCup", "AsianCup",  "PacificCup",
        "WorldCup", "AutumnSeries", "EuropeanCup", "AfricanCup",  "InternationalBSeries",
    };
    // A negative value wraps to a huge index, so the single upper bound check rejects it as well.
    const auto index = static_cast<std::size_t>(static_cast<int32_t>(type));
    return index < names.size() ? names[index] : std::string_view();
}
