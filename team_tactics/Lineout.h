#pragma once
// Lineout: a thrower slot and seven jumper slots a side, in from touch; the jumpers form three
// overlapping lifting groups, one per throw length. Each side decides the length it jumps for,
// the throw reaches an actual length, and the throwing side keeps the ball exactly when the
// actual length is its own decision. The chosen groups jump for real after a random delay, the
// others fake, and AdjustDelays times the throw so the ball meets the winning catcher.
#include <cstdint>
#include <optional>
#include <string>

#include "player_ai/ScrumLineoutRolesServices.h"
#include "team_tactics/BreakdownCore.h"

namespace RugbyBase {

class LineoutEntryPoint;

class Lineout final : public ContestedBreakdown, public ILineoutRoles {
public:
    using Phase = LineoutPhase;
    enum class Length : int32_t { Short = 0, Medium = 1, Long = 2 };
    // A job in the low bits and the outcome in the high bits.
    enum class Role : int32_t {
        FrontLift = 0,
        Catcher = 1,
        BackLift = 2,
        Thrower = 3,
        Real = 16,
        Fake = 32,
        JobMask = 15,
        SuccessMask = 240,
    };

    static constexpr int32_t kJumperCount = 7;
    static constexpr float kJumperDistances[kJumperCount] = {6.0f, 7.2f, 8.4f, 9.6f, 10.8f, 12.0f, 13.2f};

    Phase PossessionPhase = Phase::Arrive;
    Phase NonPossessionPhase = Phase::Arrive;
    Phase CurrentPhase = Phase::Arrive;

    Lineout(RugbyBase::Match& match, Engine::Vector2 position);

    Kind GetKind() const override { return Kind::Lineout; }
    LineoutPhase CurrentLineoutPhase() const override { return CurrentPhase; }
    std::optional<Length> ActualLength() const { return _actualLength; }
    void SetActualLength(std::optional<Length> length);
    LineoutEntryPoint* ThrowerEntryPoint() const;

    float HalfBackHindLegOffset() const override { return 2.0f; }
    std::optional<Engine::Vector2> PossessionTeamNonPossessionHalfBackOffset() const override;
    std::optional<Engine::Vector2> NonPossessionTeamNonPossessionHalfBackOffset() const override;
    bool WinningPreventsEntry() const override { return false; }
    bool ReserveFixedPlayerEntryPoint() const override { return false; }
    bool PreserveEntryOrder() const override { return true; }
    EntryPointList PossessionEntryPoints() const override;
    EntryPointList NonPossessionEntryPoints() const override;
    float FarDistance() const override { return 15.0f; }

    void SignalTeamReady(const TeamRef& team, Phase phase);
    void SignalTacticalDecision(const TeamRef& team, Length length);
    std::optional<Length> GetTacticalDecision(const TeamRef& team) const;
    void ResolveForWinningTeam();
    void AdjustDelays(float throwDuration, float ballAirDuration, float catchDuration) override;

    // The player tasks' view of the slots (ILineoutRoles).
    bool GetThrowerEntryPoint(LineoutEntryPointView& out) const override;
    bool GetWinningCatcher(LineoutEntryPointView& out) const override;
    bool GetEntryPoint(const PlayerRef& player, LineoutEntryPointView& out) const override;
    using ContestedBreakdown::GetEntryPoint;
    void FireEventOnEngagers(const PlayerBehavior::BaseEvent& baseEvent) override {
        ContestedBreakdown::FireEventOnEngagers(baseEvent);
    }

    void GetWinningCatcherGroupEntryPoints(LineoutEntryPoint*& frontLift, LineoutEntryPoint*& catcher,
                                           LineoutEntryPoint*& backLift) const;
    void GetLosingCatcherGroupEntryPoints(LineoutEntryPoint*& frontLift, LineoutEntryPoint*& catcher,
                                          LineoutEntryPoint*& backLift) const;
    void GetCatcherGroupEntryPoints(const BreakdownTeam* side, Length length, LineoutEntryPoint*& frontLift,
                                    LineoutEntryPoint*& catcher, LineoutEntryPoint*& backLift) const;
    void GetTacticalCatcherGroupEntryPoints(const BreakdownTeam* side, LineoutEntryPoint*& frontLift,
                                            LineoutEntryPoint*& catcher, LineoutEntryPoint*& backLift) const;
    PlayerRef WinningCatcher() const override;

    void ResolveBreakdown(float deltaTime) override;
    void EnsureActive();

protected:
    const char* KindName() const override { return "Lineout"; }

private:
    // sign(x of the mark) x the possession side's heading, sign(0) = +1.
    float SlotSign() const;
    float InFieldSign() const;
    void ReassignRoles(BreakdownTeam& side, Length chosen);
    bool IsPossessionSide(const TeamRef& team) const { return team && team == PossessionTeam(); }

    float _slotSign = 1.0f;
    std::optional<Length> _possessionTacticalDecision;
    std::optional<Length> _nonPossessionTacticalDecision;
    std::optional<Length> _actualLength;
};

constexpr Lineout::Role operator|(const Lineout::Role a, const Lineout::Role b) {
    return static_cast<Lineout::Role>(static_cast<int32_t>(a) | static_cast<int32_t>(b));
}

class LineoutEntryPoint final : public EntryPoint {
public:
    Lineout::Role Role = Lineout::Role::Fake | Lineout::Role::Catcher;
    float DelayBeforeAction = 0.0f;

    LineoutEntryPoint(const Lineout::Role role, const Engine::Vector2 offset, const Engine::Vector2 facing)
        : EntryPoint(offset, facing), Role(role) {}
    // "{0}: {1} ({2})" (offset, occupant, role).
    std::string ToString() const override;
};

const char* ToString(Lineout::Length length);

}  // namespace RugbyBase
