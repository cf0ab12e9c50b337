/*
 * Translates an SDL key code into the engine's key name: runs of consecutive codes are computed
 * from their offset, the others are looked up in a switch, and a code found in neither gives an
 * empty string.
 */
#include "engine/window/keys.h"

namespace engine::window {

std::string keyName(SDL_Keycode key) {
    // SDL's letter codes are consecutive, so SDLK_c is 2 past SDLK_a and 'A' + 2 gives "C".
    if (key >= SDLK_a && key <= SDLK_z)
        return std::string(1, static_cast<char>('A' + (key - SDLK_a)));
    if (key >= SDLK_0 && key <= SDLK_9) return "Alpha" + std::to_string(key - SDLK_0);
    if (key >= SDLK_F1 && key <= SDLK_F12) return "F" + std::to_string(key - SDLK_F1 + 1);
    // SDL places keypad 0 after keypad 9, outside this run, so it has its own case below.
    if (key >= SDLK_KP_1 && key <= SDLK_KP_9) return "Keypad" + std::to_string(key - SDLK_KP_1 + 1);
    switch (key) {
        case SDLK_ESCAPE:
        case SDLK_AC_BACK:
            return "Escape";
        case SDLK_SPACE:
            return "Space";
        case SDLK_RETURN:
            return "Return";
        case SDLK_BACKSPACE:
            return "Backspace";
        case SDLK_TAB:
            return "Tab";
        case SDLK_DELETE:
            return "Delete";
        case SDLK_LSHIFT:
            return "LeftShift";
        case SDLK_RSHIFT:
            return "RightShift";
        case SDLK_LCTRL:
            return "LeftControl";
        case SDLK_RCTRL:
            return "RightControl";
        case SDLK_LALT:
            return "LeftAlt";
        case SDLK_RALT:
            return "RightAlt";
        case SDLK_LEFT:
            return "LeftArrow";
        case SDLK_RIGHT:
            return "RightArrow";
        case SDLK_UP:
            return "UpArrow";
        case SDLK_DOWN:
            return "DownArrow";
        case SDLK_KP_0:
            return "Keypad0";
        case SDLK_KP_ENTER:
            return "KeypadEnter";
        default:
            return {};
    }
}

}  // namespace engine::window
