#pragma once
// CareerInternational: the current or latest international tournament of a career, stored in
// the career record as its type and the progress record of the tournament's mode. The stored
// class of that record depends on the type, so the record writes and reads itself as two
// entries: "TournamentType" always, "ProgressData" for a tournament type only.
#include <cstdint>
#include <memory>
#include <string_view>

namespace CareerInternationalTypes {
enum class InternationalType : int32_t {
    None = 0,
    SixNations = 1,
    FourNations = 2,
    AmericasCup = 3,
    AsianCup = 4,
    PacificCup = 5,
    WorldCup = 6,
    AutumnSeries = 7,
    EuropeanCup = 8,
    AfricanCup = 9,
    InternationalBSeries = 10,
};
}  // namespace CareerInternationalTypes

class CareerInternational {
public:
    using InternationalType = CareerInternationalTypes::InternationalType;
    static constexpr int32_t kTypeCount = 11;

    InternationalType TournamentType = InternationalType::SixNations;
    // The progress record of the tournament's mode (SixNations::ProgressData, ...); none for None.
    std::shared_ptr<void> _progressData;

    // A new record of type SixNations with a fresh six-team progress record.
    CareerInternational();

    // The enumeration's name ("SixNations"); "" outside it.
    static std::string_view TypeName(InternationalType type);
};
