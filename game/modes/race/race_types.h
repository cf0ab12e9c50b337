#pragma once
// The race and runner components, for the game's registry.
#include "engine/reflect/registry.h"

namespace firebell {

void registerRaceTypes(engine::Registry& registry);

}  // namespace firebell
