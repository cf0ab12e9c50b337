/*
 * Makes a fire hurt the fireman and lets water put it out. Trigger events set the state: whether
 * he stands in the fire, whether water touches it and whether the overlay pulses. Each update
 * turns that state into damage, water time and, at the target, one more put-out fire in the
 * GameManager. The health bar, hose and blood image are reached through the controller's myVars,
 * so damage and water both need that chain to be complete.
 */
#include "game/missions/school/particles_collision.h"

#include "engine/kits/character.h"
#include "engine/reflect/describe.h"
#include "engine/ui/image.h"
#include "game/level/blood_img_transprency.h"
#include "game/level/fire_effect.h"
#include "game/level/script_variables.h"
#include "game/level/track_game_objects.h"
#include "game/state/game_manager.h"

namespace firebell {

namespace {
constexpr float kBurnPerSecond = 8;
constexpr std::string_view kFiremanEntering = "FireMan";
constexpr std::string_view kFiremanLeaving = "FireMan Instance";
}  // namespace

void particlesCollision::awake() {
    mainScript = runtime().findObjectOfType<trackGameObjects>();
}

void particlesCollision::onTriggerEnter(engine::Collider& other) {
    engine::GameObject& body = other.gameObject();
    if (body.compareTag("Player") && body.name() == kFiremanEntering) {
        temp = &body;
        // Set before the overlay lookup, so a scene without an overlay still burns the fireman.
        healthDecreaseStart = true;
        overlay_ = runtime().findObjectOfType<bloodImgTransprency>();
        if (!overlay_) {
            faults_.report(*this, "particlesCollision: no bloodImgTransprency in the scene");
            return;
        }
        // stopBlinking leaves this flag raised after an earlier visit, so it is lowered before the
        // new sequence starts.
        overlay_->stopCoroutine = false;
        // One pulse sequence per fire: walking in again restarts it rather than adding one.
        stopRoutine(blinking_);
        blinking_ = startRoutine(bloodImgTransprency::startTranspaernt(overlay_));
    } else if (body.compareTag("water")) {
        waterThrow = true;
        log("collided");
    }
}

void particlesCollision::onTriggerExit(engine::Collider& other) {
    const engine::GameObject& body = other.gameObject();
    if (body.compareTag("Player") && body.name() == kFiremanLeaving) {
        stopBlinking();
        healthDecreaseStart = false;
    }
    if (body.compareTag("water")) waterThrow = false;
}

void particlesCollision::onDestroy() {
    // Nobody walks out of a fire that is gone: without this the overlay would stay on screen.
    if (healthDecreaseStart) stopBlinking();
}

void particlesCollision::stopBlinking() {
    if (overlay_) overlay_->stopCoroutine = true;
    setBloodImage(false);
}

void particlesCollision::setBloodImage(bool on) {
    engine::Image* image =
        mainScript && mainScript->myVars ? mainScript->myVars->bloodImg.get() : nullptr;
    if (image)
        image->setEnabled(on);
    else
        faults_.report(*this, "particlesCollision: no scriptVariables bloodImg");
}

void particlesCollision::update() {
    const float dt = runtime().time().deltaTime;
    burn(dt);
    // Water is added before the test below, so the frame that brings fireTime to its target also
    // puts the fire out.
    takeWater(dt);
    putOutWhenDone();
}

// The loss is scaled by frame time, so it does not depend on the frame rate: at 8 per second, a
// frame of 0.02 s takes 0.16. The character is searched for upwards from the body that entered.
void particlesCollision::burn(float seconds) {
    if (!healthDecreaseStart || !temp) return;
    const scriptVariables* vars = mainScript ? mainScript->myVars.get() : nullptr;
    // No health is lost while the health bar is hidden, even with the fireman in the fire.
    if (!vars || !vars->healthBar || !vars->healthBar->activeInHierarchy()) return;
    if (auto* character = temp->getComponentInParent<engine::CharacterController>())
        character->takeDamage(kBurnPerSecond * seconds);
    else
        faults_.report(*this, "particlesCollision: " + temp->name() + " has no character");
}

void particlesCollision::takeWater(float seconds) {
    const scriptVariables* vars = mainScript ? mainScript->myVars.get() : nullptr;
    // Particles still in the air once the hose is off do not count.
    if (!vars || !vars->waterSpray || !vars->waterSpray->activeInHierarchy()) {
        waterThrow = false;
        return;
    }
    if (waterThrow && !oneTimeIncrement) fireTime += seconds;
}

void particlesCollision::putOutWhenDone() {
    // The flag lets a fire count once. A target left at 0 is met at the first update, without
    // water, because 0 < 0 is false.
    if (oneTimeIncrement || fireTime < targetTimeToStopFire) return;
    oneTimeIncrement = true;
    GameManager& game = GameManager::Instance(runtime());
    game.targetedAreas += 1;
    log(plainNumber(game.targetedAreas) + "=targetAreas");
    if (auto* effect = gameObject().getComponent<fireEffect>())
        effect->stop();
    else
        faults_.report(*this, "particlesCollision: no fireEffect on " + gameObject().name());
}

void particlesCollision::describe(engine::Describe<particlesCollision>& d) {
    using T = particlesCollision;
    d.field("targetTimeToStopFire", &T::targetTimeToStopFire);
    d.field("fireTime", &T::fireTime);
    d.field("waterThrow", &T::waterThrow);
    d.field("oneTimeIncrement", &T::oneTimeIncrement);
    d.field("healthDecreaseStart", &T::healthDecreaseStart);
    d.field("temp", &T::temp);
    d.field("mainScript", &T::mainScript);
}
FIREBELL_COMPONENT(particlesCollision)

}  // namespace firebell
