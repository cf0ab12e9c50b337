/*
 * The look-ups share one pattern: try for the object, and on a miss pass a line to the caller's
 * FaultLog and return null. The two setters go through element and field, so they report the same
 * way. The log has to outlive the single call, or repeats are no longer recognised.
 */
#include "game/state/scene_contract.h"

#include "engine/core/runtime.h"
#include "engine/reflect/type_info.h"

namespace firebell {

void FaultLog::report(const engine::Behaviour& who, std::string line) {
    // The whole text is the key: elements 3 and 4 missing from one list give two lines, element 3
    // missing twice gives one.
    if (written_.contains(line)) return;
    who.log(line);
    // Moved only after logging, since the move leaves line's content unspecified.
    written_.insert(std::move(line));
}

engine::GameObject* findObject(const engine::Behaviour& who, std::string_view name,
                               FaultLog& faults) {
    engine::GameObject* found = who.runtime().find(name);
    if (!found)
        faults.report(
            who, who.typeInfo().name + ": no object \"" + std::string(name) + "\" in the scene");
    return found;
}

engine::GameObject* field(const engine::Ref<engine::GameObject>& ref, std::string_view what,
                          const engine::Behaviour& who, FaultLog& faults) {
    engine::GameObject* object = ref.get();
    if (!object) faults.report(who, std::string(what) + " is not set");
    return object;
}

engine::GameObject* element(const std::vector<engine::Ref<engine::GameObject>>& list, int index,
                            std::string_view what, const engine::Behaviour& who, FaultLog& faults) {
    // An index out of range and an empty reference inside the list both fall through to the same
    // report.
    if (index >= 0 && static_cast<size_t>(index) < list.size())
        if (auto* object = list[static_cast<size_t>(index)].get()) return object;
    faults.report(who, std::string(what) + " has no element " + std::to_string(index));
    return nullptr;
}

void setElementActive(const std::vector<engine::Ref<engine::GameObject>>& list, int index, bool on,
                      std::string_view what, const engine::Behaviour& who, FaultLog& faults) {
    if (auto* object = element(list, index, what, who, faults)) object->setActive(on);
}

void setObjectActive(const engine::Ref<engine::GameObject>& object, bool on, std::string_view what,
                     const engine::Behaviour& who, FaultLog& faults) {
    if (auto* found = field(object, what, who, faults)) found->setActive(on);
}

}  // namespace firebell
