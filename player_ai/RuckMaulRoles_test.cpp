/*
 * Drives the ruck and maul tasks by hand, calling their start, update and trigger methods in place
 * of a behaviour tree. A fake breakdown stands in the match's current or potential future place,
 * and the tasks find it there through the match they are bound to. The fake records whom the tasks
 * register and hands back a preset speed and slot, so the checks read either its records, the
 * player's motion and possession, or the event the target received. State changes between calls
 * are deliberate: several cases depend on what was in place when a task started and what replaced
 * it afterwards.
 */
#include "player_ai/RuckMaulRoles.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "match/Breakdown.h"
#include "player_ai/PlayerSkillsTestSupport.h"
#include "player_ai/RuckMaulRolesServices.h"
#include "player_ai/TeamTacticsServices.h"
#include "players/PlayerMotion.h"

namespace RugbyBase::PlayerBehavior {
namespace {

// A breakdown of one kind at a fixed spot, recording who engages.
class TestBreakdown final : public Breakdown, public IBreakdownEngagement, public IBreakdownInvolvement {
public:
    explicit TestBreakdown(const Kind kind) : _kind(kind) {}
    Kind GetKind() const override { return _kind; }
    bool Active() const override { return true; }
    void SetActive(bool) override {}
    void Update(float) override {}
    float CurrentSpeed() const override { return Speed; }
    // Follows the engaged list alone, so a breakdown with only a half-back registered still counts
    // as not engaged.
    bool BreakdownEngaged() const override { return !Engaged.empty(); }
    Engine::Vector2 GetPlayerPosition(const PlayerRef&) const override { return Slot; }
    Engine::Vector2 GetPlayerFacing(const PlayerRef&) const override { return {0.0f, 1.0f}; }
    PlayerRef GetAllocatedHalfBack(const TeamRef&) const override { return HalfBack; }
    PlayerRef GetAllocatedPlayer(const TeamRef&, int32_t) const override { return {}; }
    // Near and involved are the same thing in this fake; no distance is measured.
    bool IsPlayerNear(const PlayerRef& player) const override { return IsPlayerInvolvedInBreakdown(player); }
    bool IsFullyNear(const TeamRef&) const override { return false; }
    void FreezeBallWithBreakdown() override {}
    void EnsureEngagingPlayer(const PlayerRef& player) override { Engage(player); }
    // Kept apart from the engaged list: registering as half-back does not make a player involved,
    // and a second registration replaces the first.
    void EnsureEngagingHalfBack(const PlayerRef& player) override { HalfBack = player; }
    bool IsPlayerInvolvedInBreakdown(const PlayerRef& player) const override {
        for (const auto& engaged : Engaged) {
            if (engaged == player) return true;
        }
        return false;
    }

    // Who it involves changes as a breakdown's does: counted in the world's involvement changes.
    void Engage(const Engine::Ref<Player>& player) {
        // Duplicates are not filtered, so the size of the list counts calls and a task that
        // engaged the same player twice would show up in the size checks.
        Engaged.push_back(player);
        // A reader that keeps its answer between ticks needs this count to notice that the list
        // has changed.
        ++*ChangeCounter();
    }
    void Release() {
        Engaged.clear();
        ++*ChangeCounter();
    }

