/*
 * Tests the choice between the two modes: when the second one opens, how a press moves the marker,
 * and when the choice reaches the shared modeNum. Progress is saved before enter, which loads the
 * scene and runs a frame, and the result is read from the button, the lock and the scene index.
 */
#include <gmock/gmock.h>

#include "engine/ui/button.h"
#include "game/frontend/mode_selection.h"
#include "game/state/progress_keys.h"
#include "tests/game/frontend/frontend_stage.h"

namespace {

using firebell::modeSelection;
namespace keys = firebell::keys;

constexpr const char* kModes = R"({ "objects": [
  { "name": "Mode", "components": [ { "type": "modeSelection", "modeLock": "Mode2/lock",
    "topies": ["Mode1/marker", "Mode2/marker"] } ] },
  { "name": "Mode1", "children": [ { "name": "marker" } ] },
  { "name": "Mode2", "components": [ { "type": "Button", "target": "Mode",
    "operation": "selectMode", "argument": "int", "intArgument": 2 } ],
    "children": [ { "name": "lock" }, { "name": "marker", "active": false } ] },
  { "name": "bgSound", "components": [ { "type": "AudioSource" } ] }
] })";

class ModeScreen : public ::testing::Test {
  protected:
    // Can be called repeatedly within a test; each call installs the content and loads the screen
    // again, so newly saved progress is picked up.
    void enter() {
        stage.useContent();
        ASSERT_TRUE(stage.load(kModes));
        stage.frames(1);
    }
    modeSelection& screen() { return *stage.at("Mode").getComponent<modeSelection>(); }
    engine::Button& mode2() { return *stage.at("Mode2").getComponent<engine::Button>(); }

    firebell::testing::FrontendStage stage;
};

TEST_F(ModeScreen, TheSecondModeOpensAtLevelSix) {
    // 5 and 6 stand on either side of the threshold, and 0 is a save without progress.
    for (int level : {0, 5, 6, 9}) {
        stage.save(keys::Level, level);
        enter();
        const bool open = level >= 6;
        EXPECT_EQ(mode2().pressable(), open) << "Level " << level;
        EXPECT_EQ(stage.shown("Mode2/lock"), !open) << "Level " << level;
    }
}

TEST_F(ModeScreen, ASchoolOpensItsSecondModeAtLevelEleven) {
    stage.useLevelTable("school");
    // Level 6 opens the second mode in the test above but must not do so here, since the threshold
    // follows the level table.
    for (int level : {6, 10, 11}) {
        stage.save(keys::Level, level);
        enter();
        EXPECT_EQ(mode2().pressable(), level == 11) << "Level " << level;
    }
}

TEST_F(ModeScreen, EntryPresetsModeOneAndContinuingCarriesTheChoice) {
    // Starts from 2 so that the preset to 1 on entry can be seen.
    stage.game().modeNum = 2;
    enter();
    EXPECT_EQ(stage.game().modeNum, 1);
    screen().LoadLevel();
    stage.frames(1);
    EXPECT_EQ(stage.sceneIndex(), 2);
    EXPECT_EQ(stage.game().modeNum, 1);

    stage.save(keys::Level, 6);
    enter();
    // The press goes through the button's JSON wiring to selectMode with 2. It needs the saved
    // Level of 6, as a locked mode would not accept it.
    ASSERT_TRUE(mode2().press());
    EXPECT_FALSE(stage.shown("Mode1/marker"));
    EXPECT_TRUE(stage.shown("Mode2/marker"));
    EXPECT_EQ(stage.game().modeNum, 1) << "only continuing writes the shared mode";
    screen().LoadLevel();
    // Read without running a frame, so LoadLevel itself must write the mode before the next scene
    // starts.
    EXPECT_EQ(stage.game().modeNum, 2);
}

TEST_F(ModeScreen, BackGoesToTheMainMenu) {
    enter();
    // The scene index is checked a frame later, once the requested load has taken place.
    screen().goBack();
    stage.frames(1);
    EXPECT_EQ(stage.sceneIndex(), 0);
}

}  // namespace
