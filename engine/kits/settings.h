#pragma once
// Settings: text values by key (ad unit ids, endpoints, the store page, the application id) read
// from content/settings.json. Three layers answer a look-up, the first that has the key wins:
// overrides (tests, the program's --setting), the file, the built-in values.
//
// Values are never written to the log: some of them (ad unit ids, endpoint keys) are not ours to
// publish, so every message names the key or the file only.
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/runtime.h"

namespace engine {

using SettingValues = std::map<std::string, std::string, std::less<>>;

/// The keys the kits read; the game may add keys of its own.
namespace setting {
inline constexpr std::string_view kApplicationId = "app.identifier";
inline constexpr std::string_view kNetworkReachability = "network.reachability";
inline constexpr std::string_view kBannerUnitId = "ads.bannerUnitId";
inline constexpr std::string_view kInterstitialUnitIds = "ads.interstitialUnitIds";
/// Real seconds a shown interstitial stays up without a front end to close it; 0 = until closed.
inline constexpr std::string_view kInterstitialSeconds = "ads.interstitialSeconds";
inline constexpr std::string_view kCrossPromotionUrl = "crossPromotion.listUrl";
inline constexpr std::string_view kPrivacyPolicyUrl = "privacy.policyUrl";
inline constexpr std::string_view kStoreProductPageBase = "store.productPageBase";
inline constexpr std::string_view kAnalyticsFile = "analytics.file";
inline constexpr std::string_view kRatingMinLaunches = "rating.minLaunches";
inline constexpr std::string_view kRatingMinCustomEvents = "rating.minCustomEvents";
inline constexpr std::string_view kRatingMinPlayMinutes = "rating.minPlayMinutes";
inline constexpr std::string_view kRatingMinDaysSinceFirstOpen = "rating.minDaysSinceFirstOpen";
inline constexpr std::string_view kRatingMinStarsForStore = "rating.minStarsForStore";
}  // namespace setting

class Settings : public Service {
  public:
    /// Starts with the built-in values only.
    Settings();

    /// The values used when there is no file or the file is unusable.
    static const SettingValues& builtIn();

    /// Replaces the file layer with a flat JSON object read from `file`. A missing or malformed
    /// file writes one line to `log`, empties the file layer and returns false.
    bool loadFile(const std::filesystem::path& file, Log& log);
    /// The same from text; `source` names it in messages.
    bool loadText(std::string_view text, std::string_view source, Log& log);

    /// Sets a value that wins over the file and the built-in values.
    void override(std::string key, std::string value);
    /// Takes "KEY=VALUE" as given to --setting; false with `error` set when it has no key or '='.
    bool overrideFromArgument(std::string_view argument, std::string& error);

    bool has(std::string_view key) const;
    /// Whether anything is known to read `key`: a layer has it, or it is one the kits read
    /// without a built-in value (network reachability stays as the device has it unless set).
    bool knows(std::string_view key) const;
    /// The value, or `fallback` when no layer has the key.
    std::string get(std::string_view key, std::string_view fallback = {}) const;
    /// A list value: comma-separated text (a JSON array in the file), items trimmed, empty dropped.
    std::vector<std::string> list(std::string_view key) const;
    /// A number, or `fallback` when missing or not a number.
    double number(std::string_view key, double fallback) const;

  private:
    SettingValues file_;
    SettingValues overrides_;
};

/// The store page of an application: the "store.productPageBase" setting followed by its id.
std::string storePageUrl(const Settings& settings, std::string_view applicationId);

}  // namespace engine
