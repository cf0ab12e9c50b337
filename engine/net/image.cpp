/*
 * Chooses a decoder by the signature the bytes start with and words the size refusal the decoders
 * share. Empty input, and input longer than INT_MAX bytes, is turned away before either decoder
 * sees it.
 */
#include "engine/net/image.h"

#include <climits>
#include <string>

#include "engine/net/image_formats.h"

namespace engine {

namespace detail {

std::string sizeProblem(long width, long height, int maxDimension) {
    if (width > 0 && height > 0 && width <= maxDimension && height <= maxDimension) return {};
    return "image is " + std::to_string(width) + "x" + std::to_string(height) +
           " pixels, more than the " + std::to_string(maxDimension) + "x" +
           std::to_string(maxDimension) + " allowed";
}

}  // namespace detail

Result<DecodedImage> decodeImage(std::string_view bytes, int maxDimension) {
    if (bytes.empty()) return Failure{"image data is empty"};
    if (bytes.size() > static_cast<size_t>(INT_MAX)) return Failure{"image data is too large"};
    // Input shorter than a signature matches neither test, so it ends in the unknown-signature
    // failure.
    if (bytes.starts_with("\x89PNG\r\n\x1A\n")) return detail::decodePng(bytes, maxDimension);
    if (bytes.starts_with("\xFF\xD8\xFF")) return detail::decodeJpeg(bytes, maxDimension);
    return Failure{"not a PNG or JPEG image (unknown signature)"};
}

}  // namespace engine
