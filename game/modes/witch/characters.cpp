#include "game/modes/witch/characters.h"

#include "engine/physics/rigidbody.h"
#include "engine/reflect/describe.h"
#include "game/modes/witch/witch_rules.h"
#include "game/state/game_manager.h"

namespace firebell {

namespace {
// The level whose characters keep their attached objects where the scene put them.
constexpr int kNoLandingLevel = 4;
}  // namespace

void checkPlayer::onTriggerStay(engine::Collider& other) {
    // A character's collider may sit on a part of it; the body is what carries the name.
    const engine::Rigidbody* body = other.attachedRigidbody();
    const engine::GameObject& object = body ? body->gameObject() : other.gameObject();
    const int number = characterNumber(object.name());
    if (number >= 0) GameManager::Instance(runtime()).playerNumber = number;
}

void checkPlayer::describe(engine::Describe<checkPlayer>&) {}
FIREBELL_COMPONENT(checkPlayer)

void checkGround::onCollisionEnter(const engine::Collision& collision) {
    if (storedLevel(runtime()) == kNoLandingLevel) return;
    const engine::GameObject& touched = *collision.gameObject;
    const std::string& self = gameObject().name();
    if (self == "Arissa" && touched.compareTag("ground")) moveChild(2, {0, -5, 0});
    if (self == "WitchFull" && (touched.compareTag("ground") || touched.compareTag("wall")))
        moveChild(4, {0, -6, 0});
}

void checkGround::moveChild(size_t index, const engine::Vector3& localPosition) {
    if (index >= transform().childCount()) {
        faults_.report(*this, "checkGround: " + gameObject().name() + " has no child " +
                                  std::to_string(index));
        return;
    }
    transform().child(index)->setLocalPosition(localPosition);
}

void checkGround::describe(engine::Describe<checkGround>&) {}
FIREBELL_COMPONENT(checkGround)

}  // namespace firebell
