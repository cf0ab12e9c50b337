/*
 * Drives the level selection against a JSON copy of its scene and checks which levels open, which
 * one carries the marker, and how a confirmed choice becomes a scene load. The string builders
 * produce the scene. Where a test needs progress or a mode, it stores them before enter loads the
 * scene and runs one frame, and the fixture's helpers then read the result from the objects by
 * path. The loading tests also install scene content beforehand, and follow selectLevel, loadLevel
 * and back through saved values, the log, the bar and the scales of the ok and back buttons.
 */
#include <gmock/gmock.h>

#include <set>
#include <string>

#include "engine/kits/ads.h"
#include "engine/ui/button.h"
#include "engine/ui/sprite_renderer.h"
#include "engine/ui/text.h"
#include "game/frontend/levels_effects.h"
#include "game/services/services.h"
#include "game/state/progress_keys.h"
#include "tests/game/frontend/frontend_stage.h"

namespace {

using firebell::LevelsEffects;
namespace keys = firebell::keys;

// The number goes in twice: into the object name, by which buttonPath finds the button, and into
// intArgument, which a press hands to selectLevel. The two must agree, or a test would press one
// level and check another.
std::string levelButton(int i) {
    return R"({ "template": "LevelButton", "name": "level)" + std::to_string(i) +
           R"(", "overrides": { "": { "Button": { "intArgument": )" + std::to_string(i) + "} } } }";
}

// Joins the buttons of the inclusive range first to last, with a comma before each one but the
// first. A range with first above last gives an empty children list, which is still valid JSON.
std::string group(const char* name, int first, int last) {
    std::string children;
    for (int i = first; i <= last; ++i)
        children += (i > first ? ", " : "") + levelButton(i);
    return std::string(R"({ "name": ")") + name + R"(", "children": [ )" + children + " ] }";
}

/// The level selection as the game's scene has it, without the art.
std::string levelsScene() {
    return R"({
  "templates": { "LevelButton": {
    "name": "level", "scale": [0.8, 0.8, 0.8],
    "components": [ { "type": "Button", "enabled": false, "target": "/Levels",
                      "operation": "selectLevel", "argument": "int" } ],
    "children": [ { "name": "lock" }, { "name": "number" }, { "name": "marker", "active": false },
                  { "name": "place", "components": [ { "type": "TextMesh" } ] } ]
  } },
  "objects": [
    { "name": "Levels", "components": [ { "type": "LevelsEffects", "loadingMenu": "Loading",
      "bar": "Loading/bar", "parent": ["Levels1to5", "Levels6to9"] } ] },
    )" + group("Levels1to5", 1, 5) +
           ",\n    " + group("Levels6to9", 6, 9) + R"(,
    { "name": "okBtn" }, { "name": "backBtn" },
    { "name": "bgSound", "components": [ { "type": "AudioSource" } ] },
    { "name": "Loading", "active": false, "children": [
      { "name": "bar", "components": [ { "type": "ClippedSprite", "clipWidth": 0 } ] } ] }
  ] })";
}

// Has to repeat the split used in levelsScene: level 5 is the last of the first group, level 6 the
// first of the second.
std::string groupOf(int level) {
    return level <= 5 ? "Levels1to5" : "Levels6to9";
}

std::string buttonPath(int level) {
    return groupOf(level) + "/level" + std::to_string(level);
}

// Holds the stage and turns the scene's objects into plain answers per level. Objects are looked
// up again on each call, so the helpers keep working after a test enters the screen a second time.
class LevelSelection : public ::testing::Test {
  protected:
    // Saves and the shared mode must be set before this call, because the tests expect the buttons
    // to reflect them after this single frame. A failed load ends only this helper, not the test
    // that called it.
    void enter() {
        ASSERT_TRUE(stage.load(levelsScene()));
        stage.frames(1);
    }
    LevelsEffects& levels() { return *stage.at("Levels").getComponent<LevelsEffects>(); }
    // A level shows its state in two places, the lock picture and the enabled button. The helper
    // fails the test when they disagree, so a visible lock on a working button cannot pass for
    // either state. It reads activeSelf, which ignores a hidden parent group.
    bool unlocked(int level) {
        const bool lockHidden = !stage.at(buttonPath(level) + "/lock").activeSelf();
        const bool pressable =
            stage.at(buttonPath(level)).getComponent<engine::Button>()->enabled();
        EXPECT_EQ(lockHidden, pressable) << "level " << level;
        return lockHidden && pressable;
    }
    // The marker and the button's size have to change together: 1.0 with the marker, the
    // template's 0.8 without it. Only x is compared.
    bool marked(int level) {
        const bool marker = stage.at(buttonPath(level) + "/marker").activeSelf();
        const float s = stage.scale(buttonPath(level)).x;
        EXPECT_FLOAT_EQ(s, marker ? 1.0f : 0.8f) << "level " << level;
        return marker;
    }
    // The bar is drawn by clipping, so its fill is the width of the clip rectangle: 0 in the
    // scene's JSON, 1 when full.
    float bar() {
        return stage.at("Loading/bar").getComponent<engine::ClippedSprite>()->clipRect().width;
    }

