/*
 * Builds small physics scenes whose contacts can be read back as text. Each shape helper places an
 * object, gives it a collider, then a body if one is asked for, and finally a listener. Running a
 * step lets the listeners' hooks append lines to the one journal the fixture owns, which tests
 * empty between checks.
 */
#include "physics_fixture.h"

#include "engine/core/object.h"
#include "engine/reflect/describe.h"

namespace engine::testing {

void ContactJournal::write(const char* what, Collider& other) {
    // The pointer stays null until listen() sets it, so a journal component added by hand writes
    // nothing.
    if (journal)
        journal->push_back(gameObject().name() + " " + what + " " + other.gameObject().name());
}

void ContactJournal::describe(Describe<ContactJournal>&) {}
FIREBELL_COMPONENT(ContactJournal)

Rigidbody& PhysicsTest::addBody(GameObject& object, Body body) {
    auto& rb = object.addComponent<Rigidbody>();
    rb.setKinematic(body == Body::Kinematic);
    rb.setUseGravity(false);
    return rb;
}

GameObject& PhysicsTest::box(const std::string& name, const Vector3& at, const Vector3& size,
                             bool trigger, Body body) {
    GameObject& o = stage.create(name);
    o.transform().setPosition(at);
    auto& c = o.addComponent<BoxCollider>();
    c.setSize(size);
    c.setTrigger(trigger);
    if (body != Body::None) addBody(o, body);
    listen(o);
    return o;
}

GameObject& PhysicsTest::sphere(const std::string& name, const Vector3& at, float radius,
                                bool trigger, Body body) {
    GameObject& o = stage.create(name);
    o.transform().setPosition(at);
    auto& c = o.addComponent<SphereCollider>();
    c.setRadius(radius);
    c.setTrigger(trigger);
    if (body != Body::None) addBody(o, body);
    listen(o);
    return o;
}

void PhysicsTest::step(int count) {
    // Each frame lasts one fixed step.
    for (int i = 0; i < count; ++i)
        stage.runtime().frame(stage.runtime().time().fixedDeltaTime);
}

}  // namespace engine::testing
