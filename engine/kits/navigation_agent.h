#pragma once
// A navigation agent without a navigation mesh: it walks in a straight line from where it stands
// to its destination at its speed, through anything in between. The scenes that use it (race
// rivals following their waypoints) lay their paths so that a straight line between points is
// the route, which is all the game needs.
//
// The agent keeps its position on the path separately from its body: the object's transform is
// the path position raised by baseOffset, so a game can lift a body (a rival jumping) while the
// agent keeps walking along the ground. The object's position when the agent wakes is taken as
// its path position.
#include "engine/core/object.h"
#include "engine/reflect/describe.h"

namespace engine {

class NavigationAgent : public Behaviour {
    FIREBELL_TYPE(NavigationAgent)
  public:
    /// Height of the body above the path position, in units; default 0.
    float baseOffset = 0;
    /// Walking speed in units per second; default 3.5.
    float speed = 3.5f;
    /// Turning speed towards the walking direction, degrees per second; default 360.
    float angularSpeed = 360;
    /// The agent stops this far from its destination, in units; default 0.
    float stoppingDistance = 0;
    /// Holds the agent where it is without forgetting its destination.
    bool isStopped = false;

    /// Starts walking towards a world point (on the path, without the base offset).
    void setDestination(const Vector3& point);
    /// Forgets the destination; the agent stands.
    void resetPath() { hasPath_ = false; }
    bool hasPath() const { return hasPath_; }
    Vector3 destination() const { return destination_; }
    /// Distance left along the straight line to the destination; 0 without a path.
    float remainingDistance() const;
    /// True when it has a destination and stands within stoppingDistance of it.
    bool arrived() const;
    /// The agent's position on the path (the body's position less the base offset).
    Vector3 pathPosition() const;
    /// Puts the agent at a path position at once.
    void warp(const Vector3& point);

    void update() override;

  private:
    /// Re-reads the path position from the transform, so moves made by others (respawns) count.
    Vector3 readPath() const;
    void place(const Vector3& path);

    Vector3 destination_{0, 0, 0};
    bool hasPath_ = false;
    float appliedOffset_ = 0;  // the offset currently in the transform
};

}  // namespace engine
