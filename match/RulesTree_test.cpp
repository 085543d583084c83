// The authored rules tree (assets/trees/Rules.json) driven headless: a fixture match with a real
// ball and the tree on, messages posted and the ball moved as players would, and the states,
// possession, restart notices and scores that follow. Also how the tree waits while a director
// holds control between periods.
//
// The tree also reads the side vocabulary's look-ups and posts through the side and player
// message tasks, which live above this library; the stand-ins below answer for them over the
// fixture sides, with the same names and fields.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "behavior/BehaviorTree.h"
#include "behavior/ExternalBehaviorTree.h"
#include "engine/Loop.h"
#include "engine/Random.h"
#include "match/Ball.h"
#include "match/BallBehaviorTasks.h"
#include "match/MatchBehaviorTasks.h"
#include "match/MatchTestFixture.h"
#include "match/PitchAreaTriggers.h"
#include "match/StadiumLayout.h"
#include "physics/Rigidbody.h"

namespace RugbyBase::MatchBehavior {
namespace {

using State = RugbyBase::Match::MatchState;
using Period = RugbyBase::Match::MatchPeriod;
using Option = RugbyBase::Match::PenaltyOption;
using Mode = RugbyBase::Ball::Mode;
using BT::TaskStatus;

// ---- [Stand-ins for the side and player vocabulary]

TaskStatus Holds(const bool holds) { return holds ? TaskStatus::Success : TaskStatus::Failure; }
RugbyBase::Match* MatchOf(const TeamRef& team) { return team ? team.As<FixtureTeam>()->Match.Get() : nullptr; }

struct GetOpposingTeam : BT::Action {
    SharedTeam Team, TargetVariable;
    BT::TaskStatus OnUpdate() override {
        RugbyBase::Match* const match = MatchOf(Team.Value());
        if (!match) return TaskStatus::Failure;
        TargetVariable.SetValue(match->GetOpposingTeam(Team.Value()));
        return TaskStatus::Success;
    }
};
struct GetPossessionTeam : BT::Action {
    SharedMatch Match;
    SharedTeam TargetVariable;
    BT::TaskStatus OnUpdate() override {
        TargetVariable.SetValue(Match.Value()->PossessionTeam());
        return TaskStatus::Success;
    }
};
struct GetNonPossessionTeam : BT::Action {
    SharedMatch Match;
    SharedTeam TargetVariable;
    BT::TaskStatus OnUpdate() override {
        TargetVariable.SetValue(Match.Value()->NonPossessionTeam());
        return TaskStatus::Success;
    }
};
struct GetTeamFromPlayer : BT::Action {
    SharedPlayer Player;
    BT::SharedBool ReturnOppositionTeam;
    SharedTeam TargetVariable;
    BT::TaskStatus OnUpdate() override {
        const RugbyBase::FixturePlayer* const player = Player.Value().As<RugbyBase::FixturePlayer>();
        if (!player || !player->Team) return TaskStatus::Failure;
        const TeamRef team = player->Team;
        TargetVariable.SetValue(ReturnOppositionTeam.Value() ? MatchOf(team)->GetOpposingTeam(team) : team);
        return TaskStatus::Success;
    }
};
struct GetDefensiveTeamFromPosition : BT::Action {
    SharedMatch Match;
    BT::SharedVector2 Position;
    BT::SharedBool ReturnOppositionTeam;
    SharedTeam TargetVariable;
    BT::TaskStatus OnUpdate() override {
        const RugbyBase::Match& match = *Match.Value();
        const float heading = Position.Value().y > 0.0f ? -1.0f : 1.0f;
        const bool homeDefends = match.HomeTeam.As<RugbyBase::FixtureTeam>()->TeamHeading.y == heading;
        TargetVariable.SetValue(homeDefends != ReturnOppositionTeam.Value() ? match.HomeTeam : match.AwayTeam);
        return TaskStatus::Success;
    }
};
struct ComparePossession : BT::Conditional {
    SharedTeam Team;
    BT::SharedBool Compare;
    BT::TaskStatus OnUpdate() override {
        const RugbyBase::FixtureTeam* const team = Team.Value().As<RugbyBase::FixtureTeam>();
        return team ? Holds(team->HasPossession() == Compare.Value()) : TaskStatus::Failure;
    }
};
struct ComparePossessionEnteringInGoal : BT::Conditional {
    SharedMatch Match;
    SharedTeam Team;
    BT::SharedBool Compare;
    BT::TaskStatus OnUpdate() override {
        const auto* const rules = dynamic_cast<const MatchUnionRules*>(Match.Value()->Rules.Get());
        return Holds((rules->PossessionTeamEnteringInGoal() == Team.Value()) == Compare.Value());
    }
};
struct CompareUserControlled : BT::Conditional {
    SharedTeam Team;
    bool Compare = true;
    BT::TaskStatus OnUpdate() override {
        const RugbyBase::FixtureTeam* const team = Team.Value().As<RugbyBase::FixtureTeam>();
        return team && team->UserControlled ? Holds(*team->UserControlled == Compare) : TaskStatus::Failure;
    }
};
struct FireInfringementMessageOnTeam : BT::Action {
    SharedMatch Match;
    SharedTeam Team;
    BT::SharedString MessageName, InfringementType;
    SharedTeam AwardedTeam;
    BT::TaskStatus OnUpdate() override {
        auto message = std::make_shared<InfringementMessage>();
        message->MessageName = MessageName.Value();
        message->InfringementType = InfringementType.Value();
        message->AwardedTeam = AwardedTeam.Value();
        message->ReferenceTeam = Team.Value();
        Match.Value()->Messenger->InvokeMessage(Team.Value(), message);
        return TaskStatus::Success;
    }
};
struct FireMessageOnTeam : BT::Action {
    SharedMatch Match;
    SharedTeam Team;
    BT::SharedString MessageName;
    BT::TaskStatus OnUpdate() override {
        auto message = std::make_shared<BaseMessage>(MessageName.Value());
        message->ReferenceTeam = Team.Value();
        Match.Value()->Messenger->InvokeMessage(Team.Value(), message);
        return TaskStatus::Success;
    }
};
struct CompareSharedPlayer : BT::Conditional {
    SharedPlayer Value;
    SharedPlayer Variable;
    BT::TaskStatus OnUpdate() override {
        return Value.Value() == Variable.Value() ? TaskStatus::Success : TaskStatus::Failure;
    }
};
struct FireMessageOnPlayer : BT::Action {
    SharedMatch Match;
    SharedPlayer Player;
    BT::SharedString MessageName;
    BT::TaskStatus OnUpdate() override {
        auto message = std::make_shared<BaseMessage>(MessageName.Value());
        message->ReferencePlayer = Player.Value();
        Match.Value()->Messenger->InvokeMessage(Player.Value(), message);
        return TaskStatus::Success;
    }
};

struct GetPosition : BT::Action {
    SharedPlayer Player;
    BT::SharedVector2 Position;
    BT::TaskStatus OnUpdate() override {
        if (const IMatchPlayer* const player = Player.Value().Interface()) Position.SetValue(player->PitchPosition());
        return TaskStatus::Success;
    }
};

void RegisterStandIns(BT::TaskRegistry& r) {
    const std::string side = "RugbyBase.TeamBehavior.";
    r.Register<GetOpposingTeam>(side + "GetOpposingTeam")
        .Field("Team", &GetOpposingTeam::Team)
        .Field("TargetVariable", &GetOpposingTeam::TargetVariable);
    r.Register<GetPossessionTeam>(side + "GetPossessionTeam")
        .Field("Match", &GetPossessionTeam::Match)
        .Field("TargetVariable", &GetPossessionTeam::TargetVariable);
    r.Register<GetNonPossessionTeam>(side + "GetNonPossessionTeam")
        .Field("Match", &GetNonPossessionTeam::Match)
        .Field("TargetVariable", &GetNonPossessionTeam::TargetVariable);
    r.Register<GetTeamFromPlayer>(side + "GetTeamFromPlayer")
        .Field("Player", &GetTeamFromPlayer::Player)
        .Field("ReturnOppositionTeam", &GetTeamFromPlayer::ReturnOppositionTeam)
        .Field("TargetVariable", &GetTeamFromPlayer::TargetVariable);
    r.Register<GetDefensiveTeamFromPosition>(side + "GetDefensiveTeamFromPosition")
        .Field("Match", &GetDefensiveTeamFromPosition::Match)
        .Field("Position", &GetDefensiveTeamFromPosition::Position)
        .Field("ReturnOppositionTeam", &GetDefensiveTeamFromPosition::ReturnOppositionTeam)
        .Field("TargetVariable", &GetDefensiveTeamFromPosition::TargetVariable);
    r.Register<ComparePossession>(side + "ComparePossession")
        .Field("Team", &ComparePossession::Team)
        .Field("Compare", &ComparePossession::Compare);
    r.Register<ComparePossessionEnteringInGoal>(side + "ComparePossessionEnteringInGoal")
        .Field("Match", &ComparePossessionEnteringInGoal::Match)
        .Field("Team", &ComparePossessionEnteringInGoal::Team)
        .Field("Compare", &ComparePossessionEnteringInGoal::Compare);
    r.Register<CompareUserControlled>(side + "CompareUserControlled")
        .Field("Team", &CompareUserControlled::Team)
        .Field("Compare", &CompareUserControlled::Compare);
    r.Register<FireInfringementMessageOnTeam>(side + "FireInfringementMessageOnTeam")
        .Field("Match", &FireInfringementMessageOnTeam::Match)
        .Field("Team", &FireInfringementMessageOnTeam::Team)
        .Field("MessageName", &FireInfringementMessageOnTeam::MessageName)
        .Field("InfringementType", &FireInfringementMessageOnTeam::InfringementType)
        .Field("AwardedTeam", &FireInfringementMessageOnTeam::AwardedTeam);
    r.Register<FireMessageOnTeam>(side + "FireMessageOnTeam")
        .Field("Match", &FireMessageOnTeam::Match)
        .Field("Team", &FireMessageOnTeam::Team)
        .Field("MessageName", &FireMessageOnTeam::MessageName);
    r.Register<CompareSharedPlayer>("RugbyBase.PlayerBehavior.CompareSharedPlayer")
        .Field("Value", &CompareSharedPlayer::Value)
        .Field("Variable", &CompareSharedPlayer::Variable);
    r.Register<GetPosition>("RugbyBase.PlayerBehavior.GetPosition")
        .Field("Player", &GetPosition::Player)
        .Field("Position", &GetPosition::Position);
    r.Register<FireMessageOnPlayer>("RugbyBase.PlayerBehavior.FireMessageOnPlayer")
        .Field("Match", &FireMessageOnPlayer::Match)
        .Field("Player", &FireMessageOnPlayer::Player)
        .Field("MessageName", &FireMessageOnPlayer::MessageName);
}

// ---- [Fixture]

struct Notice {
    std::string Name;
    std::string Reason;
    TeamRef Awarded;
};

class RulesTreeTest : public ::testing::Test {
protected:
    void SetUp() override {
        ball = BuildBall(BallLayout{}, f.match->GetGameObject());
        f.match->SetBall(ball);
        f.home->UserControlled = false;
        f.away->UserControlled = false;
        f.messenger->OnTeamMessage.AddListener([this](const TeamRef&, const MessagePtr& message) {
            if (const auto* const notice = dynamic_cast<const InfringementMessage*>(message.get())) {
                notices.push_back({notice->MessageName, notice->InfringementType, notice->AwardedTeam});
            }
        });
    }

