#pragma once
// Breathes an arrow: its width shrinks to 0.98 and back, for ever.
#include "engine/core/component.h"
#include "engine/reflect/describe.h"

namespace firebell {

class ArrowEffect : public engine::Behaviour {
    FIREBELL_TYPE(ArrowEffect)
  public:
    void start() override;
};

}  // namespace firebell
