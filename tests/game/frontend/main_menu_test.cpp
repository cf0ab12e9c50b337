/*
 * Drives the main menu through consent, intro, ads, the exit dialog and the way to the mode
 * screen, by calling MainMenuEffects or holding the Escape key. Saved values decide the path: with
 * nothing saved, the first frame opens the privacy panel, and ads and intro wait for acceptBtn;
 * with the values of laterRun the menu starts without the panel. Tests step the time with frames
 * and advance, so a delay is checked just before and just after it runs out.
 */
#include <gmock/gmock.h>

#include "engine/input/input.h"
#include "engine/kits/ads.h"
#include "engine/kits/settings.h"
#include "engine/media/audio.h"
#include "engine/media/audio_source.h"
#include "engine/tween/tweens.h"
#include "game/frontend/main_menu_effects.h"
#include "game/frontend/scale_btn_effect.h"
#include "game/state/progress_keys.h"
#include "tests/game/frontend/frontend_stage.h"

namespace {

using firebell::MainMenuEffects;
namespace keys = firebell::keys;
using ::testing::Contains;
using ::testing::HasSubstr;

// The buttons and the title start at zero width and height, so any growth seen later comes from
// the intro. The sound starts at 0.2, which lets a test see the menu raise it.
constexpr const char* kMenu = R"({ "objects": [
  { "name": "Menu", "components": [ { "type": "MainMenuEffects", "privacyBox": "Privacy" } ] },
  { "name": "Play", "scale": [0, 0, 1],
    "components": [ { "type": "ScaleBtnEffect", "enabled": false } ] },
  { "name": "logo", "scale": [0, 0, 1] },
  { "name": "RateUs", "scale": [0, 0, 1] },
  { "name": "MainBox", "scale": [0, 0, 0] },
  { "name": "Privacy", "active": false },
  { "name": "bgSound", "components": [ { "type": "AudioSource", "volume": 0.2 } ] }
] })";

constexpr const char* kPolicy = "https://firebell.example/privacy-policy.html";

class MainMenu : public ::testing::Test {
  protected:
    /// Enters the menu and runs its first frame.
    void enter() {
        // The address is set before the scene loads, so it is in place from the menu's first frame
        // on.
        stage.runtime().service<engine::Settings>()->override(
            std::string(engine::setting::kPrivacyPolicyUrl), kPolicy);
        ASSERT_TRUE(stage.load(kMenu));
        stage.frames(1);
    }
    MainMenuEffects& menu() { return *stage.at("Menu").getComponent<MainMenuEffects>(); }
    engine::Ads& ads() { return *stage.runtime().service<engine::Ads>(); }
    // Stores the same two values that acceptBtn leaves behind. It must run before enter, because
    // the menu acts on them when it starts.
    void laterRun() {
        stage.save(keys::privacy, 2);
        stage.save(keys::ConsentSet, 1);
    }
    const std::vector<std::string>& opened() { return stage.runtime().device().openedUrls; }

    firebell::testing::FrontendStage stage;
};

TEST_F(MainMenu, FirstRunAsksForConsentAndHoldsTheAdsAndTheBackKey) {
    enter();
    EXPECT_EQ(stage.saved(keys::privacy), 1);
    EXPECT_TRUE(stage.shown("Privacy"));
    EXPECT_TRUE(menu().IsPrivacyHidden);
    EXPECT_EQ(ads().initializationAttempts(), 0);

    stage.input().press("Escape");
    // Longer than both banner delays tested below, 0.5 s after consent and 1 s on a later run, so
    // a timer running behind the panel would show.
    stage.advance(1.5);
    EXPECT_FALSE(menu().btnPress) << "the back key waits for the panel";
    EXPECT_EQ(stage.scale("MainBox"), engine::Vector3(0, 0, 0));
    EXPECT_EQ(stage.scale("Play"), engine::Vector3(0, 0, 1)) << "no intro behind the panel";
    EXPECT_FALSE(ads().bannerVisible());
}

