// The player logic tree in a short assembled match: the kick-off is taken, the ball leaves the
// kicker's boot, and a player gains possession after it; a ball dropped in open play is
// gathered from the ground; a carrier in the clear short of the line scores the try, and a
// grounding that comes down short of it scores nothing; a kick-off whose state comes after
// the ball was frozen and given to a side is still taken; a restart set up while the
// half-back passes from a ruck keeps its ball and is taken; the half-back's pass from a ruck
// reaches a team-mate; a tackled player or a tackler who holds on gives away a penalty.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "behavior/BehaviorTree.h"
#include "engine/Engine.h"
#include "engine/Transform.h"
#include "match/Ball.h"
#include "match/Director.h"
#include "match/Match.h"
#include "match/MatchData.h"
#include "match/Messages.h"
#include "match/Messenger.h"
#include "player_ai/PlayerAI.h"
#include "player_ai/PlayerEvents.h"
#include "assembly/AssemblyTestSupport.h"
#include "assembly/MatchAssembly.h"
#include "assembly/MatchTemplates.h"
#include "assembly/TeamChoreography.h"
#include "players/Player.h"
#include "players/PlayerPossession.h"
#include "players/PlayerAssets.h"
#include "players/TeamData.h"
#include "players/Team.h"
#include "players/TeamList.h"

namespace RugbyBase {
namespace {

class PlayerLogicMatchTest : public Testing::AssemblyFixture {
protected:
    PlayerLogicMatchTest() : AssemblyFixture(5, 240) {}

    // The first player of either side whose tree is running a task of that name, or none.
    static Player* PlayerRunning(const Match& match, const std::string& task) {
        for (const Team* const side : {match.HomeTeam.Get(), match.AwayTeam.Get()}) {
            for (const Engine::Ref<Player>& player : side->ActivePlayerList) {
                const BT::BehaviorTree* const tree = player->GetComponent<BT::BehaviorTree>();
                if (tree != nullptr && tree->RunningPath().find(task) != std::string::npos) return player.Get();
            }
        }
        return nullptr;
    }

    // Once open play has begun, gives the ball to the home wing `metresShort` short of the line
    // he attacks, every defender 40 m behind him; none when play never opened.
    Player* CarrierInTheClear(const Match& match, const float metresShort) {
        driver.RunUntil([&] { return match.State() == Match::MatchState::OpenPlay; }, 60 * 60);
        Team* const attack = match.HomeTeam.Get();
        Ball* const ball = match.Ball.Get();
        if (match.State() != Match::MatchState::OpenPlay || attack == nullptr || ball == nullptr ||
            attack->ActivePlayerList.empty()) {
            return nullptr;
        }
        if (Player* const holder = ball->PossessionPlayer().Get()) holder->PlayerPossession->DepossessBall();
        const float heading = attack->TeamHeading.y;
        const float line = match.PitchOffsets().TryLineOffset * heading;
        Player* const carrier = attack->ActivePlayerList.back().Get();
        carrier->GetTransform()->SetLocalPosition({0.0f, 0.0f, line - metresShort * heading});
        for (const Engine::Ref<Player>& defender : match.AwayTeam->ActivePlayerList) {
            defender->GetTransform()->SetLocalPosition(
                {defender->PitchPosition().x, 0.0f, line - (metresShort + 40.0f) * heading});
        }
        carrier->PlayerPossession->PossessBall(match.Ball);
        return carrier;
    }

