/*
 * Ad and rating calls look their service up in the runtime each time and do nothing, or answer
 * false, when it is absent. The address check needs no runtime.
 */
#include "game/services/services.h"

#include <algorithm>

namespace firebell {

bool isWebPage(std::string_view url) {
    constexpr std::string_view scheme = "https://";
    if (url.substr(0, scheme.size()) != scheme || url.size() == scheme.size()) return false;
    return std::none_of(url.begin(), url.end(), [](char c) {
        // Plain char may be signed; uncast, a UTF-8 byte such as 0xC3 would be negative and pass
        // for a control character.
        const auto u = static_cast<unsigned char>(c);
        return u <= 0x20 || u == 0x7f;
    });
}

// Precondition: Prefs is already provided, since the pointer is dereferenced unchecked.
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
