// Trigger and collision hooks: when they come (also where in the frame), who hears them, and when
// they must not come.
#include <gmock/gmock.h>

#include <cstdio>
#include <functional>

#include "engine/flow/routine.h"
#include "engine/input/input.h"
#include "engine/reflect/describe.h"
#include "engine/tween/tweens.h"
#include "physics_fixture.h"

namespace engine::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

/// Notes each phase of a frame it takes part in, with what it sees of input and of a tweened
/// object at that moment.
class FrameProbe : public Behaviour {
    FIREBELL_TYPE(FrameProbe)
  public:
    // The test sets all three pointers before the probe's first frame; the hooks use them without
    // a null check.
    std::vector<std::string>* journal = nullptr;
    GameObject* slider = nullptr;
    GameObject* doomed = nullptr;

    void start() override { note("start"); }
    void fixedUpdate() override { note("fixedUpdate, Space " + space()); }
    void update() override {
        note("update, Space " + space() + ", slider at " + sliderX());
        // Asks for the destruction in the middle of the frame. The expected journal has the
        // object's onDestroy after onGUI, so the object lasts until the frame's end.
        doomed->destroy();
    }
    void lateUpdate() override { note("lateUpdate, slider at " + sliderX()); }
    void onGUI(Gui&) override { note("onGUI"); }
    void delayed() { note("delayed call, slider at " + sliderX()); }
    void landed() { note("tween landed, slider at " + sliderX()); }
    // Goes on after the contacts of the first physics step have been reported and before the
    // second step's fixedUpdate.
    Routine afterAStep() {
        co_await nextPhysicsStep();
        note("routine after a step");
    }
    Routine afterAWait() {
        co_await seconds(0.01);
        note("routine after a wait, slider at " + sliderX());
    }

  private:
    void note(const std::string& what) { journal->push_back("Probe " + what); }
    // Tells whether the key went down in the frame as seen at this moment. The physics steps still
    // see "up" and update sees "down", which shows that input is taken in between them.
    std::string space() const {
        return runtime().service<Input>()->getKeyDown("Space") ? "down" : "up";
    }
    // One decimal is enough to tell the tween's start, 0.0, from its end, 4.0.
    std::string sliderX() const {
        char text[16];
        std::snprintf(text, sizeof text, "%.1f", slider->transform().position().x);
        return text;
    }
};
// The names given here are the strings by which the test reaches the methods: "delayed" through
// invoke() and "landed" through the tween's onComplete.
void FrameProbe::describe(Describe<FrameProbe>& d) {
    d.op("delayed", &FrameProbe::delayed);
    d.op("landed", &FrameProbe::landed);
}
FIREBELL_COMPONENT(FrameProbe)

class Farewell : public Behaviour {
    FIREBELL_TYPE(Farewell)
  public:
    std::vector<std::string>* journal = nullptr;
    void onDestroy() override { journal->push_back(gameObject().name() + " onDestroy"); }
};
void Farewell::describe(Describe<Farewell>&) {}
FIREBELL_COMPONENT(Farewell)

