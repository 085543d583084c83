// Possession and its carrier layer, the pass grid and the touchdown outcomes.
#include "players/PassCalculation.h"

#include <gtest/gtest.h>

#include <vector>

#include "match/Ball.h"
#include "match/Layers.h"
#include "match/Match.h"
#include "match/StadiumLayout.h"
#include "players/PlayersTestSupport.h"
#include "players/TouchdownCalculation.h"

namespace RugbyBase {
namespace {

using Engine::Vector2;
using D = PassAction::Direction;
using L = PassAction::PassLength;

// Shared set-up for the possession, grid and touchdown tests: two sides on one match, one ball,
// and a home passer at the origin. Each test adds the players it needs and then runs a frame
// before reading results.
class CarrierTest : public Testing::PlayersFixture {
protected:
    void SetUp() override {
        PlayersFixture::SetUp();
        home = MakeTeam("Home");
        away = MakeTeam("Away", {0.0f, -1.0f});
        // The match and both teams point at each other, but the match's ball stays unset. Only a
        // test that looks up the carrier through the match has to assign it.
        match = stadium->AddComponent<Match>();
        match->HomeTeam = home;
        match->AwayTeam = away;
        home->Match = away->Match = match;
        ball = BuildBall(BallLayout{}, stadium);
        passer = MakePlayer(home, {0.0f, 0.0f});
    }
    Testing::OrderedBlackboard& HomeBoard() { return *boards[0]; }
    Testing::OrderedBlackboard& AwayBoard() { return *boards[1]; }
    // Adds a home player both to the pitch and to the end of the home board. The order of calls is
    // therefore the order in which candidates are considered, so a test that depends on nearness
    // to the ball must add the nearer mate first.
    Player* Mate(const Vector2 at) {
        Player* const mate = MakePlayer(home, at);
        HomeBoard().order.push_back(mate);
        return mate;
    }
    PassCalculation& Grid() { return *passer->PlayerPossession->PassCalculation(); }
    void Frame() { driver.RunFrames(1); }

    // Frames last 0.02 s, so 50 of them make one second. The loops in the layer test are counted
    // from this.
    Engine::HeadlessDriver driver{0.02f};
    Team* home = nullptr;
    Team* away = nullptr;
    Match* match = nullptr;
    Ball* ball = nullptr;
    Player* passer = nullptr;
};

TEST_F(CarrierTest, ASidesCarrierPointerNamesTheSamePlayerAsItsHandle) {
    Player* const other = MakePlayer(away, {2.0f, 0.0f});
    match->Ball = ball;
    Frame();
    // Both sides are asked each time, because the carrier is a fact about the match: the side
    // without the ball must name the same player, or null, as the side that has it.
    const auto expect = [&](const Player* const carrier) {
        for (const Team* const team : {home, away}) {
            EXPECT_EQ(team->PossessionPlayerPointer(), carrier);
            EXPECT_EQ(team->PossessionPlayer().Get(), carrier);
        }
    };
    expect(nullptr);
    other->PlayerPossession->PossessBall(ball);
    expect(other);
    passer->PlayerPossession->PossessBall(ball);
    expect(passer);
    // The passer has not released the ball here. Clearing the match's reference alone must leave
    // both sides without a carrier, which shows that the lookup goes through the match.
    match->Ball = {};
    expect(nullptr);
}

TEST_F(CarrierTest, TakingTheBallFromAnotherCarrierReleasesItFirst) {
    Player* const other = MakePlayer(away, {2.0f, 0.0f});
    Frame();
    std::vector<std::string> order;
    // Both listeners write to one list, so the sequence across two different players can be
    // compared. Flags on each player would show that both events fired but not which came first.
    other->PlayerPossession->OnBallDepossessed.AddListener([&](const Engine::Ref<Ball>&) { order.push_back("released"); });
    passer->PlayerPossession->OnBallPossessed.AddListener([&](const Engine::Ref<Ball>&) { order.push_back("taken"); });
    other->PlayerPossession->PossessBall(ball);
    EXPECT_EQ(ball->PossessionPlayer().Get(), other);
    passer->PlayerPossession->PossessBall(ball);
    EXPECT_EQ(order, (std::vector<std::string>{"released", "taken"}));
    EXPECT_EQ(ball->PossessionPlayer().Get(), passer);
    EXPECT_FALSE(other->PlayerInPossession());
    // The player who lost the ball does not change layer at once; a revert is left pending. The
    // new carrier's layer switches immediately.
    EXPECT_TRUE(other->PlayerPossession->RevertPending());
    EXPECT_EQ(passer->GetGameObject()->Layer(), Layers::kPossessionPlayer);

    Engine::LogCapture log;
    passer->PlayerPossession->PossessBall(ball);
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Warning,
                             "Attempted to repossess a ball on a player which already has possession of the same ball!"));
}

