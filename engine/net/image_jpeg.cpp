// JPEG pictures through libjpeg-turbo. Its errors arrive by longjmp, so the frames it may jump
// over (ours included) hold nothing with a destructor: the reader's state lives in one plain
// struct, and the pixel buffer belongs to the caller, whose frame the jump never crosses.
#include <csetjmp>
#include <cstddef>
#include <cstdio>  // jpeglib.h needs FILE and size_t declared before it
#include <string>

#include <jpeglib.h>

#include "engine/net/image_formats.h"

namespace engine::detail {

namespace {

// A progressive file may repeat scans without end, each a pass over the whole picture; honest
// encoders use a dozen. Past this many the file is refused rather than burning the decode thread.
constexpr int kMaxScans = 256;

struct JpegReader {
    jpeg_decompress_struct info;
    jpeg_error_mgr errors;
    jpeg_progress_mgr progress;
    std::jmp_buf jump;
    char message[JMSG_LENGTH_MAX];
};

[[noreturn]] void fail(j_common_ptr info) {
    auto* reader = static_cast<JpegReader*>(info->client_data);
    info->err->format_message(info, reader->message);
    std::longjmp(reader->jump, 1);
}

// Warnings about damaged data are not printed: the decoder fills what is missing the same way on
// every run, and the picture is judged by whether it decodes.
void quiet(j_common_ptr) {}

void limitScans(j_common_ptr info) {
    auto* reader = static_cast<JpegReader*>(info->client_data);
    if (reader->info.input_scan_number > kMaxScans) {
        std::snprintf(reader->message, sizeof reader->message, "more than %d scans", kMaxScans);
        std::longjmp(reader->jump, 1);
    }
}

enum class Stage { Failed, TooLarge, Decoded };

/// Reads the header into `reader` and, when `rgba` is given, the pixels as RGBA rows. Called
/// twice: once for the size, then with a buffer sized for it, so no allocation of ours happens
/// between setjmp and a possible longjmp.
Stage readJpeg(JpegReader& reader, std::string_view bytes, int maxDimension, unsigned char* rgba) {
    jpeg_decompress_struct& info = reader.info;
    info.err = jpeg_std_error(&reader.errors);
    reader.errors.error_exit = fail;
    reader.errors.output_message = quiet;
    reader.message[0] = '\0';
    if (setjmp(reader.jump)) {
        jpeg_destroy_decompress(&info);
        return Stage::Failed;
    }
    jpeg_create_decompress(&info);
    info.client_data = &reader;
    reader.progress.progress_monitor = limitScans;
    info.progress = &reader.progress;
    jpeg_mem_src(&info, reinterpret_cast<const unsigned char*>(bytes.data()),
                 static_cast<unsigned long>(bytes.size()));
    jpeg_read_header(&info, TRUE);
    const bool fits = info.image_width > 0 && info.image_height > 0 &&
                      info.image_width <= static_cast<JDIMENSION>(maxDimension) &&
                      info.image_height <= static_cast<JDIMENSION>(maxDimension);
    if (!fits || !rgba) {
        jpeg_destroy_decompress(&info);
        return fits ? Stage::Decoded : Stage::TooLarge;
    }
    // Coefficient buffers of a progressive picture and the decoder's tables, at most: 2 bytes per
    // sample of up to 4 full-size components with the blocks' padding, plus room for the tables.
    const size_t padded = static_cast<size_t>(info.image_width + 32) * (info.image_height + 32);
    info.mem->max_memory_to_use = static_cast<long>(padded * 8 + (4u << 20));
    info.out_color_space = JCS_EXT_RGBA;
    jpeg_start_decompress(&info);
    const size_t stride = static_cast<size_t>(info.output_width) * 4;
    while (info.output_scanline < info.output_height) {
        JSAMPROW row = rgba + info.output_scanline * stride;
        jpeg_read_scanlines(&info, &row, 1);
    }
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    return Stage::Decoded;
}

}  // namespace

Result<DecodedImage> decodeJpeg(std::string_view bytes, int maxDimension) {
    JpegReader reader{};
    const Stage header = readJpeg(reader, bytes, maxDimension, nullptr);
    if (header == Stage::Failed)
        return Failure{"image does not decode (" + std::string(reader.message) + ")"};
    if (header == Stage::TooLarge)
        return Failure{
            sizeProblem(reader.info.image_width, reader.info.image_height, maxDimension)};

    DecodedImage decoded;
    decoded.width = static_cast<int>(reader.info.image_width);
    decoded.height = static_cast<int>(reader.info.image_height);
    decoded.rgba.resize(static_cast<size_t>(decoded.width) * decoded.height * 4);
    reader = JpegReader{};
    if (readJpeg(reader, bytes, maxDimension, decoded.rgba.data()) != Stage::Decoded)
        return Failure{"image does not decode (" + std::string(reader.message) + ")"};
    return decoded;
}

}  // namespace engine::detail
