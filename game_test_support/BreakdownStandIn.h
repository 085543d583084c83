#pragma once
// Test support shared by the game libraries' tests (included by *_test.cpp files only): a
// breakdown that is always active and engaged, stands still at CurrentPosition, gives every
// player one facing (+y unless set), and allocates no one but its half-back. Stand-ins derive from it and answer what their test is about.
#include <cstdint>

#include "engine/Ref.h"
#include "engine/Vector2.h"
#include "match/Breakdown.h"

namespace RugbyBase::Testing {

class BreakdownStandIn : public Breakdown {
public:
    Kind kind = Kind::Ruck;
    PlayerRef halfBack;
    Engine::Vector2 facing{0.0f, 1.0f};
    // What IsPlayerNear and IsFullyNear answer.
    bool near = false;

    Kind GetKind() const override { return kind; }
    bool Active() const override { return true; }
    void SetActive(bool) override {}
    void Update(float) override {}
    float CurrentSpeed() const override { return 0.0f; }
    bool BreakdownEngaged() const override { return true; }
    Engine::Vector2 GetPlayerPosition(const PlayerRef&) const override { return CurrentPosition; }
    Engine::Vector2 GetPlayerFacing(const PlayerRef&) const override { return facing; }
    PlayerRef GetAllocatedHalfBack(const TeamRef&) const override { return halfBack; }
    PlayerRef GetAllocatedPlayer(const TeamRef&, int32_t) const override { return {}; }
    bool IsPlayerNear(const PlayerRef&) const override { return near; }
    bool IsFullyNear(const TeamRef&) const override { return near; }
    void FreezeBallWithBreakdown() override {}
};

}  // namespace RugbyBase::Testing
