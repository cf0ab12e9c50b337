#pragma once
// The transform value a tween drives, read and written in the tween's space, and the per-axis
// arithmetic the tweens share. Inline: the tween walk calls these for every tween every frame.
#include <cmath>

#include "engine/core/object.h"
#include "engine/tween/request.h"

namespace engine::tweening {

/// Position, local scale, or Euler angles in degrees (0..360), local or world.
inline Vector3 read(const Transform& t, TweenKind kind, bool local) {
    switch (kind) {
        case TweenKind::Move:
            return local ? t.localPosition() : t.position();
        case TweenKind::Scale:
            return t.localScale();
        case TweenKind::Rotate:
            return local ? t.localEulerAngles() : t.eulerAngles();
    }
    return {};
}

inline void write(Transform& t, TweenKind kind, bool local, const Vector3& v) {
    switch (kind) {
        case TweenKind::Move:
            local ? t.setLocalPosition(v) : t.setPosition(v);
            return;
        case TweenKind::Scale:
            t.setLocalScale(v);
            return;
        case TweenKind::Rotate:
            local ? t.setLocalEulerAngles(v) : t.setEulerAngles(v);
            return;
    }
}

/// The current rotation, local or world.
inline Quaternion rotation(const Transform& t, bool local) {
    return local ? t.localRotation() : t.rotation();
}

inline bool names(TweenAxis axis, int i) {
    return (static_cast<int>(axis) >> i) & 1;
}

/// `current` with the named axes taken from `value`.
inline Vector3 merge(Vector3 current, const Vector3& value, TweenAxis axis) {
    for (int i = 0; i < 3; ++i)
        if (names(axis, i)) current[i] = value[i];
    return current;
}

/// Distance between two values over the named axes (one axis: the difference).
inline float span(const Vector3& from, const Vector3& to, TweenAxis axis) {
    float sum = 0;
    for (int i = 0; i < 3; ++i)
        if (names(axis, i)) sum += (to[i] - from[i]) * (to[i] - from[i]);
    return std::sqrt(sum);
}

}  // namespace engine::tweening
