// The level controller's door kick and action buttons: what the kick shows, hides and pushes and
// when, the aiming and camera toggles, the mini-map target, the bell and placing named objects.
#include <gmock/gmock.h>

#include <string>
#include <vector>

#include "engine/kits/mini_map.h"
#include "engine/kits/third_person_controller.h"
#include "engine/media/audio_source.h"
#include "engine/physics/rigidbody.h"
#include "engine/ui/image.h"
#include "game/level/track_game_objects.h"
#include "game/missions/school/door_open.h"
#include "game/state/progress_keys.h"
#include "tests/game/support/game_stage.h"

namespace {

using firebell::trackGameObjects;
using firebell::testing::GameStage;
using ::testing::Contains;
using ::testing::Not;

const std::string kFixture = std::string(FIREBELL_LEVEL_FIXTURES) + "/../doors.json";

// Loads the door scene at a given level and waits until play has begun. The helpers look objects
// up anew on each call and dereference the result unchecked, so a name missing from the scene ends
// the test run.
struct DoorLevel : GameStage {
    explicit DoorLevel(int level) {
        save(firebell::keys::levelCondiotions, level);
        EXPECT_TRUE(loadFile(kFixture));
        advance(5.6);  // play has begun, the controls are on screen
    }
    trackGameObjects& track() { return *path("Track")->getComponent<trackGameObjects>(); }
    // Number 4 is the door button, which sits in the HUD and not under Dummies. Mapping it here
    // lets the tests treat it like the numbered objects.
    bool shown(int dummy) {
        return path(dummy == 4 ? "HUD/openDoor" : "Dummies/D" + std::to_string(dummy))
            ->activeSelf();
    }
    engine::Rigidbody& body(int dummy) {
        return *path("Dummies/D" + std::to_string(dummy))->getComponent<engine::Rigidbody>();
    }
    // The pause button rests at 0.72 and is moved to 20 while the controls are away, so its height
    // shows which state the HUD is in.
    float pauseY() { return path("HUD/pause")->transform().localPosition().y; }
    // The health display is used as the sign for the controls as a whole.
    bool controls() { return path("HUD/health")->activeSelf(); }
};

// What one kick should do. The integers are numbers for shown() and body(). shownAtOpen stays
// visible for the whole kick, while shownDuringKick appears only when the door is pushed.
struct Row {
    int level;
    const char* door;
    int shownAtOpen;
    int hiddenAtOpen;
    int kicked;
    float force;
    int shownDuringKick;
};

TEST(DoorKick, ShowsPushesAndClosesEachDoorOnItsTimeline) {
    const std::vector<Row> rows = {
        {7, "", 3, 5, 2, -13000, 6},
        {7, "doors10", 3, 5, 2, -13000, 6},  // level 7 goes by the level, not by the name
        {9, "doors10", 10, 16, 7, -15000, 13},
        {9, "doors11", 11, 17, 8, -13000, 14},
        {9, "doors12", 12, 18, 9, -13000, 15},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE("level " + std::to_string(r.level) + " at \"" + r.door + "\"");
        DoorLevel level(r.level);
        level.game().doorName = r.door;
        // The button is switched on by hand, as it would be at a door, so that the kick has
        // something to hide.
        level.path("HUD/openDoor")->setActive(true);
        // The door offering the button: level 7's is the first in the scene.
        const std::string offering =
            r.level == 7 ? "Doors/doors10" : std::string("Doors/") + r.door;
        // The door is put in the state of offering its button, which lets the end of the test
        // check that an opened door has stopped doing so.
        level.path(offering)->getComponent<firebell::doorOpen>()->btnEnable = true;
        level.track().openDoor();

        EXPECT_TRUE(level.game().doorOpenBool);
        EXPECT_TRUE(level.shown(r.shownAtOpen));
        EXPECT_FALSE(level.shown(4)) << "the button";
        EXPECT_FALSE(level.shown(r.hiddenAtOpen));
        EXPECT_FALSE(level.controls());

        // The push comes 1 s after the call, so it is checked at 0.95 s and again at 1.05 s. Until
        // then the body is kinematic and forces do not move it.
        level.advance(0.95);
        EXPECT_TRUE(level.body(r.kicked).isKinematic());
        EXPECT_FALSE(level.shown(r.shownDuringKick));
        // By 1.05 s the body has been released and pushed. With -13000 the expected speed is
        // -13000 / 100 * 0.02 = -2.6, and with -15000 it is -3.
        level.advance(0.1);
        EXPECT_FLOAT_EQ(level.pauseY(), 20);
        EXPECT_FALSE(level.body(r.kicked).isKinematic());
        EXPECT_TRUE(level.shown(r.shownDuringKick));
        // Forward is +x; the force lasts one step of 0.02 s on a body of 100 kg.
        EXPECT_NEAR(level.body(r.kicked).velocity().x, r.force / 100 * 0.02f, 0.01f);

        // This reaches 6.95 s. The kick ends at 7 s, so its objects are still shown here and are
        // gone at 7.05 s.
        level.advance(5.9);
        EXPECT_TRUE(level.shown(r.shownAtOpen));
        EXPECT_FALSE(level.controls());
        level.advance(0.1);
        EXPECT_FALSE(level.shown(r.shownAtOpen)) << "hidden when the kick ends";
        // The controls come back after the kick has ended, and at 7.55 s the pause button is at
        // rest again.
        level.advance(0.5);
        EXPECT_TRUE(level.controls());
        EXPECT_FLOAT_EQ(level.pauseY(), 0.72f);
        EXPECT_FALSE(level.shown(4)) << "an opened door offers no button, though he stands there";

        // Level 7 keeps doorOpenBool set and logs no closing. In the other rows the flag is
        // cleared and the doorOpen component is removed from the door, so that door cannot offer
        // its button a second time.
        if (r.level == 7) {
            EXPECT_TRUE(level.game().doorOpenBool) << "level 7's door stays open";
            EXPECT_THAT(level.log(), Not(Contains(::testing::StartsWith("DoorCloosed"))));
        } else {
            EXPECT_FALSE(level.game().doorOpenBool);
            EXPECT_EQ(
                level.path(std::string("Doors/") + r.door)->getComponent<firebell::doorOpen>(),
                nullptr);
            EXPECT_THAT(level.log(), Contains(std::string("DoorCloosed = ") + r.door));
        }
    }
}

TEST(DoorKick, AnUnknownDoorOnlyTakesTheControlsAwayForSevenSeconds) {
    // None of these is a door that level 9 can kick. "doors5" has the usual prefix but no matching
    // number, and the empty name stands for no door at all.
    for (const char* name : {"doors5", "Gate", ""}) {
        SCOPED_TRACE(std::string("door \"") + name + "\"");
        DoorLevel level(9);
        level.game().doorName = name;
        std::vector<bool> before;
        // The state of all 19 numbers, with the button as number 4, is recorded before the call.
        // The number is also the index, so the loop at the end can compare them one by one.
        for (int d = 0; d <= 18; ++d)
            before.push_back(level.shown(d));
        level.track().openDoor();
        EXPECT_FALSE(level.game().doorOpenBool);
        EXPECT_FALSE(level.controls());
        // The controls follow the same timing as a real kick: still away at 6.9 s and back at 7.5
        // s.
        level.advance(6.9);
        EXPECT_FALSE(level.controls());
        EXPECT_FLOAT_EQ(level.pauseY(), 20);
        level.advance(0.6);
        EXPECT_TRUE(level.controls());
        EXPECT_FLOAT_EQ(level.pauseY(), 0.72f);
        for (int d = 0; d <= 18; ++d)
            EXPECT_EQ(level.shown(d), before[static_cast<size_t>(d)]) << "dummy " << d;
        // These are the four bodies that the known doors push. Still being kinematic shows that
        // none of them was released.
        for (int kicked : {2, 7, 8, 9})
            EXPECT_TRUE(level.body(kicked).isKinematic());
        EXPECT_THAT(level.log(), Not(Contains(::testing::StartsWith("DoorCloosed"))));
    }
}

TEST(DoorKick, ALossDuringTheKickKeepsTheControlsAway) {
    DoorLevel level(9);
    level.game().doorName = "doors11";
    level.track().openDoor();
    // The loss comes 2 s into the kick. The next 6 s lead to 8 s, past the point where a finished
    // kick would have brought the controls back.
    level.advance(2);
    level.track().crashed = true;
    level.track().GameOver();
    level.advance(6);
    EXPECT_FALSE(level.controls());
    EXPECT_FLOAT_EQ(level.pauseY(), 20);
}

TEST(ActionButtons, TheAimModeButtonTogglesTheModeAndItsImage) {
    DoorLevel level(2);
    auto& player = *level.path("Player")->getComponent<engine::ThirdPersonController>();
    auto& image = *level.path("HUD/aim")->getComponent<engine::Image>();
    // Each call flips the mode, and the flag, the player's alwaysAim and the button image change
    // together.
    level.track().ChangeMode();
    EXPECT_TRUE(level.game().changeMode);
    EXPECT_TRUE(player.alwaysAim);
    EXPECT_EQ(image.sprite->name(), "aimOn");
    level.track().ChangeMode();
    EXPECT_FALSE(level.game().changeMode);
    EXPECT_FALSE(player.alwaysAim);
    EXPECT_EQ(image.sprite->name(), "aimOff");

    // The mode is switched on once more so that hideAim has something to undo. It switches off the
    // aim and the image directly and is not a second toggle.
    level.track().ChangeMode();
    level.track().hideAim();
    EXPECT_FALSE(player.alwaysAim);
    EXPECT_EQ(image.sprite->name(), "aimOff");
}

TEST(ActionButtons, EachCharacterHasItsOwnToggles) {
    DoorLevel level(2);
    auto& player = *level.path("Player")->getComponent<engine::ThirdPersonController>();
    auto& fireman = *level.path("FireMan Instance")->getComponent<engine::ThirdPersonController>();
    // changeCamState acts on the player's aiming, which is separate from the alwaysAim that
    // ChangeMode sets.
    level.track().changeCamState();
    EXPECT_TRUE(player.aiming);
    EXPECT_TRUE(level.game().changeCameraState);
    // The methods ending in 1 act on the fireman and keep their own flag, changeMode1, so the
    // player's aim mode must stay untouched.
    level.track().ChangeMode1();
    EXPECT_TRUE(fireman.alwaysAim);
    EXPECT_FALSE(player.alwaysAim);
    level.track().hideAim1();
    EXPECT_FALSE(fireman.alwaysAim);
    EXPECT_FALSE(level.game().changeMode1);
    level.track().changeCamState();
    EXPECT_FALSE(player.aiming);
}

TEST(ActionButtons, MapTargetBellAndPlacing) {
    DoorLevel level(2);
    // The target travels inside a Value because the method is reached by name, as a scene would
    // call it.
    level.path("Track")->sendMessage("setMapTarget", engine::Value(level.path("FireMan Instance")));
    EXPECT_EQ(level.path("MiniMap")->getComponent<engine::MiniMap>()->target.get(),
              level.path("FireMan Instance"));
    level.path("Track")->sendMessage("ringSchoolBell");
    EXPECT_TRUE(level.path("schoolBell")->getComponent<engine::AudioSource>()->isPlaying());

    // The sign is placed under a parent turned by 90 degrees, since local and world angles would
    // be equal under an unturned one.
    engine::Transform& sign = level.path("Sign")->transform();
    sign.setParent(&level.path("Dummies")->transform());
    level.path("Dummies")->transform().setEulerAngles({0, 90, 0});
    // The position is local but the angles are world angles, so the sign reads 45 whatever its
    // parent's turn.
    level.track().moveParkingPointandTruckPos("Sign", {1, 2, 3}, {0, 45, 0});
    EXPECT_EQ(sign.localPosition(), engine::Vector3(1, 2, 3));
    EXPECT_NEAR(sign.eulerAngles().y, 45, 0.01f) << "world angles";
    // Here both position and angles are local, so the world angle is 45 + 90 = 135.
    level.track().moveParkingArea("Sign", {4, 5, 6}, {0, 45, 0});
    EXPECT_EQ(sign.localPosition(), engine::Vector3(4, 5, 6));
    EXPECT_NEAR(sign.eulerAngles().y, 135, 0.01f) << "local angles under the turned parent";

    // A name that is not in the scene moves nothing and leaves a line in the log.
    level.track().moveParkingArea("Nowhere", {0, 0, 0}, {0, 0, 0});
    EXPECT_THAT(level.log(), Contains("trackGameObjects: no object \"Nowhere\" to place"));
}

}  // namespace
