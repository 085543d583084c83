#pragma once
// Whether an object's world pose may have changed since its watcher last asked, for a watcher
// that would otherwise read and compare the poses of many objects that stand still for a whole
// match (the physics world and its standing colliders).
//
//   if (Engine::TakeWorldPoseChange(*transform)) { ...read the pose and compare it... }
//
// True from the first change of the transform's local pose or parenting, or of any ancestor's,
// after the last call (or after the transform was made) until the next call. A watcher that reads
// the pose when it first meets the transform, and again after each true answer, knows on a false
// one that the world pose is the one it last read. One watcher per transform: a second would take
// the other's answer.
namespace Engine {

class Transform;

bool TakeWorldPoseChange(const Transform& transform);

}  // namespace Engine
