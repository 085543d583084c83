// The side AI: formation and offset by state, the controlled player and control modes,
// consecutive breakdowns, the tree's side variables and the authored formation set.
#include "team_tactics/TeamAI.h"

#include <gtest/gtest.h>

#include "engine/Resources.h"
#include "game_test_support/BreakdownStandIn.h"
#include "match/Breakdown.h"
#include "player_ai/UtilityScoringServices.h"
#include "team_tactics/TeamTacticsTestSupport.h"

namespace RugbyBase {
namespace {

using namespace Testing;
using S = Match::MatchState;
using Mode = PlayerAI::ControlMode;

// A breakdown of a given kind with a settable winner, half-back and front-centre engager.
class StubBreakdown final : public Testing::BreakdownStandIn, public IBreakdownTacticsQueries {
public:
    // Left empty unless a test sets it; the ruck test starts that way to stand for a breakdown in
    // which nobody has engaged yet.
    Engine::Ref<Player> frontCentre;
    Engine::Ref<Player> catcher;
    PlayerRef FirstFrontCenterEngaged() const override { return frontCentre; }
    PlayerRef WinningCatcher() const override { return catcher; }
};

// Gives each side two players and the same pair of formations, then binds the side AIs. Tests
// drive the AI by hand through Choose or its two steps, so the formation and controlled player
// they check are those of the last explicit call.
class TeamAITest : public TacticsFixture {
protected:
    void SetUp() override {
        TacticsFixture::SetUp();
        attack = Formation(FrontLine(6.0f, 3.0f), {}, "Attack");
        defence = Formation(FrontLine(8.0f, 2.0f), {}, "Defence");
        // Both sides share these two objects, and the tests compare handles, so an expected
        // `attack` means this very object and not one with equal contents.
        for (Team* const team : {home, away}) UseFormation(team, attack, defence);
        homeKicker = MakePlayer(home, {0.0f, -1.0f}, Pos::FlyHalf);
        homeProp = MakePlayer(home, {-3.0f, -1.0f}, Pos::Prop, Side::Left);
        awayCatcher = MakePlayer(away, {0.0f, 30.0f}, Pos::FullBack);
        awayProp = MakePlayer(away, {3.0f, 10.0f}, Pos::Prop, Side::Left);
        BindSides();
    }
    // Tries an ordinary transition first and sets up a restart at the pitch centre if the match
    // did not end up in the state. The restart is given to the side in possession at that moment,
    // so a test that cares sets possession beforehand. A failed ASSERT leaves only this helper,
    // not the test that called it.
    void SetState(const S state) {
        match->TransitionToState(state);
        if (match->State() != state) match->SetupRestartOfPlayState(state, {0.0f, 0.0f}, match->PossessionTeam());
        ASSERT_EQ(match->State(), state);
    }
    // Two records have to agree: the player's own possession component and the side the match
    // regards as in possession. Setting the first alone would leave the match's possession side to
    // whatever it was before.
    void Hold(Player* player) {
        const Engine::LogCapture quiet;  // fixture players have no hand to carry the ball in
        player->GetComponent<PlayerPossession>()->PossessBall(ball);
        match->SetPossessionTeam(player->Team);
    }
    // Makes a new object on each call and puts it in place of the match's current one. The
    // returned handle lets a test fill in the winner, half-back or catcher afterwards, between two
    // choices.
    std::shared_ptr<StubBreakdown> Breakdown(const Breakdown::Kind kind) {
        auto breakdown = std::make_shared<StubBreakdown>();
        breakdown->kind = kind;
        match->CurrentBreakdown = breakdown;
        return breakdown;
    }
    // Runs both choices for one side, formation first. The sides are independent calls, so a test
    // that checks both has to ask for each.
    void Choose(Team* team) {
        SideAI(team).ChooseFormationAndOffset();
        SideAI(team).ChooseControlledPlayer();
    }

