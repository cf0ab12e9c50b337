#pragma once
// The main menu: the privacy notice on the first run, ads once consent exists, the intro of the
// title and buttons, the exit dialog (also on the back key) and the way on to the mode screen.
#include "engine/core/component.h"
#include "engine/reflect/describe.h"
#include "game/state/scene_contract.h"

namespace firebell {

class MainMenuEffects : public engine::Behaviour {
    FIREBELL_TYPE(MainMenuEffects)
  public:
    /// Set while the exit dialog pops open (0.3 s): exit and play are ignored meanwhile.
    bool btnPress = false;
    /// Set for 0.3 s after the dialog was answered no, so a double tap closes it once.
    bool btnPress2 = false;
    /// True while the privacy panel is on screen (despite the name); the back key waits for it.
    bool IsPrivacyHidden = false;
    /// The privacy-consent panel.
    engine::Ref<engine::GameObject> privacyBox;

    void start() override;
    void update() override;

    // Buttons of the scene.
    void playGame();
    void exit();
    void yesfunc();
    void nofunc();
    void rateUs();
    void acceptBtn();
    void visitSite();

    // Delayed and tween completion calls.
    void ShowBanner();
    void trueExit();
    void falseExit();
    void enableScale();
    void scalebtn();

  private:
    void activePlay();
    void hidePlayBtns();
    bool privacyCheck() const;
    void showPrivacy(bool on);
    void openPrivacyPolicy();

    FaultLog faults_;
};

}  // namespace firebell
