#pragma once
// Finding the objects that scripts and the state dump name by path.
#include <string>
#include <string_view>

#include "engine/core/runtime.h"

namespace app {

/// A path from the root of the running scene or of the kept objects ("HUD/pause"), active or
/// not; failing that, an active object of that name anywhere. Null when nothing fits or the
/// object is being destroyed.
engine::GameObject* resolveObject(engine::Runtime& runtime, std::string_view path);

/// Why `path` resolves to nothing, naming the deepest part that exists:
///     no object "HUD/pausee": "HUD" has no child "pausee" (its children: pause, timer)
std::string describeMissing(engine::Runtime& runtime, std::string_view path);

}  // namespace app
