#pragma once
// A canvas holds the UI elements among its children; switching it off hides all of them.
#include "engine/core/component.h"
#include "engine/media/camera.h"
#include "engine/reflect/describe.h"

namespace engine {

class Canvas : public Behaviour {
    FIREBELL_TYPE(Canvas)
  public:
    /// The camera the canvas is drawn with; null draws it over the whole screen.
    Ref<Camera> renderCamera;
    /// Canvases of higher order draw over lower ones.
    int sortingOrder = 0;
};

/// Whether a UI element is on screen: enabled on an active object, under no disabled canvas.
bool shownOnScreen(const Behaviour& element);

}  // namespace engine
