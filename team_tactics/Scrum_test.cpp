// The scrum's phases, pushes, winner, movement and half-back places, with default limits.
#include <gtest/gtest.h>

#include <cmath>

#include "team_tactics/BreakdownTestSupport.h"
#include "team_tactics/Scrum.h"
#include "team_tactics/SetPieceActions.h"

namespace RugbyBase::Testing {
namespace {

// Drives a scrum directly through its signals, pushes and timed updates, with home as the side in
// possession. Push needs no particular phase, so the tests of the winner and the brake call it on
// a fresh scrum, while those of movement first bring both packs to Set and then step. Messages
// collected by the base fixture show the order of events. The last test hands the scrum to the
// match, because the action it checks is given just a player.
class ScrumTest : public BreakdownFixture {
protected:
    void SetUp() override {
        BreakdownFixture::SetUp();
        scrum = std::make_unique<Scrum>(*match, Engine::Vector2(0.0f, 0.0f));
    }
    Player* Engage(Team* team, const float power) {
        Player* const player = Pusher(team, {0.0f, 0.0f}, power);
        scrum->AllocatePlayerToBreakdown(RefOf(player));
        // Engaging makes the player count as near without a distance check, so his power is there
        // for a push made straight afterwards.
        scrum->EnsureEngagingPlayer(RefOf(player));
        return player;
    }
    void SetScrum() {
        scrum->SignalTeamReady(RefOf(home), Scrum::Phase::Set);
        // The second signal makes the two sides agree, so the phase changes here.
        scrum->SignalTeamReady(RefOf(away), Scrum::Phase::Set);
    }