TEST_F(PhysicsTest, OneFrameRunsEveryPhaseInItsPlace) {
    box("Zone", {0, 0, 0}, Vector3(2), true);
    GameObject& mover = sphere("Mover", {5, 0, 0}, 0.5f, false, Body::Kinematic);
    GameObject& slider = stage.create("Slider");
    GameObject& doomed = stage.create("Doomed");
    doomed.addComponent<Farewell>().journal = &journal;
    // With the mover at x 5, well outside the zone, this step gives the physics its starting state
    // and must leave the journal empty.
    step();
    ASSERT_THAT(take(), IsEmpty());

    // Everything below is set up between frames and comes due in the next one.
    GameObject& host = stage.create("Probe");
    auto& probe = host.addComponent<FrameProbe>();
    probe.journal = &journal;
    probe.slider = &slider;
    probe.doomed = &doomed;
    probe.startRoutine(probe.afterAStep());
    probe.startRoutine(probe.afterAWait());
    probe.invoke("delayed", 0.02f);  // due after the wait: due order, then start order
    // The duration equals the length of the coming frame, so the slider goes from 0 to 4 and the
    // completion call comes within that one frame.
    stage.runtime().service<Tweens>()->request(
        {.target = slider,
         .to = {4, 0, 0},
         .duration = 0.04f,
         .options = {.onComplete = "landed", .onCompleteTarget = host}});
    // Pressed between frames, so the key counts as going down in the next one.
    stage.input().press("Space");
    // Puts the mover inside the zone, so the first of the two steps reports an enter and the
    // second a stay.
    mover.transform().setPosition({0, 0, 0});

    stage.runtime().frame(0.04);                                                // two physics steps
    // The slider's position dates each line. Update, the routine's wait and the delayed call still
    // see 0.0, so they run before tweens move; the landing call and lateUpdate see 4.0. Start
    // comes ahead of the first physics step, and each step delivers its contacts before the next
    // fixedUpdate.
    EXPECT_THAT(take(), ElementsAre("Probe start",                              //
                                    "Probe fixedUpdate, Space up",              //
                                    "Zone trigger enter Mover",                 //
                                    "Mover trigger enter Zone",                 //
                                    "Probe routine after a step",               //
                                    "Probe fixedUpdate, Space up",              //
                                    "Zone trigger stay Mover",                  //
                                    "Mover trigger stay Zone",                  //
                                    "Probe update, Space down, slider at 0.0",  //
                                    "Probe routine after a wait, slider at 0.0",  //
                                    "Probe delayed call, slider at 0.0",          //
                                    "Probe tween landed, slider at 4.0",          //
                                    "Probe lateUpdate, slider at 4.0",            //
                                    "Probe onGUI",                                //
                                    "Doomed onDestroy"));
}

TEST_F(PhysicsTest, KinematicBodyPassingThroughTriggerEntersOnceStaysAndExitsOnce) {
    box("Zone", {0, 0, 0}, Vector3(2), true);
    GameObject& mover = sphere("Mover", {-3.1f, 0, 0}, 0.5f, false, Body::Kinematic);
    // Overlapping while |x| < 1.5; steps of 0.3 put x at -1.3 on step 6 and 1.7 on step 16.
    std::vector<std::vector<std::string>> steps;
    for (int i = 1; i <= 18; ++i) {
        // Worked out from the step number instead of added up, so rounding errors do not gather
        // over the 18 steps.
        mover.transform().setPosition({-3.1f + 0.3f * static_cast<float>(i), 0, 0});
        step();
        steps.push_back(take());
    }
    // Step 5 is still outside at x -1.6 and step 15 still inside at 1.4, so the nine steps from 7
    // to 15 are stays. The steps before and after the crossing report nothing.
    auto expected = [](int i) -> std::vector<std::string> {
        if (i == 6) return {"Zone trigger enter Mover", "Mover trigger enter Zone"};
        if (i > 6 && i < 16) return {"Zone trigger stay Mover", "Mover trigger stay Zone"};
        if (i == 16) return {"Zone trigger exit Mover", "Mover trigger exit Zone"};
        return {};
    };
    for (int i = 1; i <= 18; ++i)
        EXPECT_EQ(steps[static_cast<size_t>(i - 1)], expected(i)) << "step " << i;
}

// One half of a pair: whether its collider is a trigger and what kind of body carries it, with a
// name that ends up in test names and failure messages.
struct Side {
    const char* name;
    bool trigger;
    Body body;
};
constexpr Side kStaticTrigger{"static trigger", true, Body::None};
constexpr Side kStaticSolid{"static solid", false, Body::None};
constexpr Side kKinematicTrigger{"kinematic trigger", true, Body::Kinematic};
constexpr Side kKinematicSolid{"kinematic solid", false, Body::Kinematic};
constexpr Side kDynamicTrigger{"dynamic trigger", true, Body::Dynamic};
constexpr Side kDynamicSolid{"dynamic solid", false, Body::Dynamic};

struct PairCase {
    Side a, b;
    const char* kind;  // "trigger" or "collision", "" for a pair that reports nothing
};
// GoogleTest finds this by argument lookup and prints the names instead of the raw bytes of the
// struct.
void PrintTo(const PairCase& c, std::ostream* os) {
    *os << c.a.name << " with " << c.b.name;
}

class PairTable : public PhysicsTest, public ::testing::WithParamInterface<PairCase> {};

