#include "game/modes/witch/magic_ball.h"

#include "engine/core/runtime.h"
#include "engine/kits/character.h"
#include "engine/physics/physics.h"
#include "engine/reflect/describe.h"

namespace firebell {

namespace {
constexpr float kLifetimeSeconds = 3;
}  // namespace

void destroyMagicBall::awake() {
    // A solid body would still bounce the ball off before it could fly on: the ball's layer and
    // layer 31 must not meet at all.
    if (auto* physics = runtime().service<engine::Physics>())
        physics->ignoreLayerCollision(gameObject().layer(), kPassThroughLayer);
    invoke("destObject", kLifetimeSeconds);
}

void destroyMagicBall::onCollisionEnter(const engine::Collision& collision) {
    const engine::GameObject& touched = *collision.gameObject;
    if (touched.compareTag("Enemy")) {
        gameObject().destroy();
        return;
    }
    log(std::to_string(touched.layer()) + " = layers");
    if (touched.layer() != kPassThroughLayer) gameObject().destroy();
}

void destroyMagicBall::destObject() {
    if (!gameObject().destroying()) gameObject().destroy();
}

void destroyMagicBall::describe(engine::Describe<destroyMagicBall>& d) {
    d.op("destObject", &destroyMagicBall::destObject);
}
FIREBELL_COMPONENT(destroyMagicBall)

void magicDamage::onCollisionEnter(const engine::Collision& collision) {
    if (!collision.gameObject->compareTag("Enemy")) return;
    if (auto* character = collision.gameObject->getComponentInParent<engine::CharacterController>())
        character->takeDamage(damage);
}

void magicDamage::describe(engine::Describe<magicDamage>& d) {
    d.field("damage", &magicDamage::damage);
}
FIREBELL_COMPONENT(magicDamage)

}  // namespace firebell
