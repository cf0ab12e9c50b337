// The objective items: who may take each one (the root's tag or the collider's own), what taking
// it switches off and shows, the key's guard and zoom, the bicycle's mounting and arrival, the
// medicine's cut with the clock stopped, and the escape points that win with a carried item.
#include <gmock/gmock.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/kits/mini_map.h"
#include "engine/kits/vehicle_controller.h"
#include "engine/media/camera.h"
#include "engine/media/renderer.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/ui/sprite_renderer.h"
#include "game/level/script_variables.h"
#include "game/missions/school/cycle_pick.h"
#include "game/missions/school/med_script.h"
#include "game/missions/school/mobile_pick.h"
#include "game/missions/school/pick_bag.h"
#include "game/missions/school/pick_key.h"
#include "tests/game/school/campus_stage.h"

namespace {

using firebell::testing::CampusStage;

// Height of HUD/pause when it is on screen. Hidden HUD parts are moved, not deactivated, so the
// tests read y and take a value above 10 as put away.
constexpr float kPauseShown = 0.72f;
// The same resting height for HUD/Timer.
constexpr float kClockShown = 1.9f;

// The stage is already in play when the constructor returns, so a test can touch items straight
// away.
struct Pickups : CampusStage {
    Pickups() : CampusStage("pickups.json") { play(); }
    // Sends an entry without a matching exit; touching the same item twice therefore makes two
    // entries in a row.
    void touch(const char* collider, const char* item) { enter(path(collider), path(item)); }
    // Messages stay in the scene and are shown or hidden by their alpha, 1 or 0, so this is what
    // tells whether one can be seen.
    float alpha(const char* message) {
        return path(std::string("HUD/") + message)->getComponent<engine::SpriteRenderer>()->color.a;
    }
    // Map icons are removed as components while their object stays, so a missing component is the
    // sign of removal. The object itself must still exist.
    bool hasIcon(const char* object) {
        return path(object)->getComponent<engine::MapIcon>() != nullptr;
    }
    bool meshShown(const char* object) {
        return path(object)->getComponent<engine::Renderer>()->enabled();
    }
    bool colliderOn(const char* object) {
        return path(object)->getComponent<engine::BoxCollider>()->enabled();
    }
    template <class T>
    T& item(const char* object) {
        return *path(object)->getComponent<T>();
    }
};

TEST(Pickup, IsTakenByTheBodyItsTagTestAccepts) {
    using Taken = std::function<bool(Pickups&)>;
    const Taken bag = [](Pickups& p) { return p.item<firebell::pickBag>("Bag").carried(); };
    const Taken phone = [](Pickups& p) { return p.item<firebell::mobilePick>("Phone").carried(); };
    // Either key object can turn out to be the key, so the taking is read from the shared game
    // state and not from the object.
    const Taken key = [](Pickups& p) { return p.game().nextActive; };
    const Taken medicine = [](Pickups& p) { return p.item<firebell::medScript>("Medicine").once; };
    struct Case {
        const char* item;
        const char* collider;
        Taken taken;
        bool expected;
    };
    // "Kid/Feet": root tagged "Player", own object not; "Dog/Collar": the reverse.
    const std::vector<Case> cases = {
        {"Bag", "Kid/Feet", bag, true},
        {"Bag", "Dog/Collar", bag, false},
        {"Phone", "Kid/Feet", phone, false},
        {"Phone", "Dog/Collar", phone, true},
        {"Phone", "Kid", phone, true},
        {"Key1", "Kid/Feet", key, true},
        {"Key1", "Dog/Collar", key, false},
        {"Medicine", "Kid/Feet", medicine, true},
        {"Medicine", "Dog/Collar", medicine, false},
    };
    // Each row needs a fresh level, because a taken item cannot be put back. The rows pair every
    // item with a body whose root alone is tagged and one that is tagged itself while its root is
    // not; the phone goes by the collider's own tag, the others by the root's.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.item) + " touched by " + c.collider);
        Pickups level;
        level.touch(c.collider, c.item);
        EXPECT_EQ(c.taken(level), c.expected);
        // A taken item switches its collider off and a refused one leaves it on. The medicine is
        // excepted and judged by its once flag alone.
        if (std::string(c.item) != "Medicine") {
            EXPECT_EQ(level.colliderOn(c.item), !c.expected);
        }
    }
}

