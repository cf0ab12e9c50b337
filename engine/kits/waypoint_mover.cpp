/*
 * Each frame update() first ends a timed pause that has run out, then moves the object only if it
 * is neither halted nor finished. Both ways of moving ask targetPoint() for the next live point
 * and call reached() on arrival, which advances target_ and tells the handlers. Those handlers may
 * halt the mover, so moving() is checked again after each arrival before going on.
 */
#include "engine/kits/waypoint_mover.h"

#include "engine/core/runtime.h"
#include "engine/kits/navigation_agent.h"
#include "engine/kits/steering.h"

namespace engine {

void WaypointMover::describe(Describe<WaypointMover>& d) {
    d.field("waypoints", &WaypointMover::waypoints);
    d.field("speed", &WaypointMover::speed);
    d.field("loop", &WaypointMover::loop);
    d.field("faceDirection", &WaypointMover::faceDirection);
    d.op("stop", &WaypointMover::stop);
    d.op("pause", &WaypointMover::pause);
    d.op("pauseForGood", &WaypointMover::pauseForGood);
    d.op("resume", &WaypointMover::resume);
}
FIREBELL_COMPONENT(WaypointMover)

void WaypointMover::addArrivalHandler(ArrivalHandler handler) {
    arrivalHandlers_.push_back(std::move(handler));
}

void WaypointMover::stop() {
    halted_ = true;
    resumeAt_ = -1;
    if (auto* agent = gameObject().getComponent<NavigationAgent>()) agent->isStopped = true;
}

void WaypointMover::pause(float seconds) {
    // Must come first: stop() clears resumeAt_, so a time set before it would be lost.
    stop();
    if (seconds > 0 && live()) resumeAt_ = runtime().time().time + seconds;
}

// Leaves finished_ alone, so a mover at the end of a path that does not loop stays there.
void WaypointMover::resume() {
    halted_ = false;
    resumeAt_ = -1;
    if (auto* agent = gameObject().getComponent<NavigationAgent>()) agent->isStopped = false;
}

GameObject* WaypointMover::targetPoint() {
    // Skip points that are gone, at most once round the path.
    const int n = static_cast<int>(waypoints.size());
    for (int tries = 0; tries < n; ++tries) {
        if (target_ >= n) target_ = 0;
        if (GameObject* p = waypoints[target_].get()) return p;
        ++target_;
    }
    // The path is empty or all its points are gone; callers then leave the object where it is.
    return nullptr;
}

void WaypointMover::reached() {
    const int index = target_;
    const int n = static_cast<int>(waypoints.size());
    if (index + 1 < n)
        target_ = index + 1;
    else if (loop)
        target_ = 0;
    else
        finished_ = true;
    // Iterates over a copy, so a handler may add another without breaking the loop. target_ has
    // already advanced, while the handlers get the index just reached.
    const auto handlers = arrivalHandlers_;
    for (const auto& h : handlers)
        h(index);
}

void WaypointMover::update() {
    if (halted_ && resumeAt_ >= 0 && runtime().time().time + 1e-9 >= resumeAt_) resume();
    if (!moving()) return;
    if (auto* agent = gameObject().getComponent<NavigationAgent>())
        driveAgent(*agent);
    else
        moveTransform(runtime().time().deltaTime);
}

void WaypointMover::moveTransform(float dt) {
    Transform& t = transform();
    float budget = speed * dt;
    // A fast mover may pass several points in one frame; the distance left over carries on, and
    // the count bounds a path whose points all stand in one place.
    for (size_t hops = 0; hops <= waypoints.size() && budget > 0 && moving(); ++hops) {
        GameObject* point = targetPoint();
        if (!point) return;
        const Vector3 from = t.position();
        const Vector3 to = point->transform().position();
        const float gap = distance(from, to);
        t.setPosition(moveTowards(from, to, budget));
        if (faceDirection) {
            const Vector3 heading = groundDirection(to - from, Vector3(0));
            if (glm::length(heading) > 0) t.setRotation(lookRotation(heading));
        }
        // Short of the point, so the budget is spent. With a budget of 0.5 and a gap of 0.2, the
        // remaining 0.3 goes towards the next point.
        if (gap > budget) return;
        budget -= gap;
        reached();
    }
}

void WaypointMover::driveAgent(NavigationAgent& agent) {
    GameObject* point = targetPoint();
    if (!point) return;
    agent.speed = speed;
    agent.isStopped = false;
    // The agent may have arrived at an earlier destination, so it must also be heading for this
    // point's present position. A point that has moved gets a new destination instead.
    if (agent.arrived() && agent.destination() == point->transform().position()) {
        reached();
        if (!moving()) return;
        point = targetPoint();
        if (!point) return;
    }
    agent.setDestination(point->transform().position());
}

}  // namespace engine