    // `directorHoldsControl`: as after the director's reset, the match is out of control when
    // the tree starts, and only a period the director begins hands it over. `clockWithThePeriod`:
    // for tests where nobody kicks off, the clock starts as each period begins, as it does once
    // its limit is up.
    static constexpr bool kClockWithThePeriod = true;
    void StartTree(const bool directorHoldsControl = false, const bool clockWithThePeriod = false) {
        RegisterMatchBehavior();
        BallBehavior::RegisterBallBehavior();
        RegisterStandIns(BT::TaskRegistry::Global());
        if (directorHoldsControl) f.match->IsInControl = false;
        tree = f.match->GetGameObject()->AddComponent<BT::BehaviorTree>();
        tree->SetExternalBehavior(BT::ExternalBehaviorTree::Named("Rules"));
        ASSERT_NE(tree->GetTree(), nullptr) << tree->ExternalBehavior()->Error();
        f.match->RulesBehavior = tree;
        f.match->SetupBehaviorTree();
        f.match->OnMatchStateChanged.AddListener([this](const State state) { states.push_back(state); });
        // The referee's draw for infringements at rucks is off unless a test turns it on.
        tree->GetVariable<bool>("RuckInfringements").SetValue(false);
        if (clockWithThePeriod) tree->GetVariable<float>("KickOffClockLimit").SetValue(0.0f);
        f.RunFrames(2);
    }

    // The first half under way: the away side has kicked off.
    void KickedOff() {
        StartTree();
        ASSERT_EQ(f.match->State(), State::KickOff);
        Kick({0.0f, 0.0f});
        f.RunFrames(2);
        ASSERT_EQ(f.match->State(), State::OpenPlay);
        Place({0.0f, -15.0f});  // beyond the ten-metre line
        Land();
        tree->GetVariable<std::string>("KickKind").SetValue("");  // gathered: the kick-off is over
        states.clear();
        notices.clear();
    }

    void Post(FixturePlayer* const player, const char* name) {
        f.PostToPlayer(player, name);
        f.RunFrames(2);
    }
    void Kick(const Engine::Vector2 at) {
        Place(at);
        ball->SetBallMode(Mode::Kicked);
    }
    void Land() {
        ball->SetBallMode(Mode::Loose);
        f.RunFrames(1);
    }
    void Place(const Engine::Vector2 at) { ball->SetPosition({at.x, 0.1f, at.y}); }
    void Enter(const PitchLocation location) { ball->PitchAreaTriggers->EnterLocation(location, true); }
    void Exit(const PitchLocation location) { ball->PitchAreaTriggers->ExitLocation(location, true); }
    // The ball held by `holder`'s side (the match's possession listener has no fixture carrier).
    void HoldFor(FixturePlayer* const holder) {
        ball->SetPreviousPossessionPlayer(holder);
        f.match->SetPossessionTeam(holder->Team);
        ball->SetBallMode(Mode::Held);
        ball->Rigidbody()->SetVelocity(Engine::Vector3(0.0f, 0.0f, 0.0f));
    }

    void ExpectRestart(const State state, const FixtureTeam* const side) const {
        EXPECT_EQ(f.match->State(), state) << ToString(f.match->State());
        EXPECT_EQ(f.match->PossessionTeam().Interface(), side);
    }
    void ExpectNotice(const char* name, const char* reason, const FixtureTeam* const awarded) const {
        ASSERT_FALSE(notices.empty());
        EXPECT_EQ(notices.back().Name, name);
        EXPECT_EQ(notices.back().Reason, reason);
        EXPECT_EQ(notices.back().Awarded.Interface(), awarded);
    }
    // The tree's tuning, from the asset.
    float Tuning(const char* name) const { return tree->GetVariable<float>(name).Value(); }
    void RunSeconds(const float seconds) const { f.RunFrames(static_cast<int>(seconds / 0.1f) + 2); }

    FixtureMatch f;
    Ball* ball = nullptr;
    BT::BehaviorTree* tree = nullptr;
    std::vector<State> states;
    std::vector<Notice> notices;
};

// ---- [Scores and kick-offs]

TEST_F(RulesTreeTest, TheKickOffIsHeldUntilTheBallIsKickedAndTimeStartsWithTheKick) {
    StartTree();
    EXPECT_EQ(f.match->PossessionTeam().Interface(), f.away);
    ball->SetBallMode(Mode::Held);  // the kicker takes it into his hands
    RunSeconds(30.0f);              // however long he takes over it
    EXPECT_EQ(f.match->State(), State::KickOff);
    EXPECT_FALSE(f.clock->ClockActive());
    ball->SetBallMode(Mode::Kicked);
    f.RunFrames(2);
    EXPECT_EQ(f.match->State(), State::OpenPlay);
    EXPECT_TRUE(f.clock->ClockActive());
}

TEST_F(RulesTreeTest, APersonsKickOffHoldsTheClockHoweverLongHeTakes) {
    f.away->UserControlled = true;  // the away side kicks off
    StartTree();
    ASSERT_EQ(f.match->State(), State::KickOff);
    ball->SetBallMode(Mode::Held);
    RunSeconds(Tuning("KickOffClockLimit") + 30.0f);
    EXPECT_FALSE(f.clock->ClockActive());
    ball->SetBallMode(Mode::Kicked);
    f.RunFrames(2);
    EXPECT_EQ(f.match->State(), State::OpenPlay);
    EXPECT_TRUE(f.clock->ClockActive());
    f.away->UserControlled.reset();
}

// After a score too, nothing calls time on a person's kick-off: it waits for his kick, so the
// time he has starts with his prompt however long the set-up before it took.
TEST_F(RulesTreeTest, APersonsKickOffAfterAScoreWaitsForHisKickHoweverLongHeTakes) {
    KickedOff();
    f.home->UserControlled = true;
    Post(f.AwayPlayer(0), "ScoreConversion");
    ExpectRestart(State::KickOff, f.home);
    ball->SetBallMode(Mode::Held);
    RunSeconds(Tuning("KickOffClockLimit") + 2.0f * Tuning("ConversionShotClock"));
    ExpectRestart(State::KickOff, f.home);
    EXPECT_TRUE(notices.empty());
    ball->SetBallMode(Mode::Kicked);
    f.RunFrames(2);
    EXPECT_EQ(f.match->State(), State::OpenPlay);
    f.home->UserControlled.reset();
}

TEST_F(RulesTreeTest, AKickOffThatNeverComesStillStartsTheClockInTheEnd) {
    StartTree();
    ball->SetBallMode(Mode::Held);
    RunSeconds(Tuning("KickOffClockLimit") - 5.0f);
    EXPECT_FALSE(f.clock->ClockActive());
    RunSeconds(10.0f);
    EXPECT_TRUE(f.clock->ClockActive());
}

TEST_F(RulesTreeTest, ATryGivesAConversionLevelWithTheGroundingAndTheGoalAKickOffToTheOtherSide) {
    KickedOff();
    Place({12.0f, 56.0f});
    Post(f.HomePlayer(0), "ScoreTry");
    ExpectRestart(State::Conversion, f.home);
    EXPECT_EQ(f.rules->GetScore(true), 5);
    const Engine::Vector2 spot = ball->PitchPosition();
    EXPECT_NEAR(spot.x, 12.0f, 1e-3f);
    EXPECT_NEAR(spot.y, f.match->PitchOffsets().TryLineOffset - 22.0f, 1e-3f);

    ball->SetPreviousPossessionPlayer(f.HomePlayer(1));  // the kicker
    ball->SetBallMode(Mode::Kicked);
    f.RunFrames(2);
    Enter(PitchLocation::GoalScore);
    f.RunFrames(3);
    EXPECT_EQ(f.rules->GetScore(true), 7);
    ExpectRestart(State::KickOff, f.away);
    EXPECT_EQ(f.home->PreparedSubstitutionCalls, 1);  // a stoppage: substitutes come on
    EXPECT_EQ(states, (std::vector<State>{State::Conversion, State::KickOff}));
}

TEST_F(RulesTreeTest, AMissedOrUntakenConversionIsAKickOffWithoutPoints) {
    KickedOff();
    Post(f.AwayPlayer(0), "ScoreTry");
    ball->SetBallMode(Mode::Kicked);
    f.RunFrames(2);
    Land();  // short of the posts
    f.RunFrames(1);
    ExpectRestart(State::KickOff, f.home);
    EXPECT_EQ(f.rules->GetScore(false), 5);

    Kick({0.0f, 0.0f});
    f.RunFrames(2);
    Post(f.AwayPlayer(0), "ScoreTry");
    RunSeconds(Tuning("ConversionShotClock"));  // the kicker never kicks
    ExpectRestart(State::KickOff, f.home);
    EXPECT_EQ(f.rules->GetScore(false), 10);
}

TEST_F(RulesTreeTest, EveryScoreIsFollowedByAKickOffFromTheSideThatConcededEvenAfterAKickOff) {
    KickedOff();
    const char* const scores[] = {"ScorePenalty", "ScoreDropGoal", "ScoreConversion"};
    for (const char* name : scores) Post(f.AwayPlayer(0), name);
    EXPECT_EQ(f.rules->GetScore(false), 8);
    ExpectRestart(State::KickOff, f.home);
    // Each restart goes through another state: asking for the state already held does nothing.
    EXPECT_EQ(states, (std::vector<State>{State::KickOff, State::OpenPlay, State::KickOff, State::OpenPlay,
                                          State::KickOff}));
}

TEST_F(RulesTreeTest, AKickBetweenThePostsScoresAPenaltyGoalOrADropGoalButNotFromAKickOff) {
    struct Case {
        const char* name;
        bool fromPenalty;
        bool fromKickOff;
        int homePoints;
    };
    const Case cases[] = {{"drop goal", false, false, 3}, {"penalty goal", true, false, 3}, {"kick-off", false, true, 0}};
    KickedOff();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const int before = f.rules->GetScore(true);
        if (c.fromPenalty) {
            f.match->SetupRestartOfPlayState(State::Penalty, {0.0f, 25.0f}, f.match->HomeTeam);
            f.RunFrames(2);
            ASSERT_EQ(f.match->SelectedPenaltyOption(), Option::KickToGoal);  // in range
        } else if (c.fromKickOff) {
            f.match->TransitionToState(State::OpenPlay);
            f.match->SetupRestartOfPlayState(State::KickOff, {0.0f, 0.0f}, f.match->HomeTeam);
            f.RunFrames(2);
        } else {
            HoldFor(f.HomePlayer(2));
            f.RunFrames(2);
        }
        ball->SetPreviousPossessionPlayer(f.HomePlayer(2));
        ball->SetBallMode(Mode::Kicked);
        f.RunFrames(2);
        ASSERT_EQ(f.match->State(), State::OpenPlay);
        Enter(PitchLocation::GoalScore);
        f.RunFrames(3);
        Exit(PitchLocation::GoalScore);
        EXPECT_EQ(f.rules->GetScore(true) - before, c.homePoints);
        if (c.homePoints > 0) ExpectRestart(State::KickOff, f.away);
        f.match->TransitionToState(State::OpenPlay);
        Land();
    }
}

// ---- [Touch and dead ball]

TEST_F(RulesTreeTest, TheBallInTouchIsALineoutWhereItCrossedToTheSideThatDidNotPutItOut) {
    struct Case {
        const char* name;
        Mode mode;
        bool from22;
        float x;  // beyond the touch area's volumes the ball has no flags: its place tells
        const char* reason;
    };
    const Case cases[] = {{"on the full from the 22", Mode::Kicked, true, -36.0f, "KickIntoTouchDirectInside22"},
                          {"on the full", Mode::Kicked, false, -36.0f, "KickIntoTouchDirectOutside22"},
                          {"carried out", Mode::Held, false, -36.0f, "IntoTouchIndirect"},
                          {"far beyond the touch area", Mode::Kicked, false, -80.0f, "KickIntoTouchDirectOutside22"}};
    KickedOff();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HoldFor(f.HomePlayer(2));
        Place({20.0f, c.from22 ? -35.0f : -10.0f});
        if (c.from22) Enter(PitchLocation::TwentyTwo);
        f.RunFrames(1);  // held a moment before it is kicked or carried out
        ball->SetBallMode(c.mode);  // the flags where the kick began are kept
        if (c.from22) Exit(PitchLocation::TwentyTwo);
        Place({c.x, 12.0f});
        const bool flagged = c.x > -45.0f;
        if (flagged) Enter(PitchLocation::Touch);
        f.RunFrames(2);
        if (flagged) Exit(PitchLocation::Touch);
        ExpectRestart(State::Lineout, f.away);
        ExpectNotice("Lineout", c.reason, f.away);
        const Engine::Vector2 at = f.match->CurrentBreakdown->CurrentPosition;
        EXPECT_FLOAT_EQ(at.x, -f.match->PitchOffsets().TouchLineOffset);
        EXPECT_FLOAT_EQ(at.y, 12.0f);
        f.match->TransitionToState(State::OpenPlay);
    }
}

