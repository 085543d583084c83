#pragma once
// The tackled player's side of a standing tackle: the grabbed animation, the struggle (every
// further opponent who grabs the carrier joins it) and its two ends, breaking away (each
// grabber is told its tackle failed) and going down (each is told it succeeded).
//
// Sections: [Rules] [Tasks]
#include <string_view>

#include "engine/Ref.h"
#include "player_ai/PlayerTaskBases.h"
#include "players/TackleActions.h"

namespace RugbyBase {
class StandingTackleLimits;
}

namespace RugbyBase::PlayerBehavior {

// ---- [Rules]

struct StruggleRules {
    enum class Outcome { Breakaway, Down, Draw };
    // Weight powers decide outright when far enough apart; in between a draw decides.
    static Outcome Decide(float carrierWeightPower, float grabberWeightPower, const StandingTackleLimits& limits);
};

// ---- [Tasks]

class StandingTackledGrabbedTask : public PlayerTask<StandingTackledGrabbedAction> {
public:
    std::string_view ActionName() const override { return "Standing Tackled Grabbed"; }
    void OnStart() override;
    BT::TaskStatus OnUpdate() override { return BT::TaskStatus::Running; }
    void OnEnd() override;
};

class StandingTackledStruggleTask : public PlayerTask<> {
public:
    std::string_view ActionName() const override { return "Standing Tackled Grabbed"; }
    void OnStart() override;
    BT::TaskStatus OnUpdate() override;

    float WaitDuration() const { return _waitDuration; }

private:
    void AddGrabbingPlayer(const Engine::Ref<RugbyBase::Player>& grabber);

    float _waitDuration = 0.0f;
    Engine::Ref<RugbyBase::Player> _previousGrabbingPlayer;
    StandingTackledGrabbedAction* _grabbedAction = nullptr;
};

class StandingTackledBreakawayTask : public SimplePlayerTask {
public:
    void OnStart() override;

private:
    StandingTackledGrabbedAction* _grabbedAction = nullptr;
};

class StandingTackledDownTask : public SimplePlayerTask {
public:
    void OnStart() override;
    BT::TaskStatus OnUpdate() override;

private:
    StandingTackledGrabbedAction* _grabbedAction = nullptr;
    bool _skipped = false;  // the tackle turned into a maul: nothing is played
};

// Tells every grabber of the carrier's grabbed action, in order, the outcome by an event of
// its own (see PlayerAI::FireEvent).
void PostToGrabbers(const StandingTackledGrabbedAction* action, const Player& carrier, std::string_view eventName);

}  // namespace RugbyBase::PlayerBehavior
