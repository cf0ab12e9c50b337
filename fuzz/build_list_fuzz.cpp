// A campaign's build.json.
#include "engine/scene/build_list.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    auto list = engine::BuildList::parse(fuzz::text(data, size), "build.json");
    // Refused text is a normal outcome; only a list that parsed must find each entry by its own
    // name.
    if (!list) return 0;
    for (const auto& entry : list->entries())
        if (list->find(entry.name) == nullptr) __builtin_trap();
    return 0;
}
