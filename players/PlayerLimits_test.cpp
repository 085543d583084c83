/*
 * Checks the numeric rules that turn player attributes, condition and match state into speeds,
 * chances, durations and kick vectors, and the speed profile that steps velocity and facing over
 * time. Small fakes supply the attribute readings, so a test sets one value and compares the
 * result with a figure worked out by hand. Tables of cases cover the ends, the middle and
 * out-of-range input of a mapping. The frame loops feed each result back in as the next input, so
 * they check the accumulated motion as well as a single step.
 */
#include "players/PlayerLimits.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

#include "engine/Random.h"

namespace RugbyBase {
namespace {

// The statistics readings the limits take; a match only for the kick ranges.
struct FakeMatch {
    // State and option are plain fields, so a test can change the match after the statistics
    // already point to it, and the next reading sees the change.
    enum class MatchState { OpenPlay, Penalty, Conversion };
    enum class PenaltyOption { TapAndGo, KickToGoal };
    MatchState state = MatchState::OpenPlay;
    std::optional<PenaltyOption> option;
    MatchState State() const { return state; }
    std::optional<PenaltyOption> SelectedPenaltyOption() const { return option; }
};

// Untouched statistics are 100 throughout, so a test lowers just the attribute it is about. The
// match pointer is not owned: null stands for a player with no match, and a match that is set must
// outlive the readings.
struct FakeStats {
    uint8_t technique = 100, tackleSkill = 100, kicking = 100, mental = 100, speed = 100;
    const FakeMatch* match = nullptr;
    uint8_t CurrentTechnique() const { return technique; }
    uint8_t CurrentTackleSkill() const { return tackleSkill; }
    uint8_t CurrentKicking() const { return kicking; }
    uint8_t CurrentMental() const { return mental; }
    uint8_t CurrentSpeed() const { return speed; }
    const FakeMatch* Match() const { return match; }
};

FakeStats WithTechnique(const uint8_t t) {
    FakeStats s;
    s.technique = t;
    return s;
}

// At technique 100 the speed climbs from 8 at distance 1 to 16 at distance 5, so distance 3,
// halfway, gives 12; the lateral speed goes from 8 to 15 and gives 11.5 there. Distance 30 gives
// the same as 5, and technique 200 the same as 100, so both inputs are clamped.
TEST(PlayerLimitsTest, PassSpeedsRampOverTheShortRange) {
    const PassLimits pass;
    struct Case {
        uint8_t Technique;
        float Distance, Speed, Lateral;
    };
    const Case cases[] = {
        {100, 5.0f, 16.0f, 15.0f}, {100, 1.0f, 8.0f, 8.0f},   {100, 3.0f, 12.0f, 11.5f},
        {0, 5.0f, 12.0f, 10.0f},   {0, 30.0f, 12.0f, 10.0f},  {200, 5.0f, 16.0f, 15.0f},
    };
    for (const Case& c : cases) {
        EXPECT_FLOAT_EQ(pass.GetSpeed(c.Distance, WithTechnique(c.Technique)), c.Speed) << c.Distance;
        EXPECT_FLOAT_EQ(pass.GetPitchLateralSpeed(c.Distance, WithTechnique(c.Technique)), c.Lateral) << c.Distance;
    }
}

TEST(PlayerLimitsTest, ForwardAndReverseMappings) {
    const CatchLimits catching;
    const AILimits ai;
    const OffloadLimits offload;
    const DiveTackleLimits dive;
    FakeStats low;
    // Kicking and speed stay at 100; the mappings below are read at the zero end of these three
    // attributes.
    low.technique = low.mental = low.tackleSkill = 0;
    const FakeStats high;
    // A reversed mapping: the better the attribute, the smaller the result, from 0.1 at zero down
    // to nothing at 100.
    EXPECT_FLOAT_EQ(catching.GetFumbleChance(low), 0.1f);
    EXPECT_FLOAT_EQ(catching.GetFumbleChance(high), 0.0f);
    EXPECT_FLOAT_EQ(catching.GetAbilityFactor(low), 0.9f);
    EXPECT_FLOAT_EQ(ai.GetActionThinkDuration(low), 0.42f);
    EXPECT_FLOAT_EQ(ai.GetActionThinkDuration(high), 0.32f);
    EXPECT_FLOAT_EQ(ai.GetMovementThinkDuration(low), 0.12f);
    EXPECT_FLOAT_EQ(offload.GetSpeed(high), 8.5f);
    EXPECT_FLOAT_EQ(offload.GetPitchLateralSpeed(low), 5.0f);
    EXPECT_FLOAT_EQ(dive.GetAbilityFactor(low), 0.9f);
    EXPECT_FLOAT_EQ(PlayerAttributeExtensions::Lerp(uint8_t{50}, 0, 9), 4);  // truncated toward zero
    // Reversed, a quarter of the way counts down from the upper end: 8 - 0.25 x 8 = 6.
    EXPECT_FLOAT_EQ(PlayerAttributeExtensions::ReverseLerp(uint8_t{25}, 0.0f, 8.0f), 6.0f);
}

TEST(PlayerLimitsTest, ScaledStatRoundsHalfToEvenAndSaturates) {
    GeneralLimits limits;
    // The first argument picks the factor, from 0.5 at 0 to 1 at 100. Here 50 gives 0.75, and 0.75
    // x 80 = 60.
    EXPECT_EQ(limits.GetScaledStat(50, 80), 60);
    EXPECT_EQ(limits.GetScaledStat(100, 80), 80);
    EXPECT_EQ(limits.GetScaledStat(0, 80), 40);
    // The two ties are needed together: rounding half up would turn 2.5 into 3, and truncating
    // would turn 3.5 into 3.
    EXPECT_EQ(limits.GetScaledStat(0, 5), 2);   // 2.5 -> 2
    EXPECT_EQ(limits.GetScaledStat(0, 7), 4);   // 3.5 -> 4
    // Equal ends fix the factor at 2.6 whatever the first argument is.
    limits.ConditionStatScaleRange = {2.6f, 2.6f};
    EXPECT_EQ(limits.GetScaledStat(100, 100), 255);  // 260 saturates instead of wrapping to 4
}

TEST(PlayerLimitsTest, ConditionFallsWithDistanceWeightAndLowStamina) {
    GeneralLimits limits;
    PlayerData player;
    player.Weight = 100.0f;
    EXPECT_EQ(limits.GetCondition(player, 1.0e6f), 100);  // defaults: no fatigue

    limits.ConditionStaminaFactorRange = {0.0f, 0.001f};
    // With a weight of 100 this makes the weight term exactly 1, which keeps the losses below easy
    // to work out.
    limits.ConditionWeightMultiplier = 0.01f;
    limits.MinimumCondition = 40;
    player.Stamina = 0;  // factor 0.001, loss = 0.001 x distance x 1
    struct Case {
        float Distance;
        uint8_t Condition;
    };
    // Losses of 1.5 and 2.5 leave 98.5 and 97.5, and both round to the even 98. A loss of 0.5
    // leaves 99.5, which rounds to 100, and a loss of 1000 stops at the minimum of 40.
    const Case cases[] = {{0.0f, 100}, {500.0f, 100}, {1500.0f, 98}, {2500.0f, 98}, {10000.0f, 90}, {1.0e6f, 40}};
    for (const Case& c : cases) EXPECT_EQ(limits.GetCondition(player, c.Distance), c.Condition) << c.Distance;
    player.Stamina = 100;  // the factor's minimum: no loss
    EXPECT_EQ(limits.GetCondition(player, 10000.0f), 100);
}

// The span a condition is kept over: every distance in it gives the condition, the next float
// past its end gives another (unless the search stopped first), and a rule whose loss could
// fall as the distance grows keeps no span at all.
TEST(PlayerLimitsTest, TheConditionHoldsOverItsSpan) {
    struct Case {
        const char* name;
        float factorAtZeroStamina, multiplier;
        uint8_t minimum;
        bool spans;
    };
    const Case cases[] = {
        {"tiring", 0.001f, 0.01f, 40, true},
        {"slowly tiring", 1.0e-6f, 0.003f, 0, true},
        {"no loss", 0.0f, 0.01f, 0, true},
        {"negative weight term", 0.001f, -0.01f, 0, false},
        {"minimum above the start", 0.001f, 0.01f, 120, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GeneralLimits limits;
        limits.ConditionStaminaFactorRange = {0.0f, c.factorAtZeroStamina};
        limits.ConditionWeightMultiplier = c.multiplier;
        limits.MinimumCondition = c.minimum;
        PlayerData player;
        player.Weight = 97.5f;
        player.Stamina = 20;
        for (const float distance : {0.0f, 3.0f, 1234.5f, 1538.7f, 9999.0f, 60000.0f}) {
            const float held = limits.ConditionHeldUpTo(player, distance);
            const uint8_t condition = limits.GetCondition(player, distance);
            if (!c.spans) {
                EXPECT_EQ(held, distance);
                continue;
            }
            // Fatal on failure, since the samples below assume that the span does not end before
            // it starts.
            ASSERT_GE(held, distance);
            EXPECT_LE(held, distance + GeneralLimits::kConditionSpan);
            for (int i = 0; i <= 64; ++i) {
                // Takes 65 evenly spaced distances, both ends included. The minimum keeps float
                // rounding from stepping past the end of the span.
                const float between = std::min(held, distance + (held - distance) * (static_cast<float>(i) / 64.0f));
                EXPECT_EQ(limits.GetCondition(player, between), condition) << distance << " " << between;
            }
            // The target 2 x held + 1 is above any held distance from zero up, so the step goes
            // upwards even from 0, where 2 x held alone would not move.
            const float next = std::nextafter(held, 2.0f * held + 1.0f);
            // Past the cap the search has stopped, and the condition may well be unchanged there,
            // as in the case without loss.
            if (next <= distance + GeneralLimits::kConditionSpan) {
                EXPECT_NE(limits.GetCondition(player, next), condition) << distance;
            }
        }
        // Negative and infinite distances come back as they are, whether or not the rule keeps
        // spans.
        EXPECT_EQ(limits.ConditionHeldUpTo(player, -1.0f), -1.0f);
        EXPECT_EQ(limits.ConditionHeldUpTo(player, std::numeric_limits<float>::infinity()),
                  std::numeric_limits<float>::infinity());
    }
}

TEST(PlayerLimitsTest, KickSpeedRangeFollowsTheRestart) {
    KickLimits kick;
    // The two ranges do not overlap, so the result shows which one was used: kicking 50 gives the
    // middle, 15 from the hand or 35 from the tee.
    kick.MaximumKickSpeedRangeFromHand = {10.0f, 20.0f};
    kick.MaximumKickSpeedRangeFromTee = {30.0f, 40.0f};
    FakeStats stats;
    stats.kicking = 50;
    EXPECT_FLOAT_EQ(kick.GetMaximumKickSpeed(stats), 35.0f);  // no match yet
    FakeMatch match;
    stats.match = &match;
    EXPECT_FLOAT_EQ(kick.GetMaximumKickSpeed(stats), 15.0f);
    match.state = FakeMatch::MatchState::Penalty;
    EXPECT_FLOAT_EQ(kick.GetMaximumKickSpeed(stats), 15.0f);  // no option chosen yet
    match.option = FakeMatch::PenaltyOption::TapAndGo;
    EXPECT_FLOAT_EQ(kick.GetMaximumKickSpeed(stats), 15.0f);
    match.option = FakeMatch::PenaltyOption::KickToGoal;
    EXPECT_FLOAT_EQ(kick.GetMaximumKickSpeed(stats), 35.0f);
    match.state = FakeMatch::MatchState::Conversion;
    // Cleared to show that a conversion uses the tee range by its state alone, without a penalty
    // option.
    match.option.reset();
    EXPECT_FLOAT_EQ(kick.GetMaximumKickSpeed(stats), 35.0f);
}

TEST(PlayerLimitsTest, InaccurateKickIsNeverLongerAndTurnsLittleForGoodKickers) {
    const KickLimits kick;
    // A fixed seed makes the 200 passes repeat the same draws on each run, so a failure can be
    // reproduced.
    Engine::Random::InitState(7);
    const Engine::Vector2 planned(0.0f, 40.0f);
    for (int i = 0; i < 200; ++i) {
        FakeStats stats;
        stats.kicking = 100;
        const Engine::Vector2 v = kick.GetAdjustedInaccurateKickVector(stats, planned);
        EXPECT_LE(v.Magnitude(), 40.0f + 1e-4f);
        EXPECT_LE(Engine::Mathf::Abs(Engine::Vector2::SignedAngle(planned, v)), 1.0f + 1e-3f);
        stats.kicking = 0;
        const Engine::Vector2 w = kick.GetAdjustedInaccurateKickVector(stats, planned);
        // The weakest kicker loses at most 2 percent of the length, so 40 stays at 39.2 or more,
        // and turns by up to 2 degrees to either side, against 1 degree for the best.
        EXPECT_GE(w.Magnitude(), 40.0f * (1.0f - 0.02f) - 1e-3f);
        EXPECT_LE(Engine::Mathf::Abs(Engine::Vector2::SignedAngle(planned, w)), 2.0f + 1e-3f);
    }
}

TEST(SpeedProfileTest, MaximumSpeedAndClamping) {
    SpeedProfile profile;
    EXPECT_EQ(profile.GetMaximumSpeedFor(100), Engine::Vector2(10.0f, 10.0f));
    profile.MaximumRightSpeed = {6.0f, 8.0f};
    profile.MaximumForwardSpeed = {7.0f, 9.0f};
    // Right speed is x and forward speed is y, each halfway along its own range at 50.
    EXPECT_EQ(profile.GetMaximumSpeedFor(50), Engine::Vector2(7.0f, 8.0f));
    // Clamping takes no attribute: x stops at the range maximum of 8, not at a player's own 7, and
    // y at the backward limit of -10.
    EXPECT_EQ(profile.ClampVelocity({30.0f, -30.0f}), Engine::Vector2(8.0f, -10.0f));
}

TEST(SpeedProfileTest, AccelerationFromRestReachesTheDesiredSpeed) {
    const SpeedProfile profile;
    Engine::Vector2 v;
    // 300 frames of 0.02 are 6 seconds, just enough to reach 6 at 1 m/s^2.
    for (int frame = 0; frame < 300; ++frame) v = profile.UpdateVelocity(v, {0.0f, 6.0f}, 0.02f);
    EXPECT_NEAR(v.y, 6.0f, 1e-4f);
    v = {};
    // Ten frames fewer, 5.8 seconds, must fall short of the target, which pins the rate and not
    // just the end value.
    for (int frame = 0; frame < 290; ++frame) v = profile.UpdateVelocity(v, {0.0f, 6.0f}, 0.02f);
    EXPECT_NEAR(v.y, 5.8f, 1e-3f);  // 1 m/s^2
    for (int frame = 0; frame < 2000; ++frame) v = profile.UpdateVelocity(v, {0.0f, 50.0f}, 0.02f);
    EXPECT_FLOAT_EQ(v.y, 10.0f);  // clamped to the range maximum
}

TEST(SpeedProfileTest, StartingTowardANegativeComponentDecelerates) {
    SpeedProfile profile;
    // Different constants for the two curves let the result tell which curve was sampled.
    profile.LateralAcceleration = Engine::AnimationCurve::Constant(-10.0f, 10.0f, 2.0f);
    profile.LateralDeceleration = Engine::AnimationCurve::Constant(-10.0f, 10.0f, 3.0f);
    struct Case {
        float Current, Desired, Acceleration;
    };
    // From rest, a negative target reads the deceleration curve and a positive one the
    // acceleration curve. Speeding up while already moving in the negative direction gives the
    // acceleration negated.
    const Case cases[] = {{0.0f, -1.0f, 3.0f}, {0.0f, 1.0f, 2.0f}, {2.0f, 1.0f, 3.0f}, {-2.0f, -4.0f, -2.0f}};
    for (const Case& c : cases) {
        EXPECT_FLOAT_EQ(profile.SampleAcceleration({c.Current, 0.0f}, {c.Desired, 0.0f}).x, c.Acceleration)
            << c.Current << " -> " << c.Desired;
    }
}

TEST(SpeedProfileTest, TackleBrakingStopsWithinItsTime) {
    const SpeedProfile profile;
    Engine::Vector2 v(0.0f, 8.0f);
    for (int frame = 0; frame < 20; ++frame) v = profile.UpdateVelocityUnderTackle(v, 0.02f);
    EXPECT_FLOAT_EQ(v.Magnitude(), 0.0f);
    // The speed drops from 5 to 3 in 0.1 seconds with its direction kept, a rate of 20 per second.
    // At that rate the 8 above needs 0.4 seconds, the whole of its 20 frames.
    EXPECT_EQ(profile.UpdateVelocityUnderTackle({3.0f, 4.0f}, 0.1f), Engine::Vector2(1.8f, 2.4f));
}

TEST(SpeedProfileTest, FacingTurnsAtTheCurveRate) {
    const SpeedProfile profile;
    const Engine::Vector3 turned = profile.UpdateFacing({0.0f, 0.0f, 1.0f}, {1.0f, 0.0f, 0.0f}, 0.0f, 0.25f);
    // At zero speed the turn rate is 180 degrees per second, so a quarter of a second covers 45 of
    // the 90 degrees asked for.
    EXPECT_NEAR(Engine::Vector3::Angle({0.0f, 0.0f, 1.0f}, turned), 45.0f, 1e-3f);
    // Facing exactly away still turns, to the right, and stays on the ground plane.
    const Engine::Vector3 about = profile.UpdateFacing({0.0f, 0.0f, 1.0f}, {0.0f, 0.0f, -1.0f}, 0.0f, 0.25f);
    // The sine of 45 degrees: a half turn is limited to the same step as a quarter turn.
    EXPECT_NEAR(about.x, 0.70710678f, 1e-4f);
    EXPECT_NEAR(about.y, 0.0f, 1e-6f);
}

}  // namespace
}  // namespace RugbyBase
