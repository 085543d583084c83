#pragma once
// Test support of the team-tactics tests only (included by *_test.cpp files): the shared test
// stage (TestStage.h: a stadium, pitch, match and the real ball) and two sides
// each carrying the real TeamAI, formation controller, blackboard and heatmap, and players with
// the real PlayerAI, animator manager and blackboard. Formations are built in code by the
// helpers below, so each test shows the shape it needs.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "behavior/BehaviorTree.h"
#include "behavior/ExternalBehaviorTree.h"
#include "behavior/Registry.h"
#include "game_test_support/TestStage.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Loop.h"
#include "engine/Transform.h"
#include "engine/World.h"
#include "match/Ball.h"
#include "match/Match.h"
#include "match/Pitch.h"
#include "match/StadiumLayout.h"
#include "physics/Physics.h"
#include "player_ai/PlayerAI.h"
#include "player_ai/PlayerBehaviorRegistration.h"
#include "player_ai/PlayerEvents.h"
#include "player_ai/PlayerBlackboard.h"
#include "players/Player.h"
#include "players/PlayerAnimatorManager.h"
#include "players/PlayerMotion.h"
#include "players/PlayerMovementController.h"
#include "players/PlayerPossession.h"
#include "players/Team.h"
#include "players/TeamData.h"
#include "team_tactics/TeamAI.h"
#include "team_tactics/BreakdownFactory.h"
#include "team_tactics/TeamBlackboard.h"
#include "team_tactics/TeamFormation.h"
#include "team_tactics/TeamFormationController.h"
#include "team_tactics/TeamHeatmap.h"
#include "team_tactics/TeamTactics.h"

namespace RugbyBase::Testing {

using Pos = PlayerPosition::Position;
using Side = PlayerPosition::Side;

// 15 equal zones: an arc of `length` at `angle` degrees everywhere on the pitch.
inline std::vector<TeamLineZoneDefinition> UniformZones(const float length, const float angle = 0.0f) {
    return std::vector<TeamLineZoneDefinition>(15, TeamLineZoneDefinition{length, angle, 0.0f, 0.0f});
}

// An arc line with Power 1, so it has floor(length / spacing) virtual slots everywhere.
inline TeamArcLine ArcLine(const TeamLineType type, const int slots, const float backOffset = 5.0f,
                           const float angle = 0.0f) {
    TeamArcLine line;
    line.LineType = type;
    line.Power = 1.0f;
    line.Spacing = 2.0f;
    line.BackOffset = backOffset;
    line.StartRadius = 1.0f;
    line.LineZones = UniformZones(2.0f * static_cast<float>(slots) + 0.5f, angle);
    return line;
}

inline TeamFrontLine FrontLine(const float length, const float spacing, const float backOffset = 0.0f) {
    TeamFrontLine line;
    line.LineType = TeamLineType::ForwardFront;
    line.Length = length;
    line.Spacing = spacing;
    line.BackOffset = backOffset;
    return line;
}

inline std::shared_ptr<const TeamFormation> Formation(std::optional<TeamFrontLine> front,
                                                      std::vector<TeamArcLine> support, std::string name = "Test") {
    auto formation = std::make_shared<TeamFormation>();
    formation->FrontLine = std::move(front);
    formation->SupportLines = std::move(support);
    formation->Name = std::move(name);
    return formation;
}

// The controls' tasks the side tree reads for a side at the controls, which the tactics tests
// never have: no action is ever raised, no panel or swipe is there.
class ControlTaskStandIn : public BT::Action {
public:
    BT::SharedVariable<Engine::Ref<RugbyBase::Match>> Match;
    BT::SharedString Identifier;
    BT::SharedFloat PushAmount;
    BT::TaskStatus OnUpdate() override { return BT::TaskStatus::Failure; }
};

// The side vocabulary and the player vocabulary, registered once into the global registry.
inline BT::TaskRegistry& TacticsRegistry() {
    static const bool registered = [] {
        BT::TaskRegistry& r = BT::TaskRegistry::Global();
        PlayerBehavior::RegisterPlayerBehavior(r);
        RegisterTeamBehavior(r);
        using C = ControlTaskStandIn;
        if (r.FindTask("RugbyBase.ActionTriggered") == nullptr) {
            r.Register<C>("RugbyBase.ActionTriggered").Field("Match", &C::Match).Field("ActionIdentifier", &C::Identifier);
            r.Register<C>("RugbyBase.EnableActionsPanel").Field("Match", &C::Match).Field("PanelIdentifier", &C::Identifier);
            r.Register<C>("RugbyBase.ReadSwipeAsScrumPush").Field("Match", &C::Match).Field("PushAmount", &C::PushAmount);
        }
        return true;
    }();
    (void)registered;
    return BT::TaskRegistry::Global();
}

class TacticsFixture : public ::testing::Test, public TestStage {
protected:
    static constexpr float kFrame = 0.02f;

    void SetUp() override {
        static_cast<TestStage&>(*this) = BuildTestStage([] {
            InstallTeamTactics();
            TacticsRegistry();
        });
        match->SetServices(std::make_shared<const MatchServices>(MatchServices{std::make_shared<BreakdownKindsFactory>()}));
        sideServices = std::make_shared<const PlayerServices>(PlayerServices{{}, nullptr, MakeTeamTacticsFactories()});
        home = MakeSide("Home", {0.0f, 1.0f});
        away = MakeSide("Away", {0.0f, -1.0f});
        match->HomeTeam = home;
        match->AwayTeam = away;
    }
    void TearDown() override { Engine::Reset(); }

