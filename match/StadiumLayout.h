#pragma once
// StadiumLayout: the authored physics layout of a stadium (assets/stadiums/<name>.json) and
// the builders that make it: the layer collision matrix, the root object with the Pitch and
// its line markers, the pitch surface, the tagged area volumes, the goal-score volumes, and
// the ball with its physics, drag, goal sweep and area tracker.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Resources.h"
#include "engine/Vector3.h"

namespace Engine {
class GameObject;
}

namespace RugbyBase {

class Ball;
class Pitch;

struct StadiumVolume {
    std::string Name;
    std::string Tag;
    int Layer = 0;
    bool IsTrigger = true;
    Engine::Vector3 Center;
    Engine::Vector3 Size;
    float Friction = 0.6f;
    float Restitution = 0.0f;
};

struct LayerCollision {
    int Layer = 0;
    std::vector<int> Ignores;
};

struct BallLayout {
    float Mass = 0.43f;
    float Radius = 0.1f;
    float Friction = 0.5f;
    float Restitution = 0.6f;
    float MaxAngularVelocity = 100.0f;
};

struct StadiumLayout {
    std::vector<LayerCollision> LayerCollisions;
    std::vector<Engine::Vector3> TouchLineMarkers;
    std::vector<Engine::Vector3> TryLineMarkers;
    std::vector<Engine::Vector3> DeadLineMarkers;
    std::vector<Engine::Vector3> GoalPostMarkers;
    std::optional<Engine::Vector3> SubstitutionMarker;
    std::vector<StadiumVolume> Volumes;  // the pitch surface, area and goal-score volumes
    BallLayout Ball;

    // Registers the loader (once) and loads "stadiums/<name>".
    static Engine::AssetResult<StadiumLayout> Load(std::string_view name);
};

// Sets the layer collision matrix: every pair collides except those the layout ignores.
void ApplyLayerCollisions(const StadiumLayout& layout);
// The stadium's root object "Stadium" with its "Pitch" child (markers under it) and its
// volumes; the matrix is applied too. Built active.
Engine::GameObject* BuildStadium(const StadiumLayout& layout);
// A ball object "Ball" (tag "Ball", layer 30) under `parent` (or a root when none).
Ball* BuildBall(const BallLayout& layout, Engine::GameObject* parent = nullptr);

}  // namespace RugbyBase
