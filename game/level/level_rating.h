#pragma once
// The rating prompt as the level scene shows it: while the prompt is on screen the controller's
// `Coll` object is shown and the game runs at normal speed; any answer hides `Coll` again.
#include "engine/core/runtime.h"

namespace firebell {

class trackGameObjects;

/// Asks the rating prompt to show if it is due; when it shows, tells `controller` (may be null).
void askForRating(engine::Runtime& runtime, trackGameObjects* controller);

/// Makes the prompt's answers reach the level controller of the running scene. The prompt keeps
/// its handlers for good, so this adds one handler per prompt, however many levels are loaded.
void hookRatingClose(engine::Runtime& runtime);

}  // namespace firebell
