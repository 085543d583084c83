#pragma once
// The tackle actions: the tackler's standing grab and dive, and the ball carrier's
// answers (being grabbed, being brought down by a dive). The two tackler actions also
// rate a tackle begun now, or at the coming moment of contact: the tackle quality, 0 to
// 1, or negative infinity when the target cannot be tackled at all.
#include <cstdint>
#include <vector>

#include "match/MatchParticipants.h"
#include "players/PlayerAction.h"

namespace RugbyBase {

class StandingTackleGrabAction : public PlayerAction {
public:
    // The ball carrier.
    InterfaceRef<IActingPlayer> TargetPlayer;

    float GetGrabQuality(const IActingPlayer* targetPlayer, bool calculateImmediate) const;
    // The quality times the tackler's standing-tackle ability factor.
    float GetGrabAbility(const IActingPlayer* targetPlayer, bool calculateImmediate) const;

    void OnEnable() override;
    void BeginAction() override;
    float CollisionTime() const { return _collisionTime; }

private:
    float _collisionTime = 0.0f;
};

class DiveTackleAction : public PlayerAction {
public:
    // displayLogs only adds diagnostic lines.
    float GetTackleQuality(const IActingPlayer* targetPlayer, bool calculateImmediate, bool displayLogs = false) const;
    // The quality times the tackler's dive-tackle ability factor.
    float GetTackleAbility(const IActingPlayer* targetPlayer, bool calculateImmediate) const;

    void OnEnable() override;
    float CollisionTime() const { return _collisionTime; }

private:
    float _collisionTime = 0.0f;
};

class StandingTackledGrabbedAction : public PlayerAction {
public:
    // Filled by the struggle task; the first one sets the blend.
    std::vector<InterfaceRef<IActingPlayer>> GrabbingPlayers;

    // Makes room for every grabber a struggle can hold (it ends at the limits' immediate-down
    // count), so a player's first tackle in play grows no list.
    void Initialise(IActingPlayer* player, Engine::Animation::Animator* animator) override;
    void BeginAction() override;
};

class DiveTackledAction : public PlayerAction {
public:
    void BeginAction() override;
};

// The procedure both tackler actions share.
struct TackleQuality {
    struct Tuning {
        float perfectRange = 0.0f;
        float maximumRange = 0.0f;
        float headingWindow = 0.0f;  // W
        float contactTime = 0.0f;    // seconds from the start of the action to contact
        bool standing = true;        // whose dodge factor applies
    };
    static float Compute(const IActingPlayer& tackler, const IActingPlayer* target, bool calculateImmediate,
                         const Tuning& tuning);
};

}  // namespace RugbyBase