TEST_P(PairTable, BothSidesHearEnterStayAndExitOrNothing) {
    const PairCase& c = GetParam();
    // Two boxes one unit wide with centres half a unit apart, so they overlap from the start by
    // half their width.
    GameObject& a = box("A", {0, 0, 0}, Vector3(1), c.a.trigger, c.a.body);
    GameObject& b = box("B", {0.5f, 0, 0}, Vector3(1), c.b.trigger, c.b.body);
    // Put back each step: the solver pushes overlapping dynamic bodies apart.
    auto place = [&](float bx) {
        for (auto [o, x] : {std::pair{&a, 0.0f}, std::pair{&b, bx}}) {
            o->transform().setPosition({x, 0, 0});
            // A static side has no Rigidbody and is only moved. For the others the speed is
            // cleared too, since what the solver gave them would carry them off again in the next
            // step.
            if (auto* rb = o->getComponent<Rigidbody>()) rb->setVelocity({0, 0, 0});
        }
    };
    // Turns the table's kind into the two lines expected for a phase, A's before B's. An empty
    // kind expects silence in every phase, so the same test body covers the pairs that must not
    // report.
    auto heard = [&](const std::string& phase) -> std::vector<std::string> {
        if (!*c.kind) return {};
        const std::string what = std::string(c.kind) + " " + phase;
        return {"A " + what + " B", "B " + what + " A"};
    };
    step();
    EXPECT_EQ(take(), heard("enter")) << "first step overlapping";
    place(0.5f);
    step();
    EXPECT_EQ(take(), heard("stay")) << "second step overlapping";
    // Moves B's centre to x 5, which leaves a gap of four units between the boxes.
    place(5);
    step();
    EXPECT_EQ(take(), heard("exit")) << "moved apart";
    // One more step apart shows that the exit is told once and not repeated.
    step();
    EXPECT_THAT(take(), IsEmpty()) << "still apart";
}

INSTANTIATE_TEST_SUITE_P(
    EveryRow, PairTable,
    ::testing::Values(
        // A trigger and any collider, at least one of the two on a body: trigger events, also
        // for a moving trigger passing still colliders.
        PairCase{kStaticTrigger, kKinematicSolid, "trigger"},
        PairCase{kStaticTrigger, kKinematicTrigger, "trigger"},
        PairCase{kStaticTrigger, kDynamicSolid, "trigger"},
        PairCase{kDynamicTrigger, kStaticTrigger, "trigger"},
        PairCase{kKinematicTrigger, kStaticSolid, "trigger"},
        PairCase{kDynamicTrigger, kStaticSolid, "trigger"},
        PairCase{kStaticSolid, kKinematicTrigger, "trigger"},
        PairCase{kKinematicTrigger, kKinematicSolid, "trigger"},
        PairCase{kKinematicTrigger, kDynamicTrigger, "trigger"},
        PairCase{kKinematicSolid, kDynamicTrigger, "trigger"},
        PairCase{kDynamicTrigger, kDynamicSolid, "trigger"},
        // A trigger and a collider, neither on a body: nothing.
        PairCase{kStaticTrigger, kStaticSolid, ""}, PairCase{kStaticTrigger, kStaticTrigger, ""},
        // Two solid colliders, one of them on a dynamic body: collision events.
        PairCase{kStaticSolid, kDynamicSolid, "collision"},
        PairCase{kDynamicSolid, kStaticSolid, "collision"},
        PairCase{kKinematicSolid, kDynamicSolid, "collision"},
        PairCase{kDynamicSolid, kDynamicSolid, "collision"},
        // Two solid colliders, kinematic or static on both sides: nothing.
        PairCase{kStaticSolid, kKinematicSolid, ""}, PairCase{kKinematicSolid, kKinematicSolid, ""},
        PairCase{kStaticSolid, kStaticSolid, ""}),
    [](const auto& info) {
        std::string name = std::string(info.param.a.name) + " with " + info.param.b.name;
        // Test names may hold only letters, digits and underscores, so "static solid with dynamic
        // solid" becomes "static_solid_with_dynamic_solid". The names must also differ from each
        // other, so a pair may be listed only once.
        for (char& ch : name)
            if (ch == ' ') ch = '_';
        return name;
    });

