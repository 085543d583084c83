#pragma once
// Catching: taking a pass or offload (CatchPassTask) and a kicked ball (CatchKickTask) out of
// the air. Each times its catch animation so that the moment the hands meet the ball falls on
// the ball's arrival, and decides at that moment whether the ball is caught, fumbled or
// missed. While a touch of the ball is planned the catcher sits on the carrier's physics
// layer, so the ball is not knocked loose by the contact it is about to make.
//
// Sections: [Rules] [CatchPassTask] [CatchKickTask] [Registration]
#include <string_view>

#include "behavior/Registry.h"
#include "engine/Ref.h"
#include "engine/Vector2.h"
#include "engine/Vector3.h"
#include "player_ai/PlayerTaskBases.h"
#include "players/PlayerActions.h"
#include "engine/Fields.h"

namespace RugbyBase::PlayerBehavior {

// ---- [Rules]

// The arithmetic of a catch, on plain numbers.
struct CatchRules {
    // Forward within maximumForwardAngle, Right or Left within maximumAngle, Left behind.
    static CatchPassAction::Direction DirectionFromSignedAngle(float signedAngle, float maximumForwardAngle,
                                                               float maximumAngle);
    // roll: the uniform draw in [0, quality / lowQuality], only read below lowQuality.
    static bool WillCatch(float passQuality, float lowQuality, float lowQualitySuccess, float roll);
    // The fumbled ball's direction: the ball's line of flight turned toward the catcher's facing.
    static Engine::Vector3 FumbleDirection(Engine::Vector3 ballVelocity, Engine::Vector2 facing);
    // A fumble knocks the ball on when its direction points along the side's heading. An
    // exactly sideways (or zero) direction is not forward for either side.
    static bool IsKnockOn(Engine::Vector3 fumbleDirection, float headingY);

    // A catch with an opponent on the catcher is harder: the catch quality is scaled by
    // kPressuredCatchFactor with an opponent within kPressureNear metres, rising to 1 at
    // kPressureFar (no pressure beyond).
    static constexpr float kPressuredCatchFactor = 0.6f;
    static constexpr float kPressureNear = 1.0f;
    static constexpr float kPressureFar = 3.0f;
    static float PressureFactor(float nearestOpponentDistance);

    // The ball's nearest approach to the catcher while its offset from him moved in a straight
    // line from `from` to `to` (the ball less the catcher, on the pitch).
    static float NearestApproach(Engine::Vector2 from, Engine::Vector2 to);
};

// ---- [CatchPassTask]

class CatchPassTask : public PlayerTask<CatchPassAction> {
public:
    static constexpr float kBallPositionCancelOffset = 2.0f;

    std::string_view ActionName() const override { return "Catch Pass"; }
    void OnStart() override;
    BT::TaskStatus OnUpdate() override;
    bool OnAnimationTrigger() override;

    bool WillCatch() const { return _willCatch; }
    bool WillFumble() const { return _willFumble; }
    float PassQuality() const { return _passQuality; }
    float Delay() const { return _delay; }

private:
    RugbyBase::Player* Catcher() const { return Player.Value().Get(); }
    void StartCatch();
    void StopCatch();
    void CatchBall();
    void FumbleBall();
    Engine::Vector2 BallOffset() const;
    float BallReach() const;

    Engine::Vector2 _startPosition;
    // The ball's offset from the catcher at the two ticks before this one, newest first. The
    // catch moment falls between ticks and is read a tick late, so the reach test takes the
    // ball's nearest approach over those ticks: a catch does not hang on the frame rate.
    Engine::Vector2 _ballOffsets[2];
    bool _ballOffsetsKnown = false;
    Engine::Vector2 _expectedFinalPosition;
    float _elapsed = 0.0f;
    float _delay = 0.0f;
    float _passQuality = 0.0f;
    bool _willCatch = false;
    bool _willFumble = false;
    bool _caught = false;
    bool _finished = false;
    bool _fromOffload = false;
    bool _refused = false;  // the event was not a pass to catch: nothing is done
    Engine::Ref<RugbyBase::Player> _passer;
};

// ---- [CatchKickTask]

class CatchKickTask : public PlayerTask<CatchKickAction> {
public:
    float AttemptCatchRadiusPerSecond = 6.0f;

    std::string_view ActionName() const override { return "Catch Kick"; }
    void OnStart() override;
    BT::TaskStatus OnUpdate() override;
    bool OnAnimationTrigger() override;

    bool CatchStarted() const { return _catchStarted; }
    // Whether to keep waiting; begins the catch when the ball is reachable in time.
    bool StartTest();

private:
    RugbyBase::Player* Catcher() const { return Player.Value().Get(); }

    Engine::Ref<RugbyBase::Ball> _ball;
    bool _catchStarted = false;
    float _catchDuration = 0.0f;

public:
    ENGINE_FIELDS_AFTER(CatchKickTask, PlayerTask<CatchKickAction>, AttemptCatchRadiusPerSecond)
};

// ---- [Registration]

void RegisterCatching(BT::TaskRegistry& registry = BT::TaskRegistry::Global());

}  // namespace RugbyBase::PlayerBehavior
