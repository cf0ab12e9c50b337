#pragma once
// Reading content files: paths that must stay inside the content folder, whole-file reads and
// JSON parsing with the line and column of a syntax error.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/core/result.h"

namespace engine::scene_file {

/// `relative` inside `folder`, or nothing when it is empty, absolute or climbs out of the folder.
std::optional<std::filesystem::path> insideFolder(const std::filesystem::path& folder,
                                                  std::string_view relative);
/// A path as messages show it (forward slashes).
std::string label(const std::filesystem::path& file);
/// A whole file as text; refused with "<file>: cannot read file" when it is missing or unreadable.
Result<std::string> readText(const std::filesystem::path& file);
/// Parses JSON text (// and /* */ comments allowed); a syntax error names the line and column.
Result<nlohmann::json> parseJson(std::string_view text, std::string_view label);
/// `message` with its control characters written as escapes (a line feed as \n): names and keys
/// come from the file, and one of them must not split a message over lines.
std::string oneLine(std::string message);

}  // namespace engine::scene_file
