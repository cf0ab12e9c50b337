/*
 * Two components hand their spin to a looping tween at start and do nothing afterwards, while the
 * third turns its object itself on each update.
 */
#include "game/missions/school/spin_markers.h"

#include "engine/core/object.h"
#include "engine/core/runtime.h"
#include "engine/reflect/describe.h"
#include "engine/tween/tween.h"

namespace firebell {

namespace {
namespace tween = engine::tween;
using engine::TweenLoop;

// 1080 degrees is three whole turns, so a restart lands on the same angle and shows no jump. At 10
// degrees a second one loop lasts 108 s.
constexpr float kLoopTurns = -1080;
constexpr float kLoopSpeed = 10;
// At 100 degrees a second this loop lasts 10.8 s.
constexpr float kStopTurns = 1080;
constexpr float kStopSpeed = 100;
constexpr float kSpinDegreesPerSecond = 90 * 2;
}  // namespace

void LoopRotate::start() {
    const engine::TweenOptions loop{.speed = kLoopSpeed, .loop = TweenLoop::Restart};
    if (gameObject().name() == "poniRotCam")
        tween::rotateY(gameObject(), kLoopTurns, 0, tween::World, loop);
    else
        tween::rotateX(gameObject(), kLoopTurns, 0, tween::World, loop);
}

void LoopRotate::describe(engine::Describe<LoopRotate>&) {}
FIREBELL_COMPONENT(LoopRotate)

void rotateStop::start() {
    // The sign is looked up by name, so this component may sit on another object.
    engine::GameObject* sign = runtime().find("Stop 3D");
    if (!sign) {
        faults_.report(*this, "rotateStop: no \"Stop 3D\" to spin");
        return;
    }
    tween::rotateY(*sign, kStopTurns, 0, tween::World,
                   {.speed = kStopSpeed, .loop = TweenLoop::Restart});
}

void rotateStop::describe(engine::Describe<rotateStop>&) {}
FIREBELL_COMPONENT(rotateStop)

void RotateScript::update() {
    // Scaling by the frame time keeps the speed independent of frame rate: a 0.02 s frame turns
    // 3.6 degrees.
    transform().rotate({0, 0, kSpinDegreesPerSecond * runtime().time().deltaTime},
                       engine::Space::Self);
}

void RotateScript::describe(engine::Describe<RotateScript>&) {}
FIREBELL_COMPONENT(RotateScript)

}  // namespace firebell
