// The shared breakdown rules, shown on the kinds that exercise each: allocation limits and
// fullness, slot assignment, far and near lists, places, events and messages, the held ball.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "team_tactics/BreakdownTestSupport.h"
#include "team_tactics/Maul.h"
#include "team_tactics/Ruck.h"
#include "team_tactics/Scrum.h"

namespace RugbyBase::Testing {
namespace {

// Adds nothing to the fixture but the suite's name. Each test gets a fresh match, so no allocation
// carries over. Home starts in possession and attacks +y, so its slots lie at negative y and
// away's at positive y.
class BreakdownCoreTest : public BreakdownFixture {};

// The side takes one player more than it has slots, yet fullness compares for equality, so the
// answer goes from true at four to false at five. A caller must not read a false answer as room
// for another player.
TEST_F(BreakdownCoreTest, RuckSideTakesFiveAndIsFullOnlyAtExactCounts) {
    Ruck ruck(*match);
    std::vector<Player*> players;
    for (int i = 0; i < 6; ++i) players.push_back(MakePlayer(home, {0.0f, -20.0f}));
    for (int i = 0; i < 4; ++i) EXPECT_TRUE(ruck.AllocatePlayerToBreakdown(RefOf(players[i])));
    EXPECT_TRUE(ruck.IsFull(RefOf(home)));  // 4 slots, no half-back
    EXPECT_TRUE(ruck.AllocatePlayerToBreakdown(RefOf(players[4])));
    EXPECT_FALSE(ruck.IsFull(RefOf(home)));  // 5 ordinary players is not full: an equality test
    EXPECT_FALSE(ruck.AllocatePlayerToBreakdown(RefOf(players[5])));
    // This puts everyone 0.45 m from slot 0, well inside the far distance of 3.5, so the distance
    // check offers every listed player a slot and only the number of slots can leave the fifth
    // without one.
    for (Player* const player : players) MoveTo(player, {0.0f, -1.0f});
    ruck.CheckPlayerDistances();
    for (int i = 0; i < 4; ++i) EXPECT_EQ(ruck.GetPlayerIndex(RefOf(players[i])), i);
    EXPECT_EQ(ruck.GetPlayerIndex(RefOf(players[4])), -1);  // the fifth never gets a slot
}

TEST_F(BreakdownCoreTest, RuckWithHalfBackIsFullAtFive) {
    Ruck ruck(*match);
    for (int i = 0; i < 4; ++i) ruck.AllocatePlayerToBreakdown(RefOf(MakePlayer(home, {0.0f, -20.0f})));
    EXPECT_TRUE(ruck.IsFull(RefOf(home)));
    EXPECT_TRUE(ruck.AllocateHalfBack(RefOf(MakePlayer(home, {0.0f, -20.0f}))));
    // The half-back raises the count that means full from four to five. Five players with a
    // half-back are full, while five ordinary players are not.
    EXPECT_TRUE(ruck.IsFull(RefOf(home)));
    EXPECT_FALSE(ruck.AllocateHalfBack(RefOf(MakePlayer(home, {0.0f, -20.0f}))));  // one half-back a side
}

TEST_F(BreakdownCoreTest, ReallocatingAnAllocatedPlayerKeepsOnePlace) {
    Scrum scrum(*match, {0.0f, 0.0f});
    Player* const first = MakePlayer(home, {0.0f, 0.0f});
    Player* const second = MakePlayer(home, {0.0f, 0.0f});
    EXPECT_TRUE(scrum.AllocatePlayerToBreakdown(RefOf(first)));
    // Allocating a listed player again reports success but adds no entry. The second player
    // therefore lands at index 1, and index 2 answers with an empty reference.
    EXPECT_TRUE(scrum.AllocatePlayerToBreakdown(RefOf(first)));
    EXPECT_TRUE(scrum.AllocatePlayerToBreakdown(RefOf(second)));
    EXPECT_EQ(scrum.GetAllocatedPlayer(RefOf(home), 1), RefOf(second));
    EXPECT_EQ(scrum.GetAllocatedPlayer(RefOf(home), 2), Engine::Ref<Player>());
    EXPECT_FALSE(scrum.AllocateHalfBack(RefOf(first)));  // already in a slot: no second place as half-back
}

// The players' per-tick involvement checks keep their answer while the world's count of
// involvement changes stands, so every step that changes an answer must advance the count.
TEST_F(BreakdownCoreTest, EveryChangeOfWhoIsInvolvedAdvancesTheChangeCount) {
    // Released before the count is read, so that whatever the release does to the count cannot
    // pass for the effect of building the maul.
    match->PotentialFutureBreakdown.reset();
    // The pointer stays valid for reading the live count, while the local count below is a
    // snapshot that has to be taken again before each step.
    const uint64_t* const changes = IBreakdownInvolvement::Changes();
    uint64_t count = *changes;
    Maul maul(*match);
    EXPECT_NE(*changes, count);  // a breakdown built at a breakdown's old address is news too
    Player* const support = MakePlayer(home, {0.0f, -1.0f});
    Player* const carrier = MakePlayer(home, {0.0f, 0.0f});
    Player* const halfBack = MakePlayer(home, {0.0f, -3.0f});
    Player* const opponent = MakePlayer(away, {0.0f, 1.0f});
    Player* const probes[] = {support, carrier, halfBack, opponent};
    const auto answers = [&] {
        std::vector<bool> involved;
        for (Player* const p : probes) involved.push_back(maul.IsPlayerInvolvedInBreakdown(RefOf(p)));
        return involved;
    };
    struct Step {
        const char* name;
        std::function<void()> run;
    };
    // The order matters, because every step has to flip at least one answer. The first four bring
    // the probes in one by one, the renewal drops all four, and the last brings back the opponent
    // alone, now on the side in possession.
    const Step steps[] = {
        {"support", [&] { maul.AllocatePlayerToBreakdown(RefOf(support)); }},
        {"fixed carrier", [&] { maul.AllocateFixedPlayerToBreakdown(RefOf(carrier)); }},
        {"half-back", [&] { maul.AllocateHalfBack(RefOf(halfBack)); }},
        {"opponent", [&] { maul.AllocatePlayerToBreakdown(RefOf(opponent)); }},
        {"renewed for the other side", [&] {
             // Possession has to change before the renewal, which rebuilds the sides from the
             // match's current possession.
             match->SetPossessionTeam(away);
             maul.Renew();
         }},
        {"opponent again", [&] { maul.AllocatePlayerToBreakdown(RefOf(opponent)); }},
    };
    int changedAnswers = 0;
    for (const Step& step : steps) {
        const std::vector<bool> before = answers();
        count = *changes;
        step.run();
        // The rule runs one way only: a changed answer must advance the count, but a step that
        // changes no answer may leave it alone or advance it.
        if (answers() == before) continue;
        ++changedAnswers;
        EXPECT_NE(*changes, count) << step.name;
    }
    // Guards the skip in the loop. If a step stopped changing answers, its check would be passed
    // over silently, and this total would fall below six.
    EXPECT_EQ(changedAnswers, 6);
}

TEST_F(BreakdownCoreTest, PreserveOrderSlotIsTheListPosition) {
    Scrum scrum(*match, {0.0f, 0.0f});
    std::vector<Player*> players;
    for (int i = 0; i < 3; ++i) {
        // Thirty metres out, no player would earn a slot by distance, so the slots below come only
        // from the direct calls.
        players.push_back(MakePlayer(home, {30.0f, 30.0f}));
        scrum.AllocatePlayerToBreakdown(RefOf(players.back()));
    }
    BreakdownTeam& side = *scrum.PossessionSide();
    EXPECT_EQ(side.AllocateEntryPoint(RefOf(players[2])), 2);  // slots 0 and 1 still empty
    // Asking again returns the slot already held and does not take another.
    EXPECT_EQ(side.AllocateEntryPoint(RefOf(players[2])), 2);
    // Where the third allocated player will stand before he holds his slot.
    EXPECT_EQ(scrum.GetPlayerPosition(RefOf(players[1])), Engine::Vector2(0.0f, -0.4f));
}

TEST_F(BreakdownCoreTest, HalfBackAllocatedFirstShiftsTheSlots) {
    Scrum scrum(*match, {0.0f, 0.0f});
    Player* const halfBack = MakePlayer(home, {30.0f, 30.0f});
    Player* const prop = MakePlayer(home, {30.0f, 30.0f});
    scrum.AllocateHalfBack(RefOf(halfBack));
    scrum.AllocatePlayerToBreakdown(RefOf(prop));
    // The half-back occupies position 0 of the player list though he takes no slot there. The prop
    // is at list position 1, and a scrum uses that position as the slot number, so slot 0 stays
    // empty.
    EXPECT_EQ(scrum.PossessionSide()->AllocateEntryPoint(RefOf(prop)), 1);
}

TEST_F(BreakdownCoreTest, MaulReservesSlotZeroForTheFixedPlayer) {
    match->PotentialFutureBreakdown.reset();
    Maul maul(*match);
    Player* const support = MakePlayer(home, {0.0f, -1.0f});
    Player* const carrier = MakePlayer(home, {0.0f, 0.0f});
    // The support player is allocated before the carrier on purpose: handing out slots by arrival
    // alone would give him slot 0.
    maul.AllocatePlayerToBreakdown(RefOf(support));
    maul.AllocateFixedPlayerToBreakdown(RefOf(carrier));
    maul.CheckPlayerDistances();
    EXPECT_EQ(maul.GetPlayerIndex(RefOf(support)), 1);
    EXPECT_EQ(maul.GetPlayerIndex(RefOf(carrier)), 0);
    // The reserved slot faces -y, against home's direction of attack, so the carrier has his back
    // to the opposition.
    EXPECT_EQ(maul.GetPlayerFacing(RefOf(carrier)), Engine::Vector2(0.0f, -1.0f));
}

// The place and facing given together are the two given apart, for every kind of player:
// half-back, slotted, listed without a slot yet, not listed, and of the other side.
TEST_F(BreakdownCoreTest, PlaceTogetherIsPositionAndFacingApart) {
    match->PotentialFutureBreakdown.reset();
    Ruck ruck(*match);
    Maul maul(*match);
    // Placed off the origin so that the two look-ups would disagree if only one of them added the
    // breakdown's position.
    Scrum scrum(*match, {1.0f, 2.0f});
    ContestedBreakdown* const kinds[] = {&ruck, &maul, &scrum};
    for (ContestedBreakdown* const breakdown : kinds) {
        Player* const halfBack = MakePlayer(home, {30.0f, 30.0f});
        Player* const slotted = MakePlayer(home, {30.0f, 30.0f});
        Player* const waiting = MakePlayer(home, {30.0f, 30.0f});
        Player* const outside = MakePlayer(home, {30.0f, 30.0f});
        Player* const opponent = MakePlayer(away, {30.0f, 30.0f});
        Player* const opponentHalfBack = MakePlayer(away, {30.0f, 30.0f});
        breakdown->AllocateHalfBack(RefOf(halfBack));
        breakdown->AllocateHalfBack(RefOf(opponentHalfBack));
        breakdown->AllocatePlayerToBreakdown(RefOf(waiting));
        breakdown->AllocatePlayerToBreakdown(RefOf(slotted));
        breakdown->AllocatePlayerToBreakdown(RefOf(opponent));
        // Slots are requested directly and no distance check runs, which leaves the waiting player
        // listed without one. That keeps the case of a place foretold from the list apart from the
        // case of a slot held.
        breakdown->PossessionSide()->AllocateEntryPoint(RefOf(slotted));
        breakdown->NonPossessionSide()->AllocateEntryPoint(RefOf(opponent));
        for (Player* const player : {halfBack, slotted, waiting, outside, opponent, opponentHalfBack}) {
            const Breakdown::PlayerPlace place = breakdown->GetPlayerPlace(RefOf(player));
            // The three kinds share these checks, so the breakdown's own text is added to tell
            // which one failed.
            EXPECT_EQ(place.Position, breakdown->GetPlayerPosition(RefOf(player))) << breakdown->ToString();
            EXPECT_EQ(place.Facing, breakdown->GetPlayerFacing(RefOf(player))) << breakdown->ToString();
        }
    }
}

// From slot 0 the players are 3.35 m and 3.55 m away, either side of the 3.5 limit. Measured from
// the ruck's centre they would be 3.9 m and 4.1 m away, and neither would count.
TEST_F(BreakdownCoreTest, FarTestMeasuresAgainstSlotZero) {
    Ruck ruck(*match);  // slot 0 at (0, -0.55)
    Player* const inside = MakePlayer(home, {0.0f, -3.9f});
    Player* const outside = MakePlayer(home, {0.0f, -4.1f});
    ruck.AllocatePlayerToBreakdown(RefOf(inside));
    ruck.AllocatePlayerToBreakdown(RefOf(outside));
    ruck.CheckPlayerDistances();
    // The far list holds players who have come within the far distance, not those beyond it.
    EXPECT_EQ(ruck.PossessionSide()->FarPlayerCount(), 1);
    EXPECT_EQ(ruck.GetPlayerIndex(RefOf(inside)), 0);  // coming within far distance gives the slot
    EXPECT_EQ(ruck.GetPlayerIndex(RefOf(outside)), -1);
    EXPECT_FALSE(ruck.IsPlayerNear(RefOf(inside)));  // 3.35 m from its slot
}

TEST_F(BreakdownCoreTest, NearIsStrictAndListsOnlyGrow) {
    Ruck ruck(*match);
    // Stands 0.3 m behind slot 0, the near distance itself, which does not count as near. The
    // later move to -0.6 leaves 0.05 m, which does.
    Player* const player = MakePlayer(home, {0.0f, -0.55f - 0.3f});
    ruck.AllocatePlayerToBreakdown(RefOf(player));
    ruck.CheckPlayerDistances();
    EXPECT_FALSE(ruck.IsPlayerNear(RefOf(player)));  // exactly the near distance
    MoveTo(player, {0.0f, -0.6f});
    ruck.CheckPlayerDistances();
    EXPECT_TRUE(ruck.IsPlayerNear(RefOf(player)));
    MoveTo(player, {0.0f, -10.0f});
    ruck.CheckPlayerDistances();
    EXPECT_TRUE(ruck.IsPlayerNear(RefOf(player)));
    // One near player is enough to engage the breakdown, even with no opponent allocated and the
    // player himself now ten metres off.
    EXPECT_TRUE(ruck.BreakdownEngaged());
}

TEST_F(BreakdownCoreTest, HalfBackStandsBehindTheRearmostSlot) {
    Ruck ruck(*match);
    Player* const homeHalf = MakePlayer(home, {20.0f, 20.0f});
    Player* const awayHalf = MakePlayer(away, {20.0f, 20.0f});
    ruck.AllocateHalfBack(RefOf(homeHalf));
    ruck.AllocateHalfBack(RefOf(awayHalf));
    // No slot occupied: hind leg 0.
    EXPECT_EQ(ruck.GetPlayerPosition(RefOf(homeHalf)), Engine::Vector2(0.0f, -0.7f));
    // For the side without possession the 0.7 m gap is mirrored to positive y, and the interlock
    // shifts the place across by -0.2.
    EXPECT_EQ(ruck.GetPlayerPosition(RefOf(awayHalf)), Engine::Vector2(-0.2f, 0.7f));
    EXPECT_EQ(ruck.GetPlayerFacing(RefOf(awayHalf)), Engine::Vector2(0.0f, -1.0f));
    Player* const back = MakePlayer(away, {0.0f, 1.25f});
    Player* const front = MakePlayer(away, {0.0f, 0.55f});
    ruck.AllocatePlayerToBreakdown(RefOf(front));
    ruck.AllocatePlayerToBreakdown(RefOf(back));
    // Engaging hands out the slot at once, without a distance check, so the order of these two
    // calls decides who gets slot 0.
    ruck.EnsureEngagingPlayer(RefOf(front));  // slot 0, mirrored to (0, 0.55)
    ruck.EnsureEngagingPlayer(RefOf(back));   // slot 1, mirrored to (0.4, 0.75)
    EXPECT_EQ(ruck.GetPlayerPosition(RefOf(back)), Engine::Vector2(0.4f - 0.2f, 0.75f));
    EXPECT_FLOAT_EQ(ruck.NonPossessionSide()->HindLegOffset(), 0.75f);
    // Only the y of the rearmost occupied slot counts: 0.75 + 0.7 = 1.45. That slot's x of 0.4 is
    // ignored, and the half-back keeps just the interlock shift.
    EXPECT_EQ(ruck.GetPlayerPosition(RefOf(awayHalf)), Engine::Vector2(-0.2f, 0.75f + 0.7f));
}

TEST_F(BreakdownCoreTest, MessagesAreBoundedByTheFarCount) {
    Ruck ruck(*match);
    std::vector<Player*> players;
    // Four players are allocated, but only the first two are within 3.5 m of slot 0, at 0.45 m and
    // 1.45 m, so only they may be messaged.
    for (const float y : {-1.0f, -2.0f, -20.0f, -20.0f}) {
        players.push_back(MakePlayer(home, {0.0f, y}));
        ruck.AllocatePlayerToBreakdown(RefOf(players.back()));
    }
    ruck.CheckPlayerDistances();
    ruck.InvokeMessageOnPlayers(RefOf(home), "RuckWinPlayer", false);
    // Asserted, not merely expected, because the lines below index into the list.
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_EQ(messages[0].ReferencePlayer, players[0]);
    EXPECT_EQ(messages[1].ReferencePlayer, players[1]);
}

TEST_F(BreakdownCoreTest, EngagersEachGetTheirOwnPlacedClone) {
    Ruck ruck(*match);
    Player* const attacker = MakePlayer(home, {0.0f, -0.55f});
    Player* const defender = MakePlayer(away, {-0.2f, 0.55f});
    for (Player* const player : {attacker, defender}) {
        GiveEventSlots(player);
        ruck.AllocatePlayerToBreakdown(RefOf(player));
        ruck.EnsureEngagingPlayer(RefOf(player));
    }
    // The event carries a name but no place. Each engaged player receives a copy filled with his
    // own position and facing, so one shared record could not serve both.
    const PlayerBehavior::BaseEvent event("ExitRuck");
    ruck.FireEventOnEngagers(event);
    const auto attackerEvent = AIOf(attacker).CurrentEventRecord();
    const auto defenderEvent = AIOf(defender).CurrentEventRecord();
    ASSERT_TRUE(attackerEvent && defenderEvent);
    EXPECT_NE(attackerEvent, defenderEvent);
    EXPECT_EQ(attackerEvent->EventName, "ExitRuck");
    EXPECT_EQ(*attackerEvent->ReferencePosition, Engine::Vector2(0.0f, -0.55f));
    // Slot 0 mirrored to y 0.55, then shifted by the interlock of -0.2 in x.
    EXPECT_EQ(*defenderEvent->ReferencePosition, Engine::Vector2(-0.2f, 0.55f));
    EXPECT_EQ(*defenderEvent->ReferenceDirection, Engine::Vector2(0.0f, -1.0f));
}

TEST_F(BreakdownCoreTest, WinningBlocksEntryOnlyOnARuck) {
    Ruck ruck(*match);
    // On a ruck a decided winner closes entry to both sides: the losers' ordinary player and the
    // winners' own half-back are refused alike. The maul below still admits a loser.
    ruck.WinningTeam = home;
    EXPECT_FALSE(ruck.AllocatePlayerToBreakdown(RefOf(MakePlayer(away, {0.0f, 0.0f}))));
    EXPECT_FALSE(ruck.AllocateHalfBack(RefOf(MakePlayer(home, {0.0f, 0.0f}))));
    Maul maul(*match);
    maul.WinningTeam = home;
    EXPECT_TRUE(maul.AllocatePlayerToBreakdown(RefOf(MakePlayer(away, {0.0f, 0.0f}))));
}

TEST_F(BreakdownCoreTest, MissingPlayerIsRefusedAndAnswersNone) {
    Ruck ruck(*match);
    EXPECT_FALSE(ruck.AllocatePlayerToBreakdown({}));
    EXPECT_FALSE(ruck.AllocateHalfBack({}));
    EXPECT_FALSE(ruck.AllocateFixedPlayerToBreakdown({}));
    EXPECT_EQ(ruck.GetPlayerIndex({}), -1);
    // An index outside the list, negative included, answers with an empty reference.
    EXPECT_EQ(ruck.GetAllocatedPlayer(RefOf(home), -1), Engine::Ref<Player>());
    EXPECT_FALSE(ruck.IsPlayerInvolvedInBreakdown({}));
}

TEST_F(BreakdownCoreTest, FrozenBallIsHeldAtTheScrumUntilTaken) {
    Scrum scrum(*match, {5.0f, 10.0f});
    scrum.FreezeBallWithBreakdown();
    EXPECT_EQ(ball->EffectivePitchPosition(), Engine::Vector2(5.0f, 9.0f));  // one metre toward home's own goal
    scrum.CurrentPosition = {5.0f, 12.0f};
    // Updating places the held ball again from the current position, so it follows the scrum: 12 -
    // 1 = 11.
    scrum.Update(0.02f);
    EXPECT_EQ(ball->EffectivePitchPosition(), Engine::Vector2(5.0f, 11.0f));
}

}  // namespace
}  // namespace RugbyBase::Testing