    firebell::testing::FrontendStage stage;
};

TEST_F(LevelSelection, EachLevelShowsThePlaceItsRaceWasWonWith) {
    stage.save(keys::Level, 9);
    stage.save(keys::rankOfLevel(1), 1);
    stage.save(keys::rankOfLevel(2), 3);
    stage.save(keys::rankOfLevel(4), 7);  // an edited save: no such award
    enter();
    const auto place = [&](int level) {
        return stage.at(buttonPath(level) + "/place").getComponent<engine::TextMesh>()->text;
    };
    EXPECT_EQ(place(1), "1st");
    EXPECT_EQ(place(2), "3rd");
    EXPECT_EQ(place(3), "");
    // Level 4 has a stored rank of 7 and level 3 has none at all; both must end up without a text.
    EXPECT_EQ(place(4), "");
}

// One row of saved state and the screen expected from it. Here unlocked means open in the shown
// mode, so levels of the other group are left out even when progress has passed them.
struct UnlockCase {
    const char* name;
    int level;   // saved "Level"
    int mode;    // shared modeNum
    int chosen;  // saved "levelCondiotions"
    std::set<int> unlocked;
    // Differs from levelNumber when the stored choice has no button in the shown group: the number
    // is kept, but nothing is marked.
    int marked;  // 0: none
    int levelNumber;
};

class UnlockPass : public LevelSelection, public ::testing::WithParamInterface<UnlockCase> {};

TEST_P(UnlockPass, OpensTheUnlockedLevelsOfTheModeAndMarksTheStoredChoice) {
    const UnlockCase& c = GetParam();
    stage.save(keys::Level, c.level);
    stage.save(keys::levelCondiotions, c.chosen);
    stage.game().modeNum = c.mode;
    enter();

    const bool first = c.mode == 1;
    EXPECT_EQ(stage.shown("Levels1to5"), first);
    EXPECT_EQ(stage.shown("Levels6to9"), !first);
    // All nine buttons are checked, including those of the hidden group, which must be neither
    // open nor marked.
    for (int i = 1; i <= 9; ++i) {
        EXPECT_EQ(unlocked(i), c.unlocked.contains(i)) << "level " << i;
        EXPECT_EQ(marked(i), i == c.marked) << "level " << i;
    }
    EXPECT_EQ(levels().levelNumber, c.levelNumber);
    // A plain string in Contains has to equal a whole log entry, so a longer message that merely
    // includes the digit does not count.
    EXPECT_THAT(stage.log(), ::testing::Contains(std::to_string(c.levelNumber)));
}

// The rows cover the edges of progress and choice. With Level 7 in mode 2, for example, levels 6
// and 7 open; a stored choice of 3 belongs to the first group, so no marker appears although
// levelNumber is 3. A saved Level of 0 acts as 1, and 12 opens no more than the group holds.
INSTANTIATE_TEST_SUITE_P(
    LevelsAndModes, UnlockPass,
    ::testing::Values(UnlockCase{"FreshInstall", 0, 1, 0, {1}, 1, 1},
                      UnlockCase{"ThreeOpen", 3, 1, 2, {1, 2, 3}, 2, 2},
                      UnlockCase{"AboveNineFirstMode", 12, 1, 4, {1, 2, 3, 4, 5}, 4, 4},
                      UnlockCase{"AboveNineSecondMode", 12, 2, 9, {6, 7, 8, 9}, 9, 9},
                      UnlockCase{"SecondModeChoiceInFirstGroup", 7, 2, 3, {6, 7}, 0, 3},
                      UnlockCase{"FirstModeChoiceInSecondGroup", 7, 1, 7, {1, 2, 3, 4, 5}, 0, 7},
                      UnlockCase{"SecondModeNothingOpenYet", 5, 2, 5, {}, 0, 5},
                      UnlockCase{"StoredChoiceBeyondTheLastLevel", 9, 2, 10, {6, 7, 8, 9}, 0, 10}),
    [](const auto& info) { return info.param.name; });

// Nothing is saved beforehand, so both ones must have been written by entering the screen.
TEST_F(LevelSelection, FreshInstallStoresOneForBothKeys) {
    enter();
    EXPECT_EQ(stage.saved(keys::Level), 1);
    EXPECT_EQ(stage.saved(keys::levelCondiotions), 1);
}

