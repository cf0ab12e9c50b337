#pragma once
// The final state of a run as JSON (`firebell run --dump`):
//     { "time": {...}, "scene": {...}, "saved": {...}, "device": {...},
//       "objects": { "HUD/pause": { "active": ..., "position": [...], "components": [...] } },
//       "game": ..., "ads": {...}, "audio": {...}, "rating": {...} }
// Objects are those the script named in dump lines; each component shows every described field.
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/game_layer.h"
#include "engine/core/runtime.h"
#include "engine/reflect/value.h"

namespace app {

/// A field value as JSON: objects and components by path, assets by name, null for none.
nlohmann::json toJson(const engine::Value& value);

/// Every described field of a component by name.
nlohmann::json dumpFields(const engine::Behaviour& component);

/// One object: active flags, world position and its components with their fields.
nlohmann::json dumpObject(const engine::GameObject& object);

/// The whole state; objects that resolve to nothing are null.
nlohmann::json dumpState(engine::Runtime& runtime, const std::vector<std::string>& objects,
                         const GameLayer& game);

}  // namespace app
