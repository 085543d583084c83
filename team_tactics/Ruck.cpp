// The ruck's slots and its contest rule.
#include "team_tactics/Ruck.h"

#include <algorithm>

#include "engine/Format.h"
#include "match/Match.h"
#include "players/Player.h"
#include "players/Team.h"

namespace RugbyBase {

// Builds the ruck's four slots, answers which role a player holds and carries the contest to a
// winner. Each update moves the ruck to the ball, stops there if a winner exists, and otherwise
// refreshes the player distances before judging the numbers. A clear advantage settles it at once,
// while an even contest sets a flag that hands later updates to the power struggle. Both routes
// end in the same two win methods, which set the winner before sending messages, so receivers find
// the ruck decided.
const char* ToString(const Ruck::Role role) {
    switch (role) {
        case Ruck::Role::Left: return "Left";
        case Ruck::Role::Center: return "Center";
        case Ruck::Role::Right: return "Right";
        case Ruck::Role::FrontCenter: return "FrontCenter";
    }
    return "Unknown";
}

std::string RuckEntryPoint::ToString() const {
    // Both calls need their qualifier: the first avoids calling this override again, the second
    // reaches the free function that the member name hides.
    return Engine::Format("{0} ({1})", EntryPoint::ToString(), RugbyBase::ToString(Role));
}

Ruck::Ruck(RugbyBase::Match& match) : ContestedBreakdown(match, {}) {
    InitialPosition = CurrentPosition = BallPitchPosition();
    // Called from this body, where virtual calls reach Ruck's own slot lists; during the base
    // constructor they would not.
    BuildSides();
    SetActive(true);
}

// Each call makes new slots because the list owns them, so the two sides share a layout but no
// slot. The negative y puts every place behind the mark.
EntryPointList Ruck::Layout() {
    EntryPointList slots;
    slots.push_back(std::make_unique<RuckEntryPoint>(Role::FrontCenter, Engine::Vector2(0.0f, -0.55f)));
    slots.push_back(std::make_unique<RuckEntryPoint>(Role::Left, Engine::Vector2(-0.4f, -0.75f)));
    slots.push_back(std::make_unique<RuckEntryPoint>(Role::Right, Engine::Vector2(0.4f, -0.75f)));
    slots.push_back(std::make_unique<RuckEntryPoint>(Role::Center, Engine::Vector2(0.0f, -1.25f)));
    return slots;
}

Engine::Vector2 Ruck::GetPlayerPosition(const PlayerRef& player, Role& role) const {
    const auto* const entry = dynamic_cast<const RuckEntryPoint*>(GetEntryPoint(player));
    // The cast gives null for a player without a slot, so Left can mean either the left slot or
    // none.
    role = entry != nullptr ? entry->Role : Role::Left;
    return GetPlayerPosition(player);
}

Ruck::Role Ruck::GetPlayerRole(const PlayerRef& player) const {
    Role role = Role::Left;
    GetPlayerPosition(player, role);
    return role;
}

void Ruck::EnsureEngagingPlayer(const PlayerRef& player) {
    // The base runs first, so the lookup below sees any slot it has given the player. The first
    // front-centre player of either side is then kept.
    ContestedBreakdown::EnsureEngagingPlayer(player);
    const auto* const entry = dynamic_cast<const RuckEntryPoint*>(GetEntryPoint(player));
    if (entry != nullptr && entry->Role == Role::FrontCenter && !_firstFrontCenterEngaged) {
        _firstFrontCenterEngaged = player;
    }
}

void Ruck::PossessionWins() {
    WinningTeam = PossessionTeam();
    InvokeMessageOnPlayers(PossessionTeam(), "RuckWinPlayer", false);
}

void Ruck::NonPossessionWins() {
    // Held in a local so the winner and the messages name one team, even if a receiver changes
    // possession.
    const TeamRef winner = NonPossessionTeam();
    WinningTeam = winner;
    if (winner) winner->InvokeMessage("RuckTurnover");
    InvokeMessageOnPlayers(winner, "RuckWinPlayer", false);
    InvokeMessageOnPlayers(winner, "RuckTurnoverPlayer", false);
}

void Ruck::ResolveBreakdown(const float deltaTime) {
    CurrentPosition = BallPitchPosition();
    if (WinningTeam) return;
    CheckPlayerDistances();
    // Once the struggle has begun, arrivals no longer decide the ruck by count.
    if (_resolveByPower) {
        ResolveBreakdownByPower(deltaTime);
        return;
    }
    // Runs from the first undecided update, not from a defender's arrival: one arriving alone at 2
    // s is already past the 1.5 s delay.
    _immediateWinDelayTime += deltaTime;
    const BreakdownTeam& p = *PossessionSide();
    const BreakdownTeam& n = *NonPossessionSide();
    // A near player must be in the far count too, since one near on each side has to reach the
    // struggle below.
    if (n.FarPlayerCount() == 0 && p.NearPlayerCount() >= 1) {
        PossessionWins();
        ImmediateWin = true;
        _resolveByPowerScore = 1.0f;
    } else if (p.FarPlayerCount() == 0 && n.NearPlayerCount() >= 1 && _immediateWinDelayTime >= kImmediateTurnoverDelay) {
        NonPossessionWins();
        ImmediateWin = true;
        _resolveByPowerScore = -1.0f;
    } else if (p.NearPlayerCount() >= 2 && n.NearPlayerCount() <= 1) {
        PossessionWins();
        _resolveByPowerScore = 1.0f;
    } else if (p.NearPlayerCount() >= 1 && n.NearPlayerCount() >= 1) {
        // This update just starts the struggle; its clock first advances on the next one.
        _resolveByPower = true;
        _resolveByPowerScore = 0.0f;
    }
}

// All struggle tuning comes from the possession side's half-back; without one the defaults
// stand in, so a struggle never waits on an allocation that may not come.
void Ruck::ResolveBreakdownByPower(const float deltaTime) {
    _resolveByPowerTime += deltaTime;
    const float t = _resolveByPowerTime;
    const BreakdownTeam& p = *PossessionSide();
    const BreakdownTeam& n = *NonPossessionSide();
    const BreakdownLimits& limits = BreakdownLimitsOf(p.AllocatedHalfBack().Get());
    _resolveByPowerSwingRate =
        std::clamp(_resolveByPowerSwingRate + (p.TeamPower() - n.TeamPower()) * limits.RuckPowerScale,
                   -limits.RuckPowerSwingMaximum, limits.RuckPowerSwingMaximum);
    // The t * t term makes late updates weigh more than early ones, and the swing's sign decides
    // which side gains.
    _resolveByPowerScore = std::clamp(
        _resolveByPowerScore +
            (limits.RuckTimerMultiplierMininum + limits.RuckTimerMultiplier * t * t) * _resolveByPowerSwingRate * deltaTime,
        -1.0f, 1.0f);
    // Even a score already at 1 or -1 waits for the full duration.
    if (t < limits.MaximumRuckDuration) return;
    // For example, a start of -0.1, an offset of 0.025 and a count of 3 give -0.025; a score equal
    // to the threshold keeps the ball.
    const float threshold = limits.PossessionInitialRuckWinThreshold +
                            static_cast<float>(ConsecutiveBreakdownCountOfTeam(PossessionTeam().Get())) *
                                limits.ConsecutiveRuckThresholdOffset;
    if (_resolveByPowerScore >= threshold) {
        PossessionWins();
    } else {
        NonPossessionWins();
    }
}

}  // namespace RugbyBase