    std::unique_ptr<Scrum> scrum;
};

TEST_F(ScrumTest, PhaseMovesWhenBothAgreeOrOneCollapses) {
    scrum->SignalTeamReady(RefOf(home), Scrum::Phase::Bind);
    EXPECT_EQ(scrum->CurrentPhase, Scrum::Phase::Arrive);
    scrum->SignalTeamReady(RefOf(away), Scrum::Phase::Bind);
    EXPECT_EQ(scrum->CurrentPhase, Scrum::Phase::Bind);
    Step(*scrum, 1);
    EXPECT_FALSE(scrum->Active());
    SetScrum();
    // Signals change the phase but not the activity; it takes an update to turn the scrum active.
    Step(*scrum, 1);
    EXPECT_TRUE(scrum->Active());
    scrum->SignalTeamReady(RefOf(away), Scrum::Phase::Collapse);
    EXPECT_EQ(scrum->CurrentPhase, Scrum::Phase::Collapse);
}

TEST_F(ScrumTest, TheSideInPossessionPutsInOnceWhenBothPacksAreSet) {
    scrum->SignalTeamReady(RefOf(home), Scrum::Phase::Set);
    EXPECT_TRUE(MessageNames().empty());  // one pack set is not yet a scrum
    scrum->SignalTeamReady(RefOf(away), Scrum::Phase::Set);
    ASSERT_EQ(MessageNames(), (std::vector<std::string>{"ScrumPutIn"}));
    EXPECT_EQ(messages[0].ReferenceTeam, home);
    // The sides still agree, so the phase is written again, but it was already Set and no second
    // put-in is sent.
    SetScrum();  // signalled again while set
    EXPECT_EQ(MessageNames().size(), 1u);
}

TEST_F(ScrumTest, PushCompletesExactlyAtOne) {
    struct Case {
        std::vector<float> amounts;
        int completed;
    };
    // With the default factor of 1, two pushes of 0.7 clamp at 1 and complete once. In the last
    // case -0.5 stops at 0, so 0.4 remains.
    const Case cases[] = {{{1.0f}, 1}, {{0.5f, 0.5f}, 1}, {{0.7f, 0.7f}, 1}, {{0.4f}, 0}, {{-0.5f, 0.4f}, 0}};
    for (const Case& c : cases) {
        // Progress and count live in the scrum, so each case needs a new one.
        scrum = std::make_unique<Scrum>(*match, Engine::Vector2(0.0f, 0.0f));
        for (const float amount : c.amounts) scrum->Push(RefOf(home), amount);
        EXPECT_EQ(scrum->PushCount(), c.completed);
        if (c.completed == 0) {
            EXPECT_GE(scrum->PossessionPush, 0.0f);
        }
    }
}

TEST_F(ScrumTest, DefendersFirstPushTurnsTheBallOver) {
    Player* const defender = Engage(away, 100.0f);
    Engage(home, 100.0f);
    scrum->CheckPlayerDistances();  // messages go to the far players
    scrum->Push(RefOf(away), 1.0f);
    EXPECT_EQ(scrum->WinningTeam, RefOf(away));
    // The turnover messages come before the win message, and the team hears of it before its
    // players.
    ASSERT_EQ(MessageNames(), (std::vector<std::string>{"ScrumTurnover", "ScrumTurnoverPlayer", "ScrumWinPlayer"}));
    EXPECT_EQ(messages[1].ReferencePlayer, defender);
    EXPECT_EQ(scrum->PushCount(), 1);
    EXPECT_FLOAT_EQ(scrum->NonPossessionPush, 0.0f);
    // Home completes the second push: the winner and the messages stay as they were, while the
    // count rises and the target turns to home's direction.
    scrum->Push(RefOf(home), 1.0f);
    EXPECT_EQ(scrum->WinningTeam, RefOf(away));
    EXPECT_EQ(messages.size(), 3u);
    EXPECT_EQ(scrum->PushCount(), 2);
    EXPECT_FLOAT_EQ(scrum->TargetSpeed(), 1.0f);
}

TEST_F(ScrumTest, EqualPowersTravelAboutAMetreThenHover) {
    Engage(home, 100.0f);
    Engage(away, 100.0f);
    SetScrum();
    // This update activates the scrum; with the target still 0 it has no speed to move by.
    Step(*scrum, 1);
    EXPECT_FLOAT_EQ(scrum->CurrentPosition.y, 0.0f);  // nothing moves before a completed push
    scrum->Push(RefOf(home), 1.0f);
    EXPECT_FLOAT_EQ(scrum->TargetSpeed(), 1.0f);
    EXPECT_FLOAT_EQ(scrum->CurrentDeceleration(), 0.5f);
    // Six seconds are ample: a speed of 1 braked at 0.5 stops after 2 s and 1 / (2 x 0.5) = 1 m.
    // The wide tolerance below leaves room for the short run-up to that speed and the hovering.
    Step(*scrum, 300, 0.02f);
    EXPECT_NEAR(scrum->CurrentPosition.y, 1.0f, 0.25f);
    EXPECT_NEAR(scrum->CurrentSpeed(), 0.0f, 0.1f);
}

// A pusher with no near power: full braking against any opposing power, half against none,
// and never a NaN.
TEST_F(ScrumTest, PushWithoutOwnPowerHasAFiniteBrake) {
    Engage(away, 100.0f);
    scrum->Push(RefOf(home), 1.0f);
    // Home has no power and away has some, so the ratio is 1 and the brake is (1 + 1) x 1 x 0.5.
    EXPECT_FLOAT_EQ(scrum->CurrentDeceleration(), 1.0f);
    auto empty = std::make_unique<Scrum>(*match, Engine::Vector2(0.0f, 0.0f));
    empty->Push(RefOf(home), 1.0f);
    // With nobody on either side the ratio is 0, leaving half the impulse.
    EXPECT_FLOAT_EQ(empty->CurrentDeceleration(), 0.5f);
    empty->SignalTeamReady(RefOf(home), Scrum::Phase::Set);
    empty->SignalTeamReady(RefOf(away), Scrum::Phase::Set);
    Step(*empty, 50, 0.02f);
    EXPECT_TRUE(std::isfinite(empty->CurrentPosition.y));
    // The ball is checked too, since a bad scrum speed could reach its position.
    EXPECT_TRUE(std::isfinite(ball->EffectivePitchPosition().y));
}

TEST_F(ScrumTest, HalfBacksWaitOnTheFlankUntilWon) {
    Player* const homeHalf = MakePlayer(home, {0.0f, -5.0f}, Pos::ScrumHalf);
    Player* const awayHalf = MakePlayer(away, {0.0f, 5.0f}, Pos::ScrumHalf);
    scrum->AllocateHalfBack(RefOf(homeHalf));
    scrum->AllocateHalfBack(RefOf(awayHalf));
    // The possession half-back takes the flank only while he holds the ball; without it he stands
    // behind the (empty) scrum.
    EXPECT_EQ(scrum->GetPlayerPosition(RefOf(homeHalf)), Engine::Vector2(0.0f, -1.5f));
    EXPECT_EQ(scrum->GetPlayerPosition(RefOf(awayHalf)), Engine::Vector2(-2.0f, 0.6f));  // mirrored by its heading
    SetScrum();
    // Reaching Set does not release the defending half-back; his side must first win the ball.
    EXPECT_EQ(scrum->GetPlayerPosition(RefOf(awayHalf)), Engine::Vector2(-2.0f, 0.6f));
    scrum->Push(RefOf(away), 1.0f);
    // The win withdraws the flank place, so he moves 1.5 behind the mark, which is positive y for
    // away.
    EXPECT_EQ(scrum->GetPlayerPosition(RefOf(awayHalf)), Engine::Vector2(-0.2f, 1.5f));
}

TEST_F(ScrumTest, ScrumActionDrivesTheSlotIndexAndSpeed) {
    // Ownership passes to the match and the fixture's pointer becomes empty, so the rest of the
    // test uses the reference below.
    match->CurrentBreakdown = std::shared_ptr<Scrum>(std::move(scrum));
    auto& current = static_cast<Scrum&>(*match->CurrentBreakdown);
    Player* const lock = MakePlayer(away, {0.0f, 0.0f});
    Player* const outsider = MakePlayer(away, {0.0f, 0.0f});
    current.AllocatePlayerToBreakdown(RefOf(lock));
    current.EnsureEngagingPlayer(RefOf(lock));
    current.SetCurrentSpeed(0.5f);
    ScrumAction action;
    action.Initialise(lock, nullptr);
    action.BeginAction();
    // The first player allocated holds slot 0, and the action reports that index.
    EXPECT_EQ(action.ActionInt, 0);
    EXPECT_FLOAT_EQ(action.ActionSpeedMultiplier(), -0.5f);  // speed x the away heading
    ScrumAction other;
    other.Initialise(outsider, nullptr);
    other.BeginAction();
    // A player without a slot gets -1, which cannot be mistaken for the first slot.
    EXPECT_EQ(other.ActionInt, -1);
}

}  // namespace
}  // namespace RugbyBase::Testing
