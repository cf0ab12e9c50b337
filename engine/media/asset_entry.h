#pragma once
// Reading the JSON entry of an asset in a scene file. A reader leaves `out` as it is when the key
// is absent and returns false with a message naming the key when the value has the wrong shape, so
// a factory stops at the first fault and the scene loader reports it with the file and asset name.
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/math.h"

namespace engine::entry {

/// The entry must be an object whose keys are all in `allowed` ("type" is always allowed), so a
/// misspelt key is reported instead of silently falling back to a default.
bool checkKeys(const nlohmann::json& entry, std::initializer_list<const char*> allowed,
               std::string& error);
bool require(const nlohmann::json& entry, const char* key, std::string& error);

bool number(const nlohmann::json& entry, const char* key, float& out, std::string& error);
bool integer(const nlohmann::json& entry, const char* key, int& out, std::string& error);
bool flag(const nlohmann::json& entry, const char* key, bool& out, std::string& error);
bool text(const nlohmann::json& entry, const char* key, std::string& out, std::string& error);
/// [r, g, b] or [r, g, b, a], each 0..1.
bool color(const nlohmann::json& entry, const char* key, Color& out, std::string& error);
/// [x, y].
bool vector2(const nlohmann::json& entry, const char* key, Vector2& out, std::string& error);
/// [x, y, z].
bool vector3(const nlohmann::json& entry, const char* key, Vector3& out, std::string& error);
/// [x, y, width, height].
bool rect(const nlohmann::json& entry, const char* key, Rect& out, std::string& error);
/// An array of strings.
bool names(const nlohmann::json& entry, const char* key, std::vector<std::string>& out,
           std::string& error);
/// An object of [x, y] pairs by name, e.g. {"_MainTex": [0, 0.5]}.
bool vector2Table(const nlohmann::json& entry, const char* key,
                  std::vector<std::pair<std::string, Vector2>>& out, std::string& error);

/// False with a message when `value` lies outside lo..hi.
bool inRange(float value, float lo, float hi, const char* key, std::string& error);
/// False with a message when `value` is below lo.
bool atLeast(float value, float lo, const char* key, std::string& error);

}  // namespace engine::entry
