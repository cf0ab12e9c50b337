#include "engine/kits/kits.h"

#include "engine/kits/ad_manager.h"
#include "engine/kits/ads.h"
#include "engine/kits/ai_character_controller.h"
#include "engine/kits/analytics.h"
#include "engine/kits/drive_pad.h"
#include "engine/kits/mini_map.h"
#include "engine/kits/navigation_agent.h"
#include "engine/kits/pointer.h"
#include "engine/kits/settings.h"
#include "engine/kits/third_person_controller.h"
#include "engine/kits/vehicle_arm.h"
#include "engine/kits/vehicle_controller.h"
#include "engine/kits/waypoint_mover.h"
#include "engine/store/prefs.h"

namespace engine {

namespace {

// Marks a runtime whose frame hooks are in place; the hooks look the services up each time,
// so installing again swaps the services under them safely.
struct KitHooks : Service {};

void applyToDevice(const Settings& settings, Device& device, Log& log) {
    device.applicationIdentifier =
        settings.get(setting::kApplicationId, device.applicationIdentifier);
    if (!settings.has(setting::kNetworkReachability)) return;
    const std::string wanted = settings.get(setting::kNetworkReachability);
    for (auto r :
         {NetworkReachability::NotReachable, NetworkReachability::ReachableViaCarrierDataNetwork,
          NetworkReachability::ReachableViaLocalAreaNetwork}) {
        if (wanted == toString(r)) {
            device.reachability = r;
            return;
        }
    }
    log.write(
        "Settings: network.reachability must be NotReachable, "
        "ReachableViaCarrierDataNetwork or ReachableViaLocalAreaNetwork; left as it is");
}

void hookIntoFrame(Runtime& runtime) {
    if (runtime.service<KitHooks>()) return;
    runtime.provide(std::make_unique<KitHooks>());
    runtime.onPhase(Phase::SceneLoads, [&runtime] {
        if (auto* ads = runtime.service<Ads>()) ads->tick();
        if (auto* rating = runtime.service<RatingPrompt>()) rating->tick();
    });
    runtime.onPhase(Phase::Shutdown, [&runtime] {
        if (auto* rating = runtime.service<RatingPrompt>()) rating->flush();
        // The store may have written its last file already; ours must not be left behind.
        if (auto* prefs = runtime.service<Prefs>()) prefs->save();
    });
}

}  // namespace

void installKits(Runtime& runtime, const KitOptions& options) {
    auto& settings = runtime.provide(std::make_unique<Settings>());
    if (!options.settingsFile.empty()) settings.loadFile(options.settingsFile, runtime.log());
    for (const auto& [key, value] : options.settingOverrides) {
        // Most likely a misspelt key, which would otherwise change nothing without a word.
        if (!settings.knows(key))
            runtime.log().write("Setting \"" + key +
                                "\" is neither in settings.json nor built in; nothing may read it");
        settings.override(key, value);
    }
    applyToDevice(settings, runtime.device(), runtime.log());

    std::filesystem::path analyticsFile;
    if (!options.dataFolder.empty())
        analyticsFile = options.dataFolder / settings.get(setting::kAnalyticsFile);
    runtime.provide(std::make_unique<Analytics>(runtime, analyticsFile));
    runtime.provide(std::make_unique<Ads>(runtime, settings));
    runtime.provide(std::make_unique<RatingPrompt>(runtime, settings));
    hookIntoFrame(runtime);
    // Input is installed before the kits, so the pointer reads the frame's touches once set.
    installPointer(runtime);
}

void registerKitTypes(Registry& registry) {
    registry.add<ThirdPersonController>();
    registry.add<AICharacterController>();
    registry.add<VehicleController>();
    registry.add<ThrottleButton>();
    registry.add<DrivePad>();
    registry.add<VehicleArm>();
    registry.add<ForkLift>();
    registry.add<ArmPadSet>();
    registry.add<CraneHook>();
    registry.add<NavigationAgent>();
    registry.add<WaypointMover>();
    registry.add<MiniMap>();
    registry.add<MapIcon>();
    registry.add<AdManager>();
}

}  // namespace engine