TEST_F(CarrierTest, LayerRevertsOneSecondAfterAReleaseUnlessRetaken) {
    Frame();
    passer->PlayerPossession->PossessBall(ball);
    // Five frames are 0.1 s of carrying, enough for a duration above zero that the release must
    // then put back to exactly zero.
    for (int i = 0; i < 5; ++i) Frame();
    EXPECT_GT(passer->PlayerPossession->PossessionDuration(), 0.0f);
    passer->PlayerPossession->DepossessBall();
    EXPECT_FLOAT_EQ(passer->PlayerPossession->PossessionDuration(), 0.0f);
    // Ten frames are 0.2 s, so the revert is still pending when the ball is retaken. The 60 frames
    // after that add 1.2 s, which would let a revert that had not been cancelled fire and change
    // the layer.
    for (int i = 0; i < 10; ++i) Frame();
    passer->PlayerPossession->PossessBall(ball);  // within the second
    EXPECT_FALSE(passer->PlayerPossession->RevertPending());
    for (int i = 0; i < 60; ++i) Frame();
    EXPECT_GT(passer->PlayerPossession->PossessionDuration(), 0.0f);  // the clock runs again once retaken
    EXPECT_EQ(passer->GetGameObject()->Layer(), Layers::kPossessionPlayer);

    passer->PlayerPossession->PossessBall(nullptr);  // like DepossessBall
    EXPECT_FALSE(passer->PlayerInPossession());
    // 55 frames are 1.1 s, just past the one-second delay, so the revert has happened by the time
    // the layer is read.
    for (int i = 0; i < 55; ++i) Frame();
    EXPECT_EQ(passer->GetGameObject()->Layer(), Layers::kPlayer);
}

TEST_F(CarrierTest, LeftHandedCarrierHoldsTheBallInTheLeftHand) {
    passer->PlayerData->LeftHanded = true;
    // Both hands get a marker, so the choice of the left one comes from the player's handedness
    // and not from it being the only one there. GetKeyTransform also refuses to search a list
    // shorter than kKeyTransformCount.
    for (const auto type : {PlayerKeyTransform::KeyTransformType::LeftHandBall,
                            PlayerKeyTransform::KeyTransformType::RightHandBall}) {
        Engine::GameObject* const hand = Engine::GameObject::Create("Hand", passer->GetGameObject());
        PlayerKeyTransform* const marker = hand->AddComponent<PlayerKeyTransform>();
        marker->TransformType = type;
        passer->PlayerKeyTransforms.emplace_back(marker);
    }
    Frame();
    passer->PlayerPossession->PossessBall(ball);
    EXPECT_EQ(ball->GetTransform()->Parent(),
              passer->GetKeyTransform(PlayerKeyTransform::KeyTransformType::LeftHandBall));
    passer->PlayerPossession->DepossessBall();
    EXPECT_EQ(ball->GetTransform()->Parent(), stadium->GetTransform());
}

TEST_F(CarrierTest, SignedYawIsPositiveToTheRight) {
    struct Case {
        Engine::Vector3 From, To;
        float Yaw;
    };
    // In the third case the start direction lies at 180 degrees and the target at 90, so the turn
    // is 90 - 180 = -90. The fourth target is not of unit length, as only directions count.
    const Case cases[] = {{{0, 0, 1}, {1, 0, 0}, 90.0f},
                          {{0, 0, 1}, {-1, 0, 0}, -90.0f},
                          {{0, 0, -1}, {1, 0, 0}, -90.0f},  // the away side's right is -x
                          {{0, 0, 1}, {1, 0, -1}, 135.0f}};
    for (const Case& c : cases) EXPECT_NEAR(PassCalculation::SignedYaw(c.From, c.To), c.Yaw, 1e-3f);
}

