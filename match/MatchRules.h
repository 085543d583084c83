#pragma once
// MatchRules: the scoring questions (points per score, each side's score, whether a period may
// end the match) and the first-in, first-out queue of player messages that the rules tree works
// through. MatchUnionRules specialises it for rugby union and remembers which side had the ball
// when it entered the 22 and the in-goal. Scores are never stored: a side's score is counted from
// the scoring messages filed in its players' statistics.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/Component.h"
#include "engine/Event.h"
#include "match/Match.h"
#include "match/Messages.h"

namespace RugbyBase {

class MatchStats;

struct MatchUnionRulesPoints {
    static constexpr int32_t kTryPoints = 5;
    static constexpr int32_t kConversionPoints = 2;
    static constexpr int32_t kPenaltyPoints = 3;
    static constexpr int32_t kDropGoalPoints = 3;
};

class MatchRules : public Engine::Component {
public:
    virtual int32_t TryPoints() const = 0;
    virtual int32_t ConversionPoints() const = 0;
    virtual int32_t PenaltyPoints() const = 0;
    virtual int32_t DropGoalPoints() const = 0;
    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    virtual int32_t GetScore(const TeamRef& team) const = 0;

    // The score of the match's home side when true, else of the away side.
    int32_t GetScore(bool homeTeam) const;
    bool CanPeriodEndEarly(Match::MatchPeriod period) const;
    bool CanPeriodEndMatchNow(Match::MatchPeriod period) const;

    bool HasQueuedMessages() const { return _head < _messages.size(); }
    // The oldest message, removed from the queue; none when the queue is empty.
    MessagePtr PopMessage();
    void ClearMessages();
    std::size_t QueuedMessageCount() const { return _messages.size() - _head; }
    void OnPlayerMessage(const PlayerRef& targetPlayer, const MessagePtr& message);

protected:
    Match* GetMatch() const { return _match.Get(); }

private:
    Engine::Ref<Match> _match;
    Engine::Ref<RugbyBase::MatchStats> _matchStats;
    // The queue: the messages from _head on, oldest first. It keeps its room as it empties, so
    // queueing in play allocates nothing once the queue has been as long as it gets.
    std::vector<MessagePtr> _messages;
    std::size_t _head = 0;
    Engine::Ref<MatchMessenger> _messenger;  // the messenger listened to
};

class MatchUnionRules : public MatchRules {
public:
    TeamRef PossessionTeamEnteringInGoal() const { return _possessionTeamEnteringInGoal; }
    void SetPossessionTeamEnteringInGoal(const TeamRef& team) { _possessionTeamEnteringInGoal = team; }
    TeamRef PossessionTeamEntering22() const { return _possessionTeamEntering22; }
    void SetPossessionTeamEntering22(const TeamRef& team) { _possessionTeamEntering22 = team; }

    int32_t TryPoints() const override { return MatchUnionRulesPoints::kTryPoints; }
    int32_t ConversionPoints() const override { return MatchUnionRulesPoints::kConversionPoints; }
    int32_t PenaltyPoints() const override { return MatchUnionRulesPoints::kPenaltyPoints; }
    int32_t DropGoalPoints() const override { return MatchUnionRulesPoints::kDropGoalPoints; }
    void Start() override;
    void OnDestroy() override;
    int32_t GetScore(const TeamRef& team) const override;
    using MatchRules::GetScore;

    // The union bookkeeping, as registered at start (public for the ball's listeners).
    void HandleMatchStateChanged(Match::MatchState state);
    void HandleBallEnteredLocation(PitchLocation location);
    void HandleBallPossessed(const PlayerRef& player);

private:
    TeamRef _possessionTeamEnteringInGoal;
    TeamRef _possessionTeamEntering22;
    Engine::Ref<Engine::Component> _listenedBall;
    Engine::ListenerToken _possessedToken;
    Engine::ListenerToken _locationToken;
};

}  // namespace RugbyBase
