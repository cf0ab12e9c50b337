#pragma once
// The character screen: six characters browsed with arrows; the first is free, the others are
// bought with coins, and buying one opens every character up to it.
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/reflect/describe.h"
#include "engine/ui/text.h"
#include "game/state/scene_contract.h"

namespace firebell {

class characterSelection : public engine::Behaviour {
    FIREBELL_TYPE(characterSelection)
  public:
    /// One display object per character, index 0 to 5; one is shown at a time.
    std::vector<engine::Ref<engine::GameObject>> Ponis;
    /// Price tag and lock per character, same indexing; hidden once the character is unlocked.
    std::vector<engine::Ref<engine::GameObject>> Prizes;
    /// True while the right arrow is disabled (the last character is on show).
    bool btnRCheck = false;
    /// True while the left arrow is disabled (the first character is on show).
    bool btnLCheck = false;
    /// Index (0..5) of the character on show.
    int rightCounter = 0;
    /// Shows the coin balance.
    engine::Ref<engine::TextMesh> coinsTxt;
    /// Shown for 1.2 s when the balance does not cover a price.
    engine::Ref<engine::GameObject> purchaseFailMsg;
    /// Prices of characters 2 to 6 (entry k is the price of character k + 2).
    std::vector<int> poniPrize{500, 900, 1200, 2000, 2500};
    /// The confirm button, shown only while the character on show is unlocked.
    engine::Ref<engine::GameObject> OkBtn;

    /// Saved-progress key of the number of unlocked characters: "poniLock".
    static const std::string poniLockPref;
    /// Saved-progress key of the chosen character, 1-based: "currentPoni".
    static const std::string poniCurrentPref;

    void start() override;
    void update() override;

    void leftFunc();
    void rightFunc();
    /// Buys character number `poniAmount` (2..6).
    void UnlockPoni(int poniAmount);
    /// The confirm button: the character on show is chosen and the level selection follows.
    void OkBtnFunc();
    /// The back button: the main menu.
    void back();
    /// Delayed call: hides the purchase failure message.
    void hidePurchaseMsg();

  private:
    void checkSelectBtn();
    void showBalance();
    /// Shows character `show` in place of `hide`; false (logged) when either display is missing.
    bool swapPoni(int show, int hide);

    FaultLog faults_;
};

}  // namespace firebell
