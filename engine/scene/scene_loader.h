#pragma once
// Loading and checking scene files in one go. A scene that does not load is refused with one
// message naming the file, the object path and the field:
//     content/scenes/level.json: object "HUD/pause", component trackGameObjects, field "Timer":
//         expected a number, got "abc"
// The check functions keep going and return every error instead (for `firebell check`).
// The file format is described in docs/scenes.md.
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/result.h"
#include "engine/core/scene.h"
#include "engine/reflect/registry.h"

namespace engine {

/// Builds a detached scene from JSON text. `label` names it in messages and becomes its file();
/// `contentFolder` holds the shared template files and assets.json (empty: none).
Result<std::unique_ptr<Scene>> buildScene(std::string_view json, std::string label,
                                          const Registry& registry,
                                          const std::filesystem::path& contentFolder = {});
/// Reads and builds a scene file; messages name the file as given.
Result<std::unique_ptr<Scene>> buildSceneFile(const std::filesystem::path& file,
                                              const Registry& registry,
                                              const std::filesystem::path& contentFolder = {});

/// Every error of a scene text; empty when it loads.
std::vector<std::string> checkScene(std::string_view json, std::string label,
                                    const Registry& registry,
                                    const std::filesystem::path& contentFolder = {});
std::vector<std::string> checkSceneFile(const std::filesystem::path& file, const Registry& registry,
                                        const std::filesystem::path& contentFolder = {});
/// Every error of a content folder: its build.json and every scene it lists.
std::vector<std::string> checkContent(const Registry& registry,
                                      const std::filesystem::path& contentFolder);

}  // namespace engine
