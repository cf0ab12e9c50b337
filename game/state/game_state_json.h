#pragma once
// The shared game state as JSON, for the program's state dump.
#include <nlohmann/json.hpp>

namespace firebell {

/// Every field of GameManager::Instance() by its name.
nlohmann::json gameStateJson();

}  // namespace firebell
