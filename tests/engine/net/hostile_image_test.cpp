#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/net/image.h"

namespace {

using ::testing::HasSubstr;

std::string readHostile(const std::string& name) {
    std::ifstream in(std::string(FIREBELL_HOSTILE_IMAGES) + "/" + name, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// Files crafted against careless decoders (tables never defined, shifts past the word, copies
// from null). Each is refused with the decoder's reason, and refused alike on every attempt: a
// decode that read memory it never wrote would differ between attempts or trip the sanitizers.
TEST(HostileImage, EachFileIsRefusedTheSameWayEveryTime) {
    struct Case {
        const char* file;
        const char* error;
    };
    const std::vector<Case> cases = {
        {"image-jpeg-uninit-pixels.jpg", "missing SOS marker"},
        {"image-jpeg-no-tables.jpg", "Invalid component ID 255 in SOS"},
        {"image-jpeg-dequant-overflow.jpg", "Quantization table 0x00 was not defined"},
        {"image-jpeg-shift32.jpg", "Didn't expect more than one scan"},
        {"image-png-memcpy-null.png", "IHDR: CRC error"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        const std::string bytes = readHostile(c.file);
        ASSERT_FALSE(bytes.empty());
        auto first = engine::decodeImage(bytes);
        ASSERT_FALSE(first) << first->width << "x" << first->height;
        EXPECT_THAT(first.error(), HasSubstr(c.error));
        for (int attempt = 0; attempt < 3; ++attempt) {
            auto again = engine::decodeImage(bytes);
            ASSERT_FALSE(again);
            EXPECT_EQ(again.error(), first.error());
        }
    }
}

}  // namespace