TEST_F(CarrierTest, PassAndOffloadCellsOnAFixture) {
    Player* const right = Mate({3.0f, -0.6f});   // 101 degrees right, 3.06 m: short pass
    Player* const left = Mate({-9.8f, -2.0f});   // 101 degrees left, 10 m: long pass
    Player* const ahead = Mate({0.0f, 4.0f});    // in front: no lateral pass
    Frame();
    PassCalculation& grid = Grid();
    EXPECT_EQ(grid(D::Right, L::Short).Player.Get(), right);
    EXPECT_EQ(grid(D::Left, L::Long).Player.Get(), left);
    EXPECT_EQ(grid(D::Right, L::Offload).Player.Get(), right);  // also inside the offload range
    // The score falls from 1 at 1 m to 0 at 20 m. For 3.06 m it is (20 - 3.06) / 19, about 0.89.
    const float b = Engine::Mathf::InverseLerp(20.0f, 1.0f, Engine::Vector2(3.0f, -0.6f).Magnitude());
    EXPECT_NEAR(grid(D::Right, L::Short).Score, b, 1e-4f);
    EXPECT_NEAR(grid(D::Right, L::Short).Quality, b, 1e-4f);  // technique 100: factor 1
    for (const L length : {L::Short, L::Long, L::Offload}) EXPECT_FALSE(grid(D::Forward, length).Player);
    for (const D direction : {D::Left, D::Forward, D::Right}) {
        for (const L length : {L::Short, L::Long, L::Offload}) EXPECT_NE(grid(direction, length).Player.Get(), ahead);
    }
    // On distance alone the left mate at 10 m would reach only (20 - 10) / 19, about 0.53, so the
    // right one is the best of the whole grid.
    EXPECT_EQ(grid.BestScoreResult().Player.Get(), right);
}

TEST_F(CarrierTest, AwaySideMirrorsLeftAndRight) {
    Player* const awayPasser = MakePlayer(away, {0.0f, 0.0f}, {0.0f, -1.0f});
    Player* const mate = MakePlayer(away, {3.0f, 0.6f}, {0.0f, -1.0f});
    // The passer is on his own side's board here and must not come out as his own receiver. The
    // mate's y of +0.6 is behind him, because he faces -y.
    AwayBoard().order = {awayPasser, mate};
    Frame();
    // Facing -y, +x lies to the left.
    EXPECT_EQ((*awayPasser->PlayerPossession->PassCalculation())(D::Left, L::Short).Player.Get(), mate);
}

TEST_F(CarrierTest, BlockedCandidateKeepsItsOffloadAndPressureKillsAPass) {
    // On distance alone the inside man would win, about 0.89 against (20 - 4.5) / 19, about 0.82.
    // The short cell still goes to the outside man because he comes earlier in the order and
    // blocks later candidates on the same line. Blocking does not apply to offloads, so the inside
    // man keeps that cell.
    Player* const outside = Mate({4.41f, -0.88f});  // nearer to the ball, same line, 4.5 m
    Player* const inside = Mate({3.0f, -0.6f});     // behind it as seen from the passer
    Frame();
    PassCalculation& grid = Grid();
    EXPECT_EQ(grid(D::Right, L::Short).Player.Get(), outside);
    EXPECT_EQ(grid(D::Right, L::Offload).Player.Get(), inside);

    // The marker is about 1.9 m from the outside man and 2.1 m from the inside man, so the cell
    // cannot fall back to the latter and ends up empty.
    Player* const marker = MakePlayer(away, {4.41f, 1.0f});  // within 3 m of the outside man
    away->ActivePlayerList.push_back(marker);
    Frame();
    EXPECT_EQ(grid(D::Right, L::Short).Player.Get(), nullptr);
}

TEST_F(CarrierTest, EqualScoresKeepTheCandidateNearerTheBall) {
    // A later candidate must score strictly more to replace an earlier one. The offload cell is
    // read because two mates on one line would block each other for a pass, and the tie would
    // never be reached.
    Player* const first = Mate({1.0f, -0.2f});
    Mate({1.0f, -0.2f});
    Frame();
    EXPECT_EQ(Grid()(D::Right, L::Offload).Player.Get(), first);
}

