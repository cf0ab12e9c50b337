#pragma once
// Every engine area installed into one runtime, in one order, for the program and the test stage
// alike. The hooks of a phase run in the order they were added, so this order is the order within
// each phase that engine/core/runtime.h lists; change the two together.
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/runtime.h"
#include "engine/reflect/registry.h"

namespace engine {

struct AreaOptions {
    /// Holds the scenes, templates and settings.json; empty means no build list and the built-in
    /// settings (the test stage).
    std::filesystem::path contentFolder;
    /// The build list file; empty means `<contentFolder>/build.json`.
    std::filesystem::path buildList;
    /// Saved progress is written here; empty keeps it in memory (the test stage).
    std::filesystem::path progressFolder;
    /// Analytics is written here; empty writes none (the test stage).
    std::filesystem::path dataFolder;
    /// KEY=VALUE pairs applied over settings.json in order.
    std::vector<std::pair<std::string, std::string>> settingOverrides;
};

/// Installs the scene manager, saved progress, input, media and UI, the HTTP client, physics,
/// tweens and the kits. `registry` must outlive every scene load.
void installAreas(Runtime& runtime, const Registry& registry, const AreaOptions& options);
/// Adds the component types and asset kinds of every engine area.
void registerAreaTypes(Registry& registry);

}  // namespace engine
