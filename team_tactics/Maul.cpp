// The maul's slots, force model and movement.
#include "team_tactics/Maul.h"

#include <algorithm>

#include "match/Match.h"
#include "players/Player.h"
#include "players/Team.h"

namespace RugbyBase {

namespace {

// Moves a maul along the pitch's y axis by comparing the pushing power of its two sides. Each call
// to ResolveBreakdown checks player distances, then either keeps an inactive maul on the ball or
// names the side in possession as winner and turns relative force into speed and speed into
// position. The speed persists between calls, so pushes add up over time, while the elapsed time
// weakens only the side in possession.
constexpr float kMinimumMaulForce = 0.001f;

std::unique_ptr<EntryPoint> Slot(const float x, const float y, const float facingY = 1.0f) {
    return std::make_unique<EntryPoint>(Engine::Vector2(x, y), Engine::Vector2(0.0f, facingY));
}

}  // namespace

Maul::Maul(RugbyBase::Match& match) : ContestedBreakdown(match, {}) {
    InitialPosition = CurrentPosition = BallPitchPosition();
    BuildSides();
}

void Maul::Renew() {
    ContestedBreakdown::Renew({});
    _isPushingForward = false;
    InitialPosition = CurrentPosition = BallPitchPosition();
}

EntryPointList Maul::PossessionEntryPoints() const {
    EntryPointList slots;
    slots.push_back(Slot(0.0f, 0.0f, -1.0f));  // the carrier, facing his supporters
    slots.push_back(Slot(0.0f, -0.9f));
    slots.push_back(Slot(-0.4f, -0.5f));
    slots.push_back(Slot(0.4f, -0.5f));
    slots.push_back(Slot(0.8f, -0.9f));
    return slots;
}

EntryPointList Maul::NonPossessionEntryPoints() const {
    EntryPointList slots;
    slots.push_back(Slot(0.0f, -0.5f));
    slots.push_back(Slot(0.0f, -1.0f));
    slots.push_back(Slot(-0.4f, -0.75f));
    slots.push_back(Slot(0.4f, -0.75f));
    return slots;
}

void Maul::ResolveBreakdown(const float deltaTime) {
    CheckPlayerDistances();
    if (!Active()) {
        CurrentPosition = BallPitchPosition();
        return;
    }
    ImmediateWin = true;
    const RugbyBase::Match* const match = OwningMatch();
    // With no match the winner becomes an empty reference, which ends the step just below.
    // ImmediateWin is already set by then.
    WinningTeam = match != nullptr ? match->PossessionTeam() : TeamRef();
    // Without a side in possession there is no direction to push in: keep the speed, skip the move.
    if (!WinningTeam) return;
    // Speed goes first, so the move below already uses this step's push.
    UpdateMaulSpeed(deltaTime, CalculateRelativeMaulForce());
    UpdateMaulPosition(deltaTime);
}

float Maul::CalculateRelativeMaulForce() const {
    const BreakdownTeam& p = *PossessionSide();
    const BreakdownTeam& n = *NonPossessionSide();
    float a = kMinimumMaulForce;
    if (const Engine::Ref<Player> first = p.FirstNearPlayer()) {
        const BreakdownLimits& limits = BreakdownLimitsOf(first.Get());
        a = p.TeamPower() * limits.MaulPowerScale * limits.MaulEffectivenessDecayCurve.Evaluate(ElapsedTime);
    }
    float b = kMinimumMaulForce;
    if (const Engine::Ref<Player> first = n.FirstNearPlayer()) {
        b = n.TeamPower() * BreakdownLimitsOf(first.Get()).MaulPowerScale;
    }
    const float attack = std::max(a, kMinimumMaulForce);
    const float defence = std::max(b, kMinimumMaulForce);
    // Dividing by the weaker force makes the result symmetric: 3.2 against 2.4 gives 0.8 / 2.4 =
    // 0.333, and the reverse gives -0.333. The floors above keep both divisors above zero, so an
    // undefended maul gets a very large but finite value, and two empty sides give zero.
    return attack > defence ? (attack - defence) / defence : -(defence - attack) / attack;
}

void Maul::UpdateMaulSpeed(const float deltaTime, const float relativeMaulForce) {
    const float heading = TeamHeadingY(WinningTeam.Get());
    if (const Engine::Ref<Player> first = PossessionSide()->FirstNearPlayer()) {
        const BreakdownLimits& limits = BreakdownLimitsOf(first.Get());
        // The force is positive for the attackers, so the heading turns it into a signed speed
        // along y. The clamp covers both directions because a stronger defence can drive the maul
        // back.
        SetCurrentSpeed(std::clamp(CurrentSpeed() + heading * relativeMaulForce * limits.MaulForceMultiplier * deltaTime,
                                   -limits.MaximumMaulSpeed, limits.MaximumMaulSpeed));
    }
    // Multiplying by the heading makes the test independent of direction: speed -2 with heading -1
    // counts as forward, and a standing maul does not.
    _isPushingForward = CurrentSpeed() * heading > 0.0f;
}

void Maul::UpdateMaulPosition(const float deltaTime) { CurrentPosition.y += CurrentSpeed() * deltaTime; }

}  // namespace RugbyBase
