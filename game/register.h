#pragma once
// Adds every component class of the game to a registry, so scene files can name them.
#include "engine/reflect/registry.h"

namespace firebell {

void registerGameTypes(engine::Registry& registry);

}  // namespace firebell
