/*
 * Switches a model between animated and limp by setting flags on its rigid bodies and colliders,
 * starting from the animated state in awake.
 */
#include "game/missions/school/disable_ragdoll.h"

#include "engine/core/object.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/reflect/describe.h"

namespace firebell {

void DisableRagdoll::awake() {
    DisableRagDoll(false, &gameObject());
}

// Mind the sense of `active`: true lets the body go limp, despite the method's name.
void DisableRagdoll::DisableRagDoll(bool active, engine::GameObject* charcter) {
    if (!charcter) return;
    for (auto* body : charcter->getComponentsInChildren<engine::Rigidbody>(true))
        body->setKinematic(!active);
    for (auto* collider : charcter->getComponentsInChildren<engine::Collider>(true))
        collider->setEnabled(active);
}

// No fields; DisableRagDoll takes two arguments, so only code calls it.
void DisableRagdoll::describe(engine::Describe<DisableRagdoll>&) {}
FIREBELL_COMPONENT(DisableRagdoll)

}  // namespace firebell
