/*
 * Finds operations by name in a component's TypeInfo and calls them, on one component or across an
 * object.
 */
#include "engine/reflect/message.h"

#include "engine/core/object.h"
#include "engine/reflect/type_info.h"

namespace engine {

bool callOperation(Behaviour& component, std::string_view operation, const Value& arg) {
    const OpInfo* op = component.typeInfo().op(operation);
    if (!op) return false;
    op->call(component, arg);
    return true;
}

int sendMessage(GameObject& object, std::string_view operation, const Value& arg) {
    // Snapshot: an operation may add or remove components of this object.
    std::vector<Ref<Behaviour>> receivers;
    for (auto& c : object.components())
        if (!c->destroying() && c->typeInfo().op(operation)) receivers.emplace_back(c.get());
    // Each receiver is checked again just before its call, since an earlier one may have destroyed
    // it; those skipped are not counted.
    int ran = 0;
    for (auto& r : receivers)
        if (auto* c = r.get(); c && !c->destroying()) ran += callOperation(*c, operation, arg);
    return ran;
}

}  // namespace engine
