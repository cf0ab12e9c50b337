#include "engine/kits/ad_manager.h"

#include "engine/core/runtime.h"
#include "engine/kits/ads.h"

namespace engine {

void AdManager::describe(Describe<AdManager>& d) {
    d.field("bannerUnitId", &AdManager::bannerUnitId);
    d.field("interstitialUnitIds", &AdManager::interstitialUnitIds);
    d.op("initializeAds", &AdManager::initializeAds);
    d.op("showBanner", &AdManager::showBanner);
    d.op("hideBanner", &AdManager::hideBanner);
    d.op("showInterstitial", &AdManager::showInterstitial);
}
FIREBELL_COMPONENT(AdManager)

Ads* AdManager::ads() const {
    return live() ? runtime().service<Ads>() : nullptr;
}

void AdManager::awake() {
    Ads* service = ads();
    if (!service) {
        log("AdManager: the ad service is not installed");
        return;
    }
    if (!service->claim(*this)) {
        duplicate_ = true;
        gameObject().destroy();
        return;
    }
    service->setUnits({bannerUnitId, interstitialUnitIds});
}

void AdManager::start() {
    // Not in awake: moving a root to the kept objects while its scene is being brought to life
    // would shift the scene's list of roots under the runtime's feet.
    if (!duplicate_) runtime().keepAcrossLoads(gameObject());
}

bool AdManager::initialized() const {
    const Ads* service = ads();
    return service && service->initialized();
}

void AdManager::initializeAds() {
    if (Ads* service = ads()) service->initialize();
}

void AdManager::showBanner() {
    if (Ads* service = ads()) service->showBanner();
}

void AdManager::hideBanner() {
    if (Ads* service = ads()) service->hideBanner();
}

void AdManager::showInterstitial() {
    if (Ads* service = ads()) service->showInterstitial();
}

}  // namespace engine
