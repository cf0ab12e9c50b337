// The level table as a campaign's levels.json: every column read, every fault refused in one
// line naming the file, the shipped campaigns' tables, and the level rules following their
// columns rather than the level numbers they had on the campus.
#include <gmock/gmock.h>

#include <string>
#include <vector>

#include "engine/ui/text.h"
#include "game/level/book_reading_script.h"
#include "game/level/level_table.h"
#include "game/state/progress_keys.h"
#include "tests/game/level/level_stage.h"

namespace {

using firebell::LevelDoors;
using firebell::LevelList;
using firebell::LevelTable;
using firebell::parseLevelTable;
using firebell::testing::LevelStage;
using ::testing::HasSubstr;

// Parses text that is meant to be valid. A refusal is recorded as a test failure and an empty
// table comes back, so the caller carries on and must check for rows before it dereferences one.
LevelTable table(const std::string& text) {
    auto parsed = parseLevelTable(text, "t/levels.json");
    EXPECT_TRUE(parsed.ok()) << parsed.error();
    return parsed.ok() ? *parsed : LevelTable{};
}

// Row 1 fills the columns, row 3 sets a few and row 2 gives just the required timer. The rows
// stand in the order 1, 3, 2, which shows that lookup goes by level number and not by position in
// the array.
TEST(LevelTableFile, ReadsEveryColumn) {
    const LevelTable t = table(R"({
      // comments are allowed
      "modes": [{"first": 1, "last": 1}, {"first": 2, "last": 3}],
      "goalUnlocksUpTo": 12,
      "levels": [
        {"level": 1, "debugLine": "One", "timer": 90.5, "firePalces": 4,
         "switches": ["levelTracks[2] on", "dummyObjects[0] off", "gamePlayers[1] off", "mainCam off"],
         "resetParkCounter": true, "puzzle": true, "doors": "first", "controls": [1, 0],
         "companionLoses": true, "felledToWin": 6, "story": "Go!", "startArea": "classRoom",
         "buttons": ["throw", "aim"]},
        {"level": 3, "timer": 5, "doors": "named", "buttons": []},
        {"level": 2, "timer": 6}
      ]})");
    // Fatal, because the lookups below dereference what row() returns, and that is null for a
    // level without a row.
    ASSERT_EQ(t.rows.size(), 3u);
    const auto& one = *t.row(1);
    EXPECT_EQ(one.debugLine, "One");
    EXPECT_FLOAT_EQ(one.timer, 90.5f);
    EXPECT_EQ(one.firePalces, 4);
    // Fatal as well, since the next lines index switches 0 to 3.
    ASSERT_EQ(one.switches.size(), 4u);
    EXPECT_EQ(one.switches[0].list, LevelList::levelTracks);
    EXPECT_EQ(one.switches[0].index, 2);
    EXPECT_TRUE(one.switches[0].on);
    EXPECT_EQ(one.switches[1].list, LevelList::dummyObjects);
    EXPECT_FALSE(one.switches[1].on);
    EXPECT_EQ(one.switches[2].list, LevelList::gamePlayers);
    // "mainCam off" carries no bracketed index, unlike the other three entries, and maps to its
    // own list value.
    EXPECT_EQ(one.switches[3].list, LevelList::registryMainCam);
    EXPECT_TRUE(one.resetParkCounter && one.puzzle && one.companionLoses);
    EXPECT_EQ(one.doors, LevelDoors::first);
    EXPECT_EQ(one.controls, (std::vector<int>{1, 0}));
    EXPECT_EQ(one.felledToWin, 6);
    EXPECT_EQ(one.story, "Go!");
    EXPECT_EQ(one.startArea, firebell::LevelArea::classRoom);
    EXPECT_EQ(one.buttons, (std::vector<std::string>{"throw", "aim"}));

    // The columns that row 3 leaves out must read as "not given" and not as zero or an empty text:
    // the optional ones stay nullopt, while the flags are false and the lists empty.
    const auto& three = *t.row(3);
    EXPECT_EQ(three.debugLine, "");
    EXPECT_EQ(three.firePalces, std::nullopt) << "the scene's value stays";
    EXPECT_EQ(three.doors, LevelDoors::named);
    EXPECT_FALSE(three.puzzle || three.resetParkCounter || three.companionLoses);
    EXPECT_TRUE(three.controls.empty() && three.switches.empty());
    EXPECT_EQ(three.story, std::nullopt);
    EXPECT_EQ(three.felledToWin, std::nullopt) << "felling wins nothing";
    EXPECT_EQ(three.startArea, std::nullopt) << "the areas stay as the scene has them";
    // An empty array and a missing key mean opposite things here. Row 3 has "buttons": [] and gets
    // a list with nothing in it; row 2 has no such key and gets nullopt.
    EXPECT_EQ(three.buttons, std::vector<std::string>{}) << "no button shows";
    EXPECT_EQ(t.row(2)->buttons, std::nullopt) << "every button shows";

