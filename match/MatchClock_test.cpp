/*
 * Checks the match clock through its public methods, with a fresh clock and default timekeeping
 * data for each fixture test. The default periods end at minutes 40, 80, 90, 100 and 120, followed
 * by the unlimited kicking competition, and the expected numbers follow from these. A listener
 * records the period-ended events, so tests can check both which period ended and how often. The
 * display strings are static and are tested from a table without a clock.
 */
#include "match/MatchClock.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/World.h"

namespace RugbyBase {
namespace {

using Period = Match::MatchPeriod;

class MatchClockTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Reset();
        clock = Engine::GameObject::Create("Match")->AddComponent<MatchClock>();
        clock->SetTimekeepingData(std::make_shared<MatchTimekeepingData>());  // 40-minute halves, 180 s
        // Registered on the clock made for this test; it captures the fixture, whose list it
        // fills.
        clock->OnPeriodTimeEnded.AddListener([this](const Period period, MatchClock&) { ended.push_back(period); });
    }
    void TearDown() override { Engine::Reset(); }

    MatchClock* clock = nullptr;
    // One entry per event, so a repeated event shows up as a second entry.
    std::vector<Period> ended;
};

TEST_F(MatchClockTest, PeriodForMinuteGivesTheNextPeriodAtAnEnd) {
    // Starts at a value none of the lookups should give, so an output left unwritten would fail
    // the check.
    int32_t into = -1;
    EXPECT_EQ(clock->GetPeriodForMinute(39, into), Period::FirstHalf);
    EXPECT_EQ(into, 39);
    EXPECT_EQ(clock->GetPeriodForMinute(40, into), Period::SecondHalf);
    EXPECT_EQ(into, 0);
    // The second extra-time period starts at 40 + 40 + 10 = 90, which leaves 5 minutes.
    EXPECT_EQ(clock->GetPeriodForMinute(95, into), Period::ExtraTimeSecondHalf);
    EXPECT_EQ(into, 5);
    EXPECT_EQ(clock->GetPeriodForMinute(100, into), Period::SuddenDeath);
    EXPECT_EQ(into, 0);
}

TEST_F(MatchClockTest, TimescalePerPeriod) {
    EXPECT_FLOAT_EQ(clock->GetPeriodTimescale(Period::FirstHalf), 80.0f * 60.0f / 180.0f);
    // These 20 minutes are two periods of 10 sharing one budget, while the 20 in the next check
    // are one sudden-death period.
    EXPECT_FLOAT_EQ(clock->GetPeriodTimescale(Period::ExtraTimeSecondHalf), 20.0f * 60.0f / 60.0f);
    EXPECT_FLOAT_EQ(clock->GetPeriodTimescale(Period::SuddenDeath), 20.0f * 60.0f / 60.0f);
    EXPECT_FLOAT_EQ(clock->GetPeriodTimescale(Period::KickingCompetition), 1.0f);
    // Without data the scale falls back to 1 and the lengths to 0, so nothing divides by a missing
    // budget.
    clock->SetTimekeepingData(nullptr);
    EXPECT_FLOAT_EQ(clock->GetPeriodTimescale(Period::FirstHalf), 1.0f);
    EXPECT_EQ(clock->GetPeriodDurationMinutes(Period::FirstHalf), 0);
}

TEST_F(MatchClockTest, SecondHalfStartsAtTheFirstHalfsLength) {
    clock->BeginPeriod(Period::SecondHalf, 0);
    // The official time carries on from the first half at 40 * 60 seconds, while the period time
    // restarts at 0.
    EXPECT_FLOAT_EQ(clock->CurrentOfficialTimeRaw(), 2400.0f);
    EXPECT_FLOAT_EQ(clock->CurrentPeriodTime(), 0.0f);
    EXPECT_FLOAT_EQ(clock->RemainingPeriodTime(), 2400.0f);
    // The whole match lasts 4800 seconds, of which 2400 are gone.
    EXPECT_FLOAT_EQ(clock->RemainingOfficialTime(), 2400.0f);
    EXPECT_FALSE(clock->ClockActive());
}