TEST(Pickup, BagAndPhoneDisappearAndShowTheRunMessageForTwoSeconds) {
    struct Case {
        const char* item;
        const char* marker;
        const char* icon;  // null: the item has none to remove
        bool countsAsInside;
    };
    for (const Case& c : {Case{"Bag", "Bag/Marker", nullptr, false},
                          Case{"Phone", "Phone/Marker", "Phone/Icon", true}}) {
        SCOPED_TRACE(c.item);
        Pickups level;
        // Kid is tagged and is its own root, so it passes both kinds of tag test and suits the bag
        // as well as the phone.
        level.touch("Kid", c.item);
        level.frames(1);
        EXPECT_FALSE(level.meshShown(c.item));
        EXPECT_FALSE(level.active(c.marker));
        if (c.icon) {
            EXPECT_FALSE(level.hasIcon(c.icon));
        }
        EXPECT_EQ(level.game().corriderIn, c.countsAsInside);
        EXPECT_EQ(level.alpha("runTxt"), 1);
        // With the frame already run this is just over 1.9 s after the touch; the next 0.15
        // carries it past 2 s, when the message goes.
        level.advance(1.9);
        EXPECT_EQ(level.alpha("runTxt"), 1);
        level.advance(0.15);
        EXPECT_EQ(level.alpha("runTxt"), 0);
    }
}

TEST(EscapePoint, WinsThroughTheGoalCheckOnlyWithTheItemCarried) {
    struct Case {
        const char* item;
        const char* exit;
        // The medicine needs 7.1 s because its exit, Finish, appears only when the seven-second
        // cut is over. The other two exits are there from the start, and 0.5 s is enough.
        double carryTime;  // until the exit is there to reach
    };
    for (const Case& c : {Case{"Bag", "BagExit", 0.5}, Case{"Phone", "PhoneExit", 0.5},
                          Case{"Medicine", "Finish", 7.1}}) {
        SCOPED_TRACE(c.item);
        Pickups level;
        // Finish is inactive at first and cannot be reached empty-handed, so the refusal is tried
        // only on exits that are already showing.
        if (level.active(c.exit)) {
            level.touch("Kid/Feet", c.exit);
            EXPECT_FALSE(level.won()) << "arrived without the item";
        }
        level.touch("Kid", c.item);
        level.advance(c.carryTime);
        ASSERT_TRUE(level.active(c.exit));
        level.touch("Kid/Feet", c.exit);
        EXPECT_TRUE(level.won());
        // Winning must also stop the level clock.
        EXPECT_FALSE(level.track().starttime);
    }
}

// Neither object is the key by name: whichever is touched first takes that part and the other
// becomes the place to bring it to. Both orders are run for that reason.
TEST(PickKey, TheFirstObjectTouchedIsTheKeyAndAlertsTheGuard) {
    for (const std::string first : {"Key1", "Key2"}) {
        SCOPED_TRACE(first + " first");
        Pickups level;
        level.touch("Kid/Feet", first.c_str());
        level.frames(1);
        EXPECT_TRUE(level.game().nextActive);
        EXPECT_TRUE(level.item<firebell::pickKey>(first.c_str()).once);
        EXPECT_FALSE(level.meshShown((first + "/Mesh").c_str()));
        EXPECT_FALSE(level.hasIcon((first + "/Mesh").c_str()));
        EXPECT_FALSE(level.colliderOn(first.c_str()));
        EXPECT_FALSE(level.active(first + "/Marker"));
        EXPECT_TRUE(level.active("Guard/Body")) << "the guard's environCheck is on";
        EXPECT_EQ(level.alpha("findTxt"), 1);
        level.advance(2.05);
        EXPECT_EQ(level.alpha("findTxt"), 0);

        // Touching the key's own object again must not pass for reaching the place. If it did, the
        // walker would be hidden and the key camera switched on.
        level.touch("Kid/Feet", first.c_str());
        EXPECT_TRUE(level.active("Kid")) << "the key does nothing a second time";
        EXPECT_FALSE(level.active("KeyCam"));
    }
}