    // A dive tackle on a carrier in the clear, as the tackler's own tree plays it (the carrier
    // told he is tackled, the tackler on to his success branch, the laws told of the tackle),
    // with the offender's chance (`tuning` ...Lowest and ...Highest) made certain.
    void ExpectNotReleasingPenalty(const char* tuning, const bool carrierOffends) {
        Match* const match = StartMatch();
        ASSERT_NE(match, nullptr);
        Player* const carrier = CarrierInTheClear(*match, 40.0f);
        ASSERT_NE(carrier, nullptr);
        Player* const tackler = match->AwayTeam->ActivePlayerList.front().Get();
        tackler->GetTransform()->SetLocalPosition(carrier->GetTransform()->LocalPosition() +
                                                  Engine::Vector3(0.5f, 0.0f, 0.5f));
        Player* const offender = carrierOffends ? carrier : tackler;
        BT::BehaviorTree* const tree = offender->GetComponent<BT::BehaviorTree>();
        for (const char* end : {"Lowest", "Highest"}) tree->GetVariable<float>(std::string(tuning) + end).SetValue(1.0f);
        std::vector<std::pair<std::string, Engine::Ref<Team>>> penalties;
        match->Messenger->OnTeamMessage.AddListener([&](const TeamRef&, const MessagePtr& message) {
            const auto* const notice = dynamic_cast<const MatchBehavior::InfringementMessage*>(message.get());
            if (notice && notice->MessageName == "Penalty") {
                penalties.emplace_back(notice->InfringementType, notice->AwardedTeam);
            }
        });
        auto tackled = std::make_shared<PlayerBehavior::BaseEvent>("DiveTackled");
        tackled->ReferencePlayer = tackler;
        carrier->GetComponent<PlayerAI>()->FireEvent(tackled);
        auto made = std::make_shared<PlayerBehavior::BaseEvent>("StandingTackleSuccess");
        made->ReferencePlayer = carrier;
        tackler->GetComponent<PlayerAI>()->FireEvent(made);
        auto message = std::make_shared<MatchBehavior::BaseMessage>("DiveTackleSuccess");
        message->ReferencePlayer = carrier;
        message->ReferenceBall = match->Ball;
        tackler->InvokeMessage(message);
        driver.RunUntil([&] { return !penalties.empty(); }, 60 * 5);
        ASSERT_FALSE(penalties.empty()) << "no penalty";
        EXPECT_EQ(penalties.front().first, "NotReleasing");
        EXPECT_EQ(penalties.front().second.Get(), carrierOffends ? match->AwayTeam.Get() : match->HomeTeam.Get());
        EXPECT_EQ(match->State(), Match::MatchState::Penalty);
    }
};

TEST_F(PlayerLogicMatchTest, TheKickOffIsKickedAndAnotherPlayerGainsTheBall) {
    ASSERT_STREQ(MatchTemplates::kPlayerTree, "Player/Logic");
    std::optional<bool> loaded;
    root->LoadMatch(record, [&loaded](const bool ok) { loaded = ok; });
    driver.RunUntil([&] { return loaded.has_value(); }, 600);
    ASSERT_EQ(loaded, std::optional<bool>(true));
    Director* const director = root->CurrentDirector();
    director->StartRoutine(director->DirectorReset());
    const Match* const match = director->Match.Get();

    Engine::Ref<Player> kicker;
    bool kicked = false;
    Engine::Ref<Player> gatherer;
    std::string log;
    Ball::Mode lastMode = Ball::Mode::Frozen;
    Engine::Ref<Player> lastHolder;
    driver.RunUntil(
        [&] {
            const Ball* const ball = match->Ball.Get();
            if (ball == nullptr) return false;
            const Engine::Ref<Player> holder = ball->PossessionPlayer();
            if (ball->BallMode() != lastMode || holder != lastHolder) {
                log += std::to_string(static_cast<int>(ball->BallMode())) + (holder ? "+" : "-") + " ";
                lastMode = ball->BallMode();
                lastHolder = holder;
            }
            if (!kicked && holder) kicker = holder;
            if (kicker && ball->BallMode() == Ball::Mode::Kicked) kicked = true;
            if (kicked && holder && holder != kicker) gatherer = holder;
            return static_cast<bool>(gatherer);
        },
        60 * 400);
    EXPECT_TRUE(kicker) << log;
    EXPECT_TRUE(kicked) << log;
    EXPECT_TRUE(gatherer) << log;
}

// The chaser's own pick-up makes it busy, and the side then names another chaser: the pick-up
// must still run to its end, or a loose ball is never gathered.
TEST_F(PlayerLogicMatchTest, ABallDroppedInOpenPlayIsPickedUpFromTheGround) {
    const Match* const match = StartMatch();
    ASSERT_NE(match, nullptr);
    Engine::Ref<Player> kicker;
    bool kicked = false;
    // Play on from the kick-off until the ball has come down from it.
    driver.RunUntil(
        [&] {
            const Ball* const ball = match->Ball.Get();
            if (ball == nullptr) return false;
            if (!kicked && ball->PossessionPlayer()) kicker = ball->PossessionPlayer();
            if (kicker && ball->BallMode() == Ball::Mode::Kicked) kicked = true;
            return kicked && ball->BallMode() != Ball::Mode::Kicked;
        },
        60 * 400);
    ASSERT_TRUE(kicked);
    Ball* const ball = match->Ball.Get();
    if (Player* const holder = ball->PossessionPlayer().Get()) holder->PlayerPossession->DepossessBall();
    ball->FumbleBall(Engine::Vector3(0.0f, 0.0f, 0.0f));
    ASSERT_EQ(ball->BallMode(), Ball::Mode::Loose);
    ASSERT_FALSE(ball->PossessionPlayer());
    // Ten seconds of play are ample for the nearest player to reach a still ball.
    driver.RunUntil([&] { return static_cast<bool>(ball->PossessionPlayer()); }, 60 * 10);
    EXPECT_TRUE(ball->PossessionPlayer());
    EXPECT_EQ(ball->BallMode(), Ball::Mode::Held);
}

// The grounding lets go of the ball, which must not cut the try off before it is posted.
TEST_F(PlayerLogicMatchTest, ACarrierInTheClearShortOfTheLineGroundsItAndTheTryIsGiven) {
    const Match* const match = StartMatch();
    ASSERT_NE(match, nullptr);
    ASSERT_NE(CarrierInTheClear(*match, 4.0f), nullptr);
    driver.RunUntil([&] { return match->State() == Match::MatchState::Conversion; }, 60 * 10);
    EXPECT_EQ(match->State(), Match::MatchState::Conversion);
}

// A try needs the ball grounded in in-goal: a grounding that comes down short of the line
// (a carrier brought back out of reach once his dive has begun) lets the ball go in the
// field of play, and nothing is scored.
TEST_F(PlayerLogicMatchTest, AGroundingThatComesDownShortOfTheLineScoresNothing) {
    Match* const match = StartMatch();
    ASSERT_NE(match, nullptr);
    Player* const carrier = CarrierInTheClear(*match, 4.0f);
    ASSERT_NE(carrier, nullptr);
    driver.RunUntil([&] { return PlayerRunning(*match, "TouchdownTask") == carrier; }, 60 * 10);
    ASSERT_EQ(PlayerRunning(*match, "TouchdownTask"), carrier) << "the carrier never began a grounding";
    const float heading = carrier->Team->TeamHeading.y;
    const float line = match->PitchOffsets().TryLineOffset * heading;
    carrier->GetTransform()->SetLocalPosition({carrier->PitchPosition().x, 0.0f, line - 12.0f * heading});

    const Ball* const ball = match->Ball.Get();
    bool tryGiven = false;
    driver.RunUntil(
        [&] {
            tryGiven = tryGiven || match->State() == Match::MatchState::Conversion;
            return !carrier->PlayerPossession->HasPossession();
        },
        60 * 5);
    ASSERT_FALSE(carrier->PlayerPossession->HasPossession()) << "the grounding never let the ball go";
    EXPECT_LT(ball->PitchPosition().y * heading, line * heading - 5.0f) << "the ball came down in goal";
    // The try would be posted the moment the ball left his hands; give it a moment to show.
    driver.RunUntil([&] { return (tryGiven = tryGiven || match->State() == Match::MatchState::Conversion); }, 30);
    EXPECT_FALSE(tryGiven);
}

// The offences of the tackle are the players' own acts: made certain here by the tuning, the
// tackled carrier who holds on and the tackler who does not release each give the other side
// a penalty for not releasing.
TEST_F(PlayerLogicMatchTest, ATackledPlayerWhoHoldsOnGivesAwayAPenalty) {
    ExpectNotReleasingPenalty("HoldOnChanceAt", true);
}

TEST_F(PlayerLogicMatchTest, ATacklerWhoDoesNotReleaseGivesAwayAPenalty) {
    ExpectNotReleasingPenalty("TacklerHoldOnChanceAt", false);
}

// At the end of a half the ball can be frozen on the mark and given to the kicking side
// before the state becomes KickOff. The fly-half has then tried his kick-off entry and
// failed on the state alone: the state must be watched too, or he never takes it.
TEST_F(PlayerLogicMatchTest, AKickOffWhoseStateComesLastIsStillTaken) {
    Match* const match = StartMatch();
    ASSERT_NE(match, nullptr);
    driver.RunUntil([&] { return match->State() == Match::MatchState::OpenPlay; }, 60 * 60);
    ASSERT_EQ(match->State(), Match::MatchState::OpenPlay);
    Ball* const ball = match->Ball.Get();
    ASSERT_NE(ball, nullptr);
    if (Player* const holder = ball->PossessionPlayer().Get()) holder->PlayerPossession->DepossessBall();
    ball->GetTransform()->SetLocalPosition({0.0f, 0.0f, 0.0f});
    ball->FreezeBall(true);
    match->SetPossessionTeam(match->HomeTeam);
    match->TransitionToState(Match::MatchState::Stopped);
    driver.RunFrames(60 * 3);
    ASSERT_EQ(ball->BallMode(), Ball::Mode::Frozen);
    match->SetupRestartOfPlayState(Match::MatchState::KickOff, Engine::Vector2(0.0f, 0.0f), match->HomeTeam);
    // The walk to the mark and the wait for both sides take under a minute.
    driver.RunUntil([&] { return ball->BallMode() != Ball::Mode::Frozen; }, 60 * 90);
    EXPECT_NE(ball->BallMode(), Ball::Mode::Frozen);
}

// The laws can set up a restart while the half-back's pass from a ruck is still short of its
// release (the ball gone dead, a penalty). The restart takes the ball back onto its mark; the
// passer must leave it there and fall back to his place, or he takes it off the mark at the
// release, runs on with it, and the drop-out is never kicked.
TEST_F(PlayerLogicMatchTest, AHalfBackPassingFromARuckWhenARestartIsSetUpLeavesTheBallToIt) {
    Match* const match = StartMatch();
    ASSERT_NE(match, nullptr);
    Player* passer = nullptr;
    // The fly-half takes the side's drop-outs himself, so the passer must be someone else.
    const auto notTheKicker = [&] {
        passer = PlayerRunning(*match, "PassToPlayerFromRuckTask");
        return passer != nullptr && passer->PlayerPosition != PlayerPosition::Position::FlyHalf;
    };
    driver.RunUntil(notTheKicker, 60 * 600);
    ASSERT_NE(passer, nullptr) << "no pass from a ruck";
    const float own22 = -(match->PitchOffsets().TryLineOffset - 22.0f) * passer->Team->TeamHeading.y;
    match->SetupRestartOfPlayState(Match::MatchState::Dropout, Engine::Vector2(0.0f, own22), passer->Team);
    const Ball* const ball = match->Ball.Get();
    bool passerTookIt = false;
    const auto untilKicked = [&] {
        passerTookIt = passerTookIt || ball->PossessionPlayer().Get() == passer;
        return match->State() != Match::MatchState::Dropout;
    };
    driver.RunUntil(untilKicked, 60 * 5);
    const BT::BehaviorTree* const tree = passer->GetComponent<BT::BehaviorTree>();
    EXPECT_NE(tree->RunningPath().find("Player/Logic/OffTheBall"), std::string::npos) << tree->RunningPath();
    // The set-up time and the walk to the mark take under a minute.
    driver.RunUntil(untilKicked, 60 * 90);
    EXPECT_FALSE(passerTookIt);
    EXPECT_NE(match->State(), Match::MatchState::Dropout);
}

// The pass from the base is chosen by the half-back's utility choice, which scores the pass
// (and its receiver) as it starts. A pass utility ticked outside a choice never scores, so
// the pass had nobody to throw to: the half-back kept the ball and ran into the defenders,
// a tackle and another ruck at every ruck.
TEST_F(PlayerLogicMatchTest, AHalfBackPassingFromARuckThrowsTheBallToATeamMate) {
    Match* const match = StartMatch();
    ASSERT_NE(match, nullptr);
    Player* passer = nullptr;
    driver.RunUntil([&] { return (passer = PlayerRunning(*match, "PassToPlayerFromRuckTask")) != nullptr; }, 60 * 600);
    ASSERT_NE(passer, nullptr) << "no pass from a ruck";
    const Ball* const ball = match->Ball.Get();
    driver.RunUntil([&] { return ball->BallMode() == Ball::Mode::Thrown; }, 60 * 3);
    EXPECT_EQ(ball->BallMode(), Ball::Mode::Thrown);
    EXPECT_NE(ball->PossessionPlayer().Get(), passer);
}

}  // namespace
}  // namespace RugbyBase
