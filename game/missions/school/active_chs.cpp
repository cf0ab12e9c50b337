/*
 * Turns ball hits into progress, with the stored level deciding what a hit means. On the reveal
 * level, a trigger hit passes the turn to the next target or runs the goal check; elsewhere it
 * removes the teacher's map marker. Solid collisions matter only on the teacher level.
 */
#include "game/missions/school/active_chs.h"

#include "engine/core/runtime.h"
#include "engine/reflect/describe.h"
#include "game/level/environ_check.h"
#include "game/level/track_game_objects.h"
#include "game/missions/school/school_levels.h"
#include "game/missions/school/school_support.h"

namespace firebell {

namespace {
// Tests the root's tag, so a hit by a child collider of the ball counts too.
bool fromBall(engine::GameObject& body) {
    return body.root().compareTag("ball");
}
}  // namespace

void activeChs::onTriggerEnter(engine::Collider& other) {
    if (!fromBall(other.gameObject())) return;
    if (storedLevel(runtime()) == kRevealChainLevel) {
        // A target still hidden (its environCheck not yet enabled by the one before) is not in
        // the chain yet: a ball thrown at where it will stand must not skip the chain.
        const auto* shown = gameObject().getComponent<environCheck>();
        // A target without an environCheck counts as revealed, which lets a chain begin with one.
        if (!shown || shown->enabled()) revealNext();
    } else {
        removeTeacherMarker();
    }
}

void activeChs::onCollisionEnter(const engine::Collision& other) {
    if (fromBall(*other.gameObject) && storedLevel(runtime()) == kTeacherLevel)
        removeTeacherMarker();
}

void activeChs::revealNext() {
    if (auto* box = gameObject().getComponent<engine::BoxCollider>()) runtime().destroy(*box);
    // nextEnemy wins over endsChain: a target with both set reveals the next one and does not run
    // the goal check.
    if (nextEnemy)
        enableEnvironCheck(*nextEnemy, *this, faults_);
    else if (endsChain)
        runGoalCheck(*this, runtime().findObjectOfType<trackGameObjects>(), faults_);
    else
        log("Plz assign next enemy Reference");
    gameObject().setActive(false);
}

void activeChs::removeTeacherMarker() {
    engine::GameObject* teacher = runtime().find("TeacherStand");
    if (!teacher) {
        faults_.report(*this, "activeChs: no \"TeacherStand\" in the scene");
        return;
    }
    removeMapIcon(*teacher);
}

void activeChs::describe(engine::Describe<activeChs>& d) {
    d.field("nextEnemy", &activeChs::nextEnemy);
    d.field("endsChain", &activeChs::endsChain);
}
FIREBELL_COMPONENT(activeChs)

}  // namespace firebell
