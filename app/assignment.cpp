/*
 * Turns option and script text into checked values without throwing: a number parser that returns
 * nothing on failure, and two parsers that return a message ready to print. The --set parser works
 * in layers, first cutting at '=', then passing the right-hand part to the integer parser.
 */
#include "app/assignment.h"

#include <charconv>

namespace app {

std::optional<int32_t> parseInt32(std::string_view text) {
    int32_t value = 0;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    // The end check rejects trailing text: "12a" parses 12 but stops at 'a'. from_chars also takes
    // no leading space or '+'.
    if (text.empty() || ec != std::errc() || ptr != end) return std::nullopt;
    return value;
}

engine::Result<std::pair<std::string, std::string>> splitAssignment(std::string_view argument,
                                                                    std::string_view option,
                                                                    std::string_view form) {
    const auto eq = argument.find('=');
    if (eq == std::string_view::npos || eq == 0) {
        return engine::Failure{std::string(option) + " \"" + std::string(argument) +
                               "\": expected " + std::string(form)};
    }
    // Later '=' signs stay in the value, so "a=b=c" gives "a" and "b=c"; "a=" gives an empty
    // value.
    return std::pair{std::string(argument.substr(0, eq)), std::string(argument.substr(eq + 1))};
}

engine::Result<std::pair<std::string, int32_t>> parseSavedValue(std::string_view argument) {
    auto split = splitAssignment(argument, "--set", "KEY=INT");
    if (!split) return engine::Failure{split.error()};
    auto value = parseInt32(split->second);
    if (!value) {
        return engine::Failure{"--set \"" + std::string(argument) + "\": \"" + split->second +
                               "\" is not a 32-bit integer"};
    }
    return std::pair{split->first, *value};
}

}  // namespace app
