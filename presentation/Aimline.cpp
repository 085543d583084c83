/*
 * Turns the aimed force and angle into a ribbon mesh laid from the carrier or the ball. Awake
 * sizes the working arrays and must run before Update can draw. Each Update refreshes the variable
 * handles if the controlled player changed, then passes the corrected speed through arc points,
 * vertices, triangles and texture coordinates into the mesh, and finally places and turns the
 * object. The static helpers keep no state and write only into the spans they are given.
 */
#include "presentation/Aimline.h"

#include <algorithm>
#include <cmath>

#include "behavior/BehaviorTree.h"
#include "match/Ball.h"
#include "match/Match.h"
#include "physics/Physics.h"
#include "player_ai/PlayerAI.h"
#include "players/Player.h"
#include "players/Team.h"
#include "render/Renderer.h"
#include "team_tactics/TeamAI.h"

namespace RugbyBase {

using Engine::Vector2;
using Engine::Vector3;

// ---- [UvCalculator]

UvCalculator::Facing UvCalculator::FacingOf(const Vector3& normal) {
    // Only the size of each component matters, so a face and its reverse get the same axis.
    const float x = std::fabs(normal.x);
    const float y = std::fabs(normal.y);
    const float z = std::fabs(normal.z);
    if (x >= y && x >= z) return Facing::Right;
    if (z >= y) return Facing::Forward;
    return Facing::Up;
}

void UvCalculator::CalculateUVs(const std::span<const Vector3> vertices, const float scale, const std::span<Vector2> uvs) {
    // Callers reuse the buffer, so old values must go before the loop skips the leftovers.
    for (Vector2& uv : uvs) uv = Vector2::zero;
    // Leftover vertices at the end (fewer than three) keep (0, 0).
    for (size_t i = 0; i + 2 < vertices.size() && i + 2 < uvs.size(); i += 3) {
        const Vector3& a = vertices[i];
        // Three points on one line give a zero normal, which ties on every axis and so counts as
        // Right.
        const Facing facing = FacingOf(Vector3::Cross(vertices[i + 1] - a, vertices[i + 2] - a));
        for (size_t k = i; k < i + 3; ++k) {
            const Vector3& p = vertices[k];
            switch (facing) {
                // The scale is the length covered by one texture unit and must not be zero: at
                // 0.1, a distance of 1 spans 10 units.
                case Facing::Up: uvs[k] = Vector2(p.x / scale, p.z / scale); break;
                case Facing::Forward: uvs[k] = Vector2(p.x / scale, p.y / scale); break;
                case Facing::Right: uvs[k] = Vector2(p.z / scale, p.y / scale); break;
            }
        }
    }
}

std::vector<Vector2> UvCalculator::CalculateUVs(const std::span<const Vector3> vertices, const float scale) {
    std::vector<Vector2> uvs(vertices.size(), Vector2::zero);
    CalculateUVs(vertices, scale, uvs);
    return uvs;
}

// ---- [Arc]

float Aimline::CorrectionMultiplier(const float force) {
    constexpr int32_t last = static_cast<int32_t>(kCrudeCorrectionLookup.size()) - 1;
    const float whole = std::trunc(force);
    // Entry 0 belongs to force 13. Force 20.5 takes entries 7 and 8, 0.85 and 0.838, and blends
    // them halfway to 0.844.
    const int32_t i = std::clamp(static_cast<int32_t>(whole) - static_cast<int32_t>(kStartingForce), 0, last);
    // At the last entry both indices are equal, so the blend adds nothing and forces from 35 up
    // stay at 0.6755.
    const int32_t j = std::clamp(i + 1, 0, last);
    return kCrudeCorrectionLookup[i] + (kCrudeCorrectionLookup[j] - kCrudeCorrectionLookup[i]) * (force - whole);
}

void Aimline::CalculateArcPoints(const float speed, const float gravity, const std::span<Vector2> arcPoints) {
    if (arcPoints.empty()) return;
    // Speed squared over gravity is the range for a 45-degree launch only; another launch angle
    // would need the sine of twice the angle as a factor. Speed 17 under 9.81 gives 289 / 9.81,
    // about 29.46.
    const float speedSquared = speed * speed;
    // A zero speed or gravity would divide by zero: the arc collapses to its start.
    const float range = gravity > 0.0f ? speedSquared / gravity : 0.0f;
    const float elevation = kKickingVerticalAngle * static_cast<float>(M_PI) / 180.0f;
    const float cosine = std::cos(elevation);
    const float resolution = static_cast<float>(arcPoints.size() - 1);
    for (size_t k = 0; k < arcPoints.size(); ++k) {
        // A single point has no segments, and dividing by zero is avoided by leaving it at the
        // start.
        const float t = resolution > 0.0f ? static_cast<float>(k) / resolution : 0.0f;
        const float x = t * range;
        // At 45 degrees the drop equals x at full range, so the height returns to 0; at half range
        // it is a quarter of the range.
        const float drop = speedSquared > 0.0f ? gravity * x * x / (2.0f * speedSquared * cosine * cosine) : 0.0f;
        arcPoints[k] = Vector2(x, x * std::tan(elevation) - drop);
    }
}

void Aimline::CalculateVertices(const std::span<const Vector2> arcPoints, const std::span<Vector3> vertices) {
    const float half = kMeshWidth * 0.5f;
    for (size_t k = 0; k < arcPoints.size() && 2 * k + 1 < vertices.size(); ++k) {
        // The +x side takes the even index and the -x side the odd one, an order
        // CalculateTriangles depends on.
        vertices[2 * k] = Vector3(half, arcPoints[k].y, arcPoints[k].x);
        vertices[2 * k + 1] = Vector3(-half, arcPoints[k].y, arcPoints[k].x);
    }
}

void Aimline::CalculateTriangles(const int32_t resolution, const std::span<int32_t> triangles) {
    for (int32_t k = 0; k < resolution && static_cast<size_t>(12 * k + 11) < triangles.size(); ++k) {
        const int32_t v = 2 * k;
        // v and v + 1 are the near edge, v + 2 and v + 3 the far one. The last segment reaches
        // index 2 * resolution + 1, so the vertex array must hold two more than twice the
        // resolution.
        const std::array<int32_t, 12> segment = {v,     v + 1, v + 2, v + 2, v + 1, v + 3,
                                                 v,     v + 2, v + 1, v + 1, v + 2, v + 3};
        std::copy(segment.begin(), segment.end(), triangles.begin() + 12 * k);
    }
}

// ---- [Aimline]

void Aimline::Awake() {
    // A mesh already on the filter is taken over and rewritten by Update. Without a filter there
    // is no mesh, and Update keeps the ribbon hidden.
    if (Engine::MeshFilter* const filter = GetComponent<Engine::MeshFilter>()) {
        if (!filter->SharedMesh()) filter->SetSharedMesh(std::make_shared<Engine::Mesh>("Aimline"));
        _mesh = filter->SharedMesh();
    }
    _renderer = GetComponent<Engine::Renderer>();
    if (Engine::Renderer* const renderer = _renderer.Get()) renderer->SetEnabled(false);
    // The clamped value is written back so that Update builds as many segments as the arrays hold.
    // The default 120 gives 121 arc points, 242 vertices and 1440 indices.
    const size_t resolution = static_cast<size_t>(std::max(MeshResolution, 1));
    MeshResolution = static_cast<int32_t>(resolution);
    _vertices.assign(2 * resolution + 2, Vector3::zero);
    _triangles.assign(12 * resolution, 0);
    _arcPoints.assign(resolution + 1, Vector2::zero);
    _uvs.assign(_vertices.size(), Vector2::zero);
    _colors.assign(_vertices.size(), Engine::Color32(255, 255, 255, 255));
}

void Aimline::Hide() {
    _aiming = false;
    if (Engine::Renderer* const renderer = _renderer.Get()) renderer->SetEnabled(false);
}

// Update has checked Object before calling this. The handles are fetched again only when the
// controlled player changes.
void Aimline::Rebind() {
    const Team* const userTeam = Object->UserTeam().Get();
    const TeamAI* const teamAI = TeamAIOf(userTeam);
    PlayerAI* const controlled = teamAI != nullptr ? teamAI->ControlledPlayer.Get() : nullptr;
    if (controlled == _userControlledPlayerAI.Get()) return;
    _userControlledPlayerAI = controlled;
    // The old handles may stay here, since Update tests the player first.
    if (controlled == nullptr) return;
    const BT::BehaviorTree* const tree = controlled->LogicBehaviorTree.Get();
    _aimingKickAngle = tree != nullptr ? tree->GetVariable<float>(kAimingKickAngleVariableName) : BT::SharedFloat();
    _aimingKickForce = tree != nullptr ? tree->GetVariable<float>(kAimingKickForceVariableName) : BT::SharedFloat();
    _aimingKickMode = tree != nullptr ? tree->GetVariable<MatchBehavior::Aimline::Mode>(kAimingKickModeVariableName)
                                      : MatchBehavior::SharedAimlineMode();
}

void Aimline::Update() {
    const Match* const match = Object.Get();
    if (match == nullptr) return;
    const Team* const userTeam = match->UserTeam().Get();
    if (userTeam == nullptr) {
        Hide();
        return;
    }
    Rebind();
    // A tree without any of the three variables shows no ribbon.
    const bool bound = _aimingKickAngle.IsBound() && _aimingKickForce.IsBound() && _aimingKickMode.IsBound();
    // The mode is read only once the handles are known to be bound.
    if (!_userControlledPlayerAI || !bound || _aimingKickMode.Value() == MatchBehavior::Aimline::Mode::Inactive ||
        !_mesh || _arcPoints.empty()) {
        Hide();
        return;
    }

    // Force 20 with multiplier 0.85 launches at speed 17.
    const float force = _aimingKickForce.Value();
    _crudeCorrectionMultiplier = CorrectionMultiplier(force);
    CalculateArcPoints(force * _crudeCorrectionMultiplier, std::fabs(Engine::Physics::Gravity().y), _arcPoints);
    CalculateVertices(_arcPoints, _vertices);
    CalculateTriangles(MeshResolution, _triangles);
    _mesh->Clear();
    _mesh->SetVertices(_vertices);
    _mesh->SetTriangles(_triangles);
    // Triples are taken in vertex order, not from the triangle list, so 242 vertices leave two
    // over.
    UvCalculator::CalculateUVs(_mesh->Vertices(), 0.1f, _uvs);
    _mesh->SetUv(_uvs);
    _mesh->SetColors(_colors);  // the ribbon's shader multiplies by vertex colour
    _mesh->RecalculateBounds();

    const Player* const carrier = userTeam->PossessionPlayer().Get();
    const Ball* const ball = match->Ball.Get();
    // With neither carrier nor ball the ribbon starts at the pitch origin.
    const Vector2 p = carrier != nullptr ? carrier->PitchPosition()
                      : ball != nullptr  ? ball->EffectivePitchPosition()
                                         : Vector2::zero;
    GetTransform()->SetPosition(Vector3(p.x, 0.0f, p.y));
    // Aim angles run from +x toward +y, while an unturned ribbon lies along world z, which is
    // pitch y. Angle 90 thus needs no turn, and angle 0 needs a yaw of 90.
    GetTransform()->SetEulerAngles(Vector3(0.0f, 90.0f - _aimingKickAngle.Value(), 0.0f));
    _aiming = true;
    if (Engine::Renderer* const renderer = _renderer.Get()) renderer->SetEnabled(true);
}

}  // namespace RugbyBase
