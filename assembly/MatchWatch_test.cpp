// The stall checks on made-up frames: each kind of stall is found, with its match time, and
// the quiet stretches a sound match has are not.
#include "assembly/MatchWatch.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace RugbyBase {
namespace {

using State = Match::MatchState;

// One run of identical frames fed to the check after an opening frame of sound play. Each frame
// stands for one real second, so Frames is also the length of the stretch in real seconds, while
// OfficialPerFrame sets how fast the match clock runs against it.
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
    // A limit must be passed, not just reached; the text names the limit, and the time is the
    // clock at the frame that passes it. The ball cases trip on frame 21: 600 + 21 * 10 = 810 s,
    // or 13:30. The scrum trips on frame 122, because its first frame only starts the count: 600 +
    // 122 * 10 = 1820 s, or 30:20.
    const Case cases[] = {
        {"clock still in control", {130, 0.0f, State::OpenPlay, true, inField},
         "no clock progress for 120 s of real time at 10:00"},
        {"clock still between periods", {200, 0.0f, State::OpenPlay, false, inField}, ""},
        {"scrum held", {130, 10.0f, State::Scrum, true, inField}, "state Scrum held for 120 s of real time at 30:20"},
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
        // Each case needs its own check, since a stall once found stays reported and would carry
        // over into the next case.
        StallCheck check;
        StallSample sample;
        sample.RealDeltaSeconds = 1.0f;
        sample.OfficialSeconds = 600.0f;
        sample.State = State::OpenPlay;
        sample.Ball = inField;
        EXPECT_FALSE(check.Frame(sample));  // ten minutes of sound play before the stretch
        for (int i = 0; i < c.Play.Frames; ++i) {
            // The clock moves before the frame is handed over, so frame n is seen at 600 + n *
            // OfficialPerFrame.
            sample.OfficialSeconds += c.Play.OfficialPerFrame;
            sample.State = c.Play.PlayState;
            sample.InControl = c.Play.InControl;
            sample.Ball = c.Play.Ball;
            // The result is ignored because the loop may run on after the stall is found: the
            // scrum plays eight more frames, and the text must still give the time of the first.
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
    // If the drop from 100 to 90 counted as progress, the count would restart here and the last of
    // the three frames would only reach the 2 s limit. Counted as no progress, they add up to 3 s
    // and the third one trips it.
    sample.OfficialSeconds = 90.0f;
    EXPECT_FALSE(check.Frame(sample));
    EXPECT_FALSE(check.Frame(sample));
    EXPECT_TRUE(check.Frame(sample));
    const std::string stall = check.Stall();
    EXPECT_EQ(stall, "no clock progress for 2 s of real time at 01:30");
    // Real progress, past even the earlier 100 s, must neither clear the stall nor reword it.
    sample.OfficialSeconds = 200.0f;
    EXPECT_TRUE(check.Frame(sample));
    EXPECT_EQ(check.Stall(), stall);
}

TEST(PlayerSanityCheckTest, APlayerOffTheStadiumOrTooFastIsListedOnceWhenItBeginsAndCountedEachSecond) {
    // Hides the outer Case within this test.
    struct Case {
        const char* Name;
        Engine::Vector2 Position;
        Engine::Vector2 Velocity;
        std::vector<std::string> Faults;  // after three seconds alike
        // Both counts go up with each faulty sample, while Faults gets one line per spell: three
        // seconds outside give a count of 3 and a single line, timed at the first second.
        int32_t Outside;
        int32_t TooFast;
    };
    const Case cases[] = {
        {"in the in-goal at speed", {30.0f, -70.0f}, {0.0f, 9.5f}, {}, 0, 0},
        {"just inside the stadium area", {44.9f, 81.9f}, {}, {}, 0, 0},
        {"beyond the touch line's margin",
         {-45.5f, 10.0f},
         {3.0f, 4.0f},
         {"12:00 away 9 off the stadium at (-45.5, 10.0) at 5.0 m/s (top 9.5): Tree/Task"},
         3,
         0},
        {"beyond the dead-ball line's margin",
         {0.0f, 82.5f},
         {},
         {"12:00 away 9 off the stadium at (0.0, 82.5) at 0.0 m/s (top 9.5): Tree/Task"},
         3,
         0},
        {"faster than the top speed",
         {0.0f, 0.0f},
         {0.0f, 10.1f},
         {"12:00 away 9 faster than its top speed at (0.0, 0.0) at 10.1 m/s (top 9.5): Tree/Task"},
         0,
         3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        PlayerSanityCheck check;
        PlayerSample sample;
        sample.Home = false;
        sample.Number = 9;
        sample.Position = c.Position;
        sample.Velocity = c.Velocity;
        sample.TopSpeed = 9.5f;
        int asked = 0;
        for (int second = 0; second < 3; ++second) {
            // The callback supplies the text after the colon. Counting its calls shows that it is
            // asked for only when a fault is listed, not on each sample.
            check.Sample(720.0f + static_cast<float>(second), sample, MatchPitchOffsets{}, [&asked] {
                ++asked;
                return std::string("Tree/Task");
            });
        }
        EXPECT_EQ(check.Faults(), c.Faults);
        EXPECT_EQ(asked, static_cast<int>(c.Faults.size()));
        EXPECT_EQ(check.OutsideCount(), c.Outside);
        EXPECT_EQ(check.TooFastCount(), c.TooFast);
    }
}

TEST(PlayerSanityCheckTest, AFaultThatEndsAndBeginsAgainIsListedAgainAndEachPlayerApart) {
    PlayerSanityCheck check;
    PlayerSample nine;
    nine.Number = 9;
    nine.TopSpeed = 9.5f;
    // Same number, other side: a check that told players apart by number alone would mix up their
    // spells.
    PlayerSample awayNine = nine;
    awayNine.Home = false;
    // Out, still out, back in, out again: each player begins two spells, on the first and fourth
    // samples, and is outside for three samples, which makes four lines and a count of 6 for the
    // pair.
    for (const float x : {50.0f, 50.0f, 0.0f, 50.0f}) {
        nine.Position = {x, 0.0f};
        awayNine.Position = {-x, 0.0f};
        // With no callback given, the line ends after the top speed.
        check.Sample(60.0f, nine, MatchPitchOffsets{});
        check.Sample(60.0f, awayNine, MatchPitchOffsets{});
    }
    const std::vector<std::string> expected = {
        "01:00 home 9 off the stadium at (50.0, 0.0) at 0.0 m/s (top 9.5)",
        "01:00 away 9 off the stadium at (-50.0, 0.0) at 0.0 m/s (top 9.5)",
        "01:00 home 9 off the stadium at (50.0, 0.0) at 0.0 m/s (top 9.5)",
        "01:00 away 9 off the stadium at (-50.0, 0.0) at 0.0 m/s (top 9.5)",
    };
    EXPECT_EQ(check.Faults(), expected);
    EXPECT_EQ(check.OutsideCount(), 6);
}

}  // namespace
}  // namespace RugbyBase
