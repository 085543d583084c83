/*
 * Checks the career player's levelling, training, attribute cap and edits on plain objects,
 * without setting up a career. Train reports to the metrics sink, so an empty sink is installed
 * for the whole run before any test starts. The expected numbers follow the XP targets of 3, 6, 9
 * and so on, and the constructor's attributes of 40.
 */
#include "career/CareerPlayer.h"

#include <gtest/gtest.h>

#include "modes/Metrics.h"

namespace {

// The career's analytics reports go nowhere in these tests (the service library is not loaded).
class NoAnalytics final : public Metrics::Sink {
public:
    void LogCoreGameplayStart(std::string_view, std::string_view) override {}
    void LogCoreGameplayEnd(int32_t, int32_t, Metrics::EndMode) override {}
    void SendCustomEvent(const Metrics::CustomEvent&) override {}
    void LogUsageGoal(std::string_view) override {}
};

// Owns the sink as a member, so it stays alive for as long as Metrics points to it.
class NoAnalyticsEnvironment final : public ::testing::Environment {
public:
    void SetUp() override { Metrics::SetSink(&sink_); }
    // Detaches the sink before this object and its member are destroyed.
    void TearDown() override { Metrics::SetSink(nullptr); }

private:
    NoAnalytics sink_;
};

// Registered during static initialisation, ahead of the test run. GoogleTest takes ownership, so
// nothing here deletes it; the variable exists only to make the call happen.
[[maybe_unused]] ::testing::Environment* const kNoAnalytics = ::testing::AddGlobalTestEnvironment(new NoAnalyticsEnvironment);

using Type = CareerPlayer::TrainingType;

TEST(CareerPlayerTest, ClaimingXPPassesTargetsOneLevelEach) {
    CareerPlayer player;
    EXPECT_EQ(player.DisplayLevel(), 1);
    EXPECT_EQ(player.ExperiencePointsForNextLevel, 3);
    // A win gives 10 XP even with no match points. That passes 3, 6 and 9, hence three training
    // points and a next target of 12.
    player.SetMatchRatingPoints(0, CareerProgression::FixtureResult::Won);
    EXPECT_EQ(player.UnclaimedXP, 10);
    player.ApplyUnclaimedXP();
    EXPECT_EQ(player.UnclaimedXP, 0);
    EXPECT_EQ(player.TrainingPointsEarned, 3);
    EXPECT_EQ(player.ExperiencePointsForPreviousLevel, 9);
    EXPECT_EQ(player.ExperiencePointsForNextLevel, 12);

    // A total equal to the next target has not passed it; the next claim that exceeds it does.
    player.UnclaimedXP = 2;
    player.ApplyUnclaimedXP();
    EXPECT_EQ(player.ExperiencePointsTotal, 12);
    EXPECT_EQ(player.TrainingPointsEarned, 3);
    // The total becomes 13, which exceeds 12 and earns the fourth point.
    player.UnclaimedXP = 1;
    player.ApplyUnclaimedXP();
    EXPECT_EQ(player.TrainingPointsEarned, 4);
    EXPECT_EQ(player.ExperiencePointsForNextLevel, 15);

    // A new match's XP replaces what is still unclaimed.
    player.SetMatchRatingPoints(30, CareerProgression::FixtureResult::Lost);
    // Set twice without a claim in between: the 9 XP of the draw must stand alone, not be added to
    // those of the defeat.
    player.SetMatchRatingPoints(0, CareerProgression::FixtureResult::Drew);
    EXPECT_EQ(player.UnclaimedXP, 9);
    EXPECT_EQ(player.MatchRatingPoints, 0);
}

TEST(CareerPlayerTest, EveryFifthPointRaisesTheAttributeAndTheNonKeyOnes) {
    CareerPlayer player;  // a fly-half: kicking, speed, stamina and technique are key
    // Six points cover five for Speed and one for Kicking, so the last refusal comes from running
    // out.
    player.TrainingPointsEarned = 6;
    player.CustomData.Speed = 40;
    for (int i = 0; i < 4; ++i) ASSERT_TRUE(player.Train(Type::Speed));
    // Four points are spent but the value has not moved; the fifth adds 5 at once.
    EXPECT_EQ(player.CustomData.Speed, 40);
    ASSERT_TRUE(player.Train(Type::Speed));
    EXPECT_EQ(player.CustomData.Speed, 45);
    // Non-key attributes gain one with the step, while the other key ones keep their 40.
    EXPECT_EQ(player.CustomData.Mental, 41);
    EXPECT_EQ(player.CustomData.TackleSkill, 41);
    EXPECT_EQ(player.CustomData.Power, 41);
    EXPECT_EQ(player.CustomData.Kicking, 40);
    EXPECT_EQ(player.CustomData.Technique, 40);
    EXPECT_EQ(player.CustomData.Stamina, 40);

    // Not a training type: no point is spent and the answer is no.
    EXPECT_FALSE(player.Train(static_cast<Type>(7)));
    EXPECT_FALSE(player.Train(static_cast<Type>(-1)));
    EXPECT_EQ(player.TrainingPointsSpent.Total(), 5);
    EXPECT_FALSE(player.IsTrainingMaxed(static_cast<Type>(9)));

    ASSERT_TRUE(player.Train(Type::Kicking));
    EXPECT_FALSE(player.Train(Type::Kicking)) << "spent equals earned";
    // 100 XP passes several more targets, so earned exceeds spent again and training resumes.
    player.UnclaimedXP = 100;
    player.ApplyUnclaimedXP();
    EXPECT_TRUE(player.Train(Type::Kicking));
}

TEST(CareerPlayerTest, AttributeGainsStopAtOneHundred) {
    CareerPlayer player;
    player.TrainingPointsEarned = 10;
    // The step would give 98 + 5 = 103 and is held at 100; Mental, already full, also gets the
    // non-key rise and stays put.
    player.CustomData.Technique = 98;
    player.CustomData.Mental = 100;
    for (int i = 0; i < 5; ++i) player.Train(Type::Technique);
    EXPECT_EQ(player.CustomData.Technique, 100);
    EXPECT_EQ(player.CustomData.Mental, 100);
    EXPECT_TRUE(player.IsTrainingMaxed(Type::Technique));
    // This is the sixth of ten points.
    EXPECT_TRUE(player.Train(Type::Technique)) << "a point can still be spent on a maxed attribute";
}

TEST(CareerPlayerTest, ALockedPlayerKeepsPositionAndNationalityButTakesLooksAndName) {
    CareerPlayer player;
    player.Locked = true;
    // The edit changes what a locked player accepts, such as name and hair, and what he must
    // refuse, including Speed and XP.
    const auto edit = player.Clone();
    edit->CustomData.FirstName = "Rhys";
    edit->CustomData.HairStyle = 3;
    edit->CustomData.PreferredPosition = RugbyBase::PlayerPosition::Position::Prop;
    edit->CustomData.Speed = 99;
    edit->Nationality = Championship::LeagueConstants::Region::Wales;
    edit->ExperiencePointsTotal = 500;
    EXPECT_EQ(player.CustomData.FirstName, "A") << "the clone is a copy";
    player.ApplyEdits(edit.get(), nullptr);
    EXPECT_EQ(player.CustomData.FirstName, "Rhys");
    EXPECT_EQ(player.CustomData.HairStyle, 3);
    EXPECT_EQ(player.CustomData.PreferredPosition, RugbyBase::PlayerPosition::Position::FlyHalf);
    EXPECT_EQ(player.Nationality, Championship::LeagueConstants::Region::Canada);
    EXPECT_EQ(player.CustomData.Speed, 40);
    EXPECT_EQ(player.ExperiencePointsTotal, 0);

    // The same edit is applied again, so only the lock explains why position and nationality now
    // change.
    player.Locked = false;
    player.ApplyEdits(edit.get(), nullptr);
    EXPECT_EQ(player.CustomData.PreferredPosition, RugbyBase::PlayerPosition::Position::Prop);
    EXPECT_EQ(player.Nationality, Championship::LeagueConstants::Region::Wales);
    // A null edit must simply return.
    player.ApplyEdits(nullptr, nullptr);
}

}  // namespace