    std::shared_ptr<const TeamFormation> attack;
    std::shared_ptr<const TeamFormation> defence;
    Player* homeKicker = nullptr;
    Player* homeProp = nullptr;
    Player* awayCatcher = nullptr;
    Player* awayProp = nullptr;
};

// Possession alone does not decide the shape: kick-off and a stopped match expect the defensive
// formation even with home in possession, while a penalty and open play switch with it. The offset
// changes too: at a penalty home stands 5 m back with the ball and 10 m back without it.
TEST_F(TeamAITest, ChoosesFormationAndOffsetByStateAndPossession) {
    struct Case {
        S state;
        bool homePossession;
        bool attacking;
        Engine::Vector2 offset;
    };
    const Case cases[] = {
        {S::KickOff, true, false, {0.0f, -5.0f}},      {S::Penalty, true, true, {0.0f, -5.0f}},
        {S::Penalty, false, false, {0.0f, -10.0f}},    {S::OpenPlay, false, false, {0.0f, -5.0f}},
        {S::OpenPlay, true, true, {0.0f, 0.0f}},       {S::Stopped, true, false, {0.0f, -5.0f}},
    };
    for (const Case& c : cases) {
        // Comes before SetState, which passes the current possession side on to a restart.
        match->SetPossessionTeam(c.homePossession ? Engine::Ref<Team>(home) : Engine::Ref<Team>(away));
        SetState(c.state);
        SideAI(home).ChooseFormationAndOffset();
        EXPECT_EQ(SideAI(home).CurrentFormation, c.attacking ? attack : defence) << ToString(c.state);
        EXPECT_FLOAT_EQ(SideAI(home).OffsetFromFormationRoot.x, c.offset.x) << ToString(c.state);
        EXPECT_FLOAT_EQ(SideAI(home).OffsetFromFormationRoot.y, c.offset.y) << ToString(c.state);
    }
}

// The formation held is the pair's own handle, chosen again each frame: a pair given another
// formation since is followed at once, and choosing the same again keeps it.
TEST_F(TeamAITest, TheFormationHeldFollowsThePairItWasChosenFrom) {
    match->SetPossessionTeam(home);
    // A penalty is a state in which possession picks between the two formations, which the last
    // step below depends on.
    SetState(S::Penalty);
    SideAI(home).ChooseFormationAndOffset();
    ASSERT_EQ(SideAI(home).CurrentFormation, attack);
    // A copy has equal contents but another address, so the comparisons below can tell a handle
    // read again from one kept since the first choice.
    const auto replacement = std::make_shared<TeamFormation>(*attack);
    // Taken by reference so that the AI's own pairs change. Replacing it in every pair means the
    // test need not know which pair serves a penalty.
    for (MatchFormationPair& pair : SideAI(home).MatchFormationPairs) pair.AttackingFormation = replacement;
    SideAI(home).ChooseFormationAndOffset();
    EXPECT_EQ(SideAI(home).CurrentFormation, replacement);
    SideAI(home).ChooseFormationAndOffset();
    EXPECT_EQ(SideAI(home).CurrentFormation, replacement);
    // Only possession is changed by the test here, so the move to `defence` shows the same pair
    // being read from its other side.
    match->SetPossessionTeam(away);
    SideAI(home).ChooseFormationAndOffset();
    EXPECT_EQ(SideAI(home).CurrentFormation, defence);
}

TEST_F(TeamAITest, AttackingShapeDropsDeeperTheLongerTheBallIsHeldAndFreezesDuringAPass) {
    SetState(S::OpenPlay);
    Hold(homeKicker);
    SideAI(home).ChooseFormationAndOffset();
    EXPECT_FLOAT_EQ(SideAI(home).OffsetFromFormationRoot.y, 0.0f);  // held for no time yet
    // 60 frames make 1.2 s, or 0.02 s a frame, and the shape drops 1 m for each second held, hence
    // the expected -1.2. The tolerance of 0.05 m covers a difference of about two frames in when
    // the hold began.
    Frames(60);  // 1.2 s held: capped at 2 m deeper only after 2 s
    SideAI(home).ChooseFormationAndOffset();
    EXPECT_NEAR(SideAI(home).OffsetFromFormationRoot.y, -1.2f, 0.05f);

    // A marker value that the held-time rule cannot give, as that rule stays between 0 and -2. If
    // it survives the next choice, the offset was left alone and not worked out again to a similar
    // number.
    SideAI(home).OffsetFromFormationRoot = {7.0f, 7.0f};
    {
        const Engine::LogCapture quiet;
        homeKicker->GetComponent<PlayerPossession>()->DepossessBall();
    }
    ball->SetBallMode(Ball::Mode::Thrown);
    SideAI(home).ChooseFormationAndOffset();
    EXPECT_FLOAT_EQ(SideAI(home).OffsetFromFormationRoot.y, 7.0f);
}

TEST_F(TeamAITest, AtKickOffTheReceivingSideFollowsTheKickerButGivesNobodyControl) {
    // Home keeps its default, so the two sides show the difference between a side run by the
    // computer and one run by a user.
    SideAI(away).SetUserControlled(true);
    SetState(S::KickOff);
    Hold(homeKicker);
    Choose(home);
    Choose(away);
    // A side's controlled player may belong to the other side. Code that reads it cannot assume it
    // is one of the side's own men, and the two checks below show that following him leaves the
    // side's own players autonomous.
    EXPECT_EQ(SideAI(away).ControlledPlayer.Get(), &AIOf(homeKicker));
    EXPECT_EQ(AIOf(awayCatcher).PlayerControlMode, Mode::Autonomous);
    EXPECT_EQ(AIOf(awayProp).PlayerControlMode, Mode::Autonomous);
    EXPECT_EQ(AIOf(homeKicker).PlayerControlMode, Mode::AIControl);  // home is run by the computer
    EXPECT_EQ(AIOf(homeProp).PlayerControlMode, Mode::Autonomous);
}

// The steps run on one match and build on each other, so their order matters: the conversion
// check, for one, expects the pick left by the lineout before it.
TEST_F(TeamAITest, ControlledPlayerInBreakdownsAndSetPieces) {
    Hold(homeKicker);
    SetState(S::Ruck);
    auto ruck = Breakdown(Breakdown::Kind::Ruck);
    Choose(home);
    EXPECT_EQ(SideAI(home).ControlledPlayer.Get(), &AIOf(homeKicker));  // no winner, no front-centre yet
    // With an engager but still no winner, the earlier pick has to be dropped and not merely kept.
    ruck->frontCentre = homeProp;
    Choose(home);
    EXPECT_FALSE(SideAI(home).ControlledPlayer);
    // The front-centre engager is still set, so this step also shows that a winning side's
    // half-back takes precedence over him.
    ruck->WinningTeam = home;
    ruck->halfBack = homeProp;
    Choose(home);
    EXPECT_EQ(SideAI(home).ControlledPlayer.Get(), &AIOf(homeProp));

    SetState(S::Lineout);
    auto lineout = Breakdown(Breakdown::Kind::Lineout);
    lineout->catcher = homeKicker;
    Choose(home);
    EXPECT_FALSE(SideAI(home).ControlledPlayer);  // not won yet
    lineout->WinningTeam = home;
    Choose(home);
    EXPECT_EQ(SideAI(home).ControlledPlayer.Get(), &AIOf(homeKicker));

    SetState(S::Conversion);
    Choose(home);
    EXPECT_EQ(SideAI(home).ControlledPlayer.Get(), &AIOf(homeKicker));  // unchanged
    SetState(S::Stopped);
    Choose(home);
    EXPECT_FALSE(SideAI(home).ControlledPlayer);
}

// homeKicker is the fixture's only fly-half, and he plays for the side in possession. Both sides
// are asked, since the one without the ball must end up with nobody.
TEST_F(TeamAITest, KickToGoalHandsControlToTheFlyHalfOfTheSideInPossession) {
    match->SetPossessionTeam(home);
    SetState(S::Penalty);
    match->SetSelectedPenaltyOption(Match::PenaltyOption::KickToGoal);
    Choose(home);
    Choose(away);
    EXPECT_EQ(SideAI(home).ControlledPlayer.Get(), &AIOf(homeKicker));
    EXPECT_FALSE(SideAI(away).ControlledPlayer);
}

// Three rucks and six calls are expected to give 2, so the count goes up with neither each call
// nor the very first ruck.
TEST_F(TeamAITest, CountsRucksKeptInARowAndResetsOnATurnover) {
    Hold(homeKicker);
    SetState(S::Ruck);
    for (int i = 0; i < 3; ++i) {
        // A new object on every pass is what makes it another ruck; the second choice in the pass
        // sees the same object again.
        Breakdown(Breakdown::Kind::Ruck);
        SideAI(home).ChooseControlledPlayer();
        SideAI(home).ChooseControlledPlayer();  // the same ruck is counted once
    }
    EXPECT_EQ(SideAI(home).ConsecutiveBreakdownCount(), 2);
    // The player utilities (grubber, clearance) read the same count through their own interface.
    EXPECT_EQ(ConsecutiveBreakdownCountOf(home), 2);
    // One of home's own players taking the ball is no turnover, so the count stays. This calls the
    // handler directly, whereas the interception below goes through the ball's event and so also
    // checks that the AI is subscribed to it.
    SideAI(home).OnBallPossessed(Engine::Ref<Player>(homeProp));
    EXPECT_EQ(SideAI(home).ConsecutiveBreakdownCount(), 2);
    ball->OnBallPossessed.Invoke(PlayerRef(awayProp));  // an interception
    EXPECT_EQ(SideAI(home).ConsecutiveBreakdownCount(), 0);
}

// A kind of PlayerAI other than the plain one: the type compare misses it, the cast finds it.
class OtherKindOfPlayerAI final : public PlayerAI {};

TEST_F(TeamAITest, PlayerAIOfFindsThePlainAIAndEveryOtherKind) {
    EXPECT_EQ(PlayerAIOf(homeKicker), &AIOf(homeKicker));
    EXPECT_EQ(PlayerAIOf(nullptr), nullptr);
    Engine::GameObject* const object = Engine::GameObject::Create("OtherAI", home->GetGameObject());
    OtherKindOfPlayerAI* const other = object->AddComponent<OtherKindOfPlayerAI>();
    homeKicker->PlayerAI = other;
    EXPECT_EQ(PlayerAIOf(homeKicker), other);
    // PlayerMotion can be stored in the field but is no PlayerAI, so the look-up has to answer
    // null and not hand back a pointer of the wrong type.
    homeKicker->PlayerAI = object->AddComponent<PlayerMotion>();
    EXPECT_EQ(PlayerAIOf(homeKicker), nullptr);
}

TEST_F(TeamAITest, StatesOutsideTheAuthoredPairsHaveNoFormation) {
    // Keeps only the first three pairs, and the one for a penalty lies beyond them. The look-up
    // must then give an empty handle for the current and the defensive formation, not read past
    // the end.
    SideAI(home).MatchFormationPairs.resize(3);  // a short, faulty set
    match->SetPossessionTeam(home);
    SetState(S::Penalty);
    SideAI(home).ChooseFormationAndOffset();
    EXPECT_EQ(SideAI(home).CurrentFormation, nullptr);
    EXPECT_EQ(SideAI(home).DefensiveFormation(), nullptr);
}

TEST_F(TeamAITest, BindsTheSideTreeAndGivesItBackWhenDestroyed) {
    // Declares the variables the side AI binds, under the type names known to the registry. The
    // root only idles, because the test is about the variables and not about any task.
    const std::string text = R"({"variables": [
        {"name": "Team", "type": "RugbyBase.PlayerBehavior.SharedTeam"},
        {"name": "OpposingTeam", "type": "RugbyBase.PlayerBehavior.SharedTeam"},
        {"name": "Match", "type": "RugbyBase.MatchBehavior.SharedMatch"},
        {"name": "Ball", "type": "RugbyBase.PlayerBehavior.SharedBall"},
        {"name": "CurrentChaser", "type": "RugbyBase.PlayerBehavior.SharedPlayer"},
        {"name": "PotentialChaser", "type": "RugbyBase.PlayerBehavior.SharedPlayer"},
        {"name": "CurrentTracker", "type": "RugbyBase.PlayerBehavior.SharedPlayer"},
        {"name": "StopChaserTracker", "type": "BT.SharedBool"}],
        "root": {"type": "BT.Idle"}})";
    auto asset = BT::ExternalBehaviorTree::FromText("Side.json", text, TacticsRegistry());
    ASSERT_TRUE(asset->Init()) << asset->Error();
    auto* const tree = home->GetGameObject()->AddComponent<BT::BehaviorTree>();
    // Kept from running by itself, so that the variables change only through the calls made below.
    tree->SetEnabled(false);
    tree->SetExternalBehavior(asset);
    SideAI(home).BehaviorTree = tree;
    // Points at a live counter shared by all sides, so its absolute value depends on what ran
    // before. The test therefore takes a snapshot and compares differences, dereferencing again
    // for each check.
    const uint64_t* const pickChanges = ITeamAIChaser::PickChanges();
    uint64_t changes = *pickChanges;
    // The fixture bound the sides once already, before home had a tree; binding again is what
    // fills the tree's variables.
    BindSides();
    EXPECT_GT(*pickChanges, changes);  // a newly bound choice is a change
    EXPECT_EQ(tree->GetVariableValue<TeamRef>("Team").Get(), home);
    EXPECT_EQ(tree->GetVariableValue<TeamRef>("OpposingTeam").Get(), away);
    EXPECT_EQ(tree->GetVariableValue<Engine::Ref<Ball>>("Ball").Get(), ball);
    changes = *pickChanges;
    tree->SetVariable("PotentialChaser", PlayerRef(homeProp));
    EXPECT_EQ(SideAI(home).PotentialChaser(), &AIOf(homeProp));
    EXPECT_EQ(*pickChanges, changes + 1);
    tree->SetVariable("PotentialChaser", PlayerRef(homeProp));  // the same pick again
    EXPECT_EQ(*pickChanges, changes + 1);

    // Raised through the ball's event, so the flag is set by the side AI's own subscription and
    // not by the test.
    ball->OnBallPossessed.Invoke(PlayerRef(homeProp));
    EXPECT_TRUE(tree->GetVariableValue<bool>("StopChaserTracker"));

    changes = *pickChanges;
    // Destroys the AI component alone. The tree lives on, which is why its variables can still be
    // read below to check that they were cleared.
    Engine::DestroyImmediate(&SideAI(home));
    EXPECT_GT(*pickChanges, changes);
    EXPECT_FALSE(tree->GetVariableValue<TeamRef>("Team"));
    EXPECT_FALSE(tree->GetVariableValue<PlayerRef>("PotentialChaser"));
    EXPECT_FALSE(tree->GetVariableValue<bool>("StopChaserTracker"));
}

