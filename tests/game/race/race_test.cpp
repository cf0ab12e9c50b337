// The lap race: laps counted only through the checkpoints in order, the places the rivals'
// finishes leave, the award and saved place of a win, the failure in fourth place, and finished
// rivals halting 1.5 s after their crossing.
#include <string>
#include <vector>

#include <gmock/gmock.h>

#include "engine/kits/waypoint_mover.h"
#include "game/modes/race/race_gameplay.h"
#include "tests/game/race/race_stage.h"

namespace {

using firebell::Scene4_GamePlay;
using firebell::testing::RaceStage;

// A level's race with its four lines and three rivals that run along +x at 2 units a second
// once play begins, each collider a child of the object with its mover.
std::string raceScene(int laps) {
    std::string s = R"(
    {"name": "Race", "components": [{"type": "Scene4_GamePlay", "totalLaps": )" +
                    std::to_string(laps) + R"(}]},
    {"name": "F", "position": [100, 0, 0], "components": [{"type": "BoxCollider", "isTrigger": true}, {"type": "G8_FinishLine", "obj": "Race", "colType": 0}]},
    {"name": "R", "position": [200, 0, 0], "components": [{"type": "BoxCollider", "isTrigger": true}, {"type": "G8_FinishLine", "obj": "Race", "colType": 1}]},
    {"name": "M", "position": [300, 0, 0], "components": [{"type": "BoxCollider", "isTrigger": true}, {"type": "G8_FinishLine", "obj": "Race", "colType": 2}]},
    {"name": "P", "position": [400, 0, 0], "components": [{"type": "BoxCollider", "isTrigger": true}, {"type": "G8_FinishLine", "obj": "Race", "colType": 3}]},
    {"name": "far", "position": [0, -1000, 0]})";
    for (int i = 1; i <= 3; ++i)
        s +=
            R"(,
    {"name": "Rival)" +
            std::to_string(i) + R"(", "position": [0, 0, )" + std::to_string(-100 * i) +
            R"(], "components": [{"type": "WaypointMover", "enabled": false, "speed": 2, "loop": false, "waypoints": ["far"]}],
     "children": [{"name": "horse)" +
            std::to_string(i) +
            R"(", "tag": "Enemy3", "components": [{"type": "BoxCollider"}, {"type": "enemyJumpHandler"}]}]})";
    return s;
}

Scene4_GamePlay& race(RaceStage& s) {
    return *s.path("Race")->getComponent<Scene4_GamePlay>();
}

void cross(RaceStage& s, const std::string& lines) {
    for (char line : lines)
        s.enter(s.pony(), s.find(std::string(1, line)));
}

void finishRival(RaceStage& s, int rival, int times = 1) {
    for (int i = 0; i < times; ++i)
        s.enter(s.find("horse" + std::to_string(rival)), s.find("F"));
}

TEST(Laps, CountOnlyThroughTheCheckpointsInOrder) {
    struct Case {
        const char* crossings;  // R reset, M middle, P last, F finish
        int lap;
    };
    const std::vector<Case> cases = {
        {"RMPF", 2}, {"F", 1},    {"FF", 1},  {"RMPFF", 2},    {"RMPPF", 2},   {"PMF", 1},
        {"MPF", 2},  {"RPMF", 1}, {"RMF", 1}, {"RMPFRMPF", 3}, {"RMPFMPF", 2},  // after a lap the
                                                                                // middle needs the
                                                                                // reset first
    };
    for (const Case& c : cases) {
        RaceStage s;
        s.start(1, raceScene(5));
        cross(s, c.crossings);
        EXPECT_EQ(race(s).lap, c.lap) << c.crossings;
    }
}

TEST(Laps, LogTheCountedLap) {
    RaceStage s;
    s.start(1, raceScene(2));
    cross(s, "RMPF");
    EXPECT_THAT(s.log(), testing::Contains("Finsih Point"));
    EXPECT_THAT(s.log(), testing::Contains("increaseLap2lap 2totalLap2"));
    EXPECT_EQ(s.game().totalGameLaps, 2) << "the level's own race length";
}

TEST(Places, TheRivalsHomeFirstDecideThePlayersPlace) {
    struct Case {
        int rivalsHome;
        const char* award;  // shown on "LevelComplete", or null for a loss
    };
    for (const Case& c :
         std::vector<Case>{{0, "gold"}, {1, "silver"}, {2, "bronze"}, {3, nullptr}}) {
        RaceStage s;
        s.save("Level", 2);
        s.start(2, raceScene(1));
        s.play();
        for (int r = 1; r <= c.rivalsHome; ++r)
            finishRival(s, r);
        cross(s, "RMPF");
        const int place = c.rivalsHome + 1;
        EXPECT_EQ(race(s).scoreRank, place);
        for (const char* award : {"gold", "silver", "bronze"})
            EXPECT_EQ(s.path(std::string("HUD/LevelComplete/") + award)->activeSelf(),
                      c.award && std::string(award) == c.award)
                << place << " " << award;
        if (c.award) {
            EXPECT_TRUE(s.goal().gameWin);
            EXPECT_EQ(s.saved("rankOfLevel2"), place);
            EXPECT_EQ(s.game().playerRank, place);
            EXPECT_EQ(s.saved("Level"), 3);
            EXPECT_THAT(s.log(), testing::Contains("ScoreRank" + std::to_string(place)));
            EXPECT_FALSE(s.throttle()) << "the win lets the pony's throttle go";
        } else {
            EXPECT_TRUE(s.track().crashed);
            EXPECT_TRUE(s.track().gameOver);
            EXPECT_FALSE(s.goal().gameWin);
            EXPECT_EQ(s.saved("rankOfLevel2"), 0);
            EXPECT_EQ(s.saved("Level"), 2);
        }
    }
}

TEST(Places, ARivalCountsOnlyWhenItCompletesTheRace) {
    RaceStage s;
    s.start(1, raceScene(2));
    finishRival(s, 1);
    EXPECT_EQ(race(s).scoreRank, 1) << "one of two laps";
    finishRival(s, 1, 3);
    EXPECT_EQ(race(s).scoreRank, 2) << "crossings past the race length change nothing";
    EXPECT_THAT(s.log(), testing::Contains("Collide: horse1"));
}

TEST(Rivals, WaitForPlayThenEachHaltsOneAndAHalfSecondsAfterItsFinish) {
    RaceStage s;
    s.start(1, raceScene(1));
    s.advance(2);
    EXPECT_FLOAT_EQ(s.path("Rival1")->transform().position().y, 0) << "no running in the briefing";
    s.play();
    finishRival(s, 1);
    s.advance(0.5);
    finishRival(s, 2);  // close behind: both must halt
    s.advance(0.9);
    // Each runs straight down from where it started.
    const auto x = [&](int r) {
        return -s.path("Rival" + std::to_string(r))->transform().position().y;
    };
    const float rival1 = x(1);
    s.advance(0.2);  // 1.6 s after the first finish
    EXPECT_GT(x(1), rival1) << "still running at 1.4 s";
    const float halted1 = x(1);
    const float rival2 = x(2);
    s.advance(0.6);  // 1.6 s after the second finish
    EXPECT_NEAR(x(1), halted1, 0.05f);
    EXPECT_GT(x(2), rival2);
    const float halted2 = x(2);
    s.advance(1);
    EXPECT_FLOAT_EQ(x(2), halted2);
    EXPECT_GT(x(3), halted2) << "a rival still racing runs on";
}

}  // namespace
