#pragma once
// Colliders: the shapes the physics sees. A collider takes part while it is enabled and its
// object is active; it belongs to the nearest enabled Rigidbody on its object or a parent, and
// without one it is static (it may still be moved through its transform). Sizes are in the
// object's local units: the object's scale applies, and so does `center`.
//
// A trigger reports onTriggerEnter / Stay / Exit against any collider when at least one of the
// two is on a rigid body, and never stops anything; solid colliders report onCollisionEnter / Stay
// / Exit when at least one of the two sits on a dynamic body. The full rules are in physics.h.
//
// Scene files and copies set the fields before the collider comes into play; change a live
// collider through its setters, which the next step picks up.
#include <cstdint>

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace engine {

class Physics;
class Rigidbody;
namespace physics {
class World;
}

/// The axis a capsule runs along, in its object's space.
enum class Axis { X, Y, Z };

/// What a collider's shape is, in its object's local units (before the object's scale).
struct ShapeDesc {
    enum class Kind { Box, Sphere, Capsule } kind = Kind::Box;
    Vector3 size{1, 1, 1};  // box: full size along each axis
    float radius = 0.5f;    // sphere and capsule
    float height = 2;       // capsule: end to end, caps included
    Axis axis = Axis::Y;    // capsule
};

class Collider : public Behaviour {
    FIREBELL_TYPE(Collider)
  public:
    ~Collider() override;

    /// A trigger reports overlaps and never pushes anything (default false).
    bool isTrigger() const { return isTrigger_; }
    void setTrigger(bool on);
    /// Offset of the shape's centre from the object's origin, in local units (default 0).
    Vector3 center() const { return center_; }
    void setCenter(const Vector3& local);

    /// The nearest enabled Rigidbody on this object or its parents, or null when static.
    Rigidbody* attachedRigidbody() const;

    /// The shape as it stands now.
    virtual ShapeDesc shape() const = 0;

    void onEnable() override;
    void onDisable() override;

  protected:
    Collider() = default;
    /// Subclasses call this after changing their shape, so the next step rebuilds it.
    void shapeChanged();

  private:
    friend class Physics;
    friend class physics::World;

    bool isTrigger_ = false;
    Vector3 center_{0, 0, 0};
    Physics* physics_ = nullptr;
    int32_t slot_ = -1;
};

class BoxCollider : public Collider {
    FIREBELL_TYPE(BoxCollider)
  public:
    /// Full size along each local axis (default 1, 1, 1).
    Vector3 size() const { return size_; }
    void setSize(const Vector3& size);
    ShapeDesc shape() const override;

  private:
    Vector3 size_{1, 1, 1};
};

class SphereCollider : public Collider {
    FIREBELL_TYPE(SphereCollider)
  public:
    /// Radius (default 0.5); the largest axis of the object's scale applies.
    float radius() const { return radius_; }
    void setRadius(float radius);
    ShapeDesc shape() const override;

  private:
    float radius_ = 0.5f;
};

class CapsuleCollider : public Collider {
    FIREBELL_TYPE(CapsuleCollider)
  public:
    /// Radius of the caps and the shaft (default 0.5).
    float radius() const { return radius_; }
    void setRadius(float radius);
    /// End-to-end height, caps included (default 2); never less than twice the radius.
    float height() const { return height_; }
    void setHeight(float height);
    /// The local axis the capsule runs along (default Y).
    Axis direction() const { return direction_; }
    void setDirection(Axis axis);
    ShapeDesc shape() const override;

  private:
    float radius_ = 0.5f;
    float height_ = 2;
    Axis direction_ = Axis::Y;
};

}  // namespace engine
