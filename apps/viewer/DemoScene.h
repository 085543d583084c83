#pragma once
// The viewer's scene: a pitch with its markings, goal posts and boards, a ball with a trail of
// its flight, 31 stand-in figures (two sides of fifteen and the referee), a sun with shadows,
// a sky, and a camera that follows the ball from the side. Whoever drives it (a match, or a
// benchmark) places the figures and the ball each frame; the scene animates the figures' limbs
// from how fast they move. A steady frame allocates nothing.
#include <array>
#include <cstdint>
#include <memory>

#include "engine/Color.h"
#include "engine/Vector3.h"

namespace Engine {
class Camera;
class GameObject;
class LineRenderer;
class Material;
class SkinnedMeshRenderer;
class Transform;
}  // namespace Engine

namespace Viewer {

struct PitchSize {
    float TouchLineOffset = 35.0f;  // half the width, metres (x)
    float TryLineOffset = 50.0f;    // half the length between the try lines (z)
    float DeadLineOffset = 10.0f;   // in-goal depth beyond each try line
    float GoalPostOffset = 2.8f;    // half the distance between the uprights
};

class DemoScene {
public:
    static constexpr int32_t kFigureCount = 31;
    static constexpr int32_t kTrailPoints = 24;

    explicit DemoScene(const PitchSize& pitch);
    ~DemoScene();
    DemoScene(const DemoScene&) = delete;
    DemoScene& operator=(const DemoScene&) = delete;

    // Side 0 home, 1 away, 2 the referee. A hidden figure is off the pitch (substitutes).
    void SetFigure(int32_t index, const Engine::Vector3& position, float yawDegrees, int32_t side, bool shown = true);
    void SetBall(const Engine::Vector3& position);
    void SetSideColours(const Engine::Color& home, const Engine::Color& away);
    // Moves the limbs, the trail and the camera on by `seconds`.
    void Update(float seconds);

    Engine::Camera* MainCamera() const { return camera_; }

private:
    struct Figure {
        Engine::GameObject* object = nullptr;
        Engine::SkinnedMeshRenderer* renderer = nullptr;
        std::array<Engine::Transform*, 11> bones{};
        Engine::Vector3 last;
        float speed = 0.0f;
        float phase = 0.0f;
        int32_t side = -1;
    };
    void BuildPitch(const PitchSize& pitch);
    void Line(const Engine::Vector3& a, const Engine::Vector3& b, float width, const Engine::Color& colour);
    void Block(const char* name, const Engine::Vector3& at, const Engine::Vector3& size, std::shared_ptr<Engine::Material> material);

    Engine::GameObject* root_ = nullptr;
    Engine::Camera* camera_ = nullptr;
    Engine::Transform* ball_ = nullptr;
    Engine::LineRenderer* trail_ = nullptr;
    std::array<Engine::Vector3, kTrailPoints> trailPoints_{};
    float trailClock_ = 0.0f;
    std::array<Figure, kFigureCount> figures_{};
    std::shared_ptr<Engine::Material> lineMaterial_;
    std::shared_ptr<Engine::Material> figureMaterial_;
    std::shared_ptr<Engine::Material> shadowMaterial_;
    Engine::Color sideColours_[3];
    Engine::Vector3 cameraVelocity_;
    Engine::Vector3 lookAt_;
    PitchSize pitch_;
};

}  // namespace Viewer
