/*
 * Turns engine callbacks into log lines of fixed wording, which test scripts then match as text.
 * Describing Probe's fields and the operations greet and aim lets a script read and call them by
 * name. probeLayer wires this into the application: it registers Probe, gives each runtime its own
 * ProbeGame and hands that object out as the shared state. Probe looks its services up through the
 * runtime when a callback needs them.
 */
#include "tests/app/probe.h"

#include "engine/core/runtime.h"
#include "engine/input/input.h"
#include "engine/physics/collider.h"
#include "engine/physics/collision.h"
#include "engine/reflect/registry.h"
#include "engine/store/prefs.h"

namespace app_test {

void Probe::describe(engine::Describe<Probe>& d) {
    d.field("count", &Probe::count);
    d.field("speed", &Probe::speed);
    d.field("label", &Probe::label);
    d.field("ready", &Probe::ready);
    d.field("offset", &Probe::offset);
    d.field("tint", &Probe::tint);
    d.field("target", &Probe::target);
    // The names let a script compare with Busy, while a dump shows the number 1.
    d.field("mode", &Probe::mode, {{"Idle", 0}, {"Busy", 1}});
    d.field("steps", &Probe::steps);
    d.field("keys", &Probe::keys);
    d.op("greet", &Probe::greet);
    d.op("aim", &Probe::aim);
}
FIREBELL_COMPONENT(Probe)

void Probe::awake() {
    auto* prefs = runtime().service<engine::Prefs>();
    // A value that was never written reads 0, so -1 stands apart as no Prefs service at all.
    log("awake levelCondiotions=" + std::to_string(prefs ? prefs->getInt("levelCondiotions") : -1));
    // Comes after the saved value's line; the run tests check that order.
    if (auto* game = runtime().service<ProbeGame>())
        log("awake coins=" + std::to_string(game->coins));
}

void Probe::onGUI(engine::Gui& gui) {
    gui.label({10, 10, 200, 30}, label);
}

void Probe::update() {
    auto& input = *runtime().service<engine::Input>();
    for (const auto& key : keys) {
        if (input.getKeyDown(key)) log("down " + key);
        if (input.getKeyUp(key)) log("up " + key);
    }
    for (const auto& t : input.touches()) {
        // The casts drop the fraction, so a touch at (10.7, 20.2) is logged as (10, 20).
        const std::string at = "(" + std::to_string(int(t.position.x)) + ", " +
                               std::to_string(int(t.position.y)) + ")";
        if (t.phase == engine::TouchPhase::Began)
            log("touch " + std::to_string(t.fingerId) + " began at " + at);
        if (t.phase == engine::TouchPhase::Ended)
            log("touch " + std::to_string(t.fingerId) + " ended at " + at);
    }
}

void Probe::onMouseDown() {
    log("tapped " + gameObject().name());
}

void Probe::onTriggerEnter(engine::Collider& other) {
    log("trigger enter " + other.gameObject().name());
}

void Probe::onTriggerStay(engine::Collider& other) {
    log("trigger stay " + other.gameObject().name());
}

void Probe::onTriggerExit(engine::Collider& other) {
    log("trigger exit " + other.gameObject().name());
}

void Probe::onParticleCollision(engine::GameObject& system) {
    log("particle from " + system.name());
}

void Probe::onCollisionEnter(const engine::Collision& collision) {
    log("collision enter " + collision.gameObject->name());
}

void Probe::greet(std::string name) {
    log("hello " + name);
}

void Probe::aim(std::string at, int times, engine::GameObject* with) {
    // The object may be null, and is then logged as nothing.
    log("aim " + at + " " + std::to_string(times) + " " + (with ? with->name() : "nothing"));
}

void ProbeGame::describe(engine::Describe<ProbeGame>& d) {
    d.field("coins", &ProbeGame::coins);
    d.field("speed", &ProbeGame::speed);
    d.field("hero", &ProbeGame::hero);
}
FIREBELL_COMPONENT(ProbeGame)

app::GameLayer probeLayer() {
    app::GameLayer layer;
    layer.registerTypes = [](engine::Registry& r) { r.add<Probe>(); };
    layer.install = [](engine::Runtime& runtime) {
        runtime.provide(std::make_unique<ProbeGame>());
    };
    // Needs install to have run first on the same runtime, as that provides the ProbeGame returned
    // here.
    layer.sharedState = [](engine::Runtime& runtime) -> engine::Behaviour& {
        return *runtime.service<ProbeGame>();
    };
    layer.sharedStateType = &ProbeGame::staticType();
    return layer;
}

}  // namespace app_test
