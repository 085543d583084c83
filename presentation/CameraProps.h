#pragma once
// Objects that turn toward the viewer: BillboardFaceCamera faces the camera the presentation
// director shows and grows near the centre of its view; FaceCamera turns toward whichever
// camera is drawing it; LookAtObject turns an animated character's head toward a target in
// its animator's inverse-kinematics pass.
#include <cstdint>

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Ref.h"

namespace Engine {
class Camera;
class GameObject;
class Renderer;
}
namespace Engine::Animation {
class Animator;
}

namespace RugbyBase {

class BillboardFaceCamera : public Engine::Component {
public:
    Engine::Ref<Engine::Camera> camera;  // the fallback: the scene's main camera when unset
    float widthScale = 1.0f;
    float heightScale = 1.0f;
    float zRotation = 30.0f;
    float highlightConeSize = 10.0f;
    float minimumSize = 1.0f;
    float maximumSize = 10.0f;

    void Awake() override;
    void Update() override;
};

class FaceCamera : public Engine::Component {
public:
    void Awake() override;
    void OnDestroy() override;

private:
    void Face(const Engine::Camera& drawing);
    Engine::Ref<Engine::Renderer> _renderer;
    Engine::ListenerToken _token;
};

class LookAtObject : public Engine::Component {
public:
    Engine::Ref<Engine::GameObject> ViewTarget;

    void Awake() override;
    void OnDestroy() override;

private:
    void OnAnimatorIK(int32_t layer);
    Engine::Ref<Engine::Animation::Animator> _animator;
    Engine::ListenerToken _token;
};

}  // namespace RugbyBase
