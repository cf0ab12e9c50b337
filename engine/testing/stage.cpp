/*
 * Drives a headless runtime by hand for behaviour tests: load a scene, inject contacts or input,
 * step frames, then look objects up. The stage moves time only in frames, which advance also goes
 * through, so delayed effects need frames stepped after the call that starts them. Failures are
 * recorded in the running test without ending it, so a test that depends on a scene should check
 * what load returns.
 */
#include "engine/testing/stage.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/boot/boot.h"
#include "engine/input/input.h"
#include "engine/physics/held_contacts.h"
#include "engine/physics/physics.h"
#include "engine/scene/scene_manager.h"
#include "engine/store/prefs.h"

namespace engine::testing {

Stage::Stage() : runtime_(std::make_unique<Runtime>()) {
    // No content or data folder: built-in settings, saves in memory, no analytics file.
    installAreas(*runtime_, registry_, {});
    registerAreaTypes(registry_);
}

bool Stage::load(std::string_view json) {
    auto loaded = runtime_->service<SceneManager>()->loadFromText(json, "stage.json");
    if (!loaded.ok()) ADD_FAILURE() << loaded.error();
    return loaded.ok();
}

bool Stage::loadFile(const std::string& path) {
    auto loaded = runtime_->service<SceneManager>()->loadFromFile(path);
    if (!loaded.ok()) ADD_FAILURE() << loaded.error();
    return loaded.ok();
}

void Stage::enter(GameObject* a, GameObject* b) {
    contact(a, b, Contact::TriggerEnter);
}
void Stage::exit(GameObject* a, GameObject* b) {
    contact(a, b, Contact::TriggerExit);
}
void Stage::collide(GameObject* a, GameObject* b) {
    contact(a, b, Contact::CollisionEnter);
}

void Stage::stay(GameObject* a, GameObject* b, double seconds) {
    contact(a, b, Contact::TriggerStay, seconds);
}

void Stage::contact(GameObject* a, GameObject* b, Contact kind, double seconds) {
    if (!a || !b) {
        ADD_FAILURE() << "contact between missing objects";
        return;
    }
    Physics& physics = *runtime_->service<Physics>();
    switch (kind) {
        case Contact::TriggerEnter:
            physics.deliverTriggerEnter(*a, *b);
            break;
        case Contact::TriggerExit:
            physics.deliverTriggerExit(*a, *b);
            break;
        case Contact::CollisionEnter:
            physics.deliverCollisionEnter(*a, *b);
            break;
        case Contact::TriggerStay:
            // Unlike the other kinds, this one outlasts the call, so the test has to step enough
            // frames afterwards to see the exit.
            holdTrigger(*runtime_, *a, *b, seconds);
            break;
    }
}

Prefs& Stage::prefs() {
    return *runtime_->service<Prefs>();
}

Input& Stage::input() {
    return *runtime_->service<Input>();
}

Stage::~Stage() = default;

void Stage::advance(double seconds) {
    // Rounds to the nearest whole frame, since a quotient just under 300 for 5 s at 1/60 s would
    // otherwise lose a frame. A span under half a frame, such as 0.008 s, runs none.
    frames(static_cast<int>(std::lround(seconds / frameSeconds_)));
}

void Stage::frames(int count) {
    for (int i = 0; i < count; ++i)
        runtime_->frame(frameSeconds_);
}

GameObject* Stage::find(std::string_view nameOrPath) const {
    return runtime_->find(nameOrPath);
}

GameObject* Stage::path(std::string_view p) const {
    // The running scene is searched first, so it wins when the kept scene has an object at the
    // same path.
    if (GameObject* o = runtime_->scene().findPath(p)) return o;
    return runtime_->keptScene().findPath(p);
}

}  // namespace engine::testing
