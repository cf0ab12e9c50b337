#pragma once
// The names keys are known by: "A".."Z", "Alpha0".."Alpha9", "Space", "Return", "Escape",
// "LeftArrow"..., "F1".."F12", "Keypad0".."Keypad9", and "Mouse0".."Mouse6" for mouse buttons.
#include <string>
#include <string_view>

namespace engine {

/// Whether `name` is one of the key names above (exact spelling, case matters).
bool isKeyName(std::string_view name);
/// The key name of mouse button `button` (0 primary, 1 secondary, 2 middle): "Mouse0"...
std::string mouseButtonKey(int button);

}  // namespace engine
