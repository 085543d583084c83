// The formation controller: assignment, balancing, rebuild tests, root rules, repositioning
// and fixed set-ups.
#include "team_tactics/TeamFormationController.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <limits>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/Log.h"
#include "team_tactics/TeamTacticsTestSupport.h"

namespace RugbyBase {
namespace {

using namespace Testing;
using R = TeamFormationController::RebuildReason;
using T = TeamLineType;

class FormationControllerTest : public TacticsFixture {
protected:
    TeamFormationController& Home() { return ControllerOf(home); }
    int Occupants(const int lineIndex) { return Home().CurrentLines()->AllLines()[lineIndex]->AllocatedSlotCount(); }
    // Two props on a front line and three centres on an arc whose length grows toward the line
    // the side attacks, so the normalised root bends the slots.
    void MakeBendingSide() {
        TeamArcLine arc = ArcLine(T::BackOpenside, 3);
        for (std::size_t zone = 0; zone < arc.LineZones.size(); ++zone) {
            arc.LineZones[zone].Length = 6.5f + static_cast<float>(zone / 3);
        }
        UseFormation(home, Formation(FrontLine(10.0f, 5.0f), {arc}));
        MakePlayer(home, {-2.0f, 0.0f}, Pos::Prop, Side::Left);
        MakePlayer(home, {2.0f, 0.0f}, Pos::Prop, Side::Right);
        for (int i = 0; i < 3; ++i) MakePlayer(home, {static_cast<float>(i), -5.0f}, Pos::Centre);
    }
    static std::vector<Engine::Vector2> FormationPositionsOf(const Team* side) {
        std::vector<Engine::Vector2> positions;
        for (const Engine::Ref<Player>& p : side->ActivePlayerList) {
            positions.push_back(AIOf(p.Get()).FormationPosition);
        }
        return positions;
    }
};

TEST_F(FormationControllerTest, AssignsInDescendingOrderOfAverageCostNotNearestFirst) {
    UseFormation(home, Formation(FrontLine(10.0f, 5.0f), {}));
    Player* const near = MakePlayer(home, {-4.0f, 0.0f}, Pos::Prop, Side::Left);
    Player* const far = MakePlayer(home, {-6.0f, 20.0f}, Pos::Prop, Side::Right);
    BindSides();  // the state handler forces the first rebuild
    ASSERT_EQ(Home().SlotCount(), 2);
    // The far prop's costs average higher, so it chooses first and takes the left slot.
    EXPECT_EQ(Home().PooledSlot(0)->Player.Get(), far);
    EXPECT_EQ(Home().PooledSlot(1)->Player.Get(), near);
    Home().RepositionPlayers();
    EXPECT_FLOAT_EQ(AIOf(far).FormationPosition.x, -5.0f);
    EXPECT_FLOAT_EQ(AIOf(near).FormationPosition.x, 5.0f);
}

TEST_F(FormationControllerTest, ScrumHalfSlotGoesToWhicheverHalfChoosesFirst) {
    UseFormation(home, Formation(std::nullopt, {ArcLine(T::ScrumHalf, 2)}));
    Player* const scrumHalf = MakePlayer(home, {1.0f, -5.0f}, Pos::ScrumHalf);
    Player* const flyHalf = MakePlayer(home, {10.0f, -5.0f}, Pos::FlyHalf);
    BindSides();
    // Slot 0 costs the scrum half exactly 0 and the fly half 1 plus distance: the fly half's
    // higher average puts it first.
    EXPECT_EQ(Home().PooledSlot(0)->Player.Get(), flyHalf);
    EXPECT_FALSE(Home().PooledSlot(1)->Player);
    EXPECT_EQ(Home().FinalSlotCount(), 1);
    (void)scrumHalf;
}

TEST_F(FormationControllerTest, BalancesSimilarLinesByMovingTheInnermostOccupant) {
    struct Case {
        int opensideSlots;
        int backs;
        int openside;
        int blindside;
    };
    const Case cases[] = {{5, 6, 3, 3}, {4, 6, 3, 3}, {3, 5, 3, 2}, {6, 6, 3, 3}};
    for (const Case& c : cases) {
        SetUp();
        UseFormation(home, Formation(std::nullopt, {ArcLine(T::BackOpenside, c.opensideSlots),
                                                    ArcLine(T::BackBlindside, 6)}));
        for (int i = 0; i < c.backs; ++i) MakePlayer(home, {static_cast<float>(i), -5.0f}, Pos::Centre);
        BindSides();
        EXPECT_EQ(Occupants(0), c.openside) << c.opensideSlots << " slots, " << c.backs << " backs";
        EXPECT_EQ(Occupants(1), c.blindside) << c.opensideSlots << " slots, " << c.backs << " backs";
        EXPECT_EQ(Home().FinalSlotCount(), c.backs);
        for (int line = 0; line < 2; ++line) {
            std::vector<int> spaced;
            for (const FormationSlot* slot : Home().CurrentLines()->AllLines()[line]->AllocatedSlots) {
                spaced.push_back(slot->SpacedSlotIndex);
            }
            std::sort(spaced.begin(), spaced.end());
            for (std::size_t i = 0; i < spaced.size(); ++i) EXPECT_EQ(spaced[i], static_cast<int>(i));
        }
        TearDown();
    }
}

TEST_F(FormationControllerTest, SidewaysDistanceWeightDependsOnReasonAndBreakdowns) {
    Player* const forward = MakePlayer(home, {}, Pos::Lock, Side::Left);
    Player* const back = MakePlayer(home, {}, Pos::Centre);
    BindSides();
    const float expected[] = {1, 1, 3, 3, 3, 3};
    for (int reason = 0; reason < 6; ++reason) {
        EXPECT_EQ(Home().GetDistanceXMultiplier(*forward, static_cast<R>(reason)), expected[reason]);
    }
    match->TransitionToState(Match::MatchState::Ruck);
    EXPECT_EQ(Home().GetDistanceXMultiplier(*forward, R::LineSlotDefecit), 0.1f);
    EXPECT_EQ(Home().GetDistanceXMultiplier(*back, R::LineSlotDefecit), 3.0f);
}

TEST_F(FormationControllerTest, RebuildTestsRunInOrder) {
    // An arc whose slot count falls from 3 mid-pitch to 1 at the try line it attacks.
    TeamArcLine shrinking = ArcLine(T::BackOpenside, 3);
    for (int column = 0; column < 3; ++column) shrinking.LineZones[static_cast<std::size_t>(12 + column)].Length = 2.5f;
    const auto formation = Formation(std::nullopt, {shrinking});
    UseFormation(home, formation);
    Player* const first = MakePlayer(home, {0.0f, -5.0f});
    MakePlayer(home, {2.0f, -5.0f});
    BindSides();
    R reason = R::ForceRebuild;
    ASSERT_TRUE(Home().NeedsRebuild(reason));
    EXPECT_EQ(reason, R::LineReappear);  // the line is new to this controller
    EXPECT_FALSE(Home().NeedsRebuild(reason));

    Home().SetNormalisedFormationRoot({0.0f, 1.0f});
    ASSERT_TRUE(Home().NeedsRebuild(reason));
    EXPECT_EQ(reason, R::LineSlotDefecit);

    AIOf(first).InFormation = false;
    ASSERT_TRUE(Home().NeedsRebuild(reason));
    EXPECT_EQ(reason, R::PlayerBitMaskChange);

    SideAI(home).CurrentFormation = Formation(std::nullopt, {ArcLine(T::BackOpenside, 3)});
    ASSERT_TRUE(Home().NeedsRebuild(reason));
    EXPECT_EQ(reason, R::DifferentFormation);

    SideAI(home).CurrentFormation = nullptr;
    Home().RebuildFormation(reason);
    EXPECT_FALSE(Home().NeedsRebuild(reason));  // no formation: nothing to rebuild
}

TEST_F(FormationControllerTest, OccupantsCloserThanATenthOfAMetreForceARebuild) {
    TeamArcLine tight = ArcLine(T::BackOpenside, 2);
    tight.Spacing = 0.02f;
    tight.LineZones = UniformZones(0.05f);  // two slots whose spaced positions lie 2 cm apart
    UseFormation(home, Formation(std::nullopt, {tight}));
    MakePlayer(home, {0.0f, -5.0f});
    MakePlayer(home, {1.0f, -5.0f});
    BindSides();
    Home().RepositionPlayers();
    R reason = R::ForceRebuild;
    ASSERT_TRUE(Home().NeedsRebuild(reason));  // first sight of the line
    ASSERT_TRUE(Home().NeedsRebuild(reason));
    EXPECT_EQ(reason, R::OverlappingSlot);
}

TEST_F(FormationControllerTest, RootFollowsTheBallByModeAndState) {
    UseFormation(home, Formation(FrontLine(10.0f, 2.5f), {}));
    MakePlayer(home, {}, Pos::Prop, Side::Left);
    BindSides();
    match->TransitionToState(Match::MatchState::OpenPlay);
    TeamFormationController& c = Home();

    // Thrown: y runs on at the recorded velocity, x follows three quarters of the ball (no possession).
    c.SetFormationVelocity({0.0f, 4.0f});
    ball->SetBallMode(Ball::Mode::Thrown);
    PlaceBall({2.0f, 1.0f, 0.0f});
    c.UpdateFormationRoot(0.5f);
    EXPECT_FLOAT_EQ(c.FormationRoot().x, 1.5f);
    EXPECT_FLOAT_EQ(c.FormationRoot().y, 2.0f);
    EXPECT_TRUE(c.HoldLine());

    // A jump is recorded at most at the maximum formation speed.
    ball->SetBallMode(Ball::Mode::Loose);
    match->SetPossessionTeam(home);
    PlaceBall({2.0f, 0.1f, 30.0f});
    c.UpdateFormationRoot(kFrame);
    EXPECT_FLOAT_EQ(c.FormationRoot().y, 30.0f);
    EXPECT_NEAR(c.FormationVelocity().Magnitude(), 10.0f, 1e-4f);

    // A kick for goal at a penalty stands the root 10 m behind the ball.
    match->SetupRestartOfPlayState(Match::MatchState::Penalty, {2.0f, 30.0f}, Engine::Ref<Team>(home));
    ASSERT_EQ(match->State(), Match::MatchState::Penalty);
    match->SetSelectedPenaltyOption(Match::PenaltyOption::KickToGoal);
    c.UpdateFormationRoot(kFrame);
    EXPECT_FLOAT_EQ(c.FormationRoot().y, 20.0f);
    EXPECT_FLOAT_EQ(c.FormationRoot().x, 2.0f);
}

TEST_F(FormationControllerTest, HoldingLinePushesUpWithTheBallAndNeverDropsBack) {
    UseFormation(home, Formation(FrontLine(10.0f, 2.5f), {}));
    MakePlayer(home, {}, Pos::Prop, Side::Left);
    BindSides();
    match->TransitionToState(Match::MatchState::OpenPlay);
    match->SetPossessionTeam(away);
    TeamFormationController& c = Home();
    ball->SetBallMode(Ball::Mode::Kicked);  // any kick turns the hold on
    c.UpdateFormationRoot(kFrame);
    ball->SetBallMode(Ball::Mode::Loose);
    c.SetFormationRoot({0.0f, 0.0f});
    SideAI(home).OffsetFromFormationRoot = {0.0f, -5.0f};  // the defending offset: adjusted root 5 m behind

    struct Step {
        float ballY;
        float rootY;
        bool hold;
    };
    // Ball ahead of the root: up with it, never back; level with the root: the hold ends.
    const Step steps[] = {{10.0f, 10.0f, true}, {14.0f, 14.0f, true}, {12.0f, 14.0f, true},
                          {15.0f, 17.0f, true}, {11.0f, 11.0f, false}, {5.0f, 5.0f, false}};
    PlaceBall({0.0f, 0.1f, 0.0f});
    c.UpdateFormationRoot(kFrame);  // the previous ball position is now the root
    c.SetFormationRoot({0.0f, 0.0f});
    for (const Step& s : steps) {
        PlaceBall({0.0f, 0.1f, s.ballY});
        c.UpdateFormationRoot(kFrame);
        EXPECT_FLOAT_EQ(c.FormationRoot().y, s.rootY) << "ball at " << s.ballY;
        EXPECT_EQ(c.HoldLine(), s.hold) << "ball at " << s.ballY;
    }
}

TEST_F(FormationControllerTest, CrossingTheMiddleNarrowlyKeepsTheFormerSide) {
    UseFormation(home, Formation(FrontLine(10.0f, 2.5f), {}));
    MakePlayer(home, {}, Pos::Prop, Side::Left);
    BindSides();
    match->TransitionToState(Match::MatchState::Lineout);
    TeamFormationController& c = Home();
    PlaceBall({1.0f, 0.1f, 0.0f});
    c.UpdateFormationRoot(kFrame);
    ASSERT_GT(c.NormalisedFormationRoot().x, 0.0f);
    const int rebuilds = c.RebuildCount();

    PlaceBall({-1.0f, 0.1f, 0.0f});  // -1 / 35: under 0.1 across
    c.UpdateFormationRoot(kFrame);
    EXPECT_EQ(c.NormalisedFormationRoot().x, std::numeric_limits<float>::denorm_min());
    EXPECT_EQ(c.RebuildCount(), rebuilds);

    PlaceBall({-7.0f, 0.1f, 0.0f});  // -0.2: a real crossing
    c.UpdateFormationRoot(kFrame);
    EXPECT_EQ(c.RebuildCount(), rebuilds + 1);
    EXPECT_EQ(c.LastRebuildReason(), R::ForceRebuild);
}

TEST_F(FormationControllerTest, RepositionKeepsPlayersOffTheTouchLinesAndBehindTheTryLineWithoutTheBall) {
    UseFormation(home, Formation(FrontLine(20.0f, 5.0f, -10.0f), {}));
    for (int i = 0; i < 4; ++i) MakePlayer(home, {}, Pos::Prop, Side::Left);
    BindSides();
    Home().SetFormationRoot({30.0f, 45.0f});  // the front line stands 10 m ahead: y 55
    Home().RepositionPlayers();
    for (const Engine::Ref<Player>& p : home->ActivePlayerList) {
        EXPECT_LE(AIOf(p.Get()).FormationPosition.x, 33.0f);
        EXPECT_FLOAT_EQ(AIOf(p.Get()).FormationPosition.y, 50.2f);
    }
    match->SetPossessionTeam(home);
    Home().RepositionPlayers();
    EXPECT_FLOAT_EQ(AIOf(home->ActivePlayerList[0].Get()).FormationPosition.y, 55.0f);
    // A root far beyond the dead-ball line (a kick at goal bouncing behind it): no farther.
    Home().SetFormationRoot({0.0f, 90.0f});
    Home().RepositionPlayers();
    const float deadLine = pitch->DeadLineOffset();
    for (const Engine::Ref<Player>& p : home->ActivePlayerList) {
        EXPECT_FLOAT_EQ(AIOf(p.Get()).FormationPosition.y, deadLine);
    }
}

TEST_F(FormationControllerTest, SidesSharingOneFormationKeepTheirOwnSlots) {
    const auto shared = Formation(FrontLine(10.0f, 2.5f), {ArcLine(T::BackOpenside, 4)});
    UseFormation(home, shared);
    UseFormation(away, shared);
    for (int i = 0; i < 3; ++i) MakePlayer(home, {static_cast<float>(i), -3.0f}, Pos::Prop, Side::Left);
    for (int i = 0; i < 2; ++i) MakePlayer(away, {static_cast<float>(i), 3.0f}, Pos::Centre);
    BindSides();
    Home().RebuildFormation(R::ForceRebuild);
    ControllerOf(away).RebuildFormation(R::ForceRebuild);
    ASSERT_NE(Home().CurrentLines(), ControllerOf(away).CurrentLines());
    EXPECT_EQ(Home().FinalSlotCount(), 3);
    for (int i = 0; i < Home().FinalSlotCount(); ++i) EXPECT_EQ(Home().FinalSlot(i)->Player->Team.Get(), home);
    EXPECT_FALSE(shared->FrontLine->AllocatedSlots.size());  // the asset itself is never written
}

TEST_F(FormationControllerTest, PlayersBeyondASideOfFifteenGetNoSlot) {
    UseFormation(home, Formation(std::nullopt, {ArcLine(T::BackOpenside, 20)}));
    for (int i = 0; i < 17; ++i) MakePlayer(home, {static_cast<float>(i), -5.0f}, Pos::Centre);
    BindSides();
    EXPECT_EQ(Home().PlayerCount(), 15);
    EXPECT_EQ(Home().FinalSlotCount(), 15);
    EXPECT_EQ(Home().PlayerBitFlags(), (1u << 17) - 1u);  // every player is still seen in formation
    Home().RepositionPlayers();
}

TEST_F(FormationControllerTest, IsAtFormationPositionsIgnoresPlayersThatCannotAct) {
    UseFormation(home, Formation(FrontLine(10.0f, 2.5f), {}));
    BindSides();
    EXPECT_TRUE(Home().IsAtFormationPositions());  // nobody on the pitch
    Player* const player = MakePlayer(home, {1.0f, 2.0f}, Pos::Prop, Side::Left);
    AIOf(player).FormationPosition = {1.0f, 2.19f};
    EXPECT_TRUE(Home().IsAtFormationPositions());
    AIOf(player).FormationPosition = {1.0f, 2.3f};
    EXPECT_FALSE(Home().IsAtFormationPositions());
    Engine::DestroyImmediate(player->GetComponent<PlayerAnimatorManager>());
    EXPECT_TRUE(Home().IsAtFormationPositions());
}

TEST_F(FormationControllerTest, FixedSetUpPlacesPlayersAndPutsTheKickerBehindTheBall) {
    auto data = std::make_shared<PlayerPositionData>();
    PlayerPositionTeamData setup("KickoffTest", 3, {"10", "1", "5"});
    setup.PlayerPositions[0].Position = Pos::FlyHalf;
    setup.PlayerPositions[0].Side = Side::Middle;
    setup.PlayerPositions[1].Position = Pos::Prop;
    setup.PlayerPositions[1].Side = Side::Left;
    setup.PlayerPositions[1].PlayerPosition = {-2.0f, 0.0f, 5.0f};
    setup.PlayerPositions[2].Position = Pos::Lock;
    setup.PlayerPositions[2].Side = Side::Right;  // nobody plays there
    data->PlayerSetupsList.push_back(setup);
    SideAI(away).PlayerPositionData = data;
    Player* const kicker = MakePlayer(away, {}, Pos::FlyHalf, Side::Middle);
    Player* const prop = MakePlayer(away, {}, Pos::Prop, Side::Left);
    AIOf(prop).InFormation = false;
    BindSides();
    PlaceBall({4.0f, 0.1f, 2.0f});

    ControllerOf(away).SetFixedFormation("Missing", true);
    EXPECT_FALSE(ControllerOf(away).IsFixedFormation());

    const Engine::LogCapture log;
    ControllerOf(away).SetFixedFormation("KickoffTest", true);
    EXPECT_TRUE(ControllerOf(away).IsFixedFormation());
    EXPECT_FLOAT_EQ(AIOf(kicker).FormationPosition.x, -4.0f);  // away heading -1
    EXPECT_FLOAT_EQ(AIOf(kicker).FormationPosition.y, -2.75f);
    EXPECT_FLOAT_EQ(AIOf(prop).FormationPosition.x, -2.0f);
    EXPECT_FLOAT_EQ(AIOf(prop).FormationPosition.y, 5.0f);
    EXPECT_TRUE(AIOf(prop).InFormation);
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, "ERROR!  Position not found in formation: KickoffTest"));
}

