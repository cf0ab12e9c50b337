#pragma once
// Trigger contacts held by hand for a while, whatever the geometry (the test stage's stay, the
// scenario's `trigger stay`): the enter at once, the stay after every physics step, and the
// exit after the step that completes the pair's seconds of game time. A paused game (time
// scale 0) runs no step, so the pair waits with it. When either object is destroyed or switched
// off the pair ends without an exit, as a collider's does that leaves while it touches.
#include "engine/core/runtime.h"

namespace engine {

/// Holds a trigger contact between `a` and `b` for `seconds` of game time (0 or less: enter and
/// exit in the next step). Needs the physics area; installs its step hook on first use.
void holdTrigger(Runtime& runtime, GameObject& a, GameObject& b, double seconds);

}  // namespace engine
