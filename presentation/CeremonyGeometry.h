#pragma once
// The pre-match ceremonies' geometry: TunnelController (the tunnel queue, the run out of
// the tunnel and its gates) and NationalAnthemController (the anthem line, the waiting area
// behind it and its facing). Both work in their own local frame and hand back world points;
// a 2D result is the (x, z) of the world point. h (+1 or -1) tells the two sides apart.
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Vector2.h"
#include "engine/Vector3.h"

namespace Engine {
class GameObject;
}

namespace RugbyBase {

class TunnelController : public Engine::Component {
public:
    Engine::Ref<Engine::GameObject> TunnelGateFront;
    Engine::Ref<Engine::GameObject> TunnelGateBack;
    Engine::Ref<Engine::Component> TunnelCamera;

    void OpenGate();
    void CloseGate();
    // World (40, 0, 0), turned -90 degrees about the vertical axis.
    void InitWithDefaultSettings();

    Engine::Vector3 GetPlayerStarting3DPosition(int playerIndex, float teamHeading) const;
    Engine::Vector2 GetPlayerStartingPosition(int playerIndex, float teamHeading) const;
    Engine::Vector2 GetPlayerStraightAheadWaypoint(float teamHeading) const;
    // Draws two random values on every call.
    Engine::Vector2 GetPlayerFanoutWaypoint(float teamHeading) const;
    Engine::Vector2 GetPlayerEndTunnelWaypoint(float teamHeading) const;
    // The tunnel's facing in world axes.
    Engine::Vector3 Forward() const;

    float _tunnelWidth = 2.0f;
    float _gapBetweenPlayers = 0.5f;
    float _straightForwardDistance = 4.0f;
    Engine::Vector2 _fanOutVector{0.0f, 15.0f};
    Engine::Vector2 _fanOutRandMinimum{-0.5f, 0.0f};
    Engine::Vector2 _fanOutRandMaximum{1.5f, 0.0f};

private:
    Engine::Vector2 World2D(const Engine::Vector3& local) const;
};

class NationalAnthemController : public Engine::Component {
public:
    static constexpr int kNumberPlayersInAnthemLineup = 15;

    float GapBetweenTeams = 3.82f;
    float GapBetweenPlayers = 0.75f;
    float WaitingDistance = 3.0f;
    float WaitingBoxWidth = 0.86f;
    float WaitingBoxGap = 0.2f;
    float WaitingBoxDepth = 1.5f;

    Engine::Vector3 GetPlayerLineUp3DLocalPosition(int playerIndex, float teamHeading) const;
    Engine::Vector3 GetPlayerLineUp3DPosition(int playerIndex, float teamHeading) const;
    Engine::Vector2 GetPlayerLineUp2DPosition(int playerIndex, float teamHeading) const;
    Engine::Vector3 GetPlayerWaiting3DPosition(int playerIndex, float teamHeading, bool randomise,
                                               const Engine::Vector3& offset) const;
    Engine::Vector2 GetPlayerWaiting2DPosition(int playerIndex, float teamHeading, bool randomise) const;
    bool IntermediateWaypointRequired(float teamHeading, const Engine::Vector2& startingPosition) const;
    Engine::Vector2 GetIntermediatWaypoint2DOffset() const;
    Engine::Vector2 GetFinalFacingDirection() const;
    Engine::Vector3 GetAnthemCameraStartPosition(float cameraDistanceBack, float cameraHeight) const;
    Engine::Vector3 GetAnthemCameraEndPosition(float cameraDistanceBack, float cameraHeight) const;
    Engine::Vector3 GetAnthemCameraRotation() const;
};

}  // namespace RugbyBase
