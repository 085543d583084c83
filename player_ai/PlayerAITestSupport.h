#pragma once
// Test support of the player-AI tests only (included by *_test.cpp files): the shared test
// stage (TestStage.h: a stadium, pitch, match and the real ball), two sides, and players
// carrying the real PlayerAI, movement controller, motion and possession, each with its
// blackboard.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "behavior/BehaviorTree.h"
#include "behavior/ExternalBehaviorTree.h"
#include "behavior/Registry.h"
#include "game_test_support/TestStage.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/World.h"
#include "match/Ball.h"
#include "match/Match.h"
#include "match/Pitch.h"
#include "match/StadiumLayout.h"
#include "physics/Physics.h"
#include "physics/Rigidbody.h"
#include "player_ai/PlayerAI.h"
#include "player_ai/PlayerBehaviorRegistration.h"
#include "player_ai/PlayerBlackboard.h"
#include "players/Player.h"
#include "players/PlayerAnimatorManager.h"
#include "players/PlayerMotion.h"
#include "players/PlayerMovementController.h"
#include "players/PlayerPossession.h"
#include "players/Team.h"
#include "players/TeamData.h"
#include "players/TeamTacticsInterfaces.h"

namespace RugbyBase::Testing {

// A side's players in a fixed ball-distance order (nearest first).
class OrderedTeamBlackboard final : public ITeamBlackboard {
public:
    std::vector<Player*> order;
    void Resample() override {}
    void RepopulateLists() override {}
    Player* GetPlayerByBallDistanceOrder(const int32_t index) const override {
        return order[static_cast<size_t>(index)];
    }
    int32_t BallDistancePlayerCount() const override { return static_cast<int32_t>(order.size()); }
};

// The player vocabulary, registered once into the global registry.
inline BT::TaskRegistry& PlayerRegistry() {
    static const bool registered = [] {
        PlayerBehavior::RegisterPlayerBehavior(BT::TaskRegistry::Global());
        return true;
    }();
    (void)registered;
    return BT::TaskRegistry::Global();
}

class PlayerAIFixture : public ::testing::Test, public TestStage {
protected:
    void SetUp() override {
        boards.clear();
        static_cast<TestStage&>(*this) = BuildTestStage();
        home = MakeTeam("Home", {0.0f, 1.0f});
        away = MakeTeam("Away", {0.0f, -1.0f});
        match->HomeTeam = home;
        match->AwayTeam = away;
    }
    void TearDown() override { Engine::Reset(); }

    Team* MakeTeam(const std::string& name, const Engine::Vector2 heading) {
        Engine::GameObject* const object = Engine::GameObject::Create(name, stadium);
        Team* const team = object->AddComponent<Team>();
        team->Match = match;
        team->TeamHeading = heading;
        team->TeamData = std::make_shared<TeamData>();
        auto board = std::make_unique<OrderedTeamBlackboard>();
        boards.push_back(board.get());
        team->ActiveBlackboard = std::move(board);
        return team;
    }

    // A player of `team` at pitch position `at`, facing along `facing`.
    Player* MakePlayer(Team* team, const Engine::Vector2 at, const Engine::Vector2 facing = {0.0f, 1.0f},
                       const bool withAnimatorManager = false) {
        Engine::GameObject* const object = Engine::GameObject::Create("Player", team->GetGameObject());
        object->GetTransform()->SetLocalPosition({at.x, 0.0f, at.y});
        object->GetTransform()->SetForward({facing.x, 0.0f, facing.y});
        object->AddComponent<PlayerMotion>();
        object->AddComponent<PlayerMovementController>();
        object->AddComponent<PlayerPossession>();
        if (withAnimatorManager) object->AddComponent<PlayerAnimatorManager>();
        object->AddComponent<PlayerAI>();
        Player* const player = object->AddComponent<Player>();
        player->Team = team;
        player->PlayerData = std::make_shared<PlayerData>();
        player->PlayerLimits = limits;
        player->PlayerBlackboard = std::make_unique<PlayerBlackboard>(*player);
        team->Players.push_back(player);
        team->ActivePlayerList.push_back(player);
        return player;
    }

