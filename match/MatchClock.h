#pragma once
// MatchClock: the official match time. Each period has a length in match minutes and a
// real-time budget; official time advances by real frame time x the period's time scale.
// The raw official time may run past a period's end while play goes on; the clamped time,
// shown and stamped on messages, stops at the end. The period-ended event fires once per
// period, on the first advance strictly past the end.
//
// Between the ball going dead and play restarting the match's frame advance runs the clock at
// no more than real speed: players walking to their places, or a person choosing, cost the match
// what they take in real time, not minutes of a short match's fast clock. A set-up wait that the
// laws count on the clock asks for the period's time scale each frame it lasts (KeepTimescale).
//
// Minute sums are 64-bit: the kicking competition has no time limit (the largest 32-bit
// length), and adding or multiplying it must neither overflow nor end the period at once.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "engine/Component.h"
#include "engine/Event.h"
#include "match/Match.h"
#include "match/MatchData.h"

namespace RugbyBase {

class MatchClock : public Engine::Component {
public:
    static constexpr int32_t kSecondsPerMinute = 60;
    // The length of a period without a time limit.
    static constexpr int32_t kUnlimitedPeriodMinutes = 2147483647;

    using ClockEndedEvent = Engine::Event<Match::MatchPeriod, MatchClock&>;

    ClockEndedEvent OnPeriodTimeEnded;

    const std::shared_ptr<MatchTimekeepingData>& TimekeepingData() const { return _timekeepingData; }
    void SetTimekeepingData(std::shared_ptr<MatchTimekeepingData> data) { _timekeepingData = std::move(data); }

    // ---- [Read-only properties]
    Match::MatchPeriod CurrentPeriod() const { return _currentPeriod; }
    float Timescale() const { return _timeScale; }
    bool PeriodTimeEnded() const { return _periodTimeEnded; }
    bool PeriodActive() const { return _periodActive; }
    bool ClockActive() const { return _clockActive; }
    float CurrentPeriodTime() const { return _periodTimeSeconds; }
    float RemainingPeriodTime() const;
    float RemainingOfficialTime() const;
    int32_t NormalMatchDurationMinutes() const;
    int32_t ExtraTimeDurationMinutes() const;
    float MatchDurationSeconds() const;
    float ExtraTimeDurationSeconds() const;
    float SuddenDeathDurationSeconds() const;
    float PeriodEndTime() const { return _periodEndTime; }
    int64_t PeriodEndMinutes() const { return _periodEndMinutes; }

    // ---- [Read-write properties: either writer sets the raw time and clamps to the period end.]
    float CurrentOfficialTimeClamped() const { return _clampedTimeSeconds; }
    void SetCurrentOfficialTimeClamped(float seconds) { SetOfficialTime(seconds); }
    float CurrentOfficialTimeRaw() const { return _officialTimeSeconds; }
    void SetCurrentOfficialTimeRaw(float seconds) { SetOfficialTime(seconds); }

    // ---- [Operations]
    int32_t GetPeriodDurationMinutes(Match::MatchPeriod period) const;
    int64_t GetPeriodStartTimeMinutes(Match::MatchPeriod period) const;
    int64_t GetPeriodEndTimeMinutes(Match::MatchPeriod period) const;
    Match::MatchPeriod GetPeriodForMinute(int32_t minutes, int32_t& minutesIntoPeriod) const;
    float GetPeriodTimescale(Match::MatchPeriod period) const;
    void BeginPeriod(Match::MatchPeriod period, int32_t minutesIntoPeriod);
    void AdvanceRealTime(float elapsed) { AdvanceTime(_timeScale * elapsed, false); }
    // The frame's advance: at real speed in a stoppage unless a set-up wait kept the time scale
    // since the last advance (the request lasts one advance).
    void AdvanceRealTime(float elapsed, bool stoppage);
    void KeepTimescale() { _keepTimescale = true; }
    void AdvanceTime(float matchSeconds, bool skip);
    void PauseTime() { _clockActive = false; }
    void ResumeTime() { _clockActive = true; }

    std::string GetDisplayTimeString() const { return GetDisplayTimeMMSS(_clampedTimeSeconds); }
    // "{0:00}:{1:00}" of whole minutes and the seconds part; empty without a value.
    static std::string GetDisplayTimeMMSS(std::optional<float> timeSeconds);
    // "{0:00}'" of whole minutes + 1; empty without a value.
    static std::string GetDisplayTimeMShort(std::optional<float> timeSeconds);

private:
    void SetOfficialTime(float seconds);

    std::shared_ptr<MatchTimekeepingData> _timekeepingData;
    Match::MatchPeriod _currentPeriod = Match::MatchPeriod::FirstHalf;
    float _officialTimeSeconds = 0.0f;
    float _clampedTimeSeconds = 0.0f;
    float _periodTimeSeconds = 0.0f;
    float _timeScale = 1.0f;
    float _periodEndTime = 0.0f;
    int64_t _periodEndMinutes = 0;
    bool _periodActive = false;
    bool _periodTimeEnded = false;
    bool _clockActive = false;
    bool _keepTimescale = false;
};

}  // namespace RugbyBase
