/*
 * Keeps the scroll position and selection of a list and computes what its window shows. Selecting
 * by index resolves to an object and goes through the same path as selecting an object, which
 * notifies the handlers. The scroll arithmetic rests on scrollRange and windowTop, both measured
 * down from the content's top.
 */
#include "engine/ui/scroll_list.h"

#include <algorithm>

#include "engine/core/object.h"

namespace engine {

void ScrollList::describe(Describe<ScrollList>& d) {
    d.field("content", &ScrollList::content);
    d.field("viewportHeight", &ScrollList::viewportHeight);
    d.field("elementHeight", &ScrollList::elementHeight);
    d.field("verticalNormalizedPosition", &ScrollList::vertical_);
    d.field("horizontalNormalizedPosition", &ScrollList::horizontal_);
    d.op("select", &ScrollList::selectOp);
}
FIREBELL_COMPONENT(ScrollList)

void ScrollList::select(GameObject* element) {
    selected_ = element;
    // A handler may destroy the list; this reference then turns null and the loop stops before
    // touching it again.
    Ref<ScrollList> self(this);
    const auto handlers = handlers_;  // a handler may add handlers
    for (const auto& h : handlers) {
        if (!self) return;
        h(*this);
    }
}

void ScrollList::select(int index) {
    GameObject* c = content.get();
    const bool valid = c && index >= 0 && index < elementCount();
    // A bad index still calls the handlers, with nothing selected.
    select(valid ? c->children()[static_cast<size_t>(index)].get() : nullptr);
}

int ScrollList::selectedIndex() const {
    GameObject* s = selected_.get();
    GameObject* c = content.get();
    // An element removed from the content or belonging elsewhere gives -1.
    if (!s || !c || s->parent() != c) return -1;
    return static_cast<int>(s->transform().siblingIndex());
}

void ScrollList::addSelectionHandler(SelectionHandler handler) {
    if (handler) handlers_.push_back(std::move(handler));
}

int ScrollList::elementCount() const {
    GameObject* c = content.get();
    return c ? static_cast<int>(c->children().size()) : 0;
}

float ScrollList::scrollRange() const {
    return std::max(0.0f, contentHeight() - viewportHeight);
}

float ScrollList::windowTop(float vertical) const {
    return (1 - vertical) * scrollRange();
}

bool ScrollList::showsWhole(int index) const {
    if (index < 0 || index >= elementCount()) return false;
    const float top = windowTop(verticalNormalizedPosition());
    const float elementTop = index * elementHeight;
    // The small tolerance keeps rounding from making an exactly aligned element count as cut off.
    return elementTop >= top - 1e-4f && elementTop + elementHeight <= top + viewportHeight + 1e-4f;
}

float ScrollList::positionShowing(int index) const {
    const float current = verticalNormalizedPosition();
    const float range = scrollRange();
    // A range of 0 must leave here, since it is the divisor below.
    if (index < 0 || index >= elementCount() || range <= 0 || showsWhole(index)) return current;
    const float elementTop = index * elementHeight;
    const float top = windowTop(current);
    // Scroll just far enough: the element's top to the window's top, or its bottom to the bottom.
    const float newTop =
        elementTop < top ? elementTop : elementTop + elementHeight - viewportHeight;
    return clamp01(1 - newTop / range);
}

}  // namespace engine
