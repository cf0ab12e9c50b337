#include "engine/testing/stage.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/scene/scene_manager.h"

#if FIREBELL_HAS_STORE
#include "engine/store/store.h"
#endif
#if FIREBELL_HAS_INPUT
#include "engine/input/input.h"
#endif
#if FIREBELL_HAS_NET
#include "engine/net/http.h"
#endif
#if FIREBELL_HAS_PHYSICS
#include "engine/physics/held_contacts.h"
#include "engine/physics/physics.h"
#endif
#if FIREBELL_HAS_TWEEN
#include "engine/tween/tweens.h"
#endif
#if FIREBELL_HAS_KITS
#include "engine/kits/kits.h"
#endif
#if FIREBELL_HAS_MEDIA
#include "engine/media/media.h"
#endif
#if FIREBELL_HAS_UI
#include "engine/ui/ui.h"
#endif

namespace engine::testing {

Stage::Stage() : runtime_(std::make_unique<Runtime>()) {
    installSceneManager(*runtime_, registry_, {});
#if FIREBELL_HAS_PHYSICS
    installPhysics(*runtime_);
    registerPhysicsTypes(registry_);
#endif
#if FIREBELL_HAS_TWEEN
    installTweens(*runtime_);
#endif
#if FIREBELL_HAS_STORE
    installMemoryPrefs(*runtime_);
#endif
#if FIREBELL_HAS_INPUT
    installInput(*runtime_);
#endif
#if FIREBELL_HAS_NET
    installHttp(*runtime_);
#endif
#if FIREBELL_HAS_MEDIA
    installMedia(*runtime_);
    registerMediaTypes(registry_);
#endif
#if FIREBELL_HAS_UI
    installUi(*runtime_);
    registerUiTypes(registry_);
#endif
#if FIREBELL_HAS_KITS
    installKits(*runtime_);  // built-in settings, no analytics file
    registerKitTypes(registry_);
#endif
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
#if FIREBELL_HAS_PHYSICS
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
            holdTrigger(*runtime_, *a, *b, seconds);
            break;
    }
#else
    (void)kind;
    (void)seconds;
    ADD_FAILURE() << "contacts need the physics area";
#endif
}

Prefs& Stage::prefs() {
    return *runtime_->service<Prefs>();
}

Input& Stage::input() {
    return *runtime_->service<Input>();
}

Stage::~Stage() = default;

void Stage::advance(double seconds) {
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
    if (GameObject* o = runtime_->scene().findPath(p)) return o;
    return runtime_->keptScene().findPath(p);
}

}  // namespace engine::testing