TEST_F(LevelSelection, SelectingMarksOnlyTheChosenLevelOfItsGroup) {
    stage.save(keys::Level, 5);
    enter();
    // Goes through the Button component, so the JSON wiring of target, operation and int argument
    // is tested along with selectLevel. The marker has to move here, since the screen opens with
    // level 1 chosen.
    stage.at(buttonPath(3)).getComponent<engine::Button>()->press();
    EXPECT_EQ(levels().levelNumber, 3);
    for (int i = 1; i <= 5; ++i)
        EXPECT_EQ(marked(i), i == 3) << "level " << i;
}

TEST_F(LevelSelection, ConfirmingALockedLevelIsIgnored) {
    stage.useContent();
    stage.save(keys::Level, 2);
    stage.save(keys::levelCondiotions, 2);
    enter();
    EXPECT_FALSE(stage.at(buttonPath(4)).getComponent<engine::Button>()->press())
        << "a locked button takes no press";
    // Calling selectLevel directly gets past the disabled button and reaches the check in
    // loadLevel. With progress at 2, level 4 must be refused there as well, without overwriting
    // the stored choice.
    levels().selectLevel(4);
    levels().loadLevel();
    // Gives a load that was wrongly started time to show itself before the checks.
    stage.advance(1);
    EXPECT_EQ(stage.saved(keys::levelCondiotions), 2);
    EXPECT_FALSE(levels().goBack);
    EXPECT_FALSE(stage.shown("Loading"));
    EXPECT_EQ(levels().load, nullptr);
    EXPECT_EQ(stage.scale("okBtn"), engine::Vector3(1, 1, 1));
}

TEST_F(LevelSelection, ConfirmingWithoutChoiceLoadsTheStoredLevelOfTheOtherGroup) {
    stage.useContent();
    stage.save(keys::Level, 7);
    stage.save(keys::levelCondiotions, 7);
    enter();  // mode 1: level 7 has no button here
    // Level 7 is open by progress but sits in the group hidden in mode 1. The load must therefore
    // rest on the stored number and not on a marked button.
    levels().loadLevel();
    EXPECT_EQ(stage.saved(keys::levelCondiotions), 7);
    EXPECT_NE(levels().load, nullptr);
}

TEST_F(LevelSelection, TheBarFollowsTheLoadAndReadsFullOnlyWhenDone) {
    auto& scenes = stage.useContent();
    // One object per frame stretches the load over many frames; a faster load could finish before
    // the bar shows any value in between.
    scenes.setObjectsPerFrame(1);
    // Ads have to be running before loadLevel, which is expected to show exactly one interstitial.
    firebell::adsInitialize(stage.runtime());
    stage.save(keys::Level, 3);
    enter();
    stage.frames(2);  // the first interstitial arrives
    // Kept, so that the bar can still be read once the level scene runs.
    stage.runtime().keepAcrossLoads(stage.at("Levels"));
    stage.runtime().keepAcrossLoads(stage.at("Loading"));
    levels().selectLevel(3);
    levels().loadLevel();

    EXPECT_EQ(stage.saved(keys::levelCondiotions), 3);
    EXPECT_TRUE(levels().goBack);
    EXPECT_TRUE(levels().showLoadingBar);
    EXPECT_TRUE(stage.shown("Loading"));
    // The buttons are hidden by scaling them to zero, so their scale and not their active flag
    // tells whether they can be seen.
    EXPECT_EQ(stage.scale("okBtn"), engine::Vector3(0, 0, 0));
    EXPECT_EQ(stage.scale("backBtn"), engine::Vector3(0, 0, 0));
    EXPECT_EQ(stage.runtime().service<engine::Ads>()->interstitialsShown(), 1);

    auto load = levels().load;
    ASSERT_NE(load, nullptr);
    int framesLoading = 0;
    float last = 0;
    // The limit of 100 frames keeps a load that never finishes from hanging the test.
    while (!load->isDone() && framesLoading < 100) {
        stage.frames(1);
        // The frame in which the load completes is left out, because the checks below hold only
        // while it is under way: the bar equals the progress, stays under 1 and never moves back.
        if (load->isDone()) break;
        ++framesLoading;
        EXPECT_FLOAT_EQ(bar(), load->progress());
        EXPECT_LT(bar(), 1);
        EXPECT_GE(bar(), last);
        last = bar();
    }
    EXPECT_GT(framesLoading, 5) << "the load should take several frames";
    EXPECT_GT(last, 0);
    // The load is done, but the bar gets one more frame to reach its full width before it is read.
    stage.frames(1);
    EXPECT_EQ(stage.sceneIndex(), 3);
    EXPECT_FLOAT_EQ(bar(), 1);
}

