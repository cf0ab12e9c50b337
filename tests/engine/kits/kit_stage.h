#pragma once
// A stage with saved progress in memory and the kits installed: a temporary data folder, a wall
// clock the test moves by hand, and setting overrides chosen per test.
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/kits/kits.h"
#include "engine/store/prefs.h"
#include "engine/store/store.h"
#include "engine/testing/stage.h"

namespace firebell_test {

/// A folder of its own under the system's temporary folder, removed with the object.
class TempFolder {
  public:
    TempFolder();
    ~TempFolder();
    const std::filesystem::path& path() const { return path_; }

  private:
    std::filesystem::path path_;
};

class KitStage {
  public:
    using Overrides = std::vector<std::pair<std::string, std::string>>;

    explicit KitStage(Overrides overrides = {});

    engine::testing::Stage stage;
    TempFolder data;
    /// Wall-clock seconds since 1970 that the device shows (the rating prompt reads it).
    int64_t clockSeconds = 1'700'000'000;

    engine::Runtime& runtime() { return stage.runtime(); }
    engine::Prefs& prefs() { return *runtime().service<engine::Prefs>(); }
    template <class T>
    T& kit() {
        return *runtime().service<T>();
    }
    /// Installs the kits again with other overrides (a new session on the same saved progress).
    void reinstall(Overrides overrides);
    /// The analytics file's lines, each parsed.
    std::vector<nlohmann::json> analyticsLines() const;
};

}  // namespace firebell_test
