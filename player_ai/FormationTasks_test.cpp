// Formation following, tracking and support on small fixtures, and the in-formation decision.
#include "player_ai/FormationTasks.h"

#include <gtest/gtest.h>

#include <functional>

#include "player_ai/PlayerAITestSupport.h"
#include "player_ai/TeamTacticsServices.h"

namespace RugbyBase::Testing {
namespace {

using BT::TaskStatus;
using Engine::Vector2;
using PlayerBehavior::BaseEvent;

// Binds tasks to fixture players and builds ball events, so that each test sets only what it is
// about.
class FormationTasksTest : public PlayerAIFixture {
protected:
    // Works for any task with these five fields. The event is not among them, so tests that need
    // one set it afterwards and then call OnStart themselves.
    template <class T>
    void Bind(T& task, Player* player) {
        task.Player = PlayerBehavior::SharedPlayer(Engine::Ref<Player>(player));
        task.MovementController = PlayerBehavior::SharedPlayerMovementController(
            Engine::Ref<PlayerMovementController>(&ControllerOf(player)));
        task.Urgency = 0.6f;
        task.FacingUrgency = 0.5f;
        task.Range = 1.0f;
        task.OnAwake();
    }
    // The event has a ball but no ReferenceDirection, which is enough for tracking; support fails
    // until the test adds the offset.
    std::shared_ptr<BaseEvent> BallEvent(const char* name) const {
        auto event = std::make_shared<BaseEvent>(name);
        event->ReferenceBall = ball;
        return event;
    }
};

TEST_F(FormationTasksTest, FollowFormationSlowsLaterTheFasterOurCarrierRunsUpField) {
    struct Case {
        const char* name;
        bool ownCarrier;
        Vector2 carrierVelocity;
        float slowFactor;
    };
    // The away side heads towards negative y, so a negative y velocity is up-field. At 1.5 m/s the
    // factor is 2 - 1.5 = 0.5, exactly the floor; at 7 m/s the raw value of -5 is clamped to the
    // same 0.5.
    const Case cases[] = {
        {"opponents hold the ball", false, {0.0f, 0.0f}, 6.0f},
        {"carrier standing", true, {0.0f, 0.0f}, 2.0f},
        {"carrier running across", true, {6.0f, 0.0f}, 2.0f},
        {"carrier running up-field at 1.5 m/s", true, {0.0f, -1.5f}, 0.5f},
        {"carrier running up-field fast", true, {0.0f, -7.0f}, 0.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets a fresh world. The framework also calls SetUp before the body and
        // TearDown after it, so both have to bear being called again.
        SetUp();
        Player* const follower = MakePlayer(away, {0.0f, 0.0f});
        Player* const carrier = MakePlayer(c.ownCarrier ? away : home, {0.0f, 5.0f});
        carrier->PlayerMotion->SetCurrentPitchVelocity(c.carrierVelocity);
        GiveBall(carrier);
        AIOf(follower).FormationPosition = {10.0f, 20.0f};
        PlayerBehavior::FollowFormation task;
        Bind(task, follower);
        EXPECT_EQ(task.OnUpdate(), TaskStatus::Running);
        const PlayerMovementController& controller = ControllerOf(follower);
        EXPECT_FLOAT_EQ(controller.SlowFactor(), c.slowFactor);
        EXPECT_EQ(controller.TargetPosition(), Vector2(-10.0f, -20.0f));  // the away side's slot
        EXPECT_EQ(controller.TargetFacing(), Vector2(0.0f, -1.0f));
        TearDown();
    }
}

// The same task is switched from restart to open play. The restart call passes no facing urgency
// and the controller reports 0; the second update brings back the 0.5 set in Bind.
TEST_F(FormationTasksTest, FollowFormationAtARestartOnlyFacesUpFieldOnArrival) {
    Player* const follower = MakePlayer(home, {0.0f, 0.0f});
    PlayerBehavior::FollowFormation task;
    task.IsRestart = true;
    Bind(task, follower);
    task.OnUpdate();
    EXPECT_FLOAT_EQ(ControllerOf(follower).FacingUrgency(), 0.0f);
    task.IsRestart = false;
    task.OnUpdate();
    EXPECT_FLOAT_EQ(ControllerOf(follower).FacingUrgency(), 0.5f);
}

TEST_F(FormationTasksTest, TrackPlayerShadowsTheBallOnTheFormationLine) {
    Player* const tracker = MakePlayer(home, {0.0f, 0.0f});
    AIOf(tracker).FormationPosition = {3.0f, -15.0f};
    // The ball's x of 10 and x velocity of -5 give 10 - 5 x 0.3 = 8.5. Its 20 m along the pitch
    // must not show in the target, whose y stays at the slot's -15.
    LaunchBall({10.0f, 0.5f, 20.0f}, {-5.0f, 0.0f, 0.0f}, Ball::Mode::Loose);
    PlayerBehavior::TrackPlayer task;
    Bind(task, tracker);
    task.Event = PlayerBehavior::SharedBaseEvent(BallEvent("TrackPlayer"));
    task.OnStart();
    EXPECT_EQ(task.OnUpdate(), TaskStatus::Running);
    EXPECT_NEAR(ControllerOf(tracker).TargetPosition().x, 8.5f, 1e-4f);
    EXPECT_FLOAT_EQ(ControllerOf(tracker).TargetPosition().y, -15.0f);
    EXPECT_FLOAT_EQ(ControllerOf(tracker).SlowFactor(), 6.0f);

    // This event exists but carries no ball, so OnStart leaves the task without one and the first
    // update fails.
    PlayerBehavior::TrackPlayer noBall;
    Bind(noBall, tracker);
    noBall.Event = PlayerBehavior::SharedBaseEvent(std::make_shared<BaseEvent>("TrackPlayer"));
    noBall.OnStart();
    EXPECT_EQ(noBall.OnUpdate(), TaskStatus::Failure);
}

TEST_F(FormationTasksTest, SupportPlayerStaysInsideTheTouchLine) {
    Player* const supporter = MakePlayer(home, {0.0f, 0.0f});
    PlaceBall({30.0f, 0.1f, 0.0f});
    auto event = BallEvent("SupportPlayer");
    event->ReferenceDirection = Vector2(4.0f, -2.0f);  // support point 1 m inside the touch line
    PlayerBehavior::SupportPlayer task;
    // The wider margin puts the limit at 35 - 2 = 33, inside the support point's x of 34. With the
    // default margin of 1 the limit would be 34 and the clamp would change nothing.
    task.TouchAvoidRange = 2.0f;
    Bind(task, supporter);
    task.Event = PlayerBehavior::SharedBaseEvent(event);
    task.OnStart();
    EXPECT_EQ(task.OnUpdate(), TaskStatus::Running);
    EXPECT_NEAR(ControllerOf(supporter).TargetPosition().x, 33.0f, 1e-4f);
    // Only x is clamped; y is the ball's 0 plus the offset's -2 on the home heading.
    EXPECT_NEAR(ControllerOf(supporter).TargetPosition().y, -2.0f, 1e-4f);
}

TEST_F(FormationTasksTest, SupportPlayerSettlesWithinThreeMetresOnEitherHeading) {
    for (const float h : {1.0f, -1.0f}) {
        SCOPED_TRACE(h);
        struct Case {
            float distance;
            float slowFactor;
        };
        // 2.9 and 3.0 lie on either side of the threshold, and 3.0 itself already counts as far.
        for (const Case c : {Case{2.9f, 3.0f}, Case{3.0f, 1.0f}, Case{8.0f, 1.0f}}) {
            SetUp();
            Team* const team = h > 0.0f ? home : away;
            PlaceBall({0.0f, 0.1f, 0.0f});
            // The support point lies 5 m behind the ball in the side's frame.
            const Vector2 supportPoint = Vector2(0.0f, -5.0f) * h;
            // Shifting the supporter sideways from the support point makes its distance to that
            // point exactly the case's value on both headings.
            Player* const supporter = MakePlayer(team, supportPoint + Vector2(c.distance, 0.0f));
            auto event = BallEvent("SupportPlayer");
            // The offset is given in the side's frame and is the same for both sides; the task
            // turns it by the heading, giving (0, 5) on the pitch for the away side.
            event->ReferenceDirection = Vector2(0.0f, -5.0f);
            PlayerBehavior::SupportPlayer task;
            Bind(task, supporter);
            task.Event = PlayerBehavior::SharedBaseEvent(event);
            task.OnStart();
            task.OnUpdate();
            EXPECT_FLOAT_EQ(ControllerOf(supporter).SlowFactor(), c.slowFactor) << c.distance;
            EXPECT_EQ(ControllerOf(supporter).TargetPosition(), supportPoint);
            TearDown();
        }
    }
}

// A breakdown that involves the players it lists, and counts how often it is asked. A change of
// the list is counted in the world's involvement changes, as every breakdown counts its own.
class ListedBreakdown : public Breakdown, public IBreakdownInvolvement {
public:
    // Change this through Involve and Clear. An edit made directly would not move the counter, and
    // a loop that remembers an answer would go on using it.
    std::vector<Engine::Ref<Player>> involved;
    // Mutable because the question that counts itself is a const method.
    mutable int asks = 0;
    void Involve(Player* const player) {
        involved.emplace_back(player);
        ++*ChangeCounter();
    }
    void Clear() {
        involved.clear();
        ++*ChangeCounter();
    }
    Kind GetKind() const override { return Kind::Ruck; }
    bool Active() const override { return true; }
    void SetActive(bool) override {}
    void Update(float) override {}
    float CurrentSpeed() const override { return 0.0f; }
    bool BreakdownEngaged() const override { return true; }
    Vector2 GetPlayerPosition(const PlayerRef&) const override { return {}; }
    Vector2 GetPlayerFacing(const PlayerRef&) const override { return {0, 1}; }
    PlayerRef GetAllocatedHalfBack(const TeamRef&) const override { return {}; }
    PlayerRef GetAllocatedPlayer(const TeamRef&, int32_t) const override { return {}; }
    bool IsPlayerNear(const PlayerRef&) const override { return false; }
    bool IsFullyNear(const TeamRef&) const override { return false; }
    void FreezeBallWithBreakdown() override {}
    bool IsPlayerInvolvedInBreakdown(const PlayerRef& player) const override {
        ++asks;
        for (const auto& p : involved) {
            if (p == player) return true;
        }
        return false;
    }
};

// A formation loop for the player in the match, controlled by nobody.
void SetUpLoop(PlayerBehavior::FormationControlLoop& loop, Player* const player, Match* const match) {
    loop.Match = PlayerBehavior::SharedMatch(Engine::Ref<Match>(match));
    loop.Player = PlayerBehavior::SharedPlayer(Engine::Ref<Player>(player));
    loop.UserControlled = false;
    loop.AIControlled = false;
}

// One loop and one player go through all the steps in order, and each step starts from the flag
// and match state that the one before it left.
TEST_F(FormationTasksTest, FormationControlLoopDecidesWhoHoldsASlot) {
    Player* const player = MakePlayer(home, {0.0f, 0.0f});
    PlayerAI& ai = AIOf(player);
    PlayerBehavior::FormationControlLoop loop;
    SetUpLoop(loop, player, match);

    match->TransitionToState(Match::MatchState::OpenPlay);
    // Starting from false proves that the update itself sets the flag.
    ai.InFormation = false;
    EXPECT_EQ(loop.OnUpdate(), TaskStatus::Running);
    EXPECT_TRUE(ai.InFormation);
    loop.AIControlled.SetValue(true);
    loop.OnUpdate();
    EXPECT_FALSE(ai.InFormation);  // the controlled player never holds a slot

    // With control released, an ordinary tick would set the flag to true. That it stays false
    // below shows that the stopped state returned before writing.
    loop.AIControlled.SetValue(false);
    match->TransitionToState(Match::MatchState::Stopped);
    loop.OnUpdate();
    EXPECT_FALSE(ai.InFormation);  // stopped: unchanged

    match->SetupRestartOfPlayState(Match::MatchState::Penalty, Vector2::zero, Engine::Ref<Team>(home));
    // If the match were in another state, the next check would not exercise the penalty rule, so
    // the test stops here.
    ASSERT_EQ(match->State(), Match::MatchState::Penalty);
    loop.OnUpdate();
    EXPECT_FALSE(ai.InFormation);  // no animator manager: cannot act

    auto ruck = std::make_shared<ListedBreakdown>();
    ruck->Involve(player);
    match->CurrentBreakdown = ruck;
    match->TransitionToState(Match::MatchState::Ruck);
    loop.OnUpdate();
    EXPECT_FALSE(ai.InFormation);
    // Clear also moves the change counter, which makes the loop ask again and find the player
    // free.
    ruck->Clear();
    loop.OnUpdate();
    EXPECT_TRUE(ai.InFormation);
    // The list is empty by now, so being downed is the only thing that can take the player out of
    // formation.
    ai.SetIsDowned(true);
    loop.OnUpdate();
    EXPECT_FALSE(ai.InFormation);
}

// The loop asks the breakdown again only when the breakdown, the player or the world's count of
// involvement changes has moved; whatever moved, its answer is the breakdown's own.
TEST_F(FormationTasksTest, FormationControlLoopAsksTheBreakdownAgainOnlyAfterAChange) {
    Player* const player = MakePlayer(home, {0.0f, 0.0f});
    Player* const other = MakePlayer(home, {2.0f, 0.0f});
    PlayerAI& ai = AIOf(player);
    PlayerBehavior::FormationControlLoop loop;
    SetUpLoop(loop, player, match);
    // The first breakdown starts empty and the second already lists the player, so swapping them
    // changes the answer without any change to a list.
    auto ruck = std::make_shared<ListedBreakdown>();
    auto next = std::make_shared<ListedBreakdown>();
    next->Involve(player);
    match->CurrentBreakdown = ruck;
    match->TransitionToState(Match::MatchState::Ruck);

    struct Case {
        const char* step;
        std::function<void()> change;
        bool asked;  // the breakdown in play was asked again
        bool inFormation;
    };
    // The rows build on each other and cannot be reordered. The player who joins in the third row
    // is still listed when the first breakdown comes back, hence false there; only the emptied
    // sides make it true again. A swap of breakdown or player is asked about even when the counter
    // has not moved.
    const Case cases[] = {
        {"first tick", [] {}, true, true},
        {"nothing changed", [] {}, false, true},
        {"player joins", [&] { ruck->Involve(player); }, true, false},
        {"nothing changed again", [] {}, false, false},
        {"another breakdown", [&] { match->CurrentBreakdown = next; }, true, false},
        {"the first one back", [&] { match->CurrentBreakdown = ruck; }, true, false},
        {"sides emptied", [&] { ruck->Clear(); }, true, true},
        {"another player", [&] { loop.Player.SetValue(Engine::Ref<Player>(other)); }, true, true},
        {"the player back", [&] { loop.Player.SetValue(Engine::Ref<Player>(player)); }, true, true},
    };
    for (const Case& c : cases) {
        c.change();
        // Fetched after the change, which may have swapped the breakdown, so that the count
        // belongs to the one the loop is about to ask.
        auto* const current = static_cast<ListedBreakdown*>(match->CurrentBreakdown.get());
        const int asks = current->asks;
        // Both players start with the opposite of the expected flag, so a tick that wrote nothing
        // would fail the check even when the breakdown is not asked.
        ai.InFormation = !c.inFormation;
        AIOf(other).InFormation = !c.inFormation;
        loop.OnUpdate();
        EXPECT_EQ(current->asks != asks, c.asked) << c.step;
        EXPECT_EQ(AIOf(loop.Player.Value().Get()).InFormation, c.inFormation) << c.step;
    }
}

}  // namespace
}  // namespace RugbyBase::Testing
