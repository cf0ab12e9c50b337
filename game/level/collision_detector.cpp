/*
 * Turns a won level into its end screen and saved progress. Both ways to win stop the clock, hide
 * the controls, slide the HUD away and end in the same panel routine, but they differ in their
 * conditions and in the cap on unlocking. The panel routine chooses the panel from the stored
 * level and, once the slide completes, pauses the audio and asks for an advert. Access to the
 * level goes through controller(), so nothing is won without `track` set.
 */
#include "game/level/collision_detector.h"

#include <utility>

#include "engine/media/audio.h"
#include "engine/reflect/describe.h"
#include "game/level/hud_tweens.h"
#include "game/level/level_rating.h"
#include "game/level/level_table.h"
#include "game/level/script_variables.h"
#include "game/level/track_game_objects.h"
#include "game/services/services.h"
#include "game/state/game_manager.h"
#include "game/state/progress_keys.h"

namespace firebell {

namespace {

constexpr float kPanelDelay = 1;
const engine::Vector3 kPuzzleHidden{-349.63f, -40.3f, 10};
constexpr std::string_view kVehicleCollider = "Colliders";

// Raises the highest unlocked level when the level just won is that level, up to `upTo`.
void unlockNext(engine::Runtime& runtime, int upTo) {
    // With 3 unlocked and a cap of 9, winning level 3 stores levelAfter(3); replaying level 2
    // changes nothing, and neither does winning level 9.
    engine::Prefs& saved = prefs(runtime);
    const int unlocked = saved.getInt(keys::Level);
    if (saved.getInt(keys::levelCondiotions) == unlocked && unlocked < upTo)
        saved.setInt(keys::Level, levelAfter(unlocked));
}

// The campaign's last level; with no table no level is unlocked.
int lastLevel(engine::Runtime& runtime) {
    const LevelTable* table = levelTable(runtime);
    return table ? table->lastLevel() : 0;
}

}  // namespace

void collisionDetector::start() {
    myVars = runtime().findObjectOfType<scriptVariables>();
    pPos = {0, 0, 0};
    pRot = {0, 0, 0};
    // Turned on here rather than in the declaration: until the first frame has run, a met goal
    // neither shows the panel nor unlocks a level.
    once = true;
    oneTime = false;
    gameWin = false;
}

trackGameObjects* collisionDetector::controller() {
    auto* found = track ? track->getComponent<trackGameObjects>() : nullptr;
    if (!found) faults_.report(*this, "collisionDetector: track has no trackGameObjects");
    return found;
}

void collisionDetector::showLevelCompleted() {
    startRoutine(normalWin());
}

engine::Routine collisionDetector::normalWin() {
    trackGameObjects* level = controller();
    // A level already lost cannot be won afterwards.
    if (!level || level->gameOver) co_return;
    gameWin = true;
    level->starttime = false;
    level->hideControls();
    hud::slideHudAway(*this, faults_);
    if (playedLevelRules(runtime()).puzzle) {
        // The puzzle is moved through a field looked up by name, so "PuzzlePosition" must match
        // the name that object uses.
        if (myVars && myVars->puzzleObject)
            setNamedField(*myVars->puzzleObject, "PuzzlePosition", engine::Value(kPuzzleHidden));
        else
            faults_.report(*this, "scriptVariables: puzzleObject is not set");
    }
    // Saved before the wait, so the progress is kept even if this object is switched off and the
    // routine ends before the panel comes.
    unlockNext(runtime(), lastLevel(runtime()));
    co_await engine::seconds(kPanelDelay);
    co_await completionPanel();
}

void collisionDetector::winAnim() {
    LevelCompBox();
}

void collisionDetector::LevelCompBox() {
    startRoutine(completionPanel());
}

engine::Routine collisionDetector::completionPanel() {
    hud::slideHudAway(*this, faults_);
    trackGameObjects* level = controller();
    // Alpha 0 makes the clock text invisible without switching its object off.
    if (level && level->timetxt) level->timetxt->color = {1, 1, 1, 0};
    // With a last level of 9, levels 1 to 8 get the completion panel, while 9, 0 or 12 get the
    // congratulations. Without a table the last level is 0, so every number gets the
    // congratulations.
    const int played = storedLevel(runtime());
    // The campaign's last level, like any number outside it, ends on the congratulations.
    const bool numbered = played >= 1 && played < lastLevel(runtime());
    const engine::TweenHandle panel =
        hud::slideY(*this, faults_, numbered ? hud::levelCompletePanel : hud::congratsPanel,
                    {.y = 0, .duration = 1});
    askForRating(runtime(), level);
    // A panel already on its way (a second win within its slide) answers to the win that sent
    // it: one advert per slide.
    if (!panel.started()) co_return;
    // A slide that ends in any other way than completing does not pause the audio or ask for an
    // advert here.
    if (co_await panel == engine::TweenEnd::Completed) hideLevelCompBox();
}

void collisionDetector::hideLevelCompBox() {
    engine::Audio::of(runtime()).pause = true;
    if (trackGameObjects* level = controller()) level->hideControls();
    adsShowInterstitial(runtime());
}

void collisionDetector::onTriggerEnter(engine::Collider& other) {
    // A vehicle mission that has done its last stop or load leaves the goal open for its vehicle.
    if (GameManager::Instance(runtime()).parkingGoalOpen &&
        other.gameObject().name() == kVehicleCollider)
        goalReached(&other);
    else
        checkGoalEntry(&other);
}

void collisionDetector::checkGoalEntry(engine::Collider* other) {
    // Reduces the collider to its object, so this call and the bound operation share one check;
    // null is passed on and counts as no vehicle.
    goalCheck(other ? &other->gameObject() : nullptr);
}

void collisionDetector::checkGoalEntryOp(engine::GameObject* other) {
    goalCheck(other);
}

void collisionDetector::goalReached(engine::Collider* other) {
    // Has to be set before the check, which takes the flag back as its first act.
    GameManager::Instance(runtime()).achiveAllTargets = true;
    checkGoalEntry(other);
}

void collisionDetector::goalCheck(engine::GameObject* other) {
    // A met goal counts for this one check only.
    const bool goalMet = std::exchange(GameManager::Instance(runtime()).achiveAllTargets, false);
    // The flag is already taken by now, so a lost level or a missing controller uses up a met goal
    // as well.
    trackGameObjects* level = controller();
    if (!level || level->gameOver) return;
    log("hghgfg");
    // Despite the text it logs, this branch does not fail the level; play simply goes on.
    if (!other || other->name() != kVehicleCollider || !goalMet) {
        log("GAmeOver");
        return;
    }
    gameWin = true;
    engine::Audio::of(runtime()).pause = true;
    GameManager::Instance(runtime()).parkCounter = 0;
    level->starttime = false;
    level->hideControls();
    hud::slideHudAway(*this, faults_);
    // Guards both the panel and the unlocking. The panel starts here without the one-second wait
    // of normalWin.
    if (once) {
        LevelCompBox();
        const LevelTable* table = levelTable(runtime());
        unlockNext(runtime(), table ? table->goalUnlocksUpTo : 0);
    }
    log(std::to_string(prefs(runtime()).getInt(keys::Level)));
}

void collisionDetector::describe(engine::Describe<collisionDetector>& d) {
    using T = collisionDetector;
    d.field("once", &T::once);
    d.field("oneTime", &T::oneTime);
    d.field("nextlevel", &T::nextlevel);
    d.field("gameWin", &T::gameWin);
    d.field("track", &T::track);
    d.field("drivingCam", &T::drivingCam);
    d.field("PumpAnim", &T::PumpAnim);
    d.field("myVars", &T::myVars);
    d.field("pPos", &T::pPos);
    d.field("pRot", &T::pRot);
    d.op("showLevelCompleted", &T::showLevelCompleted);
    d.op("winAnim", &T::winAnim);
    d.op("LevelCompBox", &T::LevelCompBox);
    d.op("hideLevelCompBox", &T::hideLevelCompBox);
    // Bound to the form that takes an object, while code in C++ calls the one that takes a
    // collider.
    d.op("checkGoalEntry", &T::checkGoalEntryOp);
}
FIREBELL_COMPONENT(collisionDetector)

}  // namespace firebell
