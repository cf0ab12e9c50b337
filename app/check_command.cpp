#include <algorithm>
#include <set>

#include "app/commands.h"

#include "engine/kits/settings.h"
#include "engine/scene/build_list.h"
#include "engine/scene/scene_loader.h"

namespace app {

namespace {

namespace fs = std::filesystem;

/// Scene files under scenes/ that the build list does not name; they are content too, and a
/// scene loaded by a trigger must not wait for a player to find its faults.
std::vector<fs::path> unlistedScenes(const fs::path& content) {
    std::set<fs::path> listed;
    if (auto list = engine::BuildList::read(content)) {
        for (const auto& entry : list->entries()) {
            std::error_code ec;
            listed.insert(fs::weakly_canonical(content / entry.file, ec));
        }
    }
    std::vector<fs::path> out;
    std::error_code ec;
    for (fs::directory_iterator it(content / "scenes", ec), end; !ec && it != end;
         it.increment(ec)) {
        const fs::path& file = it->path();
        std::error_code canon;
        if (file.extension() == ".json" && !listed.contains(fs::weakly_canonical(file, canon)))
            out.push_back(file);
    }
    std::sort(out.begin(), out.end());
    return out;
}

}  // namespace

int checkCommand(const fs::path& contentFolder, const GameLayer& game, std::ostream& out,
                 std::ostream& err) {
    engine::Registry registry;
    registerAllTypes(registry, game);
    std::vector<std::string> errors = engine::checkContent(registry, contentFolder);
    const auto extra = unlistedScenes(contentFolder);
    for (const auto& file : extra) {
        auto found = engine::checkSceneFile(file, registry, contentFolder);
        errors.insert(errors.end(), found.begin(), found.end());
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
    out << "firebell check: " << contentFolder.string() << " is clean\n";
    return kExitOk;
}

}  // namespace app
