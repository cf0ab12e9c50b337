/*
 * Builds PNG and JPEG bytes in memory as input for image tests. Ordinary pictures go through the
 * stb writers, which hand their output to a callback that fills a string. PNGs that are small but
 * inflate to a chosen size are put together by hand from chunks, with zlib compressing a run of
 * zeros.
 */
#include "image_bytes.h"

#include <zlib.h>

#include <algorithm>
#include <stdexcept>

#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STBI_WRITE_NO_STDIO
#include <stb/stb_image_write.h>

namespace nettest {

namespace {

// The writer may deliver its output in several pieces, so each one is added to the string passed
// as context.
void append(void* context, void* data, int size) {
    static_cast<std::string*>(context)->append(static_cast<const char*>(data),
                                               static_cast<size_t>(size));
}

// PNG stores numbers with the high byte first: 4096 becomes 00 00 10 00.
void put32(std::string& out, uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8)
        out.push_back(static_cast<char>((v >> shift) & 0xFF));
}

void chunk(std::string& out, const char type[4], const std::string& data) {
    put32(out, static_cast<uint32_t>(data.size()));
    // The checksum covers the type and the data, while the length written before them counts the
    // data alone.
    const std::string typed = std::string(type, 4) + data;
    out += typed;
    put32(out, static_cast<uint32_t>(crc32(0, reinterpret_cast<const Bytef*>(typed.data()),
                                           static_cast<uInt>(typed.size()))));
}

}  // namespace

const std::vector<uint8_t>& iconPixels() {
    static const std::vector<uint8_t> pixels = {
        255, 0, 0,   255, /**/ 0,   255, 0,   255,  //
        0,   0, 255, 255, /**/ 255, 255, 255, 128,
    };
    return pixels;
}

std::string encodePng(int width, int height, const std::vector<uint8_t>& rgba) {
    std::string out;
    // The last argument is the distance between rows in bytes, four per pixel with no padding.
    stbi_write_png_to_func(&append, &out, width, height, 4, rgba.data(), width * 4);
    return out;
}

std::string encodeJpeg(int width, int height, const std::vector<uint8_t>& rgba) {
    std::string out;
    stbi_write_jpg_to_func(&append, &out, width, height, 4, rgba.data(), 90);
    return out;
}

std::string inflatingPng(int width, int height, size_t inflatedBytes) {
    std::string ihdr;
    put32(ihdr, static_cast<uint32_t>(width));
    put32(ihdr, static_cast<uint32_t>(height));
    // The explicit length keeps the zero bytes, at which a plain C string would end.
    ihdr += std::string("\x08\x06\x00\x00\x00", 5);  // 8-bit RGBA, no interlace

    // Deflate the zeros a slice at a time so the test itself never holds them all.
    z_stream z{};
    if (deflateInit(&z, Z_BEST_COMPRESSION) != Z_OK) throw std::runtime_error("deflateInit failed");
    const std::string zeros(1 << 16, '\0');
    std::string compressed;
    char buffer[1 << 14];
    size_t left = inflatedBytes;
    int flush = Z_NO_FLUSH;
    do {
        const size_t slice = std::min(left, zeros.size());
        left -= slice;
        // The last slice must carry Z_FINISH, or the stream would lack its end. With nothing to
        // write, the loop still runs once and closes an empty stream.
        flush = left == 0 ? Z_FINISH : Z_NO_FLUSH;
        z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(zeros.data()));
        z.avail_in = static_cast<uInt>(slice);
        // A full output buffer means deflate may have more to give, so it is called again until
        // space is left over.
        do {
            z.next_out = reinterpret_cast<Bytef*>(buffer);
            z.avail_out = sizeof buffer;
            deflate(&z, flush);
            compressed.append(buffer, sizeof buffer - z.avail_out);
        } while (z.avail_out == 0);
    } while (flush != Z_FINISH);
    deflateEnd(&z);

    std::string png("\x89PNG\r\n\x1a\n", 8);
    chunk(png, "IHDR", ihdr);
    chunk(png, "IDAT", compressed);
    chunk(png, "IEND", {});
    return png;
}

const std::string& hugePng() {
    constexpr int kSide = 4096;
    // Each row is its filter byte and four zero bytes per pixel.
    static const std::string png =
        inflatingPng(kSide, kSide, static_cast<size_t>(kSide) * (kSide * 4 + 1));
    return png;
}

}  // namespace nettest
