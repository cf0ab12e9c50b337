// Scenario scripts, checked against the game's component types and shared-state fields as
// `firebell run --script` checks them.
#include "app/script.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    (void)app::parseScript(fuzz::text(data, size), "fuzz.scenario", &fuzz::gameRegistry(),
                           fuzz::gameFields());
    return 0;
}
