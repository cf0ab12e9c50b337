#pragma once
// Swipes over touch and mouse: a drag longer than 100 pixels ends the swipe; one pointing up (no
// more sideways than up, so 45 degrees still counts) raises `SwipeUp` for that frame. A new swipe
// needs a new press. One more sideways than up or down raises `SwipeSide` instead: the runner's
// lane change.
#include "engine/core/component.h"
#include "engine/core/math.h"

namespace firebell {

class Swipe : public engine::Behaviour {
    FIREBELL_TYPE(Swipe)
  public:
    /// An upward swipe was recognised in this frame.
    bool SwipeUp() const { return swipeUp; }
    /// From where the drag began to the pointer now, in pixels; zero while not dragging.
    engine::Vector2 SwipeDelta() const { return swipeDelta; }
    /// A sideways swipe was recognised in this frame: -1 to the left, 1 to the right, else 0.
    int SwipeSide() const { return swipeSide; }

    void update() override;

  private:
    void reset();

    bool swipeUp = false;
    int swipeSide = 0;
    engine::Vector2 startTouch{0, 0};
    engine::Vector2 swipeDelta{0, 0};
    bool isDragging = false;
};

}  // namespace firebell
