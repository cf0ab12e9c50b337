#pragma once
// Installing saved progress into a runtime, and where the device store lives.
#include <filesystem>
#include <optional>

#include "engine/core/runtime.h"
#include "engine/store/prefs.h"

namespace engine {

/// Provides an in-memory store as the runtime's Prefs service.
Prefs& installMemoryPrefs(Runtime& runtime);
/// Provides the file store of `dataFolder` (created when missing) as the runtime's Prefs
/// service; it hands changes to its writer at the end of each frame that changed something, and
/// waits for the file when a scene starts and at shutdown.
Prefs& installFilePrefs(Runtime& runtime, const std::filesystem::path& dataFolder);
/// The data folder: `override` (from --data), else $XDG_DATA_HOME/firebell, else
/// $HOME/.local/share/firebell (the account's home when $HOME is unset).
std::filesystem::path defaultDataFolder(std::optional<std::filesystem::path> override);

}  // namespace engine
