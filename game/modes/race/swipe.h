#pragma once
// Swipes over touch and mouse: a drag longer than 100 pixels ends the swipe; one pointing up (no
// more sideways than up, so 45 degrees still counts) raises `SwipeUp` for that frame. A new swipe
// needs a new press.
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

    void update() override;

  private:
    void reset();

    bool swipeUp = false;
    engine::Vector2 startTouch{0, 0};
    engine::Vector2 swipeDelta{0, 0};
    bool isDragging = false;
};

}  // namespace firebell
