// PNG pictures through libpng's simplified reader: it checks every chunk, inflates row by row
// (a stream that inflates past the picture is cut off, never buffered) and reports through the
// image's message rather than by jumping out of our frames.
#include <png.h>

#include <cstring>
#include <string>

#include "engine/net/image_formats.h"

namespace engine::detail {

namespace {

class PngReader {
  public:
    PngReader() {
        std::memset(&image_, 0, sizeof image_);
        image_.version = PNG_IMAGE_VERSION;
    }
    ~PngReader() { png_image_free(&image_); }
    PngReader(const PngReader&) = delete;
    PngReader& operator=(const PngReader&) = delete;

    png_image& image() { return image_; }
    std::string message() const { return image_.message[0] ? image_.message : "unknown reason"; }

  private:
    png_image image_;
};

}  // namespace

Result<DecodedImage> decodePng(std::string_view bytes, int maxDimension) {
    PngReader reader;
    png_image& image = reader.image();
    if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size()))
        return Failure{"image does not decode (" + reader.message() + ")"};
    if (std::string problem = sizeProblem(image.width, image.height, maxDimension);
        !problem.empty())
        return Failure{problem};

    image.format = PNG_FORMAT_RGBA;
    DecodedImage decoded;
    decoded.width = static_cast<int>(image.width);
    decoded.height = static_cast<int>(image.height);
    decoded.rgba.resize(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, decoded.rgba.data(), 0, nullptr))
        return Failure{"image does not decode (" + reader.message() + ")"};
    return decoded;
}

}  // namespace engine::detail
