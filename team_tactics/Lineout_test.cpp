// The lineout's layout, roles, winner and timing.
#include <gtest/gtest.h>

#include "engine/Mathf.h"
#include "team_tactics/BreakdownTestSupport.h"
#include "team_tactics/Lineout.h"

namespace RugbyBase::Testing {
namespace {

using L = Lineout::Length;
using R = Lineout::Role;

// Fixture for a lineout thrown by home, which heads +1 while away heads -1. Slots are addressed by
// index: 0 for the thrower, 1 to 7 for the jumpers.
class LineoutTest : public BreakdownFixture {
protected:
    // A lineout on the left touchline with every slot of both sides filled (thrower first).
    void Build(const Engine::Vector2 mark = {-35.0f, 10.0f}) {
        // Replaces any earlier lineout, so a test may call Build once per case and start with no
        // decisions or winner.
        lineout = std::make_unique<Lineout>(*match, mark);
        for (Team* const team : {home, away}) {
            // Eight players fill slot 0 and the seven jumper slots; tests rely on that count when
            // they index up to 7.
            for (int i = 0; i < 8; ++i) {
                Player* const player = MakePlayer(team, {0.0f, 0.0f});
                EXPECT_TRUE(lineout->AllocatePlayerToBreakdown(RefOf(player)));
                lineout->EnsureEngagingPlayer(RefOf(player));
            }
        }
    }
    // Raw role bits in slot order, so one comparison checks both job and outcome for a whole side.
    std::vector<int> Roles(BreakdownTeam* side) const {
        std::vector<int> roles;
        for (int i = 0; i < side->EntryPointCount(); ++i) {
            roles.push_back(static_cast<int>(static_cast<LineoutEntryPoint*>(side->GetEntryPointAt(i))->Role));
        }
        return roles;
    }
    // The cast is unchecked and the result is dereferenced, so the index must be a valid slot, 0
    // to 7.
    LineoutEntryPoint& At(BreakdownTeam* side, const int index) const {
        return *static_cast<LineoutEntryPoint*>(side->GetEntryPointAt(index));
    }

