/*
 * Checks picture decoding twice over: as a direct call on bytes, and as the last stage of a
 * download through the HTTP client. The direct cases feed decodeImage() pictures made in memory
 * and compare pixels, sizes or error text. The download cases fetch from the fixture's loopback
 * server and step frames by hand, because the tests expect callbacks to come during a frame.
 * HeldDecoder stands in for the real decoder where a test must look at the client, cancel or shut
 * down while a decode is still in progress.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <future>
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
    // All four channels are 200, alpha included, so the checks below can tell a channel that
    // survives JPEG from one that does not.
    const std::vector<uint8_t> grey(16 * 8 * 4, 200);
    auto image = engine::decodeImage(nettest::encodeJpeg(16, 8, grey));
    ASSERT_TRUE(image) << image.error();
    EXPECT_EQ(image->width, 16);
    EXPECT_EQ(image->height, 8);
    ASSERT_EQ(image->rgba.size(), 16u * 8 * 4);
    // JPEG is lossy, so the grey may come back a few steps off; an exact comparison would depend
    // on the encoder's rounding.
    EXPECT_NEAR(image->rgba[0], 200, 4);
    // JPEG carries no alpha, so the 200 that went in is lost and the decoder has to fill in
    // opaque.
    EXPECT_EQ(image->rgba[3], 255);
}

/// A good JPEG whose first Huffman table claims 16 x 255 codes, far more than a table holds.
std::string overfullHuffmanJpeg() {
    std::string jpeg = nettest::encodeJpeg(16, 8, std::vector<uint8_t>(16 * 8 * 4, 200));
    // FF C4 is the JPEG marker that opens a Huffman table segment.
    const size_t table = jpeg.find("\xFF\xC4");
    // Without a table the result is empty, and the case that uses it then gets the "empty" error
    // instead of the one it expects, so it fails visibly.
    if (table == std::string::npos) return {};
    // The sixteen counts, one for each code length, start five bytes in: two of marker, two of
    // segment length and one of table class and number.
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
    // Each error is matched as a substring. The 5000x1 picture breaks the limit in width alone,
    // and the 2x2 one, which decodes under the default limit, is refused once the limit drops to
    // 1.
    const std::vector<Case> cases = {
        {"nothing", "", engine::kMaxImageDimension, "empty"},
        {"text", "this is not a picture", engine::kMaxImageDimension, "not a PNG or JPEG image"},
        {"cut short", png.substr(0, png.size() / 2), engine::kMaxImageDimension, "does not decode"},
        {"too wide", nettest::encodePng(5000, 1, std::vector<uint8_t>(5000 * 4, 0)),
         engine::kMaxImageDimension, "5000x1 pixels, more than the 4096x4096 allowed"},
        {"over a lower limit", png, 1, "2x2 pixels, more than the 1x1 allowed"},
        {"overfull jpeg table", overfullHuffmanJpeg(), engine::kMaxImageDimension,
         "Bogus Huffman table definition"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto image = engine::decodeImage(c.bytes, c.maxDimension);
        ASSERT_FALSE(image);
        EXPECT_THAT(image.error(), HasSubstr(c.error));
    }
}

TEST(DecodeImage, StreamLongerThanThePictureDecodesOnlyThePicture) {
    // A 1x1 picture whose pixel stream inflates to 16 MiB: the rows are inflated one at a time
    // and the rest is never unpacked, so memory stays that of one pixel.
    auto image = engine::decodeImage(nettest::inflatingPng(1, 1, 16u << 20));
    ASSERT_TRUE(image) << image.error();
    EXPECT_EQ(image->width, 1);
    // One pixel of four bytes, although the stream holds 16,777,216.
    EXPECT_EQ(image->rgba.size(), 4u);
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
        // The wait ends as soon as the request is done, so a count of one here means the callback
        // came no later than the frame that finished it.
        EXPECT_EQ(calls, 1);
        EXPECT_TRUE(doneInCallback);
        if (c.error.empty()) {
            ASSERT_TRUE(request->ok()) << request->error();
            EXPECT_EQ(request->image().width, 2);
            EXPECT_EQ(request->image().rgba, nettest::iconPixels());
        } else {
            EXPECT_FALSE(request->ok());
            // Download errors carry the method and the full address in front of the reason, for a
            // refused status and for a body that does not decode alike.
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
    // The request is done before any frame has run, yet the callback waits for the next one, so
    // the caller holds the request before its callback can run.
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
    // Two frames let the request get under way before it is cancelled; the server keeps the answer
    // back meanwhile.
    stage.frames(2);
    request->cancel();
    EXPECT_TRUE(request->done());
    EXPECT_THAT(request->error(), HasSubstr("cancelled"));
    // Lets the late answer go, so the frames that follow would show a callback if the cancelled
    // request still had one.
    server.release();
    stage.frames(5);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(http.pending(), 0u);
}

/// A decoder that waits until the test opens it, so a decode can be held for as many frames as a
/// test likes without any clock. Opens by itself when it goes, so a failed test cannot hang.
class HeldDecoder {
  public:
    HeldDecoder() : gate_(opened_.get_future().share()) {}
    ~HeldDecoder() { open(); }

    // The returned function holds its own copy of the shared future, so it refers to nothing in
    // this object and may outlive it.
    engine::ImageDecoder decoder() const {
        return [gate = gate_](std::string_view bytes) {
            gate.wait();
            return engine::decodeImage(bytes);
        };
    }
    void open() {
        // Setting a promise twice throws, so the flag makes open() repeatable: a test may open the
        // gate and the destructor then does nothing more.
        if (!isOpen_) opened_.set_value();
        isOpen_ = true;
    }

  private:
    // Must stay declared before gate_, which is initialised from this promise's future.
    std::promise<void> opened_;
    std::shared_future<void> gate_;
    bool isOpen_ = false;
};

TEST_F(ImageDownload, FramesGoOnWhileADecodeIsHeldAndItArrivesAfter) {
    HeldDecoder held;
    http.setImageDecoder(held.decoder());
    int calls = 0;
    auto request =
        http.getImage(server.url("/icon.png"), 10, [&](const engine::ImageRequest&) { ++calls; });
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    // Runs frames until the body has arrived and its decode has begun; the deadline turns a lost
    // request into a failed assertion below.
    while (http.decoding() == 0 && std::chrono::steady_clock::now() < deadline)
        stage.frames(1);
    ASSERT_EQ(http.decoding(), 1u);

    const uint64_t before = stage.runtime().time().frameCount;
    stage.frames(120);
    EXPECT_EQ(stage.runtime().time().frameCount, before + 120);
    EXPECT_FALSE(request->done());
    // The status is known while the picture is not: the answer is in, but the request still counts
    // as pending until the decode ends.
    EXPECT_EQ(request->status(), 200);
    EXPECT_EQ(http.pending(), 1u);
    EXPECT_EQ(calls, 0);

    held.open();
    ASSERT_TRUE(finish(request));
    ASSERT_TRUE(request->ok()) << request->error();
    EXPECT_EQ(request->image().rgba, nettest::iconPixels());
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(http.pending(), 0u);
}

TEST_F(ImageDownload, CancelOrShutdownDuringTheDecodeDropsItsResult) {
    struct Case {
        const char* what;
        bool shutdown;
        std::string error;
    };
    const std::vector<Case> cases = {
        {"cancel", false, "cancelled"},
        {"shutdown", true, "cancelled at shutdown"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case gets a stage and client of its own, since one of them shuts its client down.
        // The decoder is declared after the stage, so on an early return its gate opens before the
        // stage is torn down.
        engine::testing::Stage own;
        engine::Http& client = engine::installHttp(own.runtime());
        HeldDecoder held;
        client.setImageDecoder(held.decoder());
        int calls = 0;
        auto request = client.getImage(server.url("/icon.png"), 10,
                                       [&](const engine::ImageRequest&) { ++calls; });
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (client.decoding() == 0 && std::chrono::steady_clock::now() < deadline)
            own.frames(1);
        ASSERT_EQ(client.decoding(), 1u);

        if (c.shutdown) {
            // The gate is opened by this same thread, so calling shutdown first would block for
            // ever.
            held.open();  // shutting down waits for the decode in progress
            client.shutdown();
        } else {
            request->cancel();
        }
        EXPECT_THAT(request->error(), HasSubstr(c.error));
        // In the cancel case the decode finishes only now, after its request was given up, and the
        // frames below must drop the result. After a shutdown this call does nothing.
        held.open();
        own.frames(30);
        EXPECT_EQ(client.pending(), 0u);
        EXPECT_EQ(calls, 0);
        EXPECT_FALSE(request->ok());
        EXPECT_TRUE(request->image().rgba.empty());
    }
}

// 64 MiB of pixels from 65 KB: the decode takes longer than a frame, and the frame that receives
// the body returns with the decode still on the client's thread instead of waiting for it.
TEST_F(ImageDownload, LargePictureDecodesOffTheFrame) {
    auto request = http.getImage(server.url("/huge.png"));
    bool sawPendingDecode = false;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (!request->done() && std::chrono::steady_clock::now() < deadline) {
        stage.frames(1);
        // Latches the moment a frame returned with the decode running and the request unfinished;
        // once true it stays true.
        sawPendingDecode = sawPendingDecode || (http.decoding() == 1 && !request->done());
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_TRUE(request->ok()) << request->error();
    EXPECT_TRUE(sawPendingDecode);
    EXPECT_EQ(request->image().width, 4096);
    EXPECT_EQ(request->image().height, 4096);
    const auto& rgba = request->image().rgba;
    ASSERT_EQ(rgba.size(), size_t{4096} * 4096 * 4);
    EXPECT_TRUE(std::all_of(rgba.begin(), rgba.end(), [](uint8_t v) { return v == 0; }));
}

}  // namespace
