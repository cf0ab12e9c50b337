#pragma once
// Starts the analytics session on its first frame and reports the design event of a run.
#include "engine/core/component.h"

namespace firebell {

class GameAnalyticsScript : public engine::Behaviour {
    FIREBELL_TYPE(GameAnalyticsScript)
  public:
    void start() override;
};

}  // namespace firebell
