#pragma once
// The campaigns of a content folder: each is a folder campaigns/<name>/ holding its build.json
// (its scenes by build index and name; the files are relative to the content folder, so a
// campaign names the shared menu scenes as "scenes/main_menu.json") and the game's own data of
// it (levels.json). Each keeps its saved progress in a folder of its own, <data>/<name>/.
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "app/game_layer.h"
#include "engine/core/log.h"
#include "engine/core/result.h"

namespace app {

/// The campaign played when none is named; saved progress from before there were campaigns
/// belongs to it.
inline constexpr std::string_view kDefaultCampaign = "campus";

struct Campaign {
    std::string name;
    /// `<content>/campaigns/<name>`.
    std::filesystem::path folder;
    /// Levels of its level table; 0 when the game layer reads none.
    int levels = 0;
    /// Installs the game's data of the campaign; may be empty.
    std::function<void(engine::Runtime&)> install;

    std::filesystem::path buildList() const { return folder / "build.json"; }
};

/// The names of the folders under `<content>/campaigns/` that hold a build.json, sorted.
std::vector<std::string> campaignNames(const std::filesystem::path& content);

/// Campaign `name` of `content` with the game's data of it read. An unknown name is refused
/// with the known ones listed; faulty data with the game layer's message.
engine::Result<Campaign> openCampaign(const std::filesystem::path& content, std::string_view name,
                                      const GameLayer& game);

/// The folder of campaign `name`'s saved progress in the data folder `data`. Progress saved
/// before there were campaigns (`<data>/prefs.json`) belongs to the default campaign and is
/// moved into its folder; what happened is written to `log`, and nothing saved is ever lost.
std::filesystem::path progressFolder(const std::filesystem::path& data, std::string_view name,
                                     engine::Log& log);

}  // namespace app
