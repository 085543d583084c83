/*
 * Turns match and player messages into English sentences and shows them one after another on a
 * single text. Awake fills two tables from message name to handler; the two entry points look the
 * name up and ignore names they do not find. Each handler builds a sentence and passes it to
 * ShowMessage, which queues it and starts a routine if none is running. The routine and
 * SetVisibility share the queue and the routine handle: hiding stops the routine, and the waiting
 * lines go with it.
 */
#include "match_ui/MatchUIMessage.h"

#include "engine/Format.h"
#include "engine/GameObject.h"
#include "localisation/Localisation.h"
#include "match_ui/GameMatchUIHud.h"
#include "match/MatchClock.h"
#include "match/MatchRules.h"
#include "players/Player.h"
#include "players/PlayerData.h"
#include "players/Team.h"
#include "players/TeamData.h"
#include "ui/Text.h"

namespace RugbyBase {

namespace {

std::string FullNameOf(const PlayerRef& player) {
    return player && player->PlayerData ? player->PlayerData->FullName() : std::string();
}

// A score's sentence and its points under the match's rules.
struct ScoreLine {
    std::string_view Name;
    std::string_view Text;
    // A pointer to the rules' getter rather than a number, so the points come from the rules of
    // the match being played.
    int32_t (MatchRules::*Points)() const;
};

// In each sentence {0} is the match time, {1} the scorer and {2} the points, the order in which
// OnScore passes them.
constexpr ScoreLine kScoreLines[] = {
    {"ScoreTry", "[{0}] Try scored by {1} for {2} points!", &MatchRules::TryPoints},
    {"ScoreConversion", "[{0}] Conversion scored by {1} for {2} points!", &MatchRules::ConversionPoints},
    {"ScorePenalty", "[{0}] Penalty scored by {1} for {2} points!", &MatchRules::PenaltyPoints},
    {"ScoreDropGoal", "[{0}] Drop goal scored by {1} for {2} points!", &MatchRules::DropGoalPoints},
};

constexpr std::string_view kRestartNames[] = {"Scrum", "Lineout", "Dropout", "Penalty"};

}  // namespace

void MatchUIMessage::Awake() {
    // The tables key on string views, which do not own their text. That holds here because the
    // names are literals; a key made from a temporary string would dangle.
    for (const std::string_view name : kRestartNames) _matchMessageHandlers[name] = &MatchUIMessage::OnInfringement;
    for (const ScoreLine& line : kScoreLines) _matchMessageHandlers[line.Name] = &MatchUIMessage::OnScore;
    _playerMessageHandlers["SubstituteOn"] = &MatchUIMessage::OnSubstitution;
}

void MatchUIMessage::OnMatchMessage(const Match& match, const MessagePtr& message) {
    if (!message) return;
    const auto handler = _matchMessageHandlers.find(message->MessageName);
    if (handler != _matchMessageHandlers.end()) (this->*handler->second)(match, *message);
}

void MatchUIMessage::OnPlayerMessage(const PlayerRef& player, const MessagePtr& message) {
    if (!message) return;
    const auto handler = _playerMessageHandlers.find(message->MessageName);
    if (handler != _playerMessageHandlers.end()) (this->*handler->second)(player, *message);
}

void MatchUIMessage::OnInfringement(const Match&, const MatchBehavior::BaseMessage& message) {
    // The name alone does not prove the class: a message called Scrum that is no
    // InfringementMessage carries no side or reason, and is dropped.
    const auto* const infringement = dynamic_cast<const MatchBehavior::InfringementMessage*>(&message);
    if (infringement == nullptr) return;
    const TeamRef& team = infringement->ReferenceTeam;
    const std::string teamName = team && team->TeamData ? team->TeamData->FullTeamName : std::string();
    // The reason as the HUD words it ("Not releasing"), not the rules' internal key; a key the
    // HUD does not know is shown as it is.
    const auto term = GameMatchUIHud::KnownPenaltyReasonTerm(infringement->InfringementType);
    const std::string reason = term ? Engine::Localisation::GetTranslationOrKey(*term) : infringement->InfringementType;
    // The message's own name ends the sentence, as in "Infringement by X (Not releasing): Scrum
    // Awarded".
    ShowMessage(Engine::Format("Infringement by {0} ({1}): {2} Awarded", teamName, reason, infringement->MessageName),
                kInfringementSeconds);
}

void MatchUIMessage::OnScore(const Match& match, const MatchBehavior::BaseMessage& message) {
    for (const ScoreLine& line : kScoreLines) {
        if (line.Name != message.MessageName) continue;
        // A match without rules still gets its sentence, with 0 points.
        const int32_t points = match.Rules ? (match.Rules.Get()->*line.Points)() : 0;
        ShowMessage(Engine::Format(line.Text, MatchClock::GetDisplayTimeMMSS(message.MatchTime),
                                   FullNameOf(message.ReferencePlayer), points),
                    kScoreSeconds);
        return;
    }
}

void MatchUIMessage::OnSubstitution(const PlayerRef& player, const MatchBehavior::BaseMessage& message) {
    // Sent to the player coming on; the reference player goes off.
    ShowMessage(Engine::Format("Player {0} substitutes for {1}", FullNameOf(player), FullNameOf(message.ReferencePlayer)),
                kSubstitutionSeconds);
}

void MatchUIMessage::ShowMessage(std::string text, const float duration) {
    _messages.emplace_back(duration, std::move(text));
    // A running routine picks the new line up from the queue by itself; a second one would write
    // over the first one's text.
    if (_messageRoutine.IsRunning()) return;
    // A routine needs an active object: a hidden interface keeps the line queued until shown.
    if (!GetGameObject()->ActiveInHierarchy()) return;
    _messageRoutine = StartRoutine(ShowMessageRoutine());
}

Engine::Routine MatchUIMessage::ShowMessageRoutine() {
    while (!_messages.empty()) {
        // The line is moved out before the pop destroys its entry, and it has to outlive the entry
        // because its duration is used afterwards. The queue then holds only the lines still
        // waiting.
        const auto [duration, text] = std::move(_messages.front());
        _messages.pop_front();
        if (MessageText != nullptr) MessageText->SetText(text);
        SetTextShown(true);
        co_yield Engine::WaitForSeconds{duration};
    }
    SetTextShown(false);
    // With the handle dropped, a later SetVisibility(false) finds no routine to stop and the next
    // line starts a new one.
    _messageRoutine = {};
}

void MatchUIMessage::SetVisibility(const bool visible) {
    // Stopping the routine skips its own ending, so the handle and the queue are cleared here;
    // otherwise old lines would come back with the next message.
    if (!visible && _messageRoutine) {
        StopRoutine(_messageRoutine);
        _messageRoutine = {};
        _messages.clear();
    }
    SetTextShown(visible);
}

void MatchUIMessage::OnMatchStateChanged(const Match&, const Match::MatchState state) {
    if (state == Match::MatchState::OpenPlay) SetVisibility(false);
}

void MatchUIMessage::SetTextShown(const bool shown) {
    if (MessageText != nullptr) MessageText->GetGameObject()->SetActive(shown);
}

}  // namespace RugbyBase