// Whoever touched it last: a defender's hand on it at the line changes nothing.
TEST_F(RulesTreeTest, APenaltyKickedToTouchGivesTheKickingSideTheThrow) {
    KickedOff();
    for (const bool defenderTouched : {false, true}) {
        SCOPED_TRACE(defenderTouched ? "a defender touched it" : "untouched");
        f.match->SetupRestartOfPlayState(State::Penalty, {10.0f, -35.0f}, f.match->HomeTeam);  // deep in its own half
        f.RunFrames(2);
        EXPECT_EQ(f.match->SelectedPenaltyOption(), Option::KickToTouch);
        ball->SetBallMode(Mode::Kicked);
        f.RunFrames(2);
        ASSERT_EQ(f.match->State(), State::OpenPlay);
        if (defenderTouched) f.match->SetPossessionTeam(f.match->AwayTeam);
        Place({36.0f, -8.0f});
        Enter(PitchLocation::Touch);
        f.RunFrames(2);
        Exit(PitchLocation::Touch);
        ExpectRestart(State::Lineout, f.home);
        ExpectNotice("Lineout", "PenaltyKickIntoTouch", f.home);
        f.match->TransitionToState(State::OpenPlay);
        Land();
    }
}

// A ruck or maul cannot stand beyond the dead-ball line: one formed there is dead at once, or
// its players chase it off the stadium.
TEST_F(RulesTreeTest, ARuckOrMaulBeyondTheDeadBallLineIsDead) {
    KickedOff();
    for (const State breakdown : {State::Ruck, State::Maul}) {
        SCOPED_TRACE(ToString(breakdown));
        HoldFor(f.AwayPlayer(0));  // the attackers, at the in-goal the home side defends
        if (breakdown == State::Maul) f.match->PotentialFutureBreakdown = f.factory->CreateMaul(*f.match);
        ball->SetBallMode(Mode::Loose);
        Place({8.0f, -(Tuning("BeyondDeadY") + 5.0f)});
        f.match->TransitionToState(breakdown);
        static_cast<FixtureBreakdown*>(f.match->CurrentBreakdown.get())->Engaged = true;
        f.RunFrames(2);
        ExpectRestart(State::Dropout, f.home);
        ExpectNotice("Dropout", "IntoDeadOffensive", f.home);
        f.match->TransitionToState(State::OpenPlay);
        Land();
    }
}

// Nor in touch: a carrier tackled over the touch line has taken the ball out.
TEST_F(RulesTreeTest, ARuckOrMaulInTouchIsALineoutToTheOtherSide) {
    KickedOff();
    for (const State breakdown : {State::Ruck, State::Maul}) {
        SCOPED_TRACE(ToString(breakdown));
        HoldFor(f.AwayPlayer(0));
        if (breakdown == State::Maul) f.match->PotentialFutureBreakdown = f.factory->CreateMaul(*f.match);
        ball->SetBallMode(Mode::Loose);
        Place({Tuning("BeyondTouchX") + 2.0f, 10.0f});
        f.match->TransitionToState(breakdown);
        static_cast<FixtureBreakdown*>(f.match->CurrentBreakdown.get())->Engaged = true;
        f.RunFrames(2);
        ExpectRestart(State::Lineout, f.home);
        f.match->TransitionToState(State::OpenPlay);
        Place({0.0f, 10.0f});
        Land();
    }
}

TEST_F(RulesTreeTest, TheBallDeadBeyondTheInGoalIsADropOutOrAFiveMetreScrum) {
    struct Case {
        const char* name;
        bool defendersLast;  // the home side defends the in-goal at -y
        State restart;
        const char* reason;
    };
    const Case cases[] = {{"put dead by the attackers", false, State::Dropout, "IntoDeadOffensive"},
                          {"carried dead by the defenders", true, State::Scrum, "IntoDeadDefensive"}};
    KickedOff();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HoldFor(c.defendersLast ? f.HomePlayer(0) : f.AwayPlayer(0));
        f.RunFrames(1);
        ball->SetBallMode(Mode::Loose);
        Place({8.0f, -62.0f});
        Enter(PitchLocation::Dead);
        f.RunFrames(2);
        Exit(PitchLocation::Dead);
        ExpectRestart(c.restart, c.defendersLast ? f.away : f.home);
        ExpectNotice(c.restart == State::Dropout ? "Dropout" : "Scrum", c.reason, c.defendersLast ? f.away : f.home);
        const float tryLine = f.match->PitchOffsets().TryLineOffset;
        if (c.restart == State::Dropout) {
            EXPECT_NEAR(ball->PitchPosition().y, -(tryLine - 22.0f), 1e-3f);
            Kick({0.0f, -(tryLine - 22.0f)});
            f.RunFrames(2);
            EXPECT_EQ(f.match->State(), State::OpenPlay);  // the drop-out is taken
        } else {
            EXPECT_FLOAT_EQ(f.match->CurrentBreakdown->CurrentPosition.y, -(tryLine - 5.0f));
            f.match->TransitionToState(State::OpenPlay);
        }
        Land();
    }
}

TEST_F(RulesTreeTest, ADefenderGroundingInHisOwnInGoalGivesADropOutUnlessHisSideTookItThere) {
    struct Case {
        const char* name;
        bool broughtInByDefenders;
        State restart;
    };
    const Case cases[] = {{"kicked in by the attackers", false, State::Dropout},
                          {"carried in by the defenders", true, State::Scrum}};
    KickedOff();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        f.match->SetPossessionTeam(c.broughtInByDefenders ? f.match->HomeTeam : f.match->AwayTeam);
        Place({-4.0f, -54.0f});
        Enter(PitchLocation::InGoal);  // the rules note who had the ball as it went in
        HoldFor(f.HomePlayer(1));  // standing still with it
        f.RunFrames(2);
        Exit(PitchLocation::InGoal);
        ExpectRestart(c.restart, c.broughtInByDefenders ? f.away : f.home);
        ExpectNotice(c.restart == State::Scrum ? "Scrum" : "Dropout",
                     c.broughtInByDefenders ? "IntoDeadDefensive" : "IntoDeadOffensive",
                     c.broughtInByDefenders ? f.away : f.home);
        f.match->TransitionToState(State::OpenPlay);
        Land();
    }
}

// ---- [Knock-ons and advantage]

class KnockOnTest : public RulesTreeTest {
protected:
    void KnockOnByHome(const Engine::Vector2 at = {3.0f, -10.0f}) {
        auto knockOn = std::make_shared<KnockOnMessage>();
        knockOn->MessageName = "KnockOn";
        knockOn->ReferencePlayer = f.HomePlayer(2);
        knockOn->KnockOnPosition = at;
        f.messenger->InvokeMessage(PlayerRef(f.HomePlayer(2)), knockOn);
        Place(at);
        f.RunFrames(2);
    }
};

TEST_F(KnockOnTest, TheOtherSidePlaysAdvantageUntilTenMetresAreGained) {
    KickedOff();
    KnockOnByHome();
    ASSERT_NE(f.match->CurrentAdvantage, nullptr);
    EXPECT_EQ(f.match->CurrentAdvantage->AdvantageTeam.Interface(), f.away);
    EXPECT_NE(f.match->CurrentKnockOn, nullptr);  // the ball is left alone for a moment
    HoldFor(f.AwayPlayer(1));
    Place({3.0f, -19.0f});  // 9 m gained by the side heading -y: not yet
    f.RunFrames(2);
    EXPECT_NE(f.match->CurrentAdvantage, nullptr);
    Place({3.0f, -20.5f});
    f.RunFrames(2);
    EXPECT_EQ(f.match->CurrentAdvantage, nullptr);  // advantage gained: play on
    EXPECT_EQ(f.match->CurrentKnockOn, nullptr);
    RunSeconds(Tuning("AdvantageTime"));
    EXPECT_EQ(f.match->State(), State::OpenPlay);
}

TEST_F(KnockOnTest, WithoutAdvantageTheOtherSideHasAScrumAtTheKnockOn) {
    struct Case {
        const char* name;
        bool knockingSideRegathers;
    };
    KickedOff();
    for (const Case c : {Case{"no gain in time", false}, Case{"the side that knocked on has it again", true}}) {
        SCOPED_TRACE(c.name);
        ball->SetBallMode(Mode::Loose);
        KnockOnByHome();
        if (c.knockingSideRegathers) {
            HoldFor(f.HomePlayer(0));
            f.RunFrames(2);
        } else {
            RunSeconds(Tuning("AdvantageTime"));
        }
        ExpectRestart(State::Scrum, f.away);
        ExpectNotice("Scrum", "KnockOn", f.away);
        EXPECT_EQ(f.match->CurrentBreakdown->CurrentPosition, Engine::Vector2(3.0f, -10.0f));
        EXPECT_EQ(f.match->CurrentAdvantage, nullptr);
        f.match->TransitionToState(State::OpenPlay);
    }
}

// ---- [Breakdowns]

TEST_F(RulesTreeTest, ATackleMakesARuckOrAMaulWhenPlayersAreBoundToTheCarrier) {
    KickedOff();
    for (const bool bound : {false, true}) {
        SCOPED_TRACE(bound ? "maul" : "ruck");
        HoldFor(f.HomePlayer(0));
        f.match->PotentialFutureBreakdown = f.factory->CreateMaul(*f.match);
        static_cast<FixtureBreakdown*>(f.match->PotentialFutureBreakdown.get())->Engaged = bound;
        ball->SetBallMode(Mode::Loose);  // the carrier goes down with it
        Post(f.AwayPlayer(0), "StandingTackleSuccess");
        EXPECT_EQ(f.match->State(), bound ? State::Maul : State::Ruck);
        f.match->TransitionToState(State::OpenPlay);
    }
}

TEST_F(RulesTreeTest, ARuckOrMaulEndsWithTheSideThatWonItOrAScrumWithoutAWinner) {
    struct Case {
        const char* name;
        State breakdown;
        bool hasWinner;
        State after;
        bool homeHasBall;  // the away side took the ball in
    };
    const Case cases[] = {{"ruck won", State::Ruck, true, State::OpenPlay, true},
                          {"maul won", State::Maul, true, State::OpenPlay, true},
                          {"ruck unplayable: the side that took it in", State::Ruck, false, State::Scrum, false},
                          {"maul unplayable: the other side", State::Maul, false, State::Scrum, true}};
    KickedOff();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        f.match->SetPossessionTeam(f.match->AwayTeam);
        ball->SetBallMode(Mode::Loose);
        if (c.breakdown == State::Maul) f.match->PotentialFutureBreakdown = f.factory->CreateMaul(*f.match);
        f.match->TransitionToState(c.breakdown);
        auto* const breakdown = static_cast<FixtureBreakdown*>(f.match->CurrentBreakdown.get());
        ASSERT_NE(breakdown, nullptr);
        breakdown->Engaged = true;
        f.RunFrames(5);
        EXPECT_EQ(f.match->State(), c.breakdown);  // held while players are bound in it
        if (c.hasWinner) breakdown->WinningTeam = f.match->HomeTeam;
        breakdown->Engaged = false;
        f.RunFrames(2);
        ExpectRestart(c.after, c.homeHasBall ? f.home : f.away);
        f.match->TransitionToState(State::OpenPlay);
    }
}

TEST_F(RulesTreeTest, TheBallPickedUpEndsARuckAndARuckHeldTooLongIsAPenalty) {
    KickedOff();
    f.match->SetPossessionTeam(f.match->HomeTeam);
    f.match->TransitionToState(State::Ruck);
    static_cast<FixtureBreakdown*>(f.match->CurrentBreakdown.get())->Engaged = true;
    HoldFor(f.AwayPlayer(2));  // a turnover: the away half-back picks it up
    f.RunFrames(2);
    ExpectRestart(State::OpenPlay, f.away);

    ball->SetBallMode(Mode::Loose);
    f.match->TransitionToState(State::Ruck);
    static_cast<FixtureBreakdown*>(f.match->CurrentBreakdown.get())->Engaged = true;
    RunSeconds(Tuning("BreakdownTimeLimit"));
    ExpectRestart(State::Penalty, f.away);
    ExpectNotice("Penalty", "NotReleasing", f.away);
}

