// The doors between the campus areas: the swap behind the fade 1.3 s in, the body that walked in
// placed beside the guard, the pause button's slides, the clock restarted after an exit only
// while the level is in free play, and the laser barrier.
#include <gmock/gmock.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/ui/image.h"
#include "game/missions/school/security_laser.h"
#include "tests/game/school/campus_stage.h"
#include "tests/game/school/school_stage.h"

namespace {

using firebell::GameManager;
using firebell::testing::CampusStage;

constexpr float kPauseShown = 0.72f;  // where the level HUD shows the pause button
const std::vector<std::string> kAreas = {"Gym", "Corridors", "Classroom", "Library", "Outdoors"};

struct Campus : CampusStage {
    // Each Campus is already in play when a test gets it; a test that needs the briefing or
    // another level table builds a CampusStage itself.
    Campus() : CampusStage("campus.json") { play(); }
    // Areas are numbered by their place in kAreas, 0 for the gym up to 4 for the grounds; the
    // passage tables use the same numbers.
    void showOnly(int area) {
        for (size_t i = 0; i < kAreas.size(); ++i)
            path(kAreas[i])->setActive(static_cast<int>(i) == area);
    }
    float fadeAlpha() { return path("HUD/fade")->getComponent<engine::Image>()->color.a; }
    bool shownOnly(int area) {
        for (size_t i = 0; i < kAreas.size(); ++i)
            if (active(kAreas[i]) != (static_cast<int>(i) == area)) return false;
        return true;
    }
    /// The log lines of the passages written since `from`.
    std::vector<std::string> passageLines(size_t from) {
        std::vector<std::string> out;
        for (size_t i = from; i < log().size(); ++i)
            if (log()[i] == "doorEntry" || log()[i] == "gatesEnternce" ||
                log()[i] == "second Player")
                out.push_back(log()[i]);
        return out;
    }
};

struct Passage {
    const char* name;
    const char* entryDoor;
    const char* exitDoor;
    // Indexes into kAreas: the side the entry door stands on, then the side behind it.
    int outer;
    int inner;
    // A pointer to member, so that one loop can test a different flag of the game manager for each
    // passage.
    bool GameManager::*inside;
    // Markers where the body is put down after going in and after coming out.
    const char* guardIn;
    const char* guardOut;
};

const std::vector<Passage> kPassages = {
    {"gym", "Outdoors/GymDoor", "Gym/GymExit", 4, 0, &GameManager::gymIn, "Gym/guardPosGymIN",
     "Outdoors/guardPosGymOUT"},
    {"classRoom", "Corridors/ClassDoor", "Classroom/ClassExit", 1, 2, &GameManager::classRoomIn,
     "Classroom/guardPosClassIN", "Corridors/guardPosClassOUT"},
    {"library", "Corridors/LibraryDoor", "Library/LibraryExit", 1, 3, &GameManager::libraryIn,
     "Library/guardPosLibraryIN", "Corridors/guardPosLibraryOUT"},
    {"corridors", "Outdoors/CorridorDoor", "Corridors/CorridorExit", 4, 1, &GameManager::corriderIn,
     "Corridors/guardPosCorridorIN", "Outdoors/guardPosCorridorOUT"},
};

struct Walker {
    const char* collider;  // what touches the door
    const char* body;      // the character it belongs to
    const char* other;     // the other character, who must stay where he is
    bool firstShown;       // gamePlayers[0] is in the level
};

// Feet is a child collider, so its contact has to move the whole Kid. The third row hides the Kid,
// the first of the players, to show that the fireman is still the one placed when he is alone.
const std::vector<Walker> kWalkers = {
    {"Kid/Feet", "Kid", "FireMan Instance", true},
    {"FireMan Instance", "FireMan Instance", "Kid", true},
    {"FireMan Instance", "FireMan Instance", "Kid", false},
};

// The log tells which branch ran: the corridor door writes a line for either character and one
// more for the fireman, the classroom door writes for the Kid alone, and the gym and library doors
// write none of these lines.
std::vector<std::string> expectedEntryLines(const Passage& p, const Walker& w) {
    const bool kid = std::string(w.body) == "Kid";
    // The name is a char pointer; without the std::string the == would compare addresses.
    if (p.name == std::string("corridors"))
        return kid ? std::vector<std::string>{"doorEntry"}
                   : std::vector<std::string>{"doorEntry", "second Player"};
    if (p.name == std::string("classRoom") && kid) return {"gatesEnternce"};
    return {};
}

TEST(AreaDoor, TakesTheBodyThatWalkedInThroughEveryDoorAndBack) {
    for (const Passage& p : kPassages) {
        for (const Walker& w : kWalkers) {
            SCOPED_TRACE(std::string(p.name) + " door, " + w.collider +
                         (w.firstShown ? "" : " with the first character away"));
            // A fresh campus for each of the 4 x 3 = 12 combinations, as flags, positions and
            // pending waits would carry over.
            Campus campus;
            campus.showOnly(p.outer);
            if (!w.firstShown) campus.path("Kid")->setActive(false);
            const engine::Vector3 otherAt = campus.path(w.other)->transform().position();

            size_t from = campus.log().size();
            campus.enter(campus.path(w.collider), campus.path(p.entryDoor));
            // 1.2 s and then 0.15 s more bracket the swap at 1.3 s.
            campus.advance(1.2);
            EXPECT_TRUE(campus.game().*p.inside) << "the flag changes before the wait";
            EXPECT_TRUE(campus.shownOnly(p.outer)) << "no swap before the screen is covered";
            EXPECT_GT(campus.y("HUD/pause"), 10) << "the pause button went up";
            campus.advance(0.15);
            EXPECT_TRUE(campus.shownOnly(p.inner));
            EXPECT_FLOAT_EQ(campus.fadeAlpha(), 1) << "swapped behind the covered screen";
            EXPECT_TRUE(campus.standsAt(w.body, p.guardIn));
            EXPECT_EQ(campus.path(w.other)->transform().position(), otherAt);
            EXPECT_EQ(campus.passageLines(from), expectedEntryLines(p, w));
            // 2.45 s after the touch the pause button has to be back in its place.
            campus.advance(1.1);
            EXPECT_FLOAT_EQ(campus.y("HUD/pause"), kPauseShown);

            campus.track().starttime = false;  // as a building's own rule might have it
            from = campus.log().size();
            campus.enter(campus.path(w.collider), campus.path(p.exitDoor));
            EXPECT_FALSE(campus.game().*p.inside);
            // The swap comes 1.3 s after the touch and the clock 1 s later, at 2.3; the checks at
            // 1.35 and 2.35 fall on either side of that.
            campus.advance(1.35);
            EXPECT_TRUE(campus.shownOnly(p.outer));
            EXPECT_TRUE(campus.standsAt(w.body, p.guardOut));
            EXPECT_EQ(campus.passageLines(from), std::vector<std::string>{"gatesEnternce"});
            EXPECT_FALSE(campus.track().starttime);
            campus.advance(1);
            EXPECT_TRUE(campus.track().starttime) << "1 s after the passage";
            EXPECT_FLOAT_EQ(campus.y("HUD/pause"), kPauseShown);
        }
    }
}

TEST(AreaDoor, ALevelBegunIndoorsLeavesRoomByRoomToTheGrounds) {
    using firebell::LevelArea;
    struct Start {
        const char* label;
        LevelArea area;
        // The flags that must be set at the start. Classroom and library open off the corridors,
        // so starting there sets the corridor flag as well, and two exits are needed to clear
        // both.
        std::vector<bool GameManager::*> inside;
        std::vector<std::pair<const char*, int>> exits;  // door, area shown after it
    };
    const std::vector<Start> starts = {
        {"classroom",
         LevelArea::classRoom,
         {&GameManager::classRoomIn, &GameManager::corriderIn},
         {{"Classroom/ClassExit", 1}, {"Corridors/CorridorExit", 4}}},
        {"library",
         LevelArea::library,
         {&GameManager::libraryIn, &GameManager::corriderIn},
         {{"Library/LibraryExit", 1}, {"Corridors/CorridorExit", 4}}},
        {"corridors",
         LevelArea::corridors,
         {&GameManager::corriderIn},
         {{"Corridors/CorridorExit", 4}}},
        {"gym", LevelArea::gym, {&GameManager::gymIn}, {{"Gym/GymExit", 4}}},
    };
    const std::vector<bool GameManager::*> flags = {&GameManager::gymIn, &GameManager::classRoomIn,
                                                    &GameManager::libraryIn,
                                                    &GameManager::corriderIn};
    for (const Start& start : starts) {
        SCOPED_TRACE(start.label);
        CampusStage campus("campus.json");
        firebell::LevelTable table = firebell::testing::schoolTable();
        for (auto& row : table.rows)
            if (row.level == 1) row.startArea = start.area;
        // Has to come before play(), which runs the first frame and with it the level start.
        campus.useLevelTable(table);
        campus.play();
        // Expects true exactly for the flags the row lists; the others must be clear.
        for (auto flag : flags)
            EXPECT_EQ(campus.game().*flag,
                      std::count(start.inside.begin(), start.inside.end(), flag) == 1);
        // The enum's values serve as indexes into kAreas, so both must keep the same order.
        EXPECT_TRUE(campus.path(kAreas[static_cast<size_t>(start.area)])->activeSelf());
        EXPECT_FALSE(campus.path("Outdoors")->activeSelf()) << "only the start area shows";
        // The order matters: where there are two exits, the second door stands in the area that
        // the first one brings up.
        for (const auto& [door, shown] : start.exits) {
            campus.enter(campus.path("Kid/Feet"), campus.path(door));
            campus.advance(1.35);
            for (size_t i = 0; i < kAreas.size(); ++i)
                EXPECT_EQ(campus.active(kAreas[i]), static_cast<int>(i) == shown) << door;
        }
        for (auto flag : flags)
            EXPECT_FALSE(campus.game().*flag) << "out on the grounds";
    }
}

// Touches come at 0 and 0.5 s, the swap at 1.3, the Kid's move at 1.4, and the second touch's
// swap, if it had one, at 1.8. Without the move a second placing would go unseen, as it would put
// him where he already stands.
TEST(AreaDoor, TwoEntriesWithinTheWaitSwapOnce) {
    Campus campus;
    campus.enter(campus.path("Kid/Feet"), campus.path("Outdoors/CorridorDoor"));
    campus.advance(0.5);
    // Another collider of the same character, as when the feet and then the body cross the door.
    campus.enter(campus.path("Kid"), campus.path("Outdoors/CorridorDoor"));
    campus.advance(0.9);
    ASSERT_TRUE(campus.standsAt("Kid", "Corridors/guardPosCorridorIN"));
    campus.path("Kid")->transform().setPosition({7, 0, 7});  // walks on
    campus.advance(1);                                       // past the second entry's 1.3 s
    EXPECT_EQ(campus.path("Kid")->transform().position(), engine::Vector3(7, 0, 7))
        << "placed once";
    EXPECT_TRUE(campus.shownOnly(1));
    EXPECT_EQ(campus.timesLogged("doorEntry"), 1);
    campus.advance(1);
    EXPECT_FLOAT_EQ(campus.y("HUD/pause"), kPauseShown);
}

TEST(AreaDoor, WithNothingToSwapSendsThePauseButtonUpAndStraightBack) {
    // The classroom exit has nothing to swap here because the level began outdoors and the
    // classroom flag is clear.
    for (const char* door : {"Outdoors/Gate", "Outdoors/GateOut", "Classroom/ClassExit"}) {
        SCOPED_TRACE(door);
        Campus campus;
        campus.path("Classroom")->setActive(true);  // the exit door stands there
        const engine::Vector3 start = campus.path("Kid")->transform().position();
        campus.enter(campus.path("Kid"), campus.path(door));
        // Well before 1.3 s: without a swap the button does not wait for one.
        campus.advance(0.5);
        EXPECT_FLOAT_EQ(campus.y("HUD/pause"), kPauseShown);
        campus.advance(2);
        EXPECT_TRUE(campus.active("Outdoors"));
        EXPECT_TRUE(campus.active("Classroom"));
        EXPECT_FALSE(campus.game().classRoomIn);
        EXPECT_EQ(campus.path("Kid")->transform().position(), start) << "not moved";
    }
}

TEST(AreaDoor, AnExitWithNothingToSwapRestartsTheClockOnlyInFreePlay) {
    enum class Moment { inPlay, lost, won, briefing };
    struct Case {
        const char* label;
        Moment moment;
        bool restarts;
    };
    const std::vector<Case> cases = {
        {"in play", Moment::inPlay, true},
        {"after a loss", Moment::lost, false},
        {"after a win", Moment::won, false},
        {"during the briefing", Moment::briefing, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        CampusStage campus("campus.json");
        // One frame leaves the briefing still running.
        if (c.moment == Moment::briefing)
            campus.frames(1);
        else
            campus.play();
        campus.path("Classroom")->setActive(true);
        // Off beforehand, so that a true afterwards shows the restart.
        campus.track().starttime = false;
        if (c.moment == Moment::lost) {
            campus.track().crashed = true;
            campus.track().GameOver();
        }
        if (c.moment == Moment::won)
            campus.path("PakingPoint")
                ->getComponent<firebell::collisionDetector>()
                ->showLevelCompleted();

        campus.enter(campus.path("Kid"), campus.path("Classroom/ClassExit"));
        // 0.95 and 1.05 s bracket the restart. With no swap to wait for, it comes 1 s after the
        // touch and not at 2.3.
        campus.advance(0.95);
        EXPECT_FALSE(campus.track().starttime);
        campus.advance(0.1);
        EXPECT_EQ(campus.track().starttime, c.restarts);
        EXPECT_TRUE(campus.active("Classroom")) << "no swap";
        if (!c.restarts) {
            EXPECT_GT(campus.y("HUD/pause"), 10) << "no pause button over a panel";
        }
    }
}

TEST(AreaDoor, IgnoresBodiesWhoseRootIsNotAPlayer) {
    Campus campus;
    campus.track().starttime = false;
    // Dog/Collar carries the player tag itself, but its root does not. Robot's root is tagged
    // "mainp", which sets off the laser but does not open a door.
    for (const char* body : {"Dog/Collar", "Robot"}) {
        campus.enter(campus.path(body), campus.path("Outdoors/CorridorDoor"));
        campus.enter(campus.path(body), campus.path("Outdoors/GateOut"));
    }
    // Early enough to catch a slide under way; one that went up and straight back would be over by
    // 0.5 s.
    campus.advance(0.3);
    EXPECT_FLOAT_EQ(campus.y("HUD/pause"), kPauseShown) << "no slide";
    campus.advance(2);
    EXPECT_FALSE(campus.game().corriderIn);
    EXPECT_TRUE(campus.shownOnly(4));
    EXPECT_FALSE(campus.track().starttime) << "no clock restart";
    EXPECT_EQ(campus.timesLogged("gatesEnternce"), 0);
}

TEST(SecurityLaser, FailsTheLevelOnceForAPlayerOrMainpRoot) {
    struct Case {
        const char* body;
        bool fires;
    };
    const std::vector<Case> cases = {
        {"Kid/Feet", true},
        {"FireMan Instance", true},
        {"Robot", true},        // root tagged "mainp"
        {"Dog/Collar", false},  // tagged "Player", but its root is not
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.body);
        Campus campus;
        campus.enter(campus.path(c.body), campus.path("Outdoors/Laser"));
        EXPECT_EQ(campus.track().crashed, c.fires);
        EXPECT_EQ(campus.track().gameOver, c.fires);
        EXPECT_EQ(campus.path("Outdoors/Laser")->getComponent<firebell::securityLaser>()->once,
                  c.fires);
        if (!c.fires) continue;
        // Cleared by hand, as it would otherwise still be set and a second failure could not be
        // told from the first.
        campus.track().crashed = false;
        // Except in its own row, Robot is a different body from the one that fired the laser, and
        // it would fire a fresh one. The laser is spent for everyone, not just for whoever touched
        // it first.
        campus.enter(campus.path("Robot"), campus.path("Outdoors/Laser"));
        campus.enter(campus.path(c.body), campus.path("Outdoors/Laser"));
        EXPECT_FALSE(campus.track().crashed) << "a second touch does nothing";
    }
}

}  // namespace
