#pragma once
// The play button's pulse. It sits disabled on "Play" and the main menu enables it once the
// button has popped in, so the pulse starts from full size.
#include "engine/core/component.h"
#include "engine/reflect/describe.h"

namespace firebell {

class ScaleBtnEffect : public engine::Behaviour {
    FIREBELL_TYPE(ScaleBtnEffect)
  public:
    void start() override;
};

}  // namespace firebell
