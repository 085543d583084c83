/*
 * Pushes the ball with air drag at each physics step, from its velocity relative to the wind.
 * Start picks up the director's weather source, which then refreshes the flow velocity before the
 * force is worked out.
 */
#include "match/BallFluidForce.h"

#include <cmath>

#include "engine/Mathf.h"
#include "match/Ball.h"
#include "match/Director.h"
#include "match/Match.h"
#include "physics/Physics.h"
#include "physics/Rigidbody.h"

namespace RugbyBase {

using Engine::Mathf::Sign;
using Engine::Vector2;
using Engine::Vector3;

// Squaring loses the direction, so Sign restores it: r.x = -3 gives -9k. Height gets no drag.
Vector3 BallFluidForce::GetFluidDragForce(const Vector3& velocity) const {
    const Vector2 r = FlowVelocity - Vector2(velocity.x, velocity.z);
    const float k = 0.5f * FluidMassDensity * DragCoefficient * ReferenceArea;
    return {k * r.x * r.x * Sign(r.x), 0.0f, k * r.y * r.y * Sign(r.y)};
}

void BallFluidForce::ApplyCrudeVelocityCorrection(Vector3& velocity) const {
    const Vector3 force = GetFluidDragForce(velocity);
    const float c = 2.0f * velocity.y / Engine::Physics::Gravity().y;
    // Level flight or zero gravity gives no usable flight time, so the velocity stays unchanged.
    if (c == 0.0f || !std::isfinite(c)) return;
    const float k = std::fabs(c) / 3.171529f * 1.33f;
    // A zero component is kept apart to avoid dividing by it.
    velocity.x = velocity.x == 0.0f ? 0.0f : k * (std::fabs(force.x / velocity.x) + 1.0f) * velocity.x;
    velocity.z = velocity.z == 0.0f ? 0.0f : k * (std::fabs(force.z / velocity.z) + 1.0f) * velocity.z;
}

void BallFluidForce::Awake() { _rigidbody = GetComponent<Engine::Physics::Rigidbody>(); }

void BallFluidForce::Start() {
    const Ball* const ball = GetComponent<Ball>();
    const Match* const match = ball != nullptr ? ball->Match.Get() : nullptr;
    const Director* const director = match != nullptr ? match->Director.Get() : nullptr;
    if (director != nullptr && director->WeatherController) WeatherController = director->WeatherController;
}

// Pitch metres in, newtons out; physics space is the pitch frame scaled, so are its forces.
void BallFluidForce::FixedUpdate() {
    if (!_rigidbody) return;
    // Without a wind source the last FlowVelocity stays in force.
    if (const IStadiumWind* const wind = WeatherController.Get()) FlowVelocity = wind->CurrentWindVelocity();
    const float scale = Ball::PhysicsScale();
    _rigidbody->AddForce(GetFluidDragForce(_rigidbody->Velocity() / scale) * scale);
}

}  // namespace RugbyBase
