/*
 * Assembles a playable runtime in a fixed order: types go into the registry, the engine areas are
 * installed with it, then the campaign's data, then the game's own hooks. GameRuntime owns both
 * registry and runtime, and shuts the runtime down while the registry is still alive.
 */
#include "app/game_runtime.h"

#include "engine/boot/boot.h"
#include "engine/scene/scene_manager.h"
#include "engine/store/store.h"

namespace app {

void registerAllTypes(engine::Registry& registry, const GameLayer& game) {
    engine::registerAreaTypes(registry);
    if (game.registerTypes) game.registerTypes(registry);
}

void installEngine(engine::Runtime& runtime, const engine::Registry& registry,
                   const RuntimeConfig& config, const GameLayer& game) {
    engine::AreaOptions areas;
    areas.contentFolder = config.contentFolder;
    // Settled first because a campaign's progress folder is derived from it.
    areas.dataFolder = engine::defaultDataFolder(config.dataFolder);
    if (config.campaign) {
        areas.buildList = config.campaign->buildList();
        areas.progressFolder =
            progressFolder(areas.dataFolder, config.campaign->name, runtime.log());
    } else {
        areas.progressFolder = areas.dataFolder;
    }
    areas.settingOverrides = config.settings;
    engine::installAreas(runtime, registry, areas);
    if (config.campaign && config.campaign->install) config.campaign->install(runtime);
    if (game.install) game.install(runtime);
}

GameRuntime::GameRuntime(const RuntimeConfig& config, const GameLayer& game)
    : dataFolder_(engine::defaultDataFolder(config.dataFolder)),
      runtime_(std::make_unique<engine::Runtime>()) {
    registerAllTypes(registry_, game);
    RuntimeConfig resolved = config;
    // Hands on the folder already resolved, so installEngine starts from the same one that
    // dataFolder() reports.
    resolved.dataFolder = dataFolder_;
    installEngine(*runtime_, registry_, resolved, game);
}

GameRuntime::~GameRuntime() {
    // Runs before any member is destroyed; runtime_ then goes before registry_, being declared
    // after it.
    runtime_->shutdown();
}

engine::SceneManager& GameRuntime::scenes() const {
    return *runtime_->service<engine::SceneManager>();
}

engine::Prefs& GameRuntime::prefs() const {
    return *runtime_->service<engine::Prefs>();
}

}  // namespace app
