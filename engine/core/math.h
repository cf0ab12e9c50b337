#pragma once
// Vector and rotation types of the engine. Angles are degrees at every public boundary; Euler
// angles are applied z first, then x, then y, and read back in 0..360.
#define GLM_ENABLE_EXPERIMENTAL
#include <glm/glm.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include <string>

namespace engine {

using Vector2 = glm::vec2;
using Vector3 = glm::vec3;
using Quaternion = glm::quat;

/// A colour as red, green, blue and alpha, each 0..1.
struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    friend bool operator==(const Color&, const Color&) = default;
    static constexpr Color white() { return {1, 1, 1, 1}; }
    static constexpr Color black() { return {0, 0, 0, 1}; }
    static constexpr Color clear() { return {0, 0, 0, 0}; }
};

/// A screen or UI rectangle: origin and size in the caller's units.
struct Rect {
    float x = 0, y = 0, width = 0, height = 0;
    friend bool operator==(const Rect&, const Rect&) = default;
};

inline constexpr float kPi = 3.14159265358979323846f;

/// Rotation from Euler angles in degrees, applied z, then x, then y.
Quaternion eulerToQuaternion(const Vector3& degrees);
/// Euler angles in degrees (each in 0..360) of a rotation; inverse of eulerToQuaternion.
Vector3 quaternionToEuler(const Quaternion& q);
/// Rotation whose forward (+z) looks along `direction` with `up` as close to up as possible.
Quaternion lookRotation(const Vector3& direction, const Vector3& up = Vector3(0, 1, 0));
/// Wraps an angle in degrees into 0..360.
float wrapDegrees(float degrees);

float distance(const Vector3& a, const Vector3& b);
Vector3 lerp(const Vector3& a, const Vector3& b, float t);
float clamp01(float v);

/// Turns `a` towards `b` along the shorter arc by the share `t` (clamped to 0..1) of the angle
/// between them, its length going linearly from |a| to |b|. Opposite vectors turn about some
/// axis at right angles to them; with a zero vector it is the straight lerp.
Vector3 slerp(const Vector3& a, const Vector3& b, float t);
/// Turns `current` towards `target` by at most `maxRadiansDelta` (never past it) and moves its
/// length towards |target| by at most `maxMagnitudeDelta`. Negative deltas turn away (at most
/// to the opposite direction) and lengthen away; the length never goes below 0. With a zero
/// vector it moves straight towards `target` by at most `maxMagnitudeDelta`.
Vector3 rotateTowards(const Vector3& current, const Vector3& target, float maxRadiansDelta,
                      float maxMagnitudeDelta);
/// Turns `from` towards `to` along the shorter way by at most `maxDegreesDelta` (never past it);
/// a negative step turns away, at most until it is 180 degrees from `to`.
Quaternion rotateTowards(const Quaternion& from, const Quaternion& to, float maxDegreesDelta);
/// The angle in degrees (0..180) of the turn that takes rotation `a` to rotation `b`.
float angleBetween(const Quaternion& a, const Quaternion& b);

std::string toString(const Vector3& v);

}  // namespace engine
