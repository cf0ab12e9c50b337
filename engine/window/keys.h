#pragma once
// SDL's keys by the engine's key names (engine/input/key_names.h). The phone's back key and
// Escape are both "Escape".
#include <string>

#include <SDL.h>

namespace engine::window {

/// The engine's name of an SDL key, or empty for a key the game has no name for.
std::string keyName(SDL_Keycode key);

}  // namespace engine::window
