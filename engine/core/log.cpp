/*
 * Passes each line to the sink, then appends it to a bounded window, dropping the oldest when
 * full.
 */
#include "engine/core/log.h"

#include <algorithm>

namespace engine {

void Log::write(std::string line) {
    if (sink_) sink_(line);
    ++total_;
    if (lines_.size() == kept_) lines_.pop_front();
    lines_.push_back(std::move(line));
}

bool Log::contains(std::string_view line) const {
    return std::find(lines_.begin(), lines_.end(), line) != lines_.end();
}

}  // namespace engine
