/*
 * Plays short scenes on a fixture match and checks the totals a player's statistics gather from
 * them. Positions, possession and maul state are set first, then frames are run so that tracking
 * reads them; kick messages are posted directly and file their gain without a frame. Carry and
 * maul gains appear only on the frame after the span has ended.
 */
#include "match/PlayerStats.h"

#include <gtest/gtest.h>

#include "match/MatchTestFixture.h"

namespace RugbyBase {
namespace {

using State = Match::MatchState;

// Leaves each case in open play on a resumed clock, with the player's starting position already
// recorded, so the first Step measures from there.
class PlayerStatsTest : public ::testing::Test {
protected:
    PlayerStatsTest() {
        f.RunFrames(1);
        f.match->BeginPeriod(Match::MatchPeriod::FirstHalf, 0, f.home, State::KickOff, {});
        f.clock->ResumeTime();
        f.match->TransitionToState(State::OpenPlay);
        f.RunFrames(1);
    }
    FixturePlayer* P() const { return f.HomePlayer(0); }
    PlayerStats* S() const { return P()->GetPlayerStats(); }

    // One frame with the player moved to (x, y) first.
    void Step(const float x, const float y) const {
        // Moved first, because the frame adds the straight line from the position it last saw.
        P()->MoveTo(x, y);
        f.RunFrames(1);
    }

