#pragma once
// The two decoders behind decodeImage, each handed bytes already known to start with its format's
// signature. Both are the system libraries built and fuzzed for untrusted files.
#include <cstddef>
#include <string_view>

#include "engine/core/result.h"
#include "engine/net/image.h"

namespace engine::detail {

Result<DecodedImage> decodePng(std::string_view bytes, int maxDimension);
Result<DecodedImage> decodeJpeg(std::string_view bytes, int maxDimension);

/// The message for a picture larger than `maxDimension` on a side; empty when it fits.
std::string sizeProblem(long width, long height, int maxDimension);

}  // namespace engine::detail
