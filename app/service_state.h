#pragma once
// The state of the runtime's services as scripts (`expect ads banner = true`) and the dump read
// it: named values of the ad service, the global audio and the rating prompt. One table serves
// the parser (names and kinds), the runner (values) and the dump.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/runtime.h"
#include "engine/reflect/type_info.h"

namespace app {

struct ServiceValue {
    /// "ads", "audio" or "rating", as scripts write it.
    std::string_view service;
    /// Its name, kind and, for enumerations, the names of its values (get and set are unused).
    engine::FieldInfo field;
    /// The value now; nothing when the runtime lacks the service.
    std::optional<engine::Value> (*read)(engine::Runtime&);
};

/// Every value, grouped by service.
const std::vector<ServiceValue>& serviceValues();
/// The value a script names; null when there is none of that name.
const ServiceValue* findServiceValue(std::string_view service, std::string_view name);
/// The names one service offers, for messages ("initialised, banner, ...").
std::string serviceValueNames(std::string_view service);
/// {"ads": {...}, "audio": {..., "playing": [...]}, "rating": {...}}; a missing service is null.
nlohmann::json dumpServices(engine::Runtime& runtime);

}  // namespace app
