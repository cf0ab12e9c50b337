#pragma once
// `firebell play --record FILE`: what the player did (keys, touches and the presses they make),
// written as a scenario script with the frame each thing happened in, so that `firebell run` with
// the same scene and options replays the same game.
#include <filesystem>
#include <fstream>
#include <string>

#include "app/commands.h"
#include "engine/window/window.h"

namespace app {

class PlayRecording {
  public:
    /// Starts the script in `file` with a comment saying how to replay it; check ok().
    PlayRecording(const std::filesystem::path& file, const RunOptions& run);
    bool ok() const { return static_cast<bool>(out_); }

    /// One input event of the frame that starts `runTime` seconds into the run.
    void add(const engine::window::InputEvent& event, double runTime);
    /// The run ended at `runTime`: the script lasts as long.
    void finish(double runTime);

  private:
    std::ofstream out_;
};

}  // namespace app
