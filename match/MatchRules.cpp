#include "match/MatchRules.h"

#include <cmath>

#include "match/MatchClock.h"
#include "match/MatchData.h"
#include "match/Messenger.h"
#include "match/Statistics.h"

namespace RugbyBase {

// ---- [MatchRules]

namespace {
constexpr std::size_t kQueueRoom = 16;  // more than a frame of play queues
}  // namespace

void MatchRules::Awake() {
    _match = GetComponent<Match>();
    _matchStats = GetComponent<RugbyBase::MatchStats>();
    _messages.reserve(kQueueRoom);
}

void MatchRules::Start() {
    _messenger = _match ? _match->Messenger : Engine::Ref<MatchMessenger>();
    if (!_messenger) _messenger = GetComponent<MatchMessenger>();
    if (_messenger) _messenger->OnPlayerMessage.AddListenerIfNotPresent(this, &MatchRules::OnPlayerMessage);
}

void MatchRules::OnDestroy() {
    if (_messenger) _messenger->OnPlayerMessage.RemoveListener(this, &MatchRules::OnPlayerMessage);
}

int32_t MatchRules::GetScore(const bool homeTeam) const {
    if (!_match) return 0;
    return GetScore(homeTeam ? _match->HomeTeam : _match->AwayTeam);
}

// The kicking competition has no time limit and no kicks of its own to play: it goes on as
// sudden death, so a match that cannot end level is decided by its next score, and ends.
bool MatchRules::CanPeriodEndEarly(const Match::MatchPeriod period) const {
    return period == Match::MatchPeriod::SuddenDeath || period == Match::MatchPeriod::KickingCompetition;
}

bool MatchRules::CanPeriodEndMatchNow(const Match::MatchPeriod period) const {
    switch (period) {
        case Match::MatchPeriod::FirstHalf:
        case Match::MatchPeriod::ExtraTimeFirstHalf: return false;
        case Match::MatchPeriod::SecondHalf: {
            const MatchData* const data = _match ? _match->MatchData.get() : nullptr;
            const bool canTie = !data || !data->Progression || data->Progression->CanTieEndOfNormalTime;
            return canTie || GetScore(true) != GetScore(false);
        }
        case Match::MatchPeriod::ExtraTimeSecondHalf:
        case Match::MatchPeriod::SuddenDeath:
        case Match::MatchPeriod::KickingCompetition: return GetScore(true) != GetScore(false);
        default: return true;
    }
}

MessagePtr MatchRules::PopMessage() {
    if (!HasQueuedMessages()) return nullptr;
    MessagePtr message = std::move(_messages[_head++]);
    if (_head == _messages.size()) {
        ClearMessages();
    } else if (_head * 2 >= _messages.size()) {
        // Never emptied: the taken half goes, so the queue does not grow without end.
        _messages.erase(_messages.begin(), _messages.begin() + static_cast<std::ptrdiff_t>(_head));
        _head = 0;
    }
    return message;
}

void MatchRules::ClearMessages() {
    _messages.clear();
    _head = 0;
}

void MatchRules::OnPlayerMessage(const PlayerRef& targetPlayer, const MessagePtr& message) {
    (void)targetPlayer;
    _messages.push_back(message);
}

// ---- [MatchUnionRules]

namespace {

// The side whose own try line lies at the end of the pitch with the sign of pitchY.
bool DefendsEndOf(const TeamRef& team, const float pitchY) {
    const IMatchTeam* const side = team.Interface();
    return side != nullptr && side->GetTeamHeading().y * pitchY < 0.0f;
}

}  // namespace

int32_t MatchUnionRules::GetScore(const TeamRef& team) const {
    const TeamStats* const stats = TeamStatsOf(team);
    if (!stats) return 0;
    return stats->GetEventCount(PlayerStatsEventType::ScoreTry) * TryPoints() +
           stats->GetEventCount(PlayerStatsEventType::ScoreConversion) * ConversionPoints() +
           stats->GetEventCount(PlayerStatsEventType::ScorePenalty) * PenaltyPoints() +
           stats->GetEventCount(PlayerStatsEventType::ScoreDropGoal) * DropGoalPoints();
}

void MatchUnionRules::Start() {
    MatchRules::Start();
    Match* const match = GetMatch();
    if (!match) return;
    match->OnMatchStateChanged.AddListenerIfNotPresent(this, &MatchUnionRules::HandleMatchStateChanged);
    _listenedBall = match->BallComponent();
    if (IMatchBall* const ball = match->BallApi()) {
        _possessedToken = ball->AddBallPossessedListener(
            [this](const PlayerRef& player) { HandleBallPossessed(player); });
        _locationToken = ball->AddEnterLocationListener([this](const PitchLocation location) {
            HandleBallEnteredLocation(location);
        });
    }
}

void MatchUnionRules::OnDestroy() {
    if (Match* const match = GetMatch()) match->OnMatchStateChanged.RemoveListener(this, &MatchUnionRules::HandleMatchStateChanged);
    if (IMatchBall* const ball = dynamic_cast<IMatchBall*>(_listenedBall.Get())) {
        ball->RemoveBallPossessedListener(_possessedToken);
        ball->RemoveEnterLocationListener(_locationToken);
    }
    MatchRules::OnDestroy();
}

void MatchUnionRules::HandleMatchStateChanged(const Match::MatchState state) {
    (void)state;
    _possessionTeamEntering22 = nullptr;
}

void MatchUnionRules::HandleBallEnteredLocation(const PitchLocation location) {
    const Match* const match = GetMatch();
    if (!match) return;
    if (location == PitchLocation::TwentyTwo) _possessionTeamEntering22 = match->PossessionTeam();
    else if (location == PitchLocation::InGoal) _possessionTeamEnteringInGoal = match->PossessionTeam();
}

void MatchUnionRules::HandleBallPossessed(const PlayerRef& player) {
    const Match* const match = GetMatch();
    const IMatchBall* const ball = match ? match->BallApi() : nullptr;
    if (!ball) return;
    const bool onOrBeyondTryLine = std::fabs(ball->GetEffectivePitchPosition().y) >= match->PitchOffsets().TryLineOffset;
    if (!onOrBeyondTryLine || !ball->GetIsStationary()) return;
    const IMatchPlayer* const carrier = player.Interface();
    const TeamRef team = carrier ? carrier->GetTeam() : TeamRef();
    // A defender gathering a ball that lies still in his own in-goal did not take it there: the
    // side that put it in keeps the record, so his grounding gives a drop-out, not a scrum.
    if (_possessionTeamEnteringInGoal && DefendsEndOf(team, ball->GetEffectivePitchPosition().y)) return;
    _possessionTeamEnteringInGoal = team;
}

}  // namespace RugbyBase
