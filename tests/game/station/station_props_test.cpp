// The station's props: the prompts and E-key actions of the ticket machine, the soda machine and
// the service door, and the turnstile gate that lets bodies through for 3 s.
#include <gmock/gmock.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/gui.h"
#include "engine/input/input.h"
#include "engine/media/audio.h"
#include "engine/physics/collider.h"
#include "game/station/gate.h"
#include "game/station/service_door.h"
#include "game/station/ticket_machine.h"
#include "game/station/vending_machine.h"
#include "tests/game/support/game_stage.h"

namespace {

using firebell::Gate;
using firebell::ServiceDoor;
using firebell::TicketMachine;
using firebell::VendingMachine;
using firebell::testing::GameStage;
using ::testing::Contains;
using ::testing::Not;

// The props stand 10 units apart along x, with the player and the rock far behind them at z -50
// and -60, so nothing is in reach until a test moves a body or sends a contact itself. Both bodies
// are kinematic and without gravity, which keeps them where they are put. Arm A has its collider
// on a child and arm B on itself, so the gate has to find both kinds. "Soda" names both the
// machine and the template of its cans.
constexpr const char* kProps = R"({
  "assets": {
    "ticketing": {"type": "audioClip", "length": 1},
    "vend": {"type": "audioClip", "length": 1},
    "creakOpen": {"type": "audioClip", "length": 1},
    "creakShut": {"type": "audioClip", "length": 1},
    "turnstile": {"type": "audioClip", "length": 1},
    "signs": {"type": "font"}
  },
  "templates": {"Soda": {"components": [{"type": "SphereCollider", "radius": 0.1}]}},
  "objects": [
    {"name": "Player", "tag": "Player", "position": [0, 0, -50], "components": [
      {"type": "CapsuleCollider"}, {"type": "Rigidbody", "isKinematic": true, "useGravity": false}]},
    {"name": "Rock", "position": [0, 0, -60], "components": [
      {"type": "SphereCollider"}, {"type": "Rigidbody", "isKinematic": true, "useGravity": false}]},
    {"name": "Tickets", "position": [10, 0, 0], "components": [
      {"type": "BoxCollider", "isTrigger": true},
      {"type": "TicketMachine", "ticketing": "ticketing", "font": "signs"}]},
    {"name": "Soda", "position": [20, 0, 0], "components": [
      {"type": "BoxCollider", "isTrigger": true},
      {"type": "VendingMachine", "sodaPrefab": {"template": "Soda"}, "vendingMachine": "vend",
       "font": "signs"}]},
    {"name": "Door", "position": [30, 0, 0], "components": [
      {"type": "ServiceDoor", "openSound": "creakOpen", "closeSound": "creakShut", "font": "signs"}]},
    {"name": "Turnstile", "position": [40, 0, 0], "components": [
      {"type": "BoxCollider", "isTrigger": true, "size": [2, 2, 2]},
      {"type": "Gate", "gateSound": "turnstile", "gates": ["Turnstile/ArmA", "Turnstile/ArmB"]}],
     "children": [
      {"name": "ArmA", "components": [{"type": "TurnstileArm", "openAngle": 90}],
       "children": [{"name": "Bar", "components": [{"type": "BoxCollider"}]}]},
      {"name": "ArmB", "components": [{"type": "BoxCollider", "size": [0.1, 1, 1]}]}
    ]}
  ]
})";

