/*
 * Builds Bullet shapes whose sizes already include the object's scale. Sizes go through extent
 * first, so zero or negative input still gives a tiny solid shape.
 */
#include "engine/physics/shapes.h"

#include <algorithm>
#include <cmath>

namespace engine::physics {

namespace {
// Degenerate sizes would make Bullet's support functions misbehave; a hair's breadth is enough.
constexpr float kMinExtent = 1e-4f;
// Bullet keeps a box's margin inside its faces; small boxes need a smaller one to stay boxes.
constexpr float kBoxMargin = 0.04f;

float extent(float v) {
    return std::max(std::fabs(v), kMinExtent);
}
}  // namespace

std::unique_ptr<btCollisionShape> buildShape(const ShapeDesc& desc, const Vector3& rawScale) {
    const Vector3 scale = glm::abs(rawScale);
    switch (desc.kind) {
        case ShapeDesc::Kind::Box: {
            // The full size is clamped before it is halved, so the least half extent is 0.00005.
            const Vector3 half(extent(desc.size.x * scale.x) * 0.5f,
                               extent(desc.size.y * scale.y) * 0.5f,
                               extent(desc.size.z * scale.z) * 0.5f);
            auto box = std::make_unique<btBoxShape>(toBt(half));
            // A plate 0.04 thick has a half size of 0.02 and gets a margin of 0.005; a unit box
            // gets the full 0.04.
            box->setMargin(std::min(kBoxMargin, 0.25f * std::min({half.x, half.y, half.z})));
            return box;
        }
        case ShapeDesc::Kind::Sphere:
            // A sphere cannot stretch, so the largest axis wins: radius 0.5 at scale (1, 2, 3)
            // gives 1.5.
            return std::make_unique<btSphereShape>(
                extent(desc.radius * std::max({scale.x, scale.y, scale.z})));
        case ShapeDesc::Kind::Capsule: {
            const int axis = static_cast<int>(desc.axis);
            const float along = scale[axis];
            // The two axes beside the capsule's own, wrapping round: for axis 1 they are 2 and 0.
            const float across = std::max(scale[(axis + 1) % 3], scale[(axis + 2) % 3]);
            const float radius = extent(desc.radius * across);
            // Bullet's height leaves out the round caps: height 2 with radius 0.5 gives a shaft of
            // 1, and height 0.6 gives 0, a plain ball.
            const float shaft = std::max(0.0f, extent(desc.height * along) - 2 * radius);
            if (desc.axis == Axis::X) return std::make_unique<btCapsuleShapeX>(radius, shaft);
            if (desc.axis == Axis::Z) return std::make_unique<btCapsuleShapeZ>(radius, shaft);
            return std::make_unique<btCapsuleShape>(radius, shaft);
        }
    }
    return std::make_unique<btSphereShape>(kMinExtent);
}

}  // namespace engine::physics
