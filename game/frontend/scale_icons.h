#pragma once
// Fits a strip of icons to the camera: scaled with its orthographic size and pinned to the left
// edge of the screen, whatever the screen's shape.
#include "engine/core/component.h"
#include "engine/reflect/describe.h"

namespace firebell {

class ScaleIcons : public engine::Behaviour {
    FIREBELL_TYPE(ScaleIcons)
  public:
    void onEnable() override;
};

}  // namespace firebell