    std::unique_ptr<Lineout> lineout;
};

TEST_F(LineoutTest, LeftTouchlineLayoutFacesTheTouchline) {
    Build();
    BreakdownTeam* const possession = lineout->PossessionSide();
    // The mark's x is negative and home heads +1, so the slot sign is -1. The thrower stands on
    // the mark and faces +x, into the field.
    EXPECT_EQ(lineout->GetPlayerPosition(possession->GetAllocatedPlayer(0)), Engine::Vector2(-35.0f, 10.0f));
    EXPECT_EQ(lineout->GetPlayerFacing(possession->GetAllocatedPlayer(0)), Engine::Vector2(1.0f, 0.0f));
    // The first jumper is 6 m in and half a metre back: -35 + 6 = -29 and 10 - 0.5 = 9.5. The last
    // is 13.2 m in, at -21.8.
    EXPECT_EQ(lineout->GetPlayerPosition(possession->GetAllocatedPlayer(1)), Engine::Vector2(-29.0f, 9.5f));
    EXPECT_EQ(lineout->GetPlayerPosition(possession->GetAllocatedPlayer(7)), Engine::Vector2(-21.8f, 9.5f));
    EXPECT_EQ(lineout->GetPlayerFacing(possession->GetAllocatedPlayer(7)), Engine::Vector2(-1.0f, 0.0f));
    BreakdownTeam* const defence = lineout->NonPossessionSide();  // heading -1
    EXPECT_EQ(lineout->GetPlayerPosition(defence->GetAllocatedPlayer(1)), Engine::Vector2(-29.2f, 10.5f));
    EXPECT_EQ(lineout->GetPlayerFacing(defence->GetAllocatedPlayer(1)), Engine::Vector2(-1.0f, 0.0f));
    EXPECT_EQ(lineout->GetPlayerPosition(defence->GetAllocatedPlayer(0)), Engine::Vector2(-32.2f, 13.0f));
    // 3 is the thrower; 32, 33 and 34 are a fake front lift, catcher and back lift. No one is real
    // before a decision.
    EXPECT_EQ(Roles(possession), (std::vector<int>{3, 32, 33, 32, 33, 32, 33, 34}));
}

TEST_F(LineoutTest, HalfBacksWaitTenMetresIn) {
    lineout = std::make_unique<Lineout>(*match, Engine::Vector2(35.0f, 0.0f));
    Player* const homeHalf = MakePlayer(home, {0.0f, 0.0f});
    Player* const awayHalf = MakePlayer(away, {0.0f, 0.0f});
    lineout->AllocateHalfBack(RefOf(homeHalf));
    lineout->AllocateHalfBack(RefOf(awayHalf));
    // On the right touchline, in from touch means a smaller x: 35 - 10 = 25 for both. Each waits 3
    // m behind the mark by his own heading, so home is at y = -3 and away at y = 3.
    EXPECT_EQ(lineout->GetPlayerPosition(RefOf(homeHalf)), Engine::Vector2(25.0f, -3.0f));
    EXPECT_EQ(lineout->GetPlayerPosition(RefOf(awayHalf)), Engine::Vector2(25.0f, 3.0f));
}

// The throw won by the other side hands it the match's possession while the lineout stands:
// both half-backs still wait in from touch, never beyond it.
TEST_F(LineoutTest, HalfBacksStayInFieldWhenPossessionChanges) {
    // Both touchlines are tried because the offset's sign depends on the mark's x as well as on
    // the heading.
    for (const float x : {35.0f, -35.0f}) {
        lineout = std::make_unique<Lineout>(*match, Engine::Vector2(x, 0.0f));
        Player* const homeHalf = MakePlayer(home, {0.0f, 0.0f});
        Player* const awayHalf = MakePlayer(away, {0.0f, 0.0f});
        lineout->AllocateHalfBack(RefOf(homeHalf));
        lineout->AllocateHalfBack(RefOf(awayHalf));
        // Changed after the lineout is built and the half-backs are allocated, so the offsets must
        // be worked out from the new possession when the positions are asked for.
        match->SetPossessionTeam(away);
        // Gives 25 for the right touchline and -25 for the left.
        const float inField = x - 10.0f * Engine::Mathf::Sign(x);
        EXPECT_EQ(lineout->GetPlayerPosition(RefOf(homeHalf)), Engine::Vector2(inField, -3.0f)) << x;
        EXPECT_EQ(lineout->GetPlayerPosition(RefOf(awayHalf)), Engine::Vector2(inField, 3.0f)) << x;
        // Home must have the ball again before the next pass builds its lineout, as the slot sign
        // is fixed at construction.
        match->SetPossessionTeam(home);
    }
}

TEST_F(LineoutTest, ChosenGroupJumpsForRealAndIsWrittenLast) {
    Build();
    lineout->SignalTacticalDecision(RefOf(home), L::Medium);
    BreakdownTeam* const side = lineout->PossessionSide();
    // Medium owns slots 3 to 5, which read 16, 17, 18. Slots 3 and 5 are shared with the fake
    // groups, and would show 34 and 32 if Medium were written first.
    EXPECT_EQ(Roles(side), (std::vector<int>{3, 32, 33, 16, 17, 18, 33, 34}));
    // Two shared lifters with the same delay show that the chosen group's draw also replaced the
    // fake groups' delays.
    EXPECT_FLOAT_EQ(At(side, 3).DelayBeforeAction, At(side, 5).DelayBeforeAction);
    // The delays are random, so only their range is checked: 1 to 3 s for the real jump, at most
    // 1.5 s for the fake. Slot 1 belongs to the Short group alone, so it keeps a fake delay.
    EXPECT_GE(At(side, 4).DelayBeforeAction, 1.0f);
    EXPECT_LE(At(side, 4).DelayBeforeAction, 3.0f);
    EXPECT_LE(At(side, 1).DelayBeforeAction, 1.5f);
    EXPECT_EQ(Roles(lineout->NonPossessionSide())[4], 33);  // the other side's roles are its own
}

TEST_F(LineoutTest, WinnerFollowsTheThrowingSidesDecision) {
    struct Case {
        L possession;
        L defence;
        L actual;
        bool throwingSideWins;
    };
    // In the second case neither side chose Medium, yet the defenders win: the throwing side loses
    // whenever the length is not its own.
    for (const Case& c : {Case{L::Long, L::Short, L::Long, true}, Case{L::Short, L::Short, L::Medium, false}}) {
        Build();
        // The recorder outlives each Build, so the first case's messages must not count towards
        // the second.
        messages.clear();
        lineout->SignalTacticalDecision(RefOf(home), c.possession);
        lineout->SignalTacticalDecision(RefOf(away), c.defence);
        lineout->SetActualLength(c.actual);
        EXPECT_EQ(lineout->WinningTeam, RefOf(c.throwingSideWins ? home : away));
        EXPECT_EQ(CountOf("LineoutLosePossession"), c.throwingSideWins ? 0 : 1);
    }
}

TEST_F(LineoutTest, LosePossessionIsSentOnlyWhenTheDefendersBecomeTheWinner) {
    Build();
    lineout->SignalTacticalDecision(RefOf(home), L::Short);
    lineout->SignalTacticalDecision(RefOf(away), L::Long);
    // Home chose Short, so this is the first loss and sends the message. The next two calls
    // resolve again with the defenders still the winner and send nothing.
    lineout->SetActualLength(L::Medium);
    lineout->SignalTacticalDecision(RefOf(away), L::Short);
    lineout->SetActualLength(L::Long);
    EXPECT_EQ(CountOf("LineoutLosePossession"), 1);
    ASSERT_EQ(messages.size(), 1u);
    // The message is sent by the side that lost the ball, not by the new winner.
    EXPECT_EQ(messages[0].ReferenceTeam, home);
    // Matches home's decision and hands the win back, which makes the next mismatch a fresh loss.
    lineout->SetActualLength(L::Short);
    EXPECT_EQ(lineout->WinningTeam, RefOf(home));
    lineout->SetActualLength(L::Long);
    EXPECT_EQ(CountOf("LineoutLosePossession"), 2);  // lost again after being won back
}

TEST_F(LineoutTest, ActualLengthBeforeTheDecisionsWaits) {
    Build();
    lineout->SetActualLength(L::Long);
    EXPECT_FALSE(lineout->WinningTeam);
    LineoutEntryPoint* front = nullptr;
    LineoutEntryPoint* catcher = nullptr;
    LineoutEntryPoint* back = nullptr;
    lineout->GetWinningCatcherGroupEntryPoints(front, catcher, back);
    // With a length but no winner the lookup falls to the defenders. Long starts at slot 5, so its
    // catcher is slot 6.
    EXPECT_EQ(catcher, &At(lineout->NonPossessionSide(), 6));
    lineout->SignalTacticalDecision(RefOf(home), L::Long);
    // One decision is not enough, even though it already equals the actual length.
    EXPECT_FALSE(lineout->WinningTeam);
    lineout->SignalTacticalDecision(RefOf(away), L::Short);
    EXPECT_EQ(lineout->WinningTeam, RefOf(home));
    // Once the winner is known, the same length gives slot 6 of the throwing side instead.
    EXPECT_EQ(lineout->WinningCatcher(), lineout->PossessionSide()->GetAllocatedPlayer(6));
}

TEST_F(LineoutTest, NegativeSlackDelaysEveryoneButTheThrower) {
    Build();
    lineout->SignalTacticalDecision(RefOf(home), L::Short);
    lineout->SignalTacticalDecision(RefOf(away), L::Short);
    lineout->SetActualLength(L::Short);
    std::vector<float> before;
    // Stores both sides in one list: indexes 0 to 7 are the throwing side, 8 to 15 the defenders.
    for (BreakdownTeam* const side : {lineout->PossessionSide(), lineout->NonPossessionSide()}) {
        for (int i = 0; i < 8; ++i) before.push_back(At(side, i).DelayBeforeAction);
    }
    // Slot 2 is the catcher of the Short group, which the throwing side has just won with.
    const float catcherDelay = At(lineout->PossessionSide(), 2).DelayBeforeAction;
    // Built from the random delay so that the slack is fixed: d + 0 - (d + 0.4) = -0.4.
    lineout->AdjustDelays(catcherDelay + 0.4f, 0.0f, 0.0f);  // slack -0.4 s
    EXPECT_FLOAT_EQ(At(lineout->PossessionSide(), 0).DelayBeforeAction, before[0]);
    // Starts at 1 to pass over the thrower, while index 8, the defenders' slot 0, is included and
    // must be delayed too.
    for (int i = 1; i < 16; ++i) {
        BreakdownTeam* const side = i < 8 ? lineout->PossessionSide() : lineout->NonPossessionSide();
        EXPECT_NEAR(At(side, i % 8).DelayBeforeAction, before[static_cast<size_t>(i)] + 0.4f, 1e-5f) << i;
    }
}

TEST_F(LineoutTest, PositiveSlackDelaysTheThrow) {
    Build();
    lineout->SignalTacticalDecision(RefOf(home), L::Long);
    lineout->SignalTacticalDecision(RefOf(away), L::Short);
    lineout->SetActualLength(L::Long);
    const float catcherDelay = At(lineout->PossessionSide(), 6).DelayBeforeAction;
    lineout->AdjustDelays(0.5f, 1.0f, 0.8f);
    // The ball needs 0.5 + 1.0 = 1.5 s and the catch adds 0.8 s to the catcher's delay. A real
    // delay of at least 1 s leaves a slack of 0.3 s or more, so the thrower's branch is taken.
    EXPECT_NEAR(lineout->ThrowerEntryPoint()->DelayBeforeAction, catcherDelay + 0.8f - 1.5f, 1e-5f);
}

TEST_F(LineoutTest, ThrowPhaseAloneActivates) {
    Build();
    lineout->SignalTeamReady(RefOf(home), Lineout::Phase::PrepareThrow);
    // Only home has reported, and away is still at Arrive, so the shared phase does not move.
    EXPECT_EQ(lineout->CurrentPhase, Lineout::Phase::Arrive);
    // Throw needs no agreement: away alone moves the phase, though home is at PrepareThrow.
    lineout->SignalTeamReady(RefOf(away), Lineout::Phase::Throw);
    EXPECT_EQ(lineout->CurrentPhase, Lineout::Phase::Throw);
    const Engine::Vector2 before = lineout->CurrentPosition;
    // Reporting the phase does not activate the lineout by itself; the update does. The mark must
    // stay where it was.
    lineout->Update(0.02f);
    EXPECT_TRUE(lineout->Active());
    EXPECT_EQ(lineout->CurrentPosition, before);
}

}  // namespace
}  // namespace RugbyBase::Testing

