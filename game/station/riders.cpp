/*
 * Resolves a contact to the object that moves as a whole, and undoes a parenting only while the
 * given carrier still holds it.
 */
#include "game/station/riders.h"

#include "engine/physics/rigidbody.h"

namespace firebell {

engine::GameObject& bodyOf(engine::Collider& collider) {
    if (engine::Rigidbody* body = collider.attachedRigidbody()) return body->gameObject();
    return collider.gameObject();
}

void letGo(engine::GameObject& body, engine::Transform& carrier) {
    if (body.transform().parent() == &carrier) body.transform().setParent(nullptr);
}

}  // namespace firebell
