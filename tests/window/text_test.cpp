// Text: UTF-8 read into code points (damage shows, never crashes), glyph lines that wrap within
// their width, and the names of keys.
#include <gmock/gmock.h>

#include <filesystem>
#include <fstream>

#include "engine/window/font_atlas.h"
#include "engine/window/keys.h"
#include "tests/window/scratch_path.h"

namespace {

using engine::window::decodeUtf8;

TEST(Utf8, DecodesLettersAndMarksDamage) {
    struct Case {
        const char* label;
        std::string bytes;
        std::u32string want;
    };
    // Well-formed bytes join into one code point: C3 BC gives (3 << 6) + 0x3C = 0xFC. Damaged ones
    // become U+FFFD, one for each byte in the overlong and surrogate rows, while the sound letters
    // beside them are kept, such as the z after a stray 80.
    const Case cases[] = {
        {"ascii", "04:43", U"04:43"},
        {"accents", "Feuerwehrmann M\xC3\xBCller", U"Feuerwehrmann M\u00FCller"},
        {"threeBytes", "\xE2\x80\xA6", U"\u2026"},
        {"fourBytes", "\xF0\x9F\x94\xA5", U"\U0001F525"},
        {"cutShort", "a\xC3", U"a\uFFFD"},
        {"strayContinuation", "\x80z", U"\uFFFDz"},
        {"overlong", "\xC0\xAF", U"\uFFFD\uFFFD"},
        {"surrogate", "\xED\xA0\x80", U"\uFFFD\uFFFD\uFFFD"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(decodeUtf8(c.bytes), c.want) << c.label;
}

TEST(FontAtlas, LinesWrapWithinTheirWidthAndStayCentred) {
    if (!std::filesystem::exists(engine::window::kDefaultFontFile))
        GTEST_SKIP() << "no " << engine::window::kDefaultFontFile;
    auto font = engine::window::FontAtlas::load(engine::window::kDefaultFontFile);
    ASSERT_TRUE(font) << font.error();
    const std::string text = "We show ads that may use data from this device.";
    // The same text is laid out twice, at a width far beyond its need and at 200, so that only the
    // wrapping differs between the two results.
    const auto one = (*font)->layout(text, 20, 10000);
    const auto wrapped = (*font)->layout(text, 20, 200);
    ASSERT_FALSE(one.empty());
    ASSERT_EQ(one.size(), wrapped.size());  // the same glyphs, on more lines
    // Each extreme starts beyond the opposite end, so the first glyph replaces all four.
    float top = -1e9f, bottom = 1e9f, left = 1e9f, right = -1e9f;
    for (const auto& q : wrapped) {
        top = std::max(top, q.y1);
        bottom = std::min(bottom, q.y0);
        left = std::min(left, q.x0);
        right = std::max(right, q.x1);
    }
    EXPECT_LE(right - left, 200 + 2);
    EXPECT_GT(top - bottom, 3 * 20 - 20);  // at least three lines
    // Glyph x is measured from the anchor at 0, so centred lines reach about as far left as right:
    // -90 to 95 passes, while 0 to 190 would not.
    EXPECT_NEAR(left, -right, 40);         // centred on the text's anchor
    // A character the atlas lacks draws as a question mark rather than nothing.
    EXPECT_EQ((*font)->layout("\xE4\xB8\xAD", 20, 100).size(), 1u);
}

TEST(FontAtlas, AMissingOrBrokenFileIsOneMessageNamingIt) {
    auto missing = engine::window::FontAtlas::load("/nonexistent/board.ttf");
    ASSERT_FALSE(missing);
    EXPECT_THAT(missing.error(), ::testing::HasSubstr("/nonexistent/board.ttf"));
    const auto junk = firebell_test::scratchPath("not-a-font.ttf");
    {
        // The stream lives in its own block so that it is closed, and its text written out, before
        // load opens the file.
        std::ofstream out(junk, std::ios::binary);
        out << "this is not a font, only text pretending to be one";
    }
    auto notAFont = engine::window::FontAtlas::load(junk);
    // Removed before the assertion, which would leave the test on failure and the file behind.
    std::filesystem::remove(junk);
    ASSERT_FALSE(notAFont);
    EXPECT_THAT(notAFont.error(), ::testing::HasSubstr("not a TrueType font"));
}

TEST(Keys, SdlKeysGoByTheEngineNames) {
    using engine::window::keyName;
    EXPECT_EQ(keyName(SDLK_w), "W");
    // Digits of the main row and of the keypad have separate names, Alpha3 against Keypad0, so a
    // binding can tell them apart.
    EXPECT_EQ(keyName(SDLK_3), "Alpha3");
    EXPECT_EQ(keyName(SDLK_LEFT), "LeftArrow");
    EXPECT_EQ(keyName(SDLK_F1), "F1");
    EXPECT_EQ(keyName(SDLK_KP_0), "Keypad0");
    EXPECT_EQ(keyName(SDLK_ESCAPE), "Escape");
    EXPECT_EQ(keyName(SDLK_AC_BACK), "Escape");  // the phone's back key
    // A key without an engine name gives an empty string.
    EXPECT_EQ(keyName(SDLK_CAPSLOCK), "");
}

}  // namespace