TEST_F(MainMenu, AcceptingStoresConsentStartsAdsAndTheIntro) {
    enter();
    menu().acceptBtn();
    EXPECT_EQ(stage.saved(keys::ConsentSet), 1);
    EXPECT_EQ(stage.saved(keys::privacy), 2);
    EXPECT_TRUE(ads().initialized());
    EXPECT_FALSE(stage.shown("Privacy"));
    EXPECT_FALSE(menu().IsPrivacyHidden);

    // The steps add up to 0.4 s and then 0.6 s, one on each side of the 0.5 s delay.
    stage.advance(0.4);
    EXPECT_FALSE(ads().bannerVisible());
    stage.advance(0.2);
    EXPECT_TRUE(ads().bannerVisible()) << "banner 0.5 s after consent";
    stage.advance(2.5);
    EXPECT_EQ(stage.scale("RateUs"), engine::Vector3(1, 1, 1)) << "the intro has played";
}

TEST_F(MainMenu, LaterRunStartsAdsAtOnceSkipsThePanelAndShowsTheBannerAfterOneSecond) {
    laterRun();
    enter();
    EXPECT_TRUE(ads().initialized());
    EXPECT_FALSE(stage.shown("Privacy"));
    EXPECT_FALSE(menu().IsPrivacyHidden);
    EXPECT_FLOAT_EQ(engine::Audio::of(stage.runtime()).volume, 1);
    EXPECT_FLOAT_EQ(stage.at("bgSound").getComponent<engine::AudioSource>()->volume(), 1);

    stage.advance(0.9);
    EXPECT_FALSE(ads().bannerVisible());
    stage.advance(0.15);
    EXPECT_TRUE(ads().bannerVisible());

    stage.advance(2);
    // Only a lower bound is possible for the play button: once the intro is over it pulses, and
    // its size depends on the moment.
    EXPECT_GE(stage.scale("Play").x, 1);
    EXPECT_EQ(stage.scale("RateUs"), engine::Vector3(1, 1, 1));
    const engine::Vector3 logo = stage.scale("logo");
    EXPECT_NEAR(logo.x, 0.8f, 1e-4);
    EXPECT_NEAR(stage.at("logo").transform().eulerAngles().z, 0, 1e-2) << "three whole turns";
    EXPECT_TRUE(stage.at("Play").getComponent<firebell::ScaleBtnEffect>()->enabled());
    EXPECT_TRUE(stage.runtime().service<engine::Tweens>()->isRunning(stage.at("Play"),
                                                                     engine::TweenKind::Scale))
        << "the play button pulses";
}

TEST_F(MainMenu, ConsentTwoCountsAsGivenToo) {
    stage.save(keys::privacy, 2);
    stage.save(keys::ConsentSet, 2);
    enter();
    EXPECT_TRUE(ads().initialized());
}

// The two ways to see the panel. With consent pending, visiting the site must leave it open;
// reopened later, the visit closes it.
struct VisitCase {
    const char* name;
    bool afterConsent;
    bool panelStays;
};

class VisitSite : public MainMenu, public ::testing::WithParamInterface<VisitCase> {};

TEST_P(VisitSite, OpensThePolicyAndClosesThePanelOnlyAfterConsent) {
    const VisitCase& c = GetParam();
    if (c.afterConsent) laterRun();
    enter();
    // After consent the panel does not open by itself, so rateUs is used to bring it up.
    if (c.afterConsent) menu().rateUs();
    ASSERT_TRUE(stage.shown("Privacy"));

    menu().visitSite();
    EXPECT_THAT(opened(), ::testing::ElementsAre(kPolicy));
    EXPECT_EQ(stage.shown("Privacy"), c.panelStays);
    EXPECT_EQ(menu().IsPrivacyHidden, c.panelStays);
    EXPECT_EQ(stage.saved(keys::privacy), c.afterConsent ? 2 : 1) << "consent is not implied";
    stage.advance(3);
    // The intro serves as a second sign: behind a panel that stays open, RateUs must still have
    // zero width after 3 s.
    EXPECT_EQ(stage.scale("RateUs").x, c.panelStays ? 0.0f : 1.0f) << "intro";
}

INSTANTIATE_TEST_SUITE_P(BothPrivacyStates, VisitSite,
                         ::testing::Values(VisitCase{"ConsentPending", false, true},
                                           VisitCase{"ReopenedAfterConsent", true, false}),
                         [](const auto& info) { return info.param.name; });

