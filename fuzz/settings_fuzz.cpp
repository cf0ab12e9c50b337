// content/settings.json, and the typed look-ups the kits make on what it held.
#include "engine/core/log.h"
#include "engine/kits/settings.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    engine::Log log;
    engine::Settings settings;
    settings.loadText(fuzz::text(data, size), "settings.json", log);
    (void)settings.list(engine::setting::kInterstitialUnitIds);
    (void)settings.number(engine::setting::kRatingMinPlayMinutes, 0);
    (void)engine::storePageUrl(settings, settings.get(engine::setting::kApplicationId));
    return 0;
}
