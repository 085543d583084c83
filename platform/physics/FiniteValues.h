// Whether the values handed to a body or a collider are finite: the physics refuses the others.
#pragma once

#include "engine/Mathf.h"
#include "engine/Quaternion.h"
#include "engine/Vector3.h"

namespace Engine::Physics {

inline bool Finite(const float v) { return Mathf::IsFinite(v); }
inline bool Finite(const Vector3& v) { return Finite(v.x) && Finite(v.y) && Finite(v.z); }
inline bool Finite(const Quaternion& q) { return Finite(q.x) && Finite(q.y) && Finite(q.z) && Finite(q.w); }

}  // namespace Engine::Physics
