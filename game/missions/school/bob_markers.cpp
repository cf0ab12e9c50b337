/*
 * Sets marker objects moving with ping-pong tweens. Four of the components ask for their tween
 * once in start() and need no further code per frame; pointArrow asks from update(), since its
 * target is found by name and may not exist yet.
 */
#include "game/missions/school/bob_markers.h"

#include "engine/core/object.h"
#include "engine/reflect/describe.h"
#include "engine/tween/tween.h"

namespace firebell {

namespace {
namespace tween = engine::tween;
using engine::TweenLoop;

constexpr float kBobSeconds = 0.8f;
constexpr float kRightBobX = 2.95f;
constexpr float kSlowBobSeconds = 1.5f;
constexpr float kPointedBobY = -15;
constexpr float kPulseScale = 0.025f;
constexpr float kPulseSeconds = 0.5f;

// Shared by the position bobs; scaleArrow builds its own options because it also sets an ease.
const engine::TweenOptions kBob{.loop = TweenLoop::PingPong};
}  // namespace

// `value` is a coordinate to reach, not an offset: a marker at local x 1 with `value` 3 swings
// between 1 and 3. An axis number outside 0 to 2 matches no case and starts no tween.
void arrowPointLeft::start() {
    switch (objectAxis) {
        case posAxis::x:
            tween::moveX(gameObject(), value, kBobSeconds, tween::Local, kBob);
            break;
        case posAxis::y:
            tween::moveY(gameObject(), value, kBobSeconds, tween::Local, kBob);
            break;
        case posAxis::z:
            tween::moveZ(gameObject(), value, kBobSeconds, tween::Local, kBob);
            break;
    }
}

void arrowPointLeft::describe(engine::Describe<arrowPointLeft>& d) {
    d.field("value", &arrowPointLeft::value);
    // These numbers must match the values of posAxis.
    d.field("objectAxis", &arrowPointLeft::objectAxis, {{"x", 0}, {"y", 1}, {"z", 2}});
}
FIREBELL_COMPONENT(arrowPointLeft)

void arrowPointRight::start() {
    tween::moveX(gameObject(), kRightBobX, kBobSeconds, tween::Local, kBob);
}

void arrowPointRight::describe(engine::Describe<arrowPointRight>&) {}
FIREBELL_COMPONENT(arrowPointRight)

void arroweffect2::start() {
    tween::moveY(gameObject(), y, kSlowBobSeconds, tween::Local, kBob);
}

void arroweffect2::describe(engine::Describe<arroweffect2>& d) {
    d.field("y", &arroweffect2::y);
}
FIREBELL_COMPONENT(arroweffect2)

void pointArrow::update() {
    engine::GameObject* marker = runtime().find(name);
    // A missing marker ends only this frame's attempt; the next update looks again.
    if (!marker) {
        faults_.report(*this, "pointArrow: no object \"" + name + "\" to bob");
        return;
    }
    tween::moveY(*marker, kPointedBobY, kBobSeconds, tween::Local, kBob);
}

void pointArrow::describe(engine::Describe<pointArrow>& d) {
    d.field("name", &pointArrow::name);
}
FIREBELL_COMPONENT(pointArrow)

void scaleArrow::start() {
    // The scale is a target, not a factor: an object at scale 1 shrinks to 0.025, while one at
    // 0.02 grows to it.
    tween::scaleXY(gameObject(), kPulseScale, kPulseScale, kPulseSeconds,
                   {.ease = "easeOutElastic", .loop = TweenLoop::PingPong});
}

void scaleArrow::describe(engine::Describe<scaleArrow>&) {}
FIREBELL_COMPONENT(scaleArrow)

}  // namespace firebell
