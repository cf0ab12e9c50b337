// The one place where the program meets the game layer.
#include "app/game_layer.h"

#if FIREBELL_HAS_GAME
#include <memory>

#include "game/level/level_table.h"
#include "game/register.h"
#include "game/state/game_state_json.h"
#endif

namespace app {

#if FIREBELL_HAS_GAME
namespace {

engine::Result<CampaignData> readLevels(const std::filesystem::path& folder) {
    auto table = firebell::readLevelTable(folder / "levels.json");
    if (!table) return engine::Failure{table.error()};
    auto shared = std::make_shared<const firebell::LevelTable>(std::move(*table));
    return CampaignData{static_cast<int>(shared->rows.size()), [shared](engine::Runtime& rt) {
                            firebell::installLevelTable(rt, *shared);
                        }};
}

}  // namespace
#endif

GameLayer linkedGameLayer() {
    GameLayer layer;
#if FIREBELL_HAS_GAME
    layer.registerTypes = &firebell::registerGameTypes;
    layer.sharedState = &firebell::gameStateJson;
    layer.readCampaign = &readLevels;
#endif
    return layer;
}

}  // namespace app