// Once a side has won the ruck the referee allows it UseItTime to play the ball; a ball left
// at the base longer is a scrum to the other side at the ruck, in the scrum zone.
TEST_F(RulesTreeTest, ARuckWonButNotUsedInTimeIsAScrumToTheOtherSide) {
    struct Case {
        const char* name;
        bool homeWins;  // the home side took it in
    };
    const Case cases[] = {{"kept by the side that took it in", true}, {"turned over and not used", false}};
    KickedOff();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        f.match->SetPossessionTeam(f.match->HomeTeam);
        Place({-40.0f, 12.0f});  // near touch: the scrum comes 15 m in
        ball->SetBallMode(Mode::Loose);
        f.match->TransitionToState(State::Ruck);
        auto* const ruck = static_cast<FixtureBreakdown*>(f.match->CurrentBreakdown.get());
        ruck->Engaged = true;
        f.RunFrames(2);
        ruck->WinningTeam = c.homeWins ? f.match->HomeTeam : f.match->AwayTeam;
        RunSeconds(Tuning("UseItTime") - 1.0f);
        EXPECT_EQ(f.match->State(), State::Ruck) << "still within the time allowed";
        RunSeconds(1.0f);
        FixtureTeam* const awarded = c.homeWins ? f.away : f.home;
        ExpectRestart(State::Scrum, awarded);
        ExpectNotice("Scrum", "NotUsed", awarded);
        EXPECT_NEAR(std::abs(f.match->CurrentBreakdown->CurrentPosition.x), f.match->PitchOffsets().TouchLineOffset - 15.0f, 0.05f);
        f.match->TransitionToState(State::OpenPlay);
    }
}

// The carrier loses the ball forward in the tackle by his handling: the knock-on scrum goes to
// the other side, and the ruck itself draws no penalty (offences there are the players' own).
TEST_F(RulesTreeTest, ACarrierWithPoorHandlingKnocksOnInTheTackleMoreOftenThanAGoodOne) {
    KickedOff();
    tree->GetVariable<bool>("RuckInfringements").SetValue(true);
    std::vector<TeamRef> knockOnRecords;
    f.messenger->OnTeamMessage.AddListener([&](const TeamRef& team, const MessagePtr& message) {
        if (message->MessageName == "KnockOn") knockOnRecords.push_back(team);
    });
    Engine::Random::InitState(11);
    FixturePlayer* const carrier = f.HomePlayer(1);
    const auto knockOnsAt = [&](const uint8_t technique) {
        carrier->Technique = technique;
        int knockOns = 0;
        constexpr int kRucks = 60;
        for (int i = 0; i < kRucks; ++i) {
            f.match->SetPossessionTeam(f.match->HomeTeam);
            ball->SetBallMode(Mode::Loose);
            Post(carrier, "DiveTackleSuccess");  // the tackle: the rules make the ruck
            EXPECT_EQ(f.match->State(), State::Ruck);
            static_cast<FixtureBreakdown*>(f.match->CurrentBreakdown.get())->Engaged = true;
            f.RunFrames(1);
            HoldFor(f.HomePlayer(2));  // the half-back picks it up
            f.RunFrames(2);
            EXPECT_NE(f.match->State(), State::Penalty);
            if (f.match->State() == State::Scrum) {
                ++knockOns;
                ExpectRestart(State::Scrum, f.away);
                ExpectNotice("Scrum", "KnockOn", f.away);
                EXPECT_EQ(knockOnRecords.back().Interface(), f.home);
            } else {
                EXPECT_EQ(f.match->State(), State::OpenPlay);
            }
            f.match->TransitionToState(State::OpenPlay);
        }
        return knockOns;
    };
    const int clumsy = knockOnsAt(0);  // a chance of KnockOnInTackleChanceAtLowest
    const int sure = knockOnsAt(100);  // and of KnockOnInTackleChanceAtHighest
    EXPECT_GT(clumsy, sure);
    EXPECT_GE(clumsy, 3);
    EXPECT_EQ(knockOnRecords.size(), static_cast<std::size_t>(clumsy + sure));
}

// An offence a player reports ("CommitFoul" with its reason) is a penalty to the other side, with
// that reason: at the ball for one at the ruck, where the tackler was for a late tackle.
TEST_F(RulesTreeTest, AReportedOffenceIsAPenaltyToTheOtherSideWithItsReasonAtItsMark) {
    struct Case {
        const char* reason;
        bool offenderIsHome;
        Engine::Vector2 expectedMark;
    };
    const Engine::Vector2 ballAt{6.0f, 10.0f};
    const Engine::Vector2 tacklerAt{-12.0f, -20.0f};
    const Case cases[] = {{"NotReleasing", true, ballAt}, {"NotReleasing", false, ballAt}, {"LateTackle", false, tacklerAt}};
    KickedOff();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.reason) + (c.offenderIsHome ? " by home" : " by away"));
        FixturePlayer* const offender = c.offenderIsHome ? f.HomePlayer(1) : f.AwayPlayer(1);
        offender->MoveTo(tacklerAt.x, tacklerAt.y);
        Place(ballAt);
        auto foul = std::make_shared<InfringementMessage>();
        foul->MessageName = "CommitFoul";
        foul->InfringementType = c.reason;
        foul->ReferencePlayer = offender;
        f.messenger->InvokeMessage(PlayerRef(offender), foul);
        f.RunFrames(2);
        FixtureTeam* const awarded = c.offenderIsHome ? f.away : f.home;
        ExpectRestart(State::Penalty, awarded);
        ExpectNotice("Penalty", c.reason, awarded);
        EXPECT_NEAR(ball->PitchPosition().x, c.expectedMark.x, 1e-3f);
        EXPECT_NEAR(ball->PitchPosition().y, c.expectedMark.y, 1e-3f);
        f.match->TransitionToState(State::OpenPlay);
    }
}

TEST_F(RulesTreeTest, AScrumEndsWhenTheBallIsCollectedAndACollapseIsAPenaltyToTheSideThatPutIn) {
    KickedOff();
    f.match->SetupRestartOfPlayState(State::Scrum, {0.0f, 10.0f}, f.match->AwayTeam);
    f.RunFrames(2);
    Post(f.AwayPlayer(2), "ScrumCollect");
    ExpectRestart(State::OpenPlay, f.away);

    f.match->SetupRestartOfPlayState(State::Scrum, {0.0f, 10.0f}, f.match->AwayTeam);
    static_cast<FixtureBreakdown*>(f.match->CurrentBreakdown.get())->ScrumPhaseValue = ScrumPhase::Collapse;
    f.RunFrames(2);
    ExpectRestart(State::Penalty, f.away);
    ExpectNotice("Penalty", "Collapse", f.away);
}

TEST_F(RulesTreeTest, ALineoutEndsOnceTheThrowIsCaughtOrLoose) {
    KickedOff();
    for (const Mode landed : {Mode::Held, Mode::Loose}) {
        f.match->SetupRestartOfPlayState(State::Lineout, {35.0f, 10.0f}, f.match->AwayTeam);
        auto* const lineout = static_cast<FixtureBreakdown*>(f.match->CurrentBreakdown.get());
        ball->SetBallMode(Mode::Held);  // the thrower has it
        f.RunFrames(3);
        lineout->LineoutPhaseValue = LineoutPhase::Throw;
        f.RunFrames(3);
        EXPECT_EQ(f.match->State(), State::Lineout);
        ball->SetBallMode(Mode::Thrown);
        f.RunFrames(3);
        EXPECT_EQ(f.match->State(), State::Lineout);
        ball->SetBallMode(landed);
        f.RunFrames(2);
        if (landed == Mode::Held && f.match->State() == State::Maul) continue;  // now and then driven
        EXPECT_EQ(f.match->State(), State::OpenPlay);
    }
}

// Caught by the throwers near the line they attack, a lineout often becomes a driving maul;
// the maul lasts while players are bound and the carrier holds the ball, and ends in open play
// once the ball is used.
TEST_F(RulesTreeTest, ALineoutCaughtNearTheirLineCanBeADrivenMaulThatEndsWhenTheBallIsUsed) {
    KickedOff();
    for (const float y : {40.0f, -40.0f}) {
        f.match->SetPossessionTeam(f.match->AwayTeam);
        const Engine::Vector2 mark(35.0f, y);
        const bool awayAttacks = f.home->TeamHeading.y * y < 0.0f;  // the home side defends that end
        int mauls = 0;
        constexpr int kLineouts = 12;
        for (int i = 0; i < kLineouts; ++i) {
            f.match->SetupRestartOfPlayState(State::Lineout, mark, f.match->AwayTeam);
            auto* const lineout = static_cast<FixtureBreakdown*>(f.match->CurrentBreakdown.get());
            ASSERT_NE(lineout, nullptr);
            Place({33.0f, y});
            ball->SetBallMode(Mode::Held);  // the thrower has it
            f.RunFrames(2);
            lineout->LineoutPhaseValue = LineoutPhase::Throw;
            ball->SetBallMode(Mode::Thrown);
            f.RunFrames(2);
            HoldFor(f.AwayPlayer(1));  // caught, and a maul prepared for the catcher
            f.match->PotentialFutureBreakdown = f.factory->CreateMaul(*f.match);
            f.RunFrames(2);
            if (f.match->State() != State::Maul) {
                EXPECT_EQ(f.match->State(), State::OpenPlay) << ToString(f.match->State());
                continue;
            }
            ++mauls;
            auto* const maul = static_cast<FixtureBreakdown*>(f.match->CurrentBreakdown.get());
            ASSERT_NE(maul, nullptr);
            maul->Engaged = true;
            f.RunFrames(20);
            EXPECT_EQ(f.match->State(), State::Maul) << "held while bound with the carrier holding the ball";
            ball->SetBallMode(Mode::Thrown);  // the half-back has taken it and passes it on
            f.RunFrames(2);
            ExpectRestart(State::OpenPlay, f.away);
        }
        if (awayAttacks) {
            EXPECT_GE(mauls, 1);
        }
    }
}

TEST_F(RulesTreeTest, ALineoutNotThrownInTimeIsAScrumToTheOtherSide) {
    KickedOff();
    f.match->SetupRestartOfPlayState(State::Lineout, {35.0f, 10.0f}, f.match->AwayTeam);
    RunSeconds(Tuning("LineoutTimeLimit") - 1.0f);
    EXPECT_EQ(f.match->State(), State::Lineout);
    RunSeconds(2.0f);
    ExpectRestart(State::Scrum, f.home);
    ExpectNotice("Scrum", "Timewasting", f.home);
    EXPECT_LE(f.match->CurrentBreakdown->CurrentPosition.x, 20.0f);  // 15 m in from touch
}

TEST_F(RulesTreeTest, APersonsLineoutIsTimedFromWhenItsCallPanelAppears) {
    KickedOff();
    f.away->UserControlled = true;
    f.match->SetupRestartOfPlayState(State::Lineout, {35.0f, 10.0f}, f.match->AwayTeam);
    ASSERT_NE(f.match->CurrentBreakdown, nullptr);
    ASSERT_EQ(f.match->CurrentBreakdown->CurrentLineoutPhase(), RugbyBase::LineoutPhase::Arrive);
    RunSeconds(Tuning("LineoutTimeLimit") + 20.0f);  // the players still walking in
    EXPECT_EQ(f.match->State(), State::Lineout) << "no call is asked for yet";
    static_cast<FixtureBreakdown*>(f.match->CurrentBreakdown.get())->LineoutPhaseValue = RugbyBase::LineoutPhase::PrepareThrow;
    RunSeconds(Tuning("LineoutTimeLimit") - 1.0f);
    EXPECT_EQ(f.match->State(), State::Lineout) << "the full time to call, from the panel";
    RunSeconds(2.0f);
    ExpectRestart(State::Scrum, f.home);
    ExpectNotice("Scrum", "Timewasting", f.home);
    f.away->UserControlled.reset();
}

