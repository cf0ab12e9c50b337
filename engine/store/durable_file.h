#pragma once
// File operations for data that must survive a crash or a kill at any moment.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

/// The whole content of `file`, or nullopt with `why` set.
std::optional<std::string> readWholeFile(const std::filesystem::path& file, std::string& why);

/// Replaces `file` by `bytes` so that a crash at any point leaves either the old or the new
/// complete file: a sibling "<file>.tmp" is written and synced, renamed over `file`, and the
/// folder is synced. Returns an empty string on success, else what failed.
std::string replaceFileDurably(const std::filesystem::path& file, std::string_view bytes);

/// Renames `file` to "<file>.<tag>-N" with the first N from 1 that names no existing file, so
/// earlier set-aside files are never overwritten. The new path, or nullopt with `why` set.
std::optional<std::filesystem::path> moveAside(const std::filesystem::path& file,
                                               std::string_view tag, std::string& why);

}  // namespace engine
