#pragma once
// Scrum: eight forwards a side in fixed slots, in allocation order, and a half-back beside.
// The sides move it through its phases by signalling readiness; once set it turns active and
// becomes a pushing game: the first side to complete a push wins the ball, and every completed
// push gives the scrum a burst of speed in the pusher's direction that the opponent brakes.
#include <cstdint>

#include "team_tactics/BreakdownCore.h"

namespace RugbyBase {

class Scrum final : public ContestedBreakdown {
public:
    using Phase = ScrumPhase;

    static constexpr float kMaximumAcceleration = 5.0f;  // m/s per second toward the target speed

    Phase CurrentPhase = Phase::Arrive;
    float PossessionPush = 0.0f;
    float NonPossessionPush = 0.0f;
    int32_t PushCountValue = 0;

    Scrum(RugbyBase::Match& match, Engine::Vector2 position);

    Kind GetKind() const override { return Kind::Scrum; }
    ScrumPhase CurrentScrumPhase() const override { return CurrentPhase; }
    int32_t PushCount() const override { return PushCountValue; }
    void SetPushCount(const int32_t count) { PushCountValue = count; }

    float HalfBackHindLegOffset() const override { return 1.5f; }
    std::optional<Engine::Vector2> PossessionHalfBackOffset() const override;
    std::optional<Engine::Vector2> NonPossessionTeamNonPossessionHalfBackOffset() const override;
    bool WinningPreventsEntry() const override { return false; }
    bool ReserveFixedPlayerEntryPoint() const override { return false; }
    bool PreserveEntryOrder() const override { return true; }
    EntryPointList PossessionEntryPoints() const override { return Layout(); }
    EntryPointList NonPossessionEntryPoints() const override { return Layout(); }
    Engine::Vector2 BallOffset() const override;

    void SignalTeamReady(const Engine::Ref<Team>& team, Phase phase);
    void Push(const Engine::Ref<Team>& team, float amount);
    void ResetPush();
    void ResolveBreakdown(float deltaTime) override;
    void EnsureActive();
    void UpdateScrumSpeed(float deltaTime);
    void UpdateScrumPosition(float deltaTime);

    float TargetSpeed() const { return _targetSpeed; }
    float CurrentDeceleration() const { return _currentDeceleration; }

protected:
    const char* KindName() const override { return "Scrum"; }

private:
    static EntryPointList Layout();
    // (opponent power - own power) / own power, with a value also when own power is 0.
    static float PowerRatio(float ownPower, float opponentPower);

    Phase _possessionPhase = Phase::Arrive;
    Phase _nonPossessionPhase = Phase::Arrive;
    float _targetSpeed = 0.0f;
    float _currentDeceleration = 0.0f;
};

}  // namespace RugbyBase
