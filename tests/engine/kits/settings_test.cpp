/*
 * Checks how settings resolve when several sources name the same key: built-in values, a loaded
 * JSON text or file, and KEY=VALUE overrides. Most tests load into a fresh Settings with its own
 * Log, then read keys back through get, list and number. A successful load adds nothing to the
 * log, while a failed one adds a single line and leaves the built-in values in force. The last
 * test builds whole stages to show settings reaching the runtime's device.
 */
#include <gmock/gmock.h>

#include "engine/kits/settings.h"
#include "kit_stage.h"

namespace {

using engine::Settings;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::Not;
namespace setting = engine::setting;

TEST(Settings, FileWinsOverBuiltInAndOverridesWinOverBoth) {
    engine::Log log;
    Settings s;
    // List entries are trimmed and blank ones dropped, so the three ids read back as "one" and
    // "two". The bare JSON true is read back as the text "true".
    ASSERT_TRUE(s.loadText(R"({
        "ads.bannerUnitId": "file-banner",
        "ads.interstitialUnitIds": ["one", " two ", ""],
        "rating.minLaunches": 7,
        "feature.on": true
    })",
                           "test.json", log));
    EXPECT_TRUE(log.lines().empty());
    EXPECT_EQ(s.get(setting::kBannerUnitId), "file-banner");
    EXPECT_THAT(s.list(setting::kInterstitialUnitIds), ElementsAre("one", "two"));
    EXPECT_EQ(s.number(setting::kRatingMinLaunches, 0), 7);
    EXPECT_EQ(s.get("feature.on"), "true");
    EXPECT_EQ(s.get(setting::kPrivacyPolicyUrl), Settings::builtIn().at("privacy.policyUrl"));
    EXPECT_EQ(s.get("no.such.key", "fallback"), "fallback");

    // Overrides are kept apart from file values, so the successful load that follows changes
    // nothing for this key.
    s.override(std::string(setting::kBannerUnitId), "cli-banner");
    // A later file does not undo what the command line said.
    ASSERT_TRUE(s.loadText(R"({"ads.bannerUnitId": "other"})", "again.json", log));
    EXPECT_EQ(s.get(setting::kBannerUnitId), "cli-banner");
}

TEST(Settings, MalformedFileGivesOneMessageAndTheBuiltInValues) {
    struct Case {
        const char* why;
        const char* text;
    };
    // Each text carries the marker "sekrit", so a message that quoted any of the file's contents
    // would be noticed below.
    const Case cases[] = {
        {"cut short", R"({"ads.bannerUnitId": "sekrit-unit)"},
        {"not an object", R"(["sekrit-unit"])"},
        {"nested object", R"({"ads": {"bannerUnitId": "sekrit-unit"}})"},
        {"null value", R"({"ads.bannerUnitId": null, "x": "sekrit-unit"})"},
        {"list of numbers", R"({"ads.interstitialUnitIds": [1, 2], "x": "sekrit-unit"})"},
        // The parser throws a range error, not a parse error, for a number no double holds.
        {"number past a double", R"({"x": "sekrit-unit", "ads.interstitialSeconds": 9E999})"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        engine::Log log;
        Settings s;
        // A good load comes first to show that a failed one also discards earlier file values: the
        // banner id ends as the built-in one, not "earlier".
        ASSERT_TRUE(s.loadText(R"({"ads.bannerUnitId": "earlier"})", "good.json", log));
        EXPECT_FALSE(s.loadText(c.text, "bad.json", log));
        // This must be fatal, because the next checks index the first line.
        ASSERT_EQ(log.lines().size(), 1u);
        EXPECT_THAT(log.lines()[0], HasSubstr("bad.json"));
        EXPECT_THAT(log.lines()[0], Not(HasSubstr("sekrit")));
        EXPECT_EQ(s.get(setting::kBannerUnitId), Settings::builtIn().at("ads.bannerUnitId"));
    }
}

TEST(Settings, MissingFileGivesOneMessage) {
    engine::Log log;
    Settings s;
    EXPECT_FALSE(s.loadFile("/nonexistent/settings.json", log));
    EXPECT_THAT(log.lines(), ElementsAre(HasSubstr("/nonexistent/settings.json")));
    EXPECT_EQ(s.get(setting::kAnalyticsFile), "analytics.jsonl");
}

TEST(Settings, CommandLineArguments) {
    Settings s;
    std::string error;
    // The split is at the first equals sign, so the one inside the query string stays in the
    // value.
    EXPECT_TRUE(s.overrideFromArgument("store.productPageBase=https://x.example/?a=b", error));
    EXPECT_EQ(s.get(setting::kStoreProductPageBase), "https://x.example/?a=b");
    // An empty value is a real override: the key reads as "" and does not fall back to the
    // built-in id.
    EXPECT_TRUE(s.overrideFromArgument("ads.bannerUnitId=", error));
    EXPECT_EQ(s.get(setting::kBannerUnitId), "");
    for (const char* bad : {"no-equals-sign", "=value"}) {
        SCOPED_TRACE(bad);
        // Clearing keeps the first case's message from satisfying the check for the second.
        error.clear();
        EXPECT_FALSE(s.overrideFromArgument(bad, error));
        EXPECT_THAT(error, HasSubstr("KEY=VALUE"));
    }
}

TEST(Settings, ShippedFileLoadsCleanly) {
    engine::Log log;
    Settings s;
    // The log line is only evaluated when the load fails, so a clean load with an empty log never
    // indexes it.
    ASSERT_TRUE(s.loadFile(FIREBELL_CONTENT_DIR "/settings.json", log)) << log.lines()[0];
    EXPECT_TRUE(log.lines().empty());
    EXPECT_GE(s.list(setting::kInterstitialUnitIds).size(), 2u);
    for (auto key :
         {setting::kBannerUnitId, setting::kCrossPromotionUrl, setting::kPrivacyPolicyUrl,
          setting::kStoreProductPageBase, setting::kApplicationId})
        EXPECT_FALSE(s.get(key).empty()) << key;
    EXPECT_EQ(engine::storePageUrl(s, "com.firebell.game"),
              s.get(setting::kStoreProductPageBase) + "com.firebell.game");
}

TEST(Settings, InstallAppliesDeviceSettings) {
    using Override = firebell_test::KitStage::Overrides::value_type;
    firebell_test::KitStage kits({Override{"app.identifier", "com.firebell.test"},
                                  Override{"network.reachability", "NotReachable"}});
    EXPECT_EQ(kits.runtime().device().applicationIdentifier, "com.firebell.test");
    EXPECT_EQ(kits.runtime().device().reachability, engine::NetworkReachability::NotReachable);

    firebell_test::KitStage odd({Override{"network.reachability", "sometimes"}});
    // An unknown word does not stop the stage from starting: it reads as the local network value
    // and leaves one line naming the key.
    EXPECT_EQ(odd.runtime().device().reachability,
              engine::NetworkReachability::ReachableViaLocalAreaNetwork);
    EXPECT_THAT(odd.stage.log(), ElementsAre(HasSubstr("network.reachability")));
}

}  // namespace
