#pragma once
// Who may set the level clock running again. A mission sequence that stops the clock for a while
// (the medicine's camera cut, the key's zoom) holds it; an exit door, which restarts the clock
// after every passage, leaves it stopped while anything holds it and once the level is lost or
// won, so leaving a building never runs the clock of a finished level or of a cut scene. A door
// brings the pause button back under the same rule, so it never shows over an end panel.
#include "engine/core/runtime.h"

namespace firebell {

class trackGameObjects;

/// Implemented by mission components whose sequences stop the level clock.
class ClockHolder {
  public:
    virtual ~ClockHolder() = default;
    /// This component's sequence keeps the level clock stopped now.
    virtual bool holdsClock() const = 0;
};

/// Play has begun (briefing over) and the level is neither lost, nor being lost, nor won.
bool levelInPlay(const trackGameObjects& level);

/// levelInPlay, and no active mission component holds the clock: the clock may run again and
/// the HUD may come back.
bool inFreePlay(const trackGameObjects& level);

}  // namespace firebell
