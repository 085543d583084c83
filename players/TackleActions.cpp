/*
 * Rates standing grabs and dives, and sets the blend axes as tackle actions begin. Both tackler
 * actions pass their own ranges, heading window and contact time to TackleQuality::Compute, which
 * multiplies distance, heading and dodge terms; the ability methods then scale that by the
 * tackler's attributes. OnEnable has to run before a look-ahead rating, because it fetches the
 * contact time, which is 0 until then. The BeginAction overrides write ActionX and ActionY first
 * and call the base last, so the motion starts with the new axes.
 */
#include "players/TackleActions.h"

#include <cmath>
#include <cstddef>
#include <limits>

#include "engine/Log.h"
#include "engine/Mathf.h"
#include "utilities/MathfExtensions.h"
#include "players/PlayerActions.h"
#include "players/PlayerAnimatorManager.h"
#include "players/PlayerLimits.h"

namespace RugbyBase {

using Engine::Vector2;
using Engine::Vector3;
using Engine::Mathf::InverseLerp;

namespace {

// Distinct from 0, which is a legal target with a hopeless tackle. It ranks below any finite
// quality and stays negative infinity when multiplied by a positive ability factor.
constexpr float kNotTackleable = -std::numeric_limits<float>::infinity();
// Cosine between facing and target at which heading quality reaches 1: 0.5 is 60 degrees off line,
// the dive's 0.7 about 46, so a dive must be aimed straighter. At 70 degrees (cosine 0.34) the
// grab's heading term is 0.68 and the dive's 0.49.
constexpr float kGrabHeadingWindow = 0.5f;
constexpr float kDiveHeadingWindow = 0.7f;

// The condition-scaled attributes, as the limit operations read them.
struct ActingAttributes {
    // Held by reference, so an instance must not outlive the player; here each is built for a
    // single call.
    const IActingPlayer& player;
    uint8_t CurrentTackleSkill() const { return player.CurrentTackleSkill(); }
    uint8_t CurrentTechnique() const { return player.CurrentTechnique(); }
};

// Pitch y is world z. Height is dropped without rescaling, so a tilted unit vector comes out
// shorter than 1.
Vector2 OnPitch(const Vector3& v) { return {v.x, v.z}; }

// Counter-clockwise by degrees, x toward y.
Vector2 Rotated(const Vector2& v, const float degrees) {
    const float r = degrees * Engine::Mathf::Deg2Rad;
    const float c = std::cos(r);
    const float s = std::sin(r);
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}

// Multiplier for a dodging target, 1 when he is not dodging. The factor comes from the target's
// own limits and attributes, not the tackler's. With a factor of 0.15, a dodge straight at the
// tackler gives 0.85, one square across him 0.925 and one along his facing 1.
float DodgeScalar(const Vector2& tacklerForward, const IActingPlayer& target, const bool standing) {
    const PlayerAnimatorManager* const manager = target.AnimatorManager();
    if (manager == nullptr || !manager->IsActingSpecific("Dodge")) return 1.0f;
    const DodgeAction* const dodge = manager->GetAction<DodgeAction>("Dodge");
    // Right turns the facing 45 degrees counter-clockwise, toward his left. A missing dodge action
    // is handled as the other direction.
    const bool right = dodge != nullptr && dodge->DodgeDirection == DodgeAction::Direction::Right;
    const Vector2 d = Rotated(target.CurrentFacing(), right ? 45.0f : -45.0f);
    const ActingAttributes attributes{target};
    const float factor = standing ? target.Limits().StandingTackling.GetDodgeDirectionFactor(attributes)
                                  : target.Limits().DiveTackling.GetDodgeDirectionFactor(attributes);
    // A dodge toward the tackler costs the full factor; one along his facing nothing.
    return 1.0f - InverseLerp(-1.0f, 1.0f, Vector2::Dot(tacklerForward, -d)) * factor;
}

// A target without an animator manager still counts as tackleable, since no touchdown can be seen
// in progress.
bool Tackleable(const IActingPlayer* target) {
    if (target == nullptr || !target->HasPossession()) return false;
    const PlayerAnimatorManager* const manager = target->AnimatorManager();
    return manager == nullptr ||
           (!manager->IsActingSpecific("Touchdown") && !manager->IsActingSpecific("Breakdown Touchdown"));
}

}  // namespace

float TackleQuality::Compute(const IActingPlayer& tackler, const IActingPlayer* const target, const bool calculateImmediate,
                             const Tuning& tuning) {
    // Must come first: it also rejects null, and the target is dereferenced from here on.
    if (!Tackleable(target)) return kNotTackleable;
    const Vector2 forward = OnPitch(tackler.Forward());
    const float s = DodgeScalar(forward, *target, tuning.standing);
    const Vector2 offset = target->PitchPosition() - tackler.PitchPosition();
    const float distance = offset.Magnitude();
    float distanceQuality = 0.0f;
    float headingQuality = 0.0f;
    // Inside the perfect range the look-ahead is skipped even when asked for, and the present
    // positions are rated instead.
    if (!calculateImmediate && distance >= tuning.perfectRange) {
        // Look ahead to the moment of contact.
        const float speed = tackler.CurrentVelocity().Magnitude();
        Vector2 pursuit;
        float meetTime = 0.0f;
        MathfExtensions::GetMovingIntersectionPoint(target->PitchPosition(), target->CurrentPitchVelocity(),
                                                    tackler.PitchPosition(), speed, pursuit, meetTime);
        // Seconds left between contact and the meeting, turned into metres by the closing speed. A
        // still target 3 m ahead of a 5 m/s tackler is met at 0.6 s; with contact at 0.3 s that
        // leaves 1.5 m, the maximum range, so quality 0. From 2 m it leaves 0.5 m, inside the
        // perfect range, so 1. A meeting before contact keeps both terms at 0.
        const float early = meetTime - tuning.contactTime;
        if (early >= 0.0f) {  // false for NaN: no meeting
            const float closing = (target->CurrentPitchVelocity() - tackler.CurrentPitchVelocity()).Magnitude();
            distanceQuality = InverseLerp(tuning.maximumRange, tuning.perfectRange, early * closing);
            headingQuality =
                InverseLerp(0.0f, tuning.headingWindow, Vector2::Dot(pursuit.Normalized(), forward.Normalized()));
        }
    } else {
        // The bounds run downward, so the maximum range maps to 0 and the perfect range to 1: with
        // 0.8 and 1.5 m, a distance of 1.15 m gives 0.5.
        distanceQuality = InverseLerp(tuning.maximumRange, tuning.perfectRange, distance);
        // A target anywhere in front gets full heading quality once distance quality is over 0.5.
        // At 1.2 m and 70 degrees distance quality is 0.43, so the window applies: 0.68 * 0.43 is
        // about 0.29 for a grab. A cosine rounded just above 1 falls to InverseLerp, which clamps
        // it to 1.
        const float h = Vector2::Dot(offset.Normalized(), forward.Normalized());
        headingQuality = h >= 0.0f && h <= 1.0f && distanceQuality > 0.5f ? 1.0f
                                                                          : InverseLerp(0.0f, tuning.headingWindow, h);
    }
    return s * headingQuality * distanceQuality;
}

// ---- [Standing grab]

void StandingTackleGrabAction::OnEnable() { _collisionTime = TriggerTimeOrZero("Standing Tackle Front Grab"); }

float StandingTackleGrabAction::GetGrabQuality(const IActingPlayer* const targetPlayer,
                                               const bool calculateImmediate) const {
    const IActingPlayer* const tackler = ActingPlayer();
    if (tackler == nullptr) return kNotTackleable;
    const StandingTackleLimits& limits = tackler->Limits().StandingTackling;
    return TackleQuality::Compute(*tackler, targetPlayer, calculateImmediate,
                                  {limits.MaximumPerfectGrabRange, limits.MaximumGrabRange, kGrabHeadingWindow,
                                   _collisionTime, true});
}

float StandingTackleGrabAction::GetGrabAbility(const IActingPlayer* const targetPlayer,
                                               const bool calculateImmediate) const {
    const IActingPlayer* const tackler = ActingPlayer();
    if (tackler == nullptr) return kNotTackleable;
    return GetGrabQuality(targetPlayer, calculateImmediate) *
           tackler->Limits().StandingTackling.GetAbilityFactor(ActingAttributes{*tackler});
}

void StandingTackleGrabAction::BeginAction() {
    const IActingPlayer* const target = TargetPlayer.Get();
    const IActingPlayer* const tackler = ActingPlayer();
    // Without a target the axes keep their previous values.
    if (target != nullptr && tackler != nullptr) {
        // ActionY is the cosine between the carrier's facing and the direction to the tackler: 1
        // for a grab from the front, -1 from behind.
        ActionX = 0.0f;
        ActionY = Vector3::Dot(target->Forward(), (tackler->Position() - target->Position()).Normalized());
    }
    PlayerAction::BeginAction();
}

// ---- [Dive]

void DiveTackleAction::OnEnable() { _collisionTime = TriggerTimeOrZero("Dive Tackle Pre"); }

float DiveTackleAction::GetTackleQuality(const IActingPlayer* const targetPlayer, const bool calculateImmediate,
                                         const bool displayLogs) const {
    const IActingPlayer* const tackler = ActingPlayer();
    if (tackler == nullptr) return kNotTackleable;
    const DiveTackleLimits& limits = tackler->Limits().DiveTackling;
    const float quality = TackleQuality::Compute(
        *tackler, targetPlayer, calculateImmediate,
        {limits.MaximumPerfectRange, limits.MaximumRange, kDiveHeadingWindow, _collisionTime, false});
    // Logging leaves the result alone; GetTackleAbility uses the default and stays silent.
    if (displayLogs) Engine::Log::InfoFormat("Dive tackle quality: {0}", quality);
    return quality;
}

float DiveTackleAction::GetTackleAbility(const IActingPlayer* const targetPlayer, const bool calculateImmediate) const {
    const IActingPlayer* const tackler = ActingPlayer();
    if (tackler == nullptr) return kNotTackleable;
    return GetTackleQuality(targetPlayer, calculateImmediate) *
           tackler->Limits().DiveTackling.GetAbilityFactor(ActingAttributes{*tackler});
}

// ---- [The tackled player]

void StandingTackledGrabbedAction::Initialise(IActingPlayer* const player, Engine::Animation::Animator* const animator) {
    PlayerAction::Initialise(player, animator);
    if (player == nullptr) return;
    const int32_t grabbers = player->Limits().StandingTackling.ImmediateDownPlayerCount;
    // The check guards the cast: a negative count would become a huge size and make reserve throw.
    if (grabbers > 0) GrabbingPlayers.reserve(static_cast<std::size_t>(grabbers));
}

// Mirrors the tackler's formula from the carrier's side, so with the same pair both animators get
// the same ActionY. GrabbingPlayers must be filled before this runs, otherwise the axes keep their
// old values.
void StandingTackledGrabbedAction::BeginAction() {
    const IActingPlayer* const self = ActingPlayer();
    const IActingPlayer* const grabber = GrabbingPlayers.empty() ? nullptr : GrabbingPlayers.front().Get();
    if (self != nullptr && grabber != nullptr) {
        ActionX = 0.0f;
        ActionY = Vector3::Dot(self->Forward(), (grabber->Position() - self->Position()).Normalized());
    }
    PlayerAction::BeginAction();
}

void DiveTackledAction::BeginAction() {
    if (const IActingPlayer* const self = ActingPlayer()) {
        // Only the direction of travel matters, not the speed: a velocity of (3, 4) gives axes 0.6
        // and 0.8.
        const Vector2 axes = self->CurrentVelocity().Normalized();
        ActionX = axes.x;
        ActionY = axes.y;
    }
    PlayerAction::BeginAction();
}

}  // namespace RugbyBase
