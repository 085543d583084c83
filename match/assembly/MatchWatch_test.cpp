// The stall checks on made-up frames: each kind of stall is found, with its match time, and
// the quiet stretches a sound match has are not.
#include "match/assembly/MatchWatch.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace RugbyBase {
namespace {

using State = Match::MatchState;

// A run of identical frames. The test gives each frame one second of real time, so Frames is also
// the stretch's length in real seconds.
struct Stretch {
    int Frames;
    float OfficialPerFrame;  // official seconds the clock moves each frame
    State PlayState;
    bool InControl;
    std::optional<Engine::Vector2> Ball;
};

struct Case {
    const char* Name;
    Stretch Play;
    std::string Stall;  // empty: none
};

TEST(StallCheckTest, EachKindOfStallIsFoundWithItsMatchTimeAndSoundStretchesAreNot) {
    const Engine::Vector2 inField(10.0f, 20.0f);
    const Engine::Vector2 overTouch(37.0f, 0.0f);
    const Engine::Vector2 beyondDeadBall(0.0f, 74.0f);
    // A stall is reported on the first frame beyond its limit. The ball cases start at 600
    // official seconds and gain 10 a frame, so the 21st frame reports at 810, which is 13:30. The
    // scrum reports on its 62nd frame, at 1220, or 20:20. The text quotes the limit, not the time
    // actually passed.
    const Case cases[] = {
        {"clock still in control", {130, 0.0f, State::OpenPlay, true, inField},
         "no clock progress for 120 s of real time at 10:00"},
        {"clock still between periods", {200, 0.0f, State::OpenPlay, false, inField}, ""},
        {"scrum held", {70, 10.0f, State::Scrum, true, inField}, "state Scrum held for 60 s of real time at 20:20"},
        {"scrum held while not in control", {100, 0.0f, State::Scrum, false, inField}, ""},
        {"open play runs on", {100, 10.0f, State::OpenPlay, true, inField}, ""},
        {"ball over the touch line in play", {25, 10.0f, State::OpenPlay, true, overTouch},
         "the ball out of bounds with no restart for 20 s of real time at 13:30"},
        {"ball beyond the dead-ball line", {25, 10.0f, State::Ruck, true, beyondDeadBall},
         "the ball out of bounds with no restart for 20 s of real time at 13:30"},
        {"ball over the touch line at a lineout", {25, 10.0f, State::Lineout, true, overTouch}, ""},
        {"ball in touch between periods", {40, 0.0f, State::OpenPlay, false, overTouch}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // A new check for each case, since a stall once found is kept and would carry over into
        // the next case.
        StallCheck check;
        StallSample sample;
        sample.RealDeltaSeconds = 1.0f;
        sample.OfficialSeconds = 600.0f;
        sample.State = State::OpenPlay;
        sample.Ball = inField;
        EXPECT_FALSE(check.Frame(sample));  // ten minutes of sound play before the stretch
        for (int i = 0; i < c.Play.Frames; ++i) {
            sample.OfficialSeconds += c.Play.OfficialPerFrame;
            sample.State = c.Play.PlayState;
            sample.InControl = c.Play.InControl;
            sample.Ball = c.Play.Ball;
            // The result can be ignored here because a found stall stays readable after the loop.
            check.Frame(sample);
        }
        EXPECT_EQ(check.Stall(), c.Stall);
    }
}

TEST(StallCheckTest, AStallStaysReportedAndTheClockSetBackIsNoProgress) {
    StallLimits limits;
    limits.NoClockProgressRealSeconds = 2.0f;
    StallCheck check(limits);
    StallSample sample;
    sample.RealDeltaSeconds = 1.0f;
    sample.OfficialSeconds = 100.0f;
    EXPECT_FALSE(check.Frame(sample));
    // Going from 100 back to 90 counts as a frame without progress. With a limit of 2 seconds,
    // this frame and the next are still within it, and the third goes past it.
    sample.OfficialSeconds = 90.0f;
    EXPECT_FALSE(check.Frame(sample));
    EXPECT_FALSE(check.Frame(sample));
    EXPECT_TRUE(check.Frame(sample));
    const std::string stall = check.Stall();
    EXPECT_EQ(stall, "no clock progress for 2 s of real time at 01:30");
    // The clock moves on again, yet the first report must stand with its original time, 01:30 for
    // 90 official seconds.
    sample.OfficialSeconds = 200.0f;
    EXPECT_TRUE(check.Frame(sample));
    EXPECT_EQ(check.Stall(), stall);
}

}  // namespace
}  // namespace RugbyBase
