/*
 * Fits the object once per enabling, so later camera changes are not followed until it is enabled
 * again.
 */
#include "game/frontend/scale_icons.h"

#include "engine/core/object.h"
#include "engine/media/camera.h"

namespace firebell {

void ScaleIcons::onEnable() {
    const engine::Camera* camera = engine::Camera::main(runtime());
    if (!camera) {
        log("ScaleIcons: no main camera to fit \"" + gameObject().path() + "\" to");
        return;
    }
    const float s = camera->orthographicSize;
    transform().setLocalScale({0.999f * s, 0.999f * s, 1});
    // Screen point (0, 0) lies on the left edge; its x alone is used, so y and z stay put.
    const engine::Vector3 corner = camera->screenToWorldPoint({0, 0, 0});
    engine::Vector3 p = transform().position();
    p.x = corner.x;
    transform().setPosition(p);
}

void ScaleIcons::describe(engine::Describe<ScaleIcons>&) {}
FIREBELL_COMPONENT(ScaleIcons)

}  // namespace firebell
