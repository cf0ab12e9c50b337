// Downloaded pictures. A smaller side limit than the game's keeps each input fast; the decoders'
// paths are the same at any size.
#include "engine/net/image.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    auto image = engine::decodeImage(fuzz::text(data, size), 1024);
    if (image && image->rgba.size() != static_cast<size_t>(image->width) * image->height * 4)
        __builtin_trap();
    return 0;
}
