#pragma once
// Moves an object along a path of waypoint objects at a steady speed (fleeing pupils, race
// rivals). With a navigation agent on the same object the mover hands each waypoint to the agent
// as its destination, so the agent's base offset keeps working; otherwise it moves the transform.
//
// Halting: stop() and pauseForGood() both halt until resume(); pause(seconds) halts for that much
// game time and then goes on by itself.
#include <functional>
#include <vector>

#include "engine/core/object.h"
#include "engine/reflect/describe.h"

namespace engine {

class NavigationAgent;

class WaypointMover : public Behaviour {
    FIREBELL_TYPE(WaypointMover)
  public:
    /// The path, in order; missing (destroyed) points are skipped.
    std::vector<Ref<GameObject>> waypoints;
    /// Units per second; default 5.
    float speed = 5;
    /// Goes back to the first point after the last; otherwise it halts at the last.
    bool loop = true;
    /// Turns the object to face the way it moves.
    bool faceDirection = true;

    /// Called with the index of each point reached.
    using ArrivalHandler = std::function<void(int index)>;
    void addArrivalHandler(ArrivalHandler handler);

    /// Halts where it is until resume().
    void stop();
    /// Halts for `seconds` of game time, then goes on; 0 or less halts for good.
    void pause(float seconds);
    /// Halts with no resume time.
    void pauseForGood() { stop(); }
    /// Goes on from where it halted (also cancels a timed pause).
    void resume();

    bool moving() const { return !halted_ && !finished_; }
    /// Reached the last point of a path that does not loop.
    bool finished() const { return finished_; }
    /// The point it is heading for.
    int targetIndex() const { return target_; }

    void update() override;

  private:
    GameObject* targetPoint();
    void reached();
    void moveTransform(float dt);
    void driveAgent(NavigationAgent& agent);

    std::vector<ArrivalHandler> arrivalHandlers_;
    int target_ = 0;
    bool halted_ = false;
    bool finished_ = false;
    double resumeAt_ = -1;  // game time of a timed pause's end; < 0 when none
};

}  // namespace engine
