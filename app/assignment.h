#pragma once
// Reading the KEY=VALUE arguments of --set and --setting, and 32-bit integers wherever they come
// from outside (arguments, scripts).
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "engine/core/result.h"

namespace app {

/// A whole text as a 32-bit integer ("-12", "7"); nothing for "", "2.5", "1e3" or out of range.
std::optional<int32_t> parseInt32(std::string_view text);

/// Splits "KEY=VALUE" at the first '='; fails without '=' or with an empty key. `option` names
/// the option in the message ("--setting") and `form` what it takes ("KEY=VALUE").
engine::Result<std::pair<std::string, std::string>> splitAssignment(
    std::string_view argument, std::string_view option, std::string_view form = "KEY=VALUE");

/// "KEY=INT" as given to --set.
engine::Result<std::pair<std::string, int32_t>> parseSavedValue(std::string_view argument);

}  // namespace app
