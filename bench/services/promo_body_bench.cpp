// What a promotion list that never ends costs the client: it stops reading at its body cap, so
// the process's peak memory should grow by about the cap whatever the server streams. The
// reference loop takes a stream whole, with the cap raised above it, to show what refusing saves.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "engine/core/device.h"
#include "engine/net/http.h"
#include "promo_server.h"

#include <unistd.h>

namespace {

constexpr size_t kMiB = 1u << 20;

long statusKiB(const char* key) {
    std::ifstream status("/proc/self/status");
    std::string line;
    const std::string prefix = std::string(key) + ":";
    while (std::getline(status, line))
        if (line.rfind(prefix, 0) == 0) return std::stol(line.substr(prefix.size()));
    return 0;
}

// Lets VmHWM start again from the present resident size.
void resetPeak() {
    std::ofstream("/proc/self/clear_refs") << "5";
}

// Streams `streamedMiB` of a list to a client whose cap is `capMiB`; reports the peak growth.
void fetchStream(benchmark::State& state, size_t streamedMiB, size_t capMiB) {
    const std::filesystem::path folder = std::filesystem::temp_directory_path() /
                                         ("firebell-promo-bench-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    promo::ServerOptions options;
    options.folder = folder;
    options.oversizedBytes = streamedMiB * kMiB;
    promo::PromoServer server(options);
    if (!server.ok()) {
        state.SkipWithError("the loopback server did not start");
        return;
    }
    server.setFault("/apps.json", promo::Fault::Oversized);
    engine::Device device;
    double growth = 0;
    size_t kept = 0;
    bool refused = false;
    for (auto _ : state) {
        engine::Http http(device);
        http.setMaxBodyBytes(capMiB * kMiB);
        const long before = statusKiB("VmRSS");
        resetPeak();
        auto request = http.get(server.url("/apps.json"), 60);
        while (!request->done()) {
            http.poll();
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
        growth = std::max(growth, (statusKiB("VmHWM") - before) / 1024.0);
        kept = request->body().size();
        refused = !request->ok();
    }
    state.counters["streamed_MiB"] = static_cast<double>(streamedMiB);
    state.counters["cap_MiB"] = static_cast<double>(capMiB);
    state.counters["peak_growth_MiB"] = growth;
    state.counters["body_kept_MiB"] = static_cast<double>(kept) / kMiB;
    state.counters["refused"] = refused ? 1 : 0;
    std::filesystem::remove_all(folder);
}

void BM_OversizedListRefused(benchmark::State& state) {
    fetchStream(state, static_cast<size_t>(state.range(0)),
                engine::Http::kDefaultMaxBodyBytes / kMiB);
}
BENCHMARK(BM_OversizedListRefused)
    ->Arg(16)
    ->Arg(64)
    ->Arg(256)
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);

// Reference: the same streams taken whole.
void BM_ListTakenWhole(benchmark::State& state) {
    const auto streamed = static_cast<size_t>(state.range(0));
    fetchStream(state, streamed, streamed + 1);
}
BENCHMARK(BM_ListTakenWhole)->Arg(16)->Arg(64)->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace
