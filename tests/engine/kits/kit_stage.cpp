/*
 * Gives each kit test a Stage with the kits installed over a temporary data folder of its own,
 * with preferences and a clock the test controls, and reads back the analytics written there.
 */
#include "kit_stage.h"

#include <unistd.h>
#include <atomic>

namespace firebell_test {

TempFolder::TempFolder() {
    // The process id keeps test programs running side by side apart, and the counter keeps folders
    // within one process apart.
    static std::atomic<int> counter{0};
    path_ = std::filesystem::temp_directory_path() /
            ("firebell-kits-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    std::filesystem::create_directories(path_);
}

TempFolder::~TempFolder() {
    // With an error code remove_all reports failure instead of throwing, which a destructor must
    // not do.
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
}

KitStage::KitStage(Overrides overrides) {
    if (!runtime().service<engine::Prefs>()) engine::installMemoryPrefs(runtime());
    reinstall(std::move(overrides));
    engine::registerKitTypes(stage.registry());
}

void KitStage::reinstall(Overrides overrides) {
    engine::KitOptions options;
    options.dataFolder = data.path();
    options.settingOverrides = std::move(overrides);
    // The lambda reads clockSeconds at each call, so a test can move the clock after installation.
    // It holds this, so the KitStage must stay where it is.
    runtime().device().clock = [this] { return clockSeconds; };
    engine::installKits(runtime(), options);
}

std::vector<nlohmann::json> KitStage::analyticsLines() const {
    std::vector<nlohmann::json> out;
    // If the file does not exist the loop never runs and the result is empty. A line that is not
    // valid JSON makes parse throw.
    std::ifstream in(data.path() / "analytics.jsonl");
    for (std::string line; std::getline(in, line);)
        out.push_back(nlohmann::json::parse(line));
    return out;
}

}  // namespace firebell_test
