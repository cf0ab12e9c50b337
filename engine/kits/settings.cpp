/*
 * Reads a flat JSON object into text values and answers look-ups by key. A load builds a fresh map
 * and moves it into the file layer only after every entry has converted; a failed load empties
 * that layer, so look-ups fall through to the built-in table. Overrides live in a map of their own
 * and survive every load. Lists and numbers are parsed from the stored text at each call, so a
 * value of the wrong form shows up there and not at load time.
 */
#include "engine/kits/settings.h"

#include <charconv>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

namespace engine {

namespace {

// The result is a view into the text behind `s` and must not outlive it. Text of blanks alone
// gives an empty view.
std::string_view trim(std::string_view s) {
    const auto first = s.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos) return {};
    const auto last = s.find_last_not_of(" \t\r\n");
    return s.substr(first, last - first + 1);
}

// Where a parse failed, as line and column: the parser's own message quotes the text it
// choked on, which may be part of a value we must not log.
std::string position(std::string_view text, size_t byte) {
    size_t line = 1, column = 1;
    for (size_t i = 0; i + 1 < byte && i < text.size(); ++i) {
        if (text[i] == '\n') {
            ++line;
            column = 1;
        } else {
            ++column;
        }
    }
    return "line " + std::to_string(line) + ", column " + std::to_string(column);
}

// One value of the flat object as text; false when it is not a kind a setting can hold.
bool asText(const nlohmann::json& v, std::string& out) {
    if (v.is_string()) return out = v.get<std::string>(), true;
    if (v.is_boolean()) return out = v.get<bool>() ? "true" : "false", true;
    if (v.is_number()) return out = v.dump(), true;
    if (v.is_array()) {
        // A list is flattened to the comma-separated form that list() splits again: ["a", "b"]
        // becomes "a,b". Returning false halfway leaves a partial `out`, which loadText throws
        // away.
        out.clear();
        for (const auto& item : v) {
            if (!item.is_string()) return false;
            if (!out.empty()) out += ',';
            out += item.get<std::string>();
        }
        return true;
    }
    return false;
}

}  // namespace

Settings::Settings() = default;

// The table is built on the first call and shared by every Settings object, so the reference stays
// valid while the program runs. Network reachability has no entry here, which is why knows() has
// to name it.
const SettingValues& Settings::builtIn() {
    // Test identifiers throughout: a build without its settings file must never serve real ads.
    static const SettingValues values = {
        {std::string(setting::kApplicationId), "com.firebell.game"},
        {std::string(setting::kBannerUnitId), "test-banner"},
        {std::string(setting::kInterstitialUnitIds), "test-interstitial"},
        {std::string(setting::kInterstitialSeconds), "5"},
        {std::string(setting::kCrossPromotionUrl), "https://promo.firebell.example/apps.json"},
        {std::string(setting::kPrivacyPolicyUrl), "https://firebell.example/privacy-policy.html"},
        {std::string(setting::kStoreProductPageBase),
         "https://store.firebell.example/apps/details?id="},
        {std::string(setting::kAnalyticsFile), "analytics.jsonl"},
        {std::string(setting::kRatingMinLaunches), "3"},
        {std::string(setting::kRatingMinCustomEvents), "5"},
        {std::string(setting::kRatingMinPlayMinutes), "10"},
        {std::string(setting::kRatingMinDaysSinceFirstOpen), "1"},
        {std::string(setting::kRatingMinStarsForStore), "4"},
    };
    return values;
}

bool Settings::loadFile(const std::filesystem::path& file, Log& log) {
    // Binary mode keeps line endings untranslated, so the byte offsets in a parse error match the
    // file on disk.
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        // Values from an earlier successful load must not linger after a failed one.
        file_.clear();
        log.write("Settings: cannot read " + file.string() + "; using the built-in settings");
        return false;
    }
    std::stringstream text;
    text << in.rdbuf();
    return loadText(text.str(), file.string(), log);
}