// Checks the asset as it ships, without a match. An edit to the authored set that drops a pair, a
// zone or a set-up position shows up here.
TEST(TeamFormationSet, TheAuthoredSetHasAFormationForEveryStateAndItsSetUps) {
    InstallTeamTactics();
    const auto set = Engine::Resources::Load<TeamFormationSet>("formations/Standard");
    ASSERT_TRUE(set) << set.Error();
    ASSERT_EQ(set->MatchFormationPairs.size(), 10u);
    for (const MatchFormationPair& pair : set->MatchFormationPairs) {
        // Has to be an ASSERT, since both handles are dereferenced in the loop that follows.
        ASSERT_TRUE(pair.DefensiveFormation && pair.AttackingFormation);
        for (const auto& formation : {pair.DefensiveFormation, pair.AttackingFormation}) {
            for (const TeamArcLine& line : formation->SupportLines) EXPECT_EQ(line.LineZones.size(), 15u);
        }
    }
    ASSERT_TRUE(set->PlayerPositionData);
    for (const char* name : {"KickoffOption_01", "ReceiveKickoff_01", "NewzealandHaka", "GenericWatchingHaka"}) {
        // Set-ups are found by their identifier string, so renaming one in the asset breaks the
        // look-up; the name is printed to tell which.
        const PlayerPositionTeamData* const setup = set->PlayerPositionData->FindTeamDataByIdentifier(name);
        ASSERT_TRUE(setup) << name;
        EXPECT_EQ(setup->PlayerPositions.size(), 15u) << name;
    }
}

}  // namespace
}  // namespace RugbyBase