TEST_F(CarrierTest, GapsBetweenRangesAndTheHeadingLine) {
    // The passer gets his own limits with a hole between 4 m and 6 m. The lateral range starts at
    // 0, so receivers in front of him, even straight ahead, count as lateral.
    auto limits = std::make_shared<PlayerLimits>();
    limits->Passing.ShortRange = {1.0f, 4.0f};
    limits->Passing.LongRange = {6.0f, 20.0f};
    limits->Passing.LateralAngleRange = {0.0f, 140.0f};
    limits->Passing.IdealAngleRange = {0.0f, 130.0f};
    passer->PlayerLimits = limits;
    Player* const between = Mate({4.9f, -1.0f});  // 5 m: in neither range
    Player* const onLine = Mate({-1.5f, 2.6f});   // -30 degrees, short
    // An angle of exactly 0 has to fall on one side. If it were not counted as Left, the left
    // short cell would hold the mate at -30 degrees instead.
    Player* const dead = Mate({0.0f, 3.0f});      // angle 0 exactly: Left
    Frame();
    PassCalculation& grid = Grid();
    EXPECT_NE(grid(D::Right, L::Short).Player.Get(), between);
    EXPECT_NE(grid(D::Right, L::Long).Player.Get(), between);
    EXPECT_EQ(grid(D::Left, L::Short).Player.Get(), dead);  // scores higher (nearer the ideal, closer)
    (void)onLine;
}

TEST_F(CarrierTest, DisabledAIAndLocking) {
    Player* const right = Mate({3.0f, -0.6f});
    Frame();
    // With the AI disabled the grid is emptied and not left at its last values, so even the best
    // result has no player and a score of 0.
    passer->GetComponent<Testing::StandInAI>()->SetEnabled(false);
    Frame();
    EXPECT_FALSE(Grid()(D::Right, L::Short).Player);
    EXPECT_FALSE(Grid().BestScoreResult().Player);
    EXPECT_FLOAT_EQ(Grid().BestScoreResult().Score, 0.0f);

    passer->GetComponent<Testing::StandInAI>()->SetEnabled(true);
    Frame();
    EXPECT_EQ(Grid()(D::Right, L::Short).Player.Get(), right);
    Grid().SetLock(true);
    // This is about 42 m away, far beyond the 20 m at which the score reaches 0. A grid that was
    // still recomputing would drop him, so his presence after two frames proves the lock.
    right->GetTransform()->SetLocalPosition({30.0f, 0.0f, 30.0f});
    Frame();
    Frame();
    EXPECT_EQ(Grid()(D::Right, L::Short).Player.Get(), right);  // frozen
    // No frame runs between this call and the reads below, so taking the ball has to discard the
    // kept grid as well as the lock. The distant mate then disappears from the cell.
    passer->PlayerPossession->PossessBall(ball);  // taking the ball unlocks and recomputes
    EXPECT_FALSE(Grid().Lock());
    EXPECT_FALSE(Grid()(D::Right, L::Short).Player);
}

// ---- [Touchdown]

class TouchdownTest : public CarrierTest {
protected:
    // The base set-up must come first, since it creates the passer and the ball. The action is a
    // member of the fixture, so the address handed over stays valid for the whole test body.
    void SetUp() override {
        CarrierTest::SetUp();
        Frame();
        passer->PlayerPossession->PossessBall(ball);
        calculation().SetTouchdownAction(&action);
    }
    TouchdownCalculation& calculation() { return *passer->PlayerPossession->TouchdownCalculation(); }
    // Maps pitch x and y to world x and z, then runs a frame so that results are computed for the
    // new spot. The velocity is zeroed so that this frame does not carry the player away from it,
    // which lets tests expect exact positions.
    void Place(const Vector2 at, const Vector2 facing) {
        passer->GetTransform()->SetLocalPosition({at.x, 0.0f, at.y});
        passer->PlayerMotion->SetCurrentFacing(facing);
        passer->PlayerMotion->SetCurrentVelocity(Vector2::zero);
        Frame();
    }
    TouchdownAction action;  // ground-ball times 0: the grounding happens where the carrier is
};

using T = TouchdownAction::Type;

TEST_F(TouchdownTest, FarFromTheLineNothingIsPossible) {
    Place({0.0f, 37.0f}, {0.0f, 1.0f});
    EXPECT_FALSE(calculation().IsPossible());
    EXPECT_FALSE(calculation().BestResult().has_value());
}

