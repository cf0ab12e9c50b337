/*
 * Drives the character screen from one index, `rightCounter`, and the saved count of unlocked
 * characters. The arrow handlers swap the displays, move the index and then let checkSelectBtn()
 * decide whether the confirm button shows. UnlockPoni() pays from the shared coin balance and
 * raises the saved count, after which the balance text and the confirm button are refreshed.
 * Indexes on screen start at 0, while the saved choice and the number given to UnlockPoni() start
 * at 1.
 */
#include "game/frontend/character_selection.h"

#include "engine/media/audio.h"
#include "game/frontend/screen.h"
#include "game/level/track_game_objects.h"
#include "game/services/services.h"
#include "game/state/game_manager.h"
#include "game/state/progress_keys.h"

namespace firebell {

const std::string characterSelection::poniLockPref{keys::poniLock};
const std::string characterSelection::poniCurrentPref{keys::currentPoni};

namespace {
// Index of the sixth character; the right arrow is disabled on reaching it, so it has to agree
// with the length of `Ponis`.
constexpr int kLastIndex = 5;
}

void characterSelection::start() {
    engine::Prefs& saved = prefs(runtime());
    // A count of 0 means nothing was saved yet; writing 1 opens the first character.
    if (saved.getInt(poniLockPref) == 0) saved.setInt(poniLockPref, 1);
    // "poniLock" is read again at every step, and the list bounds the walk: a hand-edited
    // count must not run past the characters there are.
    for (size_t i = 0; i < Prizes.size() && static_cast<int>(i) < saved.getInt(poniLockPref); ++i)
        screen::show(Prizes[i].get(), false);
    showBalance();
    rightCounter = 0;
    GameManager::Instance(runtime()).playerNumber = 0;
    engine::Audio::of(runtime()).volume = 1;
    screen::enableButton(*this, "leftBtn", false, faults_);
    // The arrow handlers test this flag rather than the button, so the two are changed together.
    btnLCheck = true;
}

void characterSelection::update() {
    screen::forceLandscape(runtime());
}

void characterSelection::rightFunc() {
    // The swap comes last in the condition, so no display changes while the arrow is disabled, and
    // the index moves only if the swap worked. From index 4 it shows 5, hides 4 and disables the
    // right arrow.
    if (rightCounter <= kLastIndex && !btnRCheck && swapPoni(rightCounter + 1, rightCounter)) {
        ++rightCounter;
        if (rightCounter == kLastIndex) {
            screen::enableButton(*this, "rightBtn", false, faults_);
            btnRCheck = true;
        }
        if (rightCounter > 0) {
            screen::enableButton(*this, "leftBtn", true, faults_);
            btnLCheck = false;
        }
    }
    checkSelectBtn();
}

void characterSelection::leftFunc() {
    if (rightCounter >= 0 && !btnLCheck && swapPoni(rightCounter - 1, rightCounter)) {
        --rightCounter;
        if (rightCounter == 0) {
            screen::enableButton(*this, "leftBtn", false, faults_);
            btnLCheck = true;
        }
        // Having stepped off the last character, the right arrow works again; from index 5 the
        // counter is now 4.
        if (rightCounter <= kLastIndex - 1) {
            screen::enableButton(*this, "rightBtn", true, faults_);
            btnRCheck = false;
        }
    }
    checkSelectBtn();
}

bool characterSelection::swapPoni(int show, int hide) {
    engine::GameObject* next = element(Ponis, show, "characterSelection: Ponis", *this, faults_);
    engine::GameObject* current = element(Ponis, hide, "characterSelection: Ponis", *this, faults_);
    // Both displays are looked up before either is touched, so a missing one leaves the current
    // character on show.
    if (!next || !current) return false;
    next->setActive(true);
    current->setActive(false);
    return true;
}

void characterSelection::checkSelectBtn() {
    // An index compared with a count: with 3 characters unlocked, indexes 0 to 2 show the button
    // and 3 hides it.
    setObjectActive(OkBtn, rightCounter < prefs(runtime()).getInt(poniLockPref),
                    "characterSelection: OkBtn", *this, faults_);
}

void characterSelection::UnlockPoni(int poniAmount) {
    // Character 1 has no price, so character 2 maps to entry 0 and character 6 to entry 4. Passing
    // 1 gives -1 and is refused below.
    const int entry = poniAmount - 2;
    if (entry < 0 || static_cast<size_t>(entry) >= poniPrize.size()) {
        log("characterSelection: there is no character " + std::to_string(poniAmount) + " to buy");
        return;
    }
    const int price = poniPrize[entry];
    // A balance equal to the price is enough.
    if (trackGameObjects::getCoins() < price) {
        setObjectActive(purchaseFailMsg, true, "characterSelection: purchaseFailMsg", *this,
                        faults_);
        // The method is named by a string, so renaming it means changing this text and its op in
        // describe() as well.
        invoke("hidePurchaseMsg", 1.2f);
    } else {
        trackGameObjects::coinsTransaction(-price);
        engine::Prefs& saved = prefs(runtime());
        saved.setInt(poniLockPref, poniAmount);
        // A purchase also makes the new character the chosen one, without the confirm button.
        saved.setInt(poniCurrentPref, poniAmount);
        setElementActive(Prizes, poniAmount - 1, false, "characterSelection: Prizes", *this,
                         faults_);
    }
    showBalance();
    checkSelectBtn();
}

void characterSelection::hidePurchaseMsg() {
    screen::show(purchaseFailMsg.get(), false);
}

void characterSelection::showBalance() {
    if (engine::TextMesh* text = coinsTxt.get())
        text->text = std::to_string(trackGameObjects::getCoins());
    else
        log("characterSelection: coinsTxt is not set");
}

void characterSelection::OkBtnFunc() {
    // The index becomes a 1-based number: index 0 is saved as 1.
    prefs(runtime()).setInt(poniCurrentPref, rightCounter + 1);
    screen::loadScene(*this, 2);
}

void characterSelection::back() {
    screen::loadScene(*this, 0);
}

void characterSelection::describe(engine::Describe<characterSelection>& d) {
    d.field("Ponis", &characterSelection::Ponis);
    d.field("Prizes", &characterSelection::Prizes);
    d.field("btnRCheck", &characterSelection::btnRCheck);
    d.field("btnLCheck", &characterSelection::btnLCheck);
    d.field("rightCounter", &characterSelection::rightCounter);
    d.field("coinsTxt", &characterSelection::coinsTxt);
    d.field("purchaseFailMsg", &characterSelection::purchaseFailMsg);
    d.field("poniPrize", &characterSelection::poniPrize);
    d.field("OkBtn", &characterSelection::OkBtn);
    d.op("leftFunc", &characterSelection::leftFunc);
    d.op("rightFunc", &characterSelection::rightFunc);
    d.op("UnlockPoni", &characterSelection::UnlockPoni);
    d.op("OkBtnFunc", &characterSelection::OkBtnFunc);
    d.op("back", &characterSelection::back);
    d.op("hidePurchaseMsg", &characterSelection::hidePurchaseMsg);
}
FIREBELL_COMPONENT(characterSelection)

}  // namespace firebell
