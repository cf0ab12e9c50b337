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

}  // namespace

Result<DecodedImage> decodeImage(std::string_view bytes, int maxDimension) {
    if (bytes.empty()) return Failure{"image data is empty"};
    if (bytes.size() > static_cast<size_t>(INT_MAX)) return Failure{"image data is too large"};
    const auto* data = reinterpret_cast<const stbi_uc*>(bytes.data());
    const int length = static_cast<int>(bytes.size());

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
