/*
 * Walks an object straight to a destination, one step per update. The transform holds the
 * position: each update reads the path point back from it, steps that point and writes it again
 * with the offset added. Arriving doesn't clear the path, which lasts until resetPath().
 */
#include "engine/kits/navigation_agent.h"

#include <algorithm>

#include "engine/core/runtime.h"
#include "engine/kits/steering.h"

namespace engine {

void NavigationAgent::describe(Describe<NavigationAgent>& d) {
    d.field("baseOffset", &NavigationAgent::baseOffset);
    d.field("speed", &NavigationAgent::speed);
    d.field("angularSpeed", &NavigationAgent::angularSpeed);
    d.field("stoppingDistance", &NavigationAgent::stoppingDistance);
    d.field("isStopped", &NavigationAgent::isStopped);
    d.op("resetPath", &NavigationAgent::resetPath);
}
FIREBELL_COMPONENT(NavigationAgent)

Vector3 NavigationAgent::readPath() const {
    // Takes off the offset last applied, not baseOffset, which may have changed since: going from
    // 0 to 2 must raise the body, not lower the path.
    return transform().position() - Vector3(0, appliedOffset_, 0);
}

Vector3 NavigationAgent::pathPosition() const {
    return readPath();
}

void NavigationAgent::place(const Vector3& path) {
    transform().setPosition(path + Vector3(0, baseOffset, 0));
    appliedOffset_ = baseOffset;
}

void NavigationAgent::setDestination(const Vector3& point) {
    destination_ = point;
    hasPath_ = true;
}

float NavigationAgent::remainingDistance() const {
    return hasPath_ ? distance(readPath(), destination_) : 0.0f;
}

bool NavigationAgent::arrived() const {
    return hasPath_ && remainingDistance() <= stoppingDistance + 1e-4f;
}

void NavigationAgent::warp(const Vector3& point) {
    place(point);
}

void NavigationAgent::update() {
    Vector3 path = readPath();
    if (hasPath_ && !isStopped) {
        const float left = distance(path, destination_) - stoppingDistance;
        if (left > 0) {
            const float dt = runtime().time().deltaTime;
            const Vector3 before = path;
            // The cap keeps a long frame from overshooting: 10 away with stoppingDistance 2, it
            // moves at most 8.
            path = moveTowards(path, destination_, std::min(left, speed * dt));
            const Vector3 heading = groundDirection(path - before, Vector3(0));
            if (glm::length(heading) > 0)
                transform().setRotation(
                    turnTowards(transform().rotation(), lookRotation(heading), angularSpeed * dt));
        }
    }
    // Runs even when stopped, so a changed baseOffset still moves the body.
    place(path);
}

}  // namespace engine
