/*
 * Turns the keys of one JSON asset entry into C++ values, with the defaults being whatever the
 * caller already has in `out`. The functions share one convention, a bool result plus an error
 * text written only on failure, so calls joined with && stop at the first fault and keep its
 * message. An absent key counts as success, so a mandatory key needs a require call as well.
 * Colours, vectors and rectangles share one array check, and limits on single numbers are separate
 * calls made after reading.
 */
#include "engine/media/asset_entry.h"

#include <cmath>
#include <cstdio>

namespace engine::entry {

namespace {

// Replaces any earlier message, and lets a check report and return in one statement.
bool fail(std::string& error, std::string message) {
    error = std::move(message);
    return false;
}

std::string quoted(const char* key) {
    return std::string("\"") + key + "\"";
}

// Reads an array of exactly `min`..`max` numbers into `out`.
bool numbers(const nlohmann::json& v, const char* key, size_t min, size_t max, float* out,
             const char* shape, std::string& error) {
    // `out` needs room for `max` floats. Elements past the array's size keep the caller's preset,
    // which is how color gets its default alpha.
    if (!v.is_array() || v.size() < min || v.size() > max)
        return fail(error, quoted(key) + " must be " + shape);
    // A bad element can leave `out` partly written: [1, "x"] stores the 1 and then fails. Callers
    // therefore pass a local array and copy it only on success.
    for (size_t i = 0; i < v.size(); ++i) {
        if (!v[i].is_number()) return fail(error, quoted(key) + " must be " + shape);
        out[i] = v[i].get<float>();
    }
    return true;
}

}  // namespace

bool checkKeys(const nlohmann::json& entry, std::initializer_list<const char*> allowed,
               std::string& error) {
    // find and contains come up empty on a non-object, so the readers would take one for an entry
    // with every key absent; this check is what refuses it.
    if (!entry.is_object()) return fail(error, "the entry must be a JSON object");
    for (const auto& [key, _] : entry.items()) {
        if (key == "type") continue;
        bool known = false;
        for (const char* a : allowed)
            known = known || key == a;
        if (!known) return fail(error, "unknown key \"" + key + "\"");
    }
    return true;
}

bool require(const nlohmann::json& entry, const char* key, std::string& error) {
    // Tests presence only: a key holding null passes here and is refused by the reader for its
    // type.
    if (entry.contains(key)) return true;
    return fail(error, "missing " + quoted(key));
}

bool number(const nlohmann::json& entry, const char* key, float& out, std::string& error) {
    auto it = entry.find(key);
    if (it == entry.end()) return true;
    // The type test has to come first, because get<double> throws on a value such as a string.
    if (!it->is_number() || !std::isfinite(it->get<double>()))
        return fail(error, quoted(key) + " must be a number");
    out = it->get<float>();
    return true;
}

bool integer(const nlohmann::json& entry, const char* key, int& out, std::string& error) {
    auto it = entry.find(key);
    if (it == entry.end()) return true;
    if (!it->is_number()) return fail(error, quoted(key) + " must be a whole number");
    const double d = it->get<double>();
    // Going through double accepts 3.0 as 3 and refuses 3.5. The size limit keeps the cast below
    // defined, since converting a double outside the range of int is undefined behaviour; it also
    // refuses -2147483648.
    if (d != std::floor(d) || std::fabs(d) > 2147483647.0)
        return fail(error, quoted(key) + " must be a whole number");
    out = static_cast<int>(d);
    return true;
}

bool flag(const nlohmann::json& entry, const char* key, bool& out, std::string& error) {
    auto it = entry.find(key);
    if (it == entry.end()) return true;
    // Nothing is converted: 0, 1 and "true" are all refused.
    if (!it->is_boolean()) return fail(error, quoted(key) + " must be true or false");
    out = it->get<bool>();
    return true;
}

bool text(const nlohmann::json& entry, const char* key, std::string& out, std::string& error) {
    auto it = entry.find(key);
    if (it == entry.end()) return true;
    if (!it->is_string()) return fail(error, quoted(key) + " must be a string");
    out = it->get<std::string>();
    return true;
}

bool color(const nlohmann::json& entry, const char* key, Color& out, std::string& error) {
    auto it = entry.find(key);
    if (it == entry.end()) return true;
    // Alpha starts at 1, so [1, 0.5, 0] gives an opaque {1, 0.5, 0, 1}. The preset also passes the
    // range check below.
    float c[4] = {0, 0, 0, 1};
    if (!numbers(*it, key, 3, 4, c, "[r, g, b] or [r, g, b, a]", error)) return false;
    for (float v : c)
        if (!inRange(v, 0, 1, key, error)) return false;
    out = {c[0], c[1], c[2], c[3]};
    return true;
}

bool vector2(const nlohmann::json& entry, const char* key, Vector2& out, std::string& error) {
    auto it = entry.find(key);
    if (it == entry.end()) return true;
    float v[2] = {0, 0};
    if (!numbers(*it, key, 2, 2, v, "[x, y]", error)) return false;
    out = {v[0], v[1]};
    return true;
}

bool vector3(const nlohmann::json& entry, const char* key, Vector3& out, std::string& error) {
    auto it = entry.find(key);
    if (it == entry.end()) return true;
    float v[3] = {0, 0, 0};
    if (!numbers(*it, key, 3, 3, v, "[x, y, z]", error)) return false;
    out = {v[0], v[1], v[2]};
    return true;
}

bool rect(const nlohmann::json& entry, const char* key, Rect& out, std::string& error) {
    auto it = entry.find(key);
    if (it == entry.end()) return true;
    float v[4] = {0, 0, 0, 0};
    if (!numbers(*it, key, 4, 4, v, "[x, y, width, height]", error)) return false;
    // Width and height may be 0, and x and y may be negative.
    if (v[2] < 0 || v[3] < 0) return fail(error, quoted(key) + " must not have a negative size");
    out = {v[0], v[1], v[2], v[3]};
    return true;
}

bool names(const nlohmann::json& entry, const char* key, std::vector<std::string>& out,
           std::string& error) {
    auto it = entry.find(key);
    if (it == entry.end()) return true;
    if (!it->is_array()) return fail(error, quoted(key) + " must be an array of names");
    // Collected aside so that a bad element leaves `out` untouched. On success the list replaces
    // the old content, so an empty array clears it.
    std::vector<std::string> list;
    for (const auto& v : *it) {
        if (!v.is_string()) return fail(error, quoted(key) + " must be an array of names");
        list.push_back(v.get<std::string>());
    }
    out = std::move(list);
    return true;
}

bool vector2Table(const nlohmann::json& entry, const char* key,
                  std::vector<std::pair<std::string, Vector2>>& out, std::string& error) {
    auto it = entry.find(key);
    if (it == entry.end()) return true;
    if (!it->is_object()) return fail(error, quoted(key) + " must map names to [x, y]");
    for (const auto& [name, value] : it->items()) {
        float v[2] = {0, 0};
        // Makes the message point at the pair: key "offsets" with name "_MainTex" is reported as
        // "offsets._MainTex".
        const std::string inner = std::string(key) + "." + name;
        if (!numbers(value, inner.c_str(), 2, 2, v, "[x, y]", error)) return false;
        // Adds to what `out` already holds, unlike names, and pairs read before a faulty one stay
        // in it.
        out.emplace_back(name, Vector2(v[0], v[1]));
    }
    return true;
}

bool inRange(float value, float lo, float hi, const char* key, std::string& error) {
    // Both bounds are included. A NaN fails both comparisons and is refused.
    if (value >= lo && value <= hi) return true;
    // Only the two numbers go through the fixed buffer; the key, whose length is not bounded, is
    // joined as a string.
    char buf[96];
    std::snprintf(buf, sizeof buf, " must lie in %g..%g", lo, hi);
    return fail(error, quoted(key) + buf);
}

}  // namespace engine::entry

namespace engine::entry {

bool atLeast(float value, float lo, const char* key, std::string& error) {
    if (value >= lo) return true;
    char buf[64];
    std::snprintf(buf, sizeof buf, " must be %g or more", lo);
    error = std::string("\"") + key + "\"" + buf;
    return false;
}

}  // namespace engine::entry