// ---- [Penalties]

TEST_F(RulesTreeTest, TheSideChoosesItsPenaltyOptionByWhereThePenaltyIs) {
    struct Case {
        const char* name;
        Engine::Vector2 mark;  // the home side attacks +y
        Option option;
        State taken;
    };
    const Case cases[] = {{"close to their line", {10.0f, 46.0f}, Option::Scrum, State::Scrum},
                          {"in range of goal", {-8.0f, 24.0f}, Option::KickToGoal, State::OpenPlay},
                          {"40 m out, in front", {-20.0f, 11.0f}, Option::KickToGoal, State::OpenPlay},
                          {"wide in their half", {28.0f, 24.0f}, Option::KickToTouch, State::OpenPlay},
                          {"deep in its own half", {0.0f, -30.0f}, Option::KickToTouch, State::OpenPlay},
                          {"near halfway in its own half", {0.0f, -5.0f}, Option::TapAndGo, State::OpenPlay}};
    KickedOff();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        f.match->SetupRestartOfPlayState(State::Penalty, c.mark, f.match->HomeTeam);
        f.RunFrames(2);
        if (c.option != Option::Scrum) {  // a scrum is set up at once, which clears the choice
            EXPECT_EQ(f.match->SelectedPenaltyOption(), c.option);
            EXPECT_EQ(f.match->State(), State::Penalty);  // until it is taken
            ball->SetBallMode(c.option == Option::TapAndGo ? Mode::Held : Mode::Kicked);
            f.RunFrames(2);
        }
        ExpectRestart(c.taken, f.home);
        f.match->TransitionToState(State::OpenPlay);
        Land();
    }
}

// Late in the match the scoreboard changes the choice: a side that three points will not save
// kicks for the corner, a side well ahead kicks to touch rather than tap.
struct LateChoiceCase {
    const char* name;
    int32_t startMinute;                 // the match begins here: 70 leaves ten minutes
    std::vector<const char*> homeScores;  // the home side attacks +y and is awarded the penalty
    std::vector<const char*> awayScores;
    Engine::Vector2 mark;
    Option option;
};

void PrintTo(const LateChoiceCase& c, std::ostream* os) { *os << c.name; }

class PenaltyChoiceByScoreAndClock : public RulesTreeTest, public ::testing::WithParamInterface<LateChoiceCase> {};

TEST_P(PenaltyChoiceByScoreAndClock, TheComputerSideChoosesItsOption) {
    const LateChoiceCase& c = GetParam();
    f.data->Timekeeping->MatchStartTimeMinutes = c.startMinute;
    KickedOff();
    for (const char* score : c.homeScores) f.PostToPlayer(f.HomePlayer(0), score);
    for (const char* score : c.awayScores) f.PostToPlayer(f.AwayPlayer(0), score);
    f.rules->ClearMessages();  // on the board only: the tree does not restart after them
    f.match->SetupRestartOfPlayState(State::Penalty, c.mark, f.match->HomeTeam);
    f.RunFrames(2);
    if (c.option == Option::Scrum) {  // set up at once, which clears the choice
        ExpectRestart(State::Scrum, f.home);
    } else {
        EXPECT_EQ(f.match->SelectedPenaltyOption(), c.option);
    }
}

const Engine::Vector2 kInRange{-8.0f, 24.0f};
const Engine::Vector2 kNearTheirLine{10.0f, 46.0f};
const Engine::Vector2 kOwnHalfNearHalfway{0.0f, -5.0f};

INSTANTIATE_TEST_SUITE_P(
    RulesTree, PenaltyChoiceByScoreAndClock,
    ::testing::Values(
        LateChoiceCase{"early, a try behind, in range", 0, {}, {"ScoreTry"}, kInRange, Option::KickToGoal},
        LateChoiceCase{"14 minutes left, a try behind, in range", 66, {}, {"ScoreTry"}, kInRange, Option::KickToGoal},
        LateChoiceCase{"late, a try behind, in range", 70, {}, {"ScoreTry"}, kInRange, Option::KickToTouch},
        LateChoiceCase{"late, eight behind, in range", 70, {}, {"ScoreTry", "ScorePenalty"}, kInRange, Option::KickToTouch},
        LateChoiceCase{"late, a penalty goal behind, in range", 70, {}, {"ScorePenalty"}, kInRange, Option::KickToGoal},
        LateChoiceCase{"late, level, in range", 70, {"ScoreTry"}, {"ScoreTry"}, kInRange, Option::KickToGoal},
        LateChoiceCase{"late, ahead, in range", 70, {"ScoreTry"}, {}, kInRange, Option::KickToGoal},
        LateChoiceCase{"late, a try behind, close to their line", 70, {}, {"ScoreTry"}, kNearTheirLine, Option::Scrum},
        LateChoiceCase{"late, a try behind, near halfway", 70, {}, {"ScoreTry"}, kOwnHalfNearHalfway, Option::KickToTouch},
        LateChoiceCase{"late, ten ahead, near halfway", 70, {"ScoreTry", "ScoreTry"}, {}, kOwnHalfNearHalfway, Option::KickToTouch},
        LateChoiceCase{"late, five ahead, near halfway", 70, {"ScoreTry"}, {}, kOwnHalfNearHalfway, Option::TapAndGo},
        LateChoiceCase{"early, ten ahead, near halfway", 0, {"ScoreTry", "ScoreTry"}, {}, kOwnHalfNearHalfway, Option::TapAndGo}),
    [](const ::testing::TestParamInfo<LateChoiceCase>& info) { return "Case" + std::to_string(info.index); });

TEST_F(RulesTreeTest, AFoulIsAPenaltyToTheOtherSideAndAPenaltyNotTakenInTimeAScrumToTheOffenders) {
    KickedOff();
    f.home->UserControlled = true;  // the person's choice never comes
    Place({5.0f, 5.0f});
    Post(f.AwayPlayer(1), "CommitFoul");
    ExpectRestart(State::Penalty, f.home);
    ExpectNotice("Penalty", "", f.home);
    EXPECT_NEAR(ball->PitchPosition().x, 5.0f, 1e-3f);
    RunSeconds(Tuning("ShotClock"));
    ExpectRestart(State::Scrum, f.away);
    ExpectNotice("Scrum", "Timewasting", f.away);
}

// A person's kick at goal: his choice is timed from the award, when the options panel appears;
// the kick from when the kicker has the ball, not while he walks to the mark and the tee comes.
TEST_F(RulesTreeTest, APersonsKickAtGoalIsTimedFromWhenTheKickerHasTheBall) {
    KickedOff();
    f.home->UserControlled = true;
    Place({-8.0f, 24.0f});  // in range of goal for the home side
    Post(f.AwayPlayer(1), "CommitFoul");
    ExpectRestart(State::Penalty, f.home);
    RunSeconds(Tuning("ShotClock") - 10.0f);
    ASSERT_EQ(f.match->State(), State::Penalty) << "the choice has the shot clock from the award";
    f.match->RequestPenaltyOption(f.match->HomeTeam, Option::KickToGoal);
    RunSeconds(20.0f);  // the kicker walks to the mark
    ASSERT_EQ(f.match->State(), State::Penalty) << "the walk to the mark is not timed";
    HoldFor(f.HomePlayer(0));  // he picks the ball up to tee it
    RunSeconds(Tuning("ShotClock") - 2.0f);
    ASSERT_EQ(f.match->State(), State::Penalty) << "the full shot clock from when he has the ball";
    RunSeconds(3.0f);
    ExpectRestart(State::Scrum, f.away);
    ExpectNotice("Scrum", "Timewasting", f.away);
    f.home->UserControlled.reset();
}

// A person's conversion, the same: its time runs from when the kicker has the ball at the tee,
// not while he walks to it; a ball never seen held starts it a shot clock after the try.
TEST_F(RulesTreeTest, APersonsConversionIsTimedFromWhenTheKickerHasTheBall) {
    KickedOff();
    f.home->UserControlled = true;
    const float shotClock = Tuning("ConversionShotClock");
    Post(f.HomePlayer(0), "ScoreTry");
    ExpectRestart(State::Conversion, f.home);
    RunSeconds(20.0f);  // the kicker walks to the ball
    HoldFor(f.HomePlayer(0));
    f.RunFrames(2);
    ball->FreezeBall();  // and sets it on the tee to aim
    RunSeconds(shotClock - 2.0f);
    ASSERT_EQ(f.match->State(), State::Conversion) << "the full shot clock from when he has the ball";
    RunSeconds(3.0f);
    ExpectRestart(State::KickOff, f.away);
    EXPECT_EQ(f.rules->GetScore(true), 5);

    Kick({0.0f, 0.0f});
    f.RunFrames(2);
    Post(f.HomePlayer(0), "ScoreTry");
    ASSERT_EQ(f.match->State(), State::Conversion);
    RunSeconds(2.0f * shotClock - 2.0f);  // the ball never comes to his hands
    ASSERT_EQ(f.match->State(), State::Conversion);
    RunSeconds(3.0f);
    ExpectRestart(State::KickOff, f.away);
    EXPECT_EQ(f.rules->GetScore(true), 10);
    f.home->UserControlled.reset();
}

// Play that was already over when the whistle went (a pass or pick-up under way) can take the
// ball off the mark; the kick is still taken from the mark by the side awarded it.
TEST_F(RulesTreeTest, ABallTakenOffTheMarkAfterThePenaltyGoesBackAndOnlyAKickTakesAKickOption) {
    const Engine::Vector2 mark{-8.0f, 24.0f};  // in range of goal for the home side
    struct Case {
        const char* name;
        Mode mode;
    };
    const Case cases[] = {{"picked up by the other side", Mode::Held}, {"passed on", Mode::Thrown}, {"dropped", Mode::Loose}};
    KickedOff();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Place(mark);
        Post(f.AwayPlayer(1), "CommitFoul");
        ASSERT_EQ(f.match->State(), State::Penalty);
        ASSERT_EQ(f.match->SelectedPenaltyOption(), Option::KickToGoal);
        Place({mark.x + 6.0f, mark.y - 9.0f});
        if (c.mode == Mode::Held) {
            HoldFor(f.AwayPlayer(0));
        } else {
            ball->SetBallMode(c.mode);
        }
        f.RunFrames(3);
        ExpectRestart(State::Penalty, f.home);
        EXPECT_EQ(ball->BallMode(), Mode::Frozen);
        EXPECT_NEAR(ball->PitchPosition().x, mark.x, 0.05f);
        EXPECT_NEAR(ball->PitchPosition().y, mark.y, 0.05f);
        EXPECT_EQ(f.match->SelectedPenaltyOption(), Option::KickToGoal);
        ball->SetBallMode(Mode::Kicked);
        f.RunFrames(2);
        ExpectRestart(State::OpenPlay, f.home);
        Land();
    }
}

TEST_F(RulesTreeTest, OnceTheSideHasSettledTheTakersPickUpStandsButAThrownBallGoesBack) {
    const Engine::Vector2 mark{-8.0f, 24.0f};  // in range of goal for the home side
    KickedOff();
    Place(mark);
    Post(f.AwayPlayer(1), "CommitFoul");
    ASSERT_EQ(f.match->SelectedPenaltyOption(), Option::KickToGoal);
    RunSeconds(Tuning("PenaltySettleTime"));
    HoldFor(f.HomePlayer(0));  // the kicker picks it up to tee it
    f.RunFrames(3);
    EXPECT_EQ(ball->BallMode(), Mode::Held);
    Place({mark.x + 6.0f, mark.y - 9.0f});
    ball->SetBallMode(Mode::Thrown);
    f.RunFrames(3);
    ExpectRestart(State::Penalty, f.home);
    EXPECT_EQ(ball->BallMode(), Mode::Frozen);
    EXPECT_NEAR(ball->PitchPosition().x, mark.x, 0.05f);
    EXPECT_NEAR(ball->PitchPosition().y, mark.y, 0.05f);
    ball->SetBallMode(Mode::Kicked);
    f.RunFrames(2);
    ExpectRestart(State::OpenPlay, f.home);
}

