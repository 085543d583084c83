#pragma once
// Test support of the match interface's tests (included by *_test.cpp files only): game controls
// that only remember whether they are paused, and a match with its messenger and two named sides
// for an interface to be bound to; and a person at the menus, by keyboard or by pad.
#include <initializer_list>
#include <memory>

#include "engine/Loop.h"
#include "input/Input.h"
#include "input/ScriptedInputSource.h"
#include "ui/EventSystem.h"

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

// The keys of one device for the menus, and presses of them played through the frame loop.
struct MenuDevice {
    const char* Name;
    Engine::InputEvent Pause, Up, Down, Left, Right, Submit, Back;

    static Engine::InputEvent Key(const Engine::KeyCode key) {
        return {0, Engine::InputEventType::KeyDown, static_cast<int32_t>(key), 0, 0};
    }
    static Engine::InputEvent Pad(const Engine::ControllerButton button) {
        return {0, Engine::InputEventType::ButtonDown, static_cast<int32_t>(button), 0, 0};
    }
    static MenuDevice Keyboard() {
        using K = Engine::KeyCode;
        return {"keyboard", Key(K::Escape), Key(K::UpArrow), Key(K::DownArrow), Key(K::LeftArrow), Key(K::RightArrow),
                Key(K::Return), Key(K::Escape)};
    }
    static MenuDevice Controller() {
        using B = Engine::ControllerButton;
        return {"pad", Pad(B::Start), Pad(B::DpadUp), Pad(B::DpadDown), Pad(B::DpadLeft), Pad(B::DpadRight),
                Pad(B::South), Pad(B::East)};
    }
};

class MenuPlayer {
public:
    MenuPlayer(Engine::HeadlessDriver& driver, Engine::UI::EventSystem& events) : driver_(driver), events_(events) {}
    // Down on one frame, up on the next.
    void Press(Engine::InputEvent event) {
        event.TimestampMs = ms_ += 20;
        Engine::InputEvent up = event;
        up.Type = event.Type == Engine::InputEventType::KeyDown ? Engine::InputEventType::KeyUp : Engine::InputEventType::ButtonUp;
        up.TimestampMs = ms_ += 20;
        Engine::ScriptedInputSource script({event, up});
        script.SetPlayheadMs(static_cast<double>(event.TimestampMs - 20));
        for (int frame = 0; frame < 2; ++frame) {
            script.PlayFrame(0.02f);
            driver_.RunFrames(1);
        }
    }
    // Presses each way in turn, up to eight times each, until `target` is selected.
    bool Reach(const Engine::GameObject* target, std::initializer_list<Engine::InputEvent> ways) {
        for (const Engine::InputEvent& way : ways) {
            for (int i = 0; i < 8 && events_.SelectedGameObject() != target; ++i) Press(way);
        }
        return target != nullptr && events_.SelectedGameObject() == target;
    }
    // Presses each in turn; the selection it ends on.
    const Engine::GameObject* Follow(std::initializer_list<Engine::InputEvent> presses) {
        for (const Engine::InputEvent& press : presses) Press(press);
        return events_.SelectedGameObject();
    }
    static Engine::GameObject* Named(const Engine::GameObject* root, const char* path) {
        const Engine::Transform* const t = root != nullptr ? root->GetTransform()->Find(path) : nullptr;
        return t != nullptr ? t->GetGameObject() : nullptr;
    }

private:
    Engine::HeadlessDriver& driver_;
    Engine::UI::EventSystem& events_;
    int64_t ms_ = 0;
};

}  // namespace RugbyBase::Testing