TEST_F(PhysicsTest, TriggerReportsOnlyRealOverlapNotBounds) {
    // A sphere in the corner region of a box's bounds, outside the box itself when turned 45°.
    GameObject& zone = box("Zone", {0, 0, 0}, Vector3(2), true);
    // Turned, the box reaches 1.41 along x and y, while the sphere's bounds begin at 0.9, so the
    // bounds do overlap. The sphere's centre is about 0.70 from the nearest face, more than its
    // radius of 0.3, so the shapes do not.
    zone.transform().setEulerAngles({0, 0, 45});
    sphere("Mover", {1.2f, 1.2f, 0}, 0.3f, false, Body::Kinematic);
    step();
    EXPECT_THAT(take(), IsEmpty());
}

TEST_F(PhysicsTest, ShapesAHairApartReportNothing) {
    // Bullet keeps manifold points a little before shapes meet; those must not count.
    box("Zone", {0, 0, 0}, Vector3(2), true);
    // The zone's side is at x 1 and the sphere's edge at 1.01, a gap of 0.01. The ball below has
    // the same gap above the floor's top at y 0, which covers solid contacts as well as triggers.
    sphere("Mover", {1.51f, 0, 0}, 0.5f, false, Body::Kinematic);
    box("Floor", {10, -0.5f, 0}, Vector3(1));
    sphere("Ball", {10, 0.51f, 0}, 0.5f, false, Body::Dynamic);
    step(3);
    EXPECT_THAT(take(), IsEmpty());
}

// Every way a collider can leave while it overlaps: the pair ends without an exit.
struct Removal {
    const char* name;
    // Plain function pointers, which the lambdas in the table convert to because they capture
    // nothing.
    void (*remove)(GameObject& mover);
    void (*restore)(GameObject& mover);  // null when it cannot come back
};

class LeavingInside : public PhysicsTest, public ::testing::WithParamInterface<Removal> {};

TEST_P(LeavingInside, EndsThePairWithoutExitAndEntersAgainOnReturn) {
    box("Zone", {0, 0, 0}, Vector3(2), true);
    GameObject& mover = sphere("Mover", {0, 0, 0}, 0.5f, false, Body::Kinematic);
    step();
    ASSERT_THAT(take(), ElementsAre("Zone trigger enter Mover", "Mover trigger enter Zone"));
    GetParam().remove(mover);
    // Three steps, so an exit that came late would be caught as well as one on the first step.
    step(3);
    EXPECT_THAT(take(), IsEmpty());
    // The destroyed cases end here, as there is nothing left to bring back.
    if (!GetParam().restore) return;
    GetParam().restore(mover);
    step();
    // The mover never changed place, yet it enters anew and does not stay: the old pair was
    // forgotten when it left.
    EXPECT_THAT(take(), ElementsAre("Zone trigger enter Mover", "Mover trigger enter Zone"));
}

