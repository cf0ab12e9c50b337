/*
 * Feeds single asset entries to the builders for sprites, collections, animations and fonts, and
 * checks the outcome of each. A good entry yields an asset; a bad one yields null and a message
 * that names the offending key.
 */
#include <gmock/gmock.h>

#include <nlohmann/json.hpp>

#include "engine/reflect/registry.h"
#include "tests/engine/media/helpers.h"

namespace firebell_test {
namespace {

TEST(UiAssetsTest, EntriesAreCheckedWithOneClearMessage) {
    MediaStage stage;
    struct Case {
        const char* kind;
        const char* entry;
        const char* result;
    };
    // The first sprite passes although the stage was given no atlas: an entry is checked for form
    // only, and names are not resolved at this point.
    const Case cases[] = {
        {"sprite", R"({"texture": "atlas", "rect": [0, 0, 64, 64], "pivot": [0, 1]})", "ok"},
        {"sprite", R"({"rect": [0, 0, -1, 4]})", "\"rect\" must not have a negative size"},
        {"sprite", R"({"rect": [0, 0, 4]})", "\"rect\" must be [x, y, width, height]"},
        {"sprite", R"({"pixelsPerUnit": 0})", "\"pixelsPerUnit\" must be 0.001 or more"},
        {"spriteCollection", R"({"sprites": ["a", "b"]})", "ok"},
        {"spriteCollection", R"({"sprites": ["a", 2]})", "\"sprites\" must be an array of names"},
        {"spriteCollection", R"({})", "missing \"sprites\""},
        {"spriteAnimation", R"({"length": 0.8, "frames": ["a"]})", "ok"},
        {"spriteAnimation", R"({"length": 0, "loop": true})",
         "a looping animation needs a \"length\" above 0"},
        {"spriteAnimation", R"({"length": 1, "loop": "yes"})", "\"loop\" must be true or false"},
        {"font", R"({"file": "board.ttf", "size": 22})", "ok"},
        {"font", R"({"size": 0})", "\"size\" must be 1 or more"},
        {"font", R"({"colour": [1, 1, 1]})", "unknown key \"colour\""},
    };
    for (const Case& c : cases) {
        std::string error;
        auto asset =
            (*stage.registry().assetKind(c.kind))("x", nlohmann::json::parse(c.entry), error);
        // Folds both outcomes into one string: ok for a built asset, otherwise the message,
        // compared in full so that a changed wording fails too.
        EXPECT_EQ(asset ? "ok" : error, c.result) << c.kind << " " << c.entry;
    }
}

}  // namespace
}  // namespace firebell_test
