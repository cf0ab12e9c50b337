#pragma once
// A button. Pressing it calls the operation bound in the scene (target object, operation name,
// argument), then the handlers code attached, in the order they were added. A disabled or
// non-interactable button, one on an inactive object, or one scaled to nothing ignores presses:
// menus shrink a button to zero to take it away, and no finger can land on a button with no area.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/reflect/describe.h"

namespace engine {

/// What the bound operation is given.
enum class ButtonArgument { None, Bool, Int, Float, String, Object };

class Button : public Behaviour {
    FIREBELL_TYPE(Button)
  public:
    /// False greys the button out: it stays on screen but ignores presses.
    bool interactable = true;
    /// The object whose components receive the operation.
    Ref<GameObject> target;
    /// The operation sent to every component of `target` that has it; empty binds nothing.
    std::string operation;
    ButtonArgument argument = ButtonArgument::None;
    bool boolArgument = false;
    int intArgument = 0;
    float floatArgument = 0;
    std::string stringArgument;
    Ref<GameObject> objectArgument;

    /// Presses the button; returns whether it took the press.
    bool press();
    /// Runs `handler` on every press after the bound operation.
    void addListener(std::function<void()> handler);
    void removeAllListeners() { listeners_.clear(); }
    size_t listenerCount() const { return listeners_.size(); }
    /// Whether a press would be taken now.
    bool pressable() const;
    /// The bound argument as the operation receives it.
    Value boundArgument() const;

  private:
    void pressOp() { press(); }

    std::vector<std::function<void()>> listeners_;
};

}  // namespace engine
