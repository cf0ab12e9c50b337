#pragma once
// A sliding effect the menus once used. Its routine is never started, so placing it changes
// nothing; the fields stay so that scenes carrying it still load.
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/reflect/describe.h"

namespace firebell {

class SlideEffect : public engine::Behaviour {
    FIREBELL_TYPE(SlideEffect)
  public:
    /// Degrees.
    float angle = 0;
    /// Seconds.
    float time = 0;
    /// Degrees per second.
    float speed = 0;
    engine::Vector3 axis{0, 0, 1};
    /// Shared by every instance; nothing sets it.
    static bool done;
};

}  // namespace firebell
