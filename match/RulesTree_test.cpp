// The authored rules tree (assets/trees/Rules.json) driven headless: a fixture match with the
// tree on, messages posted as players would post them, and the states, restarts and scores
// that follow. Also how the tree waits while a director holds control between periods.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "behavior/BehaviorTree.h"
#include "behavior/ExternalBehaviorTree.h"
#include "engine/Loop.h"
#include "match/MatchBehaviorTasks.h"
#include "match/MatchTestFixture.h"

namespace RugbyBase::MatchBehavior {
namespace {

using State = RugbyBase::Match::MatchState;
using Period = RugbyBase::Match::MatchPeriod;

class RulesTreeTest : public ::testing::Test {
protected:
    // `directorHoldsControl`: as after the director's reset, the match is out of control when
    // the tree starts, and only a period the director begins hands it over.
    void StartTree(const bool directorHoldsControl) {
        RegisterMatchBehavior();
        if (directorHoldsControl) f.match->IsInControl = false;
        tree = f.match->GetGameObject()->AddComponent<BT::BehaviorTree>();
        tree->SetExternalBehavior(BT::ExternalBehaviorTree::Named("Rules"));
        ASSERT_NE(tree->GetTree(), nullptr) << tree->ExternalBehavior()->Error();
        f.match->RulesBehavior = tree;
        f.match->SetupBehaviorTree();
        f.match->OnMatchStateChanged.AddListener([this](const State state) { states.push_back(state); });
        f.RunFrames(2);
    }

    void Post(Player* const player, const char* name) {
        f.PostToPlayer(player, name);
        f.RunFrames(2);
    }