// Loads the scene above and runs one frame before a test touches it. The tests build it as a local
// variable instead of using TEST_F, so a table loop gets a fresh scene, with no sounds left over,
// for each case.
struct Props : GameStage {
    Props() {
        EXPECT_TRUE(load(kProps));
        frames(1);
    }
    engine::GameObject& player() { return *find("Player"); }
    // The two frames after the tap give the prop time to act on it, so callers can check sounds
    // and cans straight away.
    void pressE() {
        input().tap("E");
        frames(2);
    }
    // Names of the one-shot sounds played so far. They add up over a test, so expectations list
    // the whole sequence. A shot without a clip appears as "none" instead of being dereferenced.
    std::vector<std::string> sounds() {
        std::vector<std::string> out;
        for (const engine::OneShot& shot : engine::Audio::of(runtime()).oneShots())
            out.push_back(shot.clip ? shot.clip->name() : "none");
        return out;
    }
    std::vector<std::string> labels() {
        std::vector<std::string> out;
        for (const engine::GuiLabel& l : runtime().gui().labels())
            out.push_back(l.text);
        return out;
    }
    // Counts the machine's direct children. The scene gives it none, so this is the number of cans
    // handed out.
    size_t cans() { return find("Soda")->transform().childCount(); }
    // Not the opposite of armsOpen(): if only one of the two bars were switched, both functions
    // would return false. A test that expects either one therefore also checks that the bars
    // agree.
    bool armsSolid() {
        return find("Turnstile/ArmA/Bar")->getComponent<engine::BoxCollider>()->enabled() &&
               find("Turnstile/ArmB")->getComponent<engine::BoxCollider>()->enabled();
    }
    bool armsOpen() {
        return !find("Turnstile/ArmA/Bar")->getComponent<engine::BoxCollider>()->enabled() &&
               !find("Turnstile/ArmB")->getComponent<engine::BoxCollider>()->enabled();
    }
    /// Degrees between arm A's hinge and its pose turned `yaw` degrees from closed.
    float armAOff(float yaw) {
        // Near 0 for a yaw of 90 when the arm is folded away, and near 0 for a yaw of 0 when it
        // bars the way.
        return engine::angleBetween(find("Turnstile/ArmA")->transform().localRotation(),
                                    engine::eulerToQuaternion({0, yaw, 0}));
    }
};

TEST(StationProps, PromptThePlayerInReachAndActOnEachPressOfE) {
    struct Case {
        const char* prop;
        const char* prompt;
        const char* sound;
    };
    const std::vector<Case> cases = {
        {"Tickets", "Press E to interact", "ticketing"},
        {"Soda", "Press E for a pop", "vend"},
        {"Door", "Press E to open", "creakOpen"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.prop);
        Props s;
        // The player is still at z -50, so this press must bring neither a sound nor a prompt.
        s.pressE();
        EXPECT_TRUE(s.sounds().empty()) << "out of reach";
        EXPECT_THAT(s.labels(), Not(Contains(c.prompt)));

        engine::GameObject& prop = *s.find(c.prop);
        s.player().transform().setPosition(prop.transform().position() + engine::Vector3(1, 0, 0));
        // The service door has no collider in the scene, so standing 1 unit away has to be enough
        // for it. The two machines need contact with their trigger as well.
        if (prop.getComponent<engine::Collider>()) s.stay(&s.player(), &prop, 30);
        s.frames(2);
        const auto& labels = s.runtime().gui().labels();
        auto prompt = std::ranges::find(labels, std::string(c.prompt), &engine::GuiLabel::text);
        ASSERT_NE(prompt, labels.end());
        // The top edge is 360 - 22.5 = 337.5, which centres the 45 high label on y 360. The left
        // edge is 640 - 50 = 590, so the 200 wide label has its middle at x 690, not 640.
        EXPECT_EQ(prompt->rect, (engine::Rect{640 - 50, 360 - 22.5f, 200, 45}));
        EXPECT_EQ(prompt->fontSize, 35);
        EXPECT_EQ(prompt->font, "signs");
        EXPECT_EQ(prompt->color, engine::Color::white());

        s.pressE();
        // One more frame after the press, so that a prop acting again on the same tap would show
        // up as a second sound.
        s.frames(1);
        EXPECT_EQ(s.sounds(), std::vector<std::string>{c.sound}) << "one press, one sound";
        const auto& shot = engine::Audio::of(s.runtime()).oneShots().back();
        // The sound must come from the prop: the player stands 1 unit away, far outside this
        // tolerance.
        EXPECT_LT(engine::distance(shot.position, prop.transform().position()), 1e-4);
    }
}

TEST(StationProps, TheTicketMachineForgetsThePlayerWhenAnyBodyLeavesTheSodaMachineOnlyThePlayer) {
    Props s;
    for (const char* machine : {"Tickets", "Soda"}) {
        // The player and the rock are both in each trigger before the rock alone leaves. The
        // player never leaves either one, yet the ticket machine's inZone is expected to clear.
        s.stay(&s.player(), s.find(machine), 30);
        s.enter(s.find("Rock"), s.find(machine));
    }
    s.frames(2);
    s.exit(s.find("Rock"), s.find("Tickets"));
    s.exit(s.find("Rock"), s.find("Soda"));
    // No frame runs between the exits and these checks, so inZone has to change in the exit
    // handling itself and not in a later update.
    EXPECT_FALSE(s.find("Tickets")->getComponent<TicketMachine>()->inZone);
    EXPECT_TRUE(s.find("Soda")->getComponent<VendingMachine>()->inZone);
}

