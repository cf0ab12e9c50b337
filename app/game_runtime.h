#pragma once
// The game's runtime as the program builds it: one Runtime with every engine area installed,
// file-backed saved progress in the campaign's folder of the data folder, the settings of the
// content folder, the scene manager on the campaign's build list, the campaign's data, and one
// Registry filled by every area and by the game layer.
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/campaigns.h"
#include "app/content_folder.h"
#include "app/game_layer.h"
#include "engine/core/runtime.h"
#include "engine/reflect/registry.h"

namespace engine {
class Prefs;
class SceneManager;
}  // namespace engine

namespace app {

struct RuntimeConfig {
    /// Holds campaigns/, scenes/, templates/ and settings.json.
    std::filesystem::path contentFolder = defaultContentFolder();
    /// The campaign played: its build list, its data and its own saved progress. Unset plays
    /// `<content>/build.json` with the saved progress in the data folder itself.
    std::optional<Campaign> campaign;
    /// Where saved progress (in a folder per campaign) and analytics are written; unset means
    /// the device's default (engine::defaultDataFolder).
    std::optional<std::filesystem::path> dataFolder;
    /// KEY=VALUE pairs from --setting, applied over content/settings.json in order.
    std::vector<std::pair<std::string, std::string>> settings;
};

/// Adds the component types and asset kinds of every engine area, then the game's.
void registerAllTypes(engine::Registry& registry, const GameLayer& game);

/// Installs every engine area into `runtime` (engine::installAreas, with the campaign's build
/// list and saved progress), then the campaign's data and the game layer. `registry` must
/// outlive every scene load.
void installEngine(engine::Runtime& runtime, const engine::Registry& registry,
                   const RuntimeConfig& config, const GameLayer& game);

class GameRuntime {
  public:
    GameRuntime(const RuntimeConfig& config, const GameLayer& game);
    /// Shuts the runtime down (saves written) if that has not happened yet.
    ~GameRuntime();
    GameRuntime(const GameRuntime&) = delete;
    GameRuntime& operator=(const GameRuntime&) = delete;

    engine::Runtime& runtime() { return *runtime_; }
    const engine::Registry& registry() const { return registry_; }
    engine::SceneManager& scenes() const;
    /// Saved progress, in the campaign's folder of the data folder.
    engine::Prefs& prefs() const;
    const std::filesystem::path& dataFolder() const { return dataFolder_; }

  private:
    // Declared before the runtime: scenes it loads keep referring to the registry's types.
    engine::Registry registry_;
    std::filesystem::path dataFolder_;
    std::unique_ptr<engine::Runtime> runtime_;
};

}  // namespace app