TEST_F(RulesTreeTest, APenaltyAwardedBeforeTheHooterIsStillTakenAfterIt) {
    KickedOff();
    f.clock->SetCurrentOfficialTimeRaw(2395.0f);
    Place({-8.0f, 24.0f});
    Post(f.AwayPlayer(1), "CommitFoul");
    ASSERT_EQ(f.match->State(), State::Penalty);
    RunSeconds(Tuning("ShotClock") - 5.0f);  // the kicker lines up long after the hooter
    EXPECT_TRUE(f.clock->PeriodTimeEnded());
    EXPECT_EQ(f.clock->CurrentPeriod(), Period::FirstHalf);
    EXPECT_EQ(f.match->State(), State::Penalty);
    ball->SetBallMode(Mode::Kicked);
    f.RunFrames(2);
    EXPECT_EQ(f.match->State(), State::OpenPlay);
    Land();
    RunSeconds(Tuning("PlayOnLimit") + 1.0f);  // a kick that stays in play runs out the half
    EXPECT_EQ(f.clock->CurrentPeriod(), Period::SecondHalf);
}

// ---- [Periods]

TEST_F(RulesTreeTest, WithADirectorTheTreeWaitsForEachPeriodAndNeverPlaysTheNextItself) {
    StartTree(true);
    f.RunFrames(50);
    EXPECT_TRUE(states.empty());  // nothing starts before the director begins a period
    EXPECT_FLOAT_EQ(f.clock->CurrentOfficialTimeClamped(), 0.0f);

    f.match->BeginMatch();  // the director's period task
    int frames = 0;
    while (f.match->IsInControl && frames++ < 3000) f.RunFrames(1);
    ASSERT_FALSE(f.match->IsInControl);
    EXPECT_EQ(f.clock->CurrentPeriod(), Period::FirstHalf);
    const float halfTime = f.clock->CurrentOfficialTimeClamped();
    EXPECT_FLOAT_EQ(halfTime, 2400.0f);  // the kick-off is a stoppage: time is up at once

    f.RunFrames(100);  // the director's half-time break: the clock and the state stand still
    EXPECT_FLOAT_EQ(f.clock->CurrentOfficialTimeClamped(), halfTime);
    EXPECT_EQ(f.clock->CurrentPeriod(), Period::FirstHalf);
    EXPECT_EQ(states, (std::vector<State>{State::KickOff, State::OpenPlay}));

    f.match->BeginPeriod(Period::SecondHalf, 0, f.match->HomeTeam, State::KickOff, {0.0f, 0.0f});
    frames = 0;
    while (f.match->State() != State::Stopped && frames++ < 3000) f.RunFrames(1);
    EXPECT_TRUE(f.match->HasEnded());
    EXPECT_FLOAT_EQ(f.clock->CurrentOfficialTimeClamped(), 4800.0f);
    const std::vector<State> expected = {State::KickOff, State::OpenPlay, State::KickOff, State::OpenPlay,
                                         State::Stopped};
    EXPECT_EQ(states, expected);
}

TEST_F(RulesTreeTest, WithoutADirectorTheTreePlaysBothPeriodsAndEndsTheMatchOnce) {
    std::vector<Period> periodsEnded;
    f.clock->OnPeriodTimeEnded.AddListener([&](const Period period, MatchClock&) { periodsEnded.push_back(period); });
    StartTree(false, kClockWithThePeriod);
    int treeEnds = 0;
    tree->OnTreeEnd.AddListener([&](const BT::TaskStatus status) { treeEnds += status == BT::TaskStatus::Success ? 1 : 0; });

    // 180 s of real time for 80 minutes; a little over, in frames of 0.1 s.
    const int frames = Engine::HeadlessDriver(0.1f).RunUntil([&] { return treeEnds > 0; }, 2000);
    EXPECT_LT(frames, 2000);
    EXPECT_TRUE(f.match->HasEnded());
    EXPECT_FLOAT_EQ(f.clock->CurrentOfficialTimeClamped(), 4800.0f);
    EXPECT_EQ(periodsEnded, (std::vector<Period>{Period::FirstHalf, Period::SecondHalf}));
    EXPECT_EQ(states, (std::vector<State>{State::KickOff, State::OpenPlay, State::KickOff, State::OpenPlay,
                                          State::Stopped}));
    EXPECT_FLOAT_EQ(f.home->TeamHeading.y, -1.0f);  // ends changed at half time
    EXPECT_EQ(f.match->PeriodKickoffTeam(), f.home);  // the away side kicked off the first half
    f.RunFrames(10);
    EXPECT_EQ(treeEnds, 1);
}

// A match that cannot end level: full time when a side leads, else extra time's two halves,
// then sudden death, then play on until a score decides it. Each case scores once, in
// `scoredIn`, and the match must end in `endsIn`: at `endsAt` match seconds, or before it when
// the score ends the period early.
struct KnockoutCase {
    const char* name;
    Period scoredIn;
    Period endsIn;
    std::vector<Period> timeUp;  // the periods whose time ran out
    float endsAt;
    bool early;
};
void PrintTo(const KnockoutCase& c, std::ostream* os) { *os << c.name; }

class KnockoutTest : public RulesTreeTest, public ::testing::WithParamInterface<KnockoutCase> {};

TEST_P(KnockoutTest, TheMatchEndsOnlyOnceASideLeadsAtTheEndOfAPeriodThatCanEndIt) {
    const KnockoutCase& c = GetParam();
    f.data->Progression->CanTieEndOfNormalTime = false;
    std::vector<Period> timeUp;
    f.clock->OnPeriodTimeEnded.AddListener([&](const Period period, MatchClock&) { timeUp.push_back(period); });
    StartTree(false, kClockWithThePeriod);
    int treeEnds = 0;
    tree->OnTreeEnd.AddListener([&](const BT::TaskStatus status) { treeEnds += status == BT::TaskStatus::Success ? 1 : 0; });
    bool scored = false;
    // Nobody plays, so once the score has been kicked the fixture takes each kick-off (a restart
    // after play is a stoppage, whose clock runs at real speed) and, once time is up, puts the
    // ball dead: the half ends at that stoppage.
    const int frames = Engine::HeadlessDriver(0.1f).RunUntil(
        [&] {
            if (!scored && f.clock->CurrentPeriod() == c.scoredIn && f.clock->CurrentPeriodTime() > 60.0f) {
                f.PostToPlayer(f.HomePlayer(0), "ScorePenalty");
                scored = true;
            } else if (scored && f.match->State() == State::KickOff) {
                Kick({0.0f, 0.0f});
            } else if (scored && f.match->State() == State::OpenPlay && ball->BallMode() == Mode::Kicked) {
                ball->SetBallMode(Mode::Loose);
            } else if (scored && f.match->State() == State::OpenPlay && f.clock->PeriodTimeEnded()) {
                Place({0.0f, 80.0f});
            }
            return treeEnds > 0;
        },
        8000);
    ASSERT_LT(frames, 8000);
    EXPECT_TRUE(f.match->HasEnded());
    EXPECT_EQ(f.clock->CurrentPeriod(), c.endsIn);
    EXPECT_EQ(timeUp, c.timeUp);
    EXPECT_EQ(f.rules->GetScore(true), 3);
    EXPECT_EQ(f.match->State(), State::Stopped);
    if (c.early) {
        EXPECT_LT(f.clock->CurrentOfficialTimeClamped(), c.endsAt);
    } else {
        EXPECT_FLOAT_EQ(f.clock->CurrentOfficialTimeClamped(), c.endsAt);
    }
    f.RunFrames(10);
    EXPECT_EQ(treeEnds, 1);
}

INSTANTIATE_TEST_SUITE_P(
    Periods, KnockoutTest,
    ::testing::Values(
        KnockoutCase{"LedAtFullTime", Period::FirstHalf, Period::SecondHalf, {Period::FirstHalf, Period::SecondHalf}, 4800.0f,
                     false},
        KnockoutCase{"LevelAtFullTimeLedAfterExtraTime", Period::ExtraTimeFirstHalf, Period::ExtraTimeSecondHalf,
                     {Period::FirstHalf, Period::SecondHalf, Period::ExtraTimeFirstHalf, Period::ExtraTimeSecondHalf},
                     6000.0f, false},
        KnockoutCase{"ScoreInSuddenDeathEndsItAtOnce", Period::SuddenDeath, Period::SuddenDeath,
                     {Period::FirstHalf, Period::SecondHalf, Period::ExtraTimeFirstHalf, Period::ExtraTimeSecondHalf},
                     7200.0f, true},
        KnockoutCase{"LevelAfterSuddenDeathTheNextScoreDecidesIt", Period::KickingCompetition,
                     Period::KickingCompetition,
                     {Period::FirstHalf, Period::SecondHalf, Period::ExtraTimeFirstHalf, Period::ExtraTimeSecondHalf,
                      Period::SuddenDeath},
                     7200.0f + 120.0f, true}),
    [](const ::testing::TestParamInfo<KnockoutCase>& info) { return std::string(info.param.name); });

TEST_F(RulesTreeTest, APeriodPlaysOnAfterTheHooterUntilTheNextStoppage) {
    KickedOff();
    f.clock->SetCurrentOfficialTimeRaw(2399.0f);
    RunSeconds(Tuning("PlayOnLimit") / 2.0f);
    EXPECT_TRUE(f.clock->PeriodTimeEnded());
    EXPECT_EQ(f.clock->CurrentPeriod(), Period::FirstHalf);  // the ball is still in play
    f.match->SetupRestartOfPlayState(State::Scrum, {0.0f, 0.0f}, f.match->HomeTeam);
    f.RunFrames(5);
    EXPECT_EQ(f.clock->CurrentPeriod(), Period::SecondHalf);
}

TEST_F(RulesTreeTest, ThePlayOnLimitNeverEndsAHalfInsideAConversion) {
    KickedOff();
    f.clock->SetCurrentOfficialTimeRaw(2399.0f);
    RunSeconds(Tuning("PlayOnLimit") - 5.0f);  // long play after the hooter, then a try
    ASSERT_EQ(f.clock->CurrentPeriod(), Period::FirstHalf);
    Place({12.0f, 56.0f});
    Post(f.HomePlayer(0), "ScoreTry");
    ExpectRestart(State::Conversion, f.home);
    RunSeconds(20.0f);  // the limit passes while the kicker lines up
    EXPECT_EQ(f.clock->CurrentPeriod(), Period::FirstHalf);
    EXPECT_EQ(f.match->State(), State::Conversion);
    ball->SetPreviousPossessionPlayer(f.HomePlayer(1));
    ball->SetBallMode(Mode::Kicked);
    f.RunFrames(2);
    Enter(PitchLocation::GoalScore);
    f.RunFrames(5);
    EXPECT_EQ(f.rules->GetScore(true), 7);  // converted, and the half ends at the kick-off
    EXPECT_EQ(f.clock->CurrentPeriod(), Period::SecondHalf);
}

// What was awarded before the hooter is played out, a penalty's kick for touch and its lineout
// included; the half ends at the next stoppage after it.
class AfterTheHooterTest : public RulesTreeTest {
protected:
    void HooterWith(const State awarded) {
        KickedOff();
        if (awarded == State::Penalty) {
            f.match->SetupRestartOfPlayState(State::Penalty, {10.0f, -35.0f}, f.match->HomeTeam);
        } else {
            f.match->SetupRestartOfPlayState(State::Lineout, {35.0f, 10.0f}, f.match->AwayTeam);
        }
        f.clock->SetCurrentOfficialTimeRaw(2399.5f);
        RunSeconds(1.0f);
        ASSERT_TRUE(f.clock->PeriodTimeEnded());
    }
    void PlayTheLineoutThenStop() {
        ASSERT_EQ(f.match->State(), State::Lineout);
        EXPECT_EQ(f.clock->CurrentPeriod(), Period::FirstHalf);
        auto* const lineout = static_cast<FixtureBreakdown*>(f.match->CurrentBreakdown.get());
        ball->SetBallMode(Mode::Held);
        f.RunFrames(3);
        lineout->LineoutPhaseValue = LineoutPhase::Throw;
        ball->SetBallMode(Mode::Thrown);
        f.RunFrames(3);
        ball->SetBallMode(Mode::Loose);  // not caught: no maul
        f.RunFrames(3);
        ASSERT_EQ(f.match->State(), State::OpenPlay);
        EXPECT_EQ(f.clock->CurrentPeriod(), Period::FirstHalf);  // the ball is in play again
        f.match->SetupRestartOfPlayState(State::Scrum, {0.0f, 0.0f}, f.match->HomeTeam);
        f.RunFrames(5);
        EXPECT_EQ(f.clock->CurrentPeriod(), Period::SecondHalf);
    }
};

