/*
 * Replaces a player in tests of actions: setters write public fields that a test can read back,
 * and getters return fields that a test can set beforehand. Nothing here moves, turns or animates
 * by itself, so a test sees just what the action did.
 */
#pragma once
// Test double of IActingPlayer for the action and animator-manager tests: a component
// whose motion, AI and body are plain fields.
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "players/ActingPlayer.h"
#include "players/PlayerAnimatorManager.h"
#include "players/PlayerLimits.h"

namespace RugbyBase {

class ActingPlayerFake : public Engine::Component, public IActingPlayer {
public:
    // There is no real player behind the fake, so code under test has to cope with null here.
    Player* AsPlayer() override { return nullptr; }
    PlayerAnimatorManager* AnimatorManager() const override { return GetComponent<PlayerAnimatorManager>(); }
    void SetRootMotion(const ActionRootMotion mode) override { rootMotion = mode; }
    void SetSkipNavigationUpdate(const bool skip) override { skipNavigationUpdate = skip; }
    void SetMaintainCurrentFacing(const bool maintain) override { maintainCurrentFacing = maintain; }
    // A count, not a flag, so a test can tell one call from two.
    void EnableTurn() override { ++turnsEnabled; }
    Engine::Vector2 CurrentVelocity() const override { return velocity; }
    Engine::Vector2 CurrentPitchVelocity() const override { return pitchVelocity; }
    // Derived from the world forward, x and z becoming pitch x and y, so setting forward changes
    // both readings.
    Engine::Vector2 CurrentFacing() const override { return {forward.x, forward.z}; }
    bool IsDowned() const override { return downed; }
    void SetIsDowned(const bool value) override { downed = value; }
    Engine::Vector2 PitchPosition() const override { return pitchPosition; }
    Engine::Vector3 Forward() const override { return forward; }
    // Built from pitchPosition and not from the transform: (3, 7) gives (3, 0, 7), and moving the
    // transform has no effect.
    Engine::Vector3 Position() const override { return {pitchPosition.x, 0.0f, pitchPosition.y}; }
    bool HasPossession() const override { return possession; }
    const PlayerLimits& Limits() const override { return limits; }
    uint8_t CurrentTackleSkill() const override { return tackleSkill; }
    uint8_t CurrentTechnique() const override { return technique; }

    ActionRootMotion rootMotion = ActionRootMotion::InheritFromVelocity;
    bool skipNavigationUpdate = false;
    bool maintainCurrentFacing = false;
    int turnsEnabled = 0;
    Engine::Vector2 velocity;
    Engine::Vector2 pitchVelocity;
    Engine::Vector3 forward{0.0f, 0.0f, 1.0f};
    bool downed = false;
    Engine::Vector2 pitchPosition;
    bool possession = false;
    PlayerLimits limits;
    uint8_t tackleSkill = 50;
    uint8_t technique = 50;
};

}  // namespace RugbyBase
