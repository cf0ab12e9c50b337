/*
 * Plays both halves of the key mission with one component, chosen by the shared nextActive flag.
 * While it is false, the object the player touches acts as the key: takeKey hides it and raises
 * the flag. After that, another object with this component acts as the place to use the key:
 * useKey swaps the cameras, stops the clock and starts zoom, which ends in the win. The flag once
 * belongs to each object, so the key just taken cannot also act as the place.
 */
#include "game/missions/school/pick_key.h"

#include "engine/media/camera.h"
#include "engine/reflect/describe.h"
#include "game/level/collision_detector.h"
#include "game/level/script_variables.h"
#include "game/level/track_game_objects.h"
#include "game/missions/school/school_support.h"
#include "game/state/game_manager.h"

namespace firebell {

namespace {
constexpr int kKeyMesh = 0;
constexpr int kMarker = 2;
constexpr float kMessageSeconds = 2;
// The view narrows by this much per step until it is at or below the limit: from a field of view
// of 60 that takes (60 - 27) / 0.5 = 66 steps, about 2 s.
constexpr float kZoomStep = 0.5f;
constexpr double kZoomStepSeconds = 0.03;
constexpr float kZoomedFieldOfView = 27;
constexpr std::string_view kFindMessage = "findTxt";
}  // namespace

void pickKey::awake() {
    myVars = runtime().findObjectOfType<scriptVariables>();
    mainScript = runtime().findObjectOfType<trackGameObjects>();
}

void pickKey::onTriggerEnter(engine::Collider& other) {
    engine::GameObject* player = playerRoot(other);
    if (!player || once) return;
    if (!GameManager::Instance(runtime()).nextActive)
        takeKey();
    else
        useKey(*player);
}

void pickKey::takeKey() {
    GameManager::Instance(runtime()).nextActive = true;
    once = true;
    if (engine::GameObject* guard = field(activeGuard, "pickKey: activeGuard", *this, faults_))
        enableEnvironCheck(*guard, *this, faults_);
    if (engine::GameObject* key = childAt(*this, faults_, gameObject(), kKeyMesh)) {
        hideMesh(*this, faults_, *key);
        removeMapIcon(*this, faults_, *key);
    }
    disableOwnBoxCollider(*this, faults_);
    setOwnChildActive(*this, faults_, kMarker, false);
    showMessage(*this, faults_, kFindMessage, true);
    // The key object is only hidden, not destroyed, so this delayed call can still take the
    // message down.
    invoke("hideFindTxt", kMessageSeconds);
}

void pickKey::useKey(engine::GameObject& player) {
    once = true;
    disableOwnBoxCollider(*this, faults_);
    if (!mainScript) {
        faults_.report(*this, "pickKey: no trackGameObjects in the scene");
        return;
    }
    engine::GameObject* keyCam = myVars ? myVars->AnimCam.get() : nullptr;
    keyCamera_ = keyCam ? keyCam->getComponent<engine::Camera>() : nullptr;
    if (keyCamera_)
        keyCam->setActive(true);
    else
        faults_.report(*this, "pickKey: no key camera (scriptVariables: AnimCam)");
    player.setActive(false);
    setObjectActive(mainScript->mainCam, false, "trackGameObjects: mainCam", *this, faults_);
    setOwnChildActive(*this, faults_, kMarker, false);
    mainScript->hideControls();
    mainScript->hidePauseAndTimer();
    mainScript->starttime = false;
    // Stays true for the whole camera sequence; zoom clears it just before the win is shown.
    zooming_ = true;
    startRoutine(zoom());
}

engine::Routine pickKey::zoom() {
    // Without a key camera there is nothing to zoom: the place is reached all the same.
    while (keyCamera_) {
        keyCamera_->fieldOfView -= kZoomStep;
        co_await engine::seconds(kZoomStepSeconds);
        // The camera can vanish during the wait, so it is tested before its value is read; the
        // loop then ends and the routine goes on to the win step.
        if (!keyCamera_ || keyCamera_->fieldOfView <= kZoomedFieldOfView) break;
    }
    if (keyCamera_) keyCamera_->gameObject().setActive(false);
    zooming_ = false;
    if (!mainScript) co_return;
    setObjectActive(mainScript->mainCam, true, "trackGameObjects: mainCam", *this, faults_);
    if (mainScript->levelWinScript)
        mainScript->levelWinScript->showLevelCompleted();
    else
        faults_.report(*this, "pickKey: no collisionDetector in the scene");
}

void pickKey::hideFindTxt() {
    showMessage(*this, faults_, kFindMessage, false);
}

void pickKey::describe(engine::Describe<pickKey>& d) {
    d.field("activeGuard", &pickKey::activeGuard);
    d.field("once", &pickKey::once);
    d.field("myVars", &pickKey::myVars);
    d.field("mainScript", &pickKey::mainScript);
    d.op("hideFindTxt", &pickKey::hideFindTxt);
}
FIREBELL_COMPONENT(pickKey)

}  // namespace firebell
