/*
 * Runs a SceneBuild from start to end within one call, either to obtain a scene or to list what is
 * wrong with it. The file variants read the text and pass it to the text variants, with a label
 * made from the path for the messages. Building returns the first error as a Failure, while
 * checking collects errors and lets the built scene die with the local SceneBuild.
 */
#include "engine/scene/scene_loader.h"

#include "engine/scene/build_list.h"
#include "engine/scene/content_files.h"
#include "engine/scene/scene_build.h"

namespace engine {

Result<std::unique_ptr<Scene>> buildScene(std::string_view json, std::string label,
                                          const Registry& registry,
                                          const std::filesystem::path& contentFolder) {
    SceneBuild build(registry, contentFolder);
    if (build.parse(json, std::move(label)) && build.finish()) return build.take();
    // The fallback text matters because front() on an empty vector is undefined.
    return Failure{build.errors().empty() ? "the scene could not be built"
                                          : build.errors().front()};
}

Result<std::unique_ptr<Scene>> buildSceneFile(const std::filesystem::path& file,
                                              const Registry& registry,
                                              const std::filesystem::path& contentFolder) {
    auto text = scene_file::readText(file);
    if (!text) return Failure{text.error()};
    return buildScene(*text, scene_file::label(file), registry, contentFolder);
}

std::vector<std::string> checkScene(std::string_view json, std::string label,
                                    const Registry& registry,
                                    const std::filesystem::path& contentFolder) {
    SceneBuild build(registry, contentFolder, SceneBuild::Errors::CollectAll);
    // The result of finish can be dropped, since errors() holds the outcome either way. A failed
    // parse skips the build but still returns what it found.
    if (build.parse(json, std::move(label))) build.finish();
    return build.errors();
}

std::vector<std::string> checkSceneFile(const std::filesystem::path& file, const Registry& registry,
                                        const std::filesystem::path& contentFolder) {
    auto text = scene_file::readText(file);
    if (!text) return {text.error()};
    return checkScene(*text, scene_file::label(file), registry, contentFolder);
}

std::vector<std::string> checkContent(const Registry& registry,
                                      const std::filesystem::path& contentFolder) {
    auto list = BuildList::read(contentFolder);
    // Without a list there are no entries to go through, so its error is the only one returned.
    if (!list) return {list.error()};
    std::vector<std::string> errors;
    for (const auto& entry : list->entries()) {
        // Every entry gets its own SceneBuild, so a broken scene does not hide errors in later
        // ones. Two errors in the first scene and one in the third give three lines, in list
        // order.
        auto found = checkSceneFile(contentFolder / entry.file, registry, contentFolder);
        errors.insert(errors.end(), found.begin(), found.end());
    }
    return errors;
}

}  // namespace engine
