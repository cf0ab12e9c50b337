#pragma once
// The station display: a bar that counts down to the next train, then, once the train stands at
// the platform, counts down its stay and sends it off. The countdown to the next train starts as
// the last one leaves.
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/reflect/describe.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace firebell {

class Train1;

class Timer : public engine::Behaviour {
    FIREBELL_TYPE(Timer)
  public:
    /// The countdown bar (its fill, 0..1).
    engine::Ref<engine::Image> bar;
    /// The display's status text.
    engine::Ref<engine::Text> text;
    /// Seconds of countdown before each arrival; 0 or less calls the train at once.
    float delay = 30;
    /// The scene's train, found when the display starts.
    engine::Ref<Train1> train;
    /// True while counting down to an arrival; false while the train approaches and dwells.
    bool starting = true;
    /// The current phase has had its first step.
    bool isSet = false;

    void start() override;
    void fixedUpdate() override;

  private:
    void countDown(float step);
    void dwell(float step);
    void show(const char* status);
    engine::Routine announceSoon();

    // The bar's colour as the scene gave it: the countdown shows in it again after the dwell's
    // yellow, or every countdown after the first train would look like a train at the platform.
    engine::Color countdownColor_{1, 1, 1, 1};
};

}  // namespace firebell
