#include "engine/store/prefs_json.h"

#include <limits>

#include <nlohmann/json.hpp>

namespace engine {

namespace {

// Anything but a whole number in int32 range means the file was not written by us, and guessing
// (rounding 1.5, clamping 1e12) would silently hand the game progress it never had.
std::optional<int32_t> asInt32(const nlohmann::json& v) {
    constexpr int64_t lo = std::numeric_limits<int32_t>::min();
    constexpr int64_t hi = std::numeric_limits<int32_t>::max();
    if (v.is_number_unsigned()) {
        const auto u = v.get<uint64_t>();
        if (u > static_cast<uint64_t>(hi)) return std::nullopt;
        return static_cast<int32_t>(u);
    }
    if (v.is_number_integer()) {
        const auto i = v.get<int64_t>();
        if (i < lo || i > hi) return std::nullopt;
        return static_cast<int32_t>(i);
    }
    return std::nullopt;
}

}  // namespace

std::optional<PrefsValues> parsePrefs(const std::string& text, std::string& why) {
    const auto doc = nlohmann::json::parse(text, nullptr, /*allow_exceptions=*/false);
    if (doc.is_discarded()) {
        why = "not valid JSON";
        return std::nullopt;
    }
    if (!doc.is_object()) {
        why = "not a JSON object";
        return std::nullopt;
    }
    PrefsValues values;
    for (const auto& [key, value] : doc.items()) {
        const auto n = asInt32(value);
        if (!n) {
            why = "the value of \"" + key + "\" is not a 32-bit integer";
            return std::nullopt;
        }
        values.emplace(key, *n);
    }
    return values;
}

std::string formatPrefs(const PrefsValues& values) {
    nlohmann::json doc = nlohmann::json::object();
    for (const auto& [key, value] : values)
        doc[key] = value;
    // A key that is not valid UTF-8 must not make the save throw (it runs from a destructor too);
    // it is written with replacement characters instead.
    return doc.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
}

}  // namespace engine
