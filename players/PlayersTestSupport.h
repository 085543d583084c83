#pragma once
// Test support of the players tests only (included by *_test.cpp files): a stadium with
// a pitch, sides, players with their sibling components, a stand-in player AI and a
// side blackboard in a given order.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Loop.h"
#include "engine/Transform.h"
#include "engine/World.h"
#include "match/Pitch.h"
#include "players/Player.h"
#include "players/PlayerMotion.h"
#include "players/PlayerMovementController.h"
#include "players/PlayerPossession.h"
#include "players/Team.h"
#include "players/TeamData.h"

namespace RugbyBase::Testing {

// Records what it is told and answers from plain fields. A fired event lands in nextEvent and does
// not become current by itself: a test that wants IsEventActive to be true sets currentEvent.
class StandInAI final : public Engine::Component, public IPlayerAI {
public:
    bool canInteract = true;
    bool downed = false;
    std::string currentEvent;
    std::string nextEvent;
    std::optional<Engine::Vector2> nextPosition;
    int resets = 0;

    bool CanInteract() const override { return canInteract; }
    // An empty currentEvent means no event is running, so asking for an empty name also gives
    // false.
    bool IsEventActive(const std::string_view name) const override { return !currentEvent.empty() && currentEvent == name; }
    void FireNextEvent(const std::string_view name, const std::optional<Engine::Vector2> position) override {
        nextEvent = name;
        nextPosition = position;
    }
    // Leaves nextEvent and nextPosition alone, so a test can still read the last event fired.
    void ClearAllEvents() override { currentEvent.clear(); }
    bool IsDowned() const override { return downed; }
    void SetIsDowned(const bool d) override { downed = d; }
    void Reset() override { ++resets; }
    // Finishes without waiting, and does not count towards resets.
    Engine::Routine DirectorReset() override { co_return; }
    bool IsAIEnabled() const override { return Enabled(); }
};

// The side's players in a fixed ball-distance order (nearest first).
class OrderedBlackboard final : public ITeamBlackboard {
public:
    std::vector<Player*> order;
    int repopulations = 0;
    void Resample() override {}
    void RepopulateLists() override { ++repopulations; }
    // The index is not checked, so it must lie from 0 to BallDistancePlayerCount() - 1; a new
    // team's order is empty until the test fills it.
    Player* GetPlayerByBallDistanceOrder(const int32_t index) const override {
        return order[static_cast<size_t>(index)];
    }
    int32_t BallDistancePlayerCount() const override { return static_cast<int32_t>(order.size()); }
};

class PlayersFixture : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Reset();
        Engine::Log::SetSilenced(true);  // captures still record every line
        stadium = Engine::GameObject::Create("Stadium");
        pitch = stadium->AddComponent<Pitch>();
        pitch->SetTouchLineOffset(35.0f);
        pitch->SetTryLineOffset(50.0f);
        pitch->SetDeadLineOffset(60.0f);
        pitch->SetGoalPostOffset(2.8f);
    }
    void TearDown() override {
        Engine::Reset();
        Engine::Log::SetSilenced(false);
    }

    Team* MakeTeam(const std::string& name, const Engine::Vector2 heading = {0.0f, 1.0f}) {
        Engine::GameObject* const object = Engine::GameObject::Create(name, stadium);
        Team* const team = object->AddComponent<Team>();
        team->TeamHeading = heading;
        team->TeamData = std::make_shared<TeamData>();
        team->TeamData->FullTeamName = name;
        auto board = std::make_unique<OrderedBlackboard>();
        // The raw pointer is taken before the move empties the local one. The team owns the board,
        // so this entry is valid only while the team keeps it; entries follow the order of the
        // MakeTeam calls.
        boards.push_back(board.get());
        team->ActiveBlackboard = std::move(board);
        return team;
    }

    // A player of `team` at pitch position `at`, facing along `facing`.
    Player* MakePlayer(Team* team, const Engine::Vector2 at, const Engine::Vector2 facing = {0.0f, 1.0f},
                       std::shared_ptr<PlayerData> data = nullptr) {
        Engine::GameObject* const object = Engine::GameObject::Create("Player", team->GetGameObject());
        // Pitch y becomes world z: a position of (3, 7) is placed at (3, 0, 7), and the facing is
        // mapped the same way.
        object->GetTransform()->SetLocalPosition({at.x, 0.0f, at.y});
        object->GetTransform()->SetForward({facing.x, 0.0f, facing.y});
        object->AddComponent<PlayerMotion>();
        // Standing idle until a test gives a command: a fresh controller would steer to (0, 0).
        object->AddComponent<PlayerMovementController>()->GoToIdle();
        object->AddComponent<PlayerPossession>();
        object->AddComponent<StandInAI>();
        Player* const player = object->AddComponent<Player>();
        player->Team = team;
        player->PlayerData = data ? std::move(data) : std::make_shared<PlayerData>();
        // Players share the fixture's limits object, so a test that wants other limits replaces
        // the pointer before making the player.
        player->PlayerLimits = limits;
        // Joins the team's list only; the blackboard's distance order is left for the test to set.
        team->Players.push_back(player);
        return player;
    }

    static StandInAI& AIOf(Player* player) { return *player->GetComponent<StandInAI>(); }

    Engine::GameObject* stadium = nullptr;
    Pitch* pitch = nullptr;
    std::shared_ptr<const PlayerLimits> limits = std::make_shared<PlayerLimits>();
    std::vector<OrderedBlackboard*> boards;
};

}  // namespace RugbyBase::Testing
