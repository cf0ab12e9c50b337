#pragma once
// Text drawn with a real font: a TrueType file baked once into an 8-bit glyph atlas (Latin
// letters with their accents and the common punctuation), laid out from UTF-8 in lines that wrap
// at a width. The atlas is plain memory; the drawing side uploads it as a texture.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/result.h"

namespace engine::window {

/// The font text falls back to when it names none or its file cannot be read.
inline constexpr const char* kDefaultFontFile = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

/// The code points of a UTF-8 string; each malformed byte reads as U+FFFD.
std::u32string decodeUtf8(std::string_view text);

struct GlyphQuad {
    /// Pixels from the text's centre, y up: the glyph's bottom left and top right.
    float x0, y0, x1, y1;
    /// Atlas coordinates 0..1 (v down the atlas's rows).
    float u0, v0, u1, v1;
};

class FontAtlas {
  public:
    static constexpr int kSize = 1024;
    /// The pixel height glyphs are baked at; text of other sizes scales them.
    static constexpr float kBakedPixels = 48;

    /// Reads and bakes a TrueType file; fails with a message naming the file.
    static Result<std::unique_ptr<FontAtlas>> load(const std::filesystem::path& file);

    /// kSize x kSize coverage bytes, rows from the top.
    const std::vector<uint8_t>& pixels() const { return pixels_; }

    /// Quads for `text` centred on (0, 0): lines `lineHeight` pixels apart, each at most
    /// `wrapWidth` pixels wide (broken at spaces; a longer word keeps its own line), centred.
    std::vector<GlyphQuad> layout(std::string_view text, float lineHeight, float wrapWidth) const;
    /// Width in pixels of one line of `text` at `lineHeight`.
    float measure(std::u32string_view text, float lineHeight) const;

    struct Glyph {
        float x0, y0, x1, y1;  // offsets from the pen at kBakedPixels, y down
        float u0, v0, u1, v1;
        float advance;
    };

  private:
    FontAtlas() = default;
    const Glyph& glyph(char32_t c) const;

    std::vector<uint8_t> pixels_;
    std::vector<Glyph> glyphs_;       // by index into codes_
    std::vector<char32_t> codes_;     // sorted
    float ascent_ = 0, descent_ = 0;  // at kBakedPixels, pixels above and below the baseline
};

}  // namespace engine::window
