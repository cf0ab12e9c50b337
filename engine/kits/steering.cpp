/*
 * Limits a turn or a move to a given maximum per call and flattens directions onto the ground.
 */
#include "engine/kits/steering.h"

#include <algorithm>
#include <cmath>

namespace engine {

Vector3 groundDirection(const Vector3& v, const Vector3& fallback) {
    const Vector3 flat(v.x, 0, v.z);
    const float len = glm::length(flat);
    return len > 1e-6f ? flat / len : fallback;
}

Quaternion turnTowards(const Quaternion& from, const Quaternion& to, float maxDegrees) {
    // A quaternion and its negative are the same rotation, so the sign is dropped to measure the
    // shorter way. The cap at 1 stops rounding from pushing acos out of its domain, which would
    // give NaN.
    const float cosHalf = std::min(1.0f, std::abs(glm::dot(from, to)));
    const float angle = glm::degrees(2.0f * std::acos(cosHalf));
    if (angle <= maxDegrees || angle < 1e-4f) return to;
    if (maxDegrees <= 0) return from;
    // With 90 degrees to go and a limit of 30, this goes a third of the way.
    return glm::normalize(glm::slerp(from, to, maxDegrees / angle));
}

Vector3 moveTowards(const Vector3& from, const Vector3& to, float maxDistance) {
    const Vector3 delta = to - from;
    const float len = glm::length(delta);
    if (len <= maxDistance || len < 1e-6f) return to;
    return from + delta * (maxDistance / len);
}

}  // namespace engine