TEST(PickKey, TheZoomTakesItsStepsFromTheFieldOfViewAndHidesWhoeverReachedThePlace) {
    struct Case {
        float fieldOfView;
        // The zoom takes 0.5 degrees a step, ends once the view is at 27 or below, and makes at
        // least one step. From 60 that is 33 / 0.5 = 66 steps; from 30.2 it is 6.4, rounded up to
        // 7, ending at 26.7. Starting at 27 or 12 still costs one step.
        int steps;
        const char* walker;
        const char* other;
    };
    const std::vector<Case> cases = {
        {60, 66, "Kid", "FireMan Instance"},
        {30.2f, 7, "FireMan Instance", "Kid"},
        {27, 1, "Kid", "FireMan Instance"},
        {12, 1, "Kid", "FireMan Instance"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.fieldOfView) + " degrees, " + c.walker);
        Pickups level;
        auto& camera = *level.path("KeyCam")->getComponent<engine::Camera>();
        camera.fieldOfView = c.fieldOfView;
        // The first touch makes Key1 the key, so the touch of Key2 below is the arrival that
        // starts the zoom.
        level.touch(c.walker, "Key1");
        // Frame length and step length are matched so that frames can be counted as steps; with
        // other frame times the exact counts below would not hold.
        level.setFrameTime(0.03);  // one zoom step a frame
        level.touch(c.walker, "Key2");
        EXPECT_TRUE(level.active("KeyCam"));
        EXPECT_FALSE(level.active("MainCam"));
        EXPECT_FALSE(level.active(c.walker));
        EXPECT_TRUE(level.active(c.other));
        EXPECT_FALSE(level.track().starttime);

        // Stops one step before the end. For the one-step rows this runs no frame at all, so the
        // checks look at the state straight after the touch.
        level.frames(c.steps - 1);
        EXPECT_TRUE(level.active("KeyCam"));
        EXPECT_FALSE(level.won());
        level.frames(1);
        EXPECT_FALSE(level.active("KeyCam"));
        EXPECT_TRUE(level.active("MainCam"));
        EXPECT_TRUE(level.won());
        // The final view also confirms the number of steps: 60 - 0.5 * 66 = 27, and 12 - 0.5 =
        // 11.5 even though it began under the limit.
        EXPECT_FLOAT_EQ(camera.fieldOfView, c.fieldOfView - 0.5f * static_cast<float>(c.steps));
    }
}

// A missing camera must not leave the level unwinnable: one frame after reaching the place it is
// won, with the main camera on.
TEST(PickKey, WithoutAKeyCameraTheZoomEndsAtOnceWithOneLine) {
    Pickups level;
    level.path("Vars")->getComponent<firebell::scriptVariables>()->AnimCam = nullptr;
    level.touch("Kid", "Key1");
    // Remembers where the log stands after the key is taken, so that only lines from the second
    // touch are counted.
    const size_t from = level.log().size();
    level.touch("Kid", "Key2");
    level.frames(1);
    EXPECT_TRUE(level.won());
    EXPECT_TRUE(level.active("MainCam"));
    std::vector<std::string> lines(level.log().begin() + static_cast<long>(from),
                                   level.log().end());
    // rfind with position 0 matches only at the start of a line, so other lines that merely
    // mention pickKey are not counted. Exactly one means that the message is not repeated.
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                            [](const std::string& l) { return l.rfind("pickKey:", 0) == 0; }),
              1);
}