namespace RugbyBase::Testing {
namespace {

TEST_F(LineoutTest, PlayerTasksReadTheSlotsThroughTheirView) {
    Build();
    // Calls go through the interface, so the test covers the overrides that player tasks use.
    ILineoutRoles& roles = *lineout;
    LineoutEntryPointView view;
    ASSERT_TRUE(roles.GetThrowerEntryPoint(view));
    EXPECT_EQ(view.Role, 3);
    EXPECT_EQ(view.Player, lineout->PossessionSide()->GetAllocatedPlayer(0));
    // All slots are filled, but without an actual length there is no group to choose a catcher
    // from.
    EXPECT_FALSE(roles.GetWinningCatcher(view));
    lineout->SignalTacticalDecision(RefOf(home), L::Short);
    lineout->SignalTacticalDecision(RefOf(away), L::Long);
    lineout->SetActualLength(L::Short);
    ASSERT_TRUE(roles.GetWinningCatcher(view));
    // 17 is Real (16) plus Catcher (1). Home chose the length that was thrown, so the view shows
    // slot 2 of its own side.
    EXPECT_EQ(view.Role, 17);
    EXPECT_EQ(view.Player, lineout->PossessionSide()->GetAllocatedPlayer(2));
    EXPECT_FLOAT_EQ(view.DelayBeforeAction, At(lineout->PossessionSide(), 2).DelayBeforeAction);
}

}  // namespace
}  // namespace RugbyBase::Testing
