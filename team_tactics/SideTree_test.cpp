// A headless fixture match: two full sides with the authored formations and the seed side
// tree, the ball moved by a script, the real frame loop.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/Resources.h"
#include "players/RosterSlots.h"
#include "team_tactics/TeamTacticsTestSupport.h"

namespace RugbyBase {
namespace {

using namespace Testing;

class SideTreeMatch : public TacticsFixture {
protected:
    void SetUp() override {
        TacticsFixture::SetUp();
        const auto set = Engine::Resources::Load<TeamFormationSet>("formations/Standard");
        ASSERT_TRUE(set) << set.Error();
        for (Team* const team : {home, away}) {
            const float h = team->TeamHeading.y;
            int i = 0;
            for (const PlayerPosition& slot : RosterSlots::kStartingPlaces) {
                const Engine::Vector2 at{(static_cast<float>(i % 5) - 2.0f) * 8.0f, -h * (5.0f + 6.0f * static_cast<float>(i / 5))};
                MakePlayer(team, at, slot.PositionValue, slot.SideValue);
                ++i;
            }
            SideAI(team).ApplyFormationSet(*set);
            auto* const tree = team->GetGameObject()->AddComponent<BT::BehaviorTree>();
            tree->SetEnabled(false);
            tree->SetExternalBehavior(BT::ExternalBehaviorTree::Named("TeamSide", TacticsRegistry()));
            ASSERT_TRUE(tree->GetTree()) << tree->ExternalBehavior()->Error();
            SideAI(team).BehaviorTree = tree;
        }
        ball->FreezeBall(true);
        match->SetPossessionTeam(away);  // away has kicked; home chases and defends
        match->TransitionToState(Match::MatchState::OpenPlay);
        BindSides();
        for (Team* const team : {home, away}) SideAI(team).BehaviorTree->SetEnabled(true);
    }
    BT::BehaviorTree& TreeOf(Team* team) { return *SideAI(team).BehaviorTree; }
    Player* Var(Team* team, const char* name) {
        return TreeOf(team).GetVariableValue<PlayerRef>(name).Get();
    }
    // The ball rolls by script from the middle toward the home side's left corner.
    void MoveBall(const int frames) {
        for (int f = 0; f < frames; ++f) {
            const float t = static_cast<float>(step++) * kFrame;
            PlaceBall({-4.0f * t, 0.1f, 10.0f - 6.0f * t});
            Frames(1);
        }
    }
    // Every player takes events, and the away fly-half holds the ball in open play.
    Player* AwayFlyHalfHoldsTheBall() {
        for (Team* const team : {home, away}) {
            for (const Engine::Ref<Player>& player : team->ActivePlayerList) GiveEventSlots(player.Get());
        }
        Player* const carrier = away->ActivePlayerList[9].Get();
        const Engine::LogCapture quiet;
        ball->FreezeBall(false);
        carrier->GetComponent<PlayerPossession>()->PossessBall(ball);
        return carrier;
    }
    int step = 0;
};

TEST_F(SideTreeMatch, PicksChaserTrackerAndSupportersAndHoldsFormation) {
    MoveBall(50);
    Player* const chaser = Var(home, "CurrentChaser");
    ASSERT_TRUE(chaser);
    EXPECT_EQ(chaser->Team.Get(), home);
    EXPECT_EQ(Var(home, "SupporterA"), Var(home, "PotentialChaser"));  // the same walk as the chaser pick
    EXPECT_TRUE(Var(home, "SupporterB"));
    EXPECT_NE(Var(home, "SupporterA"), Var(home, "SupporterB"));
    // The defending side's controlled player is its chaser.
    EXPECT_EQ(SideAI(home).ControlledPlayer.Get(), &AIOf(chaser));
    EXPECT_EQ(AIOf(chaser).PlayerControlMode, PlayerAI::ControlMode::AIControl);

    if (Player* const tracker = Var(home, "CurrentTracker")) {
        const float behind = ball->EffectivePitchPosition().y - tracker->PitchPosition().y;
        EXPECT_GE(behind, 0.0f);
        EXPECT_NE(tracker, chaser);
    }

    // Every home player holds a slot that follows the ball; no two share a position.
    const Engine::Vector2 b = ball->EffectivePitchPosition();
    EXPECT_EQ(ControllerOf(home).FinalSlotCount(), 15);
    for (std::size_t i = 0; i < home->ActivePlayerList.size(); ++i) {
        const Engine::Vector2 p = AIOf(home->ActivePlayerList[i].Get()).FormationPosition;
        EXPECT_LE(std::fabs(p.x), 33.0f);
        EXPECT_LT(std::fabs(p.y - b.y), 40.0f);
        for (std::size_t j = 0; j < i; ++j) {
            const Engine::Vector2 q = AIOf(home->ActivePlayerList[j].Get()).FormationPosition;
            EXPECT_GT((p - q).SqrMagnitude(), 0.01f) << i << " and " << j;
        }
    }
    const float rootY = ControllerOf(home).AdjustedFormationRoot().y;
    MoveBall(50);
    EXPECT_NE(ControllerOf(home).AdjustedFormationRoot().y, rootY);  // the shape moved with the ball
}

TEST_F(SideTreeMatch, APossessionChangeMakesTheSideForgetItsChaser) {
    MoveBall(10);
    ASSERT_TRUE(Var(home, "CurrentChaser"));
    Player* const first = Var(home, "CurrentChaser");
    ball->OnBallPossessed.Invoke(PlayerRef(away->ActivePlayerList[3].Get()));
    EXPECT_TRUE(TreeOf(home).GetVariableValue<bool>("StopChaserTracker"));
    MoveBall(1);
    EXPECT_FALSE(TreeOf(home).GetVariableValue<bool>("StopChaserTracker"));
    EXPECT_TRUE(Var(home, "CurrentChaser"));  // picked afresh in the same tick
    (void)first;
}

// Side/Attack's support role: the side in possession sends its two supporters to the carrier's
// shoulders with their support offsets and the ball. (Its state and possession tests once had no
// match or side bound, and its events no match to take the ball from, so nobody ever supported the
// carrier.)
TEST_F(SideTreeMatch, TheSideInPossessionSendsItsSupportersToTheCarrier) {
    Player* const carrier = AwayFlyHalfHoldsTheBall();
    ASSERT_EQ(ball->BallMode(), Ball::Mode::Held);
    Frames(30);  // past the side's first quarter-second attack tick

    Player* const supporterA = Var(away, "SupporterA");
    Player* const supporterB = Var(away, "SupporterB");
    ASSERT_TRUE(supporterA && supporterB);
    for (Player* const supporter : {supporterA, supporterB}) {
        EXPECT_NE(supporter, carrier);
        const auto event = AIOf(supporter).CurrentEventRecord();
        ASSERT_TRUE(event);
        EXPECT_EQ(event->EventName, "SupportPlayer");
        // SupportPlayer runs only on an offset and follows the event's ball.
        EXPECT_TRUE(event->ReferenceDirection.has_value());
        EXPECT_EQ(event->ReferenceBall.Get(), ball);
        EXPECT_EQ(event->ReferencePlayer.Get(), carrier);
    }
}

// Side/Attack's defence: once the chaser has committed, one more man (never the tracker) is sent
// into the tackle, and no third while he is in it.
TEST_F(SideTreeMatch, OneSecondTacklerJoinsTheCommittedChaser) {
    Player* const carrier = AwayFlyHalfHoldsTheBall();
    Frames(30);
    const auto tacklers = [&] {
        int count = 0;
        for (const Engine::Ref<Player>& player : home->ActivePlayerList) {
            count += AIOf(player.Get()).IsEventActive("StandingTackle") ? 1 : 0;
        }
        return count;
    };
    EXPECT_EQ(tacklers(), 0);  // nobody goes in before the chaser commits
    Player* const chaser = Var(home, "CurrentChaser");
    ASSERT_TRUE(chaser);
    auto commitment = std::make_shared<PlayerBehavior::BaseEvent>("StandingTackle");
    commitment->ReferencePlayer = carrier;
    AIOf(chaser).FireEvent(commitment);
    Frames(30);
    Player* const second = Var(home, "SecondTackler");
    ASSERT_TRUE(second);
    EXPECT_NE(second, chaser);
    EXPECT_NE(second, Var(home, "CurrentTracker"));
    EXPECT_TRUE(AIOf(second).IsEventActive("StandingTackle"));
    EXPECT_EQ(tacklers(), 2);
    Frames(60);
    EXPECT_EQ(tacklers(), 2);
    EXPECT_EQ(Var(home, "SecondTackler"), second);
}

}  // namespace
}  // namespace RugbyBase