bool SameRepresentation(const std::vector<Engine::Vector2>& a, const std::vector<Engine::Vector2>& b) {
    return a.size() == b.size() && std::memcmp(a.data(), b.data(), a.size() * sizeof(Engine::Vector2)) == 0;
}

// A rebuild prices every slot with the virtual offset it worked out for the slot: the one its
// line gives, bit for bit, at the root the rebuild used.
TEST_F(FormationControllerTest, EachBuiltSlotKeepsItsLinesVirtualOffset) {
    MakeBendingSide();
    BindSides();
    Home().SetNormalisedFormationRoot({-0.4f, 0.7f});
    Home().RebuildFormation(R::ForceRebuild);
    ASSERT_GT(Home().SlotCount(), 0);
    for (int32_t i = 0; i < Home().SlotCount(); ++i) {
        const FormationSlot& slot = *Home().PooledSlot(i);
        const float expected = slot.Line->GetVirtualSlotOffset(slot.VirtualSlotIndex).x;
        EXPECT_EQ(std::memcmp(&slot.VirtualOffsetX, &expected, sizeof expected), 0) << i;
    }
}

// Repositioning again with nothing changed writes what it wrote; each of its inputs changed
// after a settled frame gives, bit for bit, what a side repositioned only after the change has.
TEST_F(FormationControllerTest, RepositioningAfterASettledFrameFollowsEachOfItsInputs) {
    const std::pair<const char*, std::function<void()>> changes[] = {
        {"nothing", [] {}},
        {"root", [this] { Home().SetFormationRoot({3.0f, 40.0f}); }},
        {"normalised root", [this] { Home().SetNormalisedFormationRoot({0.3f, 0.6f}); }},
        {"mirrored", [this] { Home().SetNormalisedFormationRoot({-0.3f, -0.2f}); }},
        {"possession", [this] { match->SetPossessionTeam(home); }},
        {"side offset", [this] { SideAI(home).OffsetFromFormationRoot = {2.0f, -1.0f}; }},
        {"rebuild", [this] {  // the props cross over and swap slots
             home->ActivePlayerList[0]->GetTransform()->SetLocalPosition({8.0f, 0.0f, 0.0f});
             home->ActivePlayerList[1]->GetTransform()->SetLocalPosition({-8.0f, 0.0f, 0.0f});
             Home().RebuildFormation(R::ForceRebuild);
         }},
    };
    std::vector<Engine::Vector2> before;
    for (const auto& [name, change] : changes) {
        std::vector<Engine::Vector2> settled;
        std::vector<Engine::Vector2> fresh;
        for (const bool settleFirst : {true, false}) {
            SetUp();
            MakeBendingSide();
            BindSides();
            Home().SetFormationRoot({0.0f, 52.0f});  // beyond the try line: possession matters
            if (settleFirst) {
                Home().RepositionPlayers();
                before = FormationPositionsOf(home);
                Home().RepositionPlayers();
                EXPECT_TRUE(SameRepresentation(FormationPositionsOf(home), before)) << name;
            }
            change();
            Home().RepositionPlayers();
            (settleFirst ? settled : fresh) = FormationPositionsOf(home);
            TearDown();
        }
        EXPECT_TRUE(SameRepresentation(settled, fresh)) << name;
        if (std::string_view(name) != "nothing") {
            EXPECT_FALSE(SameRepresentation(settled, before)) << name << " changed nothing it could show";
        }
    }
}

