/*
 * Three triggers that end the level through the controller on "Track", each with its own
 * condition. They share crash(), which marks the level as crashed before GameOver() runs and
 * vibrates the device if asked to.
 */
#include "game/level/failure_triggers.h"

#include "engine/reflect/describe.h"
#include "game/level/track_game_objects.h"

namespace firebell {

namespace {

constexpr float kPausedWaterDelay = 1.3f;
constexpr std::string_view kFireman = "FireMan Instance";

void crash(engine::Runtime& runtime, trackGameObjects& track, bool vibrate) {
    track.crashed = true;
    if (vibrate) runtime.device().vibrate();
    track.GameOver();
}

// The controller of "Track", or null with one fault line from `who`.
trackGameObjects* levelController(const engine::Behaviour& who, FaultLog& faults) {
    trackGameObjects* track = findTrack(who.runtime());
    if (!track) faults.report(who, "no trackGameObjects on \"Track\"");
    return track;
}

}  // namespace

void terrainGameOver::onTriggerEnter(engine::Collider& other) {
    const engine::GameObject& body = other.gameObject();
    // Both tag and name must match, so other bodies tagged "Player" fall through without a fault
    // line.
    if (!body.compareTag("Player") || body.name() != kFireman) return;
    trackGameObjects* track = levelController(*this, faults_);
    if (!track || track->crashed) return;
    log("GameOver");
    crash(runtime(), *track, true);
}

void terrainGameOver::describe(engine::Describe<terrainGameOver>&) {}
FIREBELL_COMPONENT(terrainGameOver)

void waterGameOver::onTriggerEnter(engine::Collider&) {
    trackGameObjects* track = levelController(*this, faults_);
    if (!track) return;
    // Any body counts here. While paused, the failure is put off by 1.3 s; when not paused, a
    // level that has crashed or run out of time is left alone.
    if (!track->crashed && !track->timeOver && !track->pause) {
        crash(runtime(), *track, true);
    } else if (track->pause) {
        log("GameOver");
        invoke("harrja", kPausedWaterDelay);
    }
}

void waterGameOver::harrja() {
    if (trackGameObjects* track = levelController(*this, faults_)) crash(runtime(), *track, true);
}

void waterGameOver::describe(engine::Describe<waterGameOver>& d) {
    // invoke() above uses this same name, so the two strings must stay equal.
    d.op("harrja", &waterGameOver::harrja);
}
FIREBELL_COMPONENT(waterGameOver)

void GameOver::onTriggerExit(engine::Collider& other) {
    if (!other.gameObject().compareTag("rock")) return;
    trackGameObjects* track = levelController(*this, faults_);
    // Rocks that leave before the game has started do not count.
    if (!track || !track->startgame) return;
    crash(runtime(), *track, false);
}

void GameOver::describe(engine::Describe<GameOver>&) {}
FIREBELL_COMPONENT(GameOver)

}  // namespace firebell
