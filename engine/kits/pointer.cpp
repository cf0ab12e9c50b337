/*
 * Turns one touch at a time into a button press or mouse hooks on a world object. Each update()
 * either looks for a touch that has just begun or follows the one it has; begin() and a released
 * end() both ask pick() what lies under the finger. A button hides the colliders behind it, so a
 * touch reaches one or the other. What begin() found is kept in Refs and looked up again at the
 * end, as it may be gone by then.
 */
#include "engine/kits/pointer.h"

#include <algorithm>
#include <vector>

#include "engine/core/object.h"
#include "engine/input/input.h"
#include "engine/media/camera.h"
#include "engine/physics/physics.h"
#include "engine/ui/button.h"
#include "engine/ui/layout.h"

namespace engine {

namespace {

enum class Hook { Down, Up, UpAsButton };

/// Every component of the object at the time of the call hears the hook, unless it goes first.
void send(GameObject& object, Hook hook) {
    // Hooks may destroy components or change the object's list, so the calls go over a copy made
    // of Refs, and each is tested again just before its call.
    std::vector<Ref<Behaviour>> receivers;
    for (const auto& c : object.components())
        if (!c->destroying()) receivers.emplace_back(c.get());
    for (const Ref<Behaviour>& r : receivers) {
        Behaviour* c = r.get();
        if (!c || c->destroying()) continue;
        switch (hook) {
            case Hook::Down:
                c->onMouseDown();
                break;
            case Hook::Up:
                c->onMouseUp();
                break;
            case Hook::UpAsButton:
                c->onMouseUpAsButton();
                break;
        }
    }
}

}  // namespace

Button* buttonAt(Runtime& runtime, Vector2 screen) {
    // The very rectangles the window draws, so a finger lands on what the player sees.
    return buttonAt(runtime, screenSize(runtime.device()), screen);
}

void tapObject(GameObject& object) {
    for (Hook hook : {Hook::Down, Hook::Up, Hook::UpAsButton}) {
        // Tested before each hook, since the one before may have destroyed the object.
        if (object.destroying()) return;
        send(object, hook);
    }
}

Pointer::Pointer(Runtime& runtime) : runtime_(runtime) {}

void Pointer::setButtonTest(ButtonTest test) {
    buttonTest_ = std::move(test);
}

PointerTarget Pointer::pick(Vector2 screen) const {
    if (Button* b = buttonTest_ ? buttonTest_(screen) : buttonAt(runtime_, screen)) return {b, {}};
    Camera* camera = Camera::main(runtime_);
    auto* physics = runtime_.service<Physics>();
    if (!camera || !physics) return {};
    // From the near plane to the far one: nothing outside them is drawn, so nothing is touched.
    const Ray ray = camera->screenPointToRay({screen.x, screen.y, 0});
    const float along = glm::dot(ray.direction, camera->transform().forward());
    // Written as a negation so that NaN is rejected along with rays that don't run forward; the
    // divisions below need a positive value.
    if (!(along > 0)) return {};
    // Clip planes are depths along the camera's forward, while the raycast takes lengths along the
    // ray: with along at 0.5, a near plane at 0.3 is met 0.6 down the ray.
    const float near = camera->nearClipPlane / along, far = camera->farClipPlane / along;
    if (!(far > near)) return {};
    auto hit = physics->raycast(ray.point(near), ray.direction, far - near, kAllLayers,
                                QueryTriggers::Collide);
    return {nullptr, hit ? hit->collider : nullptr};
}

void Pointer::update() {
    auto* input = runtime_.service<Input>();
    if (!input) return;
    if (following_) {
        const auto& touches = input->touches();
        auto it = std::find_if(touches.begin(), touches.end(),
                               [&](const Touch& t) { return t.fingerId == finger_; });
        if (it == touches.end()) {
            // A touch that has dropped out of the list ends like a canceled one: onMouseUp is
            // sent, but there is no press and no onMouseUpAsButton.
            end({}, false);
        } else if (it->phase == TouchPhase::Ended || it->phase == TouchPhase::Canceled) {
            end(it->position, it->phase == TouchPhase::Ended);
        }
        return;  // a finger that begins while another is followed stays a plain touch
    }
    for (const Touch& t : input->touches()) {
        if (t.phase != TouchPhase::Began) continue;
        begin(t.fingerId, t.position);
        return;
    }
}

void Pointer::begin(int finger, Vector2 screen) {
    following_ = true;
    finger_ = finger;
    const PointerTarget target = pick(screen);
    button_ = target.button;
    collider_ = target.collider;
    object_ = target.collider ? &target.collider->gameObject() : nullptr;
    if (GameObject* o = object_.get()) send(*o, Hook::Down);
}

void Pointer::end(Vector2 screen, bool released) {
    following_ = false;
    // What the hooks do may change what lies under the finger, so it is asked first.
    const PointerTarget under = released ? pick(screen) : PointerTarget{};
    Button* button = button_.get();
    // Cleared before press(), so a handler that reads heldButton() gets null.
    button_ = nullptr;
    if (button && under.button == button) button->press();
    GameObject* object = object_.get();
    Collider* collider = collider_.get();
    object_ = nullptr;
    collider_ = nullptr;
    if (!object || object->destroying()) return;
    send(*object, Hook::Up);
    // The object is tested again because onMouseUp may have destroyed it.
    if (collider && under.collider == collider && !object->destroying())
        send(*object, Hook::UpAsButton);
}

Pointer& installPointer(Runtime& runtime) {
    // Handing back the installed one keeps the phase hook single and the reference it captured in
    // use.
    if (Pointer* installed = runtime.service<Pointer>()) return *installed;
    Pointer& pointer = runtime.provide(std::make_unique<Pointer>(runtime));
    runtime.onPhase(Phase::Input, [&pointer] { pointer.update(); });
    return pointer;
}

}  // namespace engine
