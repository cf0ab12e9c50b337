/*
 * Builds the set of valid key names once and answers membership tests against it, and forms mouse
 * button names with the same "Mouse" prefix that the set uses.
 */
#include "engine/input/key_names.h"

#include <set>

namespace engine {

namespace {

constexpr int kMouseButtons = 7;

std::set<std::string, std::less<>> buildKeyNames() {
    std::set<std::string, std::less<>> names = {
        "Escape",    "Space",      "Return",      "Backspace",    "Tab",        "Delete",
        "LeftShift", "RightShift", "LeftControl", "RightControl", "LeftAlt",    "RightAlt",
        "LeftArrow", "RightArrow", "UpArrow",     "DownArrow",    "KeypadEnter"};
    for (char c = 'A'; c <= 'Z'; ++c)
        names.insert(std::string(1, c));
    for (int i = 0; i <= 9; ++i) {
        names.insert("Alpha" + std::to_string(i));
        names.insert("Keypad" + std::to_string(i));
    }
    for (int i = 1; i <= 12; ++i)
        names.insert("F" + std::to_string(i));
    for (int i = 0; i < kMouseButtons; ++i)
        names.insert("Mouse" + std::to_string(i));
    return names;
}

}  // namespace

bool isKeyName(std::string_view name) {
    // Built on the first call and kept for the rest of the run, so later calls only search it.
    static const auto names = buildKeyNames();
    return names.contains(name);
}

// The button is not range checked: 7 gives "Mouse7", which isKeyName rejects.
std::string mouseButtonKey(int button) {
    return "Mouse" + std::to_string(button);
}

}  // namespace engine
