#pragma once
// Analytics: every event is one JSON object on its own line, appended to a file in the data
// folder, so a session's events survive a crash and the file can be read line by line. A write
// that fails is logged once (until writing works again) and the event is dropped; the game never
// notices.
#include <filesystem>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/core/runtime.h"

namespace engine {

class Analytics : public Service {
  public:
    /// Writes to `file`; an empty path drops every event without a word (no data folder).
    Analytics(Runtime& runtime, std::filesystem::path file);

    /// Starts the session: writes one "session_start" event; does nothing the second time.
    void initialize();
    bool initialized() const { return initialized_; }

    /// Appends {"event": name, "time": real seconds since start, ...fields}. Fields that are not
    /// a JSON object are written under "value".
    void event(std::string_view name, const nlohmann::json& fields = nlohmann::json::object());
    /// A design event: a name and a number.
    void designEvent(std::string_view name, double value);

    const std::filesystem::path& file() const { return file_; }
    /// Events that could not be written since the start.
    int droppedEvents() const { return dropped_; }

  private:
    bool append(const std::string& line);

    Runtime& runtime_;
    std::filesystem::path file_;
    bool initialized_ = false;
    bool failing_ = false;
    int dropped_ = 0;
};

}  // namespace engine
