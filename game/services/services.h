#pragma once
// How the game's components reach the platform services. Every request is fire-and-forget: a
// runtime without the service (a small test world) simply skips it.
#include <string_view>

#include "engine/core/runtime.h"
#include "engine/kits/ads.h"
#include "engine/kits/analytics.h"
#include "engine/kits/rating_prompt.h"
#include "engine/store/prefs.h"

namespace firebell {

/// Whether `url` is a plain https address, the only kind the system is handed to open: the
/// settings can be overridden from outside, and another scheme (a file, an intent, a script)
/// would open something that is not our page.
bool isWebPage(std::string_view url);

/// Saved progress of the runtime (the game cannot run without it).
engine::Prefs& prefs(engine::Runtime& runtime);

// The ad wrapper's calls as the game makes them.
void adsInitialize(engine::Runtime& runtime);
bool adsInitialized(engine::Runtime& runtime);
void adsShowBanner(engine::Runtime& runtime);
void adsHideBanner(engine::Runtime& runtime);
void adsShowInterstitial(engine::Runtime& runtime);

// The rating prompt's calls.
void ratingCountCustomEvent(engine::Runtime& runtime);
/// True when the prompt is showing after the call.
bool ratingShowIfDue(engine::Runtime& runtime);

}  // namespace firebell
