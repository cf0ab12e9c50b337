/*
 * Runs the menu as short timed steps: a handler starts tweens and sets a flag, and a delayed call
 * or tween completion, given by name, finishes the step. start() branches on the stored privacy
 * value: 2 plays the intro at once, while another value shows the panel until acceptBtn() closes
 * it and plays the intro. btnPress and btnPress2 hold off repeated presses until trueExit() and
 * falseExit() clear them, and IsPrivacyHidden keeps the back key from opening the exit dialog
 * under the panel. The names given to invoke() and onComplete match operations registered in
 * describe().
 */
#include "game/frontend/main_menu_effects.h"

#include <algorithm>
#include <string>

#include "engine/core/runtime.h"
#include "engine/input/input.h"
#include "engine/kits/settings.h"
#include "engine/tween/tween.h"
#include "game/frontend/scale_btn_effect.h"
#include "game/frontend/screen.h"
#include "game/services/services.h"
#include "game/state/progress_keys.h"

namespace firebell {

namespace {

namespace tween = engine::tween;

constexpr const char* kButtons[] = {"Play", "logo", "RateUs"};

}  // namespace

void MainMenuEffects::start() {
    engine::Prefs& saved = prefs(runtime());
    // A value of 0 becomes 1 because visitSite() ignores states other than 1 and 2.
    if (saved.getInt(keys::privacy) == 0) saved.setInt(keys::privacy, 1);
    const int consent = saved.getInt(keys::ConsentSet);
    // With no consent value of 1 or 2 stored, ads stay uninitialized until acceptBtn() runs.
    if (consent == 1 || consent == 2) adsInitialize(runtime());
    if (privacyCheck()) {
        IsPrivacyHidden = false;
        activePlay();
    } else {
        IsPrivacyHidden = true;
        showPrivacy(true);
    }
    btnPress2 = false;
    runtime().device().targetFrameRate = -1;
    screen::resumeAudio(runtime());
    screen::menuMusicFull(*this, faults_);
    btnPress = false;
    // Queued even without consent, since ShowBanner() checks that ads are initialized when the
    // delay is over.
    invoke("ShowBanner", 1.0f);
}

void MainMenuEffects::update() {
    screen::forceLandscape(runtime());
    auto* input = runtime().service<engine::Input>();
    if (input && input->getKey("Escape") && !IsPrivacyHidden) exit();
}

void MainMenuEffects::ShowBanner() {
    if (adsInitialized(runtime())) adsShowBanner(runtime());
}

// Play grows for 2 s after a 0.5 s delay, so enableScale() runs about 2.5 s in; the logo is
// finished earlier, at 0.4 + 0.9 = 1.3 s.
void MainMenuEffects::activePlay() {
    if (auto* play = findObject(*this, "Play", faults_))
        tween::scale(*play, {1, 1, 1}, 2,
                     {.delay = 0.5f,
                      .ease = "easeOutBack",
                      .onComplete = "enableScale",
                      .onCompleteTarget = &gameObject()});
    if (auto* logo = findObject(*this, "logo", faults_)) {
        tween::scale(*logo, {0.8f, 0.8f, 0.8f}, 0.9f, {.delay = 0.4f, .ease = "easeOutBack"});
        // Three turns.
        tween::rotateZ(*logo, 1080, 0.9f, tween::World, {.delay = 0.4f, .ease = "easeOutBack"});
    }
    if (auto* rate = findObject(*this, "RateUs", faults_))
        tween::scale(*rate, {1, 1, 1}, 2, {.delay = 0.5f, .ease = "easeOutBack"});
}

void MainMenuEffects::enableScale() {
    engine::GameObject* play = findObject(*this, "Play", faults_);
    if (!play) return;
    if (auto* effect = play->getComponent<ScaleBtnEffect>())
        effect->setEnabled(true);
    else
        log("MainMenuEffects: \"Play\" has no ScaleBtnEffect");
}

// Starts the pulse directly, without ScaleBtnEffect. nofunc() names it as the completion call for
// Play, so pulsing resumes from full size.
void MainMenuEffects::scalebtn() {
    if (auto* play = findObject(*this, "Play", faults_)) screen::pulse(*play);
}

void MainMenuEffects::hidePlayBtns() {
    // The buttons are shrunk, not deactivated; nofunc() looks them up by the same names and scales
    // them back to 1.
    for (const char* name : kButtons)
        if (auto* button = findObject(*this, name, faults_)) tween::scaleXY(*button, 0, 0, 0.1f);
}

void MainMenuEffects::exit() {
    if (btnPress) return;
    btnPress = true;
    if (auto* box = findObject(*this, "MainBox", faults_))
        tween::scale(*box, {1, 1, 1}, 1, {.delay = 0.5f, .ease = "easeOutBack"});
    // The shrinking takes 0.1 s, so the buttons are gone before the box starts to grow at 0.5 s.
    hidePlayBtns();
    invoke("trueExit", 0.3f);
}

void MainMenuEffects::trueExit() {
    btnPress = false;
}

void MainMenuEffects::nofunc() {
    if (btnPress2) return;
    btnPress2 = true;
    // The box shrinks from 0.5 s to 1 s, and the 1 s delay on the buttons below brings them back
    // just as it disappears.
    if (auto* box = findObject(*this, "MainBox", faults_))
        tween::scale(*box, {0, 0, 0}, 0.5f, {.delay = 0.5f});
    for (const char* name : kButtons) {
        engine::GameObject* button = findObject(*this, name, faults_);
        if (!button) continue;
        // Play is the one button that pulses, so the others get an empty completion name and no
        // target.
        const bool isPlay = std::string_view(name) == "Play";
        tween::scaleXY(*button, 1, 1, 0.1f,
                       {.delay = 1,
                        .onComplete = isPlay ? "scalebtn" : "",
                        .onCompleteTarget = isPlay ? &gameObject() : nullptr});
    }
    invoke("falseExit", 0.3f);
}

void MainMenuEffects::falseExit() {
    btnPress2 = false;
}

void MainMenuEffects::yesfunc() {
    runtime().device().quit();
}

void MainMenuEffects::playGame() {
    if (!btnPress) screen::loadScene(*this, 1);
}

// Brings the privacy panel back over the menu. Once privacy is 2, both acceptBtn() and visitSite()
// can close it, and their call to activePlay() restores the buttons shrunk here.
void MainMenuEffects::rateUs() {
    IsPrivacyHidden = true;
    hidePlayBtns();
    showPrivacy(true);
}

void MainMenuEffects::acceptBtn() {
    engine::Prefs& saved = prefs(runtime());
    saved.setInt(keys::ConsentSet, 1);
    adsInitialize(runtime());
    invoke("ShowBanner", 0.5f);
    showPrivacy(false);
    // With 2 stored, privacyCheck() passes on later starts and the panel is skipped.
    saved.setInt(keys::privacy, 2);
    activePlay();
    IsPrivacyHidden = false;
}

// In state 1 the panel stays up after the page is requested, so the player still has to accept. In
// state 2 consent was given earlier, so the panel closes too, whether or not an address could be
// opened.
void MainMenuEffects::visitSite() {
    const int state = prefs(runtime()).getInt(keys::privacy);
    if (state != 1 && state != 2) return;
    openPrivacyPolicy();
    if (state == 2) {
        showPrivacy(false);
        activePlay();
        IsPrivacyHidden = false;
    }
}

bool MainMenuEffects::privacyCheck() const {
    return prefs(runtime()).getInt(keys::privacy) == 2;
}

void MainMenuEffects::showPrivacy(bool on) {
    setObjectActive(privacyBox, on, "MainMenuEffects: privacyBox", *this, faults_);
}

void MainMenuEffects::openPrivacyPolicy() {
    const auto* settings = runtime().service<engine::Settings>();
    const std::string url = settings ? settings->get(engine::setting::kPrivacyPolicyUrl) : "";
    // The address itself stays out of the log, as every setting value does.
    if (!isWebPage(url)) {
        log("MainMenuEffects: the setting " + std::string(engine::setting::kPrivacyPolicyUrl) +
            " is not an https address; the privacy policy is not opened");
        return;
    }
    runtime().device().openUrl(url);
}

void MainMenuEffects::describe(engine::Describe<MainMenuEffects>& d) {
    d.field("btnPress", &MainMenuEffects::btnPress);
    d.field("btnPress2", &MainMenuEffects::btnPress2);
    d.field("IsPrivacyHidden", &MainMenuEffects::IsPrivacyHidden);
    d.field("privacyBox", &MainMenuEffects::privacyBox);
    d.op("playGame", &MainMenuEffects::playGame);
    d.op("exit", &MainMenuEffects::exit);
    d.op("yesfunc", &MainMenuEffects::yesfunc);
    d.op("nofunc", &MainMenuEffects::nofunc);
    d.op("rateUs", &MainMenuEffects::rateUs);
    d.op("acceptBtn", &MainMenuEffects::acceptBtn);
    d.op("visitSite", &MainMenuEffects::visitSite);
    d.op("ShowBanner", &MainMenuEffects::ShowBanner);
    d.op("trueExit", &MainMenuEffects::trueExit);
    d.op("falseExit", &MainMenuEffects::falseExit);
    d.op("enableScale", &MainMenuEffects::enableScale);
    d.op("scalebtn", &MainMenuEffects::scalebtn);
}
FIREBELL_COMPONENT(MainMenuEffects)

}  // namespace firebell
