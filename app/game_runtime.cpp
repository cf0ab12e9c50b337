#include "app/game_runtime.h"

#if FIREBELL_HAS_STORE
#include "engine/store/store.h"
#endif
#if FIREBELL_HAS_INPUT
#include "engine/input/input.h"
#endif
#if FIREBELL_HAS_TWEEN
#include "engine/tween/tweens.h"
#endif
#if FIREBELL_HAS_PHYSICS
#include "engine/physics/physics.h"
#endif
#if FIREBELL_HAS_MEDIA
#include "engine/media/media.h"
#endif
#if FIREBELL_HAS_UI
#include "engine/ui/ui.h"
#endif
#if FIREBELL_HAS_NET
#include "engine/net/http.h"
#endif
#if FIREBELL_HAS_KITS
#include "engine/kits/kits.h"
#endif
#if FIREBELL_HAS_SCENE
#include "engine/scene/scene_manager.h"
#endif

namespace app {

namespace {

std::filesystem::path resolveDataFolder(const RuntimeConfig& config) {
#if FIREBELL_HAS_STORE
    return engine::defaultDataFolder(config.dataFolder);
#else
    return config.dataFolder.value_or(std::filesystem::path());
#endif
}

}  // namespace

std::filesystem::path defaultContentFolder() {
    return FIREBELL_CONTENT_DIR;
}

void registerAllTypes(engine::Registry& registry, const GameLayer& game) {
#if FIREBELL_HAS_PHYSICS
    engine::registerPhysicsTypes(registry);
#endif
#if FIREBELL_HAS_MEDIA
    engine::registerMediaTypes(registry);
#endif
#if FIREBELL_HAS_UI
    engine::registerUiTypes(registry);
#endif
#if FIREBELL_HAS_KITS
    engine::registerKitTypes(registry);
#endif
    if (game.registerTypes) game.registerTypes(registry);
    (void)registry;
}

void installEngine(engine::Runtime& runtime, const engine::Registry& registry,
                   const RuntimeConfig& config, const GameLayer& game) {
    const auto data = resolveDataFolder(config);
    // Saved progress first: the kits read consent and rating counters from it.
#if FIREBELL_HAS_STORE
    engine::installFilePrefs(
        runtime,
        config.campaign ? progressFolder(data, config.campaign->name, runtime.log()) : data);
#endif
#if FIREBELL_HAS_INPUT
    engine::installInput(runtime);
#endif
#if FIREBELL_HAS_TWEEN
    engine::installTweens(runtime);
#endif
#if FIREBELL_HAS_PHYSICS
    engine::installPhysics(runtime);
#endif
#if FIREBELL_HAS_MEDIA
    engine::installMedia(runtime);
#endif
#if FIREBELL_HAS_UI
    engine::installUi(runtime);
#endif
#if FIREBELL_HAS_NET
    engine::installHttp(runtime);
#endif
#if FIREBELL_HAS_KITS
    engine::KitOptions kits;
    const auto settingsFile = config.contentFolder / "settings.json";
    std::error_code ec;
    // A content folder without settings runs on the built-in values, without a log line.
    if (std::filesystem::exists(settingsFile, ec)) kits.settingsFile = settingsFile;
    kits.dataFolder = data;
    kits.settingOverrides = config.settings;
    engine::installKits(runtime, kits);
#endif
#if FIREBELL_HAS_SCENE
    engine::installSceneManager(
        runtime, registry, config.contentFolder,
        config.campaign ? config.campaign->buildList() : std::filesystem::path());
#endif
    if (config.campaign && config.campaign->install) config.campaign->install(runtime);
    if (game.install) game.install(runtime);
    (void)registry;
    (void)data;
}

GameRuntime::GameRuntime(const RuntimeConfig& config, const GameLayer& game)
    : dataFolder_(resolveDataFolder(config)), runtime_(std::make_unique<engine::Runtime>()) {
    registerAllTypes(registry_, game);
    RuntimeConfig resolved = config;
    resolved.dataFolder = dataFolder_;
    installEngine(*runtime_, registry_, resolved, game);
}

GameRuntime::~GameRuntime() {
    runtime_->shutdown();
}

engine::SceneManager* GameRuntime::scenes() const {
#if FIREBELL_HAS_SCENE
    return runtime_->service<engine::SceneManager>();
#else
    return nullptr;
#endif
}

engine::Prefs* GameRuntime::prefs() const {
#if FIREBELL_HAS_STORE
    return runtime_->service<engine::Prefs>();
#else
    return nullptr;
#endif
}

}  // namespace app
