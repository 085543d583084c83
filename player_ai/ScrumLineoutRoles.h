#pragma once
// The scrum and lineout roles: the scrum-half who rolls the ball in and waits at the back, the
// collector at the base; the lineout thrower who prepares and throws, and the lifters and
// jumpers who form up, jump, catch and release to their half-back; plus the AI's pass to the
// half-back and the comparison of lineout lengths.
//
// Sections: [Scrum] [Lineout] [Support] [Registration]
#include <string>
#include <string_view>
#include <vector>

#include "behavior/Registry.h"
#include "engine/Vector2.h"
#include "engine/Vector3.h"
#include "player_ai/PlayerTaskBases.h"
#include "player_ai/ScrumLineoutRolesServices.h"
#include "engine/Fields.h"

namespace RugbyBase {
class Breakdown;
}

namespace RugbyBase::PlayerBehavior {

using SharedLineoutLength = BT::SharedVariable<LineoutLength>;

// ---- [Scrum]

class ScrumPutInTask : public PlayerTask<> {
public:
    Engine::Vector3 PutInRelativeVelocity{0.0f, 0.0f, 0.0f};
    float PutInRelativeAngularSpeed = 0.0f;

    std::string_view ActionName() const override { return "Scrum Half-Back"; }
    void OnStart() override;
    BT::TaskStatus OnUpdate() override;
    bool OnAnimationTrigger() override;

    bool ReadyAtBack() const { return _readyAtBack; }

private:
    bool _readyAtBack = false;

public:
    ENGINE_FIELDS_AFTER(ScrumPutInTask, PlayerTask<>, PutInRelativeVelocity, PutInRelativeAngularSpeed)
};

class ScrumCollectTask : public PlayerTask<> {
public:
    std::string_view ActionName() const override { return "Scrum Half-Back"; }
    void OnStart() override;
    BT::TaskStatus OnUpdate() override;
};

class ScrumPickupBallTask : public BallPickupTask {
public:
    std::string_view ActionName() const override { return "Scrum Collect"; }

protected:
    void TakeBall() override;
};

// ---- [Lineout]

class LineoutPrepareThrowTask : public PlayerTask<> {
public:
    SharedMatch Match;

    std::string_view ActionName() const override { return "Lineout Throw"; }
    void OnStart() override;

private:
    ILineoutRoles* _lineout = nullptr;

public:
    ENGINE_FIELDS_AFTER(LineoutPrepareThrowTask, PlayerTask<>, Match)
};

class LineoutThrowTask : public PlayerTask<> {
public:
    static constexpr float kCatchHeight = 3.5f;
    static constexpr float kCatchForward = 1.0f;

    SharedMatch Match;

    std::string_view ActionName() const override { return "Lineout Release"; }
    void OnStart() override;
    BT::TaskStatus OnUpdate() override;
    bool OnAnimationTrigger() override;

    Engine::Vector2 Target() const { return _target; }
    // The aim point x: one metre nearer the catcher's touch line (sign of 0 counts as +1).
    static float TargetX(float catcherX);
    // With no catcher to aim at: this far infield of the thrower.
    static constexpr float kUntargetedDistance = 10.0f;
    static float UntargetedX(float throwerX);

private:
    void StartThrow();

    ILineoutRoles* _lineout = nullptr;
    LineoutEntryPointView _entryPoint;
    float _delay = 0.0f;
    bool _started = false;
    Engine::Vector2 _target{0.0f, 0.0f};

public:
    ENGINE_FIELDS_AFTER(LineoutThrowTask, PlayerTask<>, Match)
};

class LineoutTask : public PlayerTask<> {
public:
    SharedMatch Match;
    bool Prepare = false;
    std::vector<std::string> PassEventNames;

    std::string_view ActionName() const override { return Prepare ? "Lineout" : "Lineout Jump"; }
    void OnStart() override;
    BT::TaskStatus OnUpdate() override;
    bool OnAnimationTrigger() override;

    float Delay() const { return _delay; }
    bool Started() const { return _started; }

private:
    void StartGroupAction();
    void ReleaseToHalfBack(RugbyBase::Player& player);

    ILineoutRoles* _lineout = nullptr;
    Breakdown* _breakdown = nullptr;
    LineoutEntryPointView _entryPoint;
    float _delay = 0.0f;
    bool _started = false;
    bool _refused = false;

public:
    ENGINE_FIELDS_AFTER(LineoutTask, PlayerTask<>, Match, Prepare, PassEventNames)
};

// ---- [Support]

class FireAILineoutPassEvent : public FireEvent<BaseEvent> {
public:
    SharedMatch Match;
    SharedPlayer Player;

    void OnStart() override;

    ENGINE_FIELDS_AFTER(FireAILineoutPassEvent, FireEvent<BaseEvent>, EventValues, ResultEvent, Match, Player)
};

class CompareSharedLineoutLength : public BT::Conditional {
public:
    SharedLineoutLength Variable = LineoutLength::Short;
    SharedLineoutLength Value = LineoutLength::Short;

    BT::TaskStatus OnUpdate() override {
        return Variable.Value() == Value.Value() ? BT::TaskStatus::Success : BT::TaskStatus::Failure;
    }

    ENGINE_FIELDS_AFTER(CompareSharedLineoutLength, BT::Conditional, Variable, Value)
};

// ---- [Registration]

void RegisterScrumLineoutRoles(BT::TaskRegistry& registry = BT::TaskRegistry::Global());

}  // namespace RugbyBase::PlayerBehavior
