/*
 * Player messages go in through the fixture, and the tests read back what the player records, side
 * totals and match rules made of them. The same messages feed the counts, the score and the rules'
 * queue, so a test that posts "ScoreTry" can check any of these. Other tests drive the ball, the
 * match state or the clock directly, and check the possession records and possession time. A frame
 * must run before messages are filed under a statistic, which the shared test class does in its
 * constructor.
 */
#include "match/Statistics.h"

#include <gtest/gtest.h>

#include <vector>

#include "match/MatchTestFixture.h"
#include "test_support/AllocationCounter.h"

namespace RugbyBase {
namespace {

using Type = PlayerStatsEventType;

// Each test gets a new match, so counts, queue and score start from nothing. The lowest roster
// index is 0 and the highest used here is 4, which fits the 5 given to the fixture.
class StatisticsTest : public ::testing::Test {
protected:
    StatisticsTest() : f(5) { f.RunFrames(1); }  // every tracker has started
    TeamStats* HomeStats() const { return f.home->GetTeamStats(); }

    FixtureMatch f;
};

// Four messages go to one player, but only the first has a statistic's exact name. A lower-case
// first letter, a trailing blank or an unknown name adds nothing, so the count is 1 and not 3 or
// 4.
TEST_F(StatisticsTest, NamesCountExactlyAndCaseSensitively) {
    f.PostToPlayer(f.HomePlayer(0), "ScoreTry");
    f.PostToPlayer(f.HomePlayer(0), "scoreTry");
    f.PostToPlayer(f.HomePlayer(0), "ScoreTry ");
    f.PostToPlayer(f.HomePlayer(0), "NotAStatistic");
    EXPECT_EQ(f.HomePlayer(0)->GetPlayerStats()->GetEventCount(Type::ScoreTry), 1);
    EXPECT_EQ(f.stats->GetHomeTeamEventCount(Type::ScoreTry), 1);
    EXPECT_EQ(f.stats->GetAwayTeamEventCount(Type::ScoreTry), 0);
}

// One message is counted twice over, once for the player and once for his side. The side is asked
// here with its own enumeration, TeamStatsEventType, where other tests ask it with the player
// enumeration; both must lead to the same messages.
TEST_F(StatisticsTest, PlayerMessageCountsForPlayerAndSide) {
    f.PostToPlayer(f.HomePlayer(2), "LineoutSuccessfulCatch");
    f.PostToPlayer(f.HomePlayer(2), "ScrumPutIn");
    EXPECT_EQ(f.HomePlayer(2)->GetPlayerStats()->GetEventCount(Type::LineoutSuccessfulCatch), 1);
    EXPECT_EQ(HomeStats()->GetEventCount(TeamStatsEventType::LineoutSuccessfulCatch), 1);
    EXPECT_EQ(HomeStats()->GetEventCount(TeamStatsEventType::ScrumPutIn), 1);
    EXPECT_EQ(f.away->GetTeamStats()->GetEventCount(TeamStatsEventType::ScrumPutIn), 0);
}

// A side's messages are indexed as one list, player after player. Player 0 supplies indexes 0 and
// 1, so player 4's only try is index 2.
TEST_F(StatisticsTest, SideTotalsJoinPlayersInRosterOrder) {
    f.PostToPlayer(f.HomePlayer(0), "ScoreTry");
    f.PostToPlayer(f.HomePlayer(0), "ScoreTry");
    const MessagePtr fifth = f.PostToPlayer(f.HomePlayer(4), "ScoreTry");
    // Shortening the active list must not change the total, so side totals can't be gathered from
    // ActivePlayerList.
    f.home->ActivePlayerList.pop_back();  // the scorer has left the pitch: still counted
    EXPECT_EQ(HomeStats()->GetEventCount(Type::ScoreTry), 3);
    EXPECT_EQ(HomeStats()->GetEventMessage(Type::ScoreTry, 2), fifth);
    // Three tries make 0 to 2 the valid indexes. One past the end, a negative index, and index 0
    // of a player without tries all give null instead of failing.
    EXPECT_EQ(HomeStats()->GetEventMessage(Type::ScoreTry, 3), nullptr);
    EXPECT_EQ(HomeStats()->GetEventMessage(Type::ScoreTry, -1), nullptr);
    EXPECT_EQ(f.HomePlayer(1)->GetPlayerStats()->GetEventMessage(Type::ScoreTry, 0), nullptr);
}

// This test builds its own match because the shared class would already have run the first frame.
// The early message is dropped for good, not kept for later: after the second post the count is 1,
// not 2.
TEST(StatisticsEarly, MessagesBeforeTheStartHookAreNotFiled) {
    FixtureMatch f;  // awake, not yet started: the name table is empty
    f.PostToPlayer(f.HomePlayer(0), "ScoreTry");
    EXPECT_EQ(f.HomePlayer(0)->GetPlayerStats()->GetEventCount(Type::ScoreTry), 0);
    f.RunFrames(1);
    f.PostToPlayer(f.HomePlayer(0), "ScoreTry");
    EXPECT_EQ(f.HomePlayer(0)->GetPlayerStats()->GetEventCount(Type::ScoreTry), 1);
}

// Home has two tries, a conversion and a drop goal: 2 x 5 + 2 + 3 = 15. Away has one penalty, 3.
// An empty team reference scores 0 and does not fall back to either side.
TEST_F(StatisticsTest, ScoreIsComputedFromMessages) {
    f.PostToPlayer(f.HomePlayer(0), "ScoreTry");
    f.PostToPlayer(f.HomePlayer(3), "ScoreTry");
    f.PostToPlayer(f.HomePlayer(1), "ScoreConversion");
    f.PostToPlayer(f.HomePlayer(1), "ScoreDropGoal");
    f.PostToPlayer(f.AwayPlayer(0), "ScorePenalty");
    EXPECT_EQ(f.rules->GetScore(true), 15);
    EXPECT_EQ(f.rules->GetScore(false), 3);
    EXPECT_EQ(f.rules->GetScore(TeamRef()), 0);
    EXPECT_EQ(f.rules->TryPoints(), 5);
    EXPECT_EQ(f.rules->ConversionPoints(), 2);
    EXPECT_EQ(f.rules->PenaltyPoints(), 3);
    EXPECT_EQ(f.rules->DropGoalPoints(), 3);
}

TEST_F(StatisticsTest, PeriodsThatCanEndTheMatch) {
    using Period = Match::MatchPeriod;
    // The score is 0-0 here. First halves can't end the match, while the second half can, because
    // this match's settings allow a tie after normal time until the next step forbids it.
    EXPECT_FALSE(f.rules->CanPeriodEndMatchNow(Period::FirstHalf));
    EXPECT_FALSE(f.rules->CanPeriodEndMatchNow(Period::ExtraTimeFirstHalf));
    EXPECT_TRUE(f.rules->CanPeriodEndMatchNow(Period::SecondHalf));
    f.data->Progression->CanTieEndOfNormalTime = false;
    EXPECT_FALSE(f.rules->CanPeriodEndMatchNow(Period::SecondHalf));  // level: on to extra time
    EXPECT_FALSE(f.rules->CanPeriodEndMatchNow(Period::ExtraTimeSecondHalf));
    EXPECT_FALSE(f.rules->CanPeriodEndMatchNow(Period::SuddenDeath));
    EXPECT_FALSE(f.rules->CanPeriodEndMatchNow(Period::KickingCompetition));  // still level: played on
    // Away now leads 3-0, so the same periods that had to go on while level may end the match.
    f.PostToPlayer(f.AwayPlayer(0), "ScoreDropGoal");
    EXPECT_TRUE(f.rules->CanPeriodEndMatchNow(Period::SecondHalf));
    EXPECT_TRUE(f.rules->CanPeriodEndMatchNow(Period::SuddenDeath));
    EXPECT_TRUE(f.rules->CanPeriodEndMatchNow(Period::KickingCompetition));
    // Ending early is a separate question from ending at all: with the same lead, the second half
    // may end the match but may not be cut short.
    EXPECT_TRUE(f.rules->CanPeriodEndEarly(Period::SuddenDeath));
    EXPECT_TRUE(f.rules->CanPeriodEndEarly(Period::KickingCompetition));
    EXPECT_FALSE(f.rules->CanPeriodEndEarly(Period::SecondHalf));
}

// The queue takes player messages whatever their name, including ones that match no statistic. The
// message sent to a team is not queued, which is why the count is 2 after three sends.
TEST_F(StatisticsTest, RulesQueueEveryPlayerMessageInOrder) {
    EXPECT_FALSE(f.rules->HasQueuedMessages());
    EXPECT_EQ(f.rules->PopMessage(), nullptr);  // an empty queue gives none
    const MessagePtr first = f.PostToPlayer(f.HomePlayer(0), "KnockOn");
    const MessagePtr second = f.PostToPlayer(f.AwayPlayer(0), "anything at all");
    f.messenger->InvokeMessage(TeamRef(f.home), std::make_shared<MatchBehavior::BaseMessage>("RuckTurnover"));
    EXPECT_EQ(f.rules->QueuedMessageCount(), 2u);
    EXPECT_EQ(f.rules->PopMessage(), first);
    EXPECT_EQ(f.rules->PopMessage(), second);
    EXPECT_FALSE(f.rules->HasQueuedMessages());
}

// Messages queued while older ones are taken, the queue never empty, still come out in the
// order they went in; and a queue that has been as long before takes more without allocating.
TEST_F(StatisticsTest, TheRulesQueueKeepsOrderWhileItNeverEmptiesAndKeepsItsRoom) {
    std::vector<MessagePtr> posted;
    for (int i = 0; i < 40; ++i) posted.push_back(std::make_shared<MatchBehavior::BaseMessage>("KnockOn"));
    std::vector<MessagePtr> taken;
    std::size_t next = 0;
    while (next < posted.size()) {
        // Each round puts in three and takes two, so the queue grows by one a round. It is longest
        // in round 13, with 12 left over plus 3 new, 15 in all; round 14 has only the 40th message
        // to add.
        for (int i = 0; i < 3 && next < posted.size(); ++i) f.rules->OnPlayerMessage(PlayerRef(), posted[next++]);
        for (int i = 0; i < 2; ++i) taken.push_back(f.rules->PopMessage());
    }
    while (f.rules->HasQueuedMessages()) taken.push_back(f.rules->PopMessage());
    EXPECT_EQ(taken, posted);

    // The count starts after the messages exist and the queue has held 15. The bursts of 10 fit
    // within that length and reuse the same messages, so any allocation seen would come from the
    // queue itself.
    const long before = ::Testing::Allocations();
    for (int round = 0; round < 3; ++round) {
        for (std::size_t i = 0; i < 10; ++i) f.rules->OnPlayerMessage(PlayerRef(), posted[i]);
        while (f.rules->HasQueuedMessages()) EXPECT_NE(f.rules->PopMessage(), nullptr);
    }
    EXPECT_EQ(::Testing::Allocations() - before, 0);
}

TEST_F(StatisticsTest, TwentyTwoRecordClearsOnStateChangeInGoalStays) {
    // Possession is set first because both records name the side in possession at the moment the
    // ball enters the area.
    f.match->SetPossessionTeam(f.home);
    f.ball->OnEnterLocation.Invoke(PitchLocation::TwentyTwo);
    f.ball->OnEnterLocation.Invoke(PitchLocation::InGoal);
    EXPECT_EQ(f.rules->PossessionTeamEntering22(), f.home);
    EXPECT_EQ(f.rules->PossessionTeamEnteringInGoal(), f.home);
    // A change of state clears the 22 record but must leave the in-goal one, so the two can't
    // share one reset.
    f.match->TransitionToState(Match::MatchState::OpenPlay);
    EXPECT_FALSE(f.rules->PossessionTeamEntering22());
    EXPECT_EQ(f.rules->PossessionTeamEnteringInGoal(), f.home);
}

// Possession is taken twice at the same spot, and only the ball's Stationary flag separates the
// two outcomes: a moving ball leaves no record, a still one records the gatherer's side.
TEST_F(StatisticsTest, InGoalRecordOnlyForAStationaryBallOverTheLine) {
    f.ball->EffectivePitchPosition = {0.0f, -52.0f};
    f.ball->Stationary = false;
    f.ball->Possess(f.AwayPlayer(0));
    EXPECT_FALSE(f.rules->PossessionTeamEnteringInGoal());
    f.ball->Stationary = true;
    f.ball->Possess(f.AwayPlayer(1));
    EXPECT_EQ(f.rules->PossessionTeamEnteringInGoal(), f.away);
}

TEST_F(StatisticsTest, DefenderGatheringAStillBallInHisOwnInGoalLeavesTheRecord) {
    // Home defends the -y end: the away side kicked the ball there and it came to rest.
    f.match->SetPossessionTeam(f.away);
    f.ball->OnEnterLocation.Invoke(PitchLocation::InGoal);
    f.ball->EffectivePitchPosition = {0.0f, -52.0f};
    f.ball->Stationary = true;
    f.ball->Possess(f.HomePlayer(0));
    EXPECT_EQ(f.rules->PossessionTeamEnteringInGoal(), f.away);
    // With no record yet, whoever gathers it is taken to have brought it there.
    f.rules->SetPossessionTeamEnteringInGoal(nullptr);
    f.ball->Possess(f.HomePlayer(1));
    EXPECT_EQ(f.rules->PossessionTeamEnteringInGoal(), f.home);
}

// Possession time grows by the forward movement of the raw clock. Home has the ball for all 8
// seconds played, so its share is 100 percent and away's is 0.
TEST_F(StatisticsTest, PossessionTimeFollowsRawTimeForwardOnly) {
    f.match->BeginPeriod(Match::MatchPeriod::FirstHalf, 0, f.home, Match::MatchState::KickOff, {});
    f.RunFrames(1);
    f.clock->ResumeTime();
    f.RunFrames(3, 0.1f);  // 8 match seconds
    EXPECT_NEAR(HomeStats()->MatchTimeInPossession(), 8.0f, 1e-3f);
    EXPECT_FLOAT_EQ(f.away->GetTeamStats()->MatchTimeInPossession(), 0.0f);
    f.clock->PauseTime();
    f.RunFrames(3);
    // The clock goes back from about 8 to 1. Adding the plain difference would take 7 seconds off
    // the total, so a backward step must add nothing.
    f.clock->SetCurrentOfficialTimeRaw(1.0f);  // backwards
    f.RunFrames(1);
    EXPECT_NEAR(HomeStats()->MatchTimeInPossession(), 8.0f, 1e-3f);
    EXPECT_FLOAT_EQ(HomeStats()->PossessionPercentage(), 100.0f);
    EXPECT_FLOAT_EQ(f.away->GetTeamStats()->PossessionPercentage(), 0.0f);
}

// Taking one of the five out of the forwards leaves four, and the expected sum is 360; counting
// him as well would give 450.
TEST_F(StatisticsTest, PredictedScrumWeightPowerSumsActiveForwards) {
    f.HomePlayer(0)->Forward = false;
    // Condition 100: power 80 scales to 80, so each forward pushes 100 x (0.5 + 0.5 x 0.8) = 90.
    EXPECT_NEAR(HomeStats()->PredictedScrumWeightPower(), 4 * 90.0f, 1e-3f);
}

}  // namespace
}  // namespace RugbyBase
