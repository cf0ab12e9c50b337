/*
 * Runs the medicine pickup as a timed cut scene. The trigger accepts one player entry and starts
 * takeMedicine, which hides the HUD, stops the clock, switches the main camera off and on between
 * waits, and then gives play back. Two flags tell others about it: once answers carried for the
 * escape point, and cut_ answers holdsClock for the free-play test.
 */
#include "game/missions/school/med_script.h"

#include "engine/reflect/describe.h"
#include "game/level/hud_tweens.h"
#include "game/level/script_variables.h"
#include "game/level/track_game_objects.h"
#include "game/missions/school/school_support.h"

namespace firebell {

namespace {
constexpr double kFadeInSeconds = 2;
constexpr double kCutSeconds = 5;
constexpr double kMessageSeconds = 2;
constexpr float kHudSlideSeconds = 0.1f;
constexpr std::string_view kMedicinePoint = "medPoint";
constexpr std::string_view kEscapeMessage = "escapeTxt";
}  // namespace

void medScript::awake() {
    mainScript = runtime().findObjectOfType<trackGameObjects>();
}

void medScript::onTriggerEnter(engine::Collider& other) {
    if (!playerRoot(other) || once) return;
    if (!mainScript) {
        faults_.report(*this, "medScript: no trackGameObjects in the scene");
        return;
    }
    // Set only after the controller is found: an entry without one leaves the medicine untaken,
    // and carried stays false.
    once = true;
    startRoutine(takeMedicine());
}

engine::Routine medScript::takeMedicine() {
    mainScript->hideControls();
    mainScript->hidePauseAndTimer();
    engine::Ref<engine::GameObject> point = findObject(*this, kMedicinePoint, faults_);
    if (point) removeMapIcon(*this, faults_, *point);
    mainScript->starttime = false;
    cut_ = true;
    startScreenFade(*mainScript);

    co_await engine::seconds(kFadeInSeconds);
    // The controller may be gone after a wait, so the reference is tested again before it is used.
    if (!mainScript) co_return;
    setObjectActive(mainScript->mainCam, false, "trackGameObjects: mainCam", *this, faults_);

    co_await engine::seconds(kCutSeconds);
    if (!mainScript) co_return;
    setObjectActive(mainScript->mainCam, true, "trackGameObjects: mainCam", *this, faults_);
    // Released before the loss test, so a level lost during the 2 + 5 = 7 seconds does not leave
    // the clock held.
    cut_ = false;
    // Lost meanwhile (a hazard, the laser): the loss panel stays alone on screen.
    if (!levelInPlay(*mainScript)) co_return;
    mainScript->starttime = true;
    mainScript->ShowControls();
    hud::slideHudIn(*this, faults_, kHudSlideSeconds);
    showMessage(*this, faults_, kEscapeMessage, true);
    if (mainScript->myVars)
        setObjectActive(mainScript->myVars->finalPoint, true, "scriptVariables: finalPoint", *this,
                        faults_);

    co_await engine::seconds(kMessageSeconds);
    if (point) point->setActive(false);
    showMessage(*this, faults_, kEscapeMessage, false);
}

void medScript::describe(engine::Describe<medScript>& d) {
    d.field("once", &medScript::once);
    d.field("mainScript", &medScript::mainScript);
}
FIREBELL_COMPONENT(medScript)

}  // namespace firebell
