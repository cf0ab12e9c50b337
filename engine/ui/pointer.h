#pragma once
// Fingers on buttons: a finger that goes down on a button and comes up on the same button presses
// it, as a phone's buttons work. The finger lands where layout.h puts the buttons, so the window,
// scenario touches and tests all press through one path.
#include <map>

#include "engine/core/ref.h"
#include "engine/core/runtime.h"

namespace engine {

class Button;
class Input;

class UiPointer : public Service {
  public:
    /// Reads this frame's touches after the input phase has applied them.
    void apply(Runtime& runtime, const Input& input);
    /// Whether a finger is down on `button` now (drawn pressed).
    bool held(const Button& button) const;

  private:
    // The button each finger went down on.
    std::map<int, Ref<Button>> downOn_;
};

/// Provides the UiPointer service once and runs it in the input phase (after the input service).
void installUiPointer(Runtime& runtime);

}  // namespace engine