TEST(StationProps, EveryPressOnTheSodaMachineHandsOutANewCanInItsTray) {
    Props s;
    s.stay(&s.player(), s.find("Soda"), 30);
    s.frames(2);
    s.pressE();
    s.pressE();
    ASSERT_EQ(s.cans(), 2u);
    for (size_t i = 0; i < 2; ++i) {
        engine::Transform* can = s.find("Soda")->transform().child(i);
        // Both cans are expected at the same offset from the machine: the second press neither
        // shifts the first can nor stacks the new one on it.
        EXPECT_LT(engine::distance(can->localPosition(), {0.2f, 0.55f, 0.3f}), 1e-5);
    }
}

// The scene assigns the vend sound but leaves out sodaPrefab and font. The fault is reported at
// start, and a press then plays the sound without making a can.
TEST(StationProps, ASodaMachineMissingItsPartsSaysSoAndHandsOutNothing) {
    GameStage s;
    ASSERT_TRUE(s.load(R"({
      "assets": {"vend": {"type": "audioClip", "length": 1}},
      "objects": [
        {"name": "Player", "tag": "Player", "components": [
          {"type": "CapsuleCollider"}, {"type": "Rigidbody", "isKinematic": true}]},
        {"name": "Soda", "components": [{"type": "BoxCollider", "isTrigger": true},
                                        {"type": "VendingMachine", "vendingMachine": "vend"}]}
      ]})"));
    s.frames(1);
    EXPECT_THAT(s.log(), Contains("Soda machine instance has variables not assigned in the "
                                  "inspector. This soda machine will not work.."));
    s.stay(s.find("Player"), s.find("Soda"), 30);
    s.frames(2);
    s.input().tap("E");
    s.frames(2);
    EXPECT_EQ(engine::Audio::of(s.runtime()).oneShots().size(), 1u) << "it still hums";
    EXPECT_EQ(s.find("Soda")->transform().childCount(), 0u);
    // Still the single line from the start: pressing E with parts missing must not log again.
    EXPECT_EQ(s.log().size(), 1u);
}

TEST(StationProps, TheServiceDoorSwingsOpenAndShutAndTwoOverlappingSwingsCancelOut) {
    Props s;
    auto& door = *s.find("Door")->getComponent<ServiceDoor>();
    // 1 unit from the door at x 30, which is in range. The end of the test uses x 33, 3 units
    // away, which is out of range.
    s.player().transform().setPosition({31, 0, 0});

    s.pressE();
    // Two seconds are enough for a swing to settle, and doorStatus changes when it does.
    s.advance(2);
    EXPECT_TRUE(door.doorStatus);
    EXPECT_NEAR(s.find("Door")->transform().localEulerAngles().y, 90, 0.5);
    s.frames(1);
    EXPECT_THAT(s.labels(), Contains("Press E to close"));

    s.pressE();
    s.advance(2);
    EXPECT_FALSE(door.doorStatus);
    // Compared as an angle between rotations because a pose just short of closed can read as
    // nearly 360 degrees in Euler angles, which a check for closeness to 0 would reject.
    EXPECT_LT(engine::angleBetween(s.find("Door")->transform().localRotation(), door.doorClosed),
              0.5);

    // A second press while the door still swings open aims it at the open end again.
    s.pressE();
    // Three frames leave the first swing unfinished, so doorStatus is still false at the second
    // press and creakOpen plays again instead of creakShut.
    s.frames(3);
    s.pressE();
    s.advance(2);
    // Both swings run to their end and each flips the flag: false to true to false. The door
    // itself rests at 90 degrees, so here the flag and the pose disagree.
    EXPECT_FALSE(door.doorStatus) << "each settled swing toggles";
    EXPECT_NEAR(s.find("Door")->transform().localEulerAngles().y, 90, 0.5);
    EXPECT_THAT(s.sounds(),
                (std::vector<std::string>{"creakOpen", "creakShut", "creakOpen", "creakOpen"}));

    s.player().transform().setPosition({33, 0, 0});
    s.frames(1);
    EXPECT_FALSE(door.playerInRange);
}

