#pragma once
// Saved progress on the device: one file in the data folder, replaced whole and durably.
//
// A value changes in memory at once. At the end of a frame that changed something the store
// hands a copy of all values to its own writer thread, so the frame never waits for the device's
// syncs; changes arriving while a write runs are coalesced into the next one. A kill mid-frame
// never saves half of a frame, and save() (exit, scene loads) waits until the file is written.
#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "engine/core/log.h"
#include "engine/store/memory_prefs.h"

namespace engine {

class FilePrefs final : public MemoryPrefs {
  public:
    /// Loads "<folder>/prefs.json". A missing file is an empty store; an unreadable one is set
    /// aside (renamed, never deleted), logged in one line, and the store starts empty.
    FilePrefs(Log& log, std::filesystem::path folder);
    /// Writes what is still unsaved and stops the writer.
    ~FilePrefs() override;
    FilePrefs(const FilePrefs&) = delete;
    FilePrefs& operator=(const FilePrefs&) = delete;

    void setInt(std::string_view key, int32_t value) override;
    void deleteKey(std::string_view key) override;
    /// Writes when anything is unsaved and waits until the file is on the device. A failure logs
    /// one line per run of failures and keeps the values in memory.
    void save() override;
    /// The end-of-frame hand-off: only when something changed since the last attempt, so a
    /// failing device is retried at the next change rather than every frame. Never waits for the
    /// device.
    void endOfFrame();
    /// Waits for the write in flight, if any, and reports how it went.
    void wait();

    const std::filesystem::path& file() const { return file_; }

  private:
    void load();
    /// Moves an unreadable file out of the way; false while it is still in the way.
    bool setAside();
    void changed();
    /// Gives the writer the current values; false when an unreadable file still blocks saves.
    bool handOff();
    /// Takes the writer's results: logs a new run of failures, clears unsaved_ once the latest
    /// values are written.
    void collect();
    void writerLoop();

    Log& log_;
    std::filesystem::path folder_;
    std::filesystem::path file_;
    std::string unreadableWhy_;  // set while an unreadable file still waits to be set aside
    bool unsaved_ = false;
    bool changedSinceAttempt_ = false;
    bool failing_ = false;
    uint64_t handed_ = 0;  // hand-offs so far; each names the values it carried

    // Shared with the writer thread, under mutex_.
    std::mutex mutex_;
    std::condition_variable wake_;  // the writer: bytes queued or stopping
    std::condition_variable done_;  // the frame thread: a write finished
    std::optional<std::string> queued_;
    uint64_t queuedAs_ = 0;
    bool stopping_ = false;
    uint64_t finished_ = 0;        // the latest hand-off written or failed
    std::string finishedWhy_;      // empty when it was written
    std::string firstFailureWhy_;  // the first failure since the last collect
    std::thread writer_;           // started by the first hand-off
};

}  // namespace engine
