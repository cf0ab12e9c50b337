/*
 * Each frame puts the object at a fresh random offset from the position stored on enabling, so
 * offsets never add up and cause drift.
 */
#include "game/station/camera_shake.h"

#include "engine/core/object.h"
#include "engine/core/runtime.h"

namespace firebell {

void CameraShake::onEnable() {
    rest_ = transform().localPosition();
}

void CameraShake::update() {
    transform().setLocalPosition(rest_ + runtime().random().insideUnitSphere() * shakeAmount);
}

void CameraShake::describe(engine::Describe<CameraShake>& d) {
    d.field("shakeAmount", &CameraShake::shakeAmount);
}
FIREBELL_COMPONENT(CameraShake)

}  // namespace firebell
