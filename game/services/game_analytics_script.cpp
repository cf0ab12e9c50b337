#include "game/services/game_analytics_script.h"

#include "engine/kits/analytics.h"
#include "engine/reflect/describe.h"

namespace firebell {

void GameAnalyticsScript::start() {
    auto* analytics = runtime().service<engine::Analytics>();
    if (!analytics) return;
    analytics->initialize();
    analytics->designEvent("eventName", 50);
}

void GameAnalyticsScript::describe(engine::Describe<GameAnalyticsScript>&) {}
FIREBELL_COMPONENT(GameAnalyticsScript)

}  // namespace firebell