INSTANTIATE_TEST_SUITE_P(
    EveryWay, LeavingInside,
    ::testing::Values(
        Removal{"DisableCollider",
                [](GameObject& m) { m.getComponent<Collider>()->setEnabled(false); },
                [](GameObject& m) { m.getComponent<Collider>()->setEnabled(true); }},
        Removal{"DeactivateObject", [](GameObject& m) { m.setActive(false); },
                [](GameObject& m) { m.setActive(true); }},
        Removal{"DestroyCollider",
                [](GameObject& m) { m.runtime()->destroy(*m.getComponent<Collider>()); }, nullptr},
        Removal{"DestroyObject", [](GameObject& m) { m.destroy(); }, nullptr}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PhysicsTest, HookThatDestroysTheOtherObjectEndsThePairQuietly) {
    // Writes the journal line through the base hook first, while the other object is still
    // untouched, and then destroys that object from inside the delivery.
    struct Destroyer : ContactJournal {
        void onTriggerEnter(Collider& other) override {
            ContactJournal::onTriggerEnter(other);
            other.gameObject().destroy();
        }
    };
    // Put together by hand so that the Destroyer is the hook this zone runs.
    GameObject& zone = stage.create("Zone");
    zone.addComponent<BoxCollider>().setTrigger(true);
    zone.addComponent<Destroyer>().journal = &journal;
    // Two movers: the second pair still reports after the first mover died in a hook.
    sphere("Mover", {0, 0, 0}, 0.5f, false, Body::Kinematic);
    sphere("Other", {0.2f, 0, 0}, 0.5f, false, Body::Kinematic);
    step();
    // Neither mover has a line of its own: each was destroyed by the zone's hook before its turn
    // to be told.
    EXPECT_THAT(take(), ElementsAre("Zone trigger enter Mover", "Zone trigger enter Other"));
    // The destroyed movers were overlapping the zone, and their going must bring no exit either.
    step(2);
    EXPECT_THAT(take(), IsEmpty());
}

TEST_F(PhysicsTest, IgnoredLayersReportNothingUntilAllowedAgain) {
    GameObject& zone = box("Zone", {0, 0, 0}, Vector3(2), true);
    GameObject& mover = sphere("Mover", {0, 0, 0}, 0.5f, false, Body::Kinematic);
    zone.setLayer(9);
    mover.setLayer(8);
    physics.ignoreLayerCollision(8, 9);
    // Asked with the layers the other way round, because the setting belongs to the pair and not
    // to an order.
    EXPECT_TRUE(physics.getIgnoreLayerCollision(9, 8));
    step(3);
    EXPECT_THAT(take(), IsEmpty());
    // The shapes have overlapped all along, so allowing the layers again is enough for an enter at
    // the next step.
    physics.ignoreLayerCollision(8, 9, false);
    step();
    EXPECT_THAT(take(), ElementsAre("Zone trigger enter Mover", "Mover trigger enter Zone"));
    // Moving onto an ignored layer mid-overlap ends the pair like leaving would.
    mover.setLayer(9);
    // The zone is on layer 9 already, so the mover's new layer makes this a pair within one layer,
    // which can be ignored like two different ones.
    physics.ignoreLayerCollision(9, 9);
    step();
    // An ignored layer does report the exit, unlike disabling, deactivating or destroying, which
    // end the pair in silence.
    EXPECT_THAT(take(), ElementsAre("Zone trigger exit Mover", "Mover trigger exit Zone"));
}

TEST_F(PhysicsTest, EachColliderOfABodyReportsItsOwnPairToItsObjectAndTheBody) {
    box("Zone", {3, 0, 0}, Vector3(2), true);
    GameObject& truck = stage.create("Truck");
    addBody(truck, Body::Kinematic);
    // The truck has no collider of its own; it listens to show that the object holding the body
    // hears what its children's colliders touch.
    listen(truck);
    // The parts sit at x 3 and -3 under the truck, so only the front starts inside the zone, which
    // spans 2 to 4.
    for (auto [name, x] : {std::pair{"Front", 3.0f}, std::pair{"Back", -3.0f}}) {
        GameObject& part = truck.createChild(name);
        part.transform().setLocalPosition({x, 0, 0});
        part.addComponent<BoxCollider>();
        listen(part);
    }
    step();
    // The zone hears the name of the part whose collider touched it, once, while both the part and
    // the truck hear about the zone.
    EXPECT_THAT(take(), ElementsAre("Zone trigger enter Front", "Front trigger enter Zone",
                                    "Truck trigger enter Zone"));
    // The whole truck turns round: now the back is in the zone.
    truck.transform().setEulerAngles({0, 180, 0});
    step();
    // Half a turn about y swaps the two parts' places, so a single step both ends the front's pair
    // and begins the back's. The exits are expected before the enters.
    EXPECT_THAT(take(), ElementsAre("Zone trigger exit Front", "Front trigger exit Zone",
                                    "Truck trigger exit Zone", "Zone trigger enter Back",
                                    "Back trigger enter Zone", "Truck trigger enter Zone"));
}

// One way to bring the zone over the mover. Each function gets all three objects and uses only
// those it needs.
struct Change {
    const char* name;
    void (*apply)(GameObject& zone, GameObject& holder, GameObject& elsewhere);
};

class StaticFollowsTransform : public PhysicsTest, public ::testing::WithParamInterface<Change> {};

TEST_P(StaticFollowsTransform, TriggerMovedAnyWayIsSeenAtTheNextStep) {
    // The zone sits 4 units off under its holder; each change brings it over the still mover.
    GameObject& holder = stage.create("Holder");
    holder.transform().setPosition({4, 0, 0});
    GameObject& elsewhere = stage.create("Elsewhere");
    GameObject& zone = box("Zone", {4, 0, 0}, Vector3(1), true);
    // Keeps the zone where it is in the world, so under a holder at x 4 its local position becomes
    // 0. The cases that move the holder or change the parent depend on that.
    zone.transform().setParent(&holder.transform());
    sphere("Mover", {0, 0, 0}, 0.25f, false, Body::Kinematic);
    step();
    // The zone spans x 3.5 to 4.5 and the mover reaches only to 0.25, so an enter after the change
    // can come from the change alone.
    ASSERT_THAT(take(), IsEmpty());
    GetParam().apply(zone, holder, elsewhere);
    step();
    EXPECT_THAT(take(), ElementsAre("Zone trigger enter Mover", "Mover trigger enter Zone"));
}

INSTANTIATE_TEST_SUITE_P(EveryChange, StaticFollowsTransform,
                         ::testing::Values(Change{"Moved",
                                                  [](GameObject& z, GameObject&, GameObject&) {
                                                      // The zone then spans x 0 to 1 and overlaps the
                                                      // mover, which reaches from -0.25 to 0.25.
                                                      z.transform().setPosition({0.5f, 0, 0});
                                                  }},
                                           Change{"ParentMoved",
                                                  [](GameObject&, GameObject& h, GameObject&) {
                                                      // The zone itself is not touched: at local 0 it
                                                      // follows its holder to x 0.5.
                                                      h.transform().setPosition({0.5f, 0, 0});
                                                  }},
                                           Change{"Rescaled",
                                                  [](GameObject& z, GameObject&, GameObject&) {
                                                      // Eight times as wide about its centre at x 4, the
                                                      // zone spans 0 to 8 and reaches a quarter of a unit
                                                      // into the mover.
                                                      z.transform().setLocalScale(Vector3(8));
                                                  }},
                                           Change{"Resized",
                                                  [](GameObject& z, GameObject&, GameObject&) {
                                                      // Gives the same extent as the rescaling, but
                                                      // through the collider's own size, with the
                                                      // transform left alone.
                                                      z.getComponent<BoxCollider>()->setSize(
                                                          Vector3(8));
                                                  }},
                                           Change{"Reparented",
                                                  [](GameObject& z, GameObject&, GameObject& e) {
                                                      // The false keeps the local position instead of the
                                                      // world one. That position is 0, so under a parent
                                                      // at the origin the zone jumps from x 4 to 0, onto
                                                      // the mover.
                                                      z.transform().setParent(&e.transform(),
                                                                              false);
                                                  }}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PhysicsTest, SameRunTwiceGivesTheSameSequence) {
    // Movers crossing zones at different speeds while a ball bounces on the floor. Both worlds
    // live side by side and the second builds its objects in reverse: the reporting order must
    // follow the order in which colliders came into play, never where they happen to sit in
    // memory, in the scene or in the physics' own tables.
    struct Run : PhysicsTest {
        using PhysicsTest::take;
        // The base class leaves this pure virtual; an empty body lets the fixture be created as a
        // plain object, twice in one test.
        void TestBody() override {}
        std::vector<GameObject*> movers;
        void build(bool reversed) {
            // Building is kept as functions, so the same objects can be made in either order.
            std::vector<std::function<GameObject&()>> makers;
            for (int i = 0; i < 6; ++i) {
                const auto n = static_cast<float>(i);
                const std::string id = std::to_string(i);
                // Copies n and id, which end with each turn of the loop while the functions are
                // called only after it.
                makers.emplace_back([=, this]() -> GameObject& {
                    return box("Zone" + id, {n * 1.5f, 0, 0}, Vector3(1), true);
                });
                makers.emplace_back([=, this]() -> GameObject& {
                    // A mover of radius 0.4 touches a zone while their centres are less than 0.9
                    // apart in x. Zones stand 1.5 apart, so it is inside two at once for part of
                    // the way, and the order of several pairs in one step matters.
                    return sphere("Mover" + id, {-2, (i % 2) * 0.3f, 0}, 0.4f, false,
                                  Body::Kinematic);
                });
            }
            makers.emplace_back([this]() -> GameObject& {
                return box("Floor", {4, -1.5f, 0}, {20, 1, 4});
            });
            makers.emplace_back([this]() -> GameObject& {
                GameObject& ball = sphere("Ball", {3, 2, 0}, 0.5f, false, Body::Dynamic);
                // The ball has to fall to meet the floor, whose top is at y -1, so that collisions
                // join the triggers in the sequence.
                ball.getComponent<Rigidbody>()->setUseGravity(true);
                return ball;
            });
            // Each object goes into the slot of its maker whatever the building order, so later
            // loops mean the same objects in both worlds.
            std::vector<GameObject*> built(makers.size());
            if (reversed) {
                // Tests before it decrements, so the unsigned index runs from the last maker down
                // to 0 and stops without wrapping round.
                for (size_t i = makers.size(); i-- > 0;) {
                    stage.create("Spacer" + std::to_string(i));  // more memory in between
                    built[i] = &makers[i]();
                }
                // Switched off for a step and on again in the first world's order, the colliders
                // come into play anew in that order, with their records reshuffled.
                for (size_t i = makers.size(); i-- > 0;)
                    built[i]->setActive(false);
                // Run while everything is off, so the physics lets go of the colliders before they
                // come back in the order of the first world.
                step();
                for (GameObject* o : built)
                    o->setActive(true);
            } else {
                for (size_t i = 0; i < makers.size(); ++i)
                    built[i] = &makers[i]();
            }
            // Makers alternate zone and mover, so the odd slots below 12 hold Mover0 to Mover5;
            // the floor and the ball follow at 12 and 13.
            for (size_t i = 1; i < 12; i += 2)
                movers.push_back(built[i]);
        }
        void stepOnce() {
            // Speeds differ by index: over 120 steps the first mover covers 6 units, from x -2 to
            // 4, and the sixth covers 36, so crossings begin and end at different steps.
            for (size_t i = 0; i < movers.size(); ++i)
                movers[i]->transform().translate({0.05f * static_cast<float>(i + 1), 0, 0},
                                                 Space::World);
            step();
        }
    };
    Run first, second;
    first.build(false);
    second.build(true);
    // The worlds take turns step by step, so state shared between them would show up as a
    // difference in the journals.
    for (int s = 0; s < 120; ++s) {
        first.stepOnce();
        second.stepOnce();
    }
    const auto a = first.take();
    // Guards the comparison below, which two empty journals would pass.
    EXPECT_GT(a.size(), 100u);
    EXPECT_EQ(a, second.take());
}

TEST_F(PhysicsTest, DirectDeliveryTellsBothSidesWithTheirFirstColliders) {
    GameObject& fireman = stage.create("FireMan");
    listen(fireman);
    // The collider sits on a child, so the search for an object's first collider has to look below
    // the object itself.
    fireman.createChild("Colliders").addComponent<CapsuleCollider>();
    // Fifty units away, so any contact heard in this test comes from the direct calls and not from
    // an overlap.
    GameObject& fire = box("Fire", {50, 0, 0}, Vector3(1), true);
    GameObject& bare = stage.create("Bare");
    listen(bare);

    // Each call reaches the hooks at once, without a step, and the object named first hears first.
    physics.deliverTriggerEnter(fireman, fire);
    // The collision is delivered although Fire's collider is a trigger: a direct call does not
    // check the kind of the colliders.
    physics.deliverCollisionEnter(fire, fireman);
    physics.deliverTriggerExit(fireman, fire);
    // The fire is told of "Colliders", the child that owns the collider, while the hook on FireMan
    // itself still runs.
    EXPECT_THAT(take(),
                ElementsAre("FireMan trigger enter Fire", "Fire trigger enter Colliders",
                            "Fire collision enter Colliders", "FireMan collision enter Fire",
                            "FireMan trigger exit Fire", "Fire trigger exit Colliders"));
    // Far apart, the next step knows of no pair.
    step();
    // Directly delivered contacts are not remembered as pairs, so no stay or exit follows.
    EXPECT_THAT(take(), IsEmpty());

    physics.deliverTriggerEnter(bare, fire);
    // A hook is handed the other side's collider. Bare has none, so Fire is not told and the log
    // says why, while Bare still hears of Fire.
    EXPECT_THAT(take(), ElementsAre("Bare trigger enter Fire"));
    EXPECT_THAT(stage.log(), ::testing::Contains("No collider on Bare for a contact with Fire"));
}

}  // namespace
}  // namespace engine::testing
