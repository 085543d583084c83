#pragma once
// The presentation tree's vocabulary: the camera switches, the replay tasks and the
// tunnel and drone camera moves. Each reads the presentation director (or the match) from
// a bound variable; a task whose camera is missing fails and changes nothing.
//
// Sections: [Variable types] [Camera tasks] [Replay tasks] [Drone tasks] [Registration]
#include <string>
#include <utility>
#include <vector>

#include "behavior/Registry.h"
#include "behavior/Task.h"
#include "behavior/Variable.h"
#include "engine/Ref.h"
#include "match/MatchBehaviorTasks.h"
#include "match/MatchData.h"
#include "presentation/CameraDrone.h"
#include "presentation/PresentationDirector.h"
#include "engine/Fields.h"

namespace RugbyBase {

// ---- [Variable types]

using SharedPresentationDirector = BT::SharedVariable<Engine::Ref<PresentationDirector>>;

class PresentationTask : public BT::Action {
public:
    SharedPresentationDirector PresentationDirectorInstance;

protected:
    PresentationDirector* GetDirector() const { return PresentationDirectorInstance.Value().Get(); }
};

// ---- [Camera tasks]

class SwitchToCamera : public PresentationTask {
public:
    CameraType CameraToSwitchTo = CameraType::MainScene;
    BT::TaskStatus OnUpdate() override;
};

class SwitchToGameplayCamera : public PresentationTask {
public:
    void OnAwake() override;
    BT::TaskStatus OnUpdate() override;

private:
    const GameplayOptions* _gameplayOptions = nullptr;
};

class SwitchToReplayCamera : public PresentationTask {
public:
    std::vector<CameraType> CamerasToSwitchTo;
    BT::SharedBool ForceReset;
    BT::SharedBool ManualSelect;
    BT::SharedInt ManualCameraIndex;

    void OnAwake() override;
    BT::TaskStatus OnUpdate() override;

private:
    void CollectReplayCameras();

    std::vector<std::pair<CameraType, InterfaceRef<IReplayCamera>>> _replayCameras;
    // Woken before the director was bound: the cameras are collected on the first run instead.
    bool _collected = false;
};

// ---- [Replay tasks]

class StartReplay : public BT::Action {
public:
    MatchBehavior::SharedMatch Match;
    void OnStart() override { _started = false; }
    BT::TaskStatus OnUpdate() override;
    void OnEnd() override { _started = false; }

private:
    bool _started = false;

public:
    ENGINE_FIELDS(StartReplay, Match)
};

class EndReplay : public BT::Action {
public:
    MatchBehavior::SharedMatch Match;
    BT::TaskStatus OnUpdate() override;

    ENGINE_FIELDS(EndReplay, Match)
};

class CompareReplayPlaying : public BT::Conditional {
public:
    MatchBehavior::SharedMatch Match;
    BT::SharedBool Compare;
    BT::TaskStatus OnUpdate() override;

    ENGINE_FIELDS_AFTER(CompareReplayPlaying, BT::Conditional, Match, Compare)
};

class CompareReplayRestart : public BT::Conditional {
public:
    SharedPresentationDirector PresentationDirectorInstance;
    BT::SharedBool Compare;
    BT::TaskStatus OnUpdate() override;

    ENGINE_FIELDS_AFTER(CompareReplayRestart, BT::Conditional, PresentationDirectorInstance, Compare)
};

// ---- [Drone tasks]

class TunnelCameraPredefinedMovement : public PresentationTask {
public:
    std::string MovementName;
    BT::TaskStatus OnUpdate() override;
};

class DroneCameraPredefinedMovement : public PresentationTask {
public:
    std::string MovementName;
    BT::TaskStatus OnUpdate() override;
};

class DroneCameraMovement : public PresentationTask {
public:
    CameraMovementData CameraMovement;
    BT::TaskStatus OnUpdate() override;
};

class DroneCameraShowAnthem : public PresentationTask {
public:
    BT::SharedFloat MovementTime;
    BT::SharedFloat CameraDistance;
    BT::SharedFloat CameraHeight;
    BT::TaskStatus OnUpdate() override;
};

// ---- [Registration]

// Registers the presentation tree's tasks, enumerations and variable types (and the match's).
void RegisterPresentationBehavior(BT::TaskRegistry& registry = BT::TaskRegistry::Global());

}  // namespace RugbyBase