    float Speed = 0.0f;
    Engine::Vector2 Slot;
    std::vector<Engine::Ref<Player>> Engaged;
    Engine::Ref<Player> HalfBack;

private:
    Kind _kind;
};

class RuckMaulRolesTest : public Testing::PlayerSkillsFixture {
protected:
    // Puts a new breakdown in the chosen place, dropping the match's share of whatever stood
    // there. The match and the caller then share ownership, so a caller who wants the match's
    // share to be the last must reset his own pointer.
    std::shared_ptr<TestBreakdown> Prepare(const Breakdown::Kind kind, const bool current) {
        auto breakdown = std::make_shared<TestBreakdown>(kind);
        (current ? match->CurrentBreakdown : match->PotentialFutureBreakdown) = breakdown;
        return breakdown;
    }
    // Works for tasks that have both a Match and a Player field; the event task names a
    // TargetPlayer instead and is bound field by field.
    template <class T>
    void BindMatch(T& task, Player* player) {
        task.Match = Engine::Ref<Match>(match);
        task.Player = PlayerRef(player);
    }
};

TEST_F(RuckMaulRolesTest, HookBlendsTowardTheMaulsSpeedReachingItAfterOneSecond) {
    Player* const player = MakePlayer(home, {0.0f, 0.0f});
    auto maul = Prepare(Breakdown::Kind::Maul, false);
    maul->Speed = 1.2f;
    // Engaged before the hook starts, so the hook has a breakdown involving him from its first
    // moment.
    maul->Engage(Engine::Ref<Player>(player));
    HookOntoBreakdown task;
    BindMatch(task, player);
    task.OnStart();
    EXPECT_TRUE(player->PlayerMotion->MaintainCurrentVelocity);
    task.Step(0.25f);
    // Strength has grown to 0.25, and from a standing start 0.25 of 1.2 is 0.3.
    EXPECT_NEAR(player->PlayerMotion->CurrentPitchVelocity().y, 0.3f, 1e-4f);  // a quarter of the way
    task.Step(0.75f);
    // The two steps add up to one second, so the strength is 1 and the full 1.2 is taken on.
    EXPECT_NEAR(player->PlayerMotion->CurrentPitchVelocity().y, 1.2f, 1e-4f);
    // The local pointer still keeps the maul alive, so letting go has to come from the match no
    // longer naming it, not from the object being destroyed.
    match->PotentialFutureBreakdown.reset();  // the maul is gone: let go
    task.Step(0.1f);
    EXPECT_FALSE(player->PlayerMotion->MaintainCurrentVelocity);
}

// A hook started before its breakdown takes the first it meets and keeps to that one: another
// in its place is let go of, even once the first is gone from everywhere but the hook.
TEST_F(RuckMaulRolesTest, HookTakesTheFirstBreakdownItMeetsAndLetsGoOfAnyOther) {
    Player* const player = MakePlayer(home, {0.0f, 0.0f});
    match->TransitionToState(Match::MatchState::Maul);
    HookOntoBreakdown task;
    BindMatch(task, player);
    task.OnStart();  // no breakdown yet
    auto first = Prepare(Breakdown::Kind::Maul, true);
    first->Speed = 2.0f;
    // A weak pointer watches the lifetime without adding an owner, which lets the later checks
    // tell whether the hook holds a share.
    const std::weak_ptr<TestBreakdown> held = first;
    first.reset();  // the match's share is the only one left
    // One whole second at once brings the strength straight to 1, so the speed matches the
    // breakdown's 2.0 without a partial blend.
    task.Step(1.0f);
    EXPECT_NEAR(player->PlayerMotion->CurrentPitchVelocity().y, 2.0f, 1e-4f);
    EXPECT_TRUE(player->PlayerMotion->MaintainCurrentVelocity);
    auto second = Prepare(Breakdown::Kind::Maul, true);  // the first now lives in the hook alone
    ASSERT_FALSE(held.expired());
    second->Speed = 5.0f;
    task.Step(1.0f);
    // Still the first one's speed: had the hook switched over, this would read 5.0.
    EXPECT_NEAR(player->PlayerMotion->CurrentPitchVelocity().y, 2.0f, 1e-4f);
    EXPECT_FALSE(player->PlayerMotion->MaintainCurrentVelocity);
    // Ending the task must give up the hook's share, the last one left, or the old breakdown would
    // live as long as the task object.
    task.OnEnd();
    EXPECT_TRUE(held.expired());
}

TEST_F(RuckMaulRolesTest, MaulEngageBindsTheCarrierOrASupporterOfAHeldCarrierOnly) {
    Player* const carrier = MakePlayer(home, {0.0f, 0.0f});
    Player* const supporter = MakePlayer(home, {1.0f, -1.0f});
    // The carrier needs a tree of his own because an event is fired at his AI further down.
    Testing::GiveTree(carrier);
    Hold(carrier);
    auto maul = Prepare(Breakdown::Kind::Maul, false);  // prepared before the maul is declared

    MaulEngageTask free;
    BindMatch(free, supporter);
    free.OnStart();
    // The refusal shows in the update, and the engaged count checked at the end proves that this
    // attempt registered nobody.
    EXPECT_EQ(free.OnUpdate(), BT::TaskStatus::Failure);  // the carrier runs free

    MaulEngageTask own;
    BindMatch(own, carrier);
    own.OnStart();
    EXPECT_FALSE(own.DontEngage());

    // This event is what turns the free carrier into a held one; the same supporter who was
    // refused above is now accepted.
    AIOf(carrier).FireEvent(std::make_shared<BaseEvent>("StandingTackled"));
    MaulEngageTask support;
    BindMatch(support, supporter);
    support.OnStart();
    EXPECT_FALSE(support.DontEngage());
    // The carrier came first and the supporter second, so index 1 is the supporter.
    ASSERT_EQ(maul->Engaged.size(), 2u);
    EXPECT_EQ(maul->Engaged[1].Get(), supporter);
}

TEST_F(RuckMaulRolesTest, ARuckEngageWithoutARuckBeginsNothing) {
    Player* const player = MakePlayer(home, {0.0f, 0.0f});
    // A current breakdown of the wrong kind is a stronger case than none at all: the task has to
    // check the kind before registering anyone.
    auto maul = Prepare(Breakdown::Kind::Maul, true);
    RuckEngageTask task;
    BindMatch(task, player);
    task.OnStart();
    EXPECT_EQ(task.OnUpdate(), BT::TaskStatus::Success);
    EXPECT_TRUE(maul->Engaged.empty());
    auto ruck = Prepare(Breakdown::Kind::Ruck, true);
    // The same task object is started again, so it must look the breakdown up afresh on each start
    // rather than keep the earlier result.
    task.OnStart();
    EXPECT_EQ(ruck->Engaged.size(), 1u);
}

TEST_F(RuckMaulRolesTest, TheHalfBackRegistersAndTheConditionFollowsTheBreakdownState) {
    Player* const player = MakePlayer(home, {0.0f, 0.0f});
    auto ruck = Prepare(Breakdown::Kind::Ruck, true);
    RuckEngageHalfBackTask halfBack;
    BindMatch(halfBack, player);
    halfBack.OnStart();
    EXPECT_EQ(ruck->HalfBack.Get(), player);

    // Needed even though he is already the half-back, since the fake does not count the half-back
    // among the involved.
    ruck->Engage(Engine::Ref<Player>(player));
    PlayerIsInBreakdown condition;
    BindMatch(condition, player);
    // He is engaged, yet the match state is not a breakdown state, and that alone makes the
    // condition fail.
    EXPECT_EQ(condition.OnUpdate(), BT::TaskStatus::Failure);  // open play
    match->TransitionToState(Match::MatchState::Ruck);
    EXPECT_EQ(condition.OnUpdate(), BT::TaskStatus::Success);
    // The condition keeps its answer between ticks; whatever the breakdown changes, or a new one
    // in its place, is what it answers next.
    ruck->Release();
    EXPECT_EQ(condition.OnUpdate(), BT::TaskStatus::Failure);
    auto next = Prepare(Breakdown::Kind::Ruck, true);
    next->Engage(Engine::Ref<Player>(player));
    EXPECT_EQ(condition.OnUpdate(), BT::TaskStatus::Success);
    // Puts the emptied ruck back without any Engage or Release call, so the answer must also
    // depend on which breakdown is in place, not just on the change count.
    match->CurrentBreakdown = ruck;
    EXPECT_EQ(condition.OnUpdate(), BT::TaskStatus::Failure);
}

// The half-back stoops for the ball at the back of the ruck; a restart set up before his hands
// reach it (a penalty, the ball gone dead) has the ball, and he stops short of it.
TEST_F(RuckMaulRolesTest, ARuckPickupTakesTheBallUnlessARestartWasSetUpSinceItBegan) {
    // Both passes share one match and one ball, so each has to leave the ball loose and the state
    // in open play for the next.
    for (const bool restart : {false, true}) {
        SCOPED_TRACE(restart ? "restart set up" : "ruck goes on");
        match->TransitionToState(Match::MatchState::Ruck);
        Player* const halfBack = MakeActingPlayer(home, {0.0f, -1.0f});
        auto event = std::make_shared<BaseEvent>("RuckPickup");
        event->ReferenceBall = Engine::Ref<Ball>(ball);
        RuckPickupBallTask task;
        Bind(task, halfBack, event);
        task.OnStart();
        ASSERT_EQ(task.OnUpdate(), BT::TaskStatus::Running);
        // Set up after the first update, so the task has already begun its action when the restart
        // arrives.
        if (restart) match->SetupRestartOfPlayState(Match::MatchState::Penalty, {0.0f, 5.0f}, away);
        EXPECT_EQ(task.OnUpdate(), restart ? BT::TaskStatus::Success : BT::TaskStatus::Running);
        // Fired in both passes, even after the task has reported success, to show that a late
        // trigger cannot take the ball once a restart is set up.
        task.OnAnimationTrigger();
        EXPECT_EQ(halfBack->PlayerInPossession(), !restart);
        EXPECT_EQ(task.Possession.Value(), !restart);
        // Frees the ball for the next pass, whose newly made half-back must find it unheld.
        if (halfBack->PlayerInPossession()) halfBack->PlayerPossession->DepossessBall();
        match->TransitionToState(Match::MatchState::OpenPlay);
    }
}

TEST_F(RuckMaulRolesTest, ABreakdownEventCarriesTheTargetsSlotAndTheBallsHolder) {
    Player* const carrier = MakePlayer(home, {0.0f, 0.0f});
    Player* const target = MakePlayer(home, {3.0f, -2.0f});
    // The event is read back from the target's AI, so the target needs a tree to receive it.
    Testing::GiveTree(target);
    Hold(carrier);
    auto ruck = Prepare(Breakdown::Kind::Ruck, true);
    ruck->Slot = {1.0f, -1.5f};
    FireBreakdownEventOnPlayer task;
    task.Match = Engine::Ref<Match>(match);
    task.TargetPlayer = PlayerRef(target);
    task.EventValues.EventName = "EnterRuck";
    task.OnStart();
    task.OnUpdate();
    const std::shared_ptr<BaseEvent> event = AIOf(target).CurrentEventRecord();
    ASSERT_NE(event, nullptr);
    EXPECT_EQ(event->EventName, "EnterRuck");
    // The reference player is the one holding the ball, not the target the event was sent to.
    EXPECT_EQ(event->ReferencePlayer.Get(), carrier);
    ASSERT_TRUE(event->ReferencePosition);
    // The slot's 1.0 differs from the target's own x of 3.0, so this tells the breakdown's place
    // from the player's position.
    EXPECT_FLOAT_EQ(event->ReferencePosition->x, 1.0f);
}

}  // namespace
}  // namespace RugbyBase::PlayerBehavior
