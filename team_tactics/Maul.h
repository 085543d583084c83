#pragma once
// Maul: the standing contest around a carrier held up by opponents. Kept ready (inactive,
// following the ball) for every new carrier; once the match promotes it, the side in
// possession wins it and a force model of both sides' pushing power, the attackers' decaying
// with time, moves it along the pitch.
#include "team_tactics/BreakdownCore.h"

namespace RugbyBase {

class Maul final : public ContestedBreakdown {
public:
    explicit Maul(RugbyBase::Match& match);
    // The maul as newly built for its match's current carrier, reusing its sides.
    void Renew();

    Kind GetKind() const override { return Kind::Maul; }
    bool IsPushingForward() const override { return _isPushingForward; }
    void SetIsPushingForward(const bool pushing) { _isPushingForward = pushing; }

    bool WinningPreventsEntry() const override { return false; }
    bool ReserveFixedPlayerEntryPoint() const override { return true; }
    bool PreserveEntryOrder() const override { return false; }
    EntryPointList PossessionEntryPoints() const override;
    EntryPointList NonPossessionEntryPoints() const override;

    void ResolveBreakdown(float deltaTime) override;
    // Positive favours the attackers: the stronger force over the weaker, minus one.
    float CalculateRelativeMaulForce() const;
    void UpdateMaulSpeed(float deltaTime, float relativeMaulForce);
    void UpdateMaulPosition(float deltaTime);

protected:
    const char* KindName() const override { return "Maul"; }

private:
    bool _isPushingForward = false;
};

}  // namespace RugbyBase