TEST_F(TouchdownTest, RunningAtTheInGoalBetweenThePosts) {
    Place({0.0f, 51.0f}, {0.0f, 1.0f});
    EXPECT_TRUE(calculation()[T::TryDive].IsPossible);
    EXPECT_TRUE(calculation()[T::TryTouchdown].IsPossible);
    EXPECT_TRUE(calculation()[T::TryDiveFlamboyant].IsPossible);
    EXPECT_FALSE(calculation()[T::Touchdown].IsPossible);
    EXPECT_FALSE(calculation()[T::None].IsPossible);
    // With all three tries possible, the flamboyant dive is preferred.
    EXPECT_EQ(calculation().BestResult()->TouchdownType, T::TryDiveFlamboyant);
    // Facing +y, the ball lands 0.99 ahead of the carrier and 0.18 to his right. The turned
    // attempts in the next test use the same offset.
    EXPECT_EQ(calculation()[T::TryDive].BallPosition, Vector2(0.18f, 51.99f));

    // The chaser is about 3.2 m behind the carrier. Pressure rules out the standing try and the
    // flamboyant dive but leaves the plain dive.
    Player* const chaser = MakePlayer(away, {1.0f, 48.0f});
    AwayBoard().order = {chaser};
    Frame();
    EXPECT_FALSE(calculation()[T::TryTouchdown].IsPossible);  // under pressure
    EXPECT_FALSE(calculation()[T::TryDiveFlamboyant].IsPossible);
    EXPECT_TRUE(calculation()[T::TryDive].IsPossible);

    AwayBoard().order.clear();
    Place({5.0f, 51.0f}, {0.0f, 1.0f});  // wide of the posts
    EXPECT_FALSE(calculation()[T::TryDiveFlamboyant].IsPossible);
    EXPECT_TRUE(calculation()[T::TryTouchdown].IsPossible);
}

TEST_F(TouchdownTest, TurnsTheRunCounterClockwiseThenClockwise) {
    Place({0.0f, 50.7f}, {1.0f, 0.0f});  // along the line: the straight run grounds short
    EXPECT_TRUE(calculation()[T::TryDive].IsPossible);
    // Turned by +45 degrees, the offset becomes x = (0.99 + 0.18) * 0.7071 = 0.8273 and y = (0.99
    // - 0.18) * 0.7071 = 0.5728, and 50.7 + 0.5728 = 51.2728.
    const Vector2 ball = calculation()[T::TryDive].BallPosition;  // the second attempt, run turned +45
    EXPECT_NEAR(ball.x, 0.8273f, 1e-3f);
    EXPECT_NEAR(ball.y, 51.2728f, 1e-3f);

    Place({0.0f, 40.0f}, {1.0f, 0.0f});  // 10 m short: every attempt fails
    EXPECT_FALSE(calculation().IsPossible());
    // A failed result still holds the position of the last attempt. Turned by -45 degrees the two
    // offsets swap: x is +0.5728 and y is -0.8273.
    const Vector2 last = calculation()[T::TryDive].BallPosition;  // the third attempt, turned -45
    EXPECT_NEAR(last.x, 0.5728f, 1e-3f);
    EXPECT_NEAR(last.y, 40.0f - 0.8273f, 1e-3f);
}

TEST_F(TouchdownTest, OwnInGoalAllowsOnlyTheTouchdown) {
    // The home side attacks toward +y, so negative y beyond its own line is the in-goal it
    // defends. No try can be scored there.
    Place({0.0f, -51.5f}, {0.0f, -1.0f});
    EXPECT_TRUE(calculation()[T::Touchdown].IsPossible);
    EXPECT_FALSE(calculation()[T::TryDive].IsPossible);
    EXPECT_EQ(calculation().BestResult()->TouchdownType, T::Touchdown);
    EXPECT_FALSE(TouchdownCalculation::IsDiving(T::Touchdown));
    EXPECT_TRUE(TouchdownCalculation::IsDiving(T::TryDive));
}

TEST_F(TouchdownTest, WithoutTheBallOrTheAINothingIsPossible) {
    Place({0.0f, 51.0f}, {0.0f, 1.0f});
    passer->PlayerPossession->DepossessBall();
    Frame();
    EXPECT_FALSE(calculation().IsPossible());
    // The ball is taken back before the AI is disabled, so that the second check fails for the AI
    // alone.
    passer->PlayerPossession->PossessBall(ball);
    passer->GetComponent<Testing::StandInAI>()->SetEnabled(false);
    Frame();
    EXPECT_FALSE(calculation().BestResult().has_value());
}

}  // namespace
}  // namespace RugbyBase
