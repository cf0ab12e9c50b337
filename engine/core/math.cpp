#include "engine/core/math.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace engine {

namespace {
Quaternion axisAngle(float degrees, const Vector3& axis) {
    return glm::angleAxis(glm::radians(degrees), axis);
}
}  // namespace

Quaternion eulerToQuaternion(const Vector3& d) {
    // Applied to a vector right to left: z first, then x, then y.
    return axisAngle(d.y, {0, 1, 0}) * axisAngle(d.x, {1, 0, 0}) * axisAngle(d.z, {0, 0, 1});
}

float wrapDegrees(float degrees) {
    float w = std::fmod(degrees, 360.0f);
    if (w < 0) w += 360.0f;
    // fmod of a value a hair below 0 can round to exactly 360.
    if (w >= 360.0f) w -= 360.0f;
    return w;
}

Vector3 quaternionToEuler(const Quaternion& q) {
    // Column-major: m[col][row]. For M = Ry * Rx * Rz, element (row 1, col 2) = -sin(x).
    const glm::mat3 m = glm::mat3_cast(glm::normalize(q));
    const float sinX = std::clamp(-m[2][1], -1.0f, 1.0f);
    float x = std::asin(sinX);
    float y, z;
    if (std::abs(sinX) < 0.99999f) {
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        // Looking straight up or down: z and y turn about the same axis; put it all in y.
        z = 0;
        y = std::atan2(-m[0][2], m[0][0]);
    }
    return {wrapDegrees(glm::degrees(x)), wrapDegrees(glm::degrees(y)),
            wrapDegrees(glm::degrees(z))};
}

Quaternion lookRotation(const Vector3& direction, const Vector3& up) {
    const float len = glm::length(direction);
    if (len < 1e-6f) return Quaternion(1, 0, 0, 0);
    const Vector3 f = direction / len;
    Vector3 r = glm::cross(up, f);
    if (glm::length(r) < 1e-6f) r = glm::cross(Vector3(0, 0, 1), f);
    if (glm::length(r) < 1e-6f) r = Vector3(1, 0, 0);
    r = glm::normalize(r);
    const Vector3 u = glm::cross(f, r);
    return glm::normalize(glm::quat_cast(glm::mat3(r, u, f)));
}

float distance(const Vector3& a, const Vector3& b) {
    return glm::length(a - b);
}
Vector3 lerp(const Vector3& a, const Vector3& b, float t) {
    return a + (b - a) * t;
}
float clamp01(float v) {
    return std::clamp(v, 0.0f, 1.0f);
}

std::string toString(const Vector3& v) {
    char buf[96];
    std::snprintf(buf, sizeof buf, "(%.2f, %.2f, %.2f)", v.x, v.y, v.z);
    return buf;
}

}  // namespace engine