// In both scenes the door removes its own component and leaves the object standing. Only the
// missing player is worth a log line; a static door goes silently.
TEST(StationProps, ServiceDoorsWithoutAPlayerOrBakedIntoTheSceneTakeThemselvesOut) {
    struct Case {
        const char* label;
        const char* scene;
        std::vector<std::string> log;
    };
    const std::vector<Case> cases = {
        {"no player",
         R"({"objects": [{"name": "Door", "components": [{"type": "ServiceDoor"}]}]})",
         {"Servicedoor couldn't find 'Player' tag in scene. Ignoring class.."}},
        {"static",
         R"({"objects": [{"name": "P", "tag": "Player"},
            {"name": "Door", "static": true, "components": [{"type": "ServiceDoor"}]}]})",
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        GameStage s;
        ASSERT_TRUE(s.load(c.scene));
        s.frames(1);
        EXPECT_EQ(s.find("Door")->getComponent<ServiceDoor>(), nullptr);
        // The whole log is compared, so the static case also proves that nothing was reported.
        EXPECT_EQ(std::vector<std::string>(s.log().begin(), s.log().end()), c.log);
    }
}

// Entries come at 0 s and 1 s. The arms are still open at 2.9 s and solid at 3.1 s, though 3 s
// from the second entry would last until 4 s: a second entry plays the sound again but does not
// extend the opening. The last check, at 4.1 s, shows that the second entry's own end changes
// nothing either.
TEST(StationGate, OpensForThreeSecondsAfterEachEntry) {
    Props s;
    engine::GameObject& gate = *s.find("Turnstile");
    ASSERT_EQ(gate.getComponent<Gate>()->boxColliders.size(), 2u);
    EXPECT_TRUE(s.armsSolid());

    s.enter(&s.player(), &gate);
    // Checked without running a frame: the colliders have to be off as soon as the entry is
    // handled, or the body would run into the bars.
    EXPECT_TRUE(s.armsOpen());
    s.advance(1);
    EXPECT_LT(s.armAOff(90), 0.5f) << "the arm folds away while its bar lets bodies through";
    s.enter(s.find("Rock"), &gate);
    EXPECT_EQ(s.sounds(), (std::vector<std::string>{"turnstile", "turnstile"}));
    s.advance(1.9);
    EXPECT_TRUE(s.armsOpen());
    s.advance(0.2);
    EXPECT_TRUE(s.armsSolid()) << "the first entry's 3 s are over";
    s.advance(1);
    EXPECT_TRUE(s.armsSolid());
    EXPECT_LT(s.armAOff(0), 0.5f) << "and swings back across the way";
}

TEST(StationGate, WithoutPartsTakesItselfOut) {
    GameStage s;
    ASSERT_TRUE(s.load(R"({"objects": [{"name": "Turnstile", "components": [
        {"type": "BoxCollider", "isTrigger": true}, {"type": "Gate"}]}]})"));
    s.frames(1);
    EXPECT_EQ(s.find("Turnstile")->getComponent<Gate>(), nullptr);
    EXPECT_THAT(s.log(),
                Contains("Gate has no rotating parts assigned in inspector. Ignoring this gate"));
}

// Opening switches off the listed parts, here including the trigger that notices bodies, and
// switches them on again 3 s later with the walker still inside. If that counted as a new entry,
// the gate would open again at about 3, 6 and 9 s, giving four sounds in these 10 s and leaving
// the colliders off at the end.
TEST(StationGate, WhoseOwnTriggerIsAmongItsPartsLetsAStandingBodyInOnce) {
    GameStage s;
    ASSERT_TRUE(s.load(R"({
      "assets": {"turnstile": {"type": "audioClip", "length": 1}},
      "objects": [
        {"name": "Turnstile", "components": [
          {"type": "BoxCollider", "isTrigger": true, "size": [2, 2, 2]},
          {"type": "Gate", "gateSound": "turnstile", "gates": ["Turnstile", "Turnstile/Arm"]}],
         "children": [{"name": "Arm", "position": [0, 0, 3], "components": [{"type": "BoxCollider"}]}]},
        {"name": "Walker", "components": [
          {"type": "SphereCollider", "radius": 0.3}, {"type": "Rigidbody", "isKinematic": true}]}
      ]})"));
    // No contact is sent by hand here. The turnstile and the walker are given no position and
    // overlap from the start, so the physics step itself has to report the entry.
    s.advance(10);
    EXPECT_EQ(engine::Audio::of(s.runtime()).oneShots().size(), 1u);
    EXPECT_TRUE(s.find("Turnstile")->getComponent<engine::BoxCollider>()->enabled());
    EXPECT_TRUE(s.find("Turnstile/Arm")->getComponent<engine::BoxCollider>()->enabled());
}

}  // namespace
