/*
 * Bakes a TrueType font into one square coverage texture and lays out text as quads that sample
 * it. load fills the code and glyph lists in step and in ascending order, which the binary search
 * in glyph relies on. layout decodes UTF-8, breaks lines using measure, then places glyphs around
 * a centred origin with y up. Glyph metrics are kept in baked pixels and scaled by lineHeight /
 * kBakedPixels on use.
 */
#include "engine/window/font_atlas.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>

#define STB_TRUETYPE_IMPLEMENTATION
#define STBTT_STATIC
#include <stb/stb_truetype.h>

namespace engine::window {

namespace {

// Latin with its accents, then quotes, dashes, the ellipsis and the euro sign.
constexpr std::pair<char32_t, char32_t> kRanges[] = {
    {0x20, 0x17F}, {0x2013, 0x2014}, {0x2018, 0x201E}, {0x2026, 0x2026}, {0x20AC, 0x20AC}};
constexpr char32_t kReplacement = 0xFFFD;

}  // namespace

// Damaged input never fails the call: each bad byte yields one replacement character and decoding
// resumes at the next byte, so the valid text after it survives. The replacement is outside the
// baked ranges and therefore draws as "?".
std::u32string decodeUtf8(std::string_view text) {
    std::u32string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size();) {
        const auto b = static_cast<unsigned char>(text[i]);
        int extra = b < 0x80           ? 0
                    : (b >> 5) == 0x6  ? 1
                    : (b >> 4) == 0xE  ? 2
                    : (b >> 3) == 0x1E ? 3
                                       : -1;
        // Covers a byte that cannot start a character and a sequence cut off by the end of the
        // text, so the loop below never reads past it.
        if (extra < 0 || i + static_cast<size_t>(extra) >= text.size()) {
            out.push_back(kReplacement);
            ++i;
            continue;
        }
        // The mask strips the length bits from the lead byte, leaving 5, 4 or 3 bits of value. For
        // C3 A9, C3 leaves 3, and 3 << 6 joined with 29 gives E9, "é".
        char32_t c = extra == 0 ? b : b & (0x3F >> extra);
        bool ok = true;
        for (int k = 1; k <= extra; ++k) {
            const auto n = static_cast<unsigned char>(text[i + k]);
            if ((n & 0xC0) != 0x80) {
                ok = false;
                break;
            }
            c = (c << 6) | (n & 0x3F);
        }
        // Overlong forms, surrogates and values past Unicode are damage, not text.
        static constexpr char32_t kMin[] = {0, 0x80, 0x800, 0x10000};
        // The minimum for the length catches overlong forms: C0 80 decodes to 0, below 0x80.
        if (!ok || c < kMin[extra] || (c >= 0xD800 && c <= 0xDFFF) || c > 0x10FFFF) {
            out.push_back(kReplacement);
            ++i;
            continue;
        }
        out.push_back(c);
        i += static_cast<size_t>(extra) + 1;
    }
    return out;
}

Result<std::unique_ptr<FontAtlas>> FontAtlas::load(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream bytes;
    if (!in || !(bytes << in.rdbuf())) return Failure{file.string() + ": cannot read the font"};
    // The font info and the packer read from these bytes, so they must outlive the last stbtt
    // call; the atlas keeps only its own copies.
    const std::string data = bytes.str();
    const auto* ttf = reinterpret_cast<const unsigned char*>(data.data());
    stbtt_fontinfo info;
    if (stbtt_GetFontOffsetForIndex(ttf, 0) < 0 || !stbtt_InitFont(&info, ttf, 0))
        return Failure{file.string() + ": not a TrueType font"};

    std::unique_ptr<FontAtlas> atlas(new FontAtlas());
    atlas->pixels_.assign(static_cast<size_t>(kSize) * kSize, 0);
    stbtt_pack_context pack;
    // One pixel of padding separates the glyphs, so filtered sampling does not pick up a
    // neighbour.
    if (!stbtt_PackBegin(&pack, atlas->pixels_.data(), kSize, kSize, 0, 1, nullptr))
        return Failure{file.string() + ": cannot bake the font"};
    stbtt_PackSetOversampling(&pack, 1, 1);
    for (auto [first, last] : kRanges) {
        const int count = static_cast<int>(last - first) + 1;
        std::vector<stbtt_packedchar> chars(static_cast<size_t>(count));
        // One range that fails to pack, for instance because the texture is full, fails the whole
        // load.
        if (!stbtt_PackFontRange(&pack, ttf, 0, kBakedPixels, static_cast<int>(first), count,
                                 chars.data())) {
            stbtt_PackEnd(&pack);
            return Failure{file.string() + ": cannot bake the font"};
        }
        for (int i = 0; i < count; ++i) {
            const auto& p = chars[static_cast<size_t>(i)];
            atlas->codes_.push_back(first + static_cast<char32_t>(i));
            atlas->glyphs_.push_back({p.xoff, p.yoff, p.xoff2, p.yoff2, p.x0 / float(kSize),
                                      p.y0 / float(kSize), p.x1 / float(kSize), p.y1 / float(kSize),
                                      p.xadvance});
        }
    }
    stbtt_PackEnd(&pack);
    int ascent = 0, descent = 0, gap = 0;
    stbtt_GetFontVMetrics(&info, &ascent, &descent, &gap);
    const float scale = stbtt_ScaleForPixelHeight(&info, kBakedPixels);
    atlas->ascent_ = static_cast<float>(ascent) * scale;
    // stb_truetype gives the descent as negative below the baseline; it is stored positive so that
    // ascent plus descent is the text height.
    atlas->descent_ = -static_cast<float>(descent) * scale;
    return atlas;
}