bool Settings::loadText(std::string_view text, std::string_view source, Log& log) {
    const std::string name(source);
    // Returns false itself, so each failure can leave loadText with a single `return refuse(...)`.
    auto refuse = [&](const std::string& why) {
        file_.clear();
        log.write("Settings: " + name + " " + why + "; using the built-in settings");
        return false;
    };
    nlohmann::json doc;
    try {
        doc = nlohmann::json::parse(text);
    } catch (const nlohmann::json::parse_error& e) {
        return refuse("is not valid JSON (at " + position(text, e.byte) + ")");
    } catch (const nlohmann::json::exception&) {
        // A number past what a double holds; the parser's message would quote it.
        return refuse("is not valid JSON (a number out of range)");
    }
    if (!doc.is_object()) return refuse("must hold one flat JSON object");
    // Collected aside: one unusable entry, such as a null or a nested object, refuses the whole
    // file, and a half-filled map never reaches the look-ups.
    SettingValues values;
    for (auto it = doc.begin(); it != doc.end(); ++it) {
        std::string value;
        if (!asText(it.value(), value))
            return refuse("has \"" + it.key() +
                          "\" that is not text, a number, true/false or a list of texts");
        values[it.key()] = std::move(value);
    }
    file_ = std::move(values);
    return true;
}

void Settings::override(std::string key, std::string value) {
    overrides_[std::move(key)] = std::move(value);
}

bool Settings::overrideFromArgument(std::string_view argument, std::string& error) {
    // Splits at the first '=', so the value may contain more of them: "a.url=x?id=3" gives the key
    // "a.url" and the value "x?id=3". Only the key is trimmed; the value is kept as typed and may
    // be empty.
    const auto eq = argument.find('=');
    const std::string_view key =
        eq == std::string_view::npos ? argument : trim(argument.substr(0, eq));
    if (eq == std::string_view::npos || key.empty()) {
        error = "--setting wants KEY=VALUE, got \"" + std::string(key) + "\"";
        return false;
    }
    override(std::string(key), std::string(argument.substr(eq + 1)));
    return true;
}

bool Settings::has(std::string_view key) const {
    return overrides_.contains(key) || file_.contains(key) || builtIn().contains(key);
}

bool Settings::knows(std::string_view key) const {
    return has(key) || key == setting::kNetworkReachability;
}

std::string Settings::get(std::string_view key, std::string_view fallback) const {
    // The order of this array is the precedence. A key present with empty text still wins, so an
    // empty override hides the lower layers and `fallback` is not used.
    for (const SettingValues* layer : {&overrides_, &file_, &builtIn()}) {
        auto it = layer->find(key);
        if (it != layer->end()) return it->second;
    }
    return std::string(fallback);
}

std::vector<std::string> Settings::list(std::string_view key) const {
    std::vector<std::string> out;
    // This copy must live as long as the loop, because `rest` and `item` are views into it.
    const std::string text = get(key);
    std::string_view rest = text;
    while (!rest.empty()) {
        const auto comma = rest.find(',');
        // Without a further comma the count is npos and substr takes all that is left. " a, ,b"
        // yields "a" and "b"; the blank item trims to nothing and is dropped.
        const std::string_view item = trim(rest.substr(0, comma));
        if (!item.empty()) out.emplace_back(item);
        if (comma == std::string_view::npos) break;
        rest.remove_prefix(comma + 1);
    }
    return out;
}

double Settings::number(std::string_view key, double fallback) const {
    const std::string text = get(key);
    const std::string_view t = trim(text);
    double value = 0;
    auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), value);
    // The whole trimmed text has to be consumed: "5" gives 5, while "5s", "true" and empty text
    // give the fallback. from_chars ignores the locale, so the decimal sign is always a point.
    if (ec != std::errc() || end != t.data() + t.size() || t.empty()) return fallback;
    return value;
}

std::string storePageUrl(const Settings& settings, std::string_view applicationId) {
    return settings.get(setting::kStoreProductPageBase) + std::string(applicationId);
}

}  // namespace engine
