#pragma once
// A stand-alone countdown display "minutes:seconds" on a 2-D text mesh. It counts hundredths of
// a second down and borrows a second, and a minute, when they run out; it does not stop at zero
// (0:0 is followed by -1:59) and triggers nothing.
#include "engine/core/component.h"

namespace engine {
class TextMesh;
}

namespace firebell {

class TimeHandler : public engine::Behaviour {
    FIREBELL_TYPE(TimeHandler)
  public:
    /// The text mesh on this object, found on the first frame.
    engine::Ref<engine::TextMesh> timer;
    /// Seconds shown; 50 when made.
    float f_Seconds = 50;
    /// Minutes shown; set in the scene.
    float f_Munites = 0;
    /// Hundredths of a second left of the current second; set in the scene.
    float f_Miliseconds = 0;

    void start() override;
    void update() override;
};

}  // namespace firebell
