#include "game/modes/race/runner_lanes.h"

#include <algorithm>
#include <cmath>

#include "engine/core/object.h"
#include "engine/core/runtime.h"
#include "engine/input/input.h"
#include "engine/kits/drive_pad.h"
#include "engine/kits/vehicle_controller.h"
#include "engine/reflect/describe.h"
#include "game/level/track_game_objects.h"
#include "game/modes/race/race_support.h"
#include "game/modes/race/swipe.h"

namespace firebell {

namespace {
// Full steering once the aim is this far off the heading (sine of the angle, about 20 degrees).
constexpr float kFullSteerSine = 0.35f;
}  // namespace

float runnerLanes::across() const {
    const engine::Transform& c = course->transform();
    return glm::dot(transform().position() - c.position(), c.forward());
}

float runnerLanes::toRight() const {
    // The course's across axis may point to the mount's left or right, by how it was laid.
    return glm::dot(transform().right(), course->transform().forward()) >= 0 ? 1.0f : -1.0f;
}

void runnerLanes::changeLane(int side) {
    if (lane < 0 || side == 0) return;
    lane = std::clamp(lane + (side > 0 ? 1 : -1), 0, lanes - 1);
}

void runnerLanes::update() {
    if (!course || !course->activeInHierarchy() || lanes < 1 || laneWidth <= 0) return;
    if (!track_) track_ = findTrack(runtime());
    if (!race::inPlay(track_.get())) return;
    const float middle = (lanes - 1) / 2.0f;
    if (lane < 0)
        lane = std::clamp(static_cast<int>(std::lround(across() * toRight() / laneWidth + middle)),
                          0, lanes - 1);
    const int swiped = swipeControlls ? swipeControlls->SwipeSide() : 0;
    const int pressed = pressedSide();
    changeLane(swiped != 0 ? swiped : pressed);
    steer();
}

int runnerLanes::pressedSide() {
    // The pads and keys steer as long as they are held; here only the press counts, as one lane.
    bool left = false, right = false;
    for (const engine::DrivePad* pad : runtime().findObjectsOfType<engine::DrivePad>()) {
        left = left || (pad->held && pad->role == "left");
        right = right || (pad->held && pad->role == "right");
    }
    int side = (right && !rightHeld_) - (left && !leftHeld_);
    leftHeld_ = left;
    rightHeld_ = right;
    if (const engine::Input* in = runtime().service<engine::Input>()) {
        if (in->getKeyDown("D") || in->getKeyDown("RightArrow")) side = 1;
        if (in->getKeyDown("A") || in->getKeyDown("LeftArrow")) side = -1;
    }
    return side;
}

void runnerLanes::steer() {
    auto* vehicle = gameObject().getComponent<engine::VehicleController>();
    if (!vehicle) return;
    const engine::Transform& c = course->transform();
    const float middle = (lanes - 1) / 2.0f;
    const float wanted = (lane - middle) * laneWidth * toRight();
    // Run the way the mount faces along the course, aiming at its lane's middle a little ahead.
    const engine::Vector3 run =
        c.right() * (glm::dot(transform().forward(), c.right()) >= 0 ? 1.0f : -1.0f);
    engine::Vector3 aim = run * lookAhead + c.forward() * (wanted - across());
    aim.y = 0;
    if (glm::length(aim) <= 0) return;
    const float sine = glm::dot(glm::normalize(aim), transform().right());
    vehicle->steering = std::clamp(sine / kFullSteerSine, -1.0f, 1.0f);
}

void runnerLanes::describe(engine::Describe<runnerLanes>& d) {
    using T = runnerLanes;
    d.field("swipeControlls", &T::swipeControlls);
    d.field("course", &T::course);
    d.field("lanes", &T::lanes);
    d.field("laneWidth", &T::laneWidth);
    d.field("lookAhead", &T::lookAhead);
    d.field("lane", &T::lane);
}
FIREBELL_COMPONENT(runnerLanes)

}  // namespace firebell