TEST_F(LevelSelection, BackLeavesForTheModeScreenButNotDuringLoading) {
    stage.useContent();
    enter();
    // With nothing saved this loads level 1. The back call that follows at once must be ignored,
    // so the level scene, index 3, still comes up instead of the mode screen.
    levels().loadLevel();
    levels().back();
    stage.advance(1);
    EXPECT_EQ(stage.sceneIndex(), 3);

    // The screen is entered afresh with no load under way, so the same back call now leads to
    // scene 1.
    enter();
    levels().back();
    stage.frames(1);
    EXPECT_EQ(stage.sceneIndex(), 1);
}

TEST_F(LevelSelection, AFailedLoadGivesTheScreenBack) {
    stage.useContent("broken_content");
    enter();
    levels().loadLevel();
    // Half a second leaves room for the failure to be noticed and the screen restored: bar hidden,
    // flags cleared, both buttons back at full scale.
    stage.advance(0.5);
    EXPECT_FALSE(levels().showLoadingBar);
    EXPECT_FALSE(levels().goBack);
    EXPECT_FALSE(stage.shown("Loading"));
    EXPECT_EQ(stage.scale("okBtn"), engine::Vector3(1, 1, 1));
    EXPECT_EQ(stage.scale("backBtn"), engine::Vector3(1, 1, 1));
}

TEST_F(LevelSelection, NoLevelBeyondTheNineIsLoaded) {
    stage.useContent();
    stage.save(keys::Level, 20);
    stage.save(keys::levelCondiotions, 10);
    // Mode 2 with progress of 20 opens its whole group, so a lock cannot be what stops level 10;
    // the log line confirms the reason.
    stage.game().modeNum = 2;
    enter();
    levels().loadLevel();
    EXPECT_EQ(levels().load, nullptr);
    EXPECT_EQ(stage.saved(keys::levelCondiotions), 10);
    EXPECT_THAT(stage.log(), ::testing::Contains("LevelsEffects: there is no level 10 to load"));
}

// A campaign's level screen: the shared scene's groups are empty and the buttons are made from
// its template for the campaign's two modes; a button of a level the mode lacks is hidden.
TEST_F(LevelSelection, MakesTheButtonsOfTheCampaignsTwoModes) {
    stage.useLevelTable("school");
    stage.save(keys::Level, 12);
    stage.game().modeNum = 2;
    std::string scene = levelsScene();
    // This text must match levelsScene character for character, separator included. Otherwise find
    // returns npos and replace throws.
    const std::string groups = group("Levels1to5", 1, 5) + ",\n    " + group("Levels6to9", 6, 9);
    // Mode1 starts with a button for level 12, which belongs to the second mode, to see that a
    // misplaced button is hidden. Mode2 starts empty, so its buttons have to be made.
    scene.replace(
        scene.find(groups), groups.size(),
        R"({ "name": "Mode1", "children": [ )" + levelButton(12) + R"( ] }, { "name": "Mode2" })");
    scene.replace(scene.find(R"("parent": ["Levels1to5", "Levels6to9"])"),
                  std::string(R"("parent": ["Levels1to5", "Levels6to9"])").size(),
                  R"("parent": ["Mode1", "Mode2"], "levelButton": { "template": "LevelButton" })");
    ASSERT_TRUE(stage.load(scene));
    stage.frames(1);

    for (int level = 1; level <= 20; ++level) {
        SCOPED_TRACE("level " + std::to_string(level));
        const std::string path =
            std::string(level <= 10 ? "Mode1" : "Mode2") + "/level" + std::to_string(level);
        engine::GameObject& button = stage.at(path);
        EXPECT_EQ(button.getComponent<engine::Button>()->intArgument, level);
        // Progress of 12 has passed all of the first mode, yet only 11 and 12 are enabled because
        // mode 2 is the one shown.
        EXPECT_EQ(button.getComponent<engine::Button>()->enabled(), level == 11 || level == 12);
        // Ten buttons per mode stand in two rows of five. Level 17 has slot 6, so column 1 and row
        // 1, which gives x = 3 * (1 - 2) = -3 and y = 0.5 - 2.5 = -2.
        const int slot = (level - 1) % 10;
        EXPECT_EQ(button.transform().localPosition(),
                  engine::Vector3(3.0f * (slot % 5 - 2), 0.5f - 2.5f * (slot / 5), 0));
    }
    EXPECT_FALSE(stage.at("Mode1/level12").activeSelf()) << "not a level of the first mode";
    EXPECT_FALSE(stage.shown("Mode1"));
    // Two buttons are named level12, one in each mode; the marker has to appear on the one in the
    // second.
    levels().selectLevel(12);
    EXPECT_TRUE(stage.at("Mode2/level12/marker").activeSelf());
    EXPECT_FALSE(stage.at("Mode2/level11/marker").activeSelf());
}

}  // namespace
