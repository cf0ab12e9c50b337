#pragma once
// The saved-progress file format: one flat JSON object of key -> 32-bit integer.
#include <optional>
#include <string>

#include "engine/store/prefs.h"

namespace engine {

/// The values of a saved-progress file, or nullopt with `why` set when it is not one.
std::optional<PrefsValues> parsePrefs(const std::string& text, std::string& why);
/// The file text for `values`, keys in sorted order, ending in a newline.
std::string formatPrefs(const PrefsValues& values);

}  // namespace engine
