#pragma once
// PresentationDirector: owns every camera of one match, keeps at most one of them active,
// tells the match director which one is, and applies the camera-height option to it. Its
// own behaviour tree (the presentation tree) decides which camera is shown when; a tree its
// template leaves off is started at start, once its variables are bound and the cameras exist.
// Slot numbers outside the template list are empty slots: switching to one does nothing.
//
// Sections: [Camera interfaces] [PresentationDirector]
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/ObjectTemplate.h"
#include "engine/Ref.h"
#include "engine/World.h"
#include "match/Generator.h"
#include "match/MatchData.h"
#include "match/MatchParticipants.h"

namespace Engine {
class Camera;
}
namespace BT {
class BehaviorTree;
}

namespace RugbyBase {

class Director;
class Match;

// ---- [Camera interfaces]

// A camera that follows the match: it keeps the director's match.
class IDirectorCamera {
public:
    virtual ~IDirectorCamera() = default;
    virtual void SetDirector(Director* director) = 0;
};

// A camera with the three user-chosen heights.
class IMultiHeightCamera {
public:
    virtual ~IMultiHeightCamera() = default;
    virtual void SetHeight(CameraHeight height) = 0;
};

// A camera the replay switcher may choose: the nearer it would stand to the ball, the better.
class IReplayCamera {
public:
    virtual ~IReplayCamera() = default;
    virtual float SquareMagnitudeToTarget() const = 0;
};

inline constexpr int32_t kCameraTypeCount = 21;

// ---- [PresentationDirector]

class PresentationDirector : public DirectorResponder {
public:
    // One entry per CameraType slot (an entry may be empty).
    std::vector<Engine::ObjectTemplate<Engine::Camera>> CameraTemplates;

    static PresentationDirector* GetPresentationDirectorInstance() { return _instance->Get(); }

    void SetActiveCamera(CameraType cameraToSet, bool forceReset);
    Engine::Camera* GetActiveCamera() const { return _activeCamera.Get(); }
    // None for an empty slot or a slot outside the template list.
    Engine::Camera* GetCamera(CameraType cameraToGet) const;
    void DisableAllCameras();
    int32_t CameraCount() const { return static_cast<int32_t>(_cameras.size()); }
    const GameplayOptions* GetGameplayOptions() const { return _gameplayOptions; }

    void Awake() override;
    void Start() override;
    void Update() override { EnsureGameplayCameraHeightIsCorrect(false); }
    void OnDestroy() override;

private:
    Engine::Camera* InstantiateCamera(const Engine::ObjectTemplate<Engine::Camera>& cameraTemplate) const;
    void EnsureDirectorCamera(Engine::Camera& camera) const;
    void EnsureGameplayCameraHeightIsCorrect(bool forceHeight);
    bool SetCameraHeight(IMultiHeightCamera* camera) const;

    std::vector<Engine::Ref<Engine::Camera>> _cameras;
    // The cameras made from the templates: they go with the presentation director (the scene's
    // main camera and the tunnel's camera belong to the scene).
    std::vector<Engine::Ref<Engine::Camera>> _instantiated;
    Engine::Ref<Engine::Camera> _activeCamera;
    InterfaceRef<IMultiHeightCamera> _activeMultiHeightCamera;
    CameraHeight _lastCameraHeightSet = CameraHeight::Low;
    Engine::Ref<BT::BehaviorTree> _behaviourTree;
    // The director's record outlives this component (the director owns both).
    GameplayOptions* _gameplayOptions = nullptr;
    std::shared_ptr<DirectorData> _directorData;

    static inline Engine::WorldLocal<Engine::Ref<PresentationDirector>> _instance;
};

}  // namespace RugbyBase
