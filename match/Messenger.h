#pragma once
// MatchMessenger: the one router of match messages. It stamps each message (side from the
// player, clamped official time) and raises it on its channels in a fixed order, so every
// message reaches the match-wide channel exactly once and a player's message also reaches the
// player's side. Listeners run inside the posting call. It also hands out the records that
// messages posted in play are made in, reused once nobody holds them (MessagePool.h).
#include <memory>
#include <string_view>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "match/Match.h"
#include "match/MessagePool.h"
#include "match/Messages.h"

namespace RugbyBase {

class MatchMessenger : public Engine::Component {
public:
    Engine::Ref<RugbyBase::Match> Match;
    MatchMessageEvent OnMatchMessage;
    TeamMatchMessageEvent OnTeamMessage;
    PlayerMatchMessageEvent OnPlayerMessage;

    // Match-wide.
    void InvokeMessage(const MessagePtr& messageData);
    // Addressed to a side: messenger side channel, match-wide, then the side's own event.
    void InvokeMessage(const TeamRef& targetTeam, const MessagePtr& messageData);
    // Addressed to a player: messenger player channel, match-wide, the player's own event,
    // then the messenger side channel and the side's own event for the player's side.
    void InvokeMessage(const PlayerRef& targetPlayer, const MessagePtr& messageData);
    void PopulateMessageData(MatchBehavior::BaseMessage& messageData) const;

    // A record of its own for a message about to be posted: in its default state but for the
    // name, and never one a listener still holds.
    std::shared_ptr<MatchBehavior::BaseMessage> NewMessage(const std::string_view name) { return _messages.Take(name); }
    std::shared_ptr<MatchBehavior::InfringementMessage> NewInfringementMessage(const std::string_view name) {
        return _infringementMessages.Take(name);
    }
    std::shared_ptr<MatchBehavior::KnockOnMessage> NewKnockOnMessage(const std::string_view name) {
        return _knockOnMessages.Take(name);
    }

    void Awake() override;

private:
    MatchBehavior::MessagePool<MatchBehavior::BaseMessage> _messages;
    MatchBehavior::MessagePool<MatchBehavior::InfringementMessage> _infringementMessages;
    MatchBehavior::MessagePool<MatchBehavior::KnockOnMessage> _knockOnMessages;
};

// The match's messenger; none without a match or before it has one.
inline MatchMessenger* MessengerOf(const RugbyBase::Match* const match) {
    return match != nullptr ? match->Messenger.Get() : nullptr;
}

}  // namespace RugbyBase
