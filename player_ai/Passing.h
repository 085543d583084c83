#pragma once
// Passing and offloading: releasing the ball by hand to a team-mate. A targeted release
// throws at the point where the running receiver and the ball meet, 1.3 m up, and tells the
// receiver ("CatchPass") where and when; an untargeted one throws into space beside or
// behind the passer. Passes ride on the pass animation and release at its trigger; the
// offload is decided and released in one tick.
//
// Sections: [Rules] [Pass tasks] [Offload] [Registration]
#include <string_view>

#include "behavior/Registry.h"
#include "engine/Ref.h"
#include "engine/Vector2.h"
#include "player_ai/PlayerTaskBases.h"
#include "players/PassCalculation.h"
#include "players/PlayerActions.h"
#include "engine/Fields.h"

namespace RugbyBase::PlayerBehavior {

// ---- [Rules]

struct PassingRules {
    static constexpr float kCatchHeight = 1.3f;

    // Turns a pitch direction by a yaw in degrees (positive turns +y toward +x).
    static Engine::Vector2 TurnByYaw(Engine::Vector2 direction, float degrees);
    // Share of the drag-free flight time a throw is trusted to reach: drag takes the rest.
    static constexpr float kFlightReach = 0.85f;
    static constexpr float kGravity = 9.81f;

    // Where and when a ball thrown from `from` at `lateralSpeed` meets a receiver at `at`
    // running at `velocity`. When they never meet (the receiver outruns the ball) the ball
    // goes to where the receiver stands now, in the time it takes to get there. A meeting
    // later than `longestFlight` is out of the throw's reach: the ball goes instead to the
    // point on the receiver's line that it reaches in `longestFlight`, which the receiver
    // gets to first and waits at.
    static Engine::Vector2 MeetingPoint(Engine::Vector2 at, Engine::Vector2 velocity, Engine::Vector2 from,
                                        float lateralSpeed, float& time,
                                        float longestFlight = Engine::Mathf::Infinity);
    // The longest flight a throw at `lateralSpeed` across the ground can make to the height
    // it left from when its speed is capped at `maximumSpeed` (the rising part needs speed
    // too), trimmed by kFlightReach; never shorter than a flat throw over `distance`.
    static float LongestFlight(float lateralSpeed, float maximumSpeed, float distance);
    // The throw direction of an untargeted pass (r in [0, 30]) and offload (r in [0, 40]).
    static Engine::Vector2 UntargetedPassDirection(Engine::Vector2 heading, PassAction::Direction direction, float r);
    static Engine::Vector2 UntargetedOffloadDirection(Engine::Vector2 heading, PassAction::Direction direction,
                                                      float r);
    // The cell for a direction pass: an empty Long cell falls back to Short and the reverse;
    // Offload has no fallback.
    static const PassResult& CellWithFallback(PassCalculation& grid, PassAction::Direction direction,
                                              PassAction::PassLength length);
};

// ---- [Pass tasks]

class PassToPlayerTask : public PlayerTask<PassAction> {
public:
    std::string_view ActionName() const override { return "Pass"; }
    void OnAwake() override { _catchPass.Prepare(CatchPassEvent()); }
    void OnStart() override;
    bool OnAnimationTrigger() override;

    // Aims the pass action at a receiver (none clears the target).
    void PassToPlayer(const Engine::Ref<RugbyBase::Player>& targetPlayer, float passQuality);
    float PassQualityValue() const { return _passQuality; }

protected:
    virtual void StartAction();
    RugbyBase::Player* Passer() const { return Player.Value().Get(); }
    // True when the passer does not hold the ball at the trigger, so there is nothing to
    // release. A pass begun without the ball takes it then (its first trigger only), unless
    // the laws have set up a restart since; a pass begun with the ball that has lost it (the
    // restart took it, or a tackle) never takes it back.
    bool TakeBallIfNotHeld();
    void ReleaseBall();

    Engine::Ref<RugbyBase::Ball> _ball;
    float _passQuality = 0.0f;
    bool _takesBall = false;
    RestartWatch _restartWatch;
    PostedEventRecord<CatchPassEvent> _catchPass;
};

class PassToPlayerFromRuckTask : public PassToPlayerTask {
public:
    std::string_view ActionName() const override { return "Ruck Pass"; }
};
class PassToPlayerFromMaulTask : public PassToPlayerTask {
public:
    std::string_view ActionName() const override { return "Maul Pass"; }
};
class PassToPlayerFromScrumTask : public PassToPlayerTask {
public:
    std::string_view ActionName() const override { return "Scrum Pass"; }
};

class PassToDirectionTask : public PassToPlayerTask {
public:
    BT::TaskStatus OnUpdate() override;
    bool OnAnimationTrigger() override;

protected:
    void StartAction() override;
    void PassInLateralDirection(const PassToDirectionEvent& event);
    void ReleaseBallUntargeted();

    bool _refused = false;  // the event was not a direction pass: nothing is done
};

class PassToDirectionFromRuckTask : public PassToDirectionTask {
public:
    std::string_view ActionName() const override { return "Ruck Pass"; }
};
class PassToDirectionFromMaulTask : public PassToDirectionTask {
public:
    std::string_view ActionName() const override { return "Maul Pass"; }
};
class PassToDirectionFromScrumTask : public PassToDirectionTask {
public:
    std::string_view ActionName() const override { return "Scrum Pass"; }
};

// ---- [Offload]

class OffloadTask : public BT::Action {
public:
    static constexpr float kTargetOffloadCatchHeight = 1.3f;

    SharedBaseEvent Event;
    SharedPlayer Player;

    void OnAwake() override { _catchPass.Prepare(CatchPassEvent()); }
    BT::TaskStatus OnUpdate() override;

    const Engine::Ref<RugbyBase::Player>& TargetPlayer() const { return _targetPlayer; }

private:
    void ReleaseTargeted(RugbyBase::Player& passer);
    void ReleaseUntargeted(RugbyBase::Player& passer);

    float _passQuality = 0.0f;
    Engine::Ref<RugbyBase::Player> _targetPlayer;
    PassAction::Direction _throwDirection = PassAction::Direction::Left;
    PostedEventRecord<CatchPassEvent> _catchPass;

public:
    ENGINE_FIELDS(OffloadTask, Event, Player)
};

// ---- [Registration]

void RegisterPassing(BT::TaskRegistry& registry = BT::TaskRegistry::Global());

}  // namespace RugbyBase::PlayerBehavior
