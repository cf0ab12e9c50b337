#include "game/missions/school/cycle_pick.h"

#include "engine/kits/vehicle_controller.h"
#include "engine/physics/rigidbody.h"
#include "engine/reflect/describe.h"
#include "game/level/collision_detector.h"
#include "game/level/track_game_objects.h"
#include "game/missions/school/mission_clock.h"
#include "game/missions/school/school_support.h"
#include "game/state/game_manager.h"

namespace firebell {

namespace {
constexpr double kMountSeconds = 2;
}

void cyclePick::awake() {
    levelWinScript = runtime().findObjectOfType<collisionDetector>();
    mainScript = runtime().findObjectOfType<trackGameObjects>();
}

void cyclePick::onTriggerEnter(engine::Collider& other) {
    engine::GameObject* rider = playerRoot(other);
    if (rider && !GameManager::Instance(runtime()).nextActive)
        startRoutine(mount(rider));
    else
        arrive(other);
}

engine::Routine cyclePick::mount(engine::Ref<engine::GameObject> rider) {
    if (!mainScript) {
        faults_.report(*this, "cyclePick: no trackGameObjects in the scene");
        co_return;
    }
    slidePauseButton(*this, faults_, false);
    startScreenFade(*mainScript);
    co_await engine::seconds(kMountSeconds);

    // The screen is covered: the character gives way to the bicycle.
    if (!mainScript) co_return;
    GameManager::Instance(runtime()).nextActive = true;
    mainScript->hideControls();
    mainScript->cycleController = true;
    mainScript->ShowControls();
    if (rider) {
        rider->setActive(false);
        removeMapIcon(*this, faults_, *rider);
    }
    setObjectActive(mainScript->mainCam, false, "trackGameObjects: mainCam", *this, faults_);
    if (ride) ride->setActive(true);
    removeMapIcon(*this, faults_, gameObject());
    gameObject().setActive(false);
    if (inFreePlay(*mainScript)) slidePauseButton(*this, faults_, true);
}

void cyclePick::arrive(engine::Collider& other) {
    // The body that arrives is the one the collider moves with, which need not be a scene root
    // (the bicycle sits in its level's root). Without a rigid body there is nothing to stop; the
    // arrival still counts.
    engine::Rigidbody* rigidbody = other.attachedRigidbody();
    if (rigidbody) rigidbody->setKinematic(true);
    // A ridden bicycle moves on its transform, which a kinematic body does not stop; a held
    // throttle would ride it on past the destination.
    engine::GameObject& body = rigidbody ? rigidbody->gameObject() : other.gameObject();
    if (auto* vehicle = body.getComponentInParent<engine::VehicleController>()) {
        vehicle->stopNow();
        vehicle->disableControl();
    }
    if (levelWinScript)
        levelWinScript->showLevelCompleted();
    else
        faults_.report(*this, "cyclePick: no collisionDetector in the scene");
}

void cyclePick::onDisable() {
    const engine::GameObject& self = gameObject();
    if (!nextDest || self.activeSelf() || self.destroying()) return;
    nextDest->setActive(true);
}

void cyclePick::describe(engine::Describe<cyclePick>& d) {
    d.field("nextDest", &cyclePick::nextDest);
    d.field("ride", &cyclePick::ride);
    d.field("levelWinScript", &cyclePick::levelWinScript);
    d.field("mainScript", &cyclePick::mainScript);
}
FIREBELL_COMPONENT(cyclePick)

}  // namespace firebell