namespace RugbyBase {
namespace {

TEST_F(SideTreeMatch, AuthoredSetUpsPlaceEveryPlayerOfAFullSide) {
    PlaceBall({0.0f, 0.1f, 0.0f});
    for (const char* setup : {"KickoffOption_01", "ReceiveKickoff_01", "NewzealandHaka", "GenericWatchingHaka",
                              "DropoutOption_01", "ReceiveDropout_01", "ConversionKicker_01", "ConversionDefence_01"}) {
        const Engine::LogCapture log;
        SideAI(away).SetFixedFormation(setup, std::string(setup) == "KickoffOption_01");
        EXPECT_TRUE(ControllerOf(away).IsFixedFormation()) << setup;
        EXPECT_FALSE(log.Contains(Engine::LogLevel::Error, std::string("ERROR!  Position not found in formation: ") + setup));
        const PlayerPositionTeamData* const data = SideAI(away).PlayerPositionData->FindTeamDataByIdentifier(setup);
        ASSERT_TRUE(data);
        for (const PlayerPositionTeamPlayerData& place : data->PlayerPositions) {
            Player* const player = away->GetActivePlayer(place.Position, place.Side);
            ASSERT_TRUE(player) << setup;
            const Engine::Vector2 at = AIOf(player).FormationPosition;
            if (std::string(setup) == "KickoffOption_01" && place.Position == Pos::FlyHalf) {
                EXPECT_FLOAT_EQ(at.y, -0.75f) << "the kicker stands just behind the ball";
            } else {
                EXPECT_FLOAT_EQ(at.x, place.PlayerPosition.x) << setup;
                EXPECT_FLOAT_EQ(at.y, place.PlayerPosition.z) << setup;
            }
            // Set-ups keep a side in its own half (side-relative z at most 0) and inside the touch lines.
            EXPECT_LE(at.y, 0.0f) << setup;
            EXPECT_LT(std::fabs(at.x), 35.0f) << setup;
        }
        SideAI(away).StopFixedFormation();
    }
}

}  // namespace
}  // namespace RugbyBase

