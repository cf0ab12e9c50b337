/*
 * Drives the player's mount through a race: it measures speed, holds the throttle and turns
 * contacts into stumbles, lost health and respawns. update looks for the level controller and,
 * once it is found, starts stuckCheck and refreshes speed, animation and health bar each frame.
 * Both contact callbacks lead to stumble, which locks out further hits and queues deathAnim and,
 * for walls, respawnPlayer. Health and the respawn point live in the shared GameManager, so awake
 * has to set them before play.
 */
#include "game/modes/race/player_handler.h"

#include <cmath>

#include "engine/core/object.h"
#include "engine/core/runtime.h"
#include "engine/media/animator.h"
#include "engine/physics/rigidbody.h"
#include "engine/reflect/describe.h"
#include "engine/ui/sprite_renderer.h"
#include "game/level/script_variables.h"
#include "game/level/track_game_objects.h"
#include "game/modes/race/race_support.h"
#include "game/state/game_manager.h"

namespace firebell {

namespace {
constexpr double kStuckCheckSeconds = 2;
constexpr double kInputPauseSeconds = 1;
constexpr float kStumbleSeconds = 1;
constexpr float kRespawnDelay = 1;
constexpr float kStandingSpeed = 1;
constexpr float kStuckTurnDegrees = 30;
constexpr float kHealthHit = 0.35f;
constexpr float kRespawnRaise = 1.5f;
constexpr int kSlowUpdateFrames = 5;

// Both tags make the mount stumble and respawn, but only "sideWall" also costs health.
bool isWall(const engine::GameObject& o) {
    return o.compareTag("sideWall") || o.compareTag("sideWall1");
}
}  // namespace

void playerhandler::awake() {
    poniStoped = false;
    enterInCollision = false;
    moved_ = false;
    GameManager& game = GameManager::Instance(runtime());
    game.poniHealth = 1;
    game.respawnPos = transform().position();
    lastPosition_ = transform().position();
}

void playerhandler::update() {
    // The search is repeated each frame until it succeeds, and nothing further down runs before
    // then.
    if (!mainScript) {
        mainScript = findTrack(runtime());
        if (!mainScript) {
            faults_.report(*this, "playerhandler: no level controller on \"Track\"");
            return;
        }
        startRoutine(stuckCheck());
    }
    measureSpeed();
    if (auto* animator = gameObject().getComponentInChildren<engine::Animator>())
        animator->setFloat("Speed", speed_);
    showHealth();
    ++slowUpdate;
    // While the mount stands, the flag falls within five frames. A mount that is still stuck at a
    // later check can therefore be paused and turned again.
    if (slowUpdate % kSlowUpdateFrames == 0 && speed_ < kStandingSpeed) poniStoped = false;
}

void playerhandler::showHealth() {
    // The HUD's bar shows the pony's health, full at 1.
    if (!vars_) vars_ = runtime().findObjectOfType<scriptVariables>();
    engine::GameObject* bar = vars_ ? vars_->healthBar.get() : nullptr;
    if (!bar || !bar->activeInHierarchy() || bar->transform().childCount() == 0) return;
    auto* clipped = bar->transform().child(0)->gameObject().getComponent<engine::ClippedSprite>();
    const float health = GameManager::Instance(runtime()).poniHealth;
    // Health can end below zero, so the clip width is held at 0.
    if (clipped) clipped->setClipRect({0, 0, health > 0 ? health : 0, 1});
}

void playerhandler::measureSpeed() {
    const engine::Vector3 now = transform().position();
    const float dt = runtime().time().deltaTime;
    // With no time passed there is nothing to divide by, and the last speed stays in force.
    if (dt > 0) {
        const engine::Vector3 step = now - lastPosition_;
        // Height is left out, so a jump or a fall does not count as running. A ground step of 0.1
        // in 0.02 s gives a speed of 5.
        speed_ = std::sqrt(step.x * step.x + step.z * step.z) / dt;
        if (speed_ >= kStandingSpeed) moved_ = true;
    }
    lastPosition_ = now;
}

engine::Routine playerhandler::stuckCheck() {
    co_await engine::until([this] { return race::inPlay(mainScript.get()); });
    controlForwardSpeed();
    while (race::inPlay(mainScript.get())) {
        co_await engine::seconds(kStuckCheckSeconds);
        // Three cases need no push: the mount is running, it was already handled and the flag has
        // not yet fallen, or it has never run at speed.
        if (speed_ >= kStandingSpeed || poniStoped || !moved_) continue;
        startRoutine(inputPause());
        poniStoped = true;
        // With stopRotation set, the mount still gets its throttle pause and only the turn is left
        // out.
        if (GameManager::Instance(runtime()).stopRotation) continue;
        // Yaw is the outermost Euler turn: turning about the world's up keeps pitch and roll.
        transform().setRotation(engine::eulerToQuaternion({0, kStuckTurnDegrees, 0}) *
                                transform().rotation());
    }
}

engine::Routine playerhandler::inputPause() {
    race::setThrottle(*this, faults_, mainScript.get(), false);
    co_await engine::seconds(kInputPauseSeconds);
    if (race::inPlay(mainScript.get())) controlForwardSpeed();
}

// Hits and throttle calls may come before the first frame has found the level.
trackGameObjects* playerhandler::track() {
    return mainScript ? mainScript.get() : findTrack(runtime());
}

void playerhandler::controlForwardSpeed() {
    race::setThrottle(*this, faults_, track(), true);
}

void playerhandler::onCollisionEnter(const engine::Collision& collision) {
    // Ground contacts come and go at every stride; they never trip the mount.
    if (collision.gameObject->compareTag("terrain")) return;
    stumble(*collision.gameObject, Contact::Collision);
}

void playerhandler::onTriggerEnter(engine::Collider& other) {
    engine::GameObject& body = other.gameObject();
    if (body.compareTag("checkPoint")) {
        GameManager::Instance(runtime()).respawnPos = body.transform().position();
        return;
    }
    stumble(body, Contact::Trigger);
}

void playerhandler::stumble(engine::GameObject& other, Contact contact) {
    const bool wall = isWall(other);
    const bool enemy1 = other.compareTag("Enemy1");
    const bool enemy2 = other.compareTag("Enemy2");
    // enterInCollision stays set until deathAnim runs 1 s later, so several contacts from one
    // crash count as a single stumble and cost health once.
    if (!(wall || enemy1 || enemy2) || enterInCollision) return;
    // A solid bump against "Enemy2" is the one stumble that leaves the throttle on; the same tag
    // met as a trigger pauses it.
    if (wall || enemy1 || contact == Contact::Trigger) startRoutine(inputPause());
    if (wall) invoke("respawnPlayer", kRespawnDelay);
    if (other.compareTag("sideWall") || enemy1) healthHit();
    enterInCollision = true;
    if (auto* animator = gameObject().getComponentInChildren<engine::Animator>())
        animator->setBool("death", true);
    if (auto* body = gameObject().getComponent<engine::Rigidbody>()) body->setVelocity({0, 0, 0});
    invoke("deathAnim", kStumbleSeconds);
    race::playSound(*this, faults_, "hit Sound");
}

void playerhandler::healthHit() {
    GameManager& game = GameManager::Instance(runtime());
    // Each hit takes 0.35, so full health goes 1, 0.65, 0.3, -0.05 and the third hit fails the
    // level. Once the value is negative it is not lowered any further.
    if (game.poniHealth >= 0) {
        game.poniHealth -= kHealthHit;
        if (game.poniHealth > 0) return;
    }
    race::failLevel(*this, faults_, track());
}

void playerhandler::deathAnim() {
    if (auto* animator = gameObject().getComponentInChildren<engine::Animator>())
        animator->setBool("death", false);
    enterInCollision = false;
    log("playParticles");
}

void playerhandler::respawnPlayer() {
    race::playSound(*this, faults_, "respawn");
    // The heading is read before the angles are overwritten; pitch and roll go to zero and the
    // mount faces the way it did.
    const float yaw = transform().eulerAngles().y;
    transform().setEulerAngles({0, yaw, 0});
    transform().setPosition(GameManager::Instance(runtime()).respawnPos +
                            engine::Vector3(0, kRespawnRaise, 0));
    transform().setEulerAngles({0, yaw, 0});
    // Without this, speed picked up since the crash would carry the mount away from the
    // checkpoint.
    if (auto* body = gameObject().getComponent<engine::Rigidbody>()) body->setVelocity({0, 0, 0});
    // A jump back to the checkpoint is no run of speed.
    lastPosition_ = transform().position();
}

void playerhandler::describe(engine::Describe<playerhandler>& d) {
    using T = playerhandler;
    d.op("controlForwardSpeed", &T::controlForwardSpeed);
    // This name and the next are the strings stumble passes to invoke, so a rename has to be made
    // in both places.
    d.op("respawnPlayer", &T::respawnPlayer);
    d.op("deathAnim", &T::deathAnim);
}
FIREBELL_COMPONENT(playerhandler)

}  // namespace firebell
