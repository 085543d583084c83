/*
 * Works out where players stand and walk, and where the camera travels, for the walk out of the
 * tunnel and the anthem line-up. Each place is first built in the controller's local space and
 * then taken through its transform, so moving or turning the object moves the whole ceremony. A
 * heading of +1 or -1 mirrors the layout to give each side its own half. The 2D results drop the
 * world height. Places are computed afresh on each call, so those with a random part differ from
 * call to call.
 */
#include "presentation/CeremonyGeometry.h"

#include <cmath>

#include "engine/GameObject.h"
#include "engine/Quaternion.h"
#include "engine/Random.h"
#include "engine/Transform.h"

namespace RugbyBase {

namespace {
// The second part of the result is world z, not height.
Engine::Vector2 Flatten(const Engine::Vector3& world) { return {world.x, world.z}; }
}  // namespace

// ---- [TunnelController]

void TunnelController::OpenGate() {
    // Opening a gate means switching its object off. Each half is checked by itself, so a tunnel
    // with only one gate object still works.
    if (TunnelGateFront) TunnelGateFront->SetActive(false);
    if (TunnelGateBack) TunnelGateBack->SetActive(false);
}

void TunnelController::CloseGate() {
    if (TunnelGateFront) TunnelGateFront->SetActive(true);
    if (TunnelGateBack) TunnelGateBack->SetActive(true);
}

void TunnelController::InitWithDefaultSettings() {
    // A yaw of -90 degrees turns local forward to world -x, so from x = 40 the tunnel faces the
    // middle of the pitch.
    GetTransform()->SetPositionAndRotation({40.0f, 0.0f, 0.0f}, Engine::Quaternion::Euler(0.0f, -90.0f, 0.0f));
}

Engine::Vector2 TunnelController::World2D(const Engine::Vector3& local) const {
    return Flatten(GetTransform()->TransformPoint(local));
}

Engine::Vector3 TunnelController::GetPlayerStarting3DPosition(const int playerIndex, const float teamHeading) const {
    // Index 0 stands level with the tunnel's origin and each later player one gap further back.
    // Heading +1 takes the local -x side, half a width from the middle.
    return GetTransform()->TransformPoint(
        {-(_tunnelWidth / 2.0f) * teamHeading, 0.0f, -static_cast<float>(playerIndex) * _gapBetweenPlayers});
}

Engine::Vector2 TunnelController::GetPlayerStartingPosition(const int playerIndex, const float teamHeading) const {
    return Flatten(GetPlayerStarting3DPosition(playerIndex, teamHeading));
}

Engine::Vector2 TunnelController::GetPlayerStraightAheadWaypoint(const float teamHeading) const {
    // Keeps the x of the starting place, so the first leg runs parallel to the tunnel walls.
    return World2D({-(_tunnelWidth / 2.0f) * teamHeading, 0.0f, _straightForwardDistance});
}

Engine::Vector2 TunnelController::GetPlayerFanoutWaypoint(const float teamHeading) const {
    // The two draws are separate statements, which fixes their order for a seeded generator. The
    // sideways draw is mirrored by the heading along with the rest, so both sides spread by the
    // same rule. A caller that needs a stable target must keep the result.
    const float rx = Engine::Random::Range(_fanOutRandMinimum.x, _fanOutRandMaximum.x);
    const float rz = Engine::Random::Range(_fanOutRandMinimum.y, _fanOutRandMaximum.y);
    return World2D({-(_tunnelWidth / 2.0f + _fanOutVector.x + rx) * teamHeading, 0.0f,
                    _straightForwardDistance + _fanOutVector.y + rz});
}

Engine::Vector2 TunnelController::GetPlayerEndTunnelWaypoint(const float teamHeading) const {
    // The same place a player with index 20 would start from.
    return World2D({-(_tunnelWidth / 2.0f) * teamHeading, 0.0f, -20.0f * _gapBetweenPlayers});
}

Engine::Vector3 TunnelController::Forward() const { return GetTransform()->Forward(); }

// ---- [NationalAnthemController]

Engine::Vector3 NationalAnthemController::GetPlayerLineUp3DLocalPosition(const int playerIndex,
                                                                         const float teamHeading) const {
    // With a team gap of 4 and a player gap of 1, index 2 stands at z = -(2 + 2) = -4 for heading
    // +1, and at +4 for -1.
    return {0.0f, 0.0f, -(GapBetweenTeams * 0.5f + static_cast<float>(playerIndex) * GapBetweenPlayers) * teamHeading};
}

Engine::Vector3 NationalAnthemController::GetPlayerLineUp3DPosition(const int playerIndex, const float teamHeading) const {
    return GetTransform()->TransformPoint(GetPlayerLineUp3DLocalPosition(playerIndex, teamHeading));
}

Engine::Vector2 NationalAnthemController::GetPlayerLineUp2DPosition(const int playerIndex, const float teamHeading) const {
    return Flatten(GetPlayerLineUp3DPosition(playerIndex, teamHeading));
}

Engine::Vector3 NationalAnthemController::GetPlayerWaiting3DPosition(const int playerIndex, const float teamHeading,
                                                                     const bool randomise,
                                                                     const Engine::Vector3& offset) const {
    // Starts at a quarter of the team gap, where the line-up uses half.
    const float along = GapBetweenTeams * 0.25f + static_cast<float>(playerIndex) * (WaitingBoxWidth + WaitingBoxGap);
    Engine::Vector3 local;
    if (randomise) {
        // The draw stays within the player's own box, depth along x and width along z. The offset
        // argument is ignored in this branch.
        const float u1 = Engine::Random::Range(-WaitingBoxDepth / 2.0f, WaitingBoxDepth / 2.0f);
        const float u2 = Engine::Random::Range(-WaitingBoxWidth / 2.0f, WaitingBoxWidth / 2.0f);
        local = {u1 - WaitingDistance, 0.0f, (u2 + along) * -teamHeading};
    } else {
        local = Engine::Vector3(-WaitingDistance, 0.0f, along) + offset;
        // The flip comes after the offset is added, so the offset's z is mirrored between the
        // sides but its x and y are not.
        local.z *= -teamHeading;
    }
    return GetTransform()->TransformPoint(local);
}

Engine::Vector2 NationalAnthemController::GetPlayerWaiting2DPosition(const int playerIndex, const float teamHeading,
                                                                     const bool randomise) const {
    return Flatten(GetPlayerWaiting3DPosition(playerIndex, teamHeading, randomise, Engine::Vector3::zero));
}

bool NationalAnthemController::IntermediateWaypointRequired(const float teamHeading,
                                                            const Engine::Vector2& startingPosition) const {
    const Engine::Vector2 d = GetPlayerLineUp2DPosition(0, teamHeading) - startingPosition;
    // Measured along world axes to the side's first line-up place. A move of (3, -5) needs the
    // extra waypoint, (6, 2) does not, and equal parts do.
    return std::fabs(d.x) <= std::fabs(d.y);
}

Engine::Vector2 NationalAnthemController::GetIntermediatWaypoint2DOffset() const {
    // A direction ignores the controller's position, so this is a shift to add to a place and not
    // a place itself.
    return Flatten(GetTransform()->TransformDirection({-3.0f, 0.0f, 0.0f}));
}

Engine::Vector2 NationalAnthemController::GetFinalFacingDirection() const {
    // Normalised before the height is dropped, so the 2D length is one only while the controller
    // stands upright.
    return Flatten(GetTransform()->TransformDirection(Engine::Vector3::right).Normalized());
}

Engine::Vector3 NationalAnthemController::GetAnthemCameraStartPosition(const float cameraDistanceBack,
                                                                       const float cameraHeight) const {
    // The last player of the -1 side marks one end of the whole line. The end position uses the +1
    // side's last player, so the path between them passes both teams.
    const float z = GetPlayerLineUp3DLocalPosition(kNumberPlayersInAnthemLineup - 1, -1.0f).z;
    return GetTransform()->TransformPoint({cameraDistanceBack, cameraHeight, z});
}

Engine::Vector3 NationalAnthemController::GetAnthemCameraEndPosition(const float cameraDistanceBack,
                                                                     const float cameraHeight) const {
    const float z = GetPlayerLineUp3DLocalPosition(kNumberPlayersInAnthemLineup - 1, 1.0f).z;
    return GetTransform()->TransformPoint({cameraDistanceBack, cameraHeight, z});
}

Engine::Vector3 NationalAnthemController::GetAnthemCameraRotation() const {
    const Engine::Vector2 f = GetFinalFacingDirection();
    // The facing is negated so the camera looks back at the players. The yaw is measured from +z:
    // players facing +x give -90 degrees. The factor turns radians into degrees.
    return {0.0f, std::atan2(-f.x, -f.y) * 57.29578f, 0.0f};
}

}  // namespace RugbyBase
