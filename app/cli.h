#pragma once
// The command line of `firebell`: run, check and play.
#include <ostream>
#include <string>
#include <vector>

#include "app/game_layer.h"

namespace app {

/// Runs `firebell` with `args` (without the program name); returns the exit code.
int runFirebell(const std::vector<std::string>& args, const GameLayer& game, std::ostream& out,
                std::ostream& err);

}  // namespace app