    // Asking for a level that has no row is allowed and gives null.
    EXPECT_EQ(t.row(4), nullptr);
    // The highest level number counts, not the last row of the array, which is level 2. The second
    // mode's start comes from its "first" value.
    EXPECT_EQ(t.lastLevel(), 3);
    EXPECT_EQ(t.secondModeFrom(), 2);
    // An explicit bound may lie beyond the table's own levels: 12 is kept although the last level
    // is 3.
    EXPECT_EQ(t.goalUnlocksUpTo, 12);
    EXPECT_EQ(table(R"({"modes": [{"first": 1, "last": 1}, {"first": 2, "last": 2}],
                        "levels": [{"level": 1, "timer": 1}, {"level": 2, "timer": 1}]})")
                  .goalUnlocksUpTo,
              2)
        << "without its own bound the goal check unlocks up to the last level";
}

// Feeds faulty texts to the parser and looks for a telling part of each message, so the wording
// can grow around that part without breaking the test.
TEST(LevelTableFile, RefusesAFaultInOneLineNamingTheFile) {
    // The modes cover levels 1 and 2, so a text needs a row for both. The row under test normally
    // plays level 1 and `two` supplies level 2, which leaves the tested row as the one thing at
    // fault.
    const std::string modes = R"("modes": [{"first": 1, "last": 1}, {"first": 2, "last": 2}], )";
    const std::string two = R"({"level": 2, "timer": 1})";
    // The tested row goes in first, which is why messages about a row without a usable level
    // number speak of row #0.
    auto withRow = [&](const std::string& row) {
        return "{" + modes + "\"levels\": [" + row + ", " + two + "]}";
    };
    struct Case {
        std::string label, text, message;
    };
    // Once a row's level is known, messages name it by level and key instead of by index. Levels 0
    // and 1000 sit just outside the accepted 1 to 999. "two rows" passes a second level 2 next to
    // `two`, and "mode without rows" leaves out level 1 although the first mode claims it.
    const std::vector<Case> cases = {
        {"syntax", "{", "t/levels.json: line 1, column 2: syntax error"},
        {"no levels", R"({"modes": []})", "expected {\"modes\": [...], \"levels\": [...]}"},
        {"unknown top key", "{" + modes + R"("levels": [], "extra": 1})", "unknown key \"extra\""},
        {"empty levels", "{" + modes + R"("levels": []})", "key \"levels\": expected an array"},
        {"row not an object", withRow("3"), "row #0: expected a level row, got 3"},
        {"no level number", withRow(R"({"timer": 1})"), "row #0: expected \"level\""},
        {"level 0", withRow(R"({"level": 0, "timer": 1})"),
         "expected \"level\": a number from 1 to 999"},
        {"level 1000", withRow(R"({"level": 1000, "timer": 1})"), "a number from 1 to 999"},
        {"unknown column", withRow(R"({"level": 1, "timer": 1, "Timer": 2})"),
         "level 1: unknown key \"Timer\""},
        {"no timer", withRow(R"({"level": 1})"), "level 1: missing \"timer\""},
        {"timer text", withRow(R"({"level": 1, "timer": "x"})"),
         "level 1, key \"timer\": expected a number, got \"x\""},
        {"fires not whole", withRow(R"({"level": 1, "timer": 1, "firePalces": 2.5})"),
         "level 1, key \"firePalces\""},
        {"switch list", withRow(R"({"level": 1, "timer": 1, "switches": ["tracks[0] on"]})"),
         "expected levelTracks, dummyObjects, gamePlayers or mainCam, got \"tracks[0] on\""},
        {"switch state",
         withRow(R"({"level": 1, "timer": 1, "switches": ["levelTracks[0] shown"]})"),
         "key \"switches\": expected \"LIST[INDEX] on\""},
        {"switch index", withRow(R"({"level": 1, "timer": 1, "switches": ["levelTracks[-1] on"]})"),
         "expected an element index 0 or more in brackets"},
        {"switch bracket", withRow(R"({"level": 1, "timer": 1, "switches": ["levelTracks[1 on"]})"),
         "expected an element index 0 or more in brackets"},
        {"doors", withRow(R"({"level": 1, "timer": 1, "doors": "all"})"),
         "key \"doors\": expected \"first\" or \"named\", got \"all\""},
        {"controls", withRow(R"({"level": 1, "timer": 1, "controls": [2]})"),
         "expected control set 0 or 1, got 2"},
        {"puzzle", withRow(R"({"level": 1, "timer": 1, "puzzle": 1})"), "key \"puzzle\": expected"},
        {"felled none", withRow(R"({"level": 1, "timer": 1, "felledToWin": 0})"),
         "level 1, key \"felledToWin\": expected a number of targets from 1"},
        {"area", withRow(R"({"level": 1, "timer": 1, "startArea": "roof"})"),
         "key \"startArea\": expected \"gym\", \"corridors\", \"classRoom\", \"library\" or "
         "\"outdoors\", got \"roof\""},
        {"buttons", withRow(R"({"level": 1, "timer": 1, "buttons": "throw"})"),
         "key \"buttons\": expected an array of button names, got \"throw\""},
        {"button name", withRow(R"({"level": 1, "timer": 1, "buttons": [1]})"),
         "key \"buttons\": expected a string"},
        {"two rows", withRow(R"({"level": 2, "timer": 1})"), "level 2: the level has two rows"},
        {"one mode", R"({"modes": [{"first": 1, "last": 2}], "levels": [)" + two + "]}",
         "key \"modes\": expected the two modes' level ranges"},
        {"range backwards",
         R"({"modes": [{"first": 2, "last": 1}, {"first": 3, "last": 3}], "levels": [)" + two +
             "]}",
         "mode 1: expected levels from 1 with the last at or after the first"},
        {"modes overlap",
         R"({"modes": [{"first": 1, "last": 2}, {"first": 2, "last": 2}], "levels": [)" + two +
             "]}",
         "the second mode must start after the first mode's last level"},
        {"mode without rows", "{" + modes + "\"levels\": [" + two + "]}",
         "mode 1: level 1 has no row"},
        {"goal bound",
         "{" + modes + R"("goalUnlocksUpTo": 0, "levels": [{"level": 1, "timer": 1}, )" + two +
             "]}",
         "key \"goalUnlocksUpTo\": expected a level from 1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        auto parsed = parseLevelTable(c.text, "t/levels.json");
        // Fatal, since error() is only meaningful for a refused text; a case that parses ends the
        // whole loop, and the trace names it by its label.
        ASSERT_FALSE(parsed.ok());
        EXPECT_THAT(parsed.error(), HasSubstr(c.message));
        // The file name must lead the message, and the next check keeps the message to a single
        // line.
        EXPECT_THAT(parsed.error(), ::testing::StartsWith("t/levels.json: "));
        EXPECT_EQ(parsed.error().find('\n'), std::string::npos);
    }
    // Reading adds a failure of its own ahead of parsing: a missing file is reported with the path
    // that was asked for.
    EXPECT_THAT(firebell::readLevelTable("no/such/levels.json").error(),
                HasSubstr("no/such/levels.json: cannot read file"));
}

// Ties the shipped data to fixed numbers, so adding a level to a campaign or moving a mode's
// boundary means changing its entry here too.
TEST(LevelTableFile, TheShippedCampaignsHaveTheirLevelsAndModes) {
    struct Case {
        const char* campaign;
        int levels, firstModeLast, secondModeFrom, secondModeLast, goalUpTo;
    };
    // After the name come the level count, the first mode's last level, the second mode's first
    // and last, and the goal bound. The campus has 9 levels, split 1 to 5 and 6 to 9, yet a bound
    // of 20; for the others the bound equals the level count.
    const std::vector<Case> cases = {
        {"campus", 9, 5, 6, 9, 20}, {"school", 20, 10, 11, 20, 20}, {"construction", 8, 4, 5, 8, 8},
        {"race", 6, 3, 4, 6, 6},    {"witch", 6, 3, 4, 6, 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.campaign);
        auto t = firebell::readLevelTable(std::string(FIREBELL_CONTENT_DIR) + "/campaigns/" +
                                          c.campaign + "/levels.json");
        ASSERT_TRUE(t.ok()) << t.error();
        EXPECT_EQ(static_cast<int>(t->rows.size()), c.levels);
        // Together with the row count this rules out gaps. Levels start at 1 and duplicates are
        // refused, so 9 rows with a highest level of 9 can only be 1 to 9.
        EXPECT_EQ(t->lastLevel(), c.levels);
        EXPECT_EQ(t->modes[0].first, 1);
        EXPECT_EQ(t->modes[0].last, c.firstModeLast);
        EXPECT_EQ(t->secondModeFrom(), c.secondModeFrom);
        EXPECT_EQ(t->modes[1].last, c.secondModeLast);
        EXPECT_EQ(t->goalUnlocksUpTo, c.goalUpTo);
    }
}

// The campus's puzzle, door and control rules moved to level 2, its level 6 made a plain one.
constexpr const char* kMovedRules = R"({
  "modes": [{"first": 1, "last": 5}, {"first": 6, "last": 9}],
  "levels": [
    {"level": 1, "timer": 100}, {"level": 3, "timer": 100}, {"level": 4, "timer": 100},
    {"level": 5, "timer": 100}, {"level": 7, "timer": 100}, {"level": 8, "timer": 100},
    {"level": 9, "timer": 100},
    {"level": 2, "timer": 460, "puzzle": true, "controls": [1]},
    {"level": 6, "timer": 170, "controls": [0], "story": "Level six, told by the campaign."}
  ]})";

