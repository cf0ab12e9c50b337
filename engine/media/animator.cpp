/*
 * Keeps named parameters in one map, each with a type and a float value, and steps a controller's
 * playback from the media tick. On a tick, advance binds again if the public controller field has
 * changed, plays the scaled time, applies the root motion and then sends the passed events. The
 * animator hands itself to playback_ as the parameter side, so transitions test and consume the
 * same map that game code sets. bound_ and playback_ belong together: a state index has meaning
 * only in the controller it was taken from, so bind replaces both.
 */
#include "engine/media/animator.h"

#include <cmath>

#include "engine/core/object.h"
#include "engine/core/runtime.h"
#include "engine/reflect/message.h"

namespace engine {

void Animator::describe(Describe<Animator>& d) {
    d.field("controller", &Animator::controller);
    d.field("speed", &Animator::speed);
    d.op("setTrigger", &Animator::setTriggerOp);
    d.op("resetTrigger", &Animator::resetTriggerOp);
    d.op("fireEvent", &Animator::fireEventOp);
    d.op("play", &Animator::playOp);
}
FIREBELL_COMPONENT(Animator)

Animator::Parameter* Animator::typed(std::string_view name, AnimatorParameter type) {
    auto it = parameters_.find(name);
    // The first set of an unknown name gives it its type: setFloat("pace", 2) creates a Float, and
    // a later setBool("pace", true) gets null here and changes nothing.
    if (it == parameters_.end()) it = parameters_.emplace(std::string(name), Parameter{type}).first;
    if (it->second.type == type) return &it->second;
    log("Animator on " + gameObject().name() + ": parameter " + std::string(name) + " is a " +
        toString(it->second.type) + ", not a " + toString(type));
    return nullptr;
}

// Unlike typed, this creates nothing and logs nothing. A parameter of another type counts as
// absent, which is why the getters give 0 or false for it.
const Animator::Parameter* Animator::find(std::string_view name, AnimatorParameter type) const {
    auto it = parameters_.find(name);
    return it != parameters_.end() && it->second.type == type ? &it->second : nullptr;
}

void Animator::setBool(std::string_view name, bool value) {
    // The call is journaled only after the type check, so a refused set leaves no entry in calls_.
    if (Parameter* p = typed(name, AnimatorParameter::Bool)) {
        p->value = value ? 1.0f : 0.0f;
        calls_.add({AnimatorCall::Kind::SetBool, std::string(name), p->value});
    }
}

bool Animator::getBool(std::string_view name) const {
    const Parameter* p = find(name, AnimatorParameter::Bool);
    return p && p->value != 0;
}

void Animator::setFloat(std::string_view name, float value) {
    if (Parameter* p = typed(name, AnimatorParameter::Float)) {
        p->value = value;
        calls_.add({AnimatorCall::Kind::SetFloat, std::string(name), value});
    }
}

float Animator::getFloat(std::string_view name) const {
    const Parameter* p = find(name, AnimatorParameter::Float);
    return p ? p->value : 0;
}

void Animator::setInteger(std::string_view name, int value) {
    if (Parameter* p = typed(name, AnimatorParameter::Int)) {
        // Ints share the float field; whole numbers up to 16777216 in size are kept exactly.
        p->value = static_cast<float>(value);
        calls_.add({AnimatorCall::Kind::SetInteger, std::string(name), p->value});
    }
}

int Animator::getInteger(std::string_view name) const {
    const Parameter* p = find(name, AnimatorParameter::Int);
    return p ? static_cast<int>(std::lround(p->value)) : 0;
}

void Animator::setTrigger(std::string_view name) {
    if (Parameter* p = typed(name, AnimatorParameter::Trigger)) {
        p->value = 1;
        // Counts calls, not transitions: two sets before a transition count as 2, though a single
        // consumeTrigger clears both.
        ++p->timesSet;
        calls_.add({AnimatorCall::Kind::SetTrigger, std::string(name), 1});
    }
}

void Animator::resetTrigger(std::string_view name) {
    // Resetting an unknown name creates it as an unset trigger. timesSet is left alone.
    if (Parameter* p = typed(name, AnimatorParameter::Trigger)) {
        p->value = 0;
        calls_.add({AnimatorCall::Kind::ResetTrigger, std::string(name), 0});
    }
}

bool Animator::isTriggerSet(std::string_view name) const {
    const Parameter* p = find(name, AnimatorParameter::Trigger);
    return p && p->value != 0;
}

bool Animator::consumeTrigger(std::string_view name) {
    auto it = parameters_.find(name);
    if (it == parameters_.end() || it->second.type != AnimatorParameter::Trigger ||
        it->second.value == 0)
        return false;
    // Neither calls_ nor timesSet changes here, so triggerCount still reports a trigger that a
    // transition has taken.
    it->second.value = 0;
    return true;
}

int Animator::triggerCount(std::string_view name) const {
    const Parameter* p = find(name, AnimatorParameter::Trigger);
    return p ? p->timesSet : 0;
}

bool Animator::fireEvent(std::string_view name) {
    return fireEvent(name, Value{});
}

bool Animator::fireEvent(std::string_view name, const Value& argument) {
    return send(name, argument) >= 0;
}

// Returns -1 when the animator may not fire, else the result of sendMessage. fireEvent accepts 0
// as fired; deliver reads 0 as nobody having received the event.
int Animator::send(std::string_view name, const Value& argument) {
    if (!isActiveAndEnabled()) return -1;
    // Recorded before sending, so events_ stays in firing order when a receiver fires another
    // event from its handler.
    events_.add(std::string(name));
    return sendMessage(gameObject(), name, argument);
}

// ---- The state machine ------------------------------------------------------------------------

void Animator::setController(std::shared_ptr<AnimatorController> machine) {
    controller = std::move(machine);
    // Runs even if `machine` is the one already bound, which restarts it at its entry state.
    bind();
    if (bound_ && isActiveAndEnabled()) startTicking(*this, *this);
}

void Animator::awake() {
    // Before any other component's start, so game code finds the entry state already current.
    bind();
}

void Animator::onEnable() {
    // Enabling again with the same controller resumes where playback stood; only a changed
    // controller starts over.
    if (controller != bound_) bind();
    if (bound_) startTicking(*this, *this);
}

void Animator::bind() {
    bound_ = controller;
    // Reset before the null check, so no state index of the former controller outlives it.
    playback_ = {};
    if (!bound_) return;
    for (const auto& declared : bound_->parameters)
        declare(declared);
    playback_.enter(bound_->entry);
}

// A value set before binding wins over the declared initial one if the types agree. Otherwise the
// declaration wins.
void Animator::declare(const AnimatorParameterDecl& declared) {
    auto it = parameters_.find(declared.name);
    if (it != parameters_.end() && it->second.type == declared.type) return;  // set before: kept
    if (it != parameters_.end()) {
        log("Animator on " + gameObject().name() + ": parameter " + declared.name + " was set as " +
            toString(it->second.type) + ", " + bound_->name() + " reads it as " +
            toString(declared.type));
        // emplace leaves an existing key as it is, so the old entry has to go first; its value and
        // timesSet go with it.
        parameters_.erase(it);
    }
    parameters_.emplace(declared.name, Parameter{declared.type, declared.initial});
}

bool Animator::advance(const MediaStep& step) {
    if (!isActiveAndEnabled()) return false;  // onEnable starts it again
    if (controller != bound_) bind();
    if (!bound_) return false;
    // Held for the events: a receiver may change the controller.
    const std::shared_ptr<AnimatorController> playing = bound_;
    AnimationStep played;
    // A step of 0.02 scaled seconds at speed 1.5 plays 0.03 seconds of the clip.
    playback_.advance(*playing, static_cast<double>(step.scaledSeconds) * speed, *this, played);
    if (played.motion != Vector3(0, 0, 0)) transform().translate(played.motion, Space::Self);
    Ref<Animator> self(this);
    for (const AnimationEvent* e : played.events) {
        // Checked before each event, because the receiver of the previous one may have destroyed
        // or disabled this animator; the remaining events are then dropped.
        if (!self || !isActiveAndEnabled()) break;
        deliver(*e);
    }
    // Still true if a receiver has just disabled the animator; the check at the top ends the
    // ticking on the next step.
    return true;
}

void Animator::deliver(const AnimationEvent& event) {
    // The insert runs only when send returned 0, and its second is false for a name already in the
    // set. An inactive animator's -1 therefore neither logs nor marks the name as unheard.
    if (send(event.operation, event.argument) != 0 || !unheard_.insert(event.operation).second)
        return;
    log("Animation event " + event.operation + " of " + gameObject().name() + ": no receiver");
}

bool Animator::holds(const AnimationCondition& c) const {
    using Test = AnimationCondition::Test;
    const Parameter* p = find(c.parameter, c.type);
    // A missing or differently typed parameter fails every test, even IsFalse and NotEqual.
    if (!p) return false;
    // Ints are kept as floats; compare them as the whole numbers they are.
    const bool whole = c.type == AnimatorParameter::Int;
    const double value = whole ? std::lround(p->value) : p->value;
    // The threshold is rounded too: 2.6 becomes 3 for an Int, so Equals holds at 3.
    const double threshold = whole ? std::lround(c.threshold) : c.threshold;
    switch (c.test) {
        case Test::IsTrue:
        case Test::TriggerSet:
            // Testing a trigger does not clear it; consume does that.
            return p->value != 0;
        case Test::IsFalse:
            return p->value == 0;
        case Test::Greater:
            return value > threshold;
        case Test::Less:
            return value < threshold;
        case Test::Equals:
            return value == threshold;
        case Test::NotEqual:
            return value != threshold;
    }
    return false;
}

// Index -1, meaning not entered or nothing fading out, gives the empty name. The static string
// lets that case return a reference as well.
const std::string& Animator::stateName(int index) const {
    static const std::string none;
    if (!bound_ || index < 0 || index >= static_cast<int>(bound_->states.size())) return none;
    return bound_->states[index].name;
}

std::string Animator::currentState() const {
    return stateName(playback_.state());
}

bool Animator::isInState(std::string_view state) const {
    // Without the bound_ test, asking for an empty name would be true when there is no controller.
    return bound_ && stateName(playback_.state()) == state;
}

float Animator::normalizedTime() const {
    return bound_ ? static_cast<float>(playback_.normalizedTime(*bound_)) : 0.0f;
}

bool Animator::isInTransition() const {
    return bound_ && playback_.leaving() >= 0;
}

std::string Animator::transitionSource() const {
    return stateName(playback_.leaving());
}

bool Animator::play(std::string_view state) {
    // Binding first makes the lookup use the newly assigned controller, and keeps the next advance
    // from binding again and undoing the jump.
    if (controller != bound_) bind();
    const int index = bound_ ? bound_->stateIndex(state) : -1;
    if (index < 0) {
        log("Animator on " + gameObject().name() + ": no state " + std::string(state));
        return false;
    }
    playback_.enter(index);
    return true;
}

std::vector<std::pair<std::string, Value>> Animator::parameterValues() const {
    std::vector<std::pair<std::string, Value>> out;
    // Values leave in their parameter's type, not as the stored float: an Int held as 3.0 goes out
    // as the int 3.
    for (const auto& [name, p] : parameters_) {
        switch (p.type) {
            case AnimatorParameter::Float:
                out.emplace_back(name, Value(p.value));
                break;
            case AnimatorParameter::Int:
                out.emplace_back(name, Value(static_cast<int>(std::lround(p.value))));
                break;
            case AnimatorParameter::Bool:
            case AnimatorParameter::Trigger:
                out.emplace_back(name, Value(p.value != 0));
                break;
        }
    }
    return out;
}

}  // namespace engine
