/*
 * Carries out the presentation tree's leaf tasks and binds the names used in tree data to their
 * classes and fields. The camera and drone tasks find the presentation director in their bound
 * variable and end in its SetActiveCamera, always with a forced reset except in the replay switch,
 * which reads that from a variable. The replay tasks talk to the match director instead. No task
 * here returns Running: a drone task reports success once the move is started, so a tree that must
 * wait for the move to end has to do so itself.
 */
#include "presentation/PresentationTasks.h"

#include <limits>
#include <utility>

#include "engine/GameObject.h"
#include "match/Director.h"
#include "match/DirectorBehaviorTasks.h"
#include "match/MatchBehaviorDirectorConditions.h"
#include "match/Match.h"
#include "players/Team.h"
#include "presentation/CeremonyGeometry.h"
#include "render/Camera.h"

namespace RugbyBase {

namespace {

using BT::TaskStatus;

// Null when the variable is empty or the match has no director; the replay tasks then do nothing,
// or count as not replaying.
Director* DirectorOf(const MatchBehavior::SharedMatch& match) {
    const Match* const m = match.Value().Get();
    return m ? m->Director.Get() : nullptr;
}

// A drone can be found only through a non-null director, so callers that have checked the drone
// may use the director without a test of its own.
CameraDrone* DroneOf(const PresentationDirector* const director, const CameraType slot) {
    const Engine::Camera* const camera = director ? director->GetCamera(slot) : nullptr;
    return camera ? camera->GetComponent<CameraDrone>() : nullptr;
}

}  // namespace

// ---- [Camera tasks]

TaskStatus SwitchToCamera::OnUpdate() {
    // Succeeds even when the director is unbound or the slot is empty, so a sequence carries on
    // with the view it had.
    if (PresentationDirector* const director = GetDirector()) director->SetActiveCamera(CameraToSwitchTo, true);
    return TaskStatus::Success;
}

// The options pointer is still null if the variable is unbound or the presentation director has
// not run its Start; OnUpdate asks again in that case.
void SwitchToGameplayCamera::OnAwake() {
    const PresentationDirector* const director = GetDirector();
    _gameplayOptions = director ? director->GetGameplayOptions() : nullptr;
}

TaskStatus SwitchToGameplayCamera::OnUpdate() {
    PresentationDirector* const director = GetDirector();
    if (!_gameplayOptions && director) _gameplayOptions = director->GetGameplayOptions();
    // The type is read from the options at each run, so a changed option counts from the next
    // switch. Without options the follow-behind camera is used.
    const CameraType type = _gameplayOptions ? _gameplayOptions->GameplayCameraType : CameraType::GameplayFollowBehind;
    if (director) director->SetActiveCamera(type, true);
    return TaskStatus::Success;
}

void SwitchToReplayCamera::OnAwake() { CollectReplayCameras(); }

// Keeps the cameras that can measure their distance to the target, in list order. The others stay
// out of the automatic choice, yet can still be picked by hand or as the fallback.
void SwitchToReplayCamera::CollectReplayCameras() {
    _replayCameras.clear();
    const PresentationDirector* const director = GetDirector();
    // Set even when no camera qualifies, so an empty result is not searched for again at each run.
    _collected = director != nullptr;
    if (!director) return;
    for (const CameraType type : CamerasToSwitchTo) {
        const Engine::Camera* const camera = director->GetCamera(type);
        IReplayCamera* const replay = camera ? camera->GetComponent<IReplayCamera>() : nullptr;
        if (replay) _replayCameras.emplace_back(type, replay);
    }
}

TaskStatus SwitchToReplayCamera::OnUpdate() {
    PresentationDirector* const director = GetDirector();
    // An empty list has no camera to pick.
    if (!director || CamerasToSwitchTo.empty()) return TaskStatus::Success;
    if (!_collected) CollectReplayCameras();
    if (ManualSelect.Value()) {
        const int32_t count = static_cast<int32_t>(CamerasToSwitchTo.size());
        // The index counts places in CamerasToSwitchTo, not in the collected cameras. With four
        // cameras, 4 becomes 0 and so does -1, which does not wrap to the last one. The corrected
        // value is written back to the variable, so a counter stepped past the end starts over.
        if (ManualCameraIndex.Value() >= count || ManualCameraIndex.Value() < 0) ManualCameraIndex.SetValue(0);
        director->SetActiveCamera(CamerasToSwitchTo[static_cast<size_t>(ManualCameraIndex.Value())], ForceReset.Value());
        return TaskStatus::Success;
    }
    // The first listed camera wins when none of them can report a distance.
    CameraType best = CamerasToSwitchTo.front();
    float bestDistance = std::numeric_limits<float>::infinity();
    for (const auto& [type, camera] : _replayCameras) {
        const IReplayCamera* const replay = camera.Get();
        // A camera may have gone since the list was collected; its empty reference is passed over.
        if (!replay) continue;
        const float distance = replay->SquareMagnitudeToTarget();
        // Squared distances order the same way as distances, so no root is needed. The strict
        // comparison keeps the earlier camera on a tie: 900, 400, 400 picks the second.
        if (bestDistance > distance) {
            bestDistance = distance;
            best = type;
        }
    }
    director->SetActiveCamera(best, ForceReset.Value());
    return TaskStatus::Success;
}

// ---- [Replay tasks]

TaskStatus StartReplay::OnUpdate() {
    // Limits the call to one per activation of the task, since OnStart and OnEnd clear the flag.
    // It is set before the director is looked up, so a missing director is not retried within the
    // same activation.
    if (!_started) {
        _started = true;
        if (Director* const director = DirectorOf(Match)) director->StartReplay();
    }
    return TaskStatus::Success;
}

TaskStatus EndReplay::OnUpdate() {
    // Unlike StartReplay this keeps no flag, so each run of the task calls the director.
    if (Director* const director = DirectorOf(Match)) director->EndReplay();
    return TaskStatus::Success;
}

TaskStatus CompareReplayPlaying::OnUpdate() {
    const Director* const director = DirectorOf(Match);
    // A missing director counts as not playing: the task then succeeds if Compare is false and
    // fails if it is true.
    const bool playing = director && director->HighLevelState() == DirectorState::HighLevelState::Replay;
    return playing == Compare.Value() ? TaskStatus::Success : TaskStatus::Failure;
}

TaskStatus CompareReplayRestart::OnUpdate() {
    const PresentationDirector* const presentation = PresentationDirectorInstance.Value().Get();
    // Reaches the match director through the presentation director, since this task has no match
    // variable. A missing link reads as no restart.
    const Director* const director = presentation ? presentation->Object.Get() : nullptr;
    const bool restart = director && director->ReplayRestart();
    return restart == Compare.Value() ? TaskStatus::Success : TaskStatus::Failure;
}

// ---- [Drone tasks]

namespace {

// A name the list does not hold still shows the camera, which keeps its last pose.
TaskStatus PlayNamed(PresentationDirector* const director, const CameraType slot, const std::string& name) {
    CameraDrone* const drone = DroneOf(director, slot);
    if (!drone) return TaskStatus::Failure;
    drone->PlayPredefinedMovement(name);
    // The forced reset lets a move be replayed on the camera already shown.
    director->SetActiveCamera(slot, true);
    return TaskStatus::Success;
}

}  // namespace

// The Tunnel slot holds the tunnel's own camera when the scene has one, so it is that camera which
// needs the CameraDrone component.
TaskStatus TunnelCameraPredefinedMovement::OnUpdate() { return PlayNamed(GetDirector(), CameraType::Tunnel, MovementName); }

TaskStatus DroneCameraPredefinedMovement::OnUpdate() {
    return PlayNamed(GetDirector(), CameraType::DroneCamera, MovementName);
}

TaskStatus DroneCameraMovement::OnUpdate() {
    PresentationDirector* const director = GetDirector();
    CameraDrone* const drone = DroneOf(director, CameraType::DroneCamera);
    if (!drone) return TaskStatus::Failure;
    // The move is written out in the task's own data, so no name is looked up.
    drone->PlayImmediateMovement(CameraMovement);
    director->SetActiveCamera(CameraType::DroneCamera, true);
    return TaskStatus::Success;
}

TaskStatus DroneCameraShowAnthem::OnUpdate() {
    PresentationDirector* const director = GetDirector();
    CameraDrone* const drone = DroneOf(director, CameraType::DroneCamera);
    if (!drone) return TaskStatus::Failure;
    const Director* const matchDirector = director->Object.Get();
    const NationalAnthemController* const anthem = matchDirector ? matchDirector->GetAnthemController() : nullptr;
    // All lookups come before the drone is touched, so a failure leaves both its movement and the
    // shown camera as they were.
    if (!anthem) return TaskStatus::Failure;
    CameraMovementData sweep;
    sweep.StartPosition = anthem->GetAnthemCameraStartPosition(CameraDistance.Value(), CameraHeight.Value());
    sweep.EndingPosition = anthem->GetAnthemCameraEndPosition(CameraDistance.Value(), CameraHeight.Value());
    // The sweep starts on the home side's line, whose anthem and caption come first: the start
    // point stands at the end of the line of the side heading -1, so a home side heading +1
    // sweeps the other way.
    const Match* const match = matchDirector->Match.Get();
    // Without a match or a home team the two points stay as the controller gave them.
    if (match != nullptr && match->HomeTeam && match->HomeTeam->GetTeamHeading().y > 0.0f) {
        std::swap(sweep.StartPosition, sweep.EndingPosition);
    }
    // The same rotation at both ends makes the camera slide along the line without turning.
    sweep.StartRotation = sweep.EndingRotation = anthem->GetAnthemCameraRotation();
    sweep.MovementTime = MovementTime.Value();
    sweep.PositionEase = sweep.RotationEase = CameraDrone::EaseType::Quadratic;
    drone->PlayImmediateMovement(sweep);
    director->SetActiveCamera(CameraType::DroneCamera, true);
    return TaskStatus::Success;
}

// ---- [Registration]

void RegisterPresentationBehavior(BT::TaskRegistry& registry) {
    // The director and match vocabularies are registered from here too, so one call prepares the
    // registry for a presentation tree.
    DirectorBehavior::RegisterDirectorBehavior(registry);
    MatchBehavior::RegisterDirectorConditions<Engine::Ref<PresentationDirector>>(registry);
    using C = CameraType;
    // Tree data names cameras by these strings, so renaming one breaks the trees that use it. The
    // list has 21 entries, as many as kCameraTypeCount; a new camera type needs its entry here.
    registry.RegisterEnum<C>(
        "RugbyBase.CameraType",
        {{"MainScene", C::MainScene}, {"GameplayFollowBehind", C::GameplayFollowBehind},
         {"GameplayFollowSideOn", C::GameplayFollowSideOn}, {"Tunnel", C::Tunnel}, {"SideLineLeft", C::SideLineLeft},
         {"SideLineRight", C::SideLineRight}, {"GoalFixedLeft", C::GoalFixedLeft}, {"GoalFixedRight", C::GoalFixedRight},
         {"SideLineMiddleLeft", C::SideLineMiddleLeft}, {"SideLineMiddleRight", C::SideLineMiddleRight},
         {"CornerLeftBack", C::CornerLeftBack}, {"CornerRightBack", C::CornerRightBack},
         {"CornerLeftFront", C::CornerLeftFront}, {"CornerRightFront", C::CornerRightFront},
         {"TrylineLeftBack", C::TrylineLeftBack}, {"TrylineRightBack", C::TrylineRightBack},
         {"TrylineLeftFront", C::TrylineLeftFront}, {"TrylineRightFront", C::TrylineRightFront}, {"Wire", C::Wire},
         {"DroneCamera", C::DroneCamera}, {"Conversion", C::Conversion}});
    using E = CameraDrone::EaseType;
    registry.RegisterEnum<E>("RugbyBase.CameraDrone.EaseType", {{"Linear", E::Linear},
                                                                {"Quadratic", E::Quadratic},
                                                                {"Cubic", E::Cubic},
                                                                {"AnimationCurve", E::AnimationCurve}});
    registry.RegisterVariableType<Engine::Ref<PresentationDirector>>("RugbyBase.SharedPresentationDirector");
    // Describes the movement as a nested record, which DroneCameraMovement needs for its
    // CameraMovement field.
    registry.RegisterRecord<CameraMovementData>("RugbyBase.CameraMovementData")
        .Field("MovementName", &CameraMovementData::MovementName)
        .Field("StartPosition", &CameraMovementData::StartPosition)
        .Field("EndingPosition", &CameraMovementData::EndingPosition)
        .Field("PositionEase", &CameraMovementData::PositionEase)
        .Field("StartRotation", &CameraMovementData::StartRotation)
        .Field("EndingRotation", &CameraMovementData::EndingRotation)
        .Field("RotationEase", &CameraMovementData::RotationEase)
        .Field("ApplyHandheldSway", &CameraMovementData::ApplyHandheldSway)
        .Field("MovementTime", &CameraMovementData::MovementTime);

    const std::string ns = "RugbyBase.";
    // The member belongs to the PresentationTask base, so this one pointer serves all the tasks
    // derived from it.
    constexpr auto kDirector = &PresentationTask::PresentationDirectorInstance;
    registry.Register<SwitchToCamera>(ns + "SwitchToCamera")
        .Field("PresentationDirectorInstance", kDirector)
        .Field("CameraToSwitchTo", &SwitchToCamera::CameraToSwitchTo);
    registry.Register<SwitchToGameplayCamera>(ns + "SwitchToGameplayCamera").Field("PresentationDirectorInstance", kDirector);
    registry.Register<SwitchToReplayCamera>(ns + "SwitchToReplayCamera")
        .Field("PresentationDirectorInstance", kDirector)
        .Field("CamerasToSwitchTo", &SwitchToReplayCamera::CamerasToSwitchTo)
        .Field("ForceReset", &SwitchToReplayCamera::ForceReset)
        .Field("ManualSelect", &SwitchToReplayCamera::ManualSelect)
        .Field("ManualCameraIndex", &SwitchToReplayCamera::ManualCameraIndex);
    // The next four tasks list no fields here because their classes declare them with the
    // ENGINE_FIELDS macros.
    registry.Register<StartReplay>(ns + "StartReplay");
    registry.Register<EndReplay>(ns + "EndReplay");
    registry.Register<CompareReplayPlaying>(ns + "CompareReplayPlaying");
    registry.Register<CompareReplayRestart>(ns + "CompareReplayRestart");
    registry.Register<TunnelCameraPredefinedMovement>(ns + "TunnelCameraPredefinedMovement")
        .Field("PresentationDirectorInstance", kDirector)
        .Field("MovementName", &TunnelCameraPredefinedMovement::MovementName);
    registry.Register<DroneCameraPredefinedMovement>(ns + "DroneCameraPredefinedMovement")
        .Field("PresentationDirectorInstance", kDirector)
        .Field("MovementName", &DroneCameraPredefinedMovement::MovementName);
    registry.Register<DroneCameraMovement>(ns + "DroneCameraMovement")
        .Field("PresentationDirectorInstance", kDirector)
        .Field("CameraMovement", &DroneCameraMovement::CameraMovement);
    registry.Register<DroneCameraShowAnthem>(ns + "DroneCameraShowAnthem")
        .Field("PresentationDirectorInstance", kDirector)
        .Field("MovementTime", &DroneCameraShowAnthem::MovementTime)
        .Field("CameraDistance", &DroneCameraShowAnthem::CameraDistance)
        .Field("CameraHeight", &DroneCameraShowAnthem::CameraHeight);
}

}  // namespace RugbyBase
