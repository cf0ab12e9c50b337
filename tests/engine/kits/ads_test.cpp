/*
 * Exercises the Ads service, directly and through the AdManager component, on a KitStage: starting
 * with and without network, consent, showing banners and interstitials, and the turn of unit ids.
 * Tests call the service, then step the stage, because loads answer in a later frame and both
 * retries and self-closing run on real time. Results are read from the recorded requests,
 * counters, log and analytics lines. Each test, and each consent case, builds its own KitStage, so
 * counts start from zero.
 */
#include <gmock/gmock.h>

#include <optional>

#include "engine/kits/ad_manager.h"
#include "engine/kits/ads.h"
#include "kit_stage.h"

namespace {

using engine::AdKind;
using engine::Ads;
using engine::NetworkReachability;
using firebell_test::KitStage;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

// The three interstitial ids are one comma-separated setting. Tests that keep the default "0"
// close a shown interstitial themselves; "2" is for the test that waits for it to close on its
// own.
KitStage::Overrides units(std::string interstitialSeconds = "0") {
    return {{"ads.bannerUnitId", "b1"},
            {"ads.interstitialUnitIds", "i1, i2, i3"},
            {"ads.interstitialSeconds", std::move(interstitialSeconds)}};
}

// Keeps the order of the requests but leaves out banners, so the turn of the ids can be checked
// wherever the banner request falls.
std::vector<std::string> interstitialIds(const Ads& ads) {
    std::vector<std::string> out;
    for (const auto& r : ads.requests())
        if (r.kind == AdKind::Interstitial) out.push_back(r.unitId);
    return out;
}

TEST(Ads, WithoutNetworkRetriesEveryFiveRealSecondsEvenWhileFrozen) {
    KitStage kits(units());
    auto& ads = kits.kit<Ads>();
    // With game time frozen, further attempts can come only from a real-time wait.
    kits.runtime().setTimeScale(0);
    kits.runtime().device().reachability = NetworkReachability::NotReachable;

    ads.initialize();
    ads.initialize();  // asking again while it waits changes nothing
    EXPECT_EQ(ads.initializationAttempts(), 1);
    EXPECT_FALSE(ads.initialized());
    // 4.9 s is just short of the first retry at 5 s, and 0.2 s more passes it. The next two waits
    // end at 10.1 s and 15.1 s, each past one more retry, which makes four attempts in all.
    kits.stage.advance(4.9);
    EXPECT_EQ(ads.initializationAttempts(), 1);
    kits.stage.advance(0.2);
    EXPECT_EQ(ads.initializationAttempts(), 2);
    kits.stage.advance(5.0);
    EXPECT_EQ(ads.initializationAttempts(), 3);
    EXPECT_TRUE(ads.requests().empty());

    kits.runtime().device().reachability = NetworkReachability::ReachableViaCarrierDataNetwork;
    kits.stage.advance(5.0);
    EXPECT_TRUE(ads.initialized());
    EXPECT_EQ(ads.initializationAttempts(), 4);
    EXPECT_EQ(kits.runtime().time().time, 0.0);  // game time never moved
    // Three attempts failed, yet the log holds a single line: the lack of network is reported
    // once, not at each retry.
    EXPECT_THAT(kits.stage.log(), ElementsAre(HasSubstr("no network")));

    ads.initialize();
    EXPECT_EQ(ads.initializationAttempts(), 4);
}

TEST(Ads, ConsentDecidesWhatTheNetworksAreToldAndWhatRequestsCarry) {
    // An empty consentSet means the preference was never stored. An empty consent means mediation
    // was told nothing, which differs from being told no; nonPersonalised says whether requests
    // must carry "npa".
    struct Case {
        std::optional<int> consentSet;
        std::optional<bool> consent;
        bool nonPersonalised;
    };
    // Only 1 counts as consent. A missing answer tells mediation nothing, but its requests are
    // still non-personalised, as they are for a refusal.
    const Case cases[] = {
        {std::nullopt, std::nullopt, true},
        {1, true, false},
        {0, false, true},
        {2, false, true},  // the menu reads 2 as consent, the ad networks do not
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.consentSet ? std::to_string(*c.consentSet) : "missing");
        KitStage kits(units());
        if (c.consentSet) kits.prefs().setInt("ConsentSet", *c.consentSet);
        auto& ads = kits.kit<Ads>();
        ads.initialize();
        EXPECT_EQ(ads.mediationConsent(), c.consent);
        ASSERT_EQ(ads.requests().size(), 2u);  // the first interstitial and the banner
        for (const auto& r : ads.requests()) {
            EXPECT_THAT(r.keywords, ElementsAre("game"));
            EXPECT_EQ(r.extras.contains("npa"), c.nonPersonalised);
            if (c.nonPersonalised) {
                EXPECT_EQ(r.extras.at("npa"), "1");
            }
        }
    }
}