// Level 2 takes the puzzle column and level 6 becomes an ordinary level. Code that still tested
// for a fixed level number would fail one of the two halves.
TEST(LevelRules, FollowTheirColumnsNotTheLevelNumbers) {
    {
        // Each half has its own scope, so the first stage is destroyed before the second one is
        // built.
        LevelStage stage;
        // The table goes in before playLevel loads the scene, so the level starts under these
        // rules.
        stage.useLevelTable(table(kMovedRules));
        stage.playLevel(2);
        stage.advance(1);
        EXPECT_EQ(stage.path("Player")->transform().position(), engine::Vector3(0, 0, 0))
            << "the puzzle level places no character";
        EXPECT_TRUE(stage.active("Puzzle"));
        EXPECT_FALSE(stage.active("Play/health")) << "nor brings the HUD";
        // The row does list control set 1, but on a puzzle level the set stays hidden.
        EXPECT_FALSE(stage.active("Controls1"));
    }
    {
        LevelStage stage;
        stage.useLevelTable(table(kMovedRules));
        stage.playLevel(6);
        stage.advance(1);
        // A plain level moves the player to (10, 0, 5), whereas the puzzle level left it at the
        // origin.
        EXPECT_EQ(stage.path("Player")->transform().position(), engine::Vector3(10, 0, 5));
        EXPECT_FALSE(stage.active("Puzzle"));
        EXPECT_TRUE(stage.active("Play/health"));
        EXPECT_TRUE(stage.active("Controls0"));
        EXPECT_FALSE(stage.active("Controls1"));
        // The clock starts at the row's 170 s and does not run during the briefing. playLevel
        // overshoots the briefing by 0.1 s and the advance adds 1 s, so about 168.9 s remain.
        EXPECT_NEAR(stage.track().Timer, 170 - 1.1f, 0.05f) << "its own clock";
    }
}

