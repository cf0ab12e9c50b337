#pragma once
// Small tools the level components share: the stored level number, numbers as the game prints
// them, and the fields of components that other subsystems provide (reached by name so the
// level does not depend on their classes). The scene look-ups come from scene_contract.h.
#include <limits>
#include <string>
#include <string_view>

#include "engine/core/object.h"
#include "engine/core/runtime.h"
#include "engine/core/saturating.h"
#include "engine/reflect/value.h"
#include "game/state/scene_contract.h"

namespace firebell {

/// The level being played, read from saved progress now (never cached: a player may edit it).
int storedLevel(engine::Runtime& runtime);
/// The array index of `level` (level 1 is element 0). A hand-edited save may hold any 32-bit
/// number; the lowest has no index below it and reads as a missing element (-1).
inline int levelIndex(int level) {
    return level == std::numeric_limits<int>::min() ? -1 : level - 1;
}
/// The number after `level`; the highest 32-bit number has none and stays as it is.
inline int levelAfter(int level) {
    return engine::saturatingAdd(level, 1);
}

/// A number as the game prints it: whole values without decimals ("49", "-1"), others in the
/// shortest form that reads back the same ("0.5").
std::string plainNumber(float value);

/// Sets the field `field` on every component of `object` that has one; false when none has.
bool setNamedField(engine::GameObject& object, std::string_view field, const engine::Value& value);

/// Puts `object` at the world position and rotation of the active scene object `markerName`;
/// false when there is no such marker.
bool placeAtMarker(engine::Runtime& runtime, engine::GameObject& object,
                   std::string_view markerName);

}  // namespace firebell
