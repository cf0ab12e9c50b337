/*
 * Drives the character selection screen: browsing with arrows, price tags, buying, confirming and
 * going back. The test writes its own scene for six characters, and entry applies the saved unlock
 * count to it, so progress has to be saved before enter(). The screen's methods are then called
 * directly, and results are read from what is shown, what is saved and which scene is asked for.
 * Characters count from 1 in object names, purchases and saves, but from 0 in onShow().
 */
#include <gmock/gmock.h>

#include <string>

#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/frontend/character_selection.h"
#include "game/state/progress_keys.h"
#include "tests/game/frontend/frontend_stage.h"

namespace {

using firebell::characterSelection;
namespace keys = firebell::keys;

// Collects four lists in one loop, the objects and the paths that refer to them, so that names and
// references cannot drift apart.
std::string characterScene() {
    std::string ponis, prizes, poniRefs, prizeRefs;
    for (int i = 1; i <= 6; ++i) {
        const std::string n = std::to_string(i);
        const char* sep = i > 1 ? ", " : "";
        // Only poni1 starts active, which meets the rule of one visible character before the
        // screen has done anything.
        ponis += sep + std::string(R"({ "name": "poni)") + n + "\"" +
                 (i > 1 ? R"(, "active": false })" : " }");
        prizes += sep + std::string(R"({ "name": "prize)") + n + "\" }";
        poniRefs += sep + std::string("\"Ponis/poni") + n + "\"";
        prizeRefs += sep + std::string("\"Prizes/prize") + n + "\"";
    }
    return R"({ "objects": [
  { "name": "Characters", "components": [ { "type": "characterSelection", "Ponis": [)" +
           poniRefs + R"(], "Prizes": [)" + prizeRefs + R"(],
    "coinsTxt": "coins", "purchaseFailMsg": "failMsg", "OkBtn": "OkBtn" } ] },
  { "name": "Ponis", "children": [ )" +
           ponis + R"( ] },
  { "name": "Prizes", "children": [ )" +
           prizes + R"( ] },
  { "name": "coins", "components": [ { "type": "TextMesh", "text": "?" } ] },
  { "name": "failMsg", "active": false },
  { "name": "OkBtn" },
  { "name": "leftBtn", "components": [ { "type": "Button" } ] },
  { "name": "rightBtn", "components": [ { "type": "Button" } ] }
] })";
}

class CharacterScreen : public ::testing::Test {
  protected:
    void enter() {
        stage.useContent();
        ASSERT_TRUE(stage.load(characterScene()));
        stage.frames(1);
    }
    characterSelection& screen() {
        return *stage.at("Characters").getComponent<characterSelection>();
    }
    bool arrow(const char* name) {
        return stage.at(name).getComponent<engine::Button>()->enabled();
    }
    // Returns the zero-based index, so poni3 gives 2, or -1 when none is visible. The count
    // catches a step that shows the next character without hiding the last.
    int onShow() {
        int shown = -1, count = 0;
        for (int i = 0; i < 6; ++i)
            if (stage.shown("Ponis/poni" + std::to_string(i + 1))) shown = i, ++count;
        EXPECT_EQ(count, 1) << "exactly one character on show";
        return shown;
    }

    firebell::testing::FrontendStage stage;
};

TEST_F(CharacterScreen, KeyNamesAreThoseOfTheSavedData) {
    // Progress is stored under these exact names; a renamed key would no longer find what was
    // saved before.
    EXPECT_EQ(characterSelection::poniLockPref, "poniLock");
    EXPECT_EQ(characterSelection::poniCurrentPref, "currentPoni");
}

