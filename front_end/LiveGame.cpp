#include "front_end/LiveGame.h"

#include <string>

#include "engine/Log.h"

namespace Halyard::LiveGame {

namespace {

int32_t Checked(const AttributeReader& attribute, const std::string_view name, const int32_t defaultValue, const int32_t min,
                const int32_t max) {
    const int32_t value = attribute(name, defaultValue);
    if (value >= min && value <= max) return value;
    Engine::Log::Warning("The live event's \"" + std::string(name) + "\" is " + std::to_string(value) + ", not one of " + std::to_string(min) +
                         " ... " + std::to_string(max) + "; " + std::to_string(defaultValue) + " is used.");
    return defaultValue;
}

}  // namespace

MatchOptions ReadMatchOptions(const AttributeReader& attribute, const int32_t stadiumCount) {
    MatchOptions options;
    options.Difficulty = Checked(attribute, "Difficulty", 0, 0, 2);
    options.Weather = Checked(attribute, "Weather", 0, 0, 2);
    options.Stadium = Checked(attribute, "Stadium", 0, 0, stadiumCount > 0 ? stadiumCount - 1 : 0);
    options.MatchLengthMinutes = Checked(attribute, "MatchLength", 3, 1, kLongestMatchMinutes);
    options.Night = attribute("TimeOfDay", 0) == 1;
    return options;
}

float AwayBalance(const float homeWins, const float awayWins, const float homePoints, const float awayPoints, const float homeGames,
                  const float awayGames) {
    if (homeWins > 0.0f && awayWins > 0.0f) {
        if (homeGames <= 0.0f || awayGames <= 0.0f) return 0.5f;
        const float away = awayPoints * (awayWins / awayGames * 100.0f);
        const float home = homePoints * (homeWins / homeGames * 100.0f);
        return away + home > 0.0f ? away / (away + home) : 0.5f;
    }
    if (homeWins > 0.0f) return 0.0f;
    if (awayWins > 0.0f) return 1.0f;
    return 0.5f;
}

}  // namespace Halyard::LiveGame
