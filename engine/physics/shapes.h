#pragma once
// Bullet shapes for collider descriptions. The object's scale is baked into the dimensions, so a
// shape is rebuilt when the scale changes (rare) and never carries a local scaling.
#include <memory>

#include <btBulletCollisionCommon.h>

#include "engine/physics/collider.h"

namespace engine::physics {

/// A shape of `desc` at `scale` (the object's lossy scale; signs are ignored).
std::unique_ptr<btCollisionShape> buildShape(const ShapeDesc& desc, const Vector3& scale);

inline btVector3 toBt(const Vector3& v) {
    return {v.x, v.y, v.z};
}
inline btQuaternion toBt(const Quaternion& q) {
    return {q.x, q.y, q.z, q.w};
}
inline Vector3 fromBt(const btVector3& v) {
    return {v.x(), v.y(), v.z()};
}
inline Quaternion fromBt(const btQuaternion& q) {
    return {q.w(), q.x(), q.y(), q.z()};
}

}  // namespace engine::physics
