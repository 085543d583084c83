#include "match/PlayerStats.h"

#include <algorithm>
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

float HeadingY(const Engine::Ref<Team>& team) {
    const IMatchTeam* const side = AsMatchTeam(team);
    return side ? side->GetTeamHeading().y : 1.0f;
}

}  // namespace

// ---- Condition and current attributes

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

// ---- Engine hooks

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
        const IMatchTeam* const team = player ? AsMatchTeam(player->GetTeam()) : nullptr;
        if (team) _match = team->GetMatch();
    }
    return GetPlayer() != nullptr && static_cast<bool>(_match);
}

void PlayerStats::StartTracking() {
    const uint32_t generation = ++_trackingGeneration;
    StartRoutine(TrackDistance(generation));
    StartRoutine(TrackMatchTime(generation));
    StartRoutine(TrackCarryDistance(generation));
    StartRoutine(TrackMaulDistance(generation));
    StartRoutine(TrackKickToTouch(generation));
}

// ---- Tracking routines

Engine::Routine PlayerStats::TrackDistance(const uint32_t generation) {
    while (!Ready()) {
        if (!Tracking(generation)) co_return;
        co_yield Engine::NextFrame;
    }
    Engine::Vector2 previous = GetPlayer()->PitchPosition();
    while (Tracking(generation)) {
        const IMatchPlayer* const player = GetPlayer();
        if (!player || !_match) co_return;
        const Engine::Vector2 current = player->PitchPosition();
        if (_match->IsInControl) {
            const float distance = Engine::Vector2::Distance(previous, current);
            _fullDistanceTravelled += distance;
            if (!MatchExtensions::IsRestartOfPlayState(_match->State())) {
                const MatchClock* const clock = _match->Clock.Get();
                _conditionDistanceTimeTravelled += distance * (clock ? clock->Timescale() : 1.0f);
            }
        }
        previous = current;
        co_yield Engine::NextFrame;
    }
}

Engine::Routine PlayerStats::TrackMatchTime(const uint32_t generation) {
    while (!Ready()) {
        if (!Tracking(generation)) co_return;
        co_yield Engine::NextFrame;
    }
    const auto clampedTime = [this] {
        const MatchClock* const clock = _match ? _match->Clock.Get() : nullptr;
        return clock ? clock->CurrentOfficialTimeClamped() : 0.0f;
    };
    float previous = clampedTime();
    while (Tracking(generation) && _match) {
        const float now = clampedTime();
        if (_match->IsInControl) _matchTimePlayed += std::max(now - previous, 0.0f);
        previous = now;
        co_yield Engine::NextFrame;
    }
}

Engine::Routine PlayerStats::TrackCarryDistance(const uint32_t generation) {
    while (!Ready()) {
        if (!Tracking(generation)) co_return;
        co_yield Engine::NextFrame;
    }
    std::optional<Engine::Vector2> start;
    std::optional<Engine::Vector2> latest;
    while (Tracking(generation)) {
        const IMatchPlayer* const player = GetPlayer();
        if (!player || !_match) co_return;
        if (MatchExtensions::IsLivePlayState(_match->State()) && player->PlayerInPossession()) {
            latest = player->RelativePitchPosition();
            if (!start) start = latest;
        } else if (start && latest) {
            _carryDistanceForward += std::max(latest->y - start->y, 0.0f);
            start.reset();
            latest.reset();
        }
        co_yield Engine::NextFrame;
    }
}

Engine::Routine PlayerStats::TrackMaulDistance(const uint32_t generation) {
    while (!Ready()) {
        if (!Tracking(generation)) co_return;
        co_yield Engine::NextFrame;
    }
    std::optional<Engine::Vector2> start;
    std::optional<Engine::Vector2> latest;
    while (Tracking(generation)) {
        const IMatchPlayer* const player = GetPlayer();
        if (!player || !_match) co_return;
        const Breakdown* const maul = _match->CurrentBreakdown.get();
        // The player's handle is only wanted while a maul is on (a steady frame builds none).
        const bool inMaul = _match->State() == Match::MatchState::Maul && maul;
        const Engine::Ref<Player> self = inMaul ? player->GetPlayerRef() : Engine::Ref<Player>();
        if (inMaul && maul->IsPlayerNear(self)) {
            if (maul->GetAllocatedHalfBack(player->GetTeam()) != self) {
                if (!start) start = maul->InitialPosition;
                latest = maul->CurrentPosition;
            }
        } else if (start && latest) {
            const float gain = (*latest - *start).y * HeadingY(player->GetTeam());
            _maulDistanceForward += std::max(gain, 0.0f);
            start.reset();
            latest.reset();
        }
        co_yield Engine::NextFrame;
    }
}

Engine::Routine PlayerStats::TrackKickToTouch(const uint32_t generation) {
    while (!Ready()) {
        if (!Tracking(generation)) co_return;
        co_yield Engine::NextFrame;
    }
    // The listener lives as long as this routine, however it ends.
    struct Listening {
        PlayerStats* stats;
        Engine::Ref<MatchMessenger> messenger;
        ~Listening() {
            if (messenger) messenger->OnTeamMessage.RemoveListener(stats, &PlayerStats::HandleTeamMessage);
        }
    } listening{this, _match->Messenger};
    if (listening.messenger) {
        listening.messenger->OnTeamMessage.AddListenerIfNotPresent(this, &PlayerStats::HandleTeamMessage);
    }
    // Checked by the scheduler once a frame, as a resumed loop would, without resuming us.
    while (Tracking(generation)) co_yield Engine::WaitWhile{[this, generation] { return Tracking(generation); }};
}

void PlayerStats::HandleTeamMessage(const Engine::Ref<Team>& team, const MessagePtr& message) {
    const IMatchPlayer* const player = GetPlayer();
    if (!player || !message || !_match) return;
    const Engine::Ref<Team> side = player->GetTeam();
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
