#pragma once
// Rocks a menu button between +5 and -5 degrees, for ever.
#include "engine/core/component.h"
#include "engine/reflect/describe.h"

namespace firebell {

class ButtonEffect : public engine::Behaviour {
    FIREBELL_TYPE(ButtonEffect)
  public:
    void start() override;
};

}  // namespace firebell
