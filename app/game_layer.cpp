// The one place where the program meets the game layer.
#include "app/game_layer.h"

#include <memory>

#include "game/level/level_table.h"
#include "game/register.h"
#include "game/state/game_manager.h"

namespace app {

namespace {

engine::Result<CampaignData> readLevels(const std::filesystem::path& folder) {
    auto table = firebell::readLevelTable(folder / "levels.json");
    if (!table) return engine::Failure{table.error()};
    // Copying a std::function copies its captures, so the table sits behind a shared pointer:
    // copies of the installer share one table, which lives as long as any of them.
    auto shared = std::make_shared<const firebell::LevelTable>(std::move(*table));
    return CampaignData{static_cast<int>(shared->rows.size()), [shared](engine::Runtime& rt) {
                            firebell::installLevelTable(rt, *shared);
                        }};
}

}  // namespace

// Leaves install empty, which installEngine skips; the level table reaches the runtime through the
// install callback that readLevels returns.
GameLayer linkedGameLayer() {
    GameLayer layer;
    layer.registerTypes = &firebell::registerGameTypes;
    layer.sharedState = [](engine::Runtime& runtime) -> engine::Behaviour& {
        return firebell::GameManager::Instance(runtime);
    };
    layer.sharedStateType = &firebell::GameManager::staticType();
    layer.readCampaign = &readLevels;
    return layer;
}

}  // namespace app