    FixtureMatch f;
};

TEST_F(PlayerStatsTest, StandingStillCoversNoDistance) {
    f.RunFrames(5);
    EXPECT_FLOAT_EQ(S()->FullDistanceTravelled(), 0.0f);
    EXPECT_FLOAT_EQ(S()->ConditionDistanceTimeTravelled(), 0.0f);
    EXPECT_GT(S()->MatchTimePlayed(), 0.0f);
}

TEST_F(PlayerStatsTest, ConditionDistanceIsScaledAndSkippedDuringRestarts) {
    const float scale = f.clock->Timescale();
    Step(3.0f, 4.0f);
    EXPECT_FLOAT_EQ(S()->FullDistanceTravelled(), 5.0f);
    EXPECT_FLOAT_EQ(S()->ConditionDistanceTimeTravelled(), 5.0f * scale);
    f.match->SetupRestartOfPlayState(State::Scrum, {}, f.home);
    // Another 10 along y brings the full distance to 15, while a scrum is a restart state and
    // leaves the condition distance at 5 times the scale.
    Step(3.0f, 14.0f);
    EXPECT_FLOAT_EQ(S()->FullDistanceTravelled(), 15.0f);
    EXPECT_FLOAT_EQ(S()->ConditionDistanceTimeTravelled(), 5.0f * scale);
    EXPECT_EQ(S()->Condition(), static_cast<uint8_t>(100.0f - 5.0f * scale / 100.0f));
}

TEST_F(PlayerStatsTest, NothingIsMeasuredOutOfControl) {
    f.match->EndPeriod();
    Step(10.0f, 0.0f);
    const float played = S()->MatchTimePlayed();
    f.RunFrames(3);
    EXPECT_FLOAT_EQ(S()->FullDistanceTravelled(), 0.0f);
    EXPECT_FLOAT_EQ(S()->MatchTimePlayed(), played);
}

TEST_F(PlayerStatsTest, CarryAddsForwardGainOnlyWhenItEnds) {
    P()->InPossession = true;
    Step(0.0f, 0.0f);
    Step(0.0f, 10.0f);
    // Falling back from 10 to 6 lowers the gain: the last position held counts, not the furthest.
    Step(0.0f, 6.0f);
    EXPECT_FLOAT_EQ(S()->CarryDistanceForward(), 0.0f);
    P()->InPossession = false;  // tackled
    Step(0.0f, 6.0f);
    EXPECT_FLOAT_EQ(S()->CarryDistanceForward(), 6.0f);
    P()->InPossession = true;
    Step(0.0f, 6.0f);
    Step(0.0f, 2.0f);
    P()->InPossession = false;
    Step(0.0f, 2.0f);
    EXPECT_FLOAT_EQ(S()->CarryDistanceForward(), 6.0f);  // behind its start: 0
}

TEST_F(PlayerStatsTest, ACarryUnderWayWhenTrackingStopsIsNotCounted) {
    P()->InPossession = true;
    Step(0.0f, 0.0f);
    Step(0.0f, 8.0f);
    // The open span belongs to the tracker that is stopped, and stopping doesn't file it; enabling
    // builds a new tracker with an empty span.
    S()->SetEnabled(false);
    P()->InPossession = false;
    Step(0.0f, 8.0f);
    S()->SetEnabled(true);
    Step(0.0f, 8.0f);
    EXPECT_FLOAT_EQ(S()->CarryDistanceForward(), 0.0f);
    EXPECT_FLOAT_EQ(S()->FullDistanceTravelled(), 8.0f);  // the run before the stop
}

TEST_F(PlayerStatsTest, MaulGainForwardForTheSideAndNothingForTheHalfBack) {
    f.ball->Possess(P());
    f.match->TransitionToState(State::Maul);
    auto* const maul = static_cast<FixtureBreakdown*>(f.match->CurrentBreakdown.get());
    ASSERT_NE(maul, nullptr);
    maul->InitialPosition = {0.0f, 10.0f};
    maul->CurrentPosition = {0.0f, 10.0f};
    // Both are in the maul, but the second is the side's half-back, so no span is opened for him.
    maul->Near = {P(), f.HomePlayer(1)};
    maul->HalfBackTeam = f.home;
    maul->HalfBack = f.HomePlayer(1);
    // This frame opens the span at 10, the next moves its end to 17, and leaving the maul files 17
    // - 10 = 7.
    f.RunFrames(1);
    maul->CurrentPosition = {0.0f, 17.0f};
    f.RunFrames(1);
    f.match->TransitionToState(State::OpenPlay);
    f.RunFrames(1);
    EXPECT_FLOAT_EQ(S()->MaulDistanceForward(), 7.0f);
    EXPECT_FLOAT_EQ(f.HomePlayer(1)->GetPlayerStats()->MaulDistanceForward(), 0.0f);
}

TEST_F(PlayerStatsTest, KickToTouchGainFromTheKickPointToTheBall) {
    f.ball->PreviousPossessionPlayer = P();
    f.ball->PreviousBallModeStartPosition = {0.0f, 0.0f, -40.0f};
    // Local z is the pitch's y, so the gain is -10 - (-40) = 30 along the home heading; the
    // sideways 35 plays no part.
    f.ball->GetTransform()->SetLocalPosition({35.0f, 0.0f, -10.0f});
    const auto post = [&](const char* reason) {
        auto lineout = std::make_shared<MatchBehavior::InfringementMessage>();
        lineout->MessageName = "Lineout";
        lineout->InfringementType = reason;
        f.messenger->InvokeMessage(TeamRef(f.home), lineout);
    };
    post("KickIntoTouchDirectOutside22");
    EXPECT_FLOAT_EQ(S()->KickToTouchGain(), 0.0f);
    post("IntoTouchIndirect");  // the previous mode was not a kick
    EXPECT_FLOAT_EQ(S()->KickToTouchGain(), 0.0f);
    post("KickIntoTouchDirectInside22");
    EXPECT_FLOAT_EQ(S()->KickToTouchGain(), 30.0f);
    f.ball->PreviousModeKicked = true;
    post("IntoTouchIndirect");
    EXPECT_FLOAT_EQ(S()->KickToTouchGain(), 60.0f);
    EXPECT_FLOAT_EQ(f.HomePlayer(1)->GetPlayerStats()->KickToTouchGain(), 0.0f);
}

TEST_F(PlayerStatsTest, KickToTouchIsFiledOnlyWhileTracking) {
    f.ball->PreviousPossessionPlayer = P();
    f.ball->PreviousBallModeStartPosition = {0.0f, 0.0f, -40.0f};
    f.ball->GetTransform()->SetLocalPosition({35.0f, 0.0f, -10.0f});
    const auto post = [&] {
        auto lineout = std::make_shared<MatchBehavior::InfringementMessage>();
        lineout->MessageName = "Lineout";
        lineout->InfringementType = "KickIntoTouchDirectInside22";
        f.messenger->InvokeMessage(TeamRef(f.home), lineout);
    };
    f.RunFrames(3);
    S()->SetEnabled(false);
    f.RunFrames(1);  // tracking notices the stop and leaves the messenger
    post();
    EXPECT_FLOAT_EQ(S()->KickToTouchGain(), 0.0f);
    S()->SetEnabled(true);  // listening again at once, and only once
    post();
    EXPECT_FLOAT_EQ(S()->KickToTouchGain(), 30.0f);
    f.RunFrames(2);
    // One listener adds 30 to the earlier 30; a second registration would make it 90.
    post();
    EXPECT_FLOAT_EQ(S()->KickToTouchGain(), 60.0f);
}

TEST_F(PlayerStatsTest, ReturningSubstituteIsTrackedAgainOnce) {
    S()->SetEnabled(false);
    f.RunFrames(1);
    Step(0.0f, 5.0f);
    EXPECT_FLOAT_EQ(S()->FullDistanceTravelled(), 0.0f);
    S()->SetEnabled(true);
    // The player still stands at 5, where the new tracker starts, so the move to 9 adds 4 and
    // nothing from the disabled stretch.
    f.RunFrames(1);
    Step(0.0f, 9.0f);
    EXPECT_FLOAT_EQ(S()->FullDistanceTravelled(), 4.0f);
    S()->SetEnabled(false);
    // The stop flag is already cleared again when the next frame runs, so only the changed
    // generation number ends the earlier tracker.
    S()->SetEnabled(true);  // within one frame: the earlier routines must not run on
    Step(0.0f, 12.0f);
    Step(0.0f, 14.0f);
    EXPECT_FLOAT_EQ(S()->FullDistanceTravelled(), 9.0f);  // 4 + 3 + 2, counted once
}

TEST_F(PlayerStatsTest, CurrentAttributesFollowCondition) {
    EXPECT_EQ(S()->Condition(), 100);
    EXPECT_EQ(S()->CurrentPower(), 80);
    EXPECT_EQ(S()->CurrentSpeed(), 60);
    S()->SetConditionDistanceTimeTravelled(5000.0f);  // condition 50
    EXPECT_EQ(S()->Condition(), 50);
    EXPECT_EQ(S()->CurrentPower(), 60);
    // Power 60 lies 0.6 of the way from half the weight to all of it, giving 0.8 of the weight: 80
    // for a weight of 100.
    EXPECT_FLOAT_EQ(S()->CurrentWeightPower(), 80.0f);
}

}  // namespace
}  // namespace RugbyBase
