#include "engine/kits/pointer.h"

#include <algorithm>
#include <optional>
#include <tuple>
#include <vector>

#include "engine/core/object.h"
#include "engine/input/input.h"
#include "engine/media/camera.h"
#include "engine/physics/physics.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/sprite_renderer.h"

namespace engine {

namespace {

/// Units from the screen's centre to its top edge on a canvas without a camera.
constexpr float kCanvasHalfHeight = 5;

enum class Hook { Down, Up, UpAsButton };

/// Every component of the object at the time of the call hears the hook, unless it goes first.
void send(GameObject& object, Hook hook) {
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

/// A button as drawn: its screen rectangle and where it falls in the drawing order.
struct Placed {
    Vector2 low, high;
    std::tuple<bool, int> order;  // over the whole screen, then canvas or sprite order
};

std::optional<Placed> place(Runtime& runtime, const Button& button) {
    const GameObject& o = button.gameObject();
    std::shared_ptr<Sprite> sprite;
    int spriteOrder = 0;
    if (const auto* image = o.getComponent<Image>()) {
        sprite = image->sprite;
    } else if (const auto* renderer = o.getComponent<SpriteRenderer>()) {
        sprite = renderer->sprite;
        spriteOrder = renderer->sortingOrder;
    }
    const Vector2 size = sprite ? sprite->size() : Vector2(1, 1);
    const Vector2 pivot = sprite ? sprite->pivot : Vector2(0.5f, 0.5f);
    const Vector2 from = -pivot * size, to = (Vector2(1, 1) - pivot) * size;

    const Canvas* canvas = o.getComponentInParent<Canvas>();
    const Camera* camera =
        canvas && canvas->renderCamera ? canvas->renderCamera.get() : Camera::main(runtime);
    const bool overlay = canvas && !canvas->renderCamera;
    if (!overlay && !camera) return std::nullopt;
    const float width = runtime.device().screenWidth, height = runtime.device().screenHeight;
    const float pixelsPerUnit = height / (2 * kCanvasHalfHeight);

    Placed placed{Vector2(INFINITY),
                  Vector2(-INFINITY),
                  {overlay, canvas ? canvas->sortingOrder : spriteOrder}};
    for (const Vector2 corner : {from, to, Vector2(from.x, to.y), Vector2(to.x, from.y)}) {
        const Vector3 world = o.transform().transformPoint(Vector3(corner, 0));
        Vector2 screen;
        if (overlay) {
            const Vector3 local = canvas->transform().inverseTransformPoint(world);
            screen = Vector2(width / 2, height / 2) + Vector2(local) * pixelsPerUnit;
        } else {
            screen = Vector2(camera->worldToScreenPoint(world));
        }
        placed.low = glm::min(placed.low, screen);
        placed.high = glm::max(placed.high, screen);
    }
    return placed;
}

}  // namespace

Button* buttonAt(Runtime& runtime, Vector2 screen) {
    Button* front = nullptr;
    std::tuple<bool, int> frontOrder{};
    // Later in the scene draws later, so on equal order it wins.
    for (Button* b : runtime.findObjectsOfType<Button>()) {
        if (!b->pressable() || !shownOnScreen(*b)) continue;
        const auto placed = place(runtime, *b);
        if (!placed || screen.x < placed->low.x || screen.x > placed->high.x ||
            screen.y < placed->low.y || screen.y > placed->high.y)
            continue;
        if (!front || placed->order >= frontOrder) {
            front = b;
            frontOrder = placed->order;
        }
    }
    return front;
}

void tapObject(GameObject& object) {
    for (Hook hook : {Hook::Down, Hook::Up, Hook::UpAsButton}) {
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
    if (!(along > 0)) return {};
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
    button_ = nullptr;
    if (button && under.button == button) button->press();
    GameObject* object = object_.get();
    Collider* collider = collider_.get();
    object_ = nullptr;
    collider_ = nullptr;
    if (!object || object->destroying()) return;
    send(*object, Hook::Up);
    if (collider && under.collider == collider && !object->destroying())
        send(*object, Hook::UpAsButton);
}

Pointer& installPointer(Runtime& runtime) {
    if (Pointer* installed = runtime.service<Pointer>()) return *installed;
    Pointer& pointer = runtime.provide(std::make_unique<Pointer>(runtime));
    runtime.onPhase(Phase::Input, [&pointer] { pointer.update(); });
    return pointer;
}

}  // namespace engine