TEST_F(AfterTheHooterTest, ALineoutAwardedBeforeTheHooterIsPlayed) {
    HooterWith(State::Lineout);
    PlayTheLineoutThenStop();
}

TEST_F(AfterTheHooterTest, APenaltyKickedToTouchAfterTheHooterGivesItsLineout) {
    HooterWith(State::Penalty);
    ASSERT_EQ(f.match->SelectedPenaltyOption(), Option::KickToTouch);
    ball->SetBallMode(Mode::Kicked);
    f.RunFrames(2);
    Place({36.0f, -8.0f});
    Enter(PitchLocation::Touch);
    f.RunFrames(2);
    ball->PitchAreaTriggers->ExitLocation(PitchLocation::Touch, true);
    Place({30.0f, -8.0f});  // thrown in
    PlayTheLineoutThenStop();
}

// ---- [Marks and restarts as the laws place them]

TEST_F(KnockOnTest, AScrumMarkStandsFifteenMetresInFromTouchAndFiveFromTheTryLine) {
    struct Case {
        const char* name;
        Engine::Vector2 knockOn;
        Engine::Vector2 touchAndTry;  // how far in from each the mark is moved, by sign
    };
    const Case cases[] = {{"near touch", {-33.0f, 10.0f}, {-15.0f, 0.0f}},
                          {"in the corner", {34.0f, -49.0f}, {15.0f, -5.0f}},
                          {"mid-field", {4.0f, 12.0f}, {0.0f, 0.0f}}};
    KickedOff();
    const MatchPitchOffsets offsets = f.match->PitchOffsets();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ball->SetBallMode(Mode::Loose);
        KnockOnByHome(c.knockOn);
        RunSeconds(Tuning("AdvantageTime"));
        ASSERT_EQ(f.match->State(), State::Scrum);
        const Engine::Vector2 at = f.match->CurrentBreakdown->CurrentPosition;
        const float x = c.touchAndTry.x == 0.0f ? c.knockOn.x
                                                 : std::copysign(offsets.TouchLineOffset, c.knockOn.x) - c.touchAndTry.x;
        const float y = c.touchAndTry.y == 0.0f ? c.knockOn.y
                                                 : std::copysign(offsets.TryLineOffset, c.knockOn.y) - c.touchAndTry.y;
        EXPECT_FLOAT_EQ(at.x, x);
        EXPECT_FLOAT_EQ(at.y, y);
        f.match->TransitionToState(State::OpenPlay);
    }
}

TEST_F(KnockOnTest, AdvantageRunsOnThroughARuckAndEndsInTheScrumWhenNothingIsGained) {
    KickedOff();
    ball->SetBallMode(Mode::Loose);
    KnockOnByHome();
    HoldFor(f.AwayPlayer(1));
    f.RunFrames(2);
    f.match->TransitionToState(State::Ruck);  // tackled at once: no ground gained
    static_cast<FixtureBreakdown*>(f.match->CurrentBreakdown.get())->Engaged = true;
    f.RunFrames(5);
    ASSERT_NE(f.match->CurrentAdvantage, nullptr);
    HoldFor(f.AwayPlayer(2));  // the half-back picks it up
    f.RunFrames(2);
    ASSERT_EQ(f.match->State(), State::OpenPlay);
    ASSERT_NE(f.match->CurrentAdvantage, nullptr);
    RunSeconds(Tuning("AdvantageTime"));
    ExpectRestart(State::Scrum, f.away);
    ExpectNotice("Scrum", "KnockOn", f.away);
    EXPECT_EQ(f.match->CurrentBreakdown->CurrentPosition, Engine::Vector2(3.0f, -10.0f));
}

// The home side heads +y and defends the 22 at -y; it kicks, the away side throws in.
TEST_F(RulesTreeTest, AKickOnTheFullIntoTouchGainsGroundOnlyFromTheKickersOwn22) {
    struct Case {
        const char* name;
        std::vector<Engine::Vector2> held;  // where the home side carried it, the kick from the last
        bool kickedFromA22;
        Engine::Vector2 crossed;
        float lineoutY;
        const char* reason;
    };
    const Case cases[] = {
        {"from its own half", {{20.0f, -10.0f}}, false, {36.0f, 12.0f}, -10.0f, "KickIntoTouchDirectOutside22"},
        {"from the other 22", {{20.0f, 36.0f}}, true, {36.0f, 44.0f}, 36.0f, "KickIntoTouchDirectOutside22"},
        {"caught in its own 22", {{20.0f, -36.0f}}, true, {36.0f, -12.0f}, -12.0f, "KickIntoTouchDirectInside22"},
        {"taken back into its own 22", {{20.0f, -24.0f}, {20.0f, -36.0f}}, true, {36.0f, -12.0f}, -36.0f,
         "KickIntoTouchDirectInside22Brought"},
        {"across the field: where it crossed", {{-20.0f, -10.0f}}, false, {36.0f, 12.0f}, 12.0f,
         "KickIntoTouchDirectOutside22"}};
    KickedOff();
    const float touchLine = f.match->PitchOffsets().TouchLineOffset;
    const float twentyTwo = f.match->PitchOffsets().TryLineOffset - 22.0f;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HoldFor(f.AwayPlayer(2));  // the other side had it before
        f.RunFrames(2);
        FixturePlayer* const carrier = f.HomePlayer(2);
        for (const Engine::Vector2& at : c.held) {
            carrier->MoveTo(at.x, at.y);
            ball->GetTransform()->SetParent(carrier->GetTransform(), false);  // in his hands
            HoldFor(carrier);
            const bool in22 = std::fabs(at.y) > twentyTwo;
            if (in22) Enter(PitchLocation::TwentyTwo);
            f.RunFrames(2);
            if (in22 && &at != &c.held.back()) Exit(PitchLocation::TwentyTwo);
        }
        ball->SetBallMode(Mode::Kicked);
        ball->GetTransform()->SetParent(nullptr, true);
        if (c.kickedFromA22) Exit(PitchLocation::TwentyTwo);
        Place(c.crossed);
        Enter(PitchLocation::Touch);
        f.RunFrames(2);
        Exit(PitchLocation::Touch);
        ExpectRestart(State::Lineout, f.away);
        ExpectNotice("Lineout", c.reason, f.away);
        const Engine::Vector2 at = f.match->CurrentBreakdown->CurrentPosition;
        EXPECT_FLOAT_EQ(at.x, touchLine);
        EXPECT_FLOAT_EQ(at.y, c.lineoutY);
        f.match->TransitionToState(State::OpenPlay);
        Land();
    }
}

// The away side kicks off toward -y, where the home side defends; the home side drops out
// from its 22 at -y.
TEST_F(RulesTreeTest, ARestartKickOutOnTheFullDeadOrShortGivesTheReceiversAScrumAtItsCentre) {
    struct Case {
        const char* name;
        State restart;
        Engine::Vector2 to;
        PitchLocation where;  // entered there, or none: come to rest
        bool receiversPlayedIt;
        const char* reason;
    };
    const Case cases[] = {
        {"kick-off into touch", State::KickOff, {36.0f, -20.0f}, PitchLocation::Touch, false, "KickoffIntoTouchDirect"},
        {"kick-off dead in-goal", State::KickOff, {6.0f, -62.0f}, PitchLocation::Dead, false, "KickoffIntoDead"},
        {"kick-off short of ten metres", State::KickOff, {3.0f, -6.0f}, PitchLocation::PlayingArea, false,
         "KickoffShort"},
        {"kick-off short but played by the receivers", State::KickOff, {3.0f, -6.0f}, PitchLocation::PlayingArea,
         true, ""},
        {"drop-out into touch", State::Dropout, {36.0f, -5.0f}, PitchLocation::Touch, false, "DropoutIntoTouchDirect"},
        {"drop-out dead in-goal", State::Dropout, {6.0f, 62.0f}, PitchLocation::Dead, false, "DropoutIntoDead"}};
    StartTree();
    const float twentyTwo = f.match->PitchOffsets().TryLineOffset - 22.0f;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const bool kickOff = c.restart == State::KickOff;
        FixturePlayer* const kicker = kickOff ? f.AwayPlayer(2) : f.HomePlayer(2);
        FixturePlayer* const receiver = kickOff ? f.HomePlayer(1) : f.AwayPlayer(1);
        const Engine::Vector2 spot = kickOff ? Engine::Vector2(0.0f, 0.0f) : Engine::Vector2(0.0f, -twentyTwo);
        if (f.match->State() != State::OpenPlay) f.match->TransitionToState(State::OpenPlay);
        f.match->SetupRestartOfPlayState(c.restart, spot, kicker->Team);
        f.RunFrames(2);
        notices.clear();
        ball->SetPreviousPossessionPlayer(kicker);
        Kick(spot);
        f.RunFrames(2);
        ASSERT_EQ(f.match->State(), State::OpenPlay);
        Place(c.to);
        if (c.where == PitchLocation::PlayingArea) {
            HoldFor(c.receiversPlayedIt ? receiver : kicker);
        } else {
            Enter(c.where);
        }
        f.RunFrames(2);
        if (c.where != PitchLocation::PlayingArea) Exit(c.where);
        if (c.receiversPlayedIt) {
            EXPECT_EQ(f.match->State(), State::OpenPlay);
            EXPECT_TRUE(notices.empty());
            continue;
        }
        ExpectRestart(State::Scrum, receiver->Team.Get());
        ExpectNotice("Scrum", c.reason, receiver->Team.Get());
        EXPECT_EQ(f.match->CurrentBreakdown->CurrentPosition, spot);
    }
}

// A maul pulled down is a penalty, one held too long a scrum: either way at the ball.
TEST_F(RulesTreeTest, AMaulsPenaltyOrScrumIsMarkedWhereTheBallIsNotWhereTheMaulBegan) {
    KickedOff();
    FixturePlayer* const carrier = f.HomePlayer(1);
    carrier->MoveTo(6.0f, 10.0f);
    ball->GetTransform()->SetParent(carrier->GetTransform(), false);  // in his hands
    HoldFor(carrier);
    f.match->PotentialFutureBreakdown = f.factory->CreateMaul(*f.match);
    f.match->TransitionToState(State::Maul);
    static_cast<FixtureBreakdown*>(f.match->CurrentBreakdown.get())->Engaged = true;
    f.RunFrames(2);
    carrier->MoveTo(6.0f, 22.0f);  // driven twelve metres
    notices.clear();
    for (int frame = 0; notices.empty() && frame < 200; ++frame) f.RunFrames(1);  // until the whistle
    if (f.match->State() == State::Penalty) {
        ExpectRestart(State::Penalty, f.home);
        ExpectNotice("Penalty", "Collapse", f.home);
        EXPECT_NEAR(ball->GetTransform()->LocalPosition().z, 22.0f, 1e-3f);  // the spot, still in his hands here
    } else {
        ExpectRestart(State::Scrum, f.away);
        ExpectNotice("Scrum", "Unplayable", f.away);
        ASSERT_NE(f.match->CurrentBreakdown, nullptr);
        EXPECT_NEAR(f.match->CurrentBreakdown->CurrentPosition.y, 22.0f, 1e-3f);
    }
}

