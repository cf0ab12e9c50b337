#pragma once
// Turns its object about its vertical axis by 180 degrees every `changeDirTime` seconds, for
// ever; each time the object is switched on again the wait starts afresh.
#include "engine/core/component.h"

namespace firebell {

class movingScript : public engine::Behaviour {
    FIREBELL_TYPE(movingScript)
  public:
    /// Seconds between turns; default 2.
    float changeDirTime = 2;

    void start() override;
    void onEnable() override;

  private:
    engine::Routine turnCycle();
    void restart();

    bool chngeDir = false;
    engine::RoutineHandle cycle_{};
};

}  // namespace firebell
