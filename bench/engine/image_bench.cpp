// A 4096x4096 picture of 65 KB: the decode alone, and frames run while the HTTP client's decoder
// thread works on it. The frame figure should stay that of an empty frame while the decode takes
// a hundred milliseconds or more.
#include <benchmark/benchmark.h>
#include <png.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/net/decode_worker.h"
#include "engine/net/image.h"
#include "engine/testing/stage.h"

namespace {

const std::string& hugePng() {
    static const std::string png = [] {
        png_image image{};
        image.version = PNG_IMAGE_VERSION;
        image.width = image.height = 4096;
        image.format = PNG_FORMAT_RGBA;
        const std::vector<uint8_t> pixels(size_t{4096} * 4096 * 4, 0);
        png_alloc_size_t size = 0;
        png_image_write_to_memory(&image, nullptr, &size, 0, pixels.data(), 0, nullptr);
        std::string bytes(size, '\0');
        png_image_write_to_memory(&image, bytes.data(), &size, 0, pixels.data(), 0, nullptr);
        bytes.resize(size);
        return bytes;
    }();
    return png;
}

void BM_DecodeHugePng(benchmark::State& state) {
    hugePng();  // made outside the timing: encoding it takes longer than decoding
    for (auto _ : state) {
        auto image = engine::decodeImage(hugePng());
        benchmark::DoNotOptimize(image);
    }
    state.counters["png_bytes"] = static_cast<double>(hugePng().size());
}
BENCHMARK(BM_DecodeHugePng)->Unit(benchmark::kMillisecond);

// One frame each iteration; a decode of the picture is kept in flight on the worker throughout.
void BM_FrameWhileDecoding(benchmark::State& state) {
    engine::testing::Stage stage;
    engine::DecodeWorker worker;
    auto decode = [](std::string_view bytes) { return engine::decodeImage(bytes); };
    std::shared_ptr<engine::DecodeJob> job;
    int decodes = 0;
    for (auto _ : state) {
        state.PauseTiming();
        if (!job || job->done()) {
            job = std::make_shared<engine::DecodeJob>(hugePng(), decode);
            worker.post(job);
            ++decodes;
        }
        state.ResumeTiming();
        stage.frames(1);
    }
    state.counters["decodes"] = decodes;
}
BENCHMARK(BM_FrameWhileDecoding)->Unit(benchmark::kMicrosecond);

void BM_FrameIdle(benchmark::State& state) {
    engine::testing::Stage stage;
    for (auto _ : state)
        stage.frames(1);
}
BENCHMARK(BM_FrameIdle)->Unit(benchmark::kMicrosecond);

}  // namespace
