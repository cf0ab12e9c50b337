#include "engine/boot/boot.h"

#include "engine/input/input.h"
#include "engine/kits/kits.h"
#include "engine/media/media.h"
#include "engine/net/http.h"
#include "engine/physics/physics.h"
#include "engine/scene/scene_manager.h"
#include "engine/store/store.h"
#include "engine/tween/tweens.h"
#include "engine/ui/ui.h"

namespace engine {

void installAreas(Runtime& runtime, const Registry& registry, const AreaOptions& options) {
    // Scene loads: a load finishes before the ads and the rating prompt tick; at the frame's end a
    // scene switch comes before the save, so what the old scene wrote on its way out is saved in
    // the same frame.
    installSceneManager(runtime, registry, options.contentFolder, options.buildList);
    // Saved progress before the kits: ad consent and the rating counters live there. At shutdown
    // the save comes first, then the network closes, then the kits save what they still hold.
    if (options.progressFolder.empty())
        installMemoryPrefs(runtime);
    else
        installFilePrefs(runtime, options.progressFolder);
    // Input phase: input state, then media clocks, then network responses, so a sound or a
    // picture a response starts is as fresh as one started in update; last the kits' pointer,
    // whose touch hooks then see the frame's whole input.
    installInput(runtime);
    installMedia(runtime);
    installUi(runtime);
    installHttp(runtime);
    installPhysics(runtime);
    installTweens(runtime);

    KitOptions kits;
    if (!options.contentFolder.empty()) {
        const auto settingsFile = options.contentFolder / "settings.json";
        std::error_code ec;
        // A content folder without settings runs on the built-in values, without a log line.
        if (std::filesystem::exists(settingsFile, ec)) kits.settingsFile = settingsFile;
    }
    kits.dataFolder = options.dataFolder;
    kits.settingOverrides = options.settingOverrides;
    installKits(runtime, kits);
}

void registerAreaTypes(Registry& registry) {
    registerPhysicsTypes(registry);
    registerMediaTypes(registry);
    registerUiTypes(registry);
    registerKitTypes(registry);
}

}  // namespace engine
