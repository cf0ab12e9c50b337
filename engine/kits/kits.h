#pragma once
// Installing the kits into a runtime: the settings, analytics, the ad service and the rating
// prompt as services with their frame hooks, and the kit components for scene files.
//
// Install saved progress (the Prefs service) before the kits or at least before the first frame:
// the ad consent and the rating counters live there.
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/runtime.h"
#include "engine/kits/rating_prompt.h"
#include "engine/reflect/registry.h"

namespace engine {

struct KitOptions {
    /// The settings file (content/settings.json); empty means the built-in settings only.
    std::filesystem::path settingsFile;
    /// The data folder analytics writes into; empty means events are not written.
    std::filesystem::path dataFolder;
    /// Applied over the file in order (tests, the program's --setting).
    std::vector<std::pair<std::string, std::string>> settingOverrides;
};

/// Provides Settings, Analytics, Ads, RatingPrompt and the Pointer (touches on buttons and
/// colliders; install Input first), applies the application identifier and
/// any "network.reachability" setting to the device, and hooks the services into the frame.
/// Installing again replaces the services (the hooks are added once).
void installKits(Runtime& runtime, const KitOptions& options = {});
/// Adds the kit components to the registry.
void registerKitTypes(Registry& registry);

}  // namespace engine
