/*
 * Turns what the touch controls report into task results and shared variables, once per tick. The
 * tasks that use the controls go through ControlsOf and treat a missing link as no input:
 * conditions fail, while actions succeed, so a sequence carries on without controls. Swipes pass
 * through ControlsSwipeHelper, which judges them and converts them to angles and forces; the tasks
 * choose the helper by kick type and supply the camera, match and heading. RegisterControlTasks
 * ties the classes to the names that tree text uses.
 */
#include "controls/ControlTasks.h"

#include <cfloat>

#include "controls/AimlineTasks.h"
#include "controls/ControlsSwipeHelper.h"
#include "controls/GameControls.h"
#include "match/Director.h"
#include "match/Match.h"
#include "players/Player.h"
#include "players/PlayerPossession.h"
#include "players/Team.h"
#include "render/Camera.h"

namespace RugbyBase {

using VarnelGameControls::GameControls;

// Gives null if the match, its director or the controls are unset, or if the object held is not a
// GameControls. A non-null result therefore also proves that the match is there, which
// IsSwipeValidKick relies on.
VarnelGameControls::GameControls* ControlsOf(const SharedMatch& match) {
    const RugbyBase::Match* const m = match.Value().Get();
    if (m == nullptr) return nullptr;
    const RugbyBase::Director* const director = m->Director.Get();
    if (director == nullptr) return nullptr;
    return dynamic_cast<GameControls*>(director->GameControls.Get());
}

namespace {

// ReadJoypad has a member called Result, which hides this function inside that class.
BT::TaskStatus Result(const bool success) { return success ? BT::TaskStatus::Success : BT::TaskStatus::Failure; }

// Without a player or a team the side is taken to head up the pitch, +y.
Engine::Vector2 HeadingOf(const RugbyBase::Player* const player) {
    const Team* const team = player != nullptr ? player->Team.Get() : nullptr;
    return team != nullptr ? team->TeamHeading : Engine::Vector2(0.0f, 1.0f);
}

// Null when there is no director or the active camera is not an Engine::Camera; callers hand that
// null on to the swipe helper.
const Engine::Camera* ActiveCamera(const RugbyBase::Match& match) {
    const RugbyBase::Director* const director = match.Director.Get();
    return director != nullptr ? dynamic_cast<const Engine::Camera*>(director->GetActiveCamera()) : nullptr;
}

}  // namespace

BT::TaskStatus ActionTriggered::OnUpdate() {
    const GameControls* const controls = ControlsOf(Match);
    return Result(controls != nullptr && controls->IsActionTriggered(ActionIdentifier.Value()));
}

BT::TaskStatus HoldActionActive::OnUpdate() {
    const GameControls* const controls = ControlsOf(Match);
    return Result(controls != nullptr && controls->IsHoldActionActive(HoldActionIdentifier.Value()));
}

// There is no dead zone here: any reading other than zero counts as input. Only the sign of the
// length matters, so the squared length is enough.
BT::TaskStatus JoypadHasInput::OnUpdate() {
    const GameControls* const controls = ControlsOf(Match);
    return Result(controls != nullptr && controls->ReadJoypad(JoypadIdentifier.Value()).SqrMagnitude() > 0.0f);
}

// The swipe's Valid flag is checked before its positions or speed are used, since a default
// SwipeEvent holds only zeros.
BT::TaskStatus IsSwipeValidKick::OnUpdate() {
    const GameControls* const controls = ControlsOf(Match);
    if (controls == nullptr) return BT::TaskStatus::Failure;
    const VarnelGameControls::SwipeEvent swipe = controls->GetMostRecetSwipeEvent();
    if (!swipe.Valid) return BT::TaskStatus::Failure;
    switch (Type) {
        case KickType::Running: return Result(ControlsSwipeHelper::IsSwipeValidRunningKick(swipe));
        case KickType::Conversion: {
            // Can be dereferenced without a check, because ControlsOf returned controls and so
            // must have found a match.
            const RugbyBase::Match& match = *Match.Value().Get();
            return Result(ControlsSwipeHelper::IsSwipeValidConversionKick(swipe, ActiveCamera(match), match,
                                                                          HeadingOf(Player.Value().Get())));
        }
    }
    // Reached only if Type holds a value outside the enumeration.
    return BT::TaskStatus::Failure;
}

// Both limits are strict: with PossessionTimeRequired at 2, a duration of exactly 2 still fails
// and 2.1 goes on to the speed check. The duration is read only once the player is known to have
// the ball.
BT::TaskStatus ShouldShowDodgeTutorial::OnUpdate() {
    const RugbyBase::Player* const player = Player.Value().Get();
    if (player == nullptr) return BT::TaskStatus::Failure;
    const PlayerPossession* const possession = player->PlayerPossession.Get();
    if (possession == nullptr || !player->HasPossession()) return BT::TaskStatus::Failure;
    if (!(PossessionTimeRequired < possession->PossessionDuration())) return BT::TaskStatus::Failure;
    return Result(player->CurrentPitchVelocity().Magnitude() > SpeedRequired);
}

BT::TaskStatus ReadJoypad::OnUpdate() {
    const GameControls* const controls = ControlsOf(Match);
    const Engine::Vector2 value = controls != nullptr ? controls->ReadJoypad(JoypadIdentifier.Value()) : Engine::Vector2{};
    // The clamp holds a diagonal such as (1, 1), of length about 1.41, to 1.
    Intensity.SetValue(Engine::Mathf::Clamp01(value.Magnitude()));
    // FLT_TRUE_MIN is the smallest positive float, so this in effect asks for a nonzero stick and
    // keeps a zero vector from replacing the last direction.
    if (Intensity.Value() > FLT_TRUE_MIN) _previousResult = value.Normalized();
    Result.SetValue(_previousResult);
    return BT::TaskStatus::Success;
}

BT::TaskStatus ReadJoypadSprint::OnUpdate() {
    const GameControls* const controls = ControlsOf(Match);
    const bool sprint = controls != nullptr && controls->ReadJoypadSprint(JoypadIdentifier.Value());
    // Written on every tick, so the stored value drops to 0 on the first tick without a sprint.
    StoreResult.SetValue(sprint ? Multiplier.Value() : 0.0f);
    return BT::TaskStatus::Success;
}

// Without controls the angle and force keep their earlier values. With controls but no valid
// swipe, the kick is aimed straight at the goal with the minimum running force.
BT::TaskStatus ReadSwipeAsKick::OnUpdate() {
    const GameControls* const controls = ControlsOf(Match);
    const RugbyBase::Match* const match = Match.Value().Get();
    const RugbyBase::Player* const player = Player.Value().Get();
    if (controls == nullptr || match == nullptr) return BT::TaskStatus::Success;
    const Engine::Vector2 heading = HeadingOf(player);
    const VarnelGameControls::SwipeEvent swipe = controls->GetMostRecetSwipeEvent();
    if (!swipe.Valid) {
        KickAngle.SetValue(ControlsSwipeHelper::GetAngleToGoal(*match, heading));
        KickForce.SetValue(kMinimumRunningKickForce);
        return BT::TaskStatus::Success;
    }
    const Engine::Camera* const camera = ActiveCamera(*match);
    // With no player the maximum falls back to the running minimum, 10.
    const float maximum = player != nullptr ? player->GetMaximumKickSpeed() : kMinimumRunningKickForce;
    if (Type == KickType::Running) {
        KickAngle.SetValue(ControlsSwipeHelper::GetRunningKickAngleFromSwipe(swipe, camera));
        KickForce.SetValue(ControlsSwipeHelper::GetKickForceFromSpeed(swipe.Speed, maximum, kMinimumRunningKickForce));
    } else {
        // The conversion angle also depends on the match and the side's heading; the running one
        // comes from the swipe and camera alone.
        KickAngle.SetValue(ControlsSwipeHelper::GetConversionKickAngleFromSwipe(swipe, camera, *match, heading));
        KickForce.SetValue(ControlsSwipeHelper::GetKickForceFromSpeed(swipe.Speed, maximum, kMinimumConversionKickForce));
    }
    return BT::TaskStatus::Success;
}

// Missing controls are replaced by a default, invalid swipe, so both cases write 0 and an earlier
// push does not linger.
BT::TaskStatus ReadSwipeAsScrumPush::OnUpdate() {
    const GameControls* const controls = ControlsOf(Match);
    const VarnelGameControls::SwipeEvent swipe =
        controls != nullptr ? controls->GetMostRecetSwipeEvent() : VarnelGameControls::SwipeEvent{};
    PushAmount.SetValue(swipe.Valid ? ControlsSwipeHelper::GetScrumPushForceFromSwipe(swipe) : 0.0f);
    return BT::TaskStatus::Success;
}

// Succeeds whether or not there were controls to tell, as do the tasks below that switch panels
// and joypads, so none of them can halt a sequence.
BT::TaskStatus SendTutorialTrigger::OnUpdate() {
    if (GameControls* const controls = ControlsOf(Match)) controls->RecieveTutorialTriggerEvent(TriggerName.Value());
    return BT::TaskStatus::Success;
}

BT::TaskStatus EnableActionsPanel::OnUpdate() {
    if (GameControls* const controls = ControlsOf(Match)) controls->EnableButtonPanel(PanelIdentifier.Value());
    return BT::TaskStatus::Success;
}

BT::TaskStatus EnableJoypad::OnUpdate() {
    if (GameControls* const controls = ControlsOf(Match)) controls->EnableJoypad(JoypadIdentifier.Value());
    return BT::TaskStatus::Success;
}

BT::TaskStatus EnsureJoypadVisible::OnUpdate() {
    if (GameControls* const controls = ControlsOf(Match)) controls->EnsureJoypadFullyVisible(JoypadIdentifier.Value());
    return BT::TaskStatus::Success;
}

BT::TaskStatus DisableAllActionsPanels::OnUpdate() {
    if (GameControls* const controls = ControlsOf(Match)) controls->DisableAllButtonPanels();
    return BT::TaskStatus::Success;
}

BT::TaskStatus DisableAllJoypads::OnUpdate() {
    if (GameControls* const controls = ControlsOf(Match)) controls->DisableAllJoypads();
    return BT::TaskStatus::Success;
}

// Must run on a registry before tree text naming these tasks is loaded with it. The names are the
// ones saved in that text, so changing one breaks the trees that use it.
void RegisterControlTasks(BT::TaskRegistry& r) {
    r.RegisterEnum<IsSwipeValidKick::KickType>(
        "RugbyBase.IsSwipeValidKick.KickType",
        {{"Conversion", IsSwipeValidKick::KickType::Conversion}, {"Running", IsSwipeValidKick::KickType::Running}});
    // This KickType is a separate C++ type from the one above, though its names and values match,
    // so it needs its own entry.
    r.RegisterEnum<ReadSwipeAsKick::KickType>(
        "RugbyBase.ReadSwipeAsKick.KickType",
        {{"Conversion", ReadSwipeAsKick::KickType::Conversion}, {"Running", ReadSwipeAsKick::KickType::Running}});
    r.Register<ActionTriggered>("RugbyBase.ActionTriggered");
    r.Register<HoldActionActive>("RugbyBase.HoldActionActive");
    r.Register<JoypadHasInput>("RugbyBase.JoypadHasInput");
    r.Register<IsTouchScreenDevice>("RugbyBase.IsTouchScreenDevice");
    r.Register<IsSwipeValidKick>("RugbyBase.IsSwipeValidKick");
    r.Register<ShouldShowDodgeTutorial>("RugbyBase.ShouldShowDodgeTutorial");
    r.Register<ReadJoypad>("RugbyBase.ReadJoypad");
    r.Register<ReadJoypadSprint>("RugbyBase.ReadJoypadSprint");
    r.Register<ReadSwipeAsKick>("RugbyBase.ReadSwipeAsKick");
    r.Register<ReadSwipeAsScrumPush>("RugbyBase.ReadSwipeAsScrumPush");
    r.Register<SendTutorialTrigger>("RugbyBase.SendTutorialTrigger");
    r.Register<EnableActionsPanel>("RugbyBase.EnableActionsPanel");
    r.Register<EnableJoypad>("RugbyBase.EnableJoypad");
    r.Register<EnsureJoypadVisible>("RugbyBase.EnsureJoypadVisible");
    r.Register<DisableAllActionsPanels>("RugbyBase.DisableAllActionsPanels");
    r.Register<DisableAllJoypads>("RugbyBase.DisableAllJoypads");
    // Passes on the same registry, so one call makes both groups of tasks available.
    MatchBehavior::RegisterAimlineTasks(r);
}

}  // namespace RugbyBase
