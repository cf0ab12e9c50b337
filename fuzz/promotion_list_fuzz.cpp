// The promotion server's list body, read into the game's own promoted-app records as the
// cross-promotion service reads it, and each listed id made into a store address.
#include "engine/net/record.h"
#include "fuzz_support.h"
#include "game/services/icon_ad.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    auto list = engine::readRecordList<firebell::IconAd>(fuzz::text(data, size));
    if (!list) return 0;
    if (list->records.size() > engine::kMaxListElements) __builtin_trap();
    for (const firebell::IconAd& ad : list->records)
        (void)firebell::storeProductPage("https://store.example", ad.bundle_id);
    return 0;
}
