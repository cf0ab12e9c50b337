#pragma once
// What the fuzz targets share: the input as text, and a registry that knows every component type
// of the game, built once per process because a target runs thousands of inputs a second.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/reflect/registry.h"
#include "engine/reflect/type_info.h"

namespace fuzz {

inline std::string_view text(const uint8_t* data, size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

/// The engine's and the game's component types.
const engine::Registry& gameRegistry();
/// The fields of the game's shared state, as scripts name them.
const std::vector<engine::FieldInfo>* gameFields();

}  // namespace fuzz
