#pragma once
// The runner's lanes: a sideways swipe, a press of an on-screen steering pad or of a steering key
// (A/D, the arrows) moves the mount one lane over, and in between it is steered to keep the
// middle of its lane. The lanes run
// along the x axis of `course` and lie side by side across it; while `course` is switched off
// (the race levels) the mount's steering is left alone.
#include "engine/core/component.h"

namespace firebell {

class Swipe;
class trackGameObjects;

class runnerLanes : public engine::Behaviour {
    FIREBELL_TYPE(runnerLanes)
  public:
    /// The swipe detector whose sideways swipes change lanes; none leaves the pads and keys.
    engine::Ref<Swipe> swipeControlls;
    /// The course's middle line; its local x axis is the running direction.
    engine::Ref<engine::GameObject> course;
    /// Number of lanes side by side; default 3.
    int lanes = 3;
    /// Width of one lane in units; default 4.
    float laneWidth = 4;
    /// Units ahead of the mount it aims at while steering; smaller turns sharper; default 6.
    float lookAhead = 6;
    /// The lane kept, 0 the leftmost as seen running down the course; default -1: the one the
    /// mount stands in when play begins.
    int lane = -1;

    void update() override;
    /// One lane to the right (1) or the left (-1); the outer lanes hold.
    void changeLane(int side);

  private:
    float across() const;
    float toRight() const;
    int pressedSide();
    void steer();

    engine::Ref<trackGameObjects> track_;
    bool leftHeld_ = false;  // a steering pad was held in the last frame
    bool rightHeld_ = false;
};

}  // namespace firebell
