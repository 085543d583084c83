/*
 * Turns objects toward the viewer at three different moments: the billboard once a frame in
 * Update, the prop in its renderer's callback for each camera, and the character in its animator's
 * IK callback. The two callback users subscribe in Awake and unsubscribe with the kept token in
 * OnDestroy, because their listeners capture this.
 */
#include "presentation/CameraProps.h"

#include <cmath>

#include "animation/Animator.h"
#include "engine/GameObject.h"
#include "engine/Mathf.h"
#include "engine/Transform.h"
#include "presentation/PresentationDirector.h"
#include "render/Camera.h"
#include "render/Renderer.h"

namespace RugbyBase {

// ---- [BillboardFaceCamera]

void BillboardFaceCamera::Awake() {
    if (!camera) camera = Engine::Camera::Main();
}

void BillboardFaceCamera::Update() {
    const PresentationDirector* const director = PresentationDirector::GetPresentationDirectorInstance();
    // The camera on show wins over the fallback; with neither, pose and scale stay as they were.
    const Engine::Camera* c = director ? director->GetActiveCamera() : nullptr;
    if (!c) c = camera.Get();
    if (!c) return;
    const Engine::Transform& view = *c->GetTransform();
    Engine::Transform& self = *GetTransform();
    // The roll is applied in the camera's own frame, so the sign tilts by zRotation on screen
    // however the camera is turned.
    const Engine::Vector3 up =
        view.Rotation() * (Engine::Quaternion::AngleAxis(zRotation, Engine::Vector3::forward) * Engine::Vector3::up);
    const Engine::Vector3 toCamera = view.Position() - self.Position();
    // At the camera's exact position there is no direction to look in, so the last rotation is
    // kept.
    if (toCamera.SqrMagnitude() > 0.0f) self.SetRotation(Engine::Quaternion::LookRotation(toCamera, up));
    const float along = Engine::Vector3::Dot((self.Position() - view.Position()).Normalized(), view.Forward());
    // The cosine of the angle off the view axis, with anything beside or behind the camera clamped
    // to 0. A larger exponent narrows the highlight: at 25 degrees, 0.906 to the power 10 is about
    // 0.37.
    const float k = std::pow(Engine::Mathf::Clamp01(along), highlightConeSize);
    const float size = minimumSize + k * (maximumSize - minimumSize);
    self.SetLocalScale({widthScale * size, size * heightScale, 1.0f});
}

// ---- [FaceCamera]

void FaceCamera::Awake() {
    Engine::Renderer* const renderer = GetComponent<Engine::Renderer>();
    _renderer = renderer;
    if (renderer) _token = renderer->OnWillRenderObject.AddListener([this](const Engine::Camera& drawing) { Face(drawing); });
}

void FaceCamera::OnDestroy() {
    if (Engine::Renderer* const renderer = _renderer.Get()) renderer->OnWillRenderObject.RemoveListener(_token);
}

void FaceCamera::Face(const Engine::Camera& drawing) {
    const Engine::Transform& view = *drawing.GetTransform();
    Engine::Transform& self = *GetTransform();
    const Engine::Vector3 d = view.Position() - self.Position();
    // Forward points straight away from the camera, so a face drawn on the back side faces it.
    if (d.SqrMagnitude() > 0.0f) self.SetRotation(Engine::Quaternion::LookRotation(d * -1.0f, view.Up()));
}

// ---- [LookAtObject]

void LookAtObject::Awake() {
    Engine::Animation::Animator* const animator = GetComponent<Engine::Animation::Animator>();
    _animator = animator;
    if (animator) _token = animator->OnAnimatorIK.AddListener([this](const int32_t layer) { OnAnimatorIK(layer); });
}

void LookAtObject::OnDestroy() {
    if (Engine::Animation::Animator* const animator = _animator.Get()) animator->OnAnimatorIK.RemoveListener(_token);
}

void LookAtObject::OnAnimatorIK(const int32_t) {
    Engine::Animation::Animator* const animator = _animator.Get();
    const Engine::GameObject* const target = ViewTarget.Get();
    // Without a target the animator's look-at values are left untouched.
    if (!animator || !target) return;
    animator->SetLookAtPosition(target->GetTransform()->Position());
    animator->SetLookAtWeight(1.0f);
}

}  // namespace RugbyBase
