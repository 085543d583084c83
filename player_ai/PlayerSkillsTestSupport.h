#pragma once
// Test support of the ball-skill and tackle tests only (included by *_test.cpp files): the
// player-AI fixture with players that carry the shipped animator controller, so tasks bind
// and play the real actions, and a helper that binds a task's player fields.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "animation/Animator.h"
#include "engine/Loop.h"
#include "match/Messages.h"
#include "match/Messenger.h"
#include "player_ai/PlayerAITestSupport.h"
#include "player_ai/PlayerTaskBases.h"
#include "players/PlayerAnimatorController.h"
#include "players/SetPieceActionStandIns.h"
#include "players/PlayerAnimatorManager.h"

namespace RugbyBase::Testing {

class PlayerSkillsFixture : public PlayerAIFixture {
protected:
    void SetUp() override {
        PlayerAIFixture::SetUp();
        RugbyBase::Testing::RegisterSetPieceActionStandIns(Engine::Animation::BehaviourRegistry::Global());
        const auto loaded = PlayerAnimatorController::Load();
        ASSERT_TRUE(loaded) << loaded.Error();
        controller = loaded.Asset();
        MatchMessenger* const messenger = match->GetGameObject()->AddComponent<MatchMessenger>();
        match->Messenger = messenger;
        messenger->OnPlayerMessage.AddListener([this](const Engine::Ref<Player>& player, const MessagePtr& message) {
            messages.push_back({player.Get(), message->MessageName});
        });
    }

    // The names of the match messages a player has sent, in order.
    std::vector<std::string> MessagesOf(const Player* player) const {
        std::vector<std::string> names;
        for (const auto& [from, name] : messages) {
            if (from == player) names.push_back(name);
        }
        return names;
    }

    // A player whose animator manager has collected the shipped actions.
    Player* MakeActingPlayer(Team* team, const Engine::Vector2 at, const Engine::Vector2 facing = {0.0f, 1.0f}) {
        Player* const player = MakePlayer(team, at, facing);
        Engine::GameObject* const object = player->GetGameObject();
        object->AddComponent<Engine::Animation::Animator>()->SetController(controller);
        PlayerAnimatorManager* const manager = object->AddComponent<PlayerAnimatorManager>();
        player->PlayerStateManager = manager;
        manager->CollectActions();
        return player;
    }

    // Binds the task's event, player, animator manager and a trigger of its own.
    static void Bind(PlayerBehavior::PlayerTaskBase& task, Player* player,
                     std::shared_ptr<PlayerBehavior::BaseEvent> event = nullptr) {
        task.Player = PlayerRef(player);
        task.PlayerAnimatorManager = Engine::Ref<PlayerAnimatorManager>(player->PlayerStateManager.Get());
        task.AnimationTrigger = false;
        task.Event = std::move(event);
    }

    // The player takes the ball into his hands (the ball hears of it as well).
    void Hold(Player* player) const { player->PlayerPossession->PossessBall(Engine::Ref<Ball>(ball)); }

    static void Run(const int frames) { Engine::HeadlessDriver(1.0f / 60.0f).RunFrames(frames); }

    std::shared_ptr<const Engine::Animation::AnimatorController> controller;
    std::vector<std::pair<const Player*, std::string>> messages;
};

}  // namespace RugbyBase::Testing
