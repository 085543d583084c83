#include "match/PlayerStats.h"

#include <algorithm>
#include <memory>
#include <string_view>

#include "engine/Mathf.h"
#include "match/MatchClock.h"
#include "match/Messenger.h"

namespace RugbyBase {

namespace {

bool CountsAsKickToTouch(const std::string_view reason, const bool previousModeKicked) {
    return reason == "KickIntoTouchDirectInside22" || reason == "PenaltyKickIntoTouch" ||
           (reason == "IntoTouchIndirect" && previousModeKicked);
}

float HeadingY(const TeamRef& team) {
    const IMatchTeam* const side = team.Interface();
    return side ? side->GetTeamHeading().y : 1.0f;
}

}  // namespace

// ---- [Condition and current attributes]

uint8_t PlayerStats::Condition() const {
    const IMatchPlayer* const player = GetPlayer();
    return player ? player->GetCondition(_conditionDistanceTimeTravelled) : 100;
}

uint8_t PlayerStats::Current(const PlayerAttribute attribute) const {
    const IMatchPlayer* const player = GetPlayer();
    if (!player) return 0;
    return player->GetScaledStat(Condition(), player->GetStoredAttribute(attribute));
}

float PlayerStats::CurrentWeightPower() const {
    const IMatchPlayer* const player = GetPlayer();
    if (!player) return 0.0f;
    const float weight = player->GetWeight();
    return Engine::Mathf::Lerp(weight * 0.5f, weight, static_cast<float>(CurrentPower()) / 100.0f);
}

// ---- [Engine hooks]

void PlayerStats::Awake() {
    StatsTracker<PlayerStatsEventType>::Awake();
    _player = GetComponent<IMatchPlayer>();
    if (IMatchPlayer* const player = GetPlayer()) {
        player->GetPlayerMessageEvent().AddListenerIfNotPresent(
            static_cast<StatsTracker<PlayerStatsEventType>*>(this), &StatsTracker<PlayerStatsEventType>::HandleMessage);
    }
}

void PlayerStats::Start() {
    StatsTracker<PlayerStatsEventType>::Start();
    _started = true;
    Ready();
}

void PlayerStats::OnEnable() {
    // A returning substitute is tracked again: enabling clears the stop flag.
    _disableTracking = false;
    StartTracking();
}

void PlayerStats::OnDisable() { _disableTracking = true; }

void PlayerStats::OnDestroy() {
    if (IMatchPlayer* const player = GetPlayer()) {
        player->GetPlayerMessageEvent().RemoveListener(static_cast<StatsTracker<PlayerStatsEventType>*>(this),
                                                       &StatsTracker<PlayerStatsEventType>::HandleMessage);
    }
}

bool PlayerStats::Ready() {
    if (!_match) {
        const IMatchPlayer* const player = GetPlayer();
        const IMatchTeam* const team = player ? player->GetTeam().Interface() : nullptr;
        if (team) _match = team->GetMatch();
    }
    return GetPlayer() != nullptr && static_cast<bool>(_match);
}

// ---- [Tracking]

// All the measurements, in a fixed order, once a frame, as steps of the routine phase: a call
// a frame costs far less than resuming a routine. It waits until the player and the match are
// there; the kick-to-touch listener is on from the first measurement for as long as tracking
// lasts, however it ends. One frame's measurements are one body, inlined into the step: taken
// for every player every frame, their calls cost about as much as their work.
class PlayerStats::Tracker final : public Engine::FrameStep {
public:
    Tracker(PlayerStats& stats, const uint32_t generation) : stats_(stats), generation_(generation) {}
    Tracker(const Tracker&) = delete;
    Tracker& operator=(const Tracker&) = delete;
    ~Tracker() override { StopListening(); }

    bool Tick() override {
        if (measuring_) {
            // Measuring only reads the player and the match: the tracking stands as it was.
            if (stats_.Tracking(generation_)) {
                Measure();
                return true;
            }
        } else {
            if (!stats_.Ready()) return stats_.Tracking(generation_);
            Begin();
            if (stats_.Tracking(generation_)) return true;
        }
        StopListening();
        return false;
    }

private:
    void Begin() {
        measuring_ = true;
        m_.previousPosition = stats_.GetPlayer()->PitchPosition();
        m_.previousTime = stats_.ClampedMatchTime();
        if (stats_.Tracking(generation_)) Measure();
        messenger_ = stats_._match->Messenger;
        if (messenger_) messenger_->OnTeamMessage.AddListenerIfNotPresent(&stats_, &PlayerStats::HandleTeamMessage);
    }
    void StopListening() {
        if (messenger_) messenger_->OnTeamMessage.RemoveListener(&stats_, &PlayerStats::HandleTeamMessage);
        messenger_ = Engine::Ref<MatchMessenger>();
    }