// Level 6 has a "story" in the table and level 1 has none, so one table covers both the
// replacement and the fallback.
TEST(LevelRules, ACampaignStoryReplacesTheBuiltInOneOfItsLevel) {
    for (int level : {6, 1}) {
        // The plain stage is enough here: the story needs only its text object and a button to
        // refer to, not the level scene.
        firebell::testing::GameStage stage;
        stage.useLevelTable(table(kMovedRules));
        stage.save(firebell::keys::levelCondiotions, level);
        ASSERT_TRUE(stage.load(R"({"objects": [{"name": "storyBtn", "active": false},
          {"name": "Story", "components": [{"type": "TextMesh"},
            {"type": "BookReadingScript", "storyBtn": "storyBtn"}]}]})"));
        // The story is typed out bit by bit. After four frames two characters are there, enough to
        // tell "Level six" from the built-in text.
        stage.frames(4);
        const std::string typed = stage.path("Story")->getComponent<engine::TextMesh>()->text;
        EXPECT_EQ(typed, level == 6 ? "Le" : "So") << "levels without a story keep theirs";
    }
}

// Wins a level that is also the highest one unlocked, then checks the saved progress and which
// panel came up.
TEST(LevelRules, AWinUnlocksUpToTheCampaignsLastLevelWhichEndsOnTheCongratulations) {
    struct Case {
        const char* campaign;
        int played, after;
        const char* panel;
    };
    // Winning level 19 of the school's 20 unlocks 20 and shows the usual panel; winning 20 leaves
    // progress at 20 and shows the congratulations. The campus stays at 9 even though its goal
    // bound is 20, so that bound does not carry progress past the last level here.
    const std::vector<Case> cases = {
        {"campus", 9, 9, "Congrats"},        {"school", 9, 10, "LevelComplete"},
        {"school", 19, 20, "LevelComplete"}, {"school", 20, 20, "Congrats"},
        {"construction", 8, 8, "Congrats"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.campaign) + " level " + std::to_string(c.played));
        LevelStage stage;
        stage.useLevelTable(c.campaign);
        // Progress starts at the level being played, so a win that unlocks something shows as
        // exactly one more.
        stage.save(firebell::keys::Level, c.played);
        stage.playLevel(c.played);
        // Calls the completion directly, so the test does not depend on bringing the player to the
        // goal.
        stage.goal().showLevelCompleted();
        // The panel is not checked at once: it gets 2.1 s to arrive, and a local y of 0 is its
        // place on screen.
        stage.advance(2.1);
        EXPECT_EQ(stage.saved(firebell::keys::Level), c.after);
        EXPECT_FLOAT_EQ(stage.y(std::string("HUD/") + c.panel), 0);
    }
}

}  // namespace
