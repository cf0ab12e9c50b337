#pragma once
// `firebell play --watch`: the running scene is built again when a file under the content folder
// changes (its scene file or a template it uses), so a level builder sees an edit at once. A file
// that no longer loads leaves the running scene as it was, with the error said once.
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>

#include "engine/core/runtime.h"

namespace app {

class ContentWatch {
  public:
    using Report = std::function<void(const std::string&)>;
    ContentWatch(std::filesystem::path content, Report report);

    /// Between frames: looks at the files (a few times a second) and reloads the running scene
    /// when one changed.
    void poll(engine::Runtime& runtime);

  private:
    /// Changes when any file's name, size or time of change does.
    uint64_t fingerprint() const;

    std::filesystem::path content_;
    Report report_;
    uint64_t seen_;
    std::chrono::steady_clock::time_point lastLook_;
};

}  // namespace app
