/*
 * Runs the ceremony tasks on a fixture player and reads the outcome from the action's ActionInt:
 * the variant's number while it plays, -1 once it has ended. Tasks are bound to the player before
 * they are started, and their settings are changed before the start that reads them.
 */
#include "player_ai/Ceremony.h"

#include <gtest/gtest.h>

#include "player_ai/PlayerSkillsTestSupport.h"

namespace RugbyBase::PlayerBehavior {
namespace {

class CeremonyTest : public Testing::PlayerSkillsFixture {};

TEST_F(CeremonyTest, AWarmupPlaysKneesUpForOneToTwoSecondsThenLeaves) {
    Player* const player = MakeActingPlayer(home, {0.0f, 0.0f});
    WarmupTask task;
    Bind(task, player);
    task.OnStart();
    // The default list holds KneesUp alone, so the random pick can only give 0.
    EXPECT_EQ(task.Action()->ActionInt, 0);
    EXPECT_GE(task.RandomisedDuration(), 1.0f);
    EXPECT_LE(task.RandomisedDuration(), 2.0f);
    // With both limits at -1 the drawn duration is -1, and any elapsed time from 0 up exceeds it,
    // so a single update ends the drill.
    task.RandomDurationSecsMin = task.RandomDurationSecsMax = -1.0f;  // already over at the next update
    task.OnStart();
    task.OnUpdate();
    EXPECT_EQ(task.Action()->ActionInt, -1);
}

TEST_F(CeremonyTest, EmptyListsGiveTheFirstVariant) {
    Player* const player = MakeActingPlayer(home, {0.0f, 0.0f});
    WarmupTask warmup;
    warmup.RandomAnimationList.clear();
    Bind(warmup, player);
    warmup.OnStart();
    EXPECT_EQ(warmup.Action()->ActionInt, 0);
    NationalAnthemTask anthem;
    anthem.RandomAnimationList.clear();
    Bind(anthem, player);
    anthem.OnStart();
    EXPECT_EQ(anthem.Action()->ActionInt, 0);
}

TEST_F(CeremonyTest, AnAnthemPicksEitherStanceAndEndsWhenStopped) {
    Player* const player = MakeActingPlayer(home, {0.0f, 0.0f});
    NationalAnthemTask task;
    Bind(task, player);
    bool seen[2] = {false, false};
    // With two equally likely stances, 64 starts miss one of them with a chance of 2 in 2^64.
    for (int i = 0; i < 64; ++i) {
        task.OnStart();
        const int32_t stance = task.Action()->ActionInt;
        // Has to stop the test on failure, because the stance indexes the two-element array next.
        ASSERT_TRUE(stance == 0 || stance == 1);
        seen[stance] = true;
    }
    EXPECT_TRUE(seen[0] && seen[1]);
    task.OnEnd();
    EXPECT_EQ(task.Action()->ActionInt, -1);
}

TEST_F(CeremonyTest, AFollowingHakaWritesOneAndStoppingWritesMinusOne) {
    Player* const player = MakeActingPlayer(home, {0.0f, 0.0f});
    HakaTask task;
    task.Animation = HakaTask::HakaAnimation::Follow;
    Bind(task, player);
    task.OnStart();
    EXPECT_EQ(task.Action()->ActionInt, 1);
    task.OnEnd();
    EXPECT_EQ(task.Action()->ActionInt, -1);
}

}  // namespace
}  // namespace RugbyBase::PlayerBehavior