TEST_F(CharacterScreen, ArrowsStopAtBothEndsAndConfirmShowsOnlyForUnlockedCharacters) {
    // A leftover from an earlier visit, set so that the reset to 0 on entry can be seen.
    stage.game().playerNumber = 2;
    enter();
    // Nothing was saved, so entry itself writes the count of 1 that opens the first character.
    EXPECT_EQ(stage.saved(keys::poniLock), 1);
    EXPECT_EQ(stage.game().playerNumber, 0);
    EXPECT_EQ(stage.at("coins").getComponent<engine::TextMesh>()->text, "0");
    EXPECT_FALSE(stage.shown("Prizes/prize1"));
    EXPECT_TRUE(stage.shown("Prizes/prize2"));
    EXPECT_EQ(onShow(), 0);
    EXPECT_TRUE(stage.shown("OkBtn"));
    EXPECT_FALSE(arrow("leftBtn"));
    // The flag is true while its arrow is switched off, the opposite sense of enabled().
    EXPECT_TRUE(screen().btnLCheck);

    screen().leftFunc();
    EXPECT_EQ(onShow(), 0) << "nothing left of the first";
    // Five steps lead from index 0 to 5. With only the first character unlocked, the confirm
    // button stays hidden at each of them.
    for (int step = 1; step <= 5; ++step) {
        screen().rightFunc();
        EXPECT_EQ(onShow(), step);
        EXPECT_FALSE(stage.shown("OkBtn")) << "character " << step + 1 << " is locked";
        EXPECT_TRUE(arrow("leftBtn"));
    }
    EXPECT_FALSE(arrow("rightBtn"));
    EXPECT_TRUE(screen().btnRCheck);
    screen().rightFunc();
    EXPECT_EQ(onShow(), 5) << "nothing right of the last";

    for (int step = 4; step >= 0; --step) {
        screen().leftFunc();
        EXPECT_EQ(onShow(), step);
        // The right arrow has to come back with the first step away from the last character.
        EXPECT_TRUE(arrow("rightBtn"));
    }
    EXPECT_FALSE(arrow("leftBtn"));
    EXPECT_TRUE(stage.shown("OkBtn"));
}

TEST_F(CharacterScreen, EntryHidesThePriceTagsOfEveryUnlockedCharacter) {
    stage.save(keys::poniLock, 3);
    enter();
    for (int i = 1; i <= 6; ++i)
        EXPECT_EQ(stage.shown("Prizes/prize" + std::to_string(i)), i > 3) << i;
    // The button is checked before each step, so this covers indexes 0 to 4: three unlocked, then
    // two locked.
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(stage.shown("OkBtn"), i < 3) << "index " << i;
        screen().rightFunc();
    }
}

TEST_F(CharacterScreen, AHandEditedUnlockCountStopsAtTheLastCharacter) {
    // Far beyond six, so a loop over tags that trusted the saved number would run off the end of
    // the list.
    stage.save(keys::poniLock, 1'000'000);
    enter();
    for (int i = 1; i <= 6; ++i)
        EXPECT_FALSE(stage.shown("Prizes/prize" + std::to_string(i)));
}

TEST_F(CharacterScreen, EveryPurchaseFailsWithoutCoinsAndTheMessageHidesAfterASecondAndAHalf) {
    enter();
    for (int character = 2; character <= 6; ++character) {
        // Takes the character's number, not its index. A failed purchase must leave the unlock
        // count, the current character, the price tag and the coins as they were.
        screen().UnlockPoni(character);
        EXPECT_TRUE(stage.shown("failMsg")) << character;
        EXPECT_EQ(stage.saved(keys::poniLock), 1);
        EXPECT_EQ(stage.saved(keys::currentPoni), 0);
        EXPECT_TRUE(stage.shown("Prizes/prize" + std::to_string(character)));
        EXPECT_EQ(stage.at("coins").getComponent<engine::TextMesh>()->text, "0");
        // 1.15 s falls just short of the 1.2 s the message lasts and 0.1 s more passes it, so the
        // next purchase starts with it hidden again.
        stage.advance(1.15);
        EXPECT_TRUE(stage.shown("failMsg")) << character;
        stage.advance(0.1);
        EXPECT_FALSE(stage.shown("failMsg")) << "hidden 1.2 s later";
    }
}

TEST_F(CharacterScreen, BuyingACharacterThatDoesNotExistIsRefused) {
    enter();
    // Covers the first character, which is not for sale, two numbers below the range and 7, one
    // past the end. No failure message appears, as that one is for missing coins.
    for (int character : {1, 0, 7, -3}) {
        screen().UnlockPoni(character);
        EXPECT_FALSE(stage.shown("failMsg")) << character;
    }
    EXPECT_THAT(stage.log(),
                ::testing::Contains("characterSelection: there is no character 7 to buy"));
    EXPECT_EQ(stage.saved(keys::poniLock), 1);
}

TEST_F(CharacterScreen, ConfirmStoresTheCharacterOnShowAndBackGoesToTheMenu) {
    stage.save(keys::poniLock, 2);
    enter();
    // Moves to index 1, which confirming stores as character number 2; it is unlocked, so the
    // confirm button applies to it.
    screen().rightFunc();
    screen().OkBtnFunc();
    stage.frames(1);
    EXPECT_EQ(stage.saved(keys::currentPoni), 2);
    EXPECT_EQ(stage.sceneIndex(), 2);

    // Confirming has asked for another scene, so the screen is loaded afresh before going back is
    // tried.
    enter();
    screen().back();
    stage.frames(1);
    EXPECT_EQ(stage.sceneIndex(), 0);
}

}  // namespace