// Times run from the touch: at 1.9 s the HUD is away but the rider is still on foot, at 2.05 s
// everything has been switched over, and at 3.15 s the HUD is back. The other character must stay
// untouched throughout.
TEST(CyclePick, MountsBehindTheFadeHidingTheCharacterThatWalkedIn) {
    for (const char* rider : {"Kid", "FireMan Instance"}) {
        SCOPED_TRACE(rider);
        Pickups level;
        const std::string other = std::string(rider) == "Kid" ? "FireMan Instance" : "Kid";
        const std::string riderIcon =
            std::string(rider) == "Kid" ? "Kid/KidIcon" : "FireMan Instance/FireManIcon";
        level.touch(rider, "Outdoors/Bicycle");
        EXPECT_FALSE(level.active("Rides/Bike"));
        level.advance(1.9);
        EXPECT_GT(level.y("HUD/pause"), 10);
        EXPECT_TRUE(level.active(rider));
        EXPECT_FALSE(level.game().nextActive);
        level.advance(0.15);
        EXPECT_TRUE(level.game().nextActive);
        EXPECT_TRUE(level.track().cycleController);
        EXPECT_FALSE(level.active(rider));
        EXPECT_TRUE(level.active(other));
        EXPECT_FALSE(level.hasIcon(riderIcon.c_str()));
        EXPECT_FALSE(level.active("MainCam"));
        EXPECT_FALSE(level.active("Outdoors/Bicycle"));
        EXPECT_FALSE(level.hasIcon("Outdoors/Bicycle/Icon"));
        EXPECT_TRUE(level.active("Destination")) << "nextDest shows";
        EXPECT_TRUE(level.active("Rides/Bike")) << "the ridden bicycle comes";
        level.advance(1.1);
        EXPECT_FLOAT_EQ(level.y("HUD/pause"), kPauseShown);
        EXPECT_FALSE(level.won());

        // Arrives with a different bicycle from the one that just appeared. Its seat is the
        // collider, but the body made kinematic is the one on the parent, Ridden.
        level.touch("Ridden/Seat", "Destination");
        EXPECT_TRUE(level.won());
        EXPECT_TRUE(level.path("Ridden")->getComponent<engine::Rigidbody>()->isKinematic());
    }
}

TEST(CyclePick, TheRiddenBicycleStopsForGoodAtTheDestination) {
    Pickups level;
    level.touch("Kid", "Outdoors/Bicycle");
    level.advance(2.1);
    auto& bike = *level.path("Rides/Bike")->getComponent<engine::VehicleController>();
    // The speed is set by hand. At 5 units a second, half a second covers up to 2.5, so asking for
    // more than 1 leaves room for it to slow down.
    bike.currentSpeed = 5;
    const engine::Vector3 from = level.path("Rides/Bike")->transform().position();
    level.advance(0.5);
    EXPECT_GT(engine::distance(level.path("Rides/Bike")->transform().position(), from), 1)
        << "it rides";

    level.touch("Rides/Bike", "Destination");
    EXPECT_TRUE(level.won());
    EXPECT_EQ(bike.currentSpeed, 0);
    EXPECT_FALSE(bike.driven()) << "a held throttle no longer moves it";
    const engine::Vector3 stopped = level.path("Rides/Bike")->transform().position();
    level.advance(0.5);
    // Exact equality is meant: after arrival the bicycle must not creep at all.
    EXPECT_EQ(level.path("Rides/Bike")->transform().position(), stopped);
}

// Just one combination mounts instead of winning: a player on foot while nextActive is still
// false. The rows cover arrivals outside it, including one at the first bicycle object.
TEST(CyclePick, AnyArrivalButAPlayerOnFootCompletesWithOrWithoutNextActive) {
    struct Case {
        const char* body;
        const char* object;
        bool nextActive;
    };
    const std::vector<Case> cases = {
        {"Ridden/Seat", "Destination", false},  // the bicycle, its seat tagged but not its root
        {"Ridden", "Destination", true},
        {"Dog/Collar", "Destination", false},   // no rigid body to stop
        {"Kid", "Destination", true},           // anyone once the bicycle is taken
        {"Ridden", "Outdoors/Bicycle", false},  // the first object answers the same way
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.body) + " into " + c.object);
        Pickups level;
        // Nobody mounts in these rows, so the destination, hidden until then, has to be shown by
        // hand.
        level.path("Destination")->setActive(true);
        level.game().nextActive = c.nextActive;
        level.touch(c.body, c.object);
        EXPECT_TRUE(level.won());
        EXPECT_TRUE(level.active("Kid")) << "nobody mounted";
    }
}

