#pragma once
// The train station's components.
#include "engine/reflect/registry.h"

namespace firebell {

/// Adds the station's components (train cycle and props) to `registry`.
void registerStationTypes(engine::Registry& registry);

}  // namespace firebell
