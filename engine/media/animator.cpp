#include "engine/media/animator.h"

#include <cmath>

#include "engine/core/object.h"
#include "engine/reflect/message.h"

namespace engine {

void Animator::describe(Describe<Animator>& d) {
    d.field("controller", &Animator::controller);
    d.field("speed", &Animator::speed);
    d.op("setTrigger", &Animator::setTriggerOp);
    d.op("resetTrigger", &Animator::resetTriggerOp);
    d.op("fireEvent", &Animator::fireEventOp);
}
FIREBELL_COMPONENT(Animator)

const char* toString(AnimatorParameter type) {
    switch (type) {
        case AnimatorParameter::Bool:
            return "bool";
        case AnimatorParameter::Float:
            return "float";
        case AnimatorParameter::Int:
            return "int";
        case AnimatorParameter::Trigger:
            return "trigger";
    }
    return "?";
}

Animator::Parameter* Animator::typed(std::string_view name, AnimatorParameter type) {
    auto it = parameters_.find(name);
    if (it == parameters_.end()) it = parameters_.emplace(std::string(name), Parameter{type}).first;
    if (it->second.type == type) return &it->second;
    log("Animator on " + gameObject().name() + ": parameter " + std::string(name) + " is a " +
        toString(it->second.type) + ", not a " + toString(type));
    return nullptr;
}

const Animator::Parameter* Animator::find(std::string_view name, AnimatorParameter type) const {
    auto it = parameters_.find(name);
    return it != parameters_.end() && it->second.type == type ? &it->second : nullptr;
}

void Animator::setBool(std::string_view name, bool value) {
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
        ++p->timesSet;
        calls_.add({AnimatorCall::Kind::SetTrigger, std::string(name), 1});
    }
}

void Animator::resetTrigger(std::string_view name) {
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
    if (!isActiveAndEnabled()) return false;
    events_.add(std::string(name));
    sendMessage(gameObject(), name, argument);
    return true;
}

}  // namespace engine
