/*
 * Colliders join the physics world when enabled and leave it when disabled or destroyed. While one
 * is in play, a setter that really changes a value tells the world about it through shapeChanged.
 * The link is the pair physics_ and slot_, where a negative slot means the collider is not in the
 * world. Each concrete collider answers shape() with a fresh description in local units, without
 * centre or scale.
 */
#include "engine/physics/collider.h"

#include <algorithm>

#include "engine/core/runtime.h"
#include "engine/physics/physics.h"
#include "engine/physics/world.h"
#include "engine/reflect/describe.h"

namespace engine {

Collider::~Collider() {
    if (physics_ && slot_ >= 0) physics_->world_->remove(*this);
}

void Collider::setTrigger(bool on) {
    if (isTrigger_ == on) return;
    isTrigger_ = on;
    shapeChanged();
}

void Collider::setCenter(const Vector3& local) {
    // An equal value returns early, so setting the same centre every frame costs no shape update.
    if (center_ == local) return;
    center_ = local;
    shapeChanged();
}

void Collider::shapeChanged() {
    // Out of play there is nobody to tell: the new value simply waits in its field until the
    // collider is added.
    if (physics_ && slot_ >= 0) physics_->world_->changed(*this);
}

Rigidbody* Collider::attachedRigidbody() const {
    // The walk starts at the collider's own object and the first enabled body wins. A disabled
    // body on the object itself is passed over in favour of an enabled one on a parent.
    for (const GameObject* at = &gameObject(); at; at = at->parent())
        for (const auto& c : at->components())
            if (auto* rb = dynamic_cast<Rigidbody*>(c.get()); rb && rb->isActiveAndEnabled())
                return rb;
    return nullptr;
}

void Collider::onEnable() {
    // The slot test keeps a collider from being added twice, since the Physics constructor also
    // adds those already active.
    if (Physics* p = runtime().service<Physics>(); p && slot_ < 0) p->world_->add(*this);
}

void Collider::onDisable() {
    if (physics_ && slot_ >= 0) physics_->world_->remove(*this);
}

void Collider::describe(Describe<Collider>& d) {
    d.field("isTrigger", &Collider::isTrigger_);
    d.field("center", &Collider::center_);
}
FIREBELL_COMPONENT(Collider)

void BoxCollider::setSize(const Vector3& size) {
    if (size_ == size) return;
    size_ = size;
    shapeChanged();
}

ShapeDesc BoxCollider::shape() const {
    ShapeDesc s;
    s.kind = ShapeDesc::Kind::Box;
    s.size = size_;
    return s;
}

void BoxCollider::describe(Describe<BoxCollider>& d) {
    d.inherit<Collider>();
    d.field("size", &BoxCollider::size_);
}
FIREBELL_COMPONENT(BoxCollider)

void SphereCollider::setRadius(float radius) {
    if (radius_ == radius) return;
    radius_ = radius;
    shapeChanged();
}

ShapeDesc SphereCollider::shape() const {
    ShapeDesc s;
    s.kind = ShapeDesc::Kind::Sphere;
    s.radius = radius_;
    return s;
}

void SphereCollider::describe(Describe<SphereCollider>& d) {
    d.inherit<Collider>();
    d.field("radius", &SphereCollider::radius_);
}
FIREBELL_COMPONENT(SphereCollider)

void CapsuleCollider::setRadius(float radius) {
    if (radius_ == radius) return;
    radius_ = radius;
    shapeChanged();
}

void CapsuleCollider::setHeight(float height) {
    if (height_ == height) return;
    height_ = height;
    shapeChanged();
}

void CapsuleCollider::setDirection(Axis axis) {
    if (direction_ == axis) return;
    direction_ = axis;
    shapeChanged();
}

ShapeDesc CapsuleCollider::shape() const {
    ShapeDesc s;
    s.kind = ShapeDesc::Kind::Capsule;
    s.radius = radius_;
    // The caps alone take up two radii, so a shorter height is raised here and height_ stays as
    // set. With height 2, a radius of 1.5 gives 3, and going back to 0.5 gives 2 again.
    s.height = std::max(height_, 2 * radius_);
    s.axis = direction_;
    return s;
}

void CapsuleCollider::describe(Describe<CapsuleCollider>& d) {
    d.inherit<Collider>();
    d.field("radius", &CapsuleCollider::radius_);
    d.field("height", &CapsuleCollider::height_);
    // The numbers must match the order of the Axis enumerators.
    d.field("direction", &CapsuleCollider::direction_, {{"X", 0}, {"Y", 1}, {"Z", 2}});
}
FIREBELL_COMPONENT(CapsuleCollider)

}  // namespace engine
