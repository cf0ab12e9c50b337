#pragma once
// Builds one scene from its JSON text into a detached engine::Scene: no runtime is attached, so
// no hook runs while it is built, and a scene that is refused leaves nothing behind. The work can
// be spread over frames (step) so that an asynchronous load shows its progress.
#include <cstddef>
#include <filesystem>
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/scene.h"
#include "engine/reflect/registry.h"

namespace engine {

class SceneBuild {
  public:
    enum class Errors {
        StopAtFirst,  ///< loading: the first error refuses the scene
        CollectAll,   ///< checking: keep going and report every error
    };

    /// `contentFolder` holds the shared template files and assets.json; empty means none.
    SceneBuild(const Registry& registry, std::filesystem::path contentFolder,
               Errors errors = Errors::StopAtFirst);
    ~SceneBuild();
    SceneBuild(const SceneBuild&) = delete;
    SceneBuild& operator=(const SceneBuild&) = delete;

    /// Parses the text, reads the shared files it uses and builds its own assets. `label` names
    /// the scene in messages (its file). False when the build cannot go on.
    bool parse(std::string_view json, std::string label);
    /// Builds up to `budget` objects, or sets up to `budget` references once every object
    /// exists; true when the build has finished (or failed).
    bool step(size_t budget);
    /// Runs every remaining step; true when the scene was built without error.
    bool finish() {
        step(std::numeric_limits<size_t>::max());
        return !failed();
    }

    bool finished() const;
    bool failed() const;
    /// Share of the work done, 0..1; 1 once finished.
    float fraction() const;
    /// The first error (StopAtFirst) or every error (CollectAll), each one line.
    const std::vector<std::string>& errors() const;
    /// The built scene (named after the label's file stem, build index -1); null unless the build
    /// finished without error. Hands it over once.
    std::unique_ptr<Scene> take();

  private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine
