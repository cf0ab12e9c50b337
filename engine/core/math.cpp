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

namespace {

// Below this a length or an angle counts as none: directions of such vectors are noise.
constexpr float kTiny = 1e-6f;

// Some unit axis at right angles to the unit vector `u`.
Vector3 perpendicular(const Vector3& u) {
    // Crossed with the world axis it is least aligned with, so the result is never near zero.
    const Vector3 a = std::abs(u.x) < 0.9f ? Vector3(1, 0, 0) : Vector3(0, 1, 0);
    return glm::normalize(glm::cross(u, a));
}

// The unit vector `u` turned by `radians` in the plane it shares with the unit vector `v`
// (about some perpendicular axis when they are opposite).
Vector3 turnTowards(const Vector3& u, const Vector3& v, float radians) {
    Vector3 axis = glm::cross(u, v);
    axis = glm::length(axis) < kTiny ? perpendicular(u) : glm::normalize(axis);
    return glm::normalize(glm::angleAxis(radians, axis) * u);
}

// The angle in radians between two unit vectors; atan2 keeps small angles exact where acos of
// a dot product near 1 would not.
float unitAngle(const Vector3& u, const Vector3& v) {
    return std::atan2(glm::length(glm::cross(u, v)), glm::dot(u, v));
}

float moveTowards(float current, float target, float maxDelta) {
    if (std::abs(target - current) <= maxDelta) return target;
    return current + (target > current ? maxDelta : -maxDelta);
}

}  // namespace

Vector3 slerp(const Vector3& a, const Vector3& b, float t) {
    t = clamp01(t);
    const float la = glm::length(a), lb = glm::length(b);
    if (la < kTiny || lb < kTiny) return lerp(a, b, t);
    const Vector3 ua = a / la, ub = b / lb;
    const float angle = unitAngle(ua, ub);
    if (angle < kTiny) return lerp(a, b, t);
    return turnTowards(ua, ub, angle * t) * (la + (lb - la) * t);
}

Vector3 rotateTowards(const Vector3& current, const Vector3& target, float maxRadiansDelta,
                      float maxMagnitudeDelta) {
    const float lc = glm::length(current), lt = glm::length(target);
    if (lc < kTiny || lt < kTiny) {
        const Vector3 gap = target - current;
        const float distance = glm::length(gap);
        if (distance <= maxMagnitudeDelta || distance < kTiny) return target;
        return current + gap / distance * maxMagnitudeDelta;
    }
    const Vector3 uc = current / lc, ut = target / lt;
    const float angle = unitAngle(uc, ut);
    // Towards: at most the whole angle. Away: at most until opposite the target.
    const float step = std::clamp(maxRadiansDelta, angle - kPi, angle);
    const float length = std::max(0.0f, moveTowards(lc, lt, maxMagnitudeDelta));
    const Vector3 direction = std::abs(step) < kTiny ? uc
                              : step >= angle        ? ut
                                                     : turnTowards(uc, ut, step);
    return direction * length;
}

float angleBetween(const Quaternion& a, const Quaternion& b) {
    const Quaternion d = glm::conjugate(glm::normalize(a)) * glm::normalize(b);
    // q and -q are one rotation: |w| picks the shorter of the two turns.
    const float radians = 2 * std::atan2(glm::length(Vector3(d.x, d.y, d.z)), std::abs(d.w));
    return glm::degrees(radians);
}

Quaternion rotateTowards(const Quaternion& from, const Quaternion& to, float maxDegreesDelta) {
    const float angle = angleBetween(from, to);
    if (angle < kTiny) return glm::normalize(to);
    const float step = std::clamp(maxDegreesDelta, angle - 180, angle);
    if (step >= angle) return glm::normalize(to);
    // glm's slerp takes the shorter way and goes on past either end for t outside 0..1.
    return glm::normalize(glm::slerp(glm::normalize(from), glm::normalize(to), step / angle));
}

std::string toString(const Vector3& v) {
    char buf[96];
    std::snprintf(buf, sizeof buf, "(%.2f, %.2f, %.2f)", v.x, v.y, v.z);
    return buf;
}

}  // namespace engine
