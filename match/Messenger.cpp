/*
 * Posting runs in two steps: the missing side and time are filled in on the message itself, then
 * the channels are invoked one after another. The three overloads differ only in which channels
 * they raise, and each drops a null message before touching it. Since the stamp goes into the
 * caller's own record, posting that record again keeps the first time.
 */
#include "match/Messenger.h"

#include "match/MatchClock.h"

namespace RugbyBase {

namespace {
// Records made at set-up: enough for the messages listeners keep through a long stretch of play
// (the statistics keep every pass and tackle) besides those in flight.
constexpr std::size_t kReservedMessages = 128;
// Used for the infringement pool and the knock-on pool alike; a ninth record held at once makes
// that pool grow by one.
constexpr std::size_t kReservedRareMessages = 8;
}  // namespace

void MatchMessenger::Awake() {
    if (!Match) Match = GetComponent<RugbyBase::Match>();
    _messages.Reserve(kReservedMessages);
    _infringementMessages.Reserve(kReservedRareMessages);
    _knockOnMessages.Reserve(kReservedRareMessages);
}

void MatchMessenger::PopulateMessageData(MatchBehavior::BaseMessage& messageData) const {
    // A side already set stays, even if it is not the player's.
    if (messageData.ReferencePlayer && !messageData.ReferenceTeam) {
        if (const IMatchPlayer* const player = messageData.ReferencePlayer.Interface()) {
            messageData.ReferenceTeam = player->GetTeam();
        }
    }
    // Tests for presence, not for zero, so a posted time of 0 is kept.
    if (!messageData.MatchTime.has_value()) {
        const MatchClock* const clock = Match ? Match->Clock.Get() : nullptr;
        messageData.MatchTime = clock ? clock->CurrentOfficialTimeClamped() : 0.0f;
    }
}

void MatchMessenger::InvokeMessage(const MessagePtr& messageData) {
    if (!messageData) return;
    PopulateMessageData(*messageData);
    OnMatchMessage.Invoke(messageData);
}

void MatchMessenger::InvokeMessage(const TeamRef& targetTeam, const MessagePtr& messageData) {
    if (!messageData) return;
    PopulateMessageData(*messageData);
    OnTeamMessage.Invoke(targetTeam, messageData);
    OnMatchMessage.Invoke(messageData);
    if (IMatchTeam* const team = targetTeam.Interface()) team->GetTeamMessageEvent().Invoke(messageData);
}

void MatchMessenger::InvokeMessage(const PlayerRef& targetPlayer, const MessagePtr& messageData) {
    if (!messageData) return;
    PopulateMessageData(*messageData);
    OnPlayerMessage.Invoke(targetPlayer, messageData);
    OnMatchMessage.Invoke(messageData);
    IMatchPlayer* const player = targetPlayer.Interface();
    // An absent player ends the routing here, after the match-wide channel.
    if (!player) return;
    player->GetPlayerMessageEvent().Invoke(messageData);
    const TeamRef side = player->GetTeam();
    // Repeats the side steps because the side overload would raise the match-wide channel a second
    // time.
    OnTeamMessage.Invoke(side, messageData);
    if (IMatchTeam* const team = side.Interface()) team->GetTeamMessageEvent().Invoke(messageData);
}

}  // namespace RugbyBase
