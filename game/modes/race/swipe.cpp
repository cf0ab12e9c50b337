/*
 * Turns a mouse or touch drag into a swipe result that lasts one frame. Each update clears the
 * last result, follows presses and releases to keep the drag's start, measures the drag and, once
 * it is long enough, classifies it and drops it.
 */
#include "game/modes/race/swipe.h"

#include <cmath>

#include "engine/core/runtime.h"
#include "engine/input/input.h"
#include "engine/reflect/describe.h"

namespace firebell {

namespace {
constexpr float kSwipePixels = 100;
}  // namespace

void Swipe::reset() {
    startTouch = {0, 0};
    swipeDelta = {0, 0};
    isDragging = false;
}

void Swipe::update() {
    swipeUp = false;
    swipeSide = 0;
    const engine::Input* in = runtime().service<engine::Input>();
    if (!in) return;
    if (in->getMouseButtonDown(0)) {
        isDragging = true;
        startTouch = in->mousePosition();
    } else if (in->getMouseButtonUp(0)) {
        reset();
    }
    // Read after the mouse, so when both report a press in one frame the touch position becomes
    // the start.
    if (in->touchCount() > 0) {
        const engine::Touch first = in->touch(0);
        if (first.phase == engine::TouchPhase::Began) {
            isDragging = true;
            startTouch = first.position;
        } else if (first.phase == engine::TouchPhase::Ended ||
                   first.phase == engine::TouchPhase::Canceled) {
            reset();
        }
    }
    swipeDelta = {0, 0};
    if (isDragging) {
        if (in->touchCount() > 0)
            swipeDelta = in->touch(0).position - startTouch;
        else if (in->getMouseButton(0))
            swipeDelta = in->mousePosition() - startTouch;
    }
    // Exactly 100 pixels is not enough yet. A drag of (80, 90) is about 120 long and counts as up,
    // (90, -80) as right; (30, -110) points down and ends the drag with no result.
    if (std::hypot(swipeDelta.x, swipeDelta.y) > kSwipePixels) {
        if (std::abs(swipeDelta.x) <= std::abs(swipeDelta.y))
            swipeUp = swipeDelta.y > 0;
        else
            swipeSide = swipeDelta.x > 0 ? 1 : -1;
        // One long pull gives one swipe, because dragging stops here. The result flags outlive the
        // reset until the next update, but the delta already reads zero.
        reset();
    }
}

void Swipe::describe(engine::Describe<Swipe>&) {}
FIREBELL_COMPONENT(Swipe)

}  // namespace firebell
