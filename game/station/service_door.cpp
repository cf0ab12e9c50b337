/*
 * On waking, turns the two configured angles into rotations and looks up the player. Each frame
 * then tests the distance, and a key press within reach starts a routine that eases the door
 * towards one end. doorStatus picks that end and the prompt's wording; it changes only once a
 * swing has settled, so the prompt lags behind the key press.
 */
#include "game/station/service_door.h"

#include "engine/core/object.h"
#include "engine/core/runtime.h"
#include "engine/media/audio.h"
#include "game/station/prop_prompt.h"

namespace firebell {

namespace {
constexpr float kReach = 3;
// A swing ends this close to its target, without snapping onto it.
constexpr float kSettledDegrees = 0.5f;

engine::Quaternion yaw(float degrees) {
    return engine::eulerToQuaternion({0, degrees, 0});
}
}  // namespace

void ServiceDoor::awake() {
    // A door baked into static scenery never moves.
    if (gameObject().isStatic()) {
        runtime().destroy(*this);
        return;
    }
    doorOpen = yaw(doorOpenAngle);
    doorClosed = yaw(doorClosedAngle);
    engine::GameObject* found = runtime().findWithTag("Player");
    if (!found) {
        log("Servicedoor couldn't find 'Player' tag in scene. Ignoring class..");
        runtime().destroy(*this);
        return;
    }
    player = &found->transform();
}

void ServiceDoor::update() {
    if (!player) return;
    // The limit is strict: at exactly 3 units the player is out of reach. Clearing the flag also
    // takes the prompt away.
    if (engine::distance(player->position(), transform().position()) >= kReach) {
        playerInRange = false;
        return;
    }
    playerInRange = true;
    if (!usePressed(runtime())) return;
    // Each press swings towards the other end; a press mid-swing aims at the same end again,
    // and both swings toggle the status when they settle.
    const bool closing = doorStatus;
    startRoutine(swing(closing ? doorClosed : doorOpen));
    engine::playClipAtPoint(runtime(), closing ? closeSound : openSound, transform().position());
}

// Each frame turns the door by a share of what remains, so it slows towards the end: at speed 10
// and a 0.02 s frame, t is 0.2 and 90 degrees left become 72. The clamp keeps a long frame from
// turning past the target.
engine::Routine ServiceDoor::swing(engine::Quaternion target) {
    engine::Transform& door = transform();
    while (engine::angleBetween(door.localRotation(), target) > kSettledDegrees) {
        const float t = runtime().time().deltaTime * speed;
        door.setLocalRotation(glm::slerp(door.localRotation(), target, engine::clamp01(t)));
        co_await engine::nextFrame();
    }
    doorStatus = !doorStatus;
}

void ServiceDoor::onGUI(engine::Gui& gui) {
    if (playerInRange)
        drawPropPrompt(gui, runtime(), font, doorStatus ? "Press E to close" : "Press E to open");
}

void ServiceDoor::describe(engine::Describe<ServiceDoor>& d) {
    d.field("doorOpenAngle", &ServiceDoor::doorOpenAngle);
    d.field("doorClosedAngle", &ServiceDoor::doorClosedAngle);
    d.field("speed", &ServiceDoor::speed);
    d.field("openSound", &ServiceDoor::openSound);
    d.field("closeSound", &ServiceDoor::closeSound);
    d.field("font", &ServiceDoor::font);
    d.field("doorStatus", &ServiceDoor::doorStatus);
    d.field("playerInRange", &ServiceDoor::playerInRange);
    d.field("player", &ServiceDoor::player);
}
FIREBELL_COMPONENT(ServiceDoor)

}  // namespace firebell
