#pragma once
// The sub-commands of `firebell`, callable in-process (the tests do) with their output streams.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "app/campaigns.h"
#include "app/game_layer.h"
#include "app/game_runtime.h"

namespace app {

/// Exit codes: everything held, an expectation or action failed, bad input (arguments, script,
/// scene or content).
inline constexpr int kExitOk = 0;
inline constexpr int kExitFailed = 1;
inline constexpr int kExitBadInput = 2;

/// Seconds a run lasts with neither a script nor --seconds.
inline constexpr double kDefaultRunSeconds = 10;
/// Real seconds per frame of a headless run, so every run is reproducible.
inline constexpr double kFrameSeconds = 1.0 / 60.0;

struct RunOptions {
    /// A build index, a scene name of the campaign's build list or a scene file; empty is build
    /// index 0.
    std::string scene;
    /// The campaign played, a folder under `<content>/campaigns/`.
    std::string campaign{kDefaultCampaign};
    RuntimeConfig config;
    /// Saved values written before the scene loads (--set).
    std::vector<std::pair<std::string, int32_t>> saved;
    std::optional<std::filesystem::path> script;
    /// Overrides the script's length.
    std::optional<double> seconds;
    bool dump = false;
};

/// `firebell run`: the debug log to `out` as it is written, the dump to `out` at the end,
/// failures and the summary to `err`.
int runCommand(const RunOptions& options, const GameLayer& game, std::ostream& out,
               std::ostream& err);

struct Screenshot {
    /// Seconds of run time; the first frame that ends at or after it is written.
    double time = 0;
    std::filesystem::path file;
};

/// A scripted change of the window's size, as a player dragging its edge would make.
struct WindowResize {
    /// Seconds of run time; the first frame that starts at or after it sees the new size.
    double time = 0;
    int width = 0, height = 0;
};

struct PlayOptions {
    RunOptions run;
    /// The window's drawable size in pixels.
    int width = 1280;
    int height = 720;
    std::vector<Screenshot> screenshots;
    /// Window size changes during the run (--resize), in time order.
    std::vector<WindowResize> resizes;
    /// Opens with the developer overlay shown (--overlay; F1 shows and hides it).
    bool overlay = false;
    /// Builds the running scene again when a content file changes (--watch).
    bool watch = false;
    /// Writes what the player does as a scenario script (--record).
    std::optional<std::filesystem::path> record;
};

/// Whether this build has the window front end.
bool windowAvailable();

/// `firebell play`: the same run as `firebell run` in a window. Interactive without a script
/// (frames keep pace with real time, the run lasts until the window closes), as fast as it can go
/// with one. Exits 2 when no window can be opened.
int playCommand(const PlayOptions& options, const GameLayer& game, std::ostream& out,
                std::ostream& err);

/// `firebell check`: every error of every campaign of the content folder (its build list, its
/// data and the scenes it lists) and of the scene files no campaign lists, to `err`. With a
/// `campaign` only that one's, and the shared scenes it lists.
int checkCommand(const std::filesystem::path& contentFolder, const std::string& campaign,
                 const GameLayer& game, std::ostream& out, std::ostream& err);

/// `firebell campaigns`: each campaign of the content folder with its number of levels.
int campaignsCommand(const std::filesystem::path& contentFolder, const GameLayer& game,
                     std::ostream& out, std::ostream& err);

}  // namespace app
