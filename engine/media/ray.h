#pragma once
// A half-line in world space, as a camera casts it through a screen point.
#include "engine/core/math.h"

namespace engine {

struct Ray {
    Vector3 origin{0, 0, 0};
    /// Unit length.
    Vector3 direction{0, 0, 1};
    Vector3 point(float distance) const { return origin + direction * distance; }
};

}  // namespace engine
