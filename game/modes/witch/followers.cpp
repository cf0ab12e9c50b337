/*
 * Makes enemies approach and attack the player, and handles their fall. The follow components
 * compare the player's distance with a threshold and set the animator's "walk" and "attack" flags;
 * enemyStrike reads "attack" from the Animator on its own object and either turns the enemy or
 * deals damage. When the character dies, enemyFall puts the dead body in place, has spawnNextEnemy
 * bring on the next enemy and may win the level. Each component that looks for the player keeps
 * its own reference for taggedPlayer() to reuse.
 */
#include "game/modes/witch/followers.h"

#include <glm/geometric.hpp>

#include "engine/core/runtime.h"
#include "engine/kits/character.h"
#include "engine/media/animator.h"
#include "engine/reflect/describe.h"
#include "game/level/collision_detector.h"
#include "game/level/level_table.h"
#include "game/level/track_game_objects.h"
#include "game/modes/witch/witch_rules.h"
#include "game/state/game_manager.h"

namespace firebell {

// Every enemy asks each frame; a walk of the whole scene each time adds up with a crowd of them.
engine::GameObject* taggedPlayer(engine::Runtime& runtime, engine::Ref<engine::GameObject>& kept) {
    // The kept object is reused only while it is active, not being destroyed and still tagged.
    // Otherwise, for instance after another character takes over, the scene is searched again and
    // the result replaces it, even when that is null.
    engine::GameObject* player = kept.get();
    if (player && player->activeInHierarchy() && !player->destroying() &&
        player->compareTag("Player"))
        return player;
    player = runtime.findWithTag("Player");
    kept = player;
    return player;
}

// Callers skip the rest of their update on an empty result, so the animator keeps its last state
// while there is no player. The distance includes height: a player 3 units away and 4 above is 5
// away.
std::optional<float> distanceToPlayer(const engine::Behaviour& who,
                                      engine::Ref<engine::GameObject>& kept, FaultLog& faults) {
    const engine::GameObject* player = taggedPlayer(who.runtime(), kept);
    if (!player) {
        faults.report(who, who.typeInfo().name + ": no object tagged \"Player\"");
        return std::nullopt;
    }
    return glm::distance(who.transform().position(), player->transform().position());
}

namespace {

// Sets both flags together so that one is the opposite of the other and walking never overlaps
// with attacking.
void setStates(engine::Animator& animator, bool walking) {
    animator.setBool("walk", walking);
    animator.setBool("attack", !walking);
}

}  // namespace

void spawnNextEnemy::genEnemy() {
    if (!nextEnemy) return;
    // An enemy that is already switched on is left alone, so a repeated call neither activates nor
    // logs it again.
    if (nextEnemy->activeSelf()) return;
    nextEnemy->setActive(true);
    log("Enemy Spawned");
}

void spawnNextEnemy::describe(engine::Describe<spawnNextEnemy>& d) {
    d.field("nextEnemy", &spawnNextEnemy::nextEnemy);
    d.op("genEnemy", &spawnNextEnemy::genEnemy);
}
FIREBELL_COMPONENT(spawnNextEnemy)

engine::Animator* followPlayer::model() {
    // The animator has to sit on child 0 itself; deeper objects are not searched.
    engine::Transform* child = transform().childCount() > 0 ? transform().child(0) : nullptr;
    auto* animator = child ? child->gameObject().getComponent<engine::Animator>() : nullptr;
    if (!animator)
        faults_.report(*this, "followPlayer: " + gameObject().name() + " has no animated model");
    return animator;
}

void followPlayer::awake() {
    engine::Animator* animator = model();
    if (!animator) return;
    // The model's place under the enemy before any animation has been carried over;
    // carryRootMotion() measures drift from it and puts the model back there.
    modelRest_ = animator->transform().localPosition();
    if (dragonsAnimateFor(playedCharacter(runtime()))) animator->setBool("walk", true);
}

void followPlayer::carryRootMotion() {
    engine::Animator* animator = model();
    if (!animator) return;
    engine::Transform& body = animator->transform();
    // The animation moves the child model, not the enemy object. Drift is how far the model
    // stands, in world space, from its rest place. With the enemy at (10, 0, 0), unrotated and
    // unscaled, rest (0, 0, 0) and the model at local (0, 0, 0.5), the enemy moves to (10, 0, 0.5)
    // and the model returns to (0, 0, 0), so nothing jumps on screen.
    const engine::Vector3 drift = body.position() - transform().transformPoint(modelRest_);
    if (drift == engine::Vector3(0, 0, 0)) return;
    transform().setPosition(transform().position() + drift);
    // Without this the same drift would be added again in the next frame.
    body.setLocalPosition(modelRest_);
}

void followPlayer::update() {
    // Comes first so that the distance is measured from where the model has really walked to.
    carryRootMotion();
    const std::optional<float> distance = distanceToPlayer(*this, player_, faults_);
    if (!distance) return;
    const bool animates = dragonsAnimateFor(playedCharacter(runtime()));
    if (*distance <= kNearDistance) {
        // Nearness is measured to the player, but the enemy turns to the "dragonLookAt" object. It
        // turns whichever character is played; only the animation flags depend on
        // dragonsAnimateFor().
        if (engine::GameObject* aim = findObject(*this, "dragonLookAt", faults_))
            transform().lookAt(aim->transform());
        if (animates)
            if (engine::Animator* animator = model()) setStates(*animator, false);
    } else if (animates) {
        if (engine::Animator* animator = model()) setStates(*animator, true);
    }
}

void followPlayer::describe(engine::Describe<followPlayer>&) {}
FIREBELL_COMPONENT(followPlayer)

void followPlayer2::walk() {
    if (auto* animator = gameObject().getComponent<engine::Animator>())
        animator->setBool("walk", true);
    else
        faults_.report(*this, "followPlayer2: " + gameObject().name() + " has no Animator");
}

void followPlayer2::awake() {
    walk();
}

void followPlayer2::start() {
    walk();
}

void followPlayer2::update() {
    const std::optional<float> distance = distanceToPlayer(*this, player_, faults_);
    if (!distance) return;
    // At exactly kReachDistance this enemy still walks, whereas followPlayer already attacks at
    // exactly kNearDistance.
    if (auto* animator = gameObject().getComponent<engine::Animator>())
        setStates(*animator, *distance >= kReachDistance);
}

void followPlayer2::onCollisionEnter(const engine::Collision& collision) {
    const engine::GameObject& touching = collision.collider->gameObject();
    if (!touching.compareTag("weapon")) return;
    log(touching.tag() + "coliderName");
    if (auto* animator = gameObject().getComponent<engine::Animator>())
        animator->setTrigger("getHit");
}

void followPlayer2::describe(engine::Describe<followPlayer2>&) {}
FIREBELL_COMPONENT(followPlayer2)

void enemyStrike::update() {
    auto* animator = gameObject().getComponent<engine::Animator>();
    if (!animator) {
        faults_.report(*this, "enemyStrike: " + gameObject().name() + " has no Animator");
        return;
    }
    // A fallen enemy strikes no more, even in the frame its attack state is still up.
    const auto* self = gameObject().getComponent<engine::CharacterController>();
    engine::GameObject* player = taggedPlayer(runtime(), player_);
    // An enemy without a character component counts as alive and goes on striking.
    if (!player || (self && self->isDead)) return;
    if (!animator->getBool("attack")) {
        // Its walk carries it along its own forward: kept turned to her, it comes at her
        // wherever she stands, level with the ground.
        engine::Vector3 target = player->transform().position();
        target.y = transform().position().y;
        // With the player straight above or below, the levelled target is the enemy's own position
        // and gives no direction to look in.
        if (target != transform().position()) transform().lookAt(target);
        return;
    }
    // Runs once per frame, hence deltaTime: at 5 damage a second, a 0.02 s frame takes 0.1.
    if (auto* victim = player->getComponentInParent<engine::CharacterController>())
        victim->takeDamage(damagePerSecond * runtime().time().deltaTime);
}

void enemyStrike::describe(engine::Describe<enemyStrike>& d) {
    d.field("damagePerSecond", &enemyStrike::damagePerSecond);
}
FIREBELL_COMPONENT(enemyStrike)

void enemyFall::awake() {
    auto* character = gameObject().getComponent<engine::CharacterController>();
    if (!character) {
        faults_.report(*this, "enemyFall: " + gameObject().name() + " has no character");
        return;
    }
    // The handler holds a checked reference instead of a bare pointer, so a death reported after
    // this component is gone does nothing.
    character->addDeathHandler([self = engine::Ref<enemyFall>(this)](engine::GameObject&) {
        if (self) self->fall();
    });
}

void enemyFall::fall() {
    if (deadBody) {
        // The body outlives the enemy it replaces, so it must not hang under it.
        deadBody->transform().setParent(transform().parent());
        // Placed after the change of parent, so the body ends up where the enemy stood, whatever
        // its transform was under the old one.
        deadBody->transform().setPosition(transform().position());
        deadBody->transform().setRotation(transform().rotation());
        deadBody->setActive(true);
    }
    // The link to the next enemy is optional; the last of a chain can do without it.
    if (auto* link = gameObject().getComponent<spawnNextEnemy>()) link->genEnemy();
    gameObject().setActive(false);

    const std::optional<int> toWin = playedLevelRules(runtime()).felledToWin;
    // No value means the level is not won by felling. The count is only read here, so it must be
    // up to date by now, and it has to match exactly: with 3 to fell, a fall at count 2 or 4 does
    // not win.
    if (!toWin || GameManager::Instance(runtime()).enemiesCount != *toWin) return;
    trackGameObjects* level = findTrack(runtime());
    engine::GameObject* parking = runtime().find("PakingPoint");
    auto* goal = parking ? parking->getComponent<collisionDetector>() : nullptr;
    if (!level || !goal) {
        faults_.report(*this, "enemyFall: no trackGameObjects or no goal on \"PakingPoint\"");
        return;
    }
    // The win goes through the goal on "PakingPoint", which is handed the level's `col`, so
    // felling enemies and reaching the goal share one path.
    goal->goalReached(level->col.get());
}

void enemyFall::describe(engine::Describe<enemyFall>& d) {
    d.field("deadBody", &enemyFall::deadBody);
}
FIREBELL_COMPONENT(enemyFall)

}  // namespace firebell