// The bicycle can stop being active in three ways: through its parent, through its component or
// through its own object. Only the last, which mounting uses, may bring up the destination;
// entering a building must not.
TEST(CyclePick, ShowsTheDestinationOnlyWhenTheBicycleItselfIsSwitchedOff) {
    Pickups level;
    level.path("Outdoors")->setActive(false);  // the player went into a building
    level.path("Outdoors")->setActive(true);
    EXPECT_FALSE(level.active("Destination"));
    auto* bicycle = level.path("Outdoors/Bicycle")->getComponent<firebell::cyclePick>();
    // Disabling the component leaves the object itself active, so this must not be taken for the
    // bicycle being put away.
    bicycle->setEnabled(false);
    bicycle->setEnabled(true);
    EXPECT_FALSE(level.active("Destination"));
    level.path("Destination")->setActive(true);
    level.path("Destination")->setActive(false);  // no nextDest: it just goes
    EXPECT_FALSE(level.active("Destination"));
    level.path("Outdoors/Bicycle")->setActive(false);
    EXPECT_TRUE(level.active("Destination"));
}

// The cut runs on one timeline from the touch: camera change at 2 s, end at 7 s, HUD back shortly
// after, and the message and medPoint gone at 9 s. Each check sits just before or just after one
// of these.
TEST(MedScript, StopsTheClockForItsSevenSecondsEvenAgainstAnExitDoor) {
    Pickups level;
    const float clock = level.track().Timer;
    level.touch("Kid/Feet", "Medicine");
    EXPECT_FALSE(level.track().starttime);
    level.frames(1);
    EXPECT_FALSE(level.hasIcon("medPoint/Icon"));
    level.advance(1.9);
    EXPECT_TRUE(level.active("MainCam"));
    level.advance(0.15);
    EXPECT_FALSE(level.active("MainCam"));
    // Touched about 2 s in, the door would start the clock again at about 3 s, well inside the
    // cut. The unchanged Timer at 6.9 s shows that it did not.
    level.touch("Kid", "Outdoors/ExitDoor");  // restarts the clock 1 s later, in free play
    level.advance(4.85);                      // 6.9 s in
    EXPECT_FALSE(level.track().starttime);
    EXPECT_FLOAT_EQ(level.track().Timer, clock);
    EXPECT_FALSE(level.active("Finish"));
    EXPECT_GT(level.y("HUD/pause"), 10);

    level.advance(0.15);
    EXPECT_TRUE(level.active("MainCam"));
    EXPECT_TRUE(level.track().starttime);
    EXPECT_EQ(level.alpha("escapeTxt"), 1);
    EXPECT_TRUE(level.active("Finish"));
    level.advance(0.15);
    EXPECT_FLOAT_EQ(level.y("HUD/pause"), kPauseShown);
    EXPECT_FLOAT_EQ(level.y("HUD/Timer"), kClockShown);
    // The Timer counts down, so a smaller value proves that the clock is running again and not
    // merely marked as started.
    EXPECT_LT(level.track().Timer, clock);

    // This brings the time to about 8.9 s, still short of 9; the 0.2 after it crosses the mark.
    level.advance(1.7);
    EXPECT_TRUE(level.active("medPoint"));
    level.advance(0.2);
    EXPECT_FALSE(level.active("medPoint"));
    EXPECT_EQ(level.alpha("escapeTxt"), 0);

    // A second taking would stop the clock as the first did, so a running clock shows that the
    // touch was ignored.
    level.touch("Kid/Feet", "Medicine");
    EXPECT_TRUE(level.track().starttime) << "taken once";
}

// The loss comes 3 s in, with the cut under way. The cut still has to give the main camera back,
// but the rest of its ending is held back: no running clock, no exit, no message and no HUD over a
// lost level.
TEST(MedScript, ALevelLostDuringTheCutKeepsTheClockAndTheHudAway) {
    Pickups level;
    level.touch("Kid/Feet", "Medicine");
    level.advance(3);
    level.track().crashed = true;
    level.track().GameOver();
    // 7.5 s in all, past the point where the cut would normally have restored everything.
    level.advance(4.5);
    EXPECT_TRUE(level.active("MainCam"));
    EXPECT_FALSE(level.track().starttime);
    EXPECT_FALSE(level.active("Finish"));
    EXPECT_GT(level.y("HUD/pause"), 10);
    EXPECT_EQ(level.alpha("escapeTxt"), 0);
}

}  // namespace
