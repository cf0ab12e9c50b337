/*
 * Drives tests of whole levels through a scene manager installed on the fixtures folder. The
 * constructor also saves consent and starts the advert service, so advert counts can be read
 * later. The three ways into a level build on one another: load, then one frame, then the time of
 * the briefing. The accessors look objects up by path in the loaded scene and dereference the
 * result, so they belong after a successful load.
 */
#include "tests/game/level/level_stage.h"

#include <algorithm>

#include <gtest/gtest.h>

#include "engine/kits/ads.h"
#include "engine/media/audio.h"
#include "game/state/progress_keys.h"

namespace firebell::testing {

LevelStage::LevelStage()
    : scenes_(&engine::installSceneManager(runtime(), registry(), FIREBELL_LEVEL_FIXTURES)) {
    // Consent and network are there, so advert requests count.
    save(keys::ConsentSet, 1);
    runtime().service<engine::Ads>()->initialize();
}

void LevelStage::loadLevel(int level) {
    save(keys::levelCondiotions, level);
    auto loaded = scenes_->loadNow(3);
    // A fatal assertion returns from this function alone, so startLevel still runs its frame after
    // a failed load.
    ASSERT_TRUE(loaded.ok()) << loaded.error();
}

void LevelStage::startLevel(int level) {
    loadLevel(level);
    frames(1);
}

void LevelStage::playLevel(int level) {
    startLevel(level);
    // The extra 0.1 s puts the stage just past the 5 s briefing, so a level clock has already lost
    // about 0.1 s on return.
    advance(5.1);
}

trackGameObjects& LevelStage::track() {
    return *path("Track")->getComponent<trackGameObjects>();
}

collisionDetector& LevelStage::goal() {
    return *path("PakingPoint")->getComponent<collisionDetector>();
}

float LevelStage::y(std::string_view p) {
    return path(p)->transform().localPosition().y;
}

bool LevelStage::active(std::string_view p) {
    return path(p)->activeInHierarchy();
}

bool LevelStage::audioPaused() {
    return engine::Audio::of(runtime()).pause;
}

int LevelStage::interstitialsShown() {
    return runtime().service<engine::Ads>()->interstitialsShown();
}

bool LevelStage::logged(std::string_view line) const {
    return std::find(log().begin(), log().end(), line) != log().end();
}

}  // namespace firebell::testing
