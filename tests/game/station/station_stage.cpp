/*
 * Loads the station scene and drives it frame by frame for the train cycle's tests. The train,
 * timer and doors are looked up again on each call instead of being kept as pointers, because a
 * departure with the player aboard rebuilds the scene and would leave such pointers dangling.
 * Waiting for an event goes through runUntil, which the arrival and departure helpers share.
 */
#include "tests/game/station/station_stage.h"

#include <gtest/gtest.h>

#include "engine/media/renderer.h"

namespace firebell::testing {

StationStage::StationStage()
    : scenes_(&engine::installSceneManager(runtime(), registry(), FIREBELL_STATION_FIXTURES)) {
    auto loaded = scenes_->loadNow("demo");
    EXPECT_TRUE(loaded.ok()) << loaded.error();
}

Train1& StationStage::train() {
    return *runtime().findObjectOfType<Train1>();
}

Timer& StationStage::timer() {
    return *runtime().findObjectOfType<Timer>();
}

TrainDoors& StationStage::doors() {
    return *runtime().findObjectOfType<TrainDoors>();
}

engine::AudioSource& StationStage::pa() {
    return *find("PA")->getComponent<engine::AudioSource>();
}

engine::AudioSource& StationStage::inside() {
    return *train().gameObject().getComponent<engine::AudioSource>();
}

bool StationStage::trainShown() {
    return find("Train/Body")->getComponent<engine::Renderer>()->enabled();
}

bool StationStage::runUntil(const std::function<bool()>& done, double limit) {
    const double end = now() + limit;
    // The condition is tested before a frame runs, so one that already holds costs no game time.
    while (!done()) {
        if (now() > end) {
            ADD_FAILURE() << "nothing happened in " << limit << " s";
            return false;
        }
        frames(1);
    }
    return true;
}

void StationStage::runTo(double time) {
    while (now() < time)
        frames(1);
}

bool StationStage::arrive() {
    return runUntil([this] { return train().trainStopped; });
}

double StationStage::depart() {
    // The result is dropped: a timeout has already recorded a failure, and the time returned is
    // then merely when the wait ended.
    runUntil([this] { return !train().trainStopped; });
    return now();
}

}  // namespace firebell::testing
