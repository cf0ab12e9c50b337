#pragma once
// A trigger volume that stops the animation of whatever body walks into it.
#include "engine/core/component.h"
#include "engine/reflect/describe.h"

namespace firebell {

class loadingEnd : public engine::Behaviour {
    FIREBELL_TYPE(loadingEnd)
  public:
    void onTriggerEnter(engine::Collider& other) override;
};

}  // namespace firebell
