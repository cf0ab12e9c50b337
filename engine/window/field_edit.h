#pragma once
// An edit made in the developer overlay: a component's field set through its describe table,
// exactly as a scene entry would set it. The overlay's widgets call it, and so can a test
// without real input; the change shows in the next frame and in a dump.
#include <string_view>

#include "engine/core/component.h"
#include "engine/reflect/type_info.h"
#include "engine/reflect/value.h"

namespace engine::window {

/// Sets `field` of `component` to `value`; false (nothing changes) when the value does not fit.
bool editField(Behaviour& component, const FieldInfo& field, const Value& value);
/// The same by the field's name; false when the component's type has no such field.
bool editField(Behaviour& component, std::string_view field, const Value& value);

}  // namespace engine::window
