#pragma once
// UnitConversion: metric and imperial units of length and speed (the match HUD shows
// wind and ball speed in miles per hour).

namespace RugbyBase {

struct UnitConversion {
    static constexpr float kFeetPerMetre = 3.28084f;
    static constexpr float kYardsPerMetre = 1.09361f;
    static constexpr float kKPHPerMetrePerSecond = 3.6f;
    static constexpr float kMPHPerMetrePerSecond = 2.23694f;

    static constexpr float MetresToFeet(const float v) { return v * kFeetPerMetre; }
    static constexpr float FeetToMetres(const float v) { return v / kFeetPerMetre; }
    static constexpr float MetresToYards(const float v) { return v * kYardsPerMetre; }
    static constexpr float YardsToMetres(const float v) { return v / kYardsPerMetre; }
    static constexpr float MetresPerSecondToKPH(const float v) { return v * kKPHPerMetrePerSecond; }
    static constexpr float KPHToMetresPerSecond(const float v) { return v / kKPHPerMetrePerSecond; }
    static constexpr float MetresPerSecondToMPH(const float v) { return v * kMPHPerMetrePerSecond; }
    static constexpr float MPHToMetresPerSecond(const float v) { return v / kMPHPerMetrePerSecond; }
};

}  // namespace RugbyBase