const FontAtlas::Glyph& FontAtlas::glyph(char32_t c) const {
    auto it = std::lower_bound(codes_.begin(), codes_.end(), c);
    // "?" lies in the first baked range, so the fallback always finds a glyph and the index stays
    // valid.
    if (it == codes_.end() || *it != c) it = std::lower_bound(codes_.begin(), codes_.end(), U'?');
    return glyphs_[static_cast<size_t>(it - codes_.begin())];
}

float FontAtlas::measure(std::u32string_view text, float lineHeight) const {
    float w = 0;
    for (char32_t c : text)
        w += glyph(c).advance;
    return w * lineHeight / kBakedPixels;
}

std::vector<GlyphQuad> FontAtlas::layout(std::string_view text, float lineHeight,
                                         float wrapWidth) const {
    std::u32string all = decodeUtf8(text);
    // Texts written on other systems end their lines with "\r\n"; tabs read as spaces.
    std::erase(all, U'\r');
    std::replace(all.begin(), all.end(), U'\t', U' ');
    // Break into lines: at newlines, and at the last space that keeps a line within the width.
    std::vector<std::u32string> lines;
    std::u32string line;
    size_t start = 0;
    // The `<=` keeps the last line even when it is empty: "a\n" gives two lines and an empty text
    // gives one.
    while (start <= all.size()) {
        size_t nl = all.find(U'\n', start);
        if (nl == std::u32string::npos) nl = all.size();
        std::u32string_view paragraph(all.data() + start, nl - start);
        line.clear();
        size_t i = 0;
        while (i < paragraph.size()) {
            size_t space = paragraph.find(U' ', i);
            if (space == std::u32string_view::npos) space = paragraph.size();
            std::u32string word(paragraph.substr(i, space - i));
            std::u32string candidate = line.empty() ? word : line + U' ' + word;
            // A line breaks only if it already holds something, so a single word wider than the
            // width stays whole on its own line. The space at the break is dropped.
            if (!line.empty() && measure(candidate, lineHeight) > wrapWidth) {
                lines.push_back(line);
                line = word;
            } else {
                line = candidate;
            }
            i = space + 1;
        }
        lines.push_back(line);
        start = nl + 1;
    }

    std::vector<GlyphQuad> quads;
    const float k = lineHeight / kBakedPixels;
    const float total = lineHeight * static_cast<float>(lines.size());
    for (size_t l = 0; l < lines.size(); ++l) {
        // Baseline of this line, from the centre: lines stack downwards, the block centred.
        const float top = total * 0.5f - lineHeight * static_cast<float>(l);
        // The text height is centred in the line's slot, then the ascent leads down to the
        // baseline. Two lines of height 20 have their tops at 20 and 0.
        const float baseline = top - (lineHeight - (ascent_ + descent_) * k) * 0.5f - ascent_ * k;
        // Each line is centred on x 0 by its own width.
        float pen = -measure(lines[l], lineHeight) * 0.5f;
        for (char32_t c : lines[l]) {
            const Glyph& g = glyph(c);
            // A glyph without width, such as a space, needs no quad but still moves the pen. Baked
            // offsets run downwards, so subtracting them from the baseline flips them to y up, and
            // y1 becomes the bottom edge.
            if (g.x1 > g.x0)
                quads.push_back({pen + g.x0 * k, baseline - g.y1 * k, pen + g.x1 * k,
                                 baseline - g.y0 * k, g.u0, g.v0, g.u1, g.v1});
            pen += g.advance * k;
        }
    }
    return quads;
}

}  // namespace engine::window
