// The running level: play beginning, the controls, pause and resume, failure, the end-of-level
// buttons, the dialogs and the screen fade.
#include <algorithm>

#include "engine/media/audio.h"
#include "engine/scene/scene_manager.h"
#include "engine/ui/image.h"
#include "game/level/collision_detector.h"
#include "game/level/hud_tweens.h"
#include "game/level/level_table.h"
#include "game/level/script_variables.h"
#include "game/level/track_game_objects.h"
#include "game/services/services.h"
#include "game/state/game_manager.h"
#include "game/state/progress_keys.h"

namespace firebell {

namespace {

// Build indices handed to loadScene; they must match the order of the scenes in the build.
constexpr int kMainMenuScene = 0;
constexpr int kModeSelectionScene = 1;
constexpr int kLevelScene = 3;
// This and kPuzzleCompanion index scriptVariables' dummyObjects, the same list the door rows
// index.
constexpr int kOpenDoorButton = 4;
constexpr int kPuzzleCompanion = 1;

// Seconds between ShowControls and showBtns; a hideControls within that time cancels the show.
constexpr float kShowControlsDelay = 0.4f;
constexpr float kQuickSlide = 0.1f;
// Longer than the 0.1 s slide that brings the pause panel in, so the panel has time to arrive
// before the time scale drops to 0.
constexpr float kFreezeDelay = 0.5f;
constexpr float kGameOverPanelDelay = 4;
constexpr float kExitDialogAwayY = 12;

// With the alphas starting at 0 and 1, a whole fade takes about 3.2 s: ten steps of 0.07 s, 1 s
// covered, then ten steps of 0.15 s.
constexpr float kFadeOutStepSeconds = 0.07f;
constexpr float kFadeInStepSeconds = 0.15f;
constexpr float kFadeStep = 0.1f;
constexpr float kFadeCoveredSeconds = 1;
// Ten steps of 0.1 reach 1 and 0 only up to rounding; the margin keeps the count at ten.
constexpr float kFadeMargin = 1e-4f;

// Where the puzzle display stands while the pause panel covers it, and in play.
const engine::Vector3 kPuzzleHidden{-349.63f, -40.3f, 10};
// Differs from kPuzzleHidden only in z, 4.9 against 10, so the display moves in depth and not
// across the screen.
const engine::Vector3 kPuzzleShown{-349.63f, -40.3f, 4.9f};

void setAudioPause(engine::Runtime& runtime, bool on) {
    engine::Audio::of(runtime).pause = on;
}

}  // namespace

void trackGameObjects::hideMission() {
    // Once mainFunc has set startgame, further calls do nothing, so play cannot be begun twice
    // from here.
    if (pause || startgame) return;
    mainFunc();
}

void trackGameObjects::mainFunc() {
    if (myVars)
        setObjectActive(myVars->levelMission, false, "scriptVariables: levelMission", *this,
                        faults_);
    startgame = true;
    setAudioPause(runtime(), false);
    runtime().setTimeScale(1);
    hud::slideHudIn(*this, faults_, 1);
    GameManager::Instance(runtime()).showtag = true;
    starttime = true;
    // In a puzzle level this shows nothing, because showBtns returns at once for such a level; the
    // two objects switched on below take the place of the controls.
    ShowControls();
    if (playedLevelRules(runtime()).puzzle && myVars) {
        setObjectActive(myVars->puzzleObject, true, "scriptVariables: puzzleObject", *this,
                        faults_);
        setElementActive(myVars->dummyObjects, kPuzzleCompanion, true,
                         "scriptVariables: dummyObjects", *this, faults_);
    }
}

// Undoes what showBtns switches on and drops a show still waiting. Calling it again is harmless,
// and the pause relies on that by calling it several times.
void trackGameObjects::hideControls() {
    // A show still pending from before would bring the controls back over a panel.
    cancelInvoke("showBtns");
    if (!myVars) {
        fault("trackGameObjects: no scriptVariables in the scene");
        return;
    }
    if (myVars->gamePlayCanvas)
        myVars->gamePlayCanvas->setEnabled(false);
    else
        fault("scriptVariables: gamePlayCanvas is not set");
    setObjectActive(myVars->healthBar, false, "scriptVariables: healthBar", *this, faults_);
    setElementActive(Controlls, 0, false, "trackGameObjects: Controlls", *this, faults_);
    setElementActive(Controlls, 1, false, "trackGameObjects: Controlls", *this, faults_);
    setElementActive(myVars->dummyObjects, kOpenDoorButton, false, "scriptVariables: dummyObjects",
                     *this, faults_);
    // They may sit on a canvas of their own, which the one above does not switch off.
    for (const auto& button : actionButtons)
        if (button) button->setActive(false);
}

// Schedules showBtns by name; the string must stay equal to the one hideControls passes to
// cancelInvoke, or a pending show could no longer be withdrawn.
void trackGameObjects::ShowControls() {
    invoke("showBtns", kShowControlsDelay);
}

void trackGameObjects::moveCars() {
    ShowControls();
}

// Builds the controls from the played level's row plus the current state of doors, crew and
// bicycle. It mostly switches things on, so it counts on hideControls to have cleared what no
// longer applies.
void trackGameObjects::showBtns() {
    const LevelRow& rules = playedLevelRules(runtime());
    if (rules.puzzle) return;
    if (!myVars) {
        fault("trackGameObjects: no scriptVariables in the scene");
        return;
    }
    bool doorButton = false;
    if (rules.doors == LevelDoors::first) {
        doorButton = doorScript && doorScript->btnEnable;
    } else if (rules.doors == LevelDoors::named) {
        // One enabled door is enough, since all named doors share a single button; openDoor clears
        // btnEnable so that an opened door stops counting.
        for (const LockedDoor* door : runtime().findObjectsOfType<LockedDoor>())
            doorButton = doorButton || door->btnEnable;
    }
    if (doorButton)
        setElementActive(myVars->dummyObjects, kOpenDoorButton, true,
                         "scriptVariables: dummyObjects", *this, faults_);

    setObjectActive(myVars->healthBar, true, "scriptVariables: healthBar", *this, faults_);
    if (myVars->gamePlayCanvas)
        myVars->gamePlayCanvas->setEnabled(true);
    else
        fault("scriptVariables: gamePlayCanvas is not set");

    // Set 0 is held back while the crew is out; other sets are not affected. With controls 0 and 1
    // and crewOut true, only set 1 appears here, and a cycleController then brings set 0 back
    // below.
    for (int set : rules.controls)
        if (set != 0 || !crewOut)
            setElementActive(Controlls, set, true, "trackGameObjects: Controlls", *this, faults_);
    // A mounted bicycle is steered as the vehicles are.
    if (cycleController)
        setElementActive(Controlls, 0, true, "trackGameObjects: Controlls", *this, faults_);
    // The empty list is deliberate: it hides every action button, whereas passing no list would
    // show them all.
    if (crewRiding)
        showChosenButtons(std::vector<std::string>{});
    else
        showChosenButtons(rules.buttons);
}

// No value shows every button, an empty list shows none, and otherwise a button shows only if its
// object name is in the list. Renaming a button object therefore requires changing the level rows
// too.
void trackGameObjects::showChosenButtons(const std::optional<std::vector<std::string>>& names) {
    for (const auto& button : actionButtons) {
        if (!button) {
            fault("trackGameObjects: actionButtons has an empty element");
            continue;
        }
        button->setActive(!names ||
                          std::find(names->begin(), names->end(), button->name()) != names->end());
    }
    if (!names) return;
    // A second pass in the other direction: it reports names in the list that match no button,
    // which the loop above would pass over silently.
    for (const auto& name : *names)
        if (std::none_of(actionButtons.begin(), actionButtons.end(),
                         [&](const auto& b) { return b && b->name() == name; }))
            fault("trackGameObjects: the level shows the button \"" + name +
                  "\", which actionButtons lacks");
}

void trackGameObjects::hidePauseAndTimer() {
    hud::slideHudAway(*this, faults_);
}

void trackGameObjects::pausetime() {
    // A crash refuses the pause, but a time-out does not, which is why resumefunc has to deal with
    // timeOver.
    if (pause || crashed) return;
    setAudioPause(runtime(), true);
    hidePauseAndTimer();
    hud::slideY(*this, faults_, hud::pausePanel, {.y = 0, .duration = kQuickSlide});
    if (playedLevelRules(runtime()).puzzle) setPuzzlePosition(kPuzzleHidden);
    hideControls();
    // The handle is kept so that resumefunc can stop the routine before it freezes the game.
    freeze_ = startRoutine(freezeAfterPause());
    pause = true;
}

engine::Routine trackGameObjects::freezeAfterPause() {
    hideControls();
    co_await engine::seconds(kFreezeDelay);
    // Hides once more because a call such as moveCars may have scheduled or finished a show during
    // the half second of waiting.
    hideControls();
    runtime().setTimeScale(0);
}

void trackGameObjects::resumefunc() {
    if (!pause) return;
    // A resume within the pause's first half second must not be frozen by it afterwards.
    stopRoutine(freeze_);
    // moveControlls is called by name when the panel has left, so the HUD and the puzzle display
    // return only after that.
    hud::slideY(
        *this, faults_, hud::pausePanel,
        {.y = hud::awayY, .local = false, .duration = kQuickSlide, .onComplete = "moveControlls"});
    // Must come before GameOver below, since loseLevel gives up at once while pause is true and
    // the loss would never show its panel.
    pause = false;
    if (timeOver || crashed) {
        // The level is lost: play does not come back, but the loss finishes (its panel comes)
        // rather than leaving the game frozen with nothing on screen.
        runtime().setTimeScale(1);
        GameOver();
        return;
    }
    setAudioPause(runtime(), false);
    ShowControls();
    runtime().setTimeScale(1);
}

void trackGameObjects::moveControlls() {
    // A lost level keeps its HUD away even though the pause panel's slide still ends in this call.
    if (timeOver || crashed) return;
    hud::slideHudIn(*this, faults_, kQuickSlide);
    if (playedLevelRules(runtime()).puzzle) setPuzzlePosition(kPuzzleShown);
}

void trackGameObjects::moveagain() {
    runtime().setTimeScale(1);
    hideControls();
}

// A scene without a collisionDetector counts as not won.
bool trackGameObjects::levelWon() const {
    return levelWinScript && levelWinScript->gameWin;
}

void trackGameObjects::GameOver() {
    startRoutine(loseLevel());
}

engine::Routine trackGameObjects::loseLevel() {
    // Paused, already won or already lost: the level's fate is settled elsewhere (a paused loss
    // finishes on resume).
    if (levelWon() || pause || gameOver) {
        // Even when the loss is not carried out, the controls go away, including a show still
        // pending.
        hideControls();
        co_return;
    }
    hidePauseAndTimer();
    // Set before the four-second wait, so a second GameOver during it stops at the check above.
    // The door kick also reads it and leaves the controls hidden.
    gameOver = true;
    starttime = false;
    GameManager::Instance(runtime()).parkCounter = 0;
    hideControls();
    co_await engine::seconds(kGameOverPanelDelay);
    co_await gameOverPanels();
}

// Brings the panels in at once, without the bookkeeping and the four-second wait of loseLevel.
void trackGameObjects::showGameOverPanel() {
    startRoutine(gameOverPanels());
}

// Chooses panels by cause: timeOver alone gives the time-out panel, crashed alone the crash panel,
// both give both, and neither falls back to the crash panel. The slides start together and are
// then awaited in turn.
engine::Routine trackGameObjects::gameOverPanels() {
    const hud::Slide panelIn{.y = 0, .duration = 1};
    std::vector<engine::TweenHandle> panels;
    if (timeOver) panels.push_back(hud::slideY(*this, faults_, hud::timeOutPanel, panelIn));
    // A loss that named no cause still needs a panel with the end-of-level buttons.
    if (crashed || !timeOver)
        panels.push_back(hud::slideY(*this, faults_, hud::crashPanel, panelIn));
    // Each panel that lands freezes the game; one already on its way (a repeated call) answers
    // to the call that sent it.
    for (const engine::TweenHandle& panel : panels) {
        if (!panel.started()) continue;
        // Only a slide that ran to its end freezes the game; one that was cut short leaves time
        // running.
        if (co_await panel == engine::TweenEnd::Completed) stopControlls();
    }
}

void trackGameObjects::stopControlls() {
    hideControls();
    stopControlls1();
}

// The freeze on its own, for use when the controls are already dealt with; every button that
// leaves the panel has to set the time scale back to 1.
void trackGameObjects::stopControlls1() {
    setAudioPause(runtime(), true);
    adsShowInterstitial(runtime());
    runtime().setTimeScale(0);
}

void trackGameObjects::nextfunc() {
    runtime().setTimeScale(1);
    GameManager& game = GameManager::Instance(runtime());
    // The nextLevel flag makes sure the saved level advances only once: a second press finds it
    // true and merely starts the load again, without skipping a level.
    if (!game.nextLevel) {
        engine::Prefs& saved = prefs(runtime());
        saved.setInt(keys::levelCondiotions, levelAfter(saved.getInt(keys::levelCondiotions)));
        game.nextLevel = true;
    }
    startRoutine(loadNextLevel());
}

engine::Routine trackGameObjects::loadNextLevel() {
    log(std::to_string(storedLevel(runtime())));
    co_await engine::seconds(0.1);
    loadScene(kModeSelectionScene);
}

void trackGameObjects::replayfunc() {
    runtime().setTimeScale(1);
    // The counter lives in GameManager and not in this component, so it is cleared explicitly
    // instead of relying on the scene load.
    GameManager::Instance(runtime()).parkCounter = 0;
    replay = true;
    loadScene(kLevelScene);
}

void trackGameObjects::menufunc() {
    runtime().setTimeScale(1);
    adsShowInterstitial(runtime());
    loadScene(kMainMenuScene);
}

void trackGameObjects::loadScene(int buildIndex) {
    if (auto* scenes = runtime().service<engine::SceneManager>())
        scenes->loadScene(buildIndex);
    else
        fault("trackGameObjects: no scene manager to load scene " + std::to_string(buildIndex));
}

void trackGameObjects::yesfunc() {
    runtime().device().quit();
}

void trackGameObjects::nofunc() {
    // The dialog starts to leave after 0.5 s, while the controls are due after 0.4 s.
    hud::slideY(*this, faults_, hud::exitDialog,
                {.y = kExitDialogAwayY, .local = false, .duration = 1, .delay = 0.5f});
    ShowControls();
    starttime = true;
}

void trackGameObjects::rateUs() {
    // Storing the value is what sets this apart from notYet, which closes the same popup and
    // leaves the saved setting as it was.
    prefs(runtime()).setInt(keys::rateUsPop, 2);
    setObjectActive(rateUsPopup, false, "trackGameObjects: rateUsPopup", *this, faults_);
}

void trackGameObjects::notYet() {
    setObjectActive(rateUsPopup, false, "trackGameObjects: rateUsPopup", *this, faults_);
}

void trackGameObjects::ratingShown() {
    setObjectActive(Coll, true, "trackGameObjects: Coll", *this, faults_);
    runtime().setTimeScale(1);
}

void trackGameObjects::ratingClosed() {
    runtime().setTimeScale(1);
    setObjectActive(Coll, false, "trackGameObjects: Coll", *this, faults_);
}

void trackGameObjects::fadeOut() {
    startRoutine(fade());
}

// Raises the image's alpha to opaque, waits, and lowers it again. Both counters are members, so a
// fade starts from whatever values they hold when it is called.
engine::Routine trackGameObjects::fade() {
    // Out in steps of 0.07 s, showing the image again at each: a mission component may hide it.
    do {
        setObjectActive(fadeImg, true, "trackGameObjects: fadeImg", *this, faults_);
        co_await engine::seconds(kFadeOutStepSeconds);
        tranparancy += kFadeStep;
        setFadeAlpha(tranparancy);
    } while (tranparancy < 1 - kFadeMargin);
    co_await engine::seconds(kFadeCoveredSeconds);
    do {
        co_await engine::seconds(kFadeInStepSeconds);
        tranparancy1 -= kFadeStep;
        setFadeAlpha(tranparancy1);
    } while (tranparancy1 > kFadeMargin);
    // Only the first fade of the process puts its values back; callers set them before later ones.
    GameManager& game = GameManager::Instance(runtime());
    if (!game.FadeProcess) {
        game.FadeProcess = true;
        tranparancy = 0;
        tranparancy1 = 1;
    }
    setObjectActive(fadeImg, false, "trackGameObjects: fadeImg", *this, faults_);
}

void trackGameObjects::setFadeAlpha(float alpha) {
    auto* image = fadeImg ? fadeImg->getComponent<engine::Image>() : nullptr;
    if (!image) {
        fault("trackGameObjects: fadeImg has no Image");
        return;
    }
    // The clamp absorbs counters that step past the ends, for example 1.1 becomes 1. The white
    // colour leaves the sprite's own colours untinted.
    image->color = {1, 1, 1, std::clamp(alpha, 0.0f, 1.0f)};
}

void trackGameObjects::setPuzzlePosition(const engine::Vector3& position) {
    if (!myVars || !myVars->puzzleObject) {
        fault("scriptVariables: puzzleObject is not set");
        return;
    }
    // The field is set by its name, so this code needs no knowledge of the puzzle's type; renaming
    // PuzzlePosition there would break the link and show up only as the fault below.
    if (!setNamedField(*myVars->puzzleObject, "PuzzlePosition", engine::Value(position)))
        fault("scriptVariables: puzzleObject has no PuzzlePosition");
}

// Hands the win to the collisionDetector, the same object whose gameWin levelWon reads, so winning
// has one owner.
void trackGameObjects::levelComplete() {
    if (!levelWinScript) {
        fault("trackGameObjects: no collisionDetector in the scene");
        return;
    }
    levelWinScript->goalReached(col.get());
}

}  // namespace firebell