// The stopped state and a fixed set-up write the players' positions themselves: the next
// repositioning in play writes the formation's again, though the roots never moved.
TEST_F(FormationControllerTest, RepositioningAfterOtherWritersWritesTheFormationAgain) {
    auto data = std::make_shared<PlayerPositionData>();
    PlayerPositionTeamData setup("Hold", 1, {"1"});
    setup.PlayerPositions[0].Position = Pos::Prop;
    setup.PlayerPositions[0].Side = Side::Left;
    setup.PlayerPositions[0].PlayerPosition = {-20.0f, 0.0f, 5.0f};
    data->PlayerSetupsList.push_back(setup);
    SideAI(home).PlayerPositionData = data;
    MakeBendingSide();
    BindSides();
    Home().RepositionPlayers();
    const std::vector<Engine::Vector2> formation = FormationPositionsOf(home);

    Home().SetFixedFormation("Hold", false);
    ASSERT_FALSE(SameRepresentation(FormationPositionsOf(home), formation));
    Home().StopFixedFormation();
    Home().RepositionPlayers();
    EXPECT_TRUE(SameRepresentation(FormationPositionsOf(home), formation));

    match->TransitionToState(Match::MatchState::Stopped);
    Home().Step(1.0f / 60.0f);  // stopped: the positions follow the players
    ASSERT_FALSE(SameRepresentation(FormationPositionsOf(home), formation));
    match->TransitionToState(Match::MatchState::OpenPlay);  // the same root and assignment again
    Home().RepositionPlayers();
    EXPECT_TRUE(SameRepresentation(FormationPositionsOf(home), formation));
}

