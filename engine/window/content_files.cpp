/*
 * Turns a content-relative name into pixels: the path is checked, the file read whole and decoded,
 * and textureImage replaces a failure with a checker so that drawing always has an image.
 */
#include "engine/window/content_files.h"

#include <fstream>
#include <sstream>

namespace engine::window {

namespace fs = std::filesystem;

std::optional<fs::path> contentFile(const fs::path& content, std::string_view file) {
    // Normalising first folds inner "..", so checking the first part is enough: "art/../logo.png"
    // becomes "logo.png", while "art/../../logo.png" becomes "../logo.png" and is refused.
    const fs::path relative = fs::path(file).lexically_normal();
    // Joining a rooted path with `/` would discard `content`, so absolute paths and root names are
    // refused before the join.
    if (file.empty() || relative.is_absolute() || relative.has_root_name() ||
        relative.begin() == relative.end() || *relative.begin() == "..")
        return std::nullopt;
    return content / relative;
}

Result<DecodedImage> loadImage(const fs::path& content, std::string_view file) {
    const auto path = contentFile(content, file);
    if (!path) return Failure{std::string(file) + ": not a file under content/"};
    std::ifstream in(*path, std::ios::binary);
    if (!in) return Failure{std::string(file) + ": no such file"};
    std::stringstream bytes;
    bytes << in.rdbuf();
    auto image = decodeImage(bytes.str(), Texture::kMaxSize);
    if (!image) return Failure{std::string(file) + ": " + image.error()};
    return image;
}

DecodedImage checkerImage() {
    constexpr int kSize = 64, kCell = 8;
    DecodedImage image{kSize, kSize, std::vector<uint8_t>(kSize * kSize * 4)};
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            // Cell indices are added and their parity picks the shade: pixel (8, 0) gives 1 and
            // white, (8, 8) gives 2 and grey.
            const uint8_t v = ((x / kCell + y / kCell) % 2) ? 255 : 150;
            uint8_t* p = &image.rgba[static_cast<size_t>(y * kSize + x) * 4];
            p[0] = p[1] = p[2] = v;
            p[3] = 255;
        }
    return image;
}

DecodedImage textureImage(const Texture& texture, const fs::path& content, const Report& report) {
    // Pixels already in memory win, so such a texture needs no file.
    if (texture.hasPixels()) return {texture.width(), texture.height(), texture.pixels()};
    auto image = loadImage(content, texture.file());
    if (image) return std::move(*image);
    report("texture \"" + texture.name() + "\": " + image.error() + "; drawn as a checker");
    return checkerImage();
}

}  // namespace engine::window