    // One frame's measurements, each only while what it reads is there. A measurement ends
    // for good once its player or match is gone (neither comes back).
    [[gnu::always_inline]] void Measure() {
        const IMatchPlayer* const player = stats_.GetPlayer();
        const RugbyBase::Match* const match = stats_._match.Get();
        m_.withMatch = m_.withMatch && match != nullptr;
        m_.withPlayer = m_.withPlayer && m_.withMatch && player != nullptr;
        // The clock, read once for both measurements.
        const MatchClock* const clock = m_.withMatch ? match->Clock.Get() : nullptr;
        if (m_.withPlayer) MeasureDistance(*player, *match, clock);
        if (m_.withMatch) MeasureMatchTime(*match, clock);
        if (m_.withPlayer) {
            MeasureCarryDistance(*player, *match);
            MeasureMaulDistance(*player, *match);
        }
    }

    [[gnu::always_inline]] void MeasureDistance(const IMatchPlayer& player, const RugbyBase::Match& match,
                                                const MatchClock* const clock) {
        const Engine::Vector2 current = player.PitchPosition();
        if (match.IsInControl) {
            const float distance = Engine::Vector2::Distance(m_.previousPosition, current);
            stats_._fullDistanceTravelled += distance;
            if (!MatchExtensions::IsRestartOfPlayState(match.State())) {
                stats_._conditionDistanceTimeTravelled += distance * (clock ? clock->Timescale() : 1.0f);
            }
        }
        m_.previousPosition = current;
    }

    [[gnu::always_inline]] void MeasureMatchTime(const RugbyBase::Match& match, const MatchClock* const clock) {
        const float now = clock ? clock->CurrentOfficialTimeClamped() : 0.0f;
        if (match.IsInControl) stats_._matchTimePlayed += std::max(now - m_.previousTime, 0.0f);
        m_.previousTime = now;
    }

    [[gnu::always_inline]] void MeasureCarryDistance(const IMatchPlayer& player, const RugbyBase::Match& match) {
        Span& carry = m_.carry;
        if (MatchExtensions::IsLivePlayState(match.State()) && player.PlayerInPossession()) {
            carry.latest = player.RelativePitchPosition();
            if (!carry.start) carry.start = carry.latest;
        } else if (carry.start && carry.latest) {
            stats_._carryDistanceForward += std::max(carry.latest->y - carry.start->y, 0.0f);
            carry.start.reset();
            carry.latest.reset();
        }
    }

    [[gnu::always_inline]] void MeasureMaulDistance(const IMatchPlayer& player, const RugbyBase::Match& match) {
        Span& span = m_.maul;
        const Breakdown* const maul = match.CurrentBreakdown.get();
        if (match.State() == Match::MatchState::Maul && maul) [[unlikely]] {
            if (MaulHolds(player, *maul)) return;
        }
        if (span.start && span.latest) [[unlikely]] {
            const float gain = (*span.latest - *span.start).y * HeadingY(player.GetTeam());
            stats_._maulDistanceForward += std::max(gain, 0.0f);
            span.start.reset();
            span.latest.reset();
        }
    }

    // While a maul is on: true when the player is in it, its span then following the maul
    // (not for the side's half-back). The player's handle is only wanted then, so a steady
    // frame builds none.
    bool MaulHolds(const IMatchPlayer& player, const Breakdown& maul) {
        const PlayerRef self = player.GetPlayerRef();
        if (!maul.IsPlayerNear(self)) return false;
        if (maul.GetAllocatedHalfBack(player.GetTeam()) != self) {
            if (!m_.maul.start) m_.maul.start = maul.InitialPosition;
            m_.maul.latest = maul.CurrentPosition;
        }
        return true;
    }

    PlayerStats& stats_;
    const uint32_t generation_;
    bool measuring_ = false;
    Measurements m_;
    Engine::Ref<MatchMessenger> messenger_;
};

void PlayerStats::StartTracking() {
    StartRoutine(Engine::Routine::EveryFrame(std::make_unique<Tracker>(*this, ++_trackingGeneration)));
}

float PlayerStats::ClampedMatchTime() const {
    const MatchClock* const clock = _match ? _match->Clock.Get() : nullptr;
    return clock ? clock->CurrentOfficialTimeClamped() : 0.0f;
}

void PlayerStats::HandleTeamMessage(const TeamRef& team, const MessagePtr& message) {
    const IMatchPlayer* const player = GetPlayer();
    if (!player || !message || !_match) return;
    const TeamRef side = player->GetTeam();
    if (team != side || message->MessageName != "Lineout") return;
    const IMatchBall* const ball = _match->BallApi();
    if (!ball || ball->GetPreviousPossessionPlayer() != player->GetPlayerRef()) return;
    const auto* const infringement = dynamic_cast<const MatchBehavior::InfringementMessage*>(message.get());
    if (!infringement || infringement->InfringementType.empty()) return;
    const float heading = HeadingY(side);
    const float start = ball->GetPreviousBallModeStartPosition().z * heading;
    const float end = ball->GetPitchPosition().y * heading;
    if (CountsAsKickToTouch(infringement->InfringementType, ball->GetPreviousBallModeIsKicked())) {
        _kickToTouchGain += std::max(end - start, 0.0f);
    }
}

}  // namespace RugbyBase
