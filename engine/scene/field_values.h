#pragma once
// Reading one JSON value as a plain field value (everything except references to objects and
// components, which the scene build resolves once the whole tree exists). Each reader fills
// `error` with the part of the message after the location, e.g. `expected a number, got "abc"`.
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/math.h"
#include "engine/reflect/type_info.h"

namespace engine::scene_file {

/// A short rendering of a JSON value for "got ..." in messages.
std::string shown(const nlohmann::json& v);

std::optional<bool> readBool(const nlohmann::json& v, std::string& error);
/// An integral number within the 32-bit range (2.0 counts, 2.5 does not).
std::optional<int> readInt(const nlohmann::json& v, std::string& error);
std::optional<float> readFloat(const nlohmann::json& v, std::string& error);
std::optional<std::string> readString(const nlohmann::json& v, std::string& error);
/// [x, y, z]; with `allowTwo` also [x, y], leaving z at 0.
std::optional<Vector3> readVector(const nlohmann::json& v, bool allowTwo, std::string& error);
/// [r, g, b] or [r, g, b, a], each 0..1; alpha defaults to 1.
std::optional<Color> readColor(const nlohmann::json& v, std::string& error);
/// An enumeration by one of the field's names or by number.
std::optional<int> readEnum(const FieldInfo& field, const nlohmann::json& v, std::string& error);

/// One element of a bool, int, float, string, vector, colour or enumeration field.
std::optional<Value> readPlain(const FieldInfo& field, const nlohmann::json& v, std::string& error);

}  // namespace engine::scene_file
