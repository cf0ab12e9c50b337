#pragma once
// A vertical scroll list: a window of `viewportHeight` over its content's children, laid out top to
// bottom, each `elementHeight` tall. The normalised position is 1 at the top and 0 at the bottom.
// The list also holds the selected element, which need not be one of its own.
#include <functional>
#include <vector>

#include "engine/core/component.h"
#include "engine/reflect/describe.h"

namespace engine {

class ScrollList : public Behaviour {
    FIREBELL_TYPE(ScrollList)
  public:
    using SelectionHandler = std::function<void(ScrollList&)>;

    /// The object whose children are the elements.
    Ref<GameObject> content;
    /// Height of the visible window, in UI units.
    float viewportHeight = 100;
    /// Height of one element, in UI units.
    float elementHeight = 20;

    /// 1 shows the top of the content, 0 its bottom.
    float verticalNormalizedPosition() const { return clamp01(vertical_); }
    void setVerticalNormalizedPosition(float v) { vertical_ = clamp01(v); }
    float horizontalNormalizedPosition() const { return clamp01(horizontal_); }
    void setHorizontalNormalizedPosition(float h) { horizontal_ = clamp01(h); }

    /// Selects an element object (any interface element) and tells the selection handlers.
    void select(GameObject* element);
    /// Selects the content's child at `index`; out of range clears the selection.
    void select(int index);
    GameObject* selected() const { return selected_.get(); }
    /// The selected element's index among the content's children; -1 when it is not one of them.
    int selectedIndex() const;
    /// Runs `handler` each time the selection is set.
    void addSelectionHandler(SelectionHandler handler);

    int elementCount() const;
    float contentHeight() const { return elementCount() * elementHeight; }
    /// Whether the element at `index` lies wholly inside the window.
    bool showsWhole(int index) const;
    /// The nearest vertical position (0..1) at which the element at `index` lies wholly inside the
    /// window; the current position when it already does or when the index is out of range.
    float positionShowing(int index) const;

  private:
    /// Content units between the content's top and the window's top at a vertical position.
    float windowTop(float vertical) const;
    float scrollRange() const;
    void selectOp(int index) { select(index); }

    float vertical_ = 1;
    float horizontal_ = 0;
    Ref<GameObject> selected_;
    std::vector<SelectionHandler> handlers_;
};

}  // namespace engine
