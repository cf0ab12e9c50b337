// The locked doors of the fire levels: the open-door button offered to the fireman standing at
// one, and withdrawn when a player walks away.
#include <gmock/gmock.h>

#include <string>
#include <vector>

#include "game/missions/school/door_open.h"
#include "tests/game/support/game_stage.h"

namespace {

using firebell::doorOpen;
using firebell::testing::GameStage;
using ::testing::ElementsAre;

// The button is the fifth entry of dummyObjects, index 4. The doors named doors10 and doors5 are
// locked ones, while Gate has the same component under another name. The bodies stand 50 or more
// away, so a contact occurs when a test reports it.
constexpr const char* kDoors = R"({
  "objects": [
    {"name": "Vars", "components": [{"type": "scriptVariables",
        "dummyObjects": ["D0", "D1", "D2", "D3", "Button"]}]},
    {"name": "D0"}, {"name": "D1"}, {"name": "D2"}, {"name": "D3"},
    {"name": "Button", "active": false},
    {"name": "doors10", "components": [{"type": "BoxCollider", "isTrigger": true},
                                       {"type": "doorOpen"}]},
    {"name": "doors5", "position": [10, 0, 0], "components": [
        {"type": "BoxCollider", "isTrigger": true}, {"type": "doorOpen"}]},
    {"name": "Gate", "position": [20, 0, 0], "components": [
        {"type": "BoxCollider", "isTrigger": true}, {"type": "doorOpen"}]},
    {"name": "FireMan Instance", "tag": "Player", "position": [0, 0, 50],
      "components": [{"type": "CapsuleCollider"}]},
    {"name": "Kid", "tag": "Player", "position": [0, 0, 60],
      "components": [{"type": "CapsuleCollider"}]},
    {"name": "Dog", "position": [0, 0, 70], "components": [{"type": "CapsuleCollider"}]}
  ]
})";

struct Doors : GameStage {
    // A constructor cannot use ASSERT_TRUE, which returns on failure. The one frame lets the
    // components start before the first contact.
    Doors() {
        EXPECT_TRUE(load(kDoors));
        frames(1);
    }
    bool button() { return path("Button")->activeSelf(); }
    // The door's own flag, kept apart from the button, which the doors share.
    bool offered(const char* door) { return path(door)->getComponent<doorOpen>()->btnEnable; }
};

TEST(DoorButton, IsOfferedToTheFiremanAtALockedDoorOnly) {
    struct Case {
        const char* body;
        const char* door;
        bool opening;  // another door is being opened
        bool offered;
    };
    // The first two rows differ in the door. The rest each change one condition of the first: the
    // door's name, the body, or a door already being opened.
    const std::vector<Case> cases = {
        {"FireMan Instance", "doors10", false, true},
        {"FireMan Instance", "doors5", false, true},
        {"FireMan Instance", "Gate", false, false},
        {"Kid", "doors10", false, false},
        {"Dog", "doors10", false, false},
        {"FireMan Instance", "doors10", true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.body) + " at " + c.door);
        Doors doors;
        doors.game().doorOpenBool = c.opening;
        doors.enter(doors.find(c.body), doors.find(c.door));
        EXPECT_EQ(doors.button(), c.offered);
        EXPECT_EQ(doors.offered(c.door), c.offered);
        // A refused contact must leave the name empty.
        EXPECT_EQ(doors.game().doorName, c.offered ? c.door : "");
        if (c.offered) {
            // ElementsAre fixes the whole log: these two lines in this order and no others.
            EXPECT_THAT(doors.log(), ElementsAre(c.door, "doorEnter"));
        }
    }
}

// Offering and withdrawing have different conditions. The offer wants the fireman and no door
// being opened; withdrawal asks for a player and a locked door, so the Kid, who is not offered the
// button, can still take it away.
TEST(DoorButton, AnyPlayerLeavingALockedDoorWithdrawsIt) {
    Doors doors;
    doors.enter(doors.find("FireMan Instance"), doors.find("doors10"));
    ASSERT_TRUE(doors.button());
    doors.exit(doors.find("Dog"), doors.find("doors10"));
    EXPECT_TRUE(doors.button()) << "not a player";
    doors.exit(doors.find("FireMan Instance"), doors.find("Gate"));
    EXPECT_TRUE(doors.button()) << "not a locked door";
    doors.game().doorOpenBool = true;
    doors.exit(doors.find("Kid"), doors.find("doors10"));
    EXPECT_FALSE(doors.button()) << "leaving does not look at the name or at a door being opened";
    EXPECT_FALSE(doors.offered("doors10"));
    EXPECT_EQ(doors.game().doorName, "doors10") << "the name stays for the kick";
}

}  // namespace