// After the hooter play goes on until the ball is dead, whatever the time: a try's conversion
// is taken, and a penalty's kick to touch, bounced or not, gives its lineout.
TEST_F(AfterTheHooterTest, ATryLongAfterTheHooterIsConvertedBeforeTheHalfEnds) {
    KickedOff();
    f.clock->SetCurrentOfficialTimeRaw(2399.5f);
    RunSeconds(40.0f);
    ASSERT_EQ(f.clock->CurrentPeriod(), Period::FirstHalf);
    Place({12.0f, 56.0f});
    Post(f.HomePlayer(0), "ScoreTry");
    ASSERT_EQ(f.match->State(), State::Conversion);
    RunSeconds(40.0f);  // the kicker takes his time
    EXPECT_EQ(f.clock->CurrentPeriod(), Period::FirstHalf);
    ball->SetPreviousPossessionPlayer(f.HomePlayer(1));
    ball->SetBallMode(Mode::Kicked);
    f.RunFrames(2);
    Enter(PitchLocation::GoalScore);
    f.RunFrames(3);
    Exit(PitchLocation::GoalScore);
    EXPECT_EQ(f.rules->GetScore(true), 7);
    f.RunFrames(3);
    EXPECT_EQ(f.clock->CurrentPeriod(), Period::SecondHalf);
}

TEST_F(AfterTheHooterTest, APenaltyAwardedAfterTheHooterAndKickedToTouchOnTheBounceGivesItsLineout) {
    KickedOff();
    f.clock->SetCurrentOfficialTimeRaw(2399.5f);
    RunSeconds(30.0f);
    f.match->SetupRestartOfPlayState(State::Penalty, {10.0f, -35.0f}, f.match->HomeTeam);
    f.RunFrames(2);
    ASSERT_EQ(f.match->SelectedPenaltyOption(), Option::KickToTouch);
    ball->SetBallMode(Mode::Kicked);
    f.RunFrames(2);
    Land();  // it bounces before it goes out
    Place({36.0f, -8.0f});
    Enter(PitchLocation::Touch);
    f.RunFrames(2);
    Exit(PitchLocation::Touch);
    Place({30.0f, -8.0f});
    PlayTheLineoutThenStop();
}

// ---- [Who offended, and what a stoppage leaves standing]

// The tackled carrier's side knocked on, whichever side then won the ruck: the scrum goes to
// the tacklers' side even after a turnover.
TEST_F(RulesTreeTest, AKnockOnInTheTackleIsTheTackledPlayersSideWhoeverWinsTheRuck) {
    KickedOff();
    tree->GetVariable<bool>("RuckInfringements").SetValue(true);
    tree->GetVariable<float>("KnockOnInTackleChanceAtLowest").SetValue(1.0f);  // always
    tree->GetVariable<float>("KnockOnInTackleChanceAtHighest").SetValue(1.0f);
    std::vector<TeamRef> knockOnRecords;
    f.messenger->OnTeamMessage.AddListener([&](const TeamRef& team, const MessagePtr& message) {
        if (message->MessageName == "KnockOn") knockOnRecords.push_back(team);
    });
    for (const bool turnedOver : {false, true}) {
        SCOPED_TRACE(turnedOver ? "turned over" : "kept");
        f.match->SetPossessionTeam(f.match->HomeTeam);
        ball->SetBallMode(Mode::Loose);
        Post(f.HomePlayer(1), "DiveTackleSuccess");
        ASSERT_EQ(f.match->State(), State::Ruck);
        static_cast<FixtureBreakdown*>(f.match->CurrentBreakdown.get())->Engaged = true;
        f.RunFrames(1);
        HoldFor(turnedOver ? f.AwayPlayer(2) : f.HomePlayer(2));
        f.RunFrames(2);
        ExpectRestart(State::Scrum, f.away);
        ExpectNotice("Scrum", "KnockOn", f.away);
        ASSERT_FALSE(knockOnRecords.empty());
        EXPECT_EQ(knockOnRecords.back().Interface(), f.home);
        f.match->TransitionToState(State::OpenPlay);
    }
}

// A try scored from a ruck or maul ends it: no scrum for "no winner", and the conversion stands.
TEST_F(RulesTreeTest, ARuckOrMaulEndedByATryGivesNothingAndTheConversionStands) {
    KickedOff();
    for (const State breakdown : {State::Ruck, State::Maul}) {
        SCOPED_TRACE(ToString(breakdown));
        HoldFor(f.HomePlayer(0));
        if (breakdown == State::Maul) f.match->PotentialFutureBreakdown = f.factory->CreateMaul(*f.match);
        ball->SetBallMode(Mode::Loose);
        Place({12.0f, 48.0f});
        f.match->TransitionToState(breakdown);
        auto* const held = static_cast<FixtureBreakdown*>(f.match->CurrentBreakdown.get());
        held->Engaged = true;
        f.RunFrames(5);
        ASSERT_EQ(f.match->State(), breakdown);
        notices.clear();
        held->Engaged = false;  // over the line: the players break up as the try is given
        Place({12.0f, 56.0f});
        Post(f.HomePlayer(0), "ScoreTry");
        ExpectRestart(State::Conversion, f.home);
        f.RunFrames(3);
        ExpectRestart(State::Conversion, f.home);
        EXPECT_TRUE(notices.empty()) << notices.front().Name << " " << notices.front().Reason;
        f.match->TransitionToState(State::OpenPlay);
        Land();
    }
}

// Law 50:22: a kick from the kicker's own half that bounces in the field and goes into touch in
// the opponents' 22 gives the kicking side the throw. The home side defends -y.
TEST_F(RulesTreeTest, AKickFromOwnHalfBouncingIntoTouchInTheOpponents22GivesTheKickersTheThrow) {
    struct Case {
        const char* name;
        float kickedFromY;
        float outAtY;
        bool kickersThrow;
    };
    const Case cases[] = {{"50:22", -10.0f, 35.0f, true},
                          {"from the opponents' half", 5.0f, 35.0f, false},
                          {"out short of the 22", -10.0f, 20.0f, false}};
    KickedOff();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HoldFor(f.HomePlayer(2));
        Place({0.0f, c.kickedFromY});
        f.RunFrames(1);
        ball->SetBallMode(Mode::Kicked);
        f.RunFrames(1);
        Land();  // it bounces in the field
        Place({36.0f, c.outAtY});
        Enter(PitchLocation::Touch);
        f.RunFrames(2);
        Exit(PitchLocation::Touch);
        FixtureTeam* const awarded = c.kickersThrow ? f.home : f.away;
        ExpectRestart(State::Lineout, awarded);
        ExpectNotice("Lineout", "IntoTouchIndirect", awarded);
        EXPECT_FLOAT_EQ(f.match->CurrentBreakdown->CurrentPosition.y, c.outAtY);
        f.match->TransitionToState(State::OpenPlay);
        Place({0.0f, 0.0f});
    }
}

// A scrum chosen from a penalty is set up in the tick the penalty is awarded: after the hooter
// it is still played before the half ends.
TEST_F(AfterTheHooterTest, APenaltyTakenAsAScrumAfterTheHooterIsPlayed) {
    KickedOff();
    f.clock->SetCurrentOfficialTimeRaw(2399.5f);
    RunSeconds(30.0f);
    ASSERT_TRUE(f.clock->PeriodTimeEnded());
    Place({0.0f, 46.0f});  // near their line
    auto foul = std::make_shared<InfringementMessage>();
    foul->MessageName = "CommitFoul";
    foul->InfringementType = "NotReleasing";
    foul->ReferencePlayer = f.AwayPlayer(1);
    f.messenger->InvokeMessage(PlayerRef(f.AwayPlayer(1)), foul);
    f.RunFrames(2);
    ExpectRestart(State::Scrum, f.home);  // the option chosen and its scrum set up at once
    RunSeconds(5.0f);
    ASSERT_EQ(f.match->State(), State::Scrum);
    EXPECT_EQ(f.clock->CurrentPeriod(), Period::FirstHalf);
    Post(f.HomePlayer(2), "ScrumCollect");
    HoldFor(f.HomePlayer(2));
    f.RunFrames(3);
    ASSERT_EQ(f.match->State(), State::OpenPlay);
    EXPECT_EQ(f.clock->CurrentPeriod(), Period::FirstHalf);  // the ball is in play again
    f.match->SetupRestartOfPlayState(State::Lineout, {35.0f, 10.0f}, f.match->AwayTeam);
    f.RunFrames(5);
    EXPECT_EQ(f.clock->CurrentPeriod(), Period::SecondHalf);
}

// An offence by the side playing advantage brings play back to the first offence: the knock-on's
// scrum to that side. The offenders' own later offence is dealt with as ever.
TEST_F(KnockOnTest, AnOffenceByTheSidePlayingAdvantageGoesBackToTheKnockOn) {
    struct Case {
        const char* name;
        const char* message;
        bool byAdvantageSide;
        State restart;
        bool awayAwarded;
        const char* reason;
    };
    const Case cases[] = {{"a foul by the side playing advantage", "CommitFoul", true, State::Scrum, true, "KnockOn"},
                          {"a knock-on by the side playing advantage", "KnockOn", true, State::Scrum, true, "KnockOn"},
                          {"a foul by the side that knocked on", "CommitFoul", false, State::Penalty, true, "NotReleasing"}};
    KickedOff();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ball->SetBallMode(Mode::Loose);
        KnockOnByHome();
        ASSERT_NE(f.match->CurrentAdvantage, nullptr);
        HoldFor(f.AwayPlayer(1));
        Place({8.0f, -14.0f});
        f.RunFrames(1);
        FixturePlayer* const offender = c.byAdvantageSide ? f.AwayPlayer(0) : f.HomePlayer(0);
        if (std::string(c.message) == "KnockOn") {
            auto knockOn = std::make_shared<KnockOnMessage>();
            knockOn->MessageName = "KnockOn";
            knockOn->ReferencePlayer = offender;
            knockOn->KnockOnPosition = {8.0f, -14.0f};
            f.messenger->InvokeMessage(PlayerRef(offender), knockOn);
        } else {
            auto foul = std::make_shared<InfringementMessage>();
            foul->MessageName = "CommitFoul";
            foul->InfringementType = "NotReleasing";
            foul->ReferencePlayer = offender;
            f.messenger->InvokeMessage(PlayerRef(offender), foul);
        }
        f.RunFrames(2);
        FixtureTeam* const awarded = c.awayAwarded ? f.away : f.home;
        ExpectRestart(c.restart, awarded);
        ExpectNotice(c.restart == State::Scrum ? "Scrum" : "Penalty", c.reason, awarded);
        if (c.restart == State::Scrum) {
            EXPECT_EQ(f.match->CurrentBreakdown->CurrentPosition, Engine::Vector2(3.0f, -10.0f));  // the knock-on
        }
        EXPECT_EQ(f.match->CurrentAdvantage, nullptr);
        f.match->TransitionToState(State::OpenPlay);
    }
}

// A pass caught more than ForwardPassDistance ahead of where it was thrown, in the passers'
// heading (the home side heads +y), is a scrum to the other side where it was thrown.
TEST_F(RulesTreeTest, APassCaughtMoreThanAMetreForwardIsAScrumToTheOtherSide) {
    struct Case {
        const char* name;
        float gain;
        bool forward;
    };
    const Case cases[] = {{"two metres forward", 2.0f, true}, {"half a metre forward", 0.5f, false}, {"backwards", -3.0f, false}};
    KickedOff();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HoldFor(f.HomePlayer(2));
        Place({4.0f, -10.0f});
        ball->SetBallMode(Mode::Thrown);  // thrown from there
        f.RunFrames(1);
        Place({8.0f, -10.0f + c.gain});
        HoldFor(f.HomePlayer(0));  // caught by a team-mate
        ball->SetPreviousPossessionPlayer(f.HomePlayer(2));  // the passer
        f.RunFrames(2);
        if (c.forward) {
            ASSERT_EQ(f.match->State(), State::Scrum) << ToString(f.match->State());
            ExpectRestart(State::Scrum, f.away);
            ExpectNotice("Scrum", "ForwardPass", f.away);
            EXPECT_EQ(f.match->CurrentBreakdown->CurrentPosition, Engine::Vector2(4.0f, -10.0f));
        } else {
            ExpectRestart(State::OpenPlay, f.home);
        }
        f.match->TransitionToState(State::OpenPlay);
    }
}

}  // namespace
}  // namespace RugbyBase::MatchBehavior
