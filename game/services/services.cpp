#include "game/services/services.h"

namespace firebell {

engine::Prefs& prefs(engine::Runtime& runtime) {
    return *runtime.service<engine::Prefs>();
}

void adsInitialize(engine::Runtime& runtime) {
    if (auto* ads = runtime.service<engine::Ads>()) ads->initialize();
}

bool adsInitialized(engine::Runtime& runtime) {
    auto* ads = runtime.service<engine::Ads>();
    return ads && ads->initialized();
}

void adsShowBanner(engine::Runtime& runtime) {
    if (auto* ads = runtime.service<engine::Ads>()) ads->showBanner();
}

void adsHideBanner(engine::Runtime& runtime) {
    if (auto* ads = runtime.service<engine::Ads>()) ads->hideBanner();
}

void adsShowInterstitial(engine::Runtime& runtime) {
    if (auto* ads = runtime.service<engine::Ads>()) ads->showInterstitial();
}

void ratingCountCustomEvent(engine::Runtime& runtime) {
    if (auto* rating = runtime.service<engine::RatingPrompt>()) rating->incrementCustomEvent();
}

bool ratingShowIfDue(engine::Runtime& runtime) {
    auto* rating = runtime.service<engine::RatingPrompt>();
    return rating && rating->showIfConditionsMet();
}

}  // namespace firebell
