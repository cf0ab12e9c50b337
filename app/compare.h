#pragma once
// How expectations compare what the game holds with what a script wrote: numbers with a small
// tolerance, everything else for equality, and values shown the way a script would write them.
#include <string>

#include "app/script.h"
#include "engine/reflect/type_info.h"
#include "engine/reflect/value.h"

namespace app {

/// Numbers this close count as equal, so float drift never fails an expectation.
inline constexpr double kNumberTolerance = 1e-3;

/// `seen <compare> wanted`, with kNumberTolerance.
bool compareNumbers(double seen, Compare compare, double wanted);

/// A number as short as it reads back ("0.1", "3", "-2.5").
std::string showNumber(double value);
/// A float as short as it reads back as a float (0.1f shows "0.1").
std::string showFloat(float value);
/// A field value as a script would write it ("HUD/pause" for an object, (1, 2, 3) for a vector).
std::string showValue(const engine::Value& value);

/// Why `Type.field <compare> literal` cannot be asked of this field (a list without an index, a
/// text compared with <, a number compared with a text...); empty when it can.
std::string checkFieldExpectation(const engine::FieldInfo& field, const FieldRef& ref,
                                  Compare compare, const Literal& wanted);

/// Whether a field's value (the element, for an indexed list) meets the expectation. Call
/// checkFieldExpectation first.
bool fieldHolds(const engine::FieldInfo& field, const engine::Value& value, Compare compare,
                const Literal& wanted);

}  // namespace app
