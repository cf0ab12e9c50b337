/*
 * Walks objects in simulated time and compares where they end up with distance worked out from
 * speed. Path builds a pupil and three waypoints, and its arrival handler records each index
 * reached, so tests can check order as well as position. One test puts a navigation agent under
 * the mover, and the last drives an agent alone.
 */
#include <gmock/gmock.h>

#include "engine/kits/navigation_agent.h"
#include "engine/kits/waypoint_mover.h"
#include "engine/testing/stage.h"

namespace {

using engine::NavigationAgent;
using engine::Vector3;
using engine::WaypointMover;
using engine::testing::Stage;
using ::testing::ElementsAre;

// A pupil at the origin with a path of three points, 5 units apart, walked at 5 units a second.
struct Path {
    // Declared first because members are initialised in declaration order and pupil is created
    // from it.
    Stage stage;
    engine::GameObject& pupil = stage.create("Pupil");
    WaypointMover* mover = nullptr;
    std::vector<int> reached;

    explicit Path(bool loop, bool withAgent = false) {
        if (withAgent) pupil.addComponent<NavigationAgent>().baseOffset = 0.5f;
        mover = &pupil.addComponent<WaypointMover>();
        for (Vector3 p : {Vector3(5, 0, 0), Vector3(5, 0, 5), Vector3(0, 0, 5)}) {
            auto& point = stage.create("Point");
            point.transform().setPosition(p);
            mover->waypoints.emplace_back(point);
        }
        mover->speed = 5;
        mover->loop = loop;
        // The handler keeps this object's address, so a Path must stay where it was built: a
        // copy's arrivals would still go to the first object's list.
        mover->addArrivalHandler([this](int i) { reached.push_back(i); });
    }
    Vector3 at() const { return pupil.transform().position(); }
};

TEST(WaypointMover, ReachesThePointsInOrderAndHaltsAtTheEnd) {
    Path path(false);
    // 1.05 s at 5 units a second is 5.25 units: 5 to the first point, and the remaining 0.25 goes
    // on along +z, so no distance is lost at the corner.
    path.stage.advance(1.05);
    EXPECT_THAT(path.reached, ElementsAre(0));
    EXPECT_TRUE(engine::distance(path.at(), Vector3(5, 0, 0.25f)) < 1e-3f);
    EXPECT_LT(engine::distance(path.pupil.transform().forward(), Vector3(0, 0, 1)), 1e-3f);
    path.stage.advance(2.0);
    EXPECT_THAT(path.reached, ElementsAre(0, 1, 2));
    EXPECT_TRUE(path.mover->finished());
    path.stage.advance(2.0);
    EXPECT_EQ(path.at(), Vector3(0, 0, 5));
}

TEST(WaypointMover, LoopsBackToTheFirstPoint) {
    Path path(true);
    // 15 units to the last point, then about 7.07 back to the first.
    path.stage.advance(4.3);
    // 4.3 s covers 21.5 of the 22.07 units, so the first point is the target but not yet reached;
    // 0.2 s more makes 22.5.
    EXPECT_THAT(path.reached, ElementsAre(0, 1, 2));
    EXPECT_EQ(path.mover->targetIndex(), 0);
    path.stage.advance(0.2);
    EXPECT_THAT(path.reached, ElementsAre(0, 1, 2, 0));
    EXPECT_EQ(path.mover->targetIndex(), 1);
    EXPECT_TRUE(path.mover->moving());
}

TEST(WaypointMover, StopPauseAndPauseForGood) {
    Path path(false);
    path.stage.advance(0.5);
    path.mover->stop();
    path.stage.advance(2.0);
    EXPECT_NEAR(path.at().x, 2.5f, 1e-3);

    // The timed pause takes over from the stop: it still holds after 0.9 s, and after 1.1 s the
    // mover walks on without resume().
    path.mover->pause(1.0f);
    path.stage.advance(0.9);
    EXPECT_NEAR(path.at().x, 2.5f, 1e-3);
    path.stage.advance(0.2);
    EXPECT_GT(path.at().x, 2.5f);  // the timed pause ran out by itself

    path.mover->pauseForGood();
    const Vector3 halted = path.at();
    path.stage.advance(10.0);
    EXPECT_EQ(path.at(), halted);
    path.mover->resume();
    path.stage.advance(0.2);
    EXPECT_NE(path.at(), halted);
}

TEST(WaypointMover, DrivesANavigationAgentSoItsBaseOffsetHolds) {
    Path path(false, true);
    path.stage.advance(1.1);
    EXPECT_THAT(path.reached, ElementsAre(0));
    // The waypoints lie at y = 0, so this height comes from the agent's offset.
    EXPECT_NEAR(path.at().y, 0.5f, 1e-4);
    path.stage.advance(3.0);
    EXPECT_THAT(path.reached, ElementsAre(0, 1, 2));
    EXPECT_LT(engine::distance(path.at(), Vector3(0, 0.5f, 5)), 1e-3f);
}

TEST(NavigationAgent, BaseOffsetLiftsTheBodyAboveItsStraightPath) {
    Stage stage;
    auto& rival = stage.create("Rival");
    auto& agent = rival.addComponent<NavigationAgent>();
    agent.speed = 2;
    agent.stoppingDistance = 1;
    agent.setDestination({10, 0, 0});
    stage.advance(1.0);
    EXPECT_LT(engine::distance(rival.transform().position(), Vector3(2, 0, 0)), 1e-3f);

    // A jump: the offset rises in steps, the path position goes on along the ground.
    agent.baseOffset = 0.2f;
    stage.advance(1.0);
    EXPECT_LT(engine::distance(rival.transform().position(), Vector3(4, 0.2f, 0)), 1e-3f);
    EXPECT_LT(engine::distance(agent.pathPosition(), Vector3(4, 0, 0)), 1e-3f);
    agent.baseOffset = 0;
    stage.frames(1);
    EXPECT_NEAR(rival.transform().position().y, 0, 1e-5);

    // About 5 units remain from x = 4 to x = 9, where the stopping distance of 1 ends the walk, so
    // some 2.5 s would be enough.
    stage.advance(10.0);
    EXPECT_TRUE(agent.arrived());
    EXPECT_LT(engine::distance(agent.pathPosition(), Vector3(9, 0, 0)), 1e-3f);

    // Someone else moving the body (a respawn) moves the agent with it.
    rival.transform().setPosition({0, 0, 3});
    stage.frames(1);
    EXPECT_NEAR(agent.pathPosition().z, 3, 0.1);
}

}  // namespace