    // The side AI is added before the Team so the Team finds it when it wakes.
    Team* MakeSide(const std::string& name, const Engine::Vector2 heading) {
        Engine::GameObject* const object = Engine::GameObject::Create(name, stadium);
        TeamAI* const ai = object->AddComponent<TeamAI>();
        object->AddComponent<TeamFormationController>();
        Team* const team = object->AddComponent<Team>();
        team->SetServices(sideServices);
        ai->Team = team;
        team->Match = match;
        team->TeamHeading = heading;
        team->TeamData = std::make_shared<TeamData>();
        team->TeamData->FullTeamName = name;
        return team;
    }

    // An active player of `team` at pitch position `at` in the given playing slot.
    Player* MakePlayer(Team* team, const Engine::Vector2 at, const Pos position = Pos::Centre,
                       const Side side = Side::Middle) {
        Engine::GameObject* const object = Engine::GameObject::Create("Player", team->GetGameObject());
        object->GetTransform()->SetLocalPosition({at.x, 0.0f, at.y});
        object->AddComponent<PlayerMotion>();
        object->AddComponent<PlayerMovementController>();
        object->AddComponent<PlayerPossession>();
        object->AddComponent<PlayerAnimatorManager>();
        object->AddComponent<PlayerAI>();
        Player* const player = object->AddComponent<Player>();
        player->Team = team;
        player->PlayerData = std::make_shared<PlayerData>();
        player->PlayerLimits = limits;
        player->PlayerPosition = position;
        player->PlayerSide = side;
        player->PlayerBlackboard = std::make_unique<PlayerBlackboard>(*player);
        team->Players.push_back(player);
        team->ActivePlayerList.push_back(player);
        team->ActivePlayers[PlayerPositionExtensions::GetPositionIndex(position, side)] = player;
        return player;
    }

    static PlayerAI& AIOf(Player* player) { return *player->GetComponent<PlayerAI>(); }
    static TeamAI& SideAI(Team* team) { return *team->GetComponent<TeamAI>(); }
    static TeamFormationController& ControllerOf(Team* team) { return *team->GetComponent<TeamFormationController>(); }
    static PlayerBlackboard& BlackboardOf(Player* player) { return *RugbyBase::BlackboardOf(player); }
    static void MoveTo(Player* player, const Engine::Vector2 at) {
        player->GetTransform()->SetLocalPosition({at.x, 0.0f, at.y});
    }

    void PlaceBall(const Engine::Vector3& at) { ball->SetPosition(at); }
    // Every pair of every state uses `formation` (attacking and defensive alike unless given).
    void UseFormation(Team* team, std::shared_ptr<const TeamFormation> formation,
                      std::shared_ptr<const TeamFormation> defensive = nullptr) {
        TeamAI& ai = SideAI(team);
        ai.MatchFormationPairs.assign(10, MatchFormationPair{defensive ? defensive : formation, formation});
        ai.CurrentFormation = formation;
    }
    // Binds both sides' AI and controllers to the match (what the director's reset and Start do).
    void BindSides() {
        for (Team* const team : {home, away}) {
            Engine::Routine reset = SideAI(team).DirectorReset();
            while (reset.MoveNext()) {
            }
            ControllerOf(team).BindToMatch();
        }
    }
    // Players here have no animator or key transforms; their complaints are kept off the output.
    void Frames(const int count) {
        const Engine::LogCapture quiet;
        driver.RunFrames(count);
    }

    // Gives the player a logic tree holding the event slots, so events can be posted and read.
    static void GiveEventSlots(Player* player) {
        static const std::string kTree = R"({"variables": [
            {"name": "PlayerEvent", "type": "RugbyBase.PlayerBehavior.SharedBaseEvent"},
            {"name": "PlayerSubEvent", "type": "RugbyBase.PlayerBehavior.SharedBaseEvent"},
            {"name": "NextPlayerEvent", "type": "RugbyBase.PlayerBehavior.SharedBaseEvent"}],
            "root": {"type": "BT.Idle"}})";
        auto asset = BT::ExternalBehaviorTree::FromText("EventSlots.json", kTree, TacticsRegistry());
        EXPECT_TRUE(asset->Init()) << asset->Error();
        auto* const tree = player->GetGameObject()->AddComponent<BT::BehaviorTree>();
        tree->SetEnabled(false);
        tree->SetExternalBehavior(asset);
        PlayerAI& ai = AIOf(player);
        ai.LogicBehaviorTree = tree;
        ai.SetupLogicBehaviorTreeVariables();
    }
    static void GiveEvent(Player* player, const std::string& name) {
        AIOf(player).FireEvent(std::make_shared<PlayerBehavior::BaseEvent>(name));
    }

    Engine::HeadlessDriver driver{kFrame};
    // The sides' part of this stage's match-world services: the side blackboard and heatmap.
    std::shared_ptr<const PlayerServices> sideServices;
    Team* home = nullptr;
    Team* away = nullptr;
    std::shared_ptr<const PlayerLimits> limits = std::make_shared<PlayerLimits>();
};

}  // namespace RugbyBase::Testing
