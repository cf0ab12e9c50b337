/*
 * Reads the saved level number, formats numbers, sets component fields by name through the type
 * information, and copies a marker's position and rotation onto an object.
 */
#include "game/level/level_support.h"

#include <charconv>

#include "engine/reflect/type_info.h"
#include "game/services/services.h"
#include "game/state/progress_keys.h"

namespace firebell {

int storedLevel(engine::Runtime& runtime) {
    return prefs(runtime).getInt(keys::levelCondiotions);
}

std::string plainNumber(float value) {
    if (value == 0) return "0";  // also -0
    char text[32];
    // Writes the shortest text that reads back equal, such as 0.5, and adds no terminating null,
    // so the string's end comes from the result pointer.
    const auto result = std::to_chars(text, text + sizeof text, value);
    return std::string(text, result.ptr);
}

bool setNamedField(engine::GameObject& object, std::string_view field, const engine::Value& value) {
    bool any = false;
    for (const auto& component : object.components()) {
        if (component->destroying()) continue;
        // The set call stands before the "or", so later components are still set after one has
        // succeeded.
        if (const auto* info = component->typeInfo().field(field))
            any = info->set(*component, value) || any;
    }
    return any;
}

bool placeAtMarker(engine::Runtime& runtime, engine::GameObject& object,
                   std::string_view markerName) {
    const engine::GameObject* marker = runtime.find(markerName);
    if (!marker) return false;
    object.transform().setPosition(marker->transform().position());
    object.transform().setRotation(marker->transform().rotation());
    return true;
}

}  // namespace firebell
