/*
 * Keeps the match time and cuts it into periods laid end to end in minutes. Period starts, ends
 * and lookups by minute come from adding up the lengths in the timekeeping data. BeginPeriod
 * stores the current period's times, end and time scale and leaves the clock paused, so ResumeTime
 * must follow before real time counts. Real frame time is then scaled and passed to AdvanceTime,
 * which moves the raw and period times together, clamps the shown time and raises the end event.
 * The display functions are static and work on whatever seconds they are given.
 */
#include "match/MatchClock.h"

#include <algorithm>
#include <cmath>

#include "engine/Format.h"

namespace RugbyBase {

namespace {

using Period = Match::MatchPeriod;

// Must stay in ascending enum order: the start-time sum stops at the first entry whose value is
// not below the requested period.
constexpr Period kPeriodOrder[] = {Period::FirstHalf,           Period::SecondHalf,  Period::ExtraTimeFirstHalf,
                                   Period::ExtraTimeSecondHalf, Period::SuddenDeath, Period::KickingCompetition};

// A time span of the seconds, rounded to the millisecond (half away from zero).
int64_t ToMilliseconds(const float seconds) {
    const double milliseconds = static_cast<double>(seconds) * 1000.0;
    // The cast truncates toward zero, so the half takes the sign of the value: 59999.6 becomes
    // 60000, and -1.6 becomes -2.
    return static_cast<int64_t>(milliseconds + (milliseconds >= 0.0 ? 0.5 : -0.5));
}

}  // namespace

int32_t MatchClock::GetPeriodDurationMinutes(const Match::MatchPeriod period) const {
    // Without data even the kicking competition has length 0, not the unlimited one.
    if (!_timekeepingData) return 0;
    switch (period) {
        case Period::FirstHalf:
        case Period::SecondHalf: return _timekeepingData->NormalPeriodLengthMinutes;
        case Period::ExtraTimeFirstHalf:
        case Period::ExtraTimeSecondHalf: return _timekeepingData->ExtraTimePeriodLengthMinutes;
        case Period::SuddenDeath: return _timekeepingData->SuddenDeathPeriodLengthMinutes;
        default: return kUnlimitedPeriodMinutes;
    }
}

int64_t MatchClock::GetPeriodStartTimeMinutes(const Match::MatchPeriod period) const {
    if (!_timekeepingData) return 0;
    int64_t start = 0;
    for (const Period earlier : kPeriodOrder) {
        // With halves of 40 and extra-time periods of 10 minutes, the second extra-time period
        // starts at 40 + 40 + 10 = 90.
        if (static_cast<int32_t>(earlier) >= static_cast<int32_t>(period)) break;
        start += GetPeriodDurationMinutes(earlier);
    }
    return start;
}

int64_t MatchClock::GetPeriodEndTimeMinutes(const Match::MatchPeriod period) const {
    return GetPeriodStartTimeMinutes(period) + GetPeriodDurationMinutes(period);
}

Match::MatchPeriod MatchClock::GetPeriodForMinute(const int32_t minutes, int32_t& minutesIntoPeriod) const {
    int64_t start = 0;
    for (const Period period : kPeriodOrder) {
        const int64_t end = start + GetPeriodDurationMinutes(period);
        // The end is exclusive, so minute 40 belongs to the second half at 0 minutes in. A period
        // of length 0 is passed over for a minute at its start.
        if (end > minutes) {
            minutesIntoPeriod = static_cast<int32_t>(minutes - start);
            return period;
        }
        start = end;
    }
    // Beyond every period (outside the data model): the last one, from its start.
    minutesIntoPeriod = 0;
    return Period::KickingCompetition;
}

float MatchClock::GetPeriodTimescale(const Match::MatchPeriod period) const {
    if (!_timekeepingData) return 1.0f;
    const MatchTimekeepingData& data = *_timekeepingData;
    switch (period) {
        case Period::FirstHalf:
        case Period::SecondHalf:
            // Both halves share one real-time budget, hence the factor 2: 2 * 40 * 60 / 180 gives
            // about 26.67 match seconds per real second. The casts come before the division, which
            // would otherwise drop the fraction.
            return static_cast<float>(2 * data.NormalPeriodLengthMinutes * kSecondsPerMinute) /
                   static_cast<float>(data.NormalRealtimeDurationSeconds);
        case Period::ExtraTimeFirstHalf:
        case Period::ExtraTimeSecondHalf:
            return static_cast<float>(2 * data.ExtraTimePeriodLengthMinutes * kSecondsPerMinute) /
                   static_cast<float>(data.ExtraTimeRealtimeDurationSeconds);
        case Period::SuddenDeath:
            // Sudden death is a single period with its own budget, so nothing is doubled.
            return static_cast<float>(data.SuddenDeathPeriodLengthMinutes * kSecondsPerMinute) /
                   static_cast<float>(data.SuddenDeathRealtimeDurationSeconds);
        default: return 1.0f;
    }
}

void MatchClock::BeginPeriod(const Match::MatchPeriod period, const int32_t minutesIntoPeriod) {
    // The sums below need data; without it the period would start and end at 0.
    if (!_timekeepingData) _timekeepingData = std::make_shared<MatchTimekeepingData>();
    const int64_t start = GetPeriodStartTimeMinutes(period);
    _officialTimeSeconds = static_cast<float>((start + minutesIntoPeriod) * kSecondsPerMinute);
    _clampedTimeSeconds = _officialTimeSeconds;
    _periodTimeSeconds = static_cast<float>(static_cast<int64_t>(minutesIntoPeriod) * kSecondsPerMinute);
    _currentPeriod = period;
    // End and scale are stored here, so a later change to the timekeeping data reaches them at the
    // next BeginPeriod.
    _periodEndMinutes = start + GetPeriodDurationMinutes(period);
    _periodEndTime = static_cast<float>(_periodEndMinutes * kSecondsPerMinute);
    _periodActive = true;
    _periodTimeEnded = false;
    _clockActive = false;
    _timeScale = GetPeriodTimescale(period);
}

void MatchClock::AdvanceTime(const float matchSeconds, const bool skip) {
    // A skip moves a paused clock too, but not one whose first period has yet to begin.
    if (!_periodActive || !(_clockActive || skip)) return;
    _officialTimeSeconds += matchSeconds;
    _periodTimeSeconds += matchSeconds;
    _clampedTimeSeconds = _officialTimeSeconds;
    if (_officialTimeSeconds > _periodEndTime) {
        _clampedTimeSeconds = _periodEndTime;
        if (!_periodTimeEnded) {
            // Set before the event, so a listener that advances the clock again does not raise it
            // twice. The times are already updated by then, and nothing after the call overwrites
            // what a listener changes, such as beginning the next period.
            _periodTimeEnded = true;
            OnPeriodTimeEnded.Invoke(_currentPeriod, *this);
        }
    }
}

void MatchClock::AdvanceRealTime(const float elapsed, const bool stoppage) {
    const bool scaled = !stoppage || _keepTimescale;
    // The request is used up here even when the clock is paused and AdvanceTime moves nothing.
    _keepTimescale = false;
    // The minimum slows a fast clock to 1 but leaves a scale of 0.5 as it is.
    AdvanceTime((scaled ? _timeScale : std::min(_timeScale, 1.0f)) * elapsed, false);
}

void MatchClock::SetOfficialTime(const float seconds) {
    // Period time and the ended flag stay untouched and no event is raised, even for a time past
    // the end; the next advance that ends past it raises the event.
    _officialTimeSeconds = seconds;
    _clampedTimeSeconds = std::min(seconds, _periodEndTime);
}

float MatchClock::RemainingPeriodTime() const {
    // Uses the unclamped period time, so it turns negative once play runs past the end: 2400.5
    // seconds into a 40-minute half gives -0.5.
    return static_cast<float>(static_cast<int64_t>(GetPeriodDurationMinutes(_currentPeriod)) * kSecondsPerMinute) -
           _periodTimeSeconds;
}

// Measured against the two halves alone, so it is negative in extra time: at minute 90 of an
// 80-minute match it gives -600.
float MatchClock::RemainingOfficialTime() const { return MatchDurationSeconds() - _clampedTimeSeconds; }

int32_t MatchClock::NormalMatchDurationMinutes() const {
    return GetPeriodDurationMinutes(Period::FirstHalf) + GetPeriodDurationMinutes(Period::SecondHalf);
}

int32_t MatchClock::ExtraTimeDurationMinutes() const {
    return GetPeriodDurationMinutes(Period::ExtraTimeFirstHalf) + GetPeriodDurationMinutes(Period::ExtraTimeSecondHalf);
}

float MatchClock::MatchDurationSeconds() const {
    return static_cast<float>(NormalMatchDurationMinutes() * kSecondsPerMinute);
}

float MatchClock::ExtraTimeDurationSeconds() const {
    return static_cast<float>(ExtraTimeDurationMinutes() * kSecondsPerMinute);
}

float MatchClock::SuddenDeathDurationSeconds() const {
    return static_cast<float>(GetPeriodDurationMinutes(Period::SuddenDeath) * kSecondsPerMinute);
}

std::string MatchClock::GetDisplayTimeMMSS(const std::optional<float> timeSeconds) {
    if (!timeSeconds) return {};
    // Rounding comes before the split so that both parts agree: 59.9996 seconds shows as 01:00.
    const int64_t milliseconds = ToMilliseconds(*timeSeconds);
    const int64_t wholeMinutes = milliseconds / 60000;
    // Division and remainder truncate toward zero, so both parts of a negative time carry the
    // sign: -65 seconds gives -01:-05. Minutes do not wrap into hours.
    const int64_t secondsPart = (milliseconds / 1000) % 60;
    return Engine::Format("{0:00}:{1:00}", wholeMinutes, secondsPart);
}

std::string MatchClock::GetDisplayTimeMShort(const std::optional<float> timeSeconds) {
    if (!timeSeconds) return {};
    const int64_t wholeMinutes = ToMilliseconds(*timeSeconds) / 60000;
    // Names the minute being played: 0 to 59 seconds is 01', and exactly 60 seconds is already
    // 02'.
    return Engine::Format("{0:00}'", wholeMinutes + 1);
}

}  // namespace RugbyBase