    FixtureMatch f;
    BT::BehaviorTree* tree = nullptr;
    std::vector<State> states;
};

TEST_F(RulesTreeTest, ATryGivesAConversionLevelWithTheGroundingAndTheConversionAKickOff) {
    StartTree(false);
    ASSERT_EQ(f.match->State(), State::OpenPlay);
    f.ball->EffectivePitchPosition = {12.0f, 48.0f};
    Post(f.HomePlayer(0), "ScoreTry");
    EXPECT_EQ(f.match->State(), State::Conversion);
    EXPECT_EQ(f.match->PossessionTeam().Get(), f.home);
    EXPECT_EQ(f.rules->GetScore(true), 5);
    const Engine::Vector2 spot = f.ball->GetPitchPosition();
    EXPECT_FLOAT_EQ(spot.x, 12.0f);  // in line with the grounding
    EXPECT_FLOAT_EQ(spot.y, f.match->PitchOffsets().TryLineOffset - 22.0f);

    Post(f.HomePlayer(1), "ScoreConversion");
    EXPECT_EQ(f.rules->GetScore(true), 7);
    const std::vector<State> expected = {State::KickOff, State::OpenPlay, State::Conversion, State::KickOff,
                                         State::OpenPlay};
    EXPECT_EQ(states, expected);
}

TEST_F(RulesTreeTest, KicksAtGoalRestartWithAKickOffEvenAfterAnotherKickOff) {
    StartTree(false);
    const char* const scores[] = {"ScorePenalty", "ScoreDropGoal", "TakeConversionKick"};
    for (const char* name : scores) Post(f.AwayPlayer(0), name);
    EXPECT_EQ(f.rules->GetScore(false), 6);
    // Each restart goes through its own kick-off: asking for the state already held does nothing.
    const std::vector<State> expected = {State::KickOff, State::OpenPlay, State::KickOff, State::OpenPlay,
                                         State::KickOff, State::OpenPlay, State::KickOff, State::OpenPlay};
    EXPECT_EQ(states, expected);
}

TEST_F(RulesTreeTest, AKnockOnPlaysAdvantageToTheOtherSideUntilTenMetresAreGained) {
    StartTree(false);
    auto knockOn = std::make_shared<KnockOnMessage>();
    knockOn->MessageName = "KnockOn";
    knockOn->ReferencePlayer = f.HomePlayer(2);
    knockOn->KnockOnPosition = {3.0f, -10.0f};
    f.messenger->InvokeMessage(Engine::Ref<Player>(f.HomePlayer(2)), knockOn);
    f.RunFrames(2);
    EXPECT_EQ(f.match->CurrentKnockOn, nullptr);
    ASSERT_NE(f.match->CurrentAdvantage, nullptr);
    EXPECT_EQ(f.match->CurrentAdvantage->AdvantageTeam.Get(), f.away);
    EXPECT_EQ(f.match->CurrentAdvantage->AdvantagePosition, Engine::Vector2(3.0f, -10.0f));
    f.ball->EffectivePitchPosition = {3.0f, -19.0f};  // 9 m gained by the side heading -y: not yet
    f.RunFrames(2);
    EXPECT_NE(f.match->CurrentAdvantage, nullptr);
    f.ball->EffectivePitchPosition = {3.0f, -20.5f};
    f.RunFrames(2);
    EXPECT_EQ(f.match->CurrentAdvantage, nullptr);  // advantage gained: play on

    Post(f.AwayPlayer(0), "SuccessfulPass");
    EXPECT_EQ(f.match->State(), State::OpenPlay);
    EXPECT_EQ(f.rules->QueuedMessageCount(), 0u);
}

TEST_F(RulesTreeTest, ARuckOrMaulEndsInOpenPlayWithTheSideThatWonIt) {
    StartTree(false);
    struct Case {
        State breakdown;
        bool homeWins;
    };
    const Case cases[] = {{State::Ruck, false}, {State::Maul, true}};
    for (const Case& c : cases) {
        f.match->SetPossessionTeam(c.homeWins ? f.match->AwayTeam : f.match->HomeTeam);
        if (c.breakdown == State::Maul) f.match->PotentialFutureBreakdown = f.factory->CreateMaul(*f.match);
        f.match->TransitionToState(c.breakdown);
        auto* const breakdown = static_cast<FixtureBreakdown*>(f.match->CurrentBreakdown.get());
        ASSERT_NE(breakdown, nullptr);
        breakdown->Engaged = true;
        f.RunFrames(5);
        EXPECT_EQ(f.match->State(), c.breakdown);  // held while players are bound in it
        breakdown->WinningTeam = c.homeWins ? f.match->HomeTeam : f.match->AwayTeam;
        breakdown->Engaged = false;
        f.RunFrames(2);
        EXPECT_EQ(f.match->State(), State::OpenPlay);
        EXPECT_EQ(f.match->PossessionTeam().Get(), c.homeWins ? f.home : f.away);
    }
}

TEST_F(RulesTreeTest, APenaltyIsTappedOrKickedAndPlayGoesOn) {
    StartTree(false);
    for (const bool tap : {true, false}) {
        f.match->SetupRestartOfPlayState(State::Penalty, {0.0f, 20.0f}, f.match->HomeTeam);
        f.RunFrames(5);
        EXPECT_EQ(f.match->State(), State::Penalty);  // waits for the side's choice
        f.match->RequestPenaltyOption(f.match->HomeTeam, tap ? Match::PenaltyOption::TapAndGo : Match::PenaltyOption::KickToGoal);
        f.RunFrames(2);
        if (!tap) {
            EXPECT_EQ(f.match->State(), State::Penalty);  // until the kick is taken
            Post(f.HomePlayer(0), "TakePenaltyKick");
        }
        EXPECT_EQ(f.match->State(), State::OpenPlay);
    }
}

TEST_F(RulesTreeTest, PreparedSubstitutionsComeOnAtTheRestartAfterAScore) {
    StartTree(false);
    Post(f.HomePlayer(0), "ScoreTry");
    EXPECT_EQ(f.home->PreparedSubstitutionCalls, 0);
    Post(f.HomePlayer(0), "ScoreConversion");
    EXPECT_EQ(f.home->PreparedSubstitutionCalls, 1);
    EXPECT_EQ(f.away->PreparedSubstitutionCalls, 1);
    EXPECT_TRUE(f.home->LastInactivePlayersBecomeSubs);
}

TEST_F(RulesTreeTest, WithADirectorTheTreeWaitsForEachPeriodAndNeverPlaysTheNextItself) {
    StartTree(true);
    f.RunFrames(50);
    EXPECT_TRUE(states.empty());  // nothing starts before the director begins a period
    EXPECT_FLOAT_EQ(f.clock->CurrentOfficialTimeClamped(), 0.0f);

    f.match->BeginMatch();  // the director's period task
    int frames = 0;
    while (f.match->IsInControl && frames++ < 2000) f.RunFrames(1);
    ASSERT_FALSE(f.match->IsInControl);
    EXPECT_EQ(f.clock->CurrentPeriod(), Period::FirstHalf);
    const float halfTime = f.clock->CurrentOfficialTimeClamped();
    EXPECT_FLOAT_EQ(halfTime, 2400.0f);

    f.RunFrames(100);  // the director's half-time break: the clock and the state stand still
    EXPECT_FLOAT_EQ(f.clock->CurrentOfficialTimeClamped(), halfTime);
    EXPECT_EQ(f.clock->CurrentPeriod(), Period::FirstHalf);
    EXPECT_EQ(states, (std::vector<State>{State::KickOff, State::OpenPlay}));

    f.match->BeginPeriod(Period::SecondHalf, 0, f.match->HomeTeam, State::KickOff, {0.0f, 0.0f});
    frames = 0;
    while (f.match->State() != State::Stopped && frames++ < 2000) f.RunFrames(1);
    EXPECT_TRUE(f.match->HasEnded());
    EXPECT_FLOAT_EQ(f.clock->CurrentOfficialTimeClamped(), 4800.0f);
    const std::vector<State> expected = {State::KickOff, State::OpenPlay, State::KickOff, State::OpenPlay,
                                         State::Stopped};
    EXPECT_EQ(states, expected);
}

}  // namespace
}  // namespace RugbyBase::MatchBehavior
