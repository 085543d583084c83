#pragma once
// The kick aim line: while the person at the controls aims a kick, a thin ribbon over the
// pitch along the ball's expected flight, a 45-degree arc from under the ball carrier in the
// chosen direction, reaching further the harder the chosen force. It reads the controlled
// player's "AimingKickAngle", "AimingKickForce" and "AimlineMode" tree variables.
//
// Its arrays are sized at creation and rewritten in place: a steady aiming frame allocates
// nothing beyond what the mesh upload keeps.
#include <array>
#include <memory>
#include <span>
#include <vector>

#include "behavior/Variable.h"
#include "controls/AimlineTasks.h"
#include "engine/Color.h"
#include "engine/Ref.h"
#include "engine/Vector2.h"
#include "engine/Vector3.h"
#include "match/Generator.h"
#include "render/Mesh.h"

namespace Engine {
class Renderer;
}

namespace RugbyBase {

class PlayerAI;

// Box-projected texture coordinates: every three consecutive vertices are taken as one
// triangle and projected along the axis its normal mostly points on.
class UvCalculator {
public:
    enum class Facing : int32_t { Up = 0, Forward = 1, Right = 2 };

    static std::vector<Engine::Vector2> CalculateUVs(std::span<const Engine::Vector3> vertices, float scale);
    // The same into `uvs` (as long as `vertices`), for callers that keep their buffer.
    static void CalculateUVs(std::span<const Engine::Vector3> vertices, float scale, std::span<Engine::Vector2> uvs);
    // The axis `normal` mostly points on; ties go to x, then z, then y.
    static Facing FacingOf(const Engine::Vector3& normal);
};

class Aimline : public MatchResponder {
public:
    static constexpr float kKickingVerticalAngle = 45.0f;
    static constexpr const char* kAimingKickForceVariableName = "AimingKickForce";
    static constexpr const char* kAimingKickAngleVariableName = "AimingKickAngle";
    static constexpr const char* kAimingKickModeVariableName = "AimlineMode";
    static constexpr float kMeshWidth = 0.2f;
    static constexpr float kStartingForce = 13.0f;
    static constexpr std::array<float, 23> kCrudeCorrectionLookup = {
        0.95f,   0.935f,  0.92f,   0.906f,  0.892f,  0.878f,  0.864f,  0.85f,   0.838f,  0.826f,  0.814f, 0.802f,
        0.79f,   0.7771f, 0.7642f, 0.7513f, 0.7384f, 0.7255f, 0.7155f, 0.7055f, 0.6955f, 0.6855f, 0.6755f};

    // Arc segments; set before the component wakes (the arrays are sized then).
    int32_t MeshResolution = 120;

    // The speed correction for launch speed `force`: the table blended by the fractional part.
    static float CorrectionMultiplier(float force);
    // Fills `arcPoints` (x along the kick, y height) from (0, 0) to the landing point of a
    // 45-degree launch at `speed` under gravity `gravity`; one point per segment end.
    static void CalculateArcPoints(float speed, float gravity, std::span<Engine::Vector2> arcPoints);
    // Two vertices per arc point, half the ribbon's width either side, local z along the kick.
    static void CalculateVertices(std::span<const Engine::Vector2> arcPoints, std::span<Engine::Vector3> vertices);
    // Each segment's two triangles, then the same two reversed so the ribbon shows from below.
    static void CalculateTriangles(int32_t resolution, std::span<int32_t> triangles);

    bool Aiming() const { return _aiming; }
    // The stage of the kick being aimed (Inactive while no ribbon shows).
    MatchBehavior::AimKickMode AimMode() const {
        return _aiming && _aimingKickMode.IsBound() ? _aimingKickMode.Value() : MatchBehavior::AimKickMode::Inactive;
    }
    float CrudeCorrectionMultiplier() const { return _crudeCorrectionMultiplier; }
    const std::shared_ptr<Engine::Mesh>& RibbonMesh() const { return _mesh; }

    void Awake() override;
    void Update() override;

private:
    void Hide();
    void Rebind();

    Engine::Ref<PlayerAI> _userControlledPlayerAI;
    BT::SharedFloat _aimingKickAngle;
    BT::SharedFloat _aimingKickForce;
    MatchBehavior::SharedAimlineMode _aimingKickMode;
    float _crudeCorrectionMultiplier = 0.0f;
    std::shared_ptr<Engine::Mesh> _mesh;
    Engine::Ref<Engine::Renderer> _renderer;
    std::vector<Engine::Vector3> _vertices;
    std::vector<int32_t> _triangles;
    std::vector<Engine::Vector2> _arcPoints;
    std::vector<Engine::Vector2> _uvs;
    std::vector<Engine::Color32> _colors;
    bool _aiming = false;
};

}  // namespace RugbyBase
