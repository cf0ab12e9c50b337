#include "engine/net/image.h"

#include <climits>
#include <cstddef>
#include <cstdlib>
#include <string>

namespace {

// stb grows its inflate buffer by doubling for as long as the compressed stream keeps going, so a
// small PNG with a huge zero-filled stream can ask for gigabytes. Every allocation it makes while
// one picture decodes is held to a budget derived from that picture's size instead.
thread_local size_t decodeAllocationBudget = SIZE_MAX;

void* budgetedMalloc(size_t bytes) {
    return bytes > decodeAllocationBudget ? nullptr : std::malloc(bytes);
}

void* budgetedRealloc(void* block, size_t bytes) {
    return bytes > decodeAllocationBudget ? nullptr : std::realloc(block, bytes);
}

}  // namespace

#define STBI_MALLOC(bytes) budgetedMalloc(bytes)
#define STBI_REALLOC(block, bytes) budgetedRealloc(block, bytes)
#define STBI_FREE(block) std::free(block)
// Its assertions fire on damaged downloads (a Huffman code that decodes to the wrong length);
// the decoder copes with those by itself, and a bad icon must not abort a debug build.
#define STBI_ASSERT(condition) ((void)0)
#define STBI_ONLY_PNG
#define STBI_ONLY_JPEG
#define STBI_NO_STDIO
#define STBI_FAILURE_USERMSG
#define STB_IMAGE_IMPLEMENTATION
#include <stb/stb_image.h>

namespace engine {

namespace {

class BudgetScope {
  public:
    explicit BudgetScope(size_t bytes) { decodeAllocationBudget = bytes; }
    ~BudgetScope() { decodeAllocationBudget = SIZE_MAX; }
    BudgetScope(const BudgetScope&) = delete;
    BudgetScope& operator=(const BudgetScope&) = delete;
};

std::string reason() {
    const char* why = stbi_failure_reason();
    return why ? why : "unknown reason";
}

/// The decoder we link trusts the code counts of a JPEG Huffman table: counts adding up to more
/// than its 256 entries write past the table. False when any table the decoder would read does
/// so. The walk follows the decoder's own: segments by their length, scan data up to the next
/// marker; whatever it cannot follow the decoder refuses by itself.
bool jpegTablesFit(std::string_view bytes) {
    size_t i = 0;
    auto byte = [&](size_t k) { return k < bytes.size() ? static_cast<uint8_t>(bytes[k]) : 0; };
    // The next marker from i on: fill bytes (0xFF) are skipped, other bytes between segments too.
    auto marker = [&]() -> int {
        while (i < bytes.size() && byte(i) != 0xFF)
            ++i;
        while (i < bytes.size() && byte(i) == 0xFF)
            ++i;
        return i < bytes.size() ? byte(i++) : -1;
    };
    if (byte(0) != 0xFF || marker() != 0xD8) return true;  // not a JPEG
    for (int m = marker(); m >= 0 && m != 0xD9; m = marker()) {
        if ((m >= 0xD0 && m <= 0xD7) || m == 0x01 || m == 0xD8) continue;  // no length
        const size_t length = static_cast<size_t>(byte(i)) << 8 | byte(i + 1);
        if (m == 0xC4) {
            size_t at = i + 2;
            for (long left = static_cast<long>(length) - 2; left > 0 && at < bytes.size();) {
                size_t codes = 0;
                for (size_t k = 1; k <= 16; ++k)
                    codes += byte(at + k);
                if (codes > 256) return false;
                at += 17 + codes;
                left -= static_cast<long>(17 + codes);
            }
        }
        i += length;
        if (m != 0xDA) continue;
        // Scan data: 0xFF is followed by 0 (a stuffed byte) or a restart marker inside it.
        for (; i + 1 < bytes.size(); ++i) {
            if (byte(i) != 0xFF) continue;
            size_t next = i + 1;
            while (next < bytes.size() && byte(next) == 0xFF)
                ++next;
            const uint8_t c = byte(next);
            if (c != 0 && !(c >= 0xD0 && c <= 0xD7)) break;
            i = next;
        }
    }
    return true;
}

}  // namespace

Result<DecodedImage> decodeImage(std::string_view bytes, int maxDimension) {
    if (bytes.empty()) return Failure{"image data is empty"};
    if (bytes.size() > static_cast<size_t>(INT_MAX)) return Failure{"image data is too large"};
    const auto* data = reinterpret_cast<const stbi_uc*>(bytes.data());
    const int length = static_cast<int>(bytes.size());
    if (!jpegTablesFit(bytes))
        return Failure{"image does not decode (a JPEG Huffman table holds more than 256 codes)"};

    int width = 0, height = 0, channels = 0;
    if (!stbi_info_from_memory(data, length, &width, &height, &channels))
        return Failure{"not a PNG or JPEG image (" + reason() + ")"};
    if (width <= 0 || height <= 0 || width > maxDimension || height > maxDimension)
        return Failure{"image is " + std::to_string(width) + "x" + std::to_string(height) +
                       " pixels, more than the " + std::to_string(maxDimension) + "x" +
                       std::to_string(maxDimension) + " allowed"};

    // Room for 16-bit RGBA rows plus their filter bytes, the concatenated compressed chunks, and
    // stb's fixed tables; a stream that inflates past that is no honest picture of this size.
    const size_t pixels = static_cast<size_t>(width) * static_cast<size_t>(height);
    const size_t budget =
        pixels * 8 + static_cast<size_t>(height) * 2 + bytes.size() * 2 + (1u << 20);
    stbi_uc* decoded = nullptr;
    {
        BudgetScope scope(budget);
        decoded = stbi_load_from_memory(data, length, &width, &height, &channels, 4);
    }
    if (!decoded) return Failure{"image does not decode (" + reason() + ")"};

    DecodedImage image;
    image.width = width;
    image.height = height;
    image.rgba.assign(decoded, decoded + pixels * 4);
    stbi_image_free(decoded);
    return image;
}

}  // namespace engine
