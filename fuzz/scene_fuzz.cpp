// Scene files against the shipped content folder, so "template" entries resolve to the shared
// template files and assets.json as a real campaign's scenes do.
#include "engine/scene/scene_loader.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view json = fuzz::text(data, size);
    (void)engine::buildScene(json, "fuzz.json", fuzz::gameRegistry(), FIREBELL_CONTENT_DIR);
    (void)engine::checkScene(json, "fuzz.json", fuzz::gameRegistry(), FIREBELL_CONTENT_DIR);
    return 0;
}
