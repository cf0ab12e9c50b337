/*
 * Ties a component to its object's runtime: enabling goes through the runtime's hooks, while
 * sequences and delayed calls run as tasks in its scheduler. The component keeps the task ids in
 * two lists, so it can stop its own tasks in bulk or by name. A task that ends by itself leaves
 * its id behind until a prune, so a listed id is not proof of a running task. Most methods do
 * nothing until the object has a runtime.
 */
#include "engine/core/component.h"

#include <algorithm>

#include "engine/core/object.h"
#include "engine/core/runtime.h"
#include "engine/reflect/message.h"
#include "engine/reflect/type_info.h"

namespace engine {

Behaviour::~Behaviour() = default;

Transform& Behaviour::transform() const {
    return object_->transform();
}

Runtime& Behaviour::runtime() const {
    return *object_->runtime();
}

bool Behaviour::live() const {
    return object_ && object_->runtime();
}

bool Behaviour::isActiveAndEnabled() const {
    return enabled_ && !destroying_ && object_ && object_->activeInHierarchy();
}

void Behaviour::setEnabled(bool on) {
    if (enabled_ == on) return;
    enabled_ = on;
    // The flag is stored even when no hook can run, so a component switched off while its scene is
    // being built stays off.
    if (!live() || destroying_) return;
    if (on)
        runtime().enableComponent(*this);
    else
        runtime().disableComponent(*this);
}

// Removes ids of finished tasks. With 20 routines and 5 calls left, the next prune waits for a
// list of max(32, 2 * 20) = 40.
void Behaviour::prune() {
    if (!live()) return;
    auto& s = runtime().scheduler();
    auto dead = [&](const Pending& p) { return !s.alive(p.id); };
    std::erase_if(routines_, dead);
    std::erase_if(calls_, dead);
    // Prune again only once the lists have doubled, so many live entries cost O(1) per start.
    pruneAt_ = std::max<size_t>(32, 2 * std::max(routines_.size(), calls_.size()));
}

RoutineHandle Behaviour::startRoutine(Routine routine) {
    if (!live() || destroying_ || !object_->activeInHierarchy()) {
        if (live()) log("Sequence not started: " + object_->name() + " is inactive");
        return {};
    }
    if (routines_.size() >= pruneAt_) prune();
    const TaskId id = runtime().scheduler().start(std::move(routine));
    // The routine has already run to its first wait; one that finished there needs no tracking,
    // though its id is still returned.
    if (runtime().scheduler().alive(id)) routines_.push_back({id, {}});
    return id;
}

void Behaviour::stopRoutine(RoutineHandle handle) {
    if (live()) runtime().scheduler().stop(handle);
}

void Behaviour::stopAllRoutines() {
    dropRoutines();
}

void Behaviour::dropRoutines() {
    if (live())
        for (auto& p : routines_)
            runtime().scheduler().stop(p.id);
    routines_.clear();
}

void Behaviour::dropAll() {
    dropRoutines();
    if (live())
        for (auto& p : calls_)
            runtime().scheduler().stop(p.id);
    calls_.clear();
}

void Behaviour::invoke(std::string_view operation, float delaySeconds) {
    // An interval of 0 makes the call happen once.
    invokeRepeating(operation, delaySeconds, 0);
}

void Behaviour::invokeRepeating(std::string_view operation, float delaySeconds,
                                float intervalSeconds) {
    if (!live() || destroying_) return;
    // Checked now, so a misspelt name is logged when scheduled rather than when the delay ends.
    if (!typeInfo().op(operation)) {
        log("Delayed call of a missing operation: " + typeInfo().name + "." +
            std::string(operation));
        return;
    }
    if (calls_.size() >= pruneAt_) prune();
    std::string name(operation);
    // The task holds a Ref and its own copy of the name, since the component and the caller's text
    // may both be gone when it fires.
    Ref<Behaviour> self(this);
    const TaskId id = runtime().scheduler().call(
        [self, name] {
            if (Behaviour* b = self.get(); b && !b->destroying()) callOperation(*b, name);
        },
        delaySeconds, intervalSeconds);
    calls_.push_back({id, std::move(name)});
}

void Behaviour::cancelInvoke() {
    if (live())
        for (auto& p : calls_)
            runtime().scheduler().stop(p.id);
    calls_.clear();
}

void Behaviour::cancelInvoke(std::string_view operation) {
    if (!live()) return;
    std::erase_if(calls_, [&](const Pending& p) {
        if (p.name != operation) return false;
        runtime().scheduler().stop(p.id);
        return true;
    });
}

bool Behaviour::isInvoking(std::string_view operation) const {
    if (!live()) return false;
    auto& s = runtime().scheduler();
    // A one-time call that has fired can still be listed, so the name alone is not enough.
    return std::any_of(calls_.begin(), calls_.end(),
                       [&](const Pending& p) { return p.name == operation && s.alive(p.id); });
}

bool Behaviour::call(std::string_view operation) {
    return call(operation, Value{});
}

bool Behaviour::call(std::string_view operation, const Value& arg) {
    if (callOperation(*this, operation, arg)) return true;
    log("No operation " + std::string(operation) + " on " + typeInfo().name);
    return false;
}

void Behaviour::log(std::string line) const {
    if (live()) runtime().log().write(std::move(line));
}

}  // namespace engine
