#include "game/register.h"

#include "game/services/game_analytics_script.h"

namespace firebell {

void registerGameTypes(engine::Registry& registry) {
    registry.add<GameAnalyticsScript>();
}

}  // namespace firebell
