/*
 * Switches off the animator of whatever enters the trigger; nothing here switches it back on.
 */
#include "game/frontend/loading_end.h"

#include "engine/core/object.h"
#include "engine/media/animator.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"

namespace firebell {

void loadingEnd::onTriggerEnter(engine::Collider& other) {
    const engine::Rigidbody* body = other.attachedRigidbody();
    // The collider may sit on a child of the moving body, so the upward search starts from the
    // rigidbody's object if there is one.
    const engine::GameObject& entered = body ? body->gameObject() : other.gameObject();
    if (auto* animator = entered.getComponentInParent<engine::Animator>())
        animator->setEnabled(false);
}

void loadingEnd::describe(engine::Describe<loadingEnd>&) {}
FIREBELL_COMPONENT(loadingEnd)

}  // namespace firebell
