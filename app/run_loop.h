#pragma once
// The run that `firebell run` and `firebell play` share: the world built from the options, the
// scene loaded, the scenario played frame by frame at 1/60 s, the dump and the summary. A front
// end (the window) hooks in around each frame; the game itself runs the same with or without it.
#include <ostream>

#include "app/commands.h"

namespace app {

class FrameHooks {
  public:
    virtual ~FrameHooks() = default;
    /// Once the world is built, before the scene loads.
    virtual void started(engine::Runtime&) {}
    /// Before each frame: takes the player's input; false ends the run there.
    virtual bool beforeFrame(engine::Runtime& runtime) = 0;
    /// After each frame, `runTime` seconds into the run: draws it.
    virtual void afterFrame(engine::Runtime& runtime, double runTime) = 0;
};

/// Runs the game as `firebell run` does; `hooks` may be null. Without a script or --seconds the
/// run lasts `defaultSeconds` (infinity: until the hooks end it).
int runGame(const RunOptions& options, const GameLayer& game, std::ostream& out, std::ostream& err,
            FrameHooks* hooks, double defaultSeconds);

}  // namespace app
