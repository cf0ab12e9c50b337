/*
 * Keeps an image as four bytes per pixel and converts to and from float colours on access. The
 * buffer either matches the size exactly or is empty, as for a file texture until setPixels()
 * fills it. fromEntry() checks a scene entry, then builds one of these two forms.
 */
#include "engine/media/texture.h"

#include <algorithm>
#include <cmath>

#include "engine/media/asset_entry.h"

namespace engine {

namespace {
// Clamping first keeps the cast in range; 0.5 gives 127.5, which rounds to 128.
uint8_t toByte(float v) {
    return static_cast<uint8_t>(std::lround(clamp01(v) * 255.0f));
}
}  // namespace

Texture::Texture(std::string name, int width, int height, Color fill)
    : Asset(std::move(name)),
      width_(std::clamp(width, 1, kMaxSize)),
      height_(std::clamp(height, 1, kMaxSize)) {
    // Sized before the fill, since setPixel() ignores an empty buffer.
    pixels_.resize(static_cast<size_t>(width_) * height_ * 4);
    for (int y = 0; y < height_; ++y)
        for (int x = 0; x < width_; ++x)
            setPixel(x, y, fill);
}

// A 4 x 2 texture takes exactly 32 bytes. The revision stays as it is until apply() raises it.
bool Texture::setPixels(std::vector<uint8_t> rgba) {
    if (rgba.size() != static_cast<size_t>(width_) * height_ * 4) return false;
    pixels_ = std::move(rgba);
    return true;
}

Color Texture::pixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_ || pixels_.empty()) return Color::clear();
    // Row by row: in a texture 4 wide, x 1, y 2 starts at byte (2 * 4 + 1) * 4 = 36.
    const uint8_t* p = &pixels_[(static_cast<size_t>(y) * width_ + x) * 4];
    return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f};
}

void Texture::setPixel(int x, int y, const Color& c) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_ || pixels_.empty()) return;
    uint8_t* p = &pixels_[(static_cast<size_t>(y) * width_ + x) * 4];
    p[0] = toByte(c.r);
    p[1] = toByte(c.g);
    p[2] = toByte(c.b);
    p[3] = toByte(c.a);
}

std::shared_ptr<Asset> Texture::fromEntry(const std::string& name, const nlohmann::json& entry,
                                          std::string& error) {
    int width = 0, height = 0;
    Color fill = Color::white();
    std::string file;
    if (!entry::checkKeys(entry, {"width", "height", "file", "color"}, error) ||
        !entry::require(entry, "width", error) || !entry::require(entry, "height", error) ||
        !entry::integer(entry, "width", width, error) ||
        !entry::integer(entry, "height", height, error) ||
        !entry::inRange(static_cast<float>(width), 1, kMaxSize, "width", error) ||
        !entry::inRange(static_cast<float>(height), 1, kMaxSize, "height", error) ||
        !entry::text(entry, "file", file, error) || !entry::color(entry, "color", fill, error))
        return nullptr;
    // Looks for the key itself, as `fill` is white both by default and when the entry says white.
    if (!file.empty() && entry.contains("color")) {
        error = "a texture has either a \"file\" or a \"color\"";
        return nullptr;
    }
    if (file.empty()) return std::make_shared<Texture>(name, width, height, fill);
    // The front end loads the file; headless, a file texture keeps its size and no pixels.
    auto texture = std::make_shared<Texture>(name, 1, 1);
    // The real size is set past the constructor, so no full buffer is filled just to be cleared;
    // the range checks above stand in for its clamp.
    texture->width_ = width;
    texture->height_ = height;
    texture->pixels_.clear();
    texture->file_ = std::move(file);
    return texture;
}

}  // namespace engine
