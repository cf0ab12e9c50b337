/*
 * Exposes a button's settings to reflection and carries out its presses. A press first checks that
 * the button can take it, then sends the configured operation with its one chosen argument to the
 * target, and last calls the listeners added from code.
 */
#include "engine/ui/button.h"

#include "engine/core/object.h"
#include "engine/reflect/message.h"

namespace engine {

void Button::describe(Describe<Button>& d) {
    d.field("interactable", &Button::interactable);
    d.field("target", &Button::target);
    d.field("operation", &Button::operation);
    d.field("argument", &Button::argument,
            {{"none", 0}, {"bool", 1}, {"int", 2}, {"float", 3}, {"string", 4}, {"object", 5}});
    d.field("boolArgument", &Button::boolArgument);
    d.field("intArgument", &Button::intArgument);
    d.field("floatArgument", &Button::floatArgument);
    d.field("stringArgument", &Button::stringArgument);
    d.field("objectArgument", &Button::objectArgument);
    d.op("press", &Button::pressOp);
}
FIREBELL_COMPONENT(Button)

Value Button::boundArgument() const {
    // Only the selected field is sent: with Int and an intArgument of 3 the message carries 3,
    // whatever the others hold.
    switch (argument) {
        case ButtonArgument::None:
            return {};
        case ButtonArgument::Bool:
            return boolArgument;
        case ButtonArgument::Int:
            return intArgument;
        case ButtonArgument::Float:
            return floatArgument;
        case ButtonArgument::String:
            return stringArgument;
        case ButtonArgument::Object:
            return objectArgument.get();
    }
    // Reached when the stored number matches no enumerator; the message then goes out as with
    // None.
    return {};
}

bool Button::pressable() const {
    if (!interactable || !isActiveAndEnabled()) return false;
    const Vector3 scale = transform().lossyScale();
    // Scaled to (0, 1, 1) the button refuses presses; z is not looked at.
    return scale.x != 0 && scale.y != 0;
}

bool Button::press() {
    if (!pressable()) return false;
    Ref<Button> self(this);
    if (!operation.empty()) {
        if (GameObject* t = target.get()) {
            // A result of 0 means nothing took the operation, which is logged but does not stop
            // the listeners.
            if (sendMessage(*t, operation, boundArgument()) == 0)
                log("Button " + gameObject().path() + ": no " + operation + " on " + t->name());
        } else {
            log("Button " + gameObject().path() + ": no target for " + operation);
        }
    }
    // A copy: a handler may add or remove handlers.
    const auto handlers = listeners_;
    for (const auto& h : handlers) {
        // Asked before each handler, as the one before may have destroyed the button; self comes
        // first because destroying() needs a live object.
        if (!self || destroying()) break;
        h();
    }
    // True says the press was accepted, not that the operation found a receiver.
    return true;
}

void Button::addListener(std::function<void()> handler) {
    // Calling an empty std::function throws, so none gets into the list.
    if (handler) listeners_.push_back(std::move(handler));
}

}  // namespace engine