TEST_F(MatchClockTest, PausedClockDoesNotMove) {
    clock->BeginPeriod(Period::FirstHalf, 0);
    // BeginPeriod leaves the clock paused, so this advance must change neither time.
    clock->AdvanceRealTime(10.0f);
    EXPECT_FLOAT_EQ(clock->CurrentOfficialTimeRaw(), 0.0f);
    EXPECT_FLOAT_EQ(clock->CurrentPeriodTime(), 0.0f);
    clock->ResumeTime();
    clock->AdvanceRealTime(10.0f);  // 80 match minutes in 180 s: 26.67 match s per real s
    EXPECT_NEAR(clock->CurrentOfficialTimeRaw(), 266.667f, 1e-2f);
    clock->PauseTime();
    clock->AdvanceRealTime(10.0f);
    EXPECT_NEAR(clock->CurrentOfficialTimeRaw(), 266.667f, 1e-2f);
}

TEST_F(MatchClockTest, AStoppageRunsAtRealSpeedUnlessASetUpWaitKeepsTheTimescale) {
    struct Case {
        const char* name;
        bool stoppage;
        bool keep;
        float expected;  // match s after 10 real s at 26.67 match s per real s
    };
    for (const Case c : {Case{"open play", false, false, 266.667f}, Case{"a stoppage", true, false, 10.0f},
                         Case{"a set-up wait in a stoppage", true, true, 266.667f},
                         Case{"a set-up wait in open play", false, true, 266.667f}}) {
        SCOPED_TRACE(c.name);
        // Puts the times back to 0 and pauses the clock, so the cases do not build on one another
        // and each needs its own resume.
        clock->BeginPeriod(Period::FirstHalf, 0);
        clock->ResumeTime();
        if (c.keep) clock->KeepTimescale();
        clock->AdvanceRealTime(10.0f, c.stoppage);
        EXPECT_NEAR(clock->CurrentOfficialTimeRaw(), c.expected, 1e-2f);
        clock->AdvanceRealTime(10.0f, c.stoppage);  // the request lasted one advance
        // A kept stoppage falls back to real speed on the second advance, 266.667 + 10 = 276.667,
        // while open play adds the full 266.667 again.
        EXPECT_NEAR(clock->CurrentOfficialTimeRaw(), c.expected + (c.stoppage ? 10.0f : 266.667f), 1e-2f);
    }
    // Carries on from the last case, whose two open-play advances left the clock at 533.333.
    clock->PauseTime();
    clock->KeepTimescale();
    clock->AdvanceRealTime(10.0f, true);
    EXPECT_NEAR(clock->CurrentOfficialTimeRaw(), 533.333f, 1e-2f);  // paused stays paused

    // A clock slower than real time (a match longer than full length) is no faster in a stoppage.
    clock->TimekeepingData()->NormalRealtimeDurationSeconds = 9600;
    // Beginning the period again is what picks up the changed budget: 4800 match seconds over 9600
    // real ones give a scale of 0.5, so 10 real seconds add 5.
    clock->BeginPeriod(Period::FirstHalf, 0);
    clock->ResumeTime();
    clock->AdvanceRealTime(10.0f, true);
    EXPECT_NEAR(clock->CurrentOfficialTimeRaw(), 5.0f, 1e-3f);
}

TEST_F(MatchClockTest, EndIsStrictAndRaisedOncePerPeriod) {
    // Starts at 2340 seconds, one minute before the end, so the first advance lands exactly on
    // 2400.
    clock->BeginPeriod(Period::FirstHalf, 39);
    clock->ResumeTime();
    clock->AdvanceTime(60.0f, false);  // exactly at the end
    EXPECT_FALSE(clock->PeriodTimeEnded());
    EXPECT_TRUE(ended.empty());
    clock->AdvanceTime(0.5f, false);
    EXPECT_TRUE(clock->PeriodTimeEnded());
    EXPECT_FLOAT_EQ(clock->CurrentOfficialTimeRaw(), 2400.5f);
    EXPECT_FLOAT_EQ(clock->CurrentOfficialTimeClamped(), 2400.0f);
    // Already past the end: the raw time grows, but the clamped time stays and no second event is
    // recorded.
    clock->AdvanceTime(30.0f, false);
    EXPECT_FLOAT_EQ(clock->CurrentOfficialTimeClamped(), 2400.0f);
    EXPECT_EQ(ended, std::vector<Period>{Period::FirstHalf});
    // A new period clears the ended flag, which lets that period raise its own event.
    clock->BeginPeriod(Period::SecondHalf, 0);
    EXPECT_FALSE(clock->PeriodTimeEnded());
}

