#pragma once
// Test support of the match interface's tests (included by *_test.cpp files only): game controls
// that only remember whether they are paused, and a match with its messenger and two named sides
// for an interface to be bound to.
#include <memory>

#include "engine/GameObject.h"
#include "match/Director.h"
#include "match/Match.h"
#include "match/Messenger.h"
#include "players/Player.h"
#include "players/PlayerData.h"
#include "players/PlayerPosition.h"
#include "players/Team.h"
#include "players/TeamData.h"

namespace RugbyBase::Testing {

class StubControls final : public Engine::Component, public IGameControls {
public:
    void DisableAll() override {}
    void Pause() override { paused = true; }
    void Resume() override { paused = false; }
    bool SaveData() override { return true; }
    bool LoadData() override { return true; }
    void SetActiveCamera(Engine::Component*) override {}
    bool paused = false;
};

struct InterfaceMatch {
    Match* match = nullptr;
    MatchMessenger* messenger = nullptr;

    // A match and its messenger at the root of the scene.
    static InterfaceMatch Create() {
        InterfaceMatch built;
        Engine::GameObject* const root = Engine::GameObject::Create("Match");
        built.match = root->AddComponent<Match>();
        built.messenger = root->AddComponent<MatchMessenger>();
        built.match->Messenger = built.messenger;
        built.messenger->Match = built.match;
        return built;
    }

    Team* MakeTeam(const char* object, const char* shortName, const char* fullName = "") const {
        Team* const team = Engine::GameObject::Create(object, match->GetGameObject())->AddComponent<Team>();
        team->Match = match;
        team->TeamData = std::make_shared<TeamData>();
        team->TeamData->ShortTeamName = shortName;
        team->TeamData->FullTeamName = fullName;
        return team;
    }

    // A player of `team`: on the pitch at `position`, or on the bench preferring it.
    static Player* MakePlayer(Team* const team, const char* first, const char* last, const PlayerPosition::Position position,
                              const bool bench) {
        Player* const player = Engine::GameObject::Create(first, team->GetGameObject())->AddComponent<Player>();
        player->Team = team;
        player->PlayerData = std::make_shared<PlayerData>();
        player->PlayerData->FirstName = first;
        player->PlayerData->LastName = last;
        player->PlayerData->PreferredPosition = position;
        player->PlayerPosition = position;
        team->Players.push_back(player);
        (bench ? team->SubPlayers : team->ActivePlayerList).push_back(player);
        return player;
    }
};

}  // namespace RugbyBase::Testing
