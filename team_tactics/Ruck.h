#pragma once
// Ruck: the contest over a tackled carrier's ball on the ground. Won at once when only one
// side arrives (the defenders only after 1.5 s), by numbers when the possession side gets two
// in against at most one, otherwise by a short power struggle whose threshold rises with the
// possession side's run of consecutive breakdowns. The ruck follows the ball every frame.
//
// The struggle's swing accumulates once per update, not scaled by time: its outcome depends
// on the frame rate, as the tuning was made for.
#include <cstdint>
#include <string>

#include "team_tactics/BreakdownCore.h"

namespace RugbyBase {

class Ruck final : public ContestedBreakdown, public IRuckRoles {
public:
    using Role = IRuckRoles::Role;  // Left -1, Center 0, Right 1, FrontCenter 2

    static constexpr float kImmediateTurnoverDelay = 1.5f;

    explicit Ruck(RugbyBase::Match& match);

    Kind GetKind() const override { return Kind::Ruck; }
    PlayerRef FirstFrontCenterEngaged() const override { return _firstFrontCenterEngaged; }
    void SetFirstFrontCenterEngaged(const PlayerRef& player) { _firstFrontCenterEngaged = player; }

    bool WinningPreventsEntry() const override { return true; }
    bool ReserveFixedPlayerEntryPoint() const override { return false; }
    bool PreserveEntryOrder() const override { return false; }
    EntryPointList PossessionEntryPoints() const override { return Layout(); }
    EntryPointList NonPossessionEntryPoints() const override { return Layout(); }

    // The player's place, and the role of the slot he holds (Left when he holds none).
    Engine::Vector2 GetPlayerPosition(const PlayerRef& player, Role& role) const;
    Role GetPlayerRole(const PlayerRef& player) const override;
    using ContestedBreakdown::GetPlayerPosition;
    void EnsureEngagingPlayer(const PlayerRef& player) override;
    void ResolveBreakdown(float deltaTime) override;
    void ResolveBreakdownByPower(float deltaTime);

    // The struggle's state, for the tests and the debug display.
    bool ResolvingByPower() const { return _resolveByPower; }
    float ResolveByPowerScore() const { return _resolveByPowerScore; }
    float ResolveByPowerSwingRate() const { return _resolveByPowerSwingRate; }

protected:
    const char* KindName() const override { return "Ruck"; }

private:
    static EntryPointList Layout();
    void PossessionWins();
    void NonPossessionWins();

    PlayerRef _firstFrontCenterEngaged;
    bool _resolveByPower = false;
    float _resolveByPowerTime = 0.0f;
    float _resolveByPowerScore = 0.0f;
    float _resolveByPowerSwingRate = 0.0f;
    float _immediateWinDelayTime = 0.0f;
};

class RuckEntryPoint final : public EntryPoint {
public:
    Ruck::Role Role = Ruck::Role::Left;

    RuckEntryPoint(const Ruck::Role role, const Engine::Vector2 offset) : EntryPoint(offset, {0.0f, 1.0f}), Role(role) {}
    // "{0}: {1} ({2})" (offset, occupant, role).
    std::string ToString() const override;
};

const char* ToString(Ruck::Role role);

}  // namespace RugbyBase
