#pragma once
// Test support of the breakdown tests only (included by *_test.cpp files): the tactics fixture
// with the breakdown kinds installed, a messenger whose messages are recorded in order, the
// home side in possession, and players with a known pushing power (their weight, at full power
// and condition).
#include <string>
#include <vector>

#include "match/Messages.h"
#include "match/Messenger.h"
#include "match/PlayerStats.h"
#include "team_tactics/BreakdownFactory.h"
#include "team_tactics/BreakdownTeamTasks.h"
#include "team_tactics/TeamTacticsTestSupport.h"

namespace RugbyBase::Testing {

struct RecordedMessage {
    std::string Name;
    const Player* ReferencePlayer = nullptr;
    const Team* ReferenceTeam = nullptr;
};

class BreakdownFixture : public TacticsFixture {
protected:
    static constexpr float kThirtyFrames = 1.0f / 30.0f;

    void SetUp() override {
        TacticsFixture::SetUp();
        InstallBreakdowns(TacticsRegistry());
        MatchMessenger* const messenger = match->GetGameObject()->AddComponent<MatchMessenger>();
        messenger->Match = match;
        match->Messenger = messenger;
        messenger->OnMatchMessage.AddListener([this](const MessagePtr& message) {
            messages.push_back({message->MessageName, message->ReferencePlayer.Get(), message->ReferenceTeam.Get()});
        });
        match->SetPossessionTeam(home);
    }

    // A player whose pushing power is `power`.
    Player* Pusher(Team* team, const Engine::Vector2 at, const float power = 100.0f, const Pos position = Pos::Prop,
                   const Side side = Side::Middle) {
        Player* const player = MakePlayer(team, at, position, side);
        player->PlayerData->Weight = power;
        player->PlayerData->Power = 100;
        player->PlayerStats = player->GetGameObject()->AddComponent<PlayerStats>();
        return player;
    }
    // Moves the player onto his place in the breakdown.
    static void Place(const ContestedBreakdown& breakdown, Player* player) {
        MoveTo(player, breakdown.GetPlayerPosition(Engine::Ref<Player>(player)));
    }
    std::vector<std::string> MessageNames() const {
        std::vector<std::string> names;
        for (const RecordedMessage& message : messages) names.push_back(message.Name);
        return names;
    }
    int CountOf(const std::string& name) const {
        int count = 0;
        for (const RecordedMessage& message : messages) count += message.Name == name ? 1 : 0;
        return count;
    }
    static void Step(ContestedBreakdown& breakdown, const int frames, const float delta = kThirtyFrames) {
        for (int i = 0; i < frames; ++i) breakdown.Update(delta);
    }

    std::vector<RecordedMessage> messages;
};

inline PlayerRef RefOf(Player* player) { return PlayerRef(player); }
inline TeamRef RefOf(Team* team) { return TeamRef(team); }

}  // namespace RugbyBase::Testing
