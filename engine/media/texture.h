#pragma once
// An image the renderers and sprites draw with: its size and RGBA pixels. A texture may come from
// a scene entry or be made at run time from decoded pixels (a downloaded icon). Pixel coordinates
// start at the top left and rows run downwards, as decoded images have them, so decoded pixels
// copy straight in.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/asset.h"
#include "engine/core/math.h"

namespace engine {

class Texture : public Asset {
  public:
    /// The largest width or height a texture may have.
    static constexpr int kMaxSize = 8192;

    /// A texture of `width` x `height` pixels (each 1..kMaxSize), filled with `fill`.
    Texture(std::string name, int width, int height, Color fill = Color::white());
    std::string_view kind() const override { return "texture"; }

    int width() const { return width_; }
    int height() const { return height_; }
    /// width x height x 4 bytes, RGBA, rows from the top; empty when the image is a file that
    /// the window front end loads (see file()).
    const std::vector<uint8_t>& pixels() const { return pixels_; }
    bool hasPixels() const { return !pixels_.empty(); }
    /// Copies decoded RGBA pixels in; false (nothing changes) when the size does not fit.
    bool setPixels(std::vector<uint8_t> rgba);
    /// The pixel at x, y (from the top left); clear when out of range or not loaded.
    Color pixel(int x, int y) const;
    void setPixel(int x, int y, const Color& c);
    /// Hands the pixels to the renderer; the front end uploads again when the revision changes.
    void apply() { ++revision_; }
    int revision() const { return revision_; }

    /// The image file under content/, for the window front end; may be empty.
    const std::string& file() const { return file_; }

    /// Scene entry: {"type": "texture", "width": 256, "height": 256, "file": "art/brick.png"} or,
    /// without a file, {"type": "texture", "width": 4, "height": 4, "color": [1, 0, 0]}.
    static std::shared_ptr<Asset> fromEntry(const std::string& name, const nlohmann::json& entry,
                                            std::string& error);

  private:
    int width_;
    int height_;
    std::vector<uint8_t> pixels_;
    std::string file_;
    int revision_ = 0;
};

}  // namespace engine
