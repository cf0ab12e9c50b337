#include <algorithm>
#include <set>

#include "app/commands.h"

#include "engine/kits/settings.h"
#include "engine/scene/build_list.h"
#include "engine/scene/scene_loader.h"

namespace app {

namespace {

namespace fs = std::filesystem;

// One key per file, however a build list spells its path.
fs::path sameFile(const fs::path& file) {
    std::error_code ec;
    return fs::weakly_canonical(file, ec);
}

/// Scene files that no build list names: under scenes/, and in a campaign's folder besides its
/// build list and level table. They are content too, and a scene loaded by a trigger must not
/// wait for a player to find its faults.
std::vector<fs::path> unlistedScenes(const fs::path& content, const std::set<fs::path>& listed) {
    std::vector<fs::path> folders{content / "scenes"};
    for (const auto& name : campaignNames(content))
        folders.push_back(content / "campaigns" / name);
    std::vector<fs::path> out;
    for (const auto& folder : folders) {
        std::error_code ec;
        for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
            const fs::path& file = it->path();
            const auto name = file.filename();
            if (file.extension() != ".json" || name == "build.json" || name == "levels.json")
                continue;
            if (!listed.contains(sameFile(file))) out.push_back(file);
        }
    }
    std::sort(out.begin(), out.end());
    return out;
}

/// Every error of one campaign: its build list, its data, and the scenes it lists that no
/// campaign checked before it (the shared menus are checked once).
void checkCampaign(const fs::path& content, const std::string& name, const GameLayer& game,
                   const engine::Registry& registry, std::set<fs::path>& checked,
                   std::vector<std::string>& errors) {
    auto campaign = openCampaign(content, name, game);
    if (!campaign) {
        errors.push_back(campaign.error());
        // Its scenes are still worth checking: the build list does not depend on the data.
        campaign = Campaign{name, content / "campaigns" / name, 0, {}};
    }
    auto list = engine::BuildList::readFile(campaign->buildList());
    if (!list) {
        errors.push_back(list.error());
        return;
    }
    for (const auto& entry : list->entries()) {
        if (!checked.insert(sameFile(content / entry.file)).second) continue;
        auto found = engine::checkSceneFile(content / entry.file, registry, content);
        errors.insert(errors.end(), found.begin(), found.end());
    }
}

}  // namespace

int checkCommand(const fs::path& contentFolder, const std::string& campaign, const GameLayer& game,
                 std::ostream& out, std::ostream& err) {
    engine::Registry registry;
    registerAllTypes(registry, game);
    std::vector<std::string> errors;
    std::vector<std::string> names = campaignNames(contentFolder);
    if (!campaign.empty()) {
        if (std::find(names.begin(), names.end(), campaign) == names.end()) {
            err << "firebell check: " << openCampaign(contentFolder, campaign, game).error()
                << "\n";
            return kExitBadInput;
        }
        names = {campaign};
    }
    if (names.empty())
        errors.push_back("firebell check: no campaigns in " +
                         (contentFolder / "campaigns").string() +
                         " (each is a folder with a build.json)");
    std::set<fs::path> checked;
    for (const auto& name : names)
        checkCampaign(contentFolder, name, game, registry, checked, errors);
    if (campaign.empty()) {
        for (const auto& file : unlistedScenes(contentFolder, checked)) {
            auto found = engine::checkSceneFile(file, registry, contentFolder);
            errors.insert(errors.end(), found.begin(), found.end());
        }
    }
    if (std::error_code ec; fs::exists(contentFolder / "settings.json", ec)) {
        engine::Log log;
        engine::Settings settings;
        if (!settings.loadFile(contentFolder / "settings.json", log))
            errors.insert(errors.end(), log.lines().begin(), log.lines().end());
    }
    for (const auto& e : errors)
        err << e << "\n";
    if (!errors.empty()) {
        err << "firebell check: " << errors.size() << (errors.size() == 1 ? " error" : " errors")
            << " in " << contentFolder.string() << "\n";
        return kExitBadInput;
    }
    out << "firebell check: " << contentFolder.string() << " is clean (" << names.size()
        << (names.size() == 1 ? " campaign" : " campaigns") << ")\n";
    return kExitOk;
}

}  // namespace app