    static PlayerAI& AIOf(Player* player) { return *player->GetComponent<PlayerAI>(); }
    static PlayerMovementController& ControllerOf(Player* player) {
        return *player->GetComponent<PlayerMovementController>();
    }
    static PlayerBlackboard& BlackboardOf(Player* player) { return *RugbyBase::BlackboardOf(player); }
    OrderedTeamBlackboard& BoardOf(const Team* team) const { return *boards[team == home ? 0 : 1]; }

    void PlaceBall(const Engine::Vector3& at) { ball->SetPosition(at); }
    // What a player's possession does on taking the ball: into the hand (here the player's
    // own transform), then the events; and the reverse on letting go.
    void GiveBall(Player* carrier) {
        ball->GetTransform()->SetParent(carrier->GetTransform(), Engine::ParentMode::ResetLocal);
        ball->OnBallPossessed.Invoke(PlayerRef(carrier));
    }
    void TakeBall(Player* carrier) {
        ball->OnBallDepossessed.Invoke(PlayerRef(carrier));
        ball->GetTransform()->SetParent(stadium->GetTransform(), Engine::ParentMode::KeepWorld);
    }
    // The ball flies free from `at` with `velocity` (pitch metres, metres per second).
    void LaunchBall(const Engine::Vector3& at, const Engine::Vector3& velocity, const Ball::Mode mode) {
        PlaceBall(at);
        ball->SetBallMode(mode);
        ball->Rigidbody()->SetVelocity(velocity);
    }

    Team* home = nullptr;
    Team* away = nullptr;
    std::vector<OrderedTeamBlackboard*> boards;
    std::shared_ptr<const PlayerLimits> limits = std::make_shared<PlayerLimits>();
};

}  // namespace RugbyBase::Testing

namespace RugbyBase::Testing {

// The variables every player tree declares, as the "variables" array of a tree asset.
inline std::string PlayerTreeVariables() {
    return R"([
        {"name": "Player", "type": "RugbyBase.PlayerBehavior.SharedPlayer"},
        {"name": "Team", "type": "RugbyBase.PlayerBehavior.SharedTeam"},
        {"name": "Match", "type": "RugbyBase.MatchBehavior.SharedMatch"},
        {"name": "MovementController", "type": "RugbyBase.PlayerBehavior.SharedPlayerMovementController"},
        {"name": "AnimatorManager", "type": "RugbyBase.PlayerBehavior.SharedPlayerAnimatorManager"},
        {"name": "AnimationTrigger", "type": "BT.SharedBool"},
        {"name": "ProcessingEvent", "type": "BT.SharedBool"},
        {"name": "Possession", "type": "BT.SharedBool"},
        {"name": "UserControlled", "type": "BT.SharedBool"},
        {"name": "AIControlled", "type": "BT.SharedBool"},
        {"name": "AIScoreTry", "type": "BT.SharedBool"},
        {"name": "PlayerEvent", "type": "RugbyBase.PlayerBehavior.SharedBaseEvent"},
        {"name": "PlayerSubEvent", "type": "RugbyBase.PlayerBehavior.SharedBaseEvent"},
        {"name": "NextPlayerEvent", "type": "RugbyBase.PlayerBehavior.SharedBaseEvent"}
    ])";
}

// Gives the player a logic tree built from `root` (a node's JSON), with the player
// variables bound; the tree runs once `run` is set.
inline BT::BehaviorTree* GiveTree(Player* player, const std::string& root = R"({"type": "BT.Idle"})",
                                  const bool run = false) {
    auto asset = BT::ExternalBehaviorTree::FromText(
        "PlayerTest.json", "{\"variables\": " + PlayerTreeVariables() + ", \"root\": " + root + "}", PlayerRegistry());
    EXPECT_TRUE(asset->Init()) << asset->Error();
    auto* const tree = player->GetGameObject()->AddComponent<BT::BehaviorTree>();
    tree->SetEnabled(false);
    tree->SetExternalBehavior(asset);
    player->LogicBehaviorTree = tree;
    PlayerAI& ai = *player->GetComponent<PlayerAI>();
    ai.LogicBehaviorTree = tree;
    ai.SetupLogicBehaviorTreeVariables();
    PlayerBehavior::BindPlayerTreeVariables(*player, true);
    if (run) tree->SetEnabled(true);
    return tree;
}

}  // namespace RugbyBase::Testing
