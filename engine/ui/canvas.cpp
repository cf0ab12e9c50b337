/*
 * Binds the canvas's scene fields and tests an element's visibility by walking up its ancestors.
 */
#include "engine/ui/canvas.h"

#include "engine/core/object.h"

namespace engine {

void Canvas::describe(Describe<Canvas>& d) {
    d.field("renderCamera", &Canvas::renderCamera);
    d.field("sortingOrder", &Canvas::sortingOrder);
}
FIREBELL_COMPONENT(Canvas)

bool shownOnScreen(const Behaviour& element) {
    if (!element.isActiveAndEnabled()) return false;
    // The walk starts at the element's own object, so a disabled canvas on that object hides it
    // too.
    for (const GameObject* o = &element.gameObject(); o; o = o->parent())
        for (const Canvas* c : o->getComponents<Canvas>())
            if (!c->enabled()) return false;
    return true;
}

}  // namespace engine
