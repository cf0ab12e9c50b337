/*
 * Drives a dragon's timed fire and its sound, the burn damage, the flinch, the removal of the dead
 * body and the health bar. The components share no fields with each other; they work through the
 * engine's characters, animators and scene objects. Fire and body removal wait in routines,
 * burning and flinching answer physics callbacks, and the bar reads the character's health every
 * frame.
 */
#include "game/modes/witch/dragons.h"

#include <algorithm>

#include "engine/core/runtime.h"
#include "engine/kits/character.h"
#include "engine/media/animator.h"
#include "engine/media/audio_source.h"
#include "engine/physics/rigidbody.h"
#include "engine/reflect/describe.h"

namespace firebell {

namespace {
// Whole seconds, drawn uniformly from [first, last].
constexpr int kBurnFirst = 4, kBurnLast = 6;
constexpr int kPauseFirst = 2, kPauseLast = 4;
}  // namespace

void dragonFire::awake() {
    startRoutine(breathe());
}

engine::Routine dragonFire::breathe() {
    engine::Random& random = runtime().random();
    for (;;) {
        // The upper bound is left out of the draw, hence the + 1: range(4, 7) gives 4, 5 or 6. The
        // wait comes before the first switch, so the first burst relies on the flames being on in
        // the scene.
        co_await engine::seconds(random.range(kBurnFirst, kBurnLast + 1));
        showFlames(false);
        co_await engine::seconds(random.range(kPauseFirst, kPauseLast + 1));
        showFlames(true);
    }
}

void dragonFire::showFlames(bool on) {
    // The flames are switched before the sound is looked up, so a missing sound does not stop the
    // fire.
    for (const auto& flame : gameObject().children())
        flame->setActive(on);
    engine::GameObject* sound = findObject(*this, "dragonFireSound", faults_);
    auto* source = sound ? sound->getComponent<engine::AudioSource>() : nullptr;
    if (!source) {
        // Only the missing component is reported here; a missing object is left to findObject().
        if (sound) faults_.report(*this, "dragonFire: \"dragonFireSound\" has no AudioSource");
        return;
    }
    if (on)
        source->play();
    else
        source->stop();
}

void dragonFire::describe(engine::Describe<dragonFire>&) {}
FIREBELL_COMPONENT(dragonFire)

void dragonFlame::onTriggerStay(engine::Collider& other) {
    // A character's trigger parts (goal and pickup volumes) would burn it a second time.
    if (other.isTrigger()) return;
    // A collider on a limb counts as the body it belongs to, so the "Player" tag is looked for on
    // the object with the Rigidbody.
    const engine::Rigidbody* body = other.attachedRigidbody();
    engine::GameObject& victim = body ? body->gameObject() : other.gameObject();
    if (!victim.compareTag("Player")) return;
    // Runs once per physics step, hence fixedDeltaTime: at 10 health a second and a 0.02 s step,
    // each call takes 0.2.
    if (auto* character = victim.getComponentInParent<engine::CharacterController>())
        character->takeDamage(damagePerSecond * runtime().time().fixedDeltaTime);
}

void dragonFlame::describe(engine::Describe<dragonFlame>& d) {
    d.field("damagePerSecond", &dragonFlame::damagePerSecond);
}
FIREBELL_COMPONENT(dragonFlame)

void dragonHit::onCollisionEnter(const engine::Collision& collision) {
    // The tag is read from the touching collider's own object, not from its Rigidbody's, so the
    // weapon part that carries the collider needs the tag.
    const engine::GameObject& touching = collision.collider->gameObject();
    if (!touching.compareTag("weapon")) return;
    log(touching.tag() + "coliderName");
    engine::Transform* model = transform().childCount() > 0 ? transform().child(0) : nullptr;
    auto* animator = model ? model->gameObject().getComponent<engine::Animator>() : nullptr;
    if (animator)
        animator->setTrigger("getHit");
    else
        faults_.report(*this, "dragonHit: " + gameObject().name() + " has no animated model");
}

void dragonHit::describe(engine::Describe<dragonHit>&) {}
FIREBELL_COMPONENT(dragonHit)

void hideDeadDragons::start() {
    startRoutine(hideLater());
}

void hideDeadDragons::onEnable() {
    startRoutine(hideLater());
}

// start() and onEnable() each begin a wait of their own; whichever ends first destroys the object.
engine::Routine hideDeadDragons::hideLater() {
    co_await engine::seconds(hideTime);
    gameObject().destroy();
}

void hideDeadDragons::describe(engine::Describe<hideDeadDragons>& d) {
    d.field("hideTime", &hideDeadDragons::hideTime);
}
FIREBELL_COMPONENT(hideDeadDragons)

void dragonBar::awake() {
    // Kept from before the first update, because scaling the current width each frame would shrink
    // the bar again and again.
    fullWidth_ = transform().localScale().x;
}

void dragonBar::update() {
    const auto* character = gameObject().getComponentInParent<engine::CharacterController>();
    // Without a positive maximum the division below has no meaning, so the bar keeps its width.
    if (!character || character->maxHealth <= 0) return;
    // Health 30 of 120 gives 0.25, so a bar 2 wide in the scene becomes 0.5. The clamp keeps
    // health below zero from mirroring the bar and health above the maximum from stretching it.
    const float share = std::clamp(character->currentHealth / character->maxHealth, 0.0f, 1.0f);
    engine::Vector3 scale = transform().localScale();
    scale.x = fullWidth_ * share;
    transform().setLocalScale(scale);
}

void dragonBar::describe(engine::Describe<dragonBar>&) {}
FIREBELL_COMPONENT(dragonBar)

}  // namespace firebell
