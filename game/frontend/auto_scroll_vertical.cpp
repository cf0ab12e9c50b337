/*
 * Eases a scroll list, a share of the remaining distance per update, until its selected element
 * shows whole. awake() looks up the list and its content once, and update() does nothing while
 * either reference is empty.
 */
#include "game/frontend/auto_scroll_vertical.h"

#include "engine/core/object.h"
#include "engine/core/runtime.h"

namespace firebell {

void AutoScrollVertical::awake() {
    sr = gameObject().getComponent<engine::ScrollList>();
    if (!sr) {
        log("AutoScrollVertical: \"" + gameObject().path() + "\" has no scroll list");
        return;
    }
    contentRect = sr->content;
}

void AutoScrollVertical::update() {
    engine::ScrollList* list = sr.get();
    engine::GameObject* content = contentRect.get();
    if (!list || !content) return;
    const engine::GameObject* selected = list->selected();
    // A selection that is not a direct child of the content is not a list element, so it has no
    // position to glide to.
    if (!selected || selected->parent() != content) return;
    const int index = list->selectedIndex();
    if (list->showsWhole(index)) return;
    // Tied to the fixed step rather than the frame, so the glide keeps one pace on every device.
    const float t = 10 * runtime().time().fixedDeltaTime;
    // With a fixed step of 0.02 s, t is 0.2: from 1.0 towards 0.5 the list moves to 0.9, then to
    // 0.82.
    const float vertical = list->verticalNormalizedPosition();
    const float target = engine::clamp01(list->positionShowing(index));
    list->setVerticalNormalizedPosition(vertical + (target - vertical) * t);
    const float horizontal = list->horizontalNormalizedPosition();
    list->setHorizontalNormalizedPosition(horizontal - horizontal * t);
}

void AutoScrollVertical::describe(engine::Describe<AutoScrollVertical>& d) {
    d.field("sr", &AutoScrollVertical::sr);
    d.field("contentRect", &AutoScrollVertical::contentRect);
}
FIREBELL_COMPONENT(AutoScrollVertical)

}  // namespace firebell
