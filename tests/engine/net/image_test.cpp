#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/net/image.h"
#include "image_bytes.h"
#include "net_test_support.h"

namespace {

using ::testing::HasSubstr;

TEST(DecodeImage, PngKeepsEveryPixelTopRowFirst) {
    auto image = engine::decodeImage(nettest::encodePng(2, 2, nettest::iconPixels()));
    ASSERT_TRUE(image) << image.error();
    EXPECT_EQ(image->width, 2);
    EXPECT_EQ(image->height, 2);
    EXPECT_EQ(image->rgba, nettest::iconPixels());
}

TEST(DecodeImage, JpegDecodesToRgba) {
    const std::vector<uint8_t> grey(16 * 8 * 4, 200);
    auto image = engine::decodeImage(nettest::encodeJpeg(16, 8, grey));
    ASSERT_TRUE(image) << image.error();
    EXPECT_EQ(image->width, 16);
    EXPECT_EQ(image->height, 8);
    ASSERT_EQ(image->rgba.size(), 16u * 8 * 4);
    EXPECT_NEAR(image->rgba[0], 200, 4);
    EXPECT_EQ(image->rgba[3], 255);
}

/// A good JPEG whose first Huffman table claims 16 x 255 codes, far more than a table holds.
std::string overfullHuffmanJpeg() {
    std::string jpeg = nettest::encodeJpeg(16, 8, std::vector<uint8_t>(16 * 8 * 4, 200));
    const size_t table = jpeg.find("\xFF\xC4");
    if (table == std::string::npos) return {};
    for (size_t k = 0; k < 16; ++k)
        jpeg[table + 5 + k] = '\xFF';
    return jpeg;
}

TEST(DecodeImage, BadBytesFailWithAMessage) {
    const std::string png = nettest::encodePng(2, 2, nettest::iconPixels());
    struct Case {
        const char* what;
        std::string bytes;
        int maxDimension;
        std::string error;
    };
    const std::vector<Case> cases = {
        {"nothing", "", engine::kMaxImageDimension, "empty"},
        {"text", "this is not a picture", engine::kMaxImageDimension, "not a PNG or JPEG image"},
        {"cut short", png.substr(0, png.size() / 2), engine::kMaxImageDimension, "does not decode"},
        {"too wide", nettest::encodePng(5000, 1, std::vector<uint8_t>(5000 * 4, 0)),
         engine::kMaxImageDimension, "5000x1 pixels, more than the 4096x4096 allowed"},
        {"over a lower limit", png, 1, "2x2 pixels, more than the 1x1 allowed"},
        // A 1x1 picture whose pixel stream inflates to 16 MiB: the decoder must give up early
        // instead of growing its buffer to fit.
        {"inflation bomb", nettest::inflatingPng(1, 1, 16u << 20), engine::kMaxImageDimension,
         "does not decode"},
        {"overfull jpeg table", overfullHuffmanJpeg(), engine::kMaxImageDimension,
         "a JPEG Huffman table holds more than 256 codes"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto image = engine::decodeImage(c.bytes, c.maxDimension);
        ASSERT_FALSE(image);
        EXPECT_THAT(image.error(), HasSubstr(c.error));
    }
}

using ImageDownload = nettest::NetStage;

TEST_F(ImageDownload, DecodesWhatArrivesAndReportsWhatDoesNot) {
    struct Case {
        std::string path;
        std::string error;  // empty: decodes
    };
    const std::vector<Case> cases = {
        {"/icon.png", ""},
        {"/broken.png", "not a PNG or JPEG image"},
        {"/missing", "server answered HTTP 404"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        int calls = 0;
        bool doneInCallback = false;
        auto request = http.getImage(server.url(c.path), 10, [&](const engine::ImageRequest& r) {
            ++calls;
            doneInCallback = r.done();
        });
        ASSERT_TRUE(finish(request));
        EXPECT_EQ(calls, 1);
        EXPECT_TRUE(doneInCallback);
        if (c.error.empty()) {
            ASSERT_TRUE(request->ok()) << request->error();
            EXPECT_EQ(request->image().width, 2);
            EXPECT_EQ(request->image().rgba, nettest::iconPixels());
        } else {
            EXPECT_FALSE(request->ok());
            EXPECT_THAT(request->error(), HasSubstr("GET " + server.url(c.path) + ": "));
            EXPECT_THAT(request->error(), HasSubstr(c.error));
            EXPECT_TRUE(request->image().rgba.empty());
        }
    }
}

TEST_F(ImageDownload, RefusedAddressFailsAtOnceAndCallsBackOnTheNextFrame) {
    int calls = 0;
    auto request = http.getImage("ftp://127.0.0.1/icon.png", 10,
                                 [&](const engine::ImageRequest&) { ++calls; });
    EXPECT_TRUE(request->done());
    EXPECT_THAT(request->error(), HasSubstr("only http and https"));
    EXPECT_EQ(calls, 0);
    stage.frames(1);
    EXPECT_EQ(calls, 1);
}

TEST_F(ImageDownload, CancelledDownloadNeverCallsBack) {
    int calls = 0;
    auto request =
        http.getImage(server.url("/held"), 10, [&](const engine::ImageRequest&) { ++calls; });
    stage.frames(2);
    request->cancel();
    EXPECT_TRUE(request->done());
    EXPECT_THAT(request->error(), HasSubstr("cancelled"));
    server.release();
    stage.frames(5);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(http.pending(), 0u);
}

}  // namespace
