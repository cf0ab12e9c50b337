#pragma once
// Decoding downloaded pictures (icons) into plain RGBA pixels that a texture can be built from.
#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

#include "engine/core/result.h"

namespace engine {

/// A decoded picture: rows from the top, 4 bytes per pixel (red, green, blue, alpha).
struct DecodedImage {
    int width = 0;
    int height = 0;
    /// width * height * 4 bytes.
    std::vector<uint8_t> rgba;
};

/// Largest width or height accepted for a downloaded image, in pixels.
inline constexpr int kMaxImageDimension = 4096;

/// Decodes PNG or JPEG file bytes. Other formats, damaged data, and pictures wider or taller than
/// `maxDimension` pixels fail with a message; memory use stays proportional to the picture's size
/// even when the compressed data claims otherwise.
Result<DecodedImage> decodeImage(std::string_view bytes, int maxDimension = kMaxImageDimension);

/// Turns file bytes into a picture. The HTTP client runs it on its decoder thread, so it must
/// touch nothing shared.
using ImageDecoder = std::function<Result<DecodedImage>(std::string_view bytes)>;

}  // namespace engine
