#pragma once
// Nudges a pointing arrow 0.2 units right and back, for ever.
#include "engine/core/component.h"
#include "engine/reflect/describe.h"

namespace firebell {

class LeftArrowEffect : public engine::Behaviour {
    FIREBELL_TYPE(LeftArrowEffect)
  public:
    void start() override;
};

}  // namespace firebell
