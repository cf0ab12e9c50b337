/*
 * Turns each event into one JSON line and appends it to the file, opening and closing the file
 * every time. A failed write only raises the dropped count and may log; nothing is queued or
 * retried.
 */
#include "engine/kits/analytics.h"

#include <fstream>
#include <system_error>

namespace engine {

Analytics::Analytics(Runtime& runtime, std::filesystem::path file)
    : runtime_(runtime), file_(std::move(file)) {}

void Analytics::initialize() {
    if (initialized_) return;
    initialized_ = true;
    event("session_start", {{"app", runtime_.device().applicationIdentifier}});
}

void Analytics::event(std::string_view name, const nlohmann::json& fields) {
    nlohmann::json line = {{"event", name}, {"time", runtime_.time().realtimeSinceStartup}};
    // Fields are copied after the two standard ones, so a field called "event" or "time" replaces
    // the standard value. Null adds nothing.
    if (fields.is_object())
        for (auto it = fields.begin(); it != fields.end(); ++it)
            line[it.key()] = it.value();
    else if (!fields.is_null())
        line["value"] = fields;
    if (file_.empty()) return;
    // Replace rather than throw on text that is not UTF-8: an event must never stop the game.
    if (!append(line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace))) {
        ++dropped_;
        // Only the first failure in a row is logged; a successful write rearms the message.
        if (!failing_)
            runtime_.log().write("Analytics: cannot write " + file_.string() +
                                 "; events are dropped");
        failing_ = true;
    } else {
        failing_ = false;
    }
}

void Analytics::designEvent(std::string_view name, double value) {
    event(name, {{"kind", "design"}, {"value", value}});
}

bool Analytics::append(const std::string& line) {
    std::error_code ec;
    // The error code is not examined, since a folder that could not be made shows up as a failed
    // open below.
    if (file_.has_parent_path()) std::filesystem::create_directories(file_.parent_path(), ec);
    std::ofstream out(file_, std::ios::app | std::ios::binary);
    if (!out) return false;
    out << line << '\n';
    // Flushed before the stream is tested, so that an error in writing buffered text reaches the
    // result.
    out.flush();
    return static_cast<bool>(out);
}

}  // namespace engine