TEST_F(MainMenu, APolicyAddressThatIsNotHttpsIsNeverHandedToTheSystem) {
    enter();
    // Covers other schemes, a bare scheme without a host, and a proper https address spoiled by a
    // space. The setting is replaced after entering, so visitSite has to read it at each call.
    for (const char* url : {"file:///etc/passwd", "javascript:alert(1)", "https://", "",
                            "https://firebell.example/a b"}) {
        stage.runtime().service<engine::Settings>()->override(
            std::string(engine::setting::kPrivacyPolicyUrl), url);
        menu().visitSite();
    }
    EXPECT_TRUE(opened().empty());
    EXPECT_THAT(stage.log(), Contains(HasSubstr("privacy.policyUrl is not an https address")));
    EXPECT_TRUE(stage.shown("Privacy"));
}

TEST_F(MainMenu, ExitIsGuardedForAThirdOfASecondAndBlocksPlay) {
    laterRun();
    stage.useContent();
    enter();
    // Lets the intro finish first, so that its tweens do not mix with those of the dialog.
    stage.advance(3);
    menu().exit();
    EXPECT_TRUE(menu().btnPress);
    menu().playGame();
    stage.frames(1);
    EXPECT_NE(stage.sceneIndex(), 1) << "play is ignored while the dialog pops open";

    // Together with the frame above, the guard is still up after about 0.27 s and must be gone 0.1
    // s later, which brackets its 0.3 s.
    stage.advance(0.25);
    EXPECT_TRUE(menu().btnPress);
    stage.advance(0.1);
    EXPECT_FALSE(menu().btnPress);
    stage.advance(1.2);
    EXPECT_EQ(stage.scale("MainBox"), engine::Vector3(1, 1, 1));
    EXPECT_EQ(stage.scale("Play").x, 0);
    EXPECT_EQ(stage.scale("logo").x, 0);
}

TEST_F(MainMenu, HoldingTheBackKeyReopensTheDialogEveryThirdOfASecond) {
    laterRun();
    enter();
    stage.input().press("Escape");
    int opens = 0;
    bool was = false;
    for (int i = 0; i < 60; ++i) {
        stage.frames(1);
        // Counts only the change from clear to set, as btnPress stays set for many frames after
        // each opening.
        if (menu().btnPress && !was) ++opens;
        was = menu().btnPress;
    }
    // 0.3 s of guard, then the next frame's key check: at 0, 0.32, 0.63 and 0.95 s.
    EXPECT_EQ(opens, 4);
}

TEST_F(MainMenu, AnsweringNoBringsTheButtonsBackAtFullSizeThenPulses) {
    laterRun();
    enter();
    stage.advance(3);
    menu().exit();
    stage.advance(2);
    menu().nofunc();
    stage.advance(0.2);
    menu().nofunc();  // a second tap inside the guard must not restart the closing tweens
    // This ends 1.05 s after the first tap but only 0.85 s after the second, so the closing is
    // timed from the first.
    stage.advance(0.85);
    EXPECT_EQ(stage.scale("MainBox"), engine::Vector3(0, 0, 0));
    stage.advance(0.1);
    for (const char* name : {"logo", "RateUs"}) {
        EXPECT_FLOAT_EQ(stage.scale(name).x, 1) << name << " (the title not at its intro 0.8)";
        EXPECT_FLOAT_EQ(stage.scale(name).y, 1) << name;
    }
    EXPECT_GE(stage.scale("Play").x, 1);
    EXPECT_FALSE(menu().btnPress2);
    EXPECT_TRUE(stage.runtime().service<engine::Tweens>()->isRunning(stage.at("Play"),
                                                                     engine::TweenKind::Scale));
    stage.advance(0.25);
    // Standing at exactly 1 would mean a stopped pulse, hence the strict comparison.
    EXPECT_GT(stage.scale("Play").x, 1) << "pulsing above full size";
}

TEST_F(MainMenu, PlayLoadsTheModeScreenAndYesQuits) {
    laterRun();
    stage.useContent();
    enter();
    menu().playGame();
    stage.frames(1);
    EXPECT_EQ(stage.sceneIndex(), 1);

    // Playing has left for the mode screen, so the menu is loaded again before the answer yes is
    // tried.
    enter();
    menu().yesfunc();
    EXPECT_TRUE(stage.runtime().device().quitRequested);
}

}  // namespace
