/*
 * Checks tackles from both sides by binding single behavior tasks to a tackler and a carrier and
 * calling their hooks by hand. Each fixture test sets up the match state and the ball's holder,
 * starts a task, then reads what came out: the current event on either AI, messages raised by the
 * tackler, the possession links or the tally. The tackler's tasks take an event that refers to the
 * carrier, and the carrier's tasks one that refers to a grabber. The struggle must start before
 * the down or breakaway task, because it fills the grabber list those two report to.
 */
#include "player_ai/Tackling.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "engine/Loop.h"
#include "match/StatisticsTally.h"
#include "player_ai/PlayerSkillsTestSupport.h"
#include "player_ai/TackledPlayer.h"
#include "test_support/AllocationCounter.h"

namespace RugbyBase::PlayerBehavior {
namespace {

constexpr float kInf = std::numeric_limits<float>::infinity();

TEST(TacklePrioritiesTest, FiniteNonNegativeAndSummingToOne) {
    struct Case {
        float ability, success, fail;
    };
    // An ability above 1 counts as 1 and a negative one as 0, so 1.3 expects 1 and 0, and -0.2
    // expects 0 and 1. Negative infinity and NaN expect 0 for both priorities, so the pair sums to
    // one only for finite abilities.
    const Case cases[] = {{0.8f, 0.8f, 0.2f}, {0.0f, 0.0f, 1.0f},  {-kInf, 0.0f, 0.0f},
                          {1.3f, 1.0f, 0.0f}, {-0.2f, 0.0f, 1.0f}, {std::nanf(""), 0.0f, 0.0f}};
    for (const Case& c : cases) {
        EXPECT_NEAR(TacklePriorities::Success(c.ability), c.success, 1e-6f) << c.ability;
        EXPECT_NEAR(TacklePriorities::Fail(c.ability), c.fail, 1e-6f) << c.ability;
    }
}

TEST(StruggleRulesTest, WeightPowerDecidesOutrightOnlyWhenFarApart) {
    const StandingTackleLimits limits;  // breakaway +30, down -10
    // The first power minus the second is what counts: 90 - 55 = 35 is past +30, 50 - 62 = -12 is
    // past -10, and 60 - 55 = 5 lies between the limits and stays a draw.
    EXPECT_EQ(StruggleRules::Decide(90.0f, 55.0f, limits), StruggleRules::Outcome::Breakaway);
    EXPECT_EQ(StruggleRules::Decide(50.0f, 62.0f, limits), StruggleRules::Outcome::Down);
    EXPECT_EQ(StruggleRules::Decide(60.0f, 55.0f, limits), StruggleRules::Outcome::Draw);
}

class TacklingTest : public Testing::PlayerSkillsFixture {
protected:
    void SetUp() override {
        PlayerSkillsFixture::SetUp();
        // The tackler stands one unit from the carrier and faces him, so the pair is in place for
        // a tackle before any test moves something.
        tackler = MakeActingPlayer(away, {0.0f, 1.0f}, {0.0f, -1.0f});
        carrier = MakeActingPlayer(home, {0.0f, 0.0f});
        Testing::GiveTree(tackler);
        Testing::GiveTree(carrier);
    }
    // The event is shared with the task it is bound to, so a test that keeps the pointer can
    // change the reference player later and the task sees the change at its next update.
    std::shared_ptr<BaseEvent> On(Player* reference, const char* name = "Tackle") const {
        auto event = std::make_shared<BaseEvent>(name);
        event->ReferencePlayer = Engine::Ref<Player>(reference);
        return event;
    }
    // Starts the dive's or the grab's outcome task against the carrier.
    template <class DiveOutcome, class GrabOutcome>
    void StartOutcome(const bool dive) const {
        // The task lives only inside its branch, so callers judge it by what it leaves on the
        // players, the match or the tally.
        if (dive) {
            DiveOutcome outcome;
            Bind(outcome, tackler, On(carrier));
            outcome.OnStart();
        } else {
            GrabOutcome outcome;
            Bind(outcome, tackler, On(carrier));
            outcome.OnStart();
        }
    }
    Player* tackler = nullptr;
    Player* carrier = nullptr;
};

TEST_F(TacklingTest, AGrabOfADownedCarrierReportsSuccessToTheTackler) {
    AIOf(carrier).SetIsDowned(true);
    StandingTackleGrabFailTask fail;
    Bind(fail, tackler, On(carrier));
    // The fail outcome has full priority against a downed carrier. The success task run below
    // still tells the tackler he succeeded, but posts nothing to the carrier.
    EXPECT_EQ(fail.GetPriority(), 1.0f);
    StandingTackleGrabSuccessTask success;
    Bind(success, tackler, On(carrier));
    success.OnStart();
    EXPECT_TRUE(AIOf(tackler).IsEventActive("StandingTackleSuccess"));
    EXPECT_EQ(AIOf(carrier).GetCurrentEvent(), std::nullopt);
}

TEST_F(TacklingTest, AGrabTellsTheCarrierHeIsHeld) {
    // The carrier needs the ball here: in open play a grab of a carrier without it posts no event.
    Hold(carrier);
    StandingTackleGrabSuccessTask success;
    Bind(success, tackler, On(carrier));
    success.OnStart();
    EXPECT_TRUE(AIOf(carrier).IsEventActive("StandingTackled"));
    // The record names the tackler, which is how the carrier's struggle learns whom to list as a
    // grabber.
    EXPECT_EQ(AIOf(carrier).CurrentEventRecord()->ReferencePlayer.Get(), tackler);
}

TEST_F(TacklingTest, ADiveSuccessInARuckPostsNothing) {
    match->TransitionToState(Match::MatchState::Ruck);
    DiveTackleSuccessTask success;
    Bind(success, tackler, On(carrier));
    int messages = 0;
    // The listener goes on before the task starts, since a message raised inside OnStart would
    // otherwise be missed.
    tackler->OnPlayerMessage.AddListener([&](const MessagePtr&) { ++messages; });
    success.OnStart();
    EXPECT_EQ(AIOf(carrier).GetCurrentEvent(), std::nullopt);
    EXPECT_EQ(messages, 0);
}

// A carrier who let the ball go (a pass, a kick) before the tackle reached him is not tackled:
// no tackle message, so the laws make no ruck with the ball in the air.
TEST_F(TacklingTest, ATackleOfACarrierWhoPassedTellsNobody) {
    match->TransitionToState(Match::MatchState::OpenPlay);
    int messages = 0;
    tackler->OnPlayerMessage.AddListener([&](const MessagePtr&) { ++messages; });
    // Both kinds of tackle share one counter that is checked after the loop, so neither may add a
    // message.
    for (const bool dive : {true, false}) {
        StartOutcome<DiveTackleSuccessTask, StandingTackleGrabSuccessTask>(dive);
        EXPECT_EQ(AIOf(carrier).GetCurrentEvent(), std::nullopt) << (dive ? "dive" : "grab");
        EXPECT_EQ(AIOf(tackler).GetCurrentEvent(), std::nullopt) << (dive ? "dive" : "grab");
    }
    EXPECT_EQ(messages, 0);
}

// The tackled carrier lets go at the tackle itself, so the laws find the ball on the ground at
// their next ruck call whether his tree runs before or after the tackler's.
TEST_F(TacklingTest, ADiveSuccessInOpenPlayMakesTheCarrierLetGoAtOnce) {
    match->TransitionToState(Match::MatchState::OpenPlay);
    Hold(carrier);
    DiveTackleSuccessTask success;
    Bind(success, tackler, On(carrier));
    success.OnStart();
    EXPECT_TRUE(AIOf(carrier).IsEventActive("DiveTackled"));
    // Possession is recorded on the player and on the ball, and both links must be cleared.
    EXPECT_FALSE(carrier->PlayerPossession->PossessionBall());
    EXPECT_FALSE(ball->PossessionPlayer());
}

TEST_F(TacklingTest, ADiveSuccessAtARestartLeavesTheBallInTheCarriersHands) {
    // The same dive as in open play, but at a penalty restart the ball must stay with its holder.
    match->SetupRestartOfPlayState(Match::MatchState::Penalty, {0.0f, 0.0f}, Engine::Ref<Team>(home));
    Hold(carrier);
    DiveTackleSuccessTask success;
    Bind(success, tackler, On(carrier));
    success.OnStart();
    EXPECT_EQ(ball->PossessionPlayer().Get(), carrier);
}

TEST_F(TacklingTest, ADiveWithoutATargetBeginsAndLeavesTheBallEmpty) {
    DiveTackleTask task;
    const auto event = std::make_shared<BaseEvent>("DiveTackle");
    Bind(task, tackler, event);
    task.OnStart();
    EXPECT_TRUE(task.Action()->IsActionActive());
    EXPECT_FALSE(event->ReferenceBall);
}

TEST_F(TacklingTest, AGrabWithoutATargetSucceedsAtOnce) {
    StandingTackleGrabTask task;
    Bind(task, tackler, std::make_shared<BaseEvent>("StandingTackle"));
    task.OnStart();
    // With no reference player the very first update returns Success, so the task never sits
    // running without a target.
    EXPECT_EQ(task.OnUpdate(), BT::TaskStatus::Success);
}

TEST_F(TacklingTest, TheStruggleListsEveryNewGrabberAndASecondOneBringsHimDown) {
    Player* const second = MakePlayer(away, {1.0f, 1.0f});
    Testing::GiveTree(second);
    const auto event = On(tackler, "StandingTackled");
    StandingTackledStruggleTask task;
    Bind(task, carrier, event);
    task.OnStart();
    // One grabber leaves the struggle undecided, so the task keeps running.
    EXPECT_EQ(task.OnUpdate(), BT::TaskStatus::Running);
    // The action is looked up by name and type, and the list inside it is read only after the null
    // check.
    auto* const grabbed = carrier->PlayerStateManager->GetAction<StandingTackledGrabbedAction>("Standing Tackled Grabbed");
    ASSERT_NE(grabbed, nullptr);
    ASSERT_EQ(grabbed->GrabbingPlayers.size(), 1u);
    // This changes the event the task already holds, as a second grab would. The first grabber
    // must stay in the list although the event no longer names him.
    event->ReferencePlayer = Engine::Ref<Player>(second);
    EXPECT_EQ(task.OnUpdate(), BT::TaskStatus::Failure);  // two grabbers: down at once
    ASSERT_EQ(grabbed->GrabbingPlayers.size(), 2u);

    StandingTackledDownTask down;
    Bind(down, carrier, event);
    down.OnStart();
    // The event now names only the second player, so the first can be told only from the grabber
    // list the struggle filled.
    EXPECT_TRUE(AIOf(tackler).IsEventActive("StandingTackleSuccess"));
    EXPECT_TRUE(AIOf(second).IsEventActive("StandingTackleSuccess"));
}

// A carrier's first struggle lists its grabbers, and going down tells them, without allocating:
// the list has room from set-up and each grabber is told in a record of its own made then.
TEST_F(TacklingTest, AFirstStruggleAndItsOutcomeAllocateNothing) {
    if (!::Testing::CountsAllocations()) GTEST_SKIP() << "allocations are not counted under AddressSanitizer";
    Player* const second = MakePlayer(away, {1.0f, 1.0f});
    Testing::GiveTree(second);
    const auto event = On(tackler, "StandingTackled");
    StandingTackledStruggleTask struggle;
    // Both tasks are bound before the counter is read, which keeps the cost of setting them up out
    // of the measured span.
    Bind(struggle, carrier, event);
    StandingTackledDownTask down;
    Bind(down, carrier, event);
    const long before = ::Testing::Allocations();
    struggle.OnStart();
    event->ReferencePlayer = Engine::Ref<Player>(second);
    // The status is kept and checked after the allocation count, so that the test's own checks do
    // not fall inside the measured span.
    const BT::TaskStatus status = struggle.OnUpdate();
    down.OnStart();
    EXPECT_EQ(::Testing::Allocations() - before, 0);
    EXPECT_EQ(status, BT::TaskStatus::Failure);
    EXPECT_TRUE(AIOf(tackler).IsEventActive("StandingTackleSuccess"));
    EXPECT_TRUE(AIOf(second).IsEventActive("StandingTackleSuccess"));
}

TEST_F(TacklingTest, GoingDownIntoAMaulTellsNobody) {
    StandingTackledStruggleTask struggle;
    Bind(struggle, carrier, On(tackler, "StandingTackled"));
    struggle.OnStart();
    StandingTackledDownTask down;
    // The tackler is on the grabber list by now, and it is the EnterMaul event that keeps the down
    // task silent.
    Bind(down, carrier, On(tackler, "EnterMaul"));
    down.OnStart();
    EXPECT_EQ(AIOf(tackler).GetCurrentEvent(), std::nullopt);
}

TEST_F(TacklingTest, ABreakawayTellsEachGrabberItsTackleFailed) {
    StandingTackledStruggleTask struggle;
    Bind(struggle, carrier, On(tackler, "StandingTackled"));
    struggle.OnStart();
    StandingTackledBreakawayTask breakaway;
    Bind(breakaway, carrier, On(tackler, "StandingTackled"));
    breakaway.OnStart();
    EXPECT_TRUE(AIOf(tackler).IsEventActive("StandingTackleFail"));
}

// Every grabber told the carrier went down made a tackle, as the statistics count an assisted
// tackle: the first one's message makes the ruck, the others' arrive in it and still count.
// In a maul the carrier was not brought down: no tackle.
TEST_F(TacklingTest, EachGrabberOfADownedCarrierTellsHisTackleButNotInAMaul) {
    struct Case {
        Match::MatchState state;
        int messages;
    };
    const Case cases[] = {{Match::MatchState::OpenPlay, 1}, {Match::MatchState::Ruck, 1}, {Match::MatchState::Maul, 0}};
    for (const Case& c : cases) {
        match->TransitionToState(c.state);
        int messages = 0;
        // The listener captures this round's counter by reference, so it has to be removed before
        // the round ends and the counter goes out of scope.
        const auto token = tackler->OnPlayerMessage.AddListener([&](const MessagePtr& message) {
            if (message->MessageName == "StandingTackleSuccess") ++messages;
        });
        StandingTackleSuccessTask success;
        Bind(success, tackler, On(carrier, "StandingTackleSuccess"));
        success.OnStart();
        tackler->OnPlayerMessage.RemoveListener(token);
        EXPECT_EQ(messages, c.messages) << static_cast<int>(c.state);
    }
}

// A dive or grab that fails counts one missed tackle for the tackler's side, unless the
// carrier was already down or play is at a breakdown.
TEST_F(TacklingTest, AFailedTackleIsAMissedTackleOnlyInOpenPlay) {
    MatchTally* const tally = match->GetGameObject()->AddComponent<MatchTally>();
    // Without this frame the tally would not have started and the misses below would go uncounted.
    Engine::Loop::RunFrame(0.1f);  // the tally has started
    // The tally is kept by side, so the tackler's side is worked out from his team instead of
    // being assumed.
    const bool tacklerIsHome = tackler->Team == home;
    struct Case {
        const char* what;
        bool dive, carrierDown, inRuck;
        int32_t missed;
    };
    const Case cases[] = {{"dive", true, false, false, 1},
                          {"grab", false, false, false, 1},
                          {"grab of a downed carrier", false, true, false, 0},
                          {"dive at a ruck", true, false, true, 0}};
    for (const Case& c : cases) {
        // Counts carry over from one row to the next, so each row compares with the count just
        // before it.
        const int32_t before = tally->GetCount(tacklerIsHome, TallyFigure::MissedTackle);
        // The flag is set in both directions on each round, so the downed carrier of the third row
        // is up again for the fourth.
        AIOf(carrier).SetIsDowned(c.carrierDown);
        match->TransitionToState(c.inRuck ? Match::MatchState::Ruck : Match::MatchState::OpenPlay);
        StartOutcome<DiveTackleFailTask, StandingTackleGrabFailTask>(c.dive);
        EXPECT_EQ(tally->GetCount(tacklerIsHome, TallyFigure::MissedTackle) - before, c.missed) << c.what;
        EXPECT_EQ(tally->GetCount(!tacklerIsHome, TallyFigure::MissedTackle), 0) << c.what;
    }
}

}  // namespace
}  // namespace RugbyBase::PlayerBehavior
