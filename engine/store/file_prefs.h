#pragma once
// Saved progress on the device: one file in the data folder, replaced whole and durably.
//
// Writes stay in memory until the end of the frame in which something changed (and exit), so a
// frame that writes ten keys costs one file write and a kill mid-frame never saves half of it.
#include <filesystem>

#include "engine/core/log.h"
#include "engine/store/memory_prefs.h"

namespace engine {

class FilePrefs final : public MemoryPrefs {
  public:
    /// Loads "<folder>/prefs.json". A missing file is an empty store; an unreadable one is set
    /// aside (renamed, never deleted), logged in one line, and the store starts empty.
    FilePrefs(Log& log, std::filesystem::path folder);
    /// Writes what is still unsaved.
    ~FilePrefs() override;
    FilePrefs(const FilePrefs&) = delete;
    FilePrefs& operator=(const FilePrefs&) = delete;

    void setInt(std::string_view key, int32_t value) override;
    void deleteKey(std::string_view key) override;
    /// Writes now when anything is unsaved. A failure logs one line per run of failures and keeps
    /// the values in memory.
    void save() override;
    /// The end-of-frame write: only when something changed since the last attempt, so a failing
    /// device is retried at the next change rather than every frame.
    void endOfFrame();

    const std::filesystem::path& file() const { return file_; }

  private:
    void load();
    /// Moves an unreadable file out of the way; false while it is still in the way.
    bool setAside();
    void changed();

    Log& log_;
    std::filesystem::path folder_;
    std::filesystem::path file_;
    std::string unreadableWhy_;  // set while an unreadable file still waits to be set aside
    bool unsaved_ = false;
    bool changedSinceAttempt_ = false;
    bool failing_ = false;
};

}  // namespace engine
