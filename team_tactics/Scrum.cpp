// The scrum's slots, phases, pushes and movement.
#include "team_tactics/Scrum.h"

#include <algorithm>

#include "engine/Mathf.h"
#include "match/Match.h"
#include "players/Player.h"
#include "players/Team.h"

namespace RugbyBase {

namespace {

// Runs the scrum from arrival to a moving push contest. The teams' signals advance the phase, and
// the first update that finds it at Set activates the scrum and starts moving it. A completed push
// sets a target speed and a braking rate, which later updates turn into speed and then position.
// The half-back places depend on the same phase and winner, so a signal or a push can also change
// where those players stand.
const Engine::Vector2 kPossessionHalfBackFlank{-2.0f, -0.6f};
// Offsets are turned by each side's heading: with opposite headings, (2, -0.6) becomes (-2, 0.6),
// so both half-backs wait on the same side of the pitch.
const Engine::Vector2 kNonPossessionHalfBackFlank{2.0f, -0.6f};

}  // namespace

Scrum::Scrum(RugbyBase::Match& match, const Engine::Vector2 position) : ContestedBreakdown(match, position) {
    BuildSides();
}

EntryPointList Scrum::Layout() {
    // The order matters: players fill the slots as they are allocated, so moving a row changes who
    // stands where.
    static constexpr float kOffsets[8][2] = {{-0.48f, -0.4f}, {0.0f, -0.4f},   {0.48f, -0.4f}, {-0.28f, -1.08f},
                                             {0.28f, -1.08f}, {-0.72f, -0.8f}, {0.72f, -0.8f}, {0.0f, -1.86f}};
    EntryPointList slots;
    for (const auto& offset : kOffsets) {
        slots.push_back(std::make_unique<EntryPoint>(Engine::Vector2(offset[0], offset[1]), Engine::Vector2(0.0f, 1.0f)));
    }
    return slots;
}

std::optional<Engine::Vector2> Scrum::PossessionHalfBackOffset() const {
    switch (CurrentPhase) {
        case Phase::Arrive:
        case Phase::Bind: return kPossessionHalfBackFlank;
        case Phase::Set: {
            // At Set the flank is offered just while the half-back has the ball; an empty result
            // leaves his place to the default behind the scrum.
            const Engine::Ref<Player> halfBack = GetAllocatedHalfBack(PossessionTeam());
            if (halfBack && halfBack->PlayerInPossession()) return kPossessionHalfBackFlank;
            return std::nullopt;
        }
        default: return std::nullopt;
    }
}

std::optional<Engine::Vector2> Scrum::NonPossessionTeamNonPossessionHalfBackOffset() const {
    switch (CurrentPhase) {
        case Phase::Arrive:
        case Phase::Bind: return kNonPossessionHalfBackFlank;
        case Phase::Set:
            // The first test keeps a missing winner from matching a missing team.
            if (WinningTeam && WinningTeam == NonPossessionTeam()) return std::nullopt;
            return kNonPossessionHalfBackFlank;
        default: return std::nullopt;
    }
}

Engine::Vector2 Scrum::BallOffset() const {
    const Team* const team = PossessionTeam().Get();
    // Without a team the ball goes where a side heading up the pitch would have it.
    return team != nullptr ? team->TeamHeading * -1.0f : Engine::Vector2(0.0f, -1.0f);
}

void Scrum::SignalTeamReady(const Engine::Ref<Team>& team, const Phase phase) {
    // Any team other than the one in possession, a null one included, is recorded as the
    // opposition.
    if (team && team == PossessionTeam()) {
        _possessionPhase = phase;
    } else {
        _nonPossessionPhase = phase;
    }
    // One side is enough to collapse or stand the scrum; other phases wait until both sides have
    // signalled the same one.
    if (phase == Phase::Collapse || phase == Phase::Stand || _possessionPhase == _nonPossessionPhase) {
        // Both packs set: the half-back feeds it, once a scrum, for the side's put-in count.
        const bool putIn = phase == Phase::Set && CurrentPhase != Phase::Set;
        // Must follow the put-in test, which compares against the old phase, and precede the
        // message, so receivers see Set.
        CurrentPhase = phase;
        if (putIn) {
            if (const Engine::Ref<Team> feeder = PossessionTeam()) feeder->InvokeMessage("ScrumPutIn");
        }
    }
}

float Scrum::PowerRatio(const float ownPower, const float opponentPower) {
    // Own 100 against 150 gives 0.5; a stronger own side gives a negative ratio, which Push clamps
    // to 0.
    if (ownPower > 0.0f) return (opponentPower - ownPower) / ownPower;
    // No near pusher on the own side: the braking is full against any opposing power, none
    // against none, so no NaN or infinity reaches the speed or the ball.
    return opponentPower > 0.0f ? 1.0f : 0.0f;
}

void Scrum::Push(const Engine::Ref<Team>& team, const float amount) {
    const bool possession = team && team == PossessionTeam();
    BreakdownTeam& own = possession ? *PossessionSide() : *NonPossessionSide();
    BreakdownTeam& opp = possession ? *NonPossessionSide() : *PossessionSide();
    const BreakdownLimits& ownLimits = BreakdownLimitsOf(own.AllocatedHalfBack().Get());
    const BreakdownLimits& oppLimits = BreakdownLimitsOf(opp.AllocatedHalfBack().Get());
    float& push = possession ? PossessionPush : NonPossessionPush;
    // The clamp stops negative amounts building a debt and makes a full push exactly 1, which the
    // comparison below relies on.
    push = Engine::Mathf::Clamp01(push + ownLimits.ScrumPushFactor * amount);
    if (push != 1.0f) return;
    const Engine::Ref<Team> pusher = possession ? PossessionTeam() : NonPossessionTeam();
    // Replaces the old target instead of adding to it, so a push can reverse the scrum outright.
    _targetSpeed = TeamHeadingY(pusher.Get()) * ownLimits.ScrumPushImpulse;
    // Equal powers with an impulse of 1 give (0 + 1) x 1 x 0.5 = 0.5; an opponent at least twice
    // as strong gives 1.
    _currentDeceleration = (Engine::Mathf::Clamp01(PowerRatio(own.TeamPower(), opp.TeamPower())) + 1.0f) *
                           oppLimits.ScrumPushImpulse * 0.5f;
    // Just the first completed push decides the ball; later ones still count and move the scrum.
    if (!WinningTeam) {
        WinningTeam = pusher;
        if (!possession) {
            if (pusher) pusher->InvokeMessage("ScrumTurnover");
            InvokeMessageOnPlayers(pusher, "ScrumTurnoverPlayer", false);
        }
        InvokeMessageOnPlayers(pusher, "ScrumWinPlayer", false);
    }
    ++PushCountValue;
    // Clears both sides, so an opponent at 0.9 starts again from zero.
    ResetPush();
}

void Scrum::ResetPush() {
    PossessionPush = 0.0f;
    NonPossessionPush = 0.0f;
}

void Scrum::ResolveBreakdown(const float deltaTime) {
    // Comes before the activity check so distances stay current while the packs are still
    // arriving.
    CheckPlayerDistances();
    EnsureActive();
    if (!Active()) return;
    UpdateScrumSpeed(deltaTime);
    UpdateScrumPosition(deltaTime);
}

void Scrum::EnsureActive() {
    if (!Active() && CurrentPhase == Phase::Set) SetActive(true);
}

void Scrum::UpdateScrumSpeed(const float deltaTime) {
    // The brake works against the present motion. Once the speed crosses zero its sign flips, so
    // the scrum hovers near rest instead of speeding away backwards.
    _targetSpeed -= _currentDeceleration * Engine::Mathf::Sign(CurrentSpeed()) * deltaTime;
    SetCurrentSpeed(Engine::Mathf::MoveTowards(CurrentSpeed(), _targetSpeed, kMaximumAcceleration * deltaTime));
}

void Scrum::UpdateScrumPosition(const float deltaTime) { CurrentPosition.y += CurrentSpeed() * deltaTime; }

}  // namespace RugbyBase
