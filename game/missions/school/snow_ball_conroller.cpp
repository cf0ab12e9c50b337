/*
 * The first collision starts a single routine that disables the ball's collider, shows the effect,
 * hides the mesh and freezes the body, then waits and destroys the ball.
 */
#include "game/missions/school/snow_ball_conroller.h"

#include "engine/core/object.h"
#include "engine/media/renderer.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/reflect/describe.h"

namespace firebell {

namespace {
constexpr float kBurstSeconds = 1;
}

void SnowBallConroller::onCollisionEnter(const engine::Collision&) {
    // Several contacts of one step would burst it again and restart the removal.
    if (burst_) return;
    burst_ = true;
    startRoutine(burst());
}

engine::Routine SnowBallConroller::burst() {
    engine::GameObject& ball = gameObject();
    // Whatever its shape, the ball stops touching things.
    if (auto* shape = ball.getComponent<engine::Collider>()) shape->setEnabled(false);
    // A missing effect costs only a log line; the ball still disappears on time.
    if (snowparticals)
        snowparticals->setActive(true);
    else
        log("SnowBallConroller: snowparticals is not set");
    // Only the mesh is hidden, because the effect is a child of the ball and the ball must live
    // until the wait ends.
    if (auto* mesh = ball.getComponent<engine::Renderer>()) mesh->setEnabled(false);
    // Forces and gravity no longer move a kinematic body.
    if (auto* body = ball.getComponent<engine::Rigidbody>()) body->setKinematic(true);
    co_await engine::seconds(kBurstSeconds);
    gameObject().destroy();
}

void SnowBallConroller::describe(engine::Describe<SnowBallConroller>& d) {
    d.field("snowparticals", &SnowBallConroller::snowparticals);
}
FIREBELL_COMPONENT(SnowBallConroller)

}  // namespace firebell
