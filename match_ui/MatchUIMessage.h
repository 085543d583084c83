#pragma once
// MatchUIMessage: the plain interface's one line of match events, written as fixed English
// sentences: restarts with the infringing side and reason, scores with their time and points,
// substitutions. Lines queue and show one at a time, each for its own game-time duration.
#include <deque>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>

#include "engine/Component.h"
#include "engine/Routine.h"
#include "match/Match.h"
#include "match/Messages.h"

namespace Engine::UI {
class Text;
}

namespace RugbyBase {

class MatchUIMessage : public Engine::Component {
public:
    static constexpr float kInfringementSeconds = 5.0f;
    static constexpr float kScoreSeconds = 5.0f;
    static constexpr float kSubstitutionSeconds = 2.0f;

    Engine::UI::Text* MessageText = nullptr;

    void Awake() override;
    void OnMatchMessage(const Match& match, const MessagePtr& message);
    void OnPlayerMessage(const PlayerRef& player, const MessagePtr& message);
    void ShowMessage(std::string text, float duration);
    void SetVisibility(bool visible);
    // Open play empties the line.
    void OnMatchStateChanged(const Match& match, Match::MatchState state);

    // The lines waiting, the one on show excluded.
    const std::deque<std::pair<float, std::string>>& QueuedMessages() const { return _messages; }
    bool Showing() const { return _messageRoutine.IsRunning(); }

private:
    using MatchMessageHandler = void (MatchUIMessage::*)(const Match&, const MatchBehavior::BaseMessage&);
    using PlayerMessageHandler = void (MatchUIMessage::*)(const PlayerRef&, const MatchBehavior::BaseMessage&);

    void OnInfringement(const Match& match, const MatchBehavior::BaseMessage& message);
    void OnScore(const Match& match, const MatchBehavior::BaseMessage& message);
    void OnSubstitution(const PlayerRef& player, const MatchBehavior::BaseMessage& message);
    Engine::Routine ShowMessageRoutine();
    void SetTextShown(bool shown);

    Engine::RoutineHandle _messageRoutine;
    std::deque<std::pair<float, std::string>> _messages;
    std::unordered_map<std::string_view, MatchMessageHandler> _matchMessageHandlers;
    std::unordered_map<std::string_view, PlayerMessageHandler> _playerMessageHandlers;
};

}  // namespace RugbyBase
