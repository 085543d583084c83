#pragma once
// BallFluidForce: the air on a free or kicked ball. Once per physics step, while enabled
// (the ball's mode is Loose or Kicked), a horizontal quadratic drag against the ball's
// motion relative to the stadium wind is added as a continuous force for that step. Each
// horizontal axis is dragged on its own toward the wind's speed on that axis; there is no
// vertical drag and no lift.
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Vector2.h"
#include "engine/Vector3.h"
#include "match/MatchParticipants.h"

namespace Engine::Physics {
class Rigidbody;
}

namespace RugbyBase {

// The stadium weather as the ball feels it (StadiumWeatherController.CurrentWindVelocity):
// a 2D pitch vector in metres per second.
class IStadiumWind {
public:
    virtual ~IStadiumWind() = default;
    virtual Engine::Vector2 CurrentWindVelocity() const = 0;
};

class BallFluidForce : public Engine::Component {
public:
    float FluidMassDensity = 1.225f;
    float ReferenceArea = 0.027172f;
    float DragCoefficient = 0.48f;
    InterfaceRef<IStadiumWind> WeatherController;
    Engine::Vector2 FlowVelocity;

    // With r = FlowVelocity - (v.x, v.z): F.x = 1/2 rho r.x^2 Cd A Sign(r.x), F.z likewise
    // with r.y, F.y = 0. In newtons, for a velocity in pitch metres per second.
    Engine::Vector3 GetFluidDragForce(const Engine::Vector3& velocity) const;
    // A rough pre-correction of a launch velocity planned for a drag-free flight.
    void ApplyCrudeVelocityCorrection(Engine::Vector3& velocity) const;

    void Awake() override;
    // Takes the weather controller of the ball's match's director, when there is one.
    void Start() override;
    void FixedUpdate() override;

private:
    Engine::Ref<Engine::Physics::Rigidbody> _rigidbody;
};

}  // namespace RugbyBase
