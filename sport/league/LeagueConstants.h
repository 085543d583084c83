#pragma once
// The league regions and nations with their short country codes; team records
// carry one of these codes and nationality tests compare against this table.
#include <array>
#include <cstdint>
#include <string>

namespace Championship {

class LeagueConstants {
public:
    enum class Region : int32_t {
        International = 0,
        InternationalB = 1,
        SuperRugby = 2,
        Pro14 = 3,
        England = 4,
        France = 5,
        Wales = 6,
        Scotland = 7,
        Ireland = 8,
        Italy = 9,
        SouthAfrica = 10,
        NewZealand = 11,
        Australia = 12,
        Japan = 13,
        Argentina = 14,
        USA = 15,
        Canada = 16,
        Tonga = 17,
        Georgia = 18,
        Romania = 19,
        Russia = 20,
        Uruguay = 21,
        Fiji = 22,
        Samoa = 23,
        Namibia = 24,
        Spain = 25,
        Portugal = 26,
        Kenya = 27,
        Germany = 28,
        HongKong = 29,
        Belgium = 30,
        Korea = 31,
        CookIslands = 32,
        IvoryCoast = 33,
    };
    static constexpr int32_t kRegionCount = 34;

    static const std::array<std::string, kRegionCount> CountryCode;

    // A value outside the table gives the empty text rather than reading past it.
    static const std::string& GetCountryCode(Region country);
};

}  // namespace Championship
