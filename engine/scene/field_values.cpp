/*
 * Converts one JSON value into a typed field value, checking its type and range before any cast. A
 * reader that fails returns an empty optional and fills the error text; on success it leaves that
 * text alone. readPlain picks the reader by field kind and wraps its result in a Value. Vector and
 * colour parts go through readFloat and enumeration numbers through readInt, so they share the
 * same limits and messages.
 */
#include "engine/scene/field_values.h"

#include <cfloat>
#include <climits>
#include <cmath>

namespace engine::scene_file {

namespace {
// Counted in bytes of the printed JSON, quotes included; longer text is cut here and gets "...".
constexpr size_t kShownChars = 40;

std::string got(std::string expected, const nlohmann::json& v) {
    return "expected " + std::move(expected) + ", got " + shown(v);
}
}  // namespace

std::string shown(const nlohmann::json& v) {
    // By default dump throws on invalid UTF-8. Replacing the bad bytes lets a message be made for
    // any string.
    std::string text = v.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    if (text.size() > kShownChars) text = text.substr(0, kShownChars) + "...";
    return text;
}

std::optional<bool> readBool(const nlohmann::json& v, std::string& error) {
    if (v.is_boolean()) return v.get<bool>();
    error = got("true or false", v);
    return std::nullopt;
}

std::optional<int> readInt(const nlohmann::json& v, std::string& error) {
    // The unsigned test must come first, because is_number_integer is also true for unsigned
    // values. Read as signed, 18446744073709551615 would become -1 and pass the range check. A
    // number that fails its range falls through to the message at the end.
    if (v.is_number_unsigned()) {
        const auto u = v.get<std::uint64_t>();
        if (u <= static_cast<std::uint64_t>(INT_MAX)) return static_cast<int>(u);
    } else if (v.is_number_integer()) {
        const auto i = v.get<std::int64_t>();
        if (i >= INT_MIN && i <= INT_MAX) return static_cast<int>(i);
    } else if (v.is_number_float()) {
        const double d = v.get<double>();
        // 2.0 equals its floor and passes; 2.5 does not. NaN differs from itself, so it is refused
        // here too.
        if (d != std::floor(d)) {
            error = got("an integer", v);
            return std::nullopt;
        }
        // The range is checked on the double because casting one that does not fit an int is
        // undefined; 3e9 goes on to the range message.
        if (d >= INT_MIN && d <= INT_MAX) return static_cast<int>(d);
    } else {
        error = got("an integer", v);
        return std::nullopt;
    }
    error = shown(v) + " is outside the integer range";
    return std::nullopt;
}

std::optional<float> readFloat(const nlohmann::json& v, std::string& error) {
    if (!v.is_number()) {
        error = got("a number", v);
        return std::nullopt;
    }
    // Read as a double so that 1e39 can be refused before narrowing. Values in range round to the
    // nearest representable float, as with 0.1.
    const double d = v.get<double>();
    if (std::fabs(d) > FLT_MAX) {
        error = shown(v) + " is outside the float range";
        return std::nullopt;
    }
    return static_cast<float>(d);
}

std::optional<std::string> readString(const nlohmann::json& v, std::string& error) {
    if (v.is_string()) return v.get<std::string>();
    error = got("a string", v);
    return std::nullopt;
}

std::optional<Vector3> readVector(const nlohmann::json& v, bool allowTwo, std::string& error) {
    // The array test matters because size() of an object counts its keys, so one with three keys
    // would otherwise pass.
    const bool sized = v.is_array() && (v.size() == 3 || (allowTwo && v.size() == 2));
    if (!sized) {
        error = got(allowTwo ? "[x, y, z] or [x, y]" : "[x, y, z]", v);
        return std::nullopt;
    }
    // Starting from zero is what gives [1, 2] a z of 0.
    Vector3 out(0);
    for (size_t i = 0; i < v.size(); ++i) {
        // The message quotes the failing element, not the whole array: [1, "a", 3] reports "a".
        auto c = readFloat(v[i], error);
        if (!c) return std::nullopt;
        out[static_cast<int>(i)] = *c;
    }
    return out;
}

std::optional<Color> readColor(const nlohmann::json& v, std::string& error) {
    if (!v.is_array() || (v.size() != 3 && v.size() != 4)) {
        error = got("[r, g, b] or [r, g, b, a]", v);
        return std::nullopt;
    }
    // Only the parts present are overwritten, so [1, 0.5, 0] keeps the alpha of 1.
    float parts[4] = {0, 0, 0, 1};
    for (size_t i = 0; i < v.size(); ++i) {
        auto c = readFloat(v[i], error);
        if (!c) return std::nullopt;
        // Both ends are allowed. Other values are refused, not clamped.
        if (*c < 0 || *c > 1) {
            error = "colour value " + shown(v[i]) + " is outside 0..1";
            return std::nullopt;
        }
        parts[i] = *c;
    }
    return Color{parts[0], parts[1], parts[2], parts[3]};
}

std::optional<int> readEnum(const FieldInfo& field, const nlohmann::json& v, std::string& error) {
    if (v.is_string()) {
        const auto name = v.get<std::string>();
        // Names must match exactly, including case; the first match wins if a name is listed
        // twice.
        for (const auto& [n, value] : field.enumNames)
            if (n == name) return value;
        // Without this case the message below would end in an empty list of names.
        if (field.enumNames.empty()) {
            error = got("a number (this enumeration has no names)", v);
            return std::nullopt;
        }
        std::string names;
        for (const auto& [n, value] : field.enumNames)
            names += (names.empty() ? "" : ", ") + n;
        error = "unknown name " + shown(v) + " (one of " + names + ")";
        return std::nullopt;
    }
    // A number only has to fit an int; it is not compared with the listed values.
    if (v.is_number()) return readInt(v, error);
    error = got("a name or a number", v);
    return std::nullopt;
}

std::optional<Value> readPlain(const FieldInfo& field, const nlohmann::json& v,
                               std::string& error) {
    // Generic because each reader returns a different optional type. An empty result passes
    // through with the error its reader already wrote.
    auto wrap = [](auto opt) -> std::optional<Value> {
        if (!opt) return std::nullopt;
        return Value(std::move(*opt));
    };
    switch (field.kind) {
        case FieldKind::Bool:
            return wrap(readBool(v, error));
        case FieldKind::Int:
            return wrap(readInt(v, error));
        case FieldKind::Float:
            return wrap(readFloat(v, error));
        case FieldKind::String:
            return wrap(readString(v, error));
        case FieldKind::Vector:
            return wrap(readVector(v, true, error));
        case FieldKind::Color:
            return wrap(readColor(v, error));
        case FieldKind::Enum:
            return wrap(readEnum(field, v, error));
        // These kinds have no plain form and leave the switch for the error below.
        case FieldKind::Object:
        case FieldKind::Component:
        case FieldKind::Asset:
            break;
    }
    error = std::string("a ") + toString(field.kind) + " field is not a plain value";
    return std::nullopt;
}

}  // namespace engine::scene_file
