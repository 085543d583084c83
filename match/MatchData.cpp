/*
 * Turns a start minute and a real-time allowance into clock settings, reads the same settings from
 * assets, and finds the team type two sides share. Both routes to a timekeeping record keep its
 * real-time budgets at 1 s or more, one by clamping, the other by failing the load.
 * RegisterMatchDataAssets supplies the loaders through which Resources builds the timekeeping and
 * progression records.
 */
#include "match/MatchData.h"

#include <limits>
#include <string_view>

#include "engine/Resources.h"

namespace RugbyBase {

namespace {

// Real-time budgets are divided by: a budget never truncates to 0 (nor goes negative or NaN).
int32_t WholeSecondsAtLeastOne(const float seconds) {
    // The negated test also catches NaN, for which every ordered comparison is false.
    if (!(seconds >= 1.0f)) return 1;
    // As a float the int32_t maximum rounds up to 2^31, so >= stops every value whose cast would
    // overflow.
    if (seconds >= static_cast<float>(std::numeric_limits<int32_t>::max())) return std::numeric_limits<int32_t>::max();
    return static_cast<int32_t>(seconds);
}

}  // namespace

// Finds the real seconds per match minute from what is left of normal time, then applies that rate
// to whole phases. Starting at minute 60 with 90 s gives 90 / 20 = 4.5, so normal time gets 80 *
// 4.5 = 360 s, not 90.
std::shared_ptr<MatchTimekeepingData> MatchTimekeepingData::CreateBasedOnMatchTimeRemaining(
    const int32_t matchStartMinute, const float realtimeOfRemaingMatchSeconds) {
    auto data = std::make_shared<MatchTimekeepingData>();
    data->MatchStartTimeMinutes = matchStartMinute;
    const int32_t full = 2 * data->NormalPeriodLengthMinutes;
    // Keeps the divisor above zero; from minute 80 on, with 40-minute halves, the default budgets
    // stay.
    if (matchStartMinute < full) {
        const float rate = realtimeOfRemaingMatchSeconds / static_cast<float>(full - matchStartMinute);
        data->NormalRealtimeDurationSeconds = WholeSecondsAtLeastOne(static_cast<float>(full) * rate);
        // Extra time counts two periods, sudden death one: at 4.5 s per minute, 2 * 10 and 20
        // minutes both give 90 s.
        data->ExtraTimeRealtimeDurationSeconds =
            WholeSecondsAtLeastOne(rate * 2.0f * static_cast<float>(data->ExtraTimePeriodLengthMinutes));
        data->SuddenDeathRealtimeDurationSeconds =
            WholeSecondsAtLeastOne(rate * static_cast<float>(data->SuddenDeathPeriodLengthMinutes));
    }
    return data;
}

namespace {

int32_t ReadAtLeast(const Engine::AssetReader& reader, const std::string_view field, const int32_t fallback,
                    const int32_t minimum) {
    const int32_t value = reader.Int(field, fallback);
    // The message has wording for minimums 0 and 1 only, so another minimum needs its own text.
    if (value < minimum) reader.Fail(field, minimum == 0 ? "must not be negative" : "must be at least 1");
    return value;
}

}  // namespace

void RegisterMatchDataAssets() {
    Engine::Resources::RegisterLoader<MatchTimekeepingData>(
        [](Engine::AssetReader& r) -> std::optional<MatchTimekeepingData> {
            // Fallbacks come from the member initialisers, so changing a default there changes it
            // for assets too.
            const MatchTimekeepingData defaults;
            MatchTimekeepingData data;
            data.NormalPeriodLengthMinutes = ReadAtLeast(r, "NormalPeriodLengthMinutes", defaults.NormalPeriodLengthMinutes, 0);
            data.ExtraTimePeriodLengthMinutes =
                ReadAtLeast(r, "ExtraTimePeriodLengthMinutes", defaults.ExtraTimePeriodLengthMinutes, 0);
            data.SuddenDeathPeriodLengthMinutes =
                ReadAtLeast(r, "SuddenDeathPeriodLengthMinutes", defaults.SuddenDeathPeriodLengthMinutes, 0);
            data.MatchStartTimeMinutes = ReadAtLeast(r, "MatchStartTimeMinutes", defaults.MatchStartTimeMinutes, 0);
            data.NormalRealtimeDurationSeconds =
                ReadAtLeast(r, "NormalRealtimeDurationSeconds", defaults.NormalRealtimeDurationSeconds, 1);
            data.ExtraTimeRealtimeDurationSeconds =
                ReadAtLeast(r, "ExtraTimeRealtimeDurationSeconds", defaults.ExtraTimeRealtimeDurationSeconds, 1);
            data.SuddenDeathRealtimeDurationSeconds =
                ReadAtLeast(r, "SuddenDeathRealtimeDurationSeconds", defaults.SuddenDeathRealtimeDurationSeconds, 1);
            return data;
        });
    Engine::Resources::RegisterLoader<MatchProgressionData>(
        [](Engine::AssetReader& r) -> std::optional<MatchProgressionData> {
            MatchProgressionData data;
            // This fallback is a literal and must be kept equal to the member's initialiser by
            // hand.
            data.CanTieEndOfNormalTime = r.Bool("CanTieEndOfNormalTime", true);
            return data;
        });
}

int32_t MatchData::MatchType() const {
    // A missing side counts as no shared type.
    if (!HomeTeam || !AwayTeam) return -1;
    const int32_t homeType = HomeTeam->GetTeamType();
    return homeType == AwayTeam->GetTeamType() ? homeType : -1;
}

}  // namespace RugbyBase
