/*
 * Scores a lap race and decides how it ends. G8_FinishLine triggers report crossings to
 * Scene4_GamePlay. The player's lap counts only after midWay, postWay and increaseLap have come in
 * that order, tracked by wrongWayCounter and once. Rivals are counted at the finish line alone, on
 * their own enemyJumpHandler, and each one that completes the race pushes scoreRank up by one.
 * After each player lap passLevel checks for the end of the race and leads to failLevel or
 * levelPassed.
 */
#include "game/modes/race/race_gameplay.h"

#include <algorithm>
#include <string>

#include "engine/core/device.h"
#include "engine/core/object.h"
#include "engine/core/runtime.h"
#include "engine/kits/waypoint_mover.h"
#include "engine/reflect/describe.h"
#include "engine/store/prefs.h"
#include "game/level/collision_detector.h"
#include "game/level/hud_tweens.h"
#include "game/level/track_game_objects.h"
#include "game/modes/race/race_support.h"
#include "game/services/services.h"
#include "game/state/game_manager.h"
#include "game/state/progress_keys.h"

namespace firebell {

namespace {
constexpr float kRivalHaltDelay = 1.5f;
// Places 1 to 3 win the level; from this place on it is lost.
constexpr int kFirstLosingPlace = 4;
}  // namespace

void Scene4_GamePlay::start() {
    mainScript = findTrack(runtime());
    if (!mainScript) faults_.report(*this, "Scene4_GamePlay: no level controller on \"Track\"");
    // The controller's own win script is preferred; the scene-wide search is the fallback, also
    // when there is no controller.
    levelCompletScript = mainScript && mainScript->levelWinScript
                             ? mainScript->levelWinScript.get()
                             : runtime().findObjectOfType<collisionDetector>();
    lap = 1;
    // raceLength reads this shared value from here on. The lower bound turns a totalLaps of zero
    // or less into a race of one lap.
    GameManager::Instance(runtime()).totalGameLaps = std::max(1, totalLaps);
    runtime().setTimeScale(1);
    showRaceText();
}

void Scene4_GamePlay::update() {
    runtime().device().orientation = engine::ScreenOrientation::LandscapeLeft;
    // started_ limits this to a single pass, so the scene is not searched for movers on each
    // frame.
    if (!started_ && mainScript && mainScript->startgame) {
        // The rivals wait at the start through the briefing, as the player does.
        started_ = true;
        for (engine::WaypointMover* mover : runtime().findObjectsOfType<engine::WaypointMover>())
            mover->setEnabled(true);
    }
    showRaceText();
}

int Scene4_GamePlay::raceLength() const {
    return GameManager::Instance(runtime()).totalGameLaps;
}

void Scene4_GamePlay::showRaceText() {
    engine::TextMesh* text = raceText.get();
    if (!text) return;
    // lap goes one past the race length at the last crossing. In a race of 3 laps it becomes 4,
    // and the text stays at "Lap 3/3".
    const int shownLap = std::min(lap, raceLength());
    text->text = "Lap " + std::to_string(shownLap) + "/" + std::to_string(raceLength()) +
                 "   Place " + std::to_string(scoreRank);
}

void Scene4_GamePlay::resetWay() {
    wrongWayCounter = 0;
}

void Scene4_GamePlay::midWay() {
    // The step is taken only from 0. increaseLap leaves the counter at 2, so resetWay has to come
    // before the next lap's midWay.
    if (wrongWayCounter == 0) wrongWayCounter = 1;
}

void Scene4_GamePlay::postWay() {
    if (wrongWayCounter != 1 || once) return;
    wrongWayCounter = 2;
    once = true;
}

void Scene4_GamePlay::increaseLap() {
    // once is cleared right after this check, so crossing the line again counts nothing, although
    // the counter still stands at 2.
    if (wrongWayCounter != 2 || !once) return;
    once = false;
    ++lap;
    passLevel();
    log("increaseLap" + std::to_string(wrongWayCounter) + "lap " + std::to_string(lap) +
        "totalLap" + std::to_string(raceLength()));
}

void Scene4_GamePlay::countEnemyLap(engine::GameObject& rival) {
    auto* handler = rival.getComponent<enemyJumpHandler>();
    if (!handler) {
        faults_.report(*this, "Scene4_GamePlay: \"" + rival.name() + "\" has no enemyJumpHandler");
        return;
    }
    ++handler->enemyLapCounter;
    // Testing for equality makes a rival count as finished exactly once; further crossings raise
    // its lap counter but not scoreRank.
    if (handler->enemyLapCounter != raceLength()) return;
    // The rival's mover is expected on its parent, and the rival itself is used only when it has
    // none.
    engine::GameObject* mover = rival.parent() ? rival.parent() : &rival;
    temp = mover;
    halting_.emplace_back(mover);
    invoke("stopEnemyRace", kRivalHaltDelay);
    ++scoreRank;
}

void Scene4_GamePlay::stopEnemyRace() {
    // The halts fall due in finishing order, each 1.5 s after its own crossing.
    if (halting_.empty()) return;
    engine::GameObject* rival = halting_.front().get();
    // The entry is removed even if its rival no longer exists, which keeps the remaining entries
    // in step with their own delayed calls.
    halting_.pop_front();
    if (auto* mover = rival ? rival->getComponent<engine::WaypointMover>() : nullptr)
        mover->pauseForGood();
}

void Scene4_GamePlay::passLevel() {
    // lap is the lap being run, not the number completed. With 3 laps, values 2 and 3 return here
    // and 4 ends the race.
    if (lap <= raceLength()) return;
    if (scoreRank >= kFirstLosingPlace) {
        race::failLevel(*this, faults_, mainScript.get());
        return;
    }
    log("ScoreRank" + std::to_string(scoreRank));
    levelPassed();
}

void Scene4_GamePlay::levelPassed() {
    race::playSound(*this, faults_, "claps");
    race::setThrottle(*this, faults_, mainScript.get(), false);
    if (collisionDetector* goal = levelCompletScript.get())
        goal->showLevelCompleted();
    else
        faults_.report(*this, "Scene4_GamePlay: no collisionDetector in the scene");
    calculateStars(scoreRank);
    GameManager::Instance(runtime()).playerRank = scoreRank;
    // Every mover found is halted at once here, including rivals that have not finished, without
    // the delay stopEnemyRace has.
    for (engine::WaypointMover* mover : runtime().findObjectsOfType<engine::WaypointMover>())
        mover->pauseForGood();
    prefs(runtime()).setInt(keys::rankOfLevel(storedLevel(runtime())), scoreRank);
}

void Scene4_GamePlay::calculateStars(int place) {
    // Other places have no award on the panel, and letting them through would pick an unrelated
    // child.
    if (place < 1 || place > 3) return;
    engine::GameObject* panel = findObject(*this, hud::levelCompletePanel, faults_);
    if (!panel) return;
    // The panel's children 2, 3 and 4 are the awards of places 1, 2 and 3.
    const size_t index = static_cast<size_t>(place) + 1;
    if (engine::Transform* award = panel->transform().child(index))
        award->gameObject().setActive(true);
    else
        faults_.report(*this,
                       "Scene4_GamePlay: \"LevelComplete\" has no child " + std::to_string(index));
}

void Scene4_GamePlay::describe(engine::Describe<Scene4_GamePlay>& d) {
    using T = Scene4_GamePlay;
    d.field("lap", &T::lap);
    d.field("totalLaps", &T::totalLaps);
    d.field("wrongWayCounter", &T::wrongWayCounter);
    d.field("once", &T::once);
    d.field("scoreRank", &T::scoreRank);
    d.field("temp", &T::temp);
    d.field("mainScript", &T::mainScript);
    d.field("levelCompletScript", &T::levelCompletScript);
    d.field("raceText", &T::raceText);
    d.op("resetWay", &T::resetWay);
    d.op("midWay", &T::midWay);
    d.op("postWay", &T::postWay);
    d.op("increaseLap", &T::increaseLap);
    // countEnemyLap passes this name to invoke as a string, so the two must stay the same.
    d.op("stopEnemyRace", &T::stopEnemyRace);
    d.op("passLevel", &T::passLevel);
    d.op("levelPassed", &T::levelPassed);
    d.op("calculateStars", &T::calculateStars);
}
FIREBELL_COMPONENT(Scene4_GamePlay)

void G8_FinishLine::onTriggerEnter(engine::Collider& other) {
    Scene4_GamePlay* race = obj.get();
    if (!race) {
        faults_.report(*this, "G8_FinishLine: obj is not set");
        return;
    }
    engine::GameObject& body = other.gameObject();
    const bool player = body.compareTag("Player");
    // Only the finish line takes notice of rivals; the other three gates react to the player
    // alone.
    switch (colType) {
        case reseter:
            if (player) race->resetWay();
            break;
        case midline:
            if (player) race->midWay();
            break;
        case postFinish:
            if (player) race->postWay();
            break;
        case finishLine:
            if (body.compareTag("Enemy3")) {
                log("Collide: " + body.name());
                race->countEnemyLap(body);
            } else if (player) {
                log("Finsih Point");
                race->increaseLap();
            }
            break;
        default:
            break;
    }
}

void G8_FinishLine::describe(engine::Describe<G8_FinishLine>& d) {
    d.field("obj", &G8_FinishLine::obj);
    d.field("colType", &G8_FinishLine::colType);
}
FIREBELL_COMPONENT(G8_FinishLine)

void enemyJumpHandler::start() {
    // Both values are described fields, so whatever they held before is overwritten here: a rival
    // starts with no laps and an open jump lock.
    enemyLapCounter = 0;
    EnemyJumpControl = false;
}

void enemyJumpHandler::describe(engine::Describe<enemyJumpHandler>& d) {
    d.field("enemyLapCounter", &enemyJumpHandler::enemyLapCounter);
    d.field("EnemyJumpControl", &enemyJumpHandler::EnemyJumpControl);
}
FIREBELL_COMPONENT(enemyJumpHandler)

}  // namespace firebell
