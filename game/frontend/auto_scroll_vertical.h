#pragma once
// Keeps the selected element of a vertical scroll list in view: while part of it lies outside the
// window, the list glides towards the nearest position that shows all of it.
#include "engine/core/component.h"
#include "engine/reflect/describe.h"
#include "engine/ui/scroll_list.h"

namespace firebell {

class AutoScrollVertical : public engine::Behaviour {
    FIREBELL_TYPE(AutoScrollVertical)
  public:
    /// The scroll list on this object, found when created.
    engine::Ref<engine::ScrollList> sr;
    /// The list's content, whose direct children are the elements.
    engine::Ref<engine::GameObject> contentRect;

    void awake() override;
    void update() override;
};

}  // namespace firebell
