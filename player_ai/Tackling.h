#pragma once
// Tackling: the tackler's side of a tackle. The dive and grab tasks play the tackle action up
// to contact; a weighted random choice between a success and a fail task then settles the
// outcome, their priorities being the tackle ability and its complement. The success tasks
// tell the carrier's tree that it has been tackled and the match that a tackle succeeded.
// During a ruck, maul, scrum or lineout the success tasks only play their animation.
//
// Sections: [Priorities] [Tackle tasks] [Outcome tasks] [Registration]
#include <string_view>

#include "behavior/Registry.h"
#include "player_ai/PlayerTaskBases.h"
#include "players/TackleActions.h"

namespace RugbyBase::PlayerBehavior {

// ---- [Priorities]

struct TacklePriorities {
    // An ability that does not apply (negative infinity, or not a number) gives 0 to both
    // outcomes; any other is clamped to 0..1, so the priorities stay finite and non-negative
    // even for an authored ability above 1.
    static float Success(float ability);
    static float Fail(float ability);
};

// ---- [Tackle tasks]

class DiveTackleTask : public PlayerTask<DiveTackleAction> {
public:
    std::string_view ActionName() const override { return "Dive Tackle"; }
    void OnStart() override;
    BT::TaskStatus OnUpdate() override;
    bool OnAnimationTrigger() override;

private:
    bool _framePassed = false;
};

class StandingTackleGrabTask : public PlayerTask<StandingTackleGrabAction> {
public:
    std::string_view ActionName() const override { return "Standing Tackle Grab"; }
    void OnStart() override;
    BT::TaskStatus OnUpdate() override;
    bool OnAnimationTrigger() override;

private:
    bool _framePassed = false;
};

// ---- [Outcome tasks]

class DiveTackleSuccessTask : public SimplePlayerTask {
public:
    void OnStart() override;
    float GetPriority() override;

private:
    DiveTackleAction* _diveTackleAction = nullptr;
};

class DiveTackleFailTask : public SimplePlayerTask {
public:
    void OnStart() override;
    float GetPriority() override;

private:
    DiveTackleAction* _diveTackleAction = nullptr;
};

class StandingTackleGrabSuccessTask : public SimplePlayerTask {
public:
    void OnStart() override;
    BT::TaskStatus OnUpdate() override { return BT::TaskStatus::Success; }
    float GetPriority() override;

private:
    StandingTackleGrabAction* _grabAction = nullptr;
};

class StandingTackleGrabFailTask : public SimplePlayerTask {
public:
    void OnStart() override;
    float GetPriority() override;

private:
    StandingTackleGrabAction* _grabAction = nullptr;
};

class StandingTackleSuccessTask : public SimplePlayerTask {
public:
    void OnStart() override;
};

// ---- [Registration]

// Registers the tackling and tackled-player tasks.
void RegisterTackling(BT::TaskRegistry& registry = BT::TaskRegistry::Global());

}  // namespace RugbyBase::PlayerBehavior
