/*
 * Edits go through the field's setter in the type table, and a field without a setter is refused
 * like an unknown name.
 */
#include "engine/window/field_edit.h"

namespace engine::window {

bool editField(Behaviour& component, const FieldInfo& field, const Value& value) {
    return field.set && field.set(component, value);
}

bool editField(Behaviour& component, std::string_view field, const Value& value) {
    const FieldInfo* info = component.typeInfo().field(field);
    return info && editField(component, *info, value);
}

}  // namespace engine::window
