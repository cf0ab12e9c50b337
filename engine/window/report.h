#pragma once
// Where the front end's own messages go (a missing file, no audio device): the program's error
// stream, so the game's log stays the same with or without a window.
#include <functional>
#include <string>

namespace engine::window {

using Report = std::function<void(const std::string&)>;

}  // namespace engine::window
