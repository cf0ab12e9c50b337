// Saved progress files. What reads must write back to text that reads to the same values, or a
// save would change progress it only meant to keep.
#include "engine/store/prefs_json.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string why;
    auto values = engine::parsePrefs(std::string(fuzz::text(data, size)), why);
    if (!values) return 0;
    auto again = engine::parsePrefs(engine::formatPrefs(*values), why);
    if (!again || *again != *values) __builtin_trap();
    return 0;
}
