#pragma once
// Bobs a pointing arrow 0.2 units down and back, for ever.
#include "engine/core/component.h"
#include "engine/reflect/describe.h"

namespace firebell {

class DownArrowEffect : public engine::Behaviour {
    FIREBELL_TYPE(DownArrowEffect)
  public:
    void start() override;
};

}  // namespace firebell
