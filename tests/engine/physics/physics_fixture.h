#pragma once
// A small physics world for tests: shapes placed by hand, listeners that write every contact
// hook into one journal ("Mover trigger enter Zone"), and whole physics steps.
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "engine/physics/physics.h"
#include "engine/testing/stage.h"

namespace engine::testing {

/// Writes each contact hook of its object as "<object> <kind> <phase> <other object>".
class ContactJournal : public Behaviour {
    FIREBELL_TYPE(ContactJournal)
  public:
    std::vector<std::string>* journal = nullptr;

    void onTriggerEnter(Collider& other) override { write("trigger enter", other); }
    void onTriggerStay(Collider& other) override { write("trigger stay", other); }
    void onTriggerExit(Collider& other) override { write("trigger exit", other); }
    void onCollisionEnter(const Collision& c) override { write("collision enter", *c.collider); }
    void onCollisionStay(const Collision& c) override { write("collision stay", *c.collider); }
    void onCollisionExit(const Collision& c) override { write("collision exit", *c.collider); }

  private:
    void write(const char* what, Collider& other);
};

enum class Body { None, Kinematic, Dynamic };

class PhysicsTest : public ::testing::Test {
  protected:
    Stage stage;
    Physics& physics = installPhysics(stage.runtime());
    std::vector<std::string> journal;

    /// An object with a box collider of full size `size`, optionally on a body, listening.
    GameObject& box(const std::string& name, const Vector3& at, const Vector3& size = Vector3(1),
                    bool trigger = false, Body body = Body::None);
    /// An object with a sphere collider, optionally on a body, listening.
    GameObject& sphere(const std::string& name, const Vector3& at, float radius = 0.5f,
                       bool trigger = false, Body body = Body::None);
    /// Adds a body (gravity off, so tests decide what moves).
    Rigidbody& addBody(GameObject& object, Body body);
    void listen(GameObject& object) { object.addComponent<ContactJournal>().journal = &journal; }

    /// Runs `count` frames of exactly one physics step each.
    void step(int count = 1);
    /// The journal since the last take.
    std::vector<std::string> take() { return std::exchange(journal, {}); }
};

}  // namespace engine::testing
