#pragma once
// MatchMessenger: the one router of match messages. It stamps each message (side from the
// player, clamped official time) and raises it on its channels in a fixed order, so every
// message reaches the match-wide channel exactly once and a player's message also reaches the
// player's side. Listeners run inside the posting call.
#include "engine/Component.h"
#include "engine/Ref.h"
#include "match/Match.h"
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

    void Awake() override;
};

}  // namespace RugbyBase