TEST_F(MatchClockTest, SkipAdvancesAPausedClock) {
    clock->BeginPeriod(Period::FirstHalf, 0);
    // ResumeTime was not called; the skip argument alone lets the time move.
    clock->AdvanceTime(5.0f, true);
    EXPECT_FLOAT_EQ(clock->CurrentOfficialTimeRaw(), 5.0f);
}

TEST_F(MatchClockTest, WritersClampAgainstTheEndWithoutEvent) {
    clock->BeginPeriod(Period::FirstHalf, 0);
    // Despite its name this writer sets the raw time as well, so 4800 is kept there and only the
    // clamped value stops at 2400.
    clock->SetCurrentOfficialTimeClamped(2400.0f + 2400.0f);
    EXPECT_FLOAT_EQ(clock->CurrentOfficialTimeRaw(), 4800.0f);
    EXPECT_FLOAT_EQ(clock->CurrentOfficialTimeClamped(), 2400.0f);
    // Writers move the official time alone; the period time still counts from where the period
    // began.
    EXPECT_FLOAT_EQ(clock->CurrentPeriodTime(), 0.0f);
    EXPECT_FALSE(clock->PeriodTimeEnded());
    EXPECT_TRUE(ended.empty());
}

TEST_F(MatchClockTest, FirstPeriodCreatesDefaultTimekeeping) {
    // Drops the data given in SetUp so that BeginPeriod has to create its own.
    clock->SetTimekeepingData(nullptr);
    clock->BeginPeriod(Period::FirstHalf, 0);
    ASSERT_NE(clock->TimekeepingData(), nullptr);
    EXPECT_EQ(clock->TimekeepingData()->NormalPeriodLengthMinutes, 40);
    EXPECT_FLOAT_EQ(clock->PeriodEndTime(), 2400.0f);
}

TEST_F(MatchClockTest, KickingCompetitionNeverEndsAndNothingOverflows) {
    clock->BeginPeriod(Period::KickingCompetition, 0);
    // The sum exceeds the 32-bit range, so the expected value is built from 64-bit literals.
    EXPECT_EQ(clock->PeriodEndMinutes(), 80LL + 20LL + 20LL + 2147483647LL);
    EXPECT_FLOAT_EQ(clock->CurrentOfficialTimeRaw(), 120.0f * 60.0f);
    EXPECT_GT(clock->PeriodEndTime(), 1.0e11f);
    EXPECT_GT(clock->RemainingPeriodTime(), 1.0e11f);
    clock->ResumeTime();
    // An hour at scale 1 adds 3600 seconds to the starting 7200, far below an end of more than
    // 1.0e11.
    clock->AdvanceRealTime(3600.0f);
    EXPECT_FALSE(clock->PeriodTimeEnded());
    EXPECT_TRUE(ended.empty());
    int32_t into = -1;
    // Even a minute this large falls inside the unlimited period, counted from its start at minute
    // 120.
    EXPECT_EQ(clock->GetPeriodForMinute(2000000000, into), Period::KickingCompetition);
    EXPECT_EQ(into, 2000000000 - 120);
}

// One input with the expected result of both display formats; no value stands for a missing time,
// which gives empty strings.
struct DisplayCase {
    std::optional<float> seconds;
    const char* mmss;
    const char* mShort;
};

TEST(MatchClockDisplay, Strings) {
    // Covers a missing value, the step at a full minute, rounding up across it (59.9996), more
    // than 99 minutes, and a negative time, where the short form gives -1 + 1 = 0.
    const DisplayCase cases[] = {
        {std::nullopt, "", ""},       {0.0f, "00:00", "01'"},      {59.0f, "00:59", "01'"},
        {60.0f, "01:00", "02'"},      {125.4f, "02:05", "03'"},    {59.9996f, "01:00", "02'"},
        {2400.0f, "40:00", "41'"},    {6000.0f, "100:00", "101'"}, {-65.0f, "-01:-05", "00'"},
    };
    for (const DisplayCase& c : cases) {
        // The streamed number appears in the failure message to identify the case, with -1 printed
        // for a missing value.
        EXPECT_EQ(MatchClock::GetDisplayTimeMMSS(c.seconds), c.mmss) << (c.seconds ? *c.seconds : -1.0f);
        EXPECT_EQ(MatchClock::GetDisplayTimeMShort(c.seconds), c.mShort) << (c.seconds ? *c.seconds : -1.0f);
    }
}

}  // namespace
}  // namespace RugbyBase
