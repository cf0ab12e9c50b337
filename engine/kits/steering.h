#pragma once
// Small motion helpers the movers of the kits share.
#include "engine/core/math.h"

namespace engine {

/// `v` flattened onto the ground plane and normalised; `fallback` when it points straight up.
Vector3 groundDirection(const Vector3& v, const Vector3& fallback);
/// Rotates `from` towards `to` by at most `maxDegrees`, along the shorter way.
Quaternion turnTowards(const Quaternion& from, const Quaternion& to, float maxDegrees);
/// Moves `from` towards `to` by at most `maxDistance` without overshooting.
Vector3 moveTowards(const Vector3& from, const Vector3& to, float maxDistance);

}  // namespace engine
