#pragma once
// The art the window loads from content/: texture images and glTF models. Each refuses a path
// that leaves the content folder (an absolute path, "..") and fails with one message naming the
// file, so the caller logs it once and draws the fallback.
#include <filesystem>
#include <optional>
#include <string_view>

#include "engine/core/result.h"
#include "engine/media/texture.h"
#include "engine/net/image.h"
#include "engine/window/meshes.h"
#include "engine/window/report.h"

namespace engine::window {

/// `file` inside `content`, or none when the path is empty, absolute or climbs out of it.
std::optional<std::filesystem::path> contentFile(const std::filesystem::path& content,
                                                 std::string_view file);

/// The PNG or JPEG file `file` under `content`, decoded to RGBA.
Result<DecodedImage> loadImage(const std::filesystem::path& content, std::string_view file);

/// What a texture whose image cannot be had draws: grey and white squares of 8 pixels.
DecodedImage checkerImage();

/// The pixels `texture` draws with: its own, else its file decoded, else (after one line to
/// `report` naming the file) the checker.
DecodedImage textureImage(const Texture& texture, const std::filesystem::path& content,
                          const Report& report);

/// The first mesh of the glTF 2.0 file `file` (.gltf or .glb) under `content`: every triangle
/// primitive's positions, normals (flat ones where the file has none), uvs and indices.
Result<MeshData> loadModel(const std::filesystem::path& content, std::string_view file);

}  // namespace engine::window
