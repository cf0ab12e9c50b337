/*
 * Turns touches into button presses by remembering, per finger, the button it went down on. apply
 * runs once in each input phase, hit-testing against the current layout at both ends of a touch,
 * and held reads the same map.
 */
#include "engine/ui/pointer.h"

#include "engine/input/input.h"
#include "engine/ui/button.h"
#include "engine/ui/layout.h"

namespace engine {

void UiPointer::apply(Runtime& runtime, const Input& input) {
    const Vector2 screen = screenSize(runtime.device());
    for (const Touch& t : input.touches()) {
        switch (t.phase) {
            case TouchPhase::Began:
                // A finger that misses stores a null reference, replacing any older entry for that
                // id.
                downOn_[t.fingerId] = Ref<Button>(buttonAt(runtime, screen, t.position));
                break;
            case TouchPhase::Ended: {
                auto it = downOn_.find(t.fingerId);
                if (it == downOn_.end()) break;
                Button* down = it->second.get();
                // Erased before the press, so handlers already see this finger as lifted.
                downOn_.erase(it);
                // A button destroyed meanwhile reads as null and is not pressed.
                if (down && buttonAt(runtime, screen, t.position) == down) down->press();
                break;
            }
            case TouchPhase::Canceled:
                downOn_.erase(t.fingerId);
                break;
            default:
                break;
        }
    }
}

bool UiPointer::held(const Button& button) const {
    for (const auto& [finger, down] : downOn_)
        if (down.get() == &button) return true;
    return false;
}

void installUiPointer(Runtime& runtime) {
    // A second call must not add another phase callback, or touches would be applied twice.
    if (runtime.service<UiPointer>()) return;
    auto& pointer = runtime.provide(std::make_unique<UiPointer>());
    runtime.onPhase(Phase::Input, [&runtime, &pointer] {
        if (const Input* input = runtime.service<Input>()) pointer.apply(runtime, *input);
    });
}

}  // namespace engine
