/*
 * Detects edits by polling: the content tree is reduced to one number, and when that differs from
 * the last one seen, poll loads the running scene again. The constructor takes the first number,
 * so only later changes count. The outcome of a reload goes to the report callback.
 */
#include "app/content_watch.h"

#include "engine/scene/scene_manager.h"

namespace app {

namespace {
constexpr auto kLookEvery = std::chrono::milliseconds(250);

uint64_t mixIn(uint64_t h, uint64_t v) {
    return (h ^ v) * 1099511628211ull;
}
}  // namespace

ContentWatch::ContentWatch(std::filesystem::path content, Report report)
    : content_(std::move(content)),
      report_(std::move(report)),
      seen_(fingerprint()),
      lastLook_(std::chrono::steady_clock::now()) {}

uint64_t ContentWatch::fingerprint() const {
    uint64_t h = 14695981039346656037ull;
    std::error_code ec;
    // Errors land in ec instead of being thrown. One from the walk itself ends the loop, so a
    // missing folder yields the bare starting value.
    for (auto it = std::filesystem::recursive_directory_iterator(content_, ec);
         !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
        if (!it->is_regular_file(ec)) continue;
        h = mixIn(h, std::hash<std::string>{}(it->path().string()));
        h = mixIn(h, static_cast<uint64_t>(it->file_size(ec)));
        h = mixIn(h, static_cast<uint64_t>(it->last_write_time(ec).time_since_epoch().count()));
    }
    return h;
}

void ContentWatch::poll(engine::Runtime& runtime) {
    const auto now = std::chrono::steady_clock::now();
    if (now - lastLook_ < kLookEvery) return;
    lastLook_ = now;
    const uint64_t current = fingerprint();
    if (current == seen_) return;
    // Stored before the load, so a file that fails to load is reported once rather than at each
    // look until it changes again.
    seen_ = current;
    auto* scenes = runtime.service<engine::SceneManager>();
    if (!scenes) return;
    const engine::Scene& running = scenes->activeScene();
    // Copied now because the load may replace the scene that running refers to.
    const std::string name = running.name();
    auto loaded =
        running.buildIndex() >= 0 ? scenes->loadNow(running.buildIndex())
        : !running.file().empty()
            ? scenes->loadFromFile(running.file())
            : engine::Result<engine::Scene*>(engine::Failure{"the running scene has no file"});
    if (loaded) {
        report_("--watch: " + name + " reloaded");
    } else {
        report_("--watch: " + loaded.error() + "; " + name + " keeps running as it was");
    }
}

}  // namespace app