// A frame whose line, deficit and overlap tests came out false is remembered; a repositioning
// since that brings two occupants together is still seen at the next test.
TEST_F(FormationControllerTest, AnOverlapMadeAfterASettledTestIsStillSeen) {
    TeamArcLine closing = ArcLine(T::BackOpenside, 2);
    closing.Spacing = 0.1f;
    closing.LineZones = UniformZones(4.0f);
    for (int column = 0; column < 3; ++column) closing.LineZones[static_cast<std::size_t>(12 + column)].Length = 0.2f;
    UseFormation(home, Formation(std::nullopt, {closing}));
    MakePlayer(home, {0.0f, -5.0f});
    MakePlayer(home, {1.0f, -5.0f});
    BindSides();
    Home().RepositionPlayers();
    R reason = R::ForceRebuild;
    ASSERT_TRUE(Home().NeedsRebuild(reason));  // first sight of the line
    ASSERT_FALSE(Home().NeedsRebuild(reason));

    Home().SetNormalisedFormationRoot({0.0f, 1.0f});  // the short end: two slots 8 cm apart
    ASSERT_FALSE(Home().NeedsRebuild(reason));         // the occupants still stand apart
    ASSERT_FALSE(Home().NeedsRebuild(reason));
    Home().RepositionPlayers();
    ASSERT_TRUE(Home().NeedsRebuild(reason));
    EXPECT_EQ(reason, R::OverlappingSlot);
}

}  // namespace
}  // namespace RugbyBase
