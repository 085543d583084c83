/*
 * Makes one camera for each filled template slot, lets the tunnel's and the scene's own cameras
 * take over their slots, and then shows cameras on request. Start fills the slot list that
 * GetCamera reads, so a switch asked for earlier finds nothing and changes nothing.
 * SetActiveCamera turns the previous camera off and the new one on, reports it to the match
 * director and forces the height option onto it. Between switches, Update passes the height on
 * again when the option differs from the last one applied.
 */
#include "presentation/PresentationDirector.h"

#include "behavior/BehaviorTree.h"
#include "engine/GameObject.h"
#include "match/Director.h"
#include "match/MatchData.h"
#include "presentation/CeremonyGeometry.h"
#include "render/Camera.h"

namespace RugbyBase {

// A second director does not displace one that is still registered, and OnDestroy clears the entry
// only if it holds the object going away.
void PresentationDirector::Awake() {
    if (!*_instance) *_instance = this;
}

void PresentationDirector::OnDestroy() {
    if (_instance->Get() == this) *_instance = nullptr;
    for (const Engine::Ref<Engine::Camera>& camera : _instantiated) {
        if (camera) Engine::Destroy(camera->GetGameObject());
    }
    _instantiated.clear();
}

void PresentationDirector::Start() {
    // Skipped templates keep an empty entry, so an index here is always the CameraType value.
    _cameras.assign(CameraTemplates.size(), Engine::Ref<Engine::Camera>());
    _behaviourTree = GetComponent<BT::BehaviorTree>();
    Director* const director = Object.Get();
    if (director && director->DirectorData) {
        _directorData = director->DirectorData;
        _gameplayOptions = &_directorData->GameplayOptions;
    }
    BT::BehaviorTree* const tree = _behaviourTree.Get();
    if (tree) {
        tree->SetVariable("PresentationDirector", Engine::Ref<PresentationDirector>(this));
        if (director) tree->SetVariable("Match", director->Match);
    }
    for (size_t i = 0; i < CameraTemplates.size(); ++i) {
        if (!CameraTemplates[i]) continue;
        _cameras[i] = InstantiateCamera(CameraTemplates[i]);
        if (_cameras[i]) _instantiated.push_back(_cameras[i]);
    }
    // Gives the entry itself, unlike GetCamera, so that the camera in it can be replaced.
    const auto slot = [this](const CameraType type) -> Engine::Ref<Engine::Camera>* {
        const auto index = static_cast<size_t>(type);
        return index < _cameras.size() ? &_cameras[index] : nullptr;
    };
    if (const TunnelController* const tunnel = Engine::FindObjectOfType<TunnelController>()) {
        const Engine::Component* const named = tunnel->TunnelCamera.Get();
        Engine::Camera* camera = dynamic_cast<Engine::Camera*>(tunnel->TunnelCamera.Get());
        if (!camera && named) camera = named->GetComponent<Engine::Camera>();  // another component of the camera's object
        Engine::Ref<Engine::Camera>* const entry = slot(CameraType::Tunnel);
        if (camera && entry) {
            // The stand-in made from the template is not needed (nor left drawing).
            if (Engine::Camera* const standIn = entry->Get()) {
                standIn->GetGameObject()->SetActive(false);
                Engine::Destroy(standIn->GetGameObject());
            }
            *entry = camera;
        }
    }
    if (Engine::Ref<Engine::Camera>* const entry = slot(CameraType::MainScene)) *entry = Engine::Camera::Main();
    // Runs after the replacements, so the tunnel's and the scene's cameras get the director too.
    for (const Engine::Ref<Engine::Camera>& camera : _cameras) {
        if (camera) EnsureDirectorCamera(*camera.Get());
    }
    DisableAllCameras();
    // A tree left off by its template starts now that its variables are bound and the cameras exist.
    if (tree && !tree->Enabled()) tree->SetEnabled(true);
}

Engine::Camera* PresentationDirector::InstantiateCamera(const Engine::ObjectTemplate<Engine::Camera>& cameraTemplate) const {
    return cameraTemplate.Instantiate();
}

void PresentationDirector::EnsureDirectorCamera(Engine::Camera& camera) const {
    if (IDirectorCamera* const follower = camera.GetComponent<IDirectorCamera>()) follower->SetDirector(Object.Get());
}

Engine::Camera* PresentationDirector::GetCamera(const CameraType cameraToGet) const {
    const auto index = static_cast<size_t>(cameraToGet);
    return index < _cameras.size() ? _cameras[index].Get() : nullptr;
}

void PresentationDirector::DisableAllCameras() {
    for (const Engine::Ref<Engine::Camera>& camera : _cameras) {
        if (camera) camera->GetGameObject()->SetActive(false);
    }
}

// An empty slot returns before anything is touched, so the current view stays. With forceReset,
// the camera already shown goes off and on again.
void PresentationDirector::SetActiveCamera(const CameraType cameraToSet, const bool forceReset) {
    Engine::Camera* const camera = GetCamera(cameraToSet);
    if (!camera) return;
    if (camera == _activeCamera.Get() && !forceReset) return;
    if (Engine::Camera* const previous = _activeCamera.Get()) previous->GetGameObject()->SetActive(false);
    _activeCamera = camera;
    _activeMultiHeightCamera = camera->GetComponent<IMultiHeightCamera>();
    camera->GetGameObject()->SetActive(true);
    if (Director* const director = Object.Get()) director->SetActiveCamera(camera);
    // Forced because the recorded height may equal the option although this camera was never given
    // it.
    EnsureGameplayCameraHeightIsCorrect(true);
}

void PresentationDirector::EnsureGameplayCameraHeightIsCorrect(const bool forceHeight) {
    if (!_gameplayOptions) return;
    if (_lastCameraHeightSet == _gameplayOptions->CameraHeight && !forceHeight) return;
    // Recorded only when a camera took the height: a change made while a camera without heights is
    // shown stays pending.
    if (SetCameraHeight(_activeMultiHeightCamera.Get())) _lastCameraHeightSet = _gameplayOptions->CameraHeight;
}

bool PresentationDirector::SetCameraHeight(IMultiHeightCamera* const camera) const {
    if (!camera || !_gameplayOptions) return false;
    camera->SetHeight(_gameplayOptions->CameraHeight);
    return true;
}

}  // namespace RugbyBase