TEST(Ads, EverythingWaitsForInitialisation) {
    KitStage kits(units());
    auto& ads = kits.kit<Ads>();
    ads.showBanner();
    ads.showInterstitial();
    kits.stage.frames(2);
    EXPECT_FALSE(ads.bannerVisible());
    EXPECT_EQ(ads.interstitialsShown(), 0);
    EXPECT_TRUE(ads.requests().empty());

    ads.initialize();
    ads.showBanner();
    EXPECT_FALSE(ads.bannerVisible());  // its load answers in a later frame
    kits.stage.frames(1);
    EXPECT_TRUE(ads.bannerVisible());
    ads.hideBanner();
    EXPECT_FALSE(ads.bannerVisible());
}

TEST(Ads, InterstitialUnitIdsAreUsedInTurn) {
    KitStage kits(units());
    auto& ads = kits.kit<Ads>();
    ads.initialize();
    for (int i = 0; i < 3; ++i) {
        // The frame lets the pending load answer; without it there would be nothing to show.
        kits.stage.frames(1);
        ASSERT_TRUE(ads.interstitialLoaded());
        ads.showInterstitial();
        EXPECT_TRUE(ads.interstitialShowing());
        ads.closeInterstitial();
    }
    // Three shows make four requests: one from initialize and one more for each round, the last
    // wrapping round to "i1".
    EXPECT_THAT(interstitialIds(ads), ElementsAre("i1", "i2", "i3", "i1"));
    EXPECT_EQ(ads.interstitialsShown(), 3);
}

TEST(Ads, FailedLoadsMoveOnAndAMissIsReported) {
    KitStage kits(units());
    auto& ads = kits.kit<Ads>();
    // Set before initialize so that the very first load fails too. Each of the three frames then
    // answers one load with a failure and the next id is asked for, giving i1, i2, i3 and i1
    // again.
    ads.setFill(false);
    ads.initialize();
    kits.stage.frames(3);
    EXPECT_THAT(interstitialIds(ads), ElementsAre("i1", "i2", "i3", "i1"));
    EXPECT_FALSE(ads.interstitialLoaded());

    ads.showInterstitial();
    EXPECT_FALSE(ads.interstitialShowing());
    const auto lines = kits.analyticsLines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0]["event"], "ad_interstitial_missed");
}

TEST(Ads, HeadlessInterstitialClosesItselfInRealTimeOverAFrozenGame) {
    KitStage kits(units("2"));
    auto& ads = kits.kit<Ads>();
    ads.initialize();
    kits.stage.frames(1);
    ads.showInterstitial();
    kits.runtime().setTimeScale(0);  // game over freezes time right after asking
    // 1.9 s is still inside the two seconds and 2.1 s is past them. By then the next interstitial,
    // "i2", has been requested as well.
    kits.stage.advance(1.9);
    EXPECT_TRUE(ads.interstitialShowing());
    kits.stage.advance(0.2);
    EXPECT_FALSE(ads.interstitialShowing());
    EXPECT_THAT(interstitialIds(ads), ElementsAre("i1", "i2"));
}

TEST(Ads, SceneObjectConfiguresTheServiceAndStaysUnique) {
    KitStage kits(units());
    // Built inactive so its fields are set before it wakes, as a scene file does.
    auto& object = kits.stage.create("Ads");
    object.setActive(false);
    auto& first = object.addComponent<engine::AdManager>();
    first.interstitialUnitIds = {"scene-a", "scene-b"};
    object.setActive(true);
    // The Ref turns false when its object is destroyed, so the test can ask about the copy after
    // the frame that removes it.
    engine::Ref<engine::GameObject> copy(kits.stage.create("Ads copy"));
    copy->addComponent<engine::AdManager>();
    kits.stage.frames(1);

    EXPECT_FALSE(copy);
    EXPECT_EQ(kits.runtime().keptScene().roots().size(), 1u);
    first.initializeAds();
    EXPECT_TRUE(first.initialized());
    // The component's own ids win over the setting, which would have asked for "i1".
    EXPECT_THAT(interstitialIds(kits.kit<Ads>()), ElementsAre("scene-a"));
    EXPECT_EQ(kits.kit<Ads>().requests().back().unitId, "b1");  // empty banner id: the setting
}

}  // namespace