// ---- [The side tree in the contests: two full sides on the shipped tree, the breakdown kinds]
// installed, players holding only their event slots (so the events the side posts stay where
// a player tree would read them), the players placed by hand where walking is needed.

#include "team_tactics/BreakdownTestSupport.h"
#include "team_tactics/Lineout.h"
#include "team_tactics/Scrum.h"
#include "match/Statistics.h"

namespace RugbyBase::Testing {
namespace {

using S = Match::MatchState;

class SideTreeContest : public BreakdownFixture {
protected:
    void SetUp() override {
        BreakdownFixture::SetUp();
        const auto set = Engine::Resources::Load<TeamFormationSet>("formations/Standard");
        ASSERT_TRUE(set) << set.Error();
        for (Team* const team : {home, away}) {
            const float h = team->TeamHeading.y;
            int i = 0;
            for (const PlayerPosition& slot : RosterSlots::kStartingPlaces) {
                const Engine::Vector2 at{(static_cast<float>(i % 5) - 2.0f) * 8.0f, -h * (5.0f + 6.0f * static_cast<float>(i / 5))};
                GiveEventSlots(Pusher(team, at, 100.0f, slot.PositionValue, slot.SideValue));
                ++i;
            }
            SideAI(team).ApplyFormationSet(*set);
            auto* const tree = team->GetGameObject()->AddComponent<BT::BehaviorTree>();
            tree->SetEnabled(false);
            tree->SetExternalBehavior(BT::ExternalBehaviorTree::Named("TeamSide", TacticsRegistry()));
            ASSERT_TRUE(tree->GetTree()) << tree->ExternalBehavior()->Error();
            SideAI(team).BehaviorTree = tree;
        }
        ball->FreezeBall(true);
        match->TransitionToState(S::OpenPlay);
        BindSides();
        for (Team* const team : {home, away}) SideAI(team).BehaviorTree->SetEnabled(true);
        Frames(1);
    }
    ContestedBreakdown& Current() const { return *TeamBehavior::CurrentContestedBreakdown(match); }
    static std::string EventOf(Player* player) { return AIOf(player).GetCurrentEvent().value_or(""); }
    static std::string NextEventOf(Player* player) {
        const auto record = AIOf(player).NextEventRecord();
        return record ? record->EventName : "";
    }
    // The side's players whose current event has that name.
    std::vector<Player*> WithEvent(Team* team, const std::string& name) const {
        std::vector<Player*> found;
        for (const auto& player : team->ActivePlayerList) {
            if (EventOf(player.Get()) == name) found.push_back(player.Get());
        }
        return found;
    }
    Player* At(Team* team, const Pos position, const Side side = Side::Middle) const {
        return team->GetActivePlayer(position, side);
    }
    // Stands every involved player on his place, a frame at a time.
    void HoldPlaces(const int frames) {
        for (int f = 0; f < frames; ++f) {
            for (Team* const team : {home, away}) {
                for (const auto& player : team->ActivePlayerList) {
                    if (Current().IsPlayerInvolvedInBreakdown(player)) Place(Current(), player.Get());
                }
            }
            Frames(1);
        }
    }
    Player* Var(Team* team, const char* name) const {
        return SideAI(team).BehaviorTree->GetVariableValue<PlayerRef>(name).Get();
    }
};

TEST_F(SideTreeContest, ARuckIsSupportedWonAndReleased) {
    match->TransitionToState(S::Ruck);
    Frames(130);  // three commit within 0.75 s (two by 2.5 s when the carrier is isolated)
    Player* const scrumHalf = At(home, Pos::ScrumHalf);
    EXPECT_EQ(Current().GetAllocatedHalfBack(RefOf(home)).Get(), scrumHalf);
    EXPECT_EQ(EventOf(scrumHalf), "RuckHalfBack");
    EXPECT_FALSE(Current().GetAllocatedHalfBack(RefOf(away))) << "the defenders send nobody to the back";
    const std::vector<Player*> support = WithEvent(home, "Ruck");
    EXPECT_GE(support.size(), 2u) << "the carrier's side commits three, or two when he is isolated";
    EXPECT_LE(support.size(), 3u);
    EXPECT_LE(WithEvent(away, "Ruck").size(), 2u);
    for (Player* const player : support) EXPECT_TRUE(Current().IsPlayerInvolvedInBreakdown(RefOf(player)));
    EXPECT_FALSE(Var(home, "CurrentChaser")) << "nobody chases a ball held in a ruck";
    EXPECT_FALSE(Var(away, "CurrentChaser"));

    for (Player* const player : support) Current().EnsureEngagingPlayer(RefOf(player));
    // Won, then the ball presented while the pack sets, with time for the binding and the call.
    const float presented = SideAI(home).BehaviorTree->GetVariableValue<float>("BallPresentedTime");
    Frames(static_cast<int>((presented + 1.4f) / kFrame));
    EXPECT_EQ(Current().WinningTeam.Get(), home);
    EXPECT_EQ(EventOf(scrumHalf), "RuckPickup") << "the half-back takes the ball out";
    EXPECT_EQ(AIOf(scrumHalf).CurrentEventRecord()->ReferenceBall.Get(), ball);

    match->TransitionToState(S::OpenPlay);
    Frames(2);
    for (Player* const player : support) EXPECT_EQ(EventOf(player), "RuckExit");
    for (const auto& player : away->ActivePlayerList) {
        if (Current().IsPlayerInvolvedInBreakdown(player)) {
            EXPECT_EQ(EventOf(player.Get()), "RuckExit");
        }
    }
}

// A half-back who dawdles at the base (made certain here) takes the ball out SlowToUseTime
// later than the ball is presented: long enough for the referee's call to use it.
TEST_F(SideTreeContest, ADawdlingHalfBackIsSlowToTakeTheBallOut) {
    for (Team* const team : {home, away}) {
        SideAI(team).BehaviorTree->GetVariable<float>("SlowToUseChanceAtLowest").SetValue(1.0f);
        SideAI(team).BehaviorTree->GetVariable<float>("SlowToUseChanceAtHighest").SetValue(1.0f);
    }
    match->TransitionToState(S::Ruck);
    Frames(130);
    Player* const scrumHalf = At(home, Pos::ScrumHalf);
    for (Player* const player : WithEvent(home, "Ruck")) Current().EnsureEngagingPlayer(RefOf(player));
    const float presented = SideAI(home).BehaviorTree->GetVariableValue<float>("BallPresentedTime");
    const float slow = SideAI(home).BehaviorTree->GetVariableValue<float>("SlowToUseTime");
    Frames(static_cast<int>((presented + 1.4f) / kFrame));
    EXPECT_EQ(Current().WinningTeam.Get(), home);
    EXPECT_NE(EventOf(scrumHalf), "RuckPickup") << "he is still standing over it";
    Frames(static_cast<int>(slow / kFrame));
    EXPECT_EQ(EventOf(scrumHalf), "RuckPickup");
}

TEST_F(SideTreeContest, AScrumPacksDownInSlotOrderIsSetAndWon) {
    // Whether a defending pack pulls the scrum down is drawn from the shared generator, whose
    // state depends on the tests run before this one: with no chance of it, the scrum goes
    // its full course whatever ran first (collapses have tests of their own below).
    for (Team* const team : {home, away}) {
        SideAI(team).BehaviorTree->GetVariable<float>("CollapseChanceAtLowest").SetValue(0.0f);
        SideAI(team).BehaviorTree->GetVariable<float>("CollapseChanceAtHighest").SetValue(0.0f);
    }
    match->SetupRestartOfPlayState(S::Scrum, {0.0f, 0.0f}, RefOf(home));
    Frames(1);
    const std::vector<PlayerPosition> pack = {{Pos::Prop, Side::Left},     {Pos::Hooker, Side::Middle},
                                              {Pos::Prop, Side::Right},    {Pos::Lock, Side::Left},
                                              {Pos::Lock, Side::Right},    {Pos::Flanker, Side::Left},
                                              {Pos::Flanker, Side::Right}, {Pos::Number8, Side::Middle}};
    for (Team* const team : {home, away}) {
        for (int i = 0; i < 8; ++i) {
            Player* const forward = At(team, pack[i].PositionValue, pack[i].SideValue);
            EXPECT_EQ(Current().GetAllocatedPlayer(RefOf(team), i).Get(), forward) << "slot " << i;
            EXPECT_EQ(NextEventOf(forward), "Scrum");
        }
        EXPECT_EQ(Current().GetAllocatedHalfBack(RefOf(team)).Get(), At(team, Pos::ScrumHalf));
        EXPECT_EQ(NextEventOf(At(team, Pos::ScrumHalf)), "ScrumHalfBack");
    }
    const auto& scrum = dynamic_cast<const Scrum&>(Current());
    HoldPlaces(20);
    EXPECT_TRUE(Current().IsFullyNear(RefOf(home)));
    EXPECT_EQ(scrum.CurrentPhase, Scrum::Phase::Arrive) << "the front rows set up first";
    HoldPlaces(1400);  // 28 s
    EXPECT_EQ(scrum.CurrentPhase, Scrum::Phase::Bind) << "both packs are down";
    HoldPlaces(250);
    EXPECT_EQ(scrum.CurrentPhase, Scrum::Phase::Set);
    ASSERT_TRUE(Current().WinningTeam);
    EXPECT_GE(scrum.PushCount(), 1);
    Team* const winner = Current().WinningTeam.Get();
    EXPECT_EQ(EventOf(At(winner, Pos::ScrumHalf)), "ScrumPickup");
    EXPECT_EQ(ball->BallMode(), Ball::Mode::Frozen) << "the ball waits at the base of the scrum";
    EXPECT_NEAR(ball->EffectivePitchPosition().y, scrum.CurrentPosition.y - 1.0f, 0.05f);
}

// The side weighs the packs (forwards' weight and power, ours less theirs) and scrums to it: a
// pack far ahead never pulls the scrum down, however often it defends.
TEST_F(SideTreeContest, ADominantPackNeverCollapsesTheScrumAndBothSidesWeighThePacks) {
    for (Team* const team : {home, away}) team->TeamStats = team->GetGameObject()->AddComponent<TeamStats>();
    for (const auto& player : home->ActivePlayerList) {
        if (player->IsInForwardPosition()) player->PlayerData->Weight = 140.0f;
    }
    Frames(1);
    match->SetupRestartOfPlayState(S::Scrum, {0.0f, 0.0f}, RefOf(away));
    Frames(1);
    const auto& scrum = dynamic_cast<const Scrum&>(Current());
    bool collapsed = false;
    for (int f = 0; f < 1800 && !Current().WinningTeam; ++f) {
        HoldPlaces(1);
        collapsed = collapsed || scrum.CurrentPhase == Scrum::Phase::Collapse;
    }
    ASSERT_EQ(scrum.CurrentPhase, Scrum::Phase::Set);
    EXPECT_TRUE(Current().WinningTeam) << "one of the packs completes a push";
    EXPECT_FALSE(collapsed) << "the dominant defending pack never pulls it down";
    const auto edge = [](Team* team) { return SideAI(team).BehaviorTree->GetVariableValue<float>("PackEdge"); };
    EXPECT_GE(edge(home), 60.0f);
    EXPECT_LE(edge(away), -60.0f);
    EXPECT_FLOAT_EQ(edge(home), -edge(away));
}

// Between level packs the defending side pulls the scrum down by its front row: its tighthead
// against their loosehead, the weaker the more often. With the chance made all or nothing the
// outpowered tighthead always collapses it and the stronger never does.
TEST_F(SideTreeContest, TheSideWhoseTightheadIsOutpoweredCollapsesTheScrum) {
    for (Team* const team : {home, away}) team->TeamStats = team->GetGameObject()->AddComponent<TeamStats>();
    for (Team* const team : {home, away}) {
        SideAI(team).BehaviorTree->GetVariable<float>("CollapseChanceAtLowest").SetValue(1.0f);
        SideAI(team).BehaviorTree->GetVariable<float>("CollapseChanceAtHighest").SetValue(0.0f);
    }
    struct Case {
        const char* name;
        uint8_t tightheadPower;  // the defending (home) tighthead
        uint8_t looseheadPower;  // the feeding (away) loosehead
        bool collapses;
    };
    const Case cases[] = {{"outpowered", 0, 100, true}, {"the stronger", 100, 0, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        At(home, Pos::Prop, Side::Right)->PlayerData->Power = c.tightheadPower;
        At(away, Pos::Prop, Side::Left)->PlayerData->Power = c.looseheadPower;
        match->TransitionToState(S::OpenPlay);
        Frames(2);
        match->SetupRestartOfPlayState(S::Scrum, {0.0f, 0.0f}, RefOf(away));
        Frames(1);
        const auto& scrum = dynamic_cast<const Scrum&>(Current());
        bool collapsed = false;
        for (int f = 0; f < 1800 && !Current().WinningTeam && !collapsed; ++f) {
            HoldPlaces(1);
            collapsed = scrum.CurrentPhase == Scrum::Phase::Collapse;
        }
        EXPECT_EQ(collapsed, c.collapses);
        EXPECT_LT(SideAI(home).BehaviorTree->GetVariableValue<float>("PackEdge"), 60.0f) << "not a dominant pack";
    }
}

TEST_F(SideTreeContest, ALineoutIsFormedCalledAndThrown) {
    match->SetupRestartOfPlayState(S::Lineout, {-35.0f, 0.0f}, RefOf(home));
    Frames(1);
    Player* const hooker = At(home, Pos::Hooker);
    EXPECT_EQ(Current().GetAllocatedPlayer(RefOf(home), 0).Get(), hooker) << "the hooker throws";
    EXPECT_EQ(NextEventOf(At(home, Pos::Lock, Side::Left)), "Lineout");
    HoldPlaces(870);  // formed, 15 s to set the line, then the call and the throw
    const auto& lineout = dynamic_cast<const Lineout&>(Current());
    EXPECT_TRUE(lineout.GetTacticalDecision(RefOf(home)));
    EXPECT_TRUE(lineout.GetTacticalDecision(RefOf(away)));
    EXPECT_TRUE(lineout.ActualLength());
    EXPECT_EQ(lineout.CurrentPhase, Lineout::Phase::Throw);
    EXPECT_TRUE(Current().WinningTeam);
    EXPECT_EQ(EventOf(hooker), "LineoutThrow");
    EXPECT_EQ(EventOf(At(away, Pos::Hooker)), "") << "only the throwing side throws";
}

// A side at the controls calls and throws through the lineout screen: its tree only reads the
// call back and waits for the throw's length; the computer's side calls at once, and throws
// only once a person defending has called.
TEST_F(SideTreeContest, ASideAtTheControlsWaitsForThePersonsCallAndThrow) {
    SideAI(home).SetUserControlled(true);
    match->SetupRestartOfPlayState(S::Lineout, {-35.0f, 0.0f}, RefOf(home));
    Frames(1);
    HoldPlaces(870);
    auto& lineout = dynamic_cast<Lineout&>(Current());
    EXPECT_EQ(lineout.CurrentPhase, Lineout::Phase::PrepareThrow);
    EXPECT_FALSE(lineout.GetTacticalDecision(RefOf(home))) << "the person has not called";
    EXPECT_TRUE(lineout.GetTacticalDecision(RefOf(away)));
    lineout.SignalTacticalDecision(RefOf(home), Lineout::Length::Long);
    HoldPlaces(100);
    EXPECT_FALSE(lineout.ActualLength()) << "the throw waits for the aim bar";
    EXPECT_EQ(EventOf(At(home, Pos::Hooker)), "");
    lineout.SetActualLength(Lineout::Length::Long);
    HoldPlaces(2);
    EXPECT_EQ(lineout.CurrentPhase, Lineout::Phase::Throw);
    EXPECT_EQ(EventOf(At(home, Pos::Hooker)), "LineoutThrow");
    EXPECT_EQ(SideAI(home).BehaviorTree->GetVariableValue<Lineout::Length>("LineoutLength"), Lineout::Length::Long);
}

TEST_F(SideTreeContest, TheComputersThrowWaitsForAPersonDefending) {
    SideAI(home).SetUserControlled(true);
    match->SetupRestartOfPlayState(S::Lineout, {-35.0f, 0.0f}, RefOf(away));
    Frames(1);
    HoldPlaces(970);
    auto& lineout = dynamic_cast<Lineout&>(Current());
    EXPECT_TRUE(lineout.GetTacticalDecision(RefOf(away)));
    EXPECT_FALSE(lineout.ActualLength()) << "no throw before the defenders' call";
    EXPECT_EQ(EventOf(At(away, Pos::Hooker)), "");
    lineout.SignalTacticalDecision(RefOf(home), Lineout::Length::Short);
    HoldPlaces(40);
    EXPECT_TRUE(lineout.ActualLength());
    EXPECT_TRUE(Current().WinningTeam);
    EXPECT_EQ(EventOf(At(away, Pos::Hooker)), "LineoutThrow");
}

// The pack at the controls pushes only when the person swipes or presses; a dominant computer
// pack then takes the ball against the head.
TEST_F(SideTreeContest, APackAtTheControlsPushesOnlyWhenThePersonDoes) {
    for (Team* const team : {home, away}) team->TeamStats = team->GetGameObject()->AddComponent<TeamStats>();
    for (const auto& player : away->ActivePlayerList) {
        if (player->IsInForwardPosition()) player->PlayerData->Weight = 140.0f;
    }
    SideAI(home).SetUserControlled(true);
    Frames(1);
    match->SetupRestartOfPlayState(S::Scrum, {0.0f, 0.0f}, RefOf(home));
    Frames(1);
    const auto& scrum = dynamic_cast<const Scrum&>(Current());
    float homePush = 0.0f;
    for (int f = 0; f < 2400 && !Current().WinningTeam; ++f) {
        HoldPlaces(1);
        homePush = std::max(homePush, scrum.PossessionPush);
    }
    ASSERT_EQ(scrum.CurrentPhase, Scrum::Phase::Set);
    EXPECT_EQ(homePush, 0.0f);
    EXPECT_EQ(Current().WinningTeam.Get(), away);
}

}  // namespace
}  // namespace RugbyBase::Testing
