/*
 * Adds the race and runner components to the registry it is given, one call per class; a further
 * component here takes both an include and an add line.
 */
#include "game/modes/race/race_types.h"

#include "game/modes/race/enemy_jump.h"
#include "game/modes/race/moving_script.h"
#include "game/modes/race/player_handler.h"
#include "game/modes/race/player_jump.h"
#include "game/modes/race/race_gameplay.h"
#include "game/modes/race/runner_lanes.h"
#include "game/modes/race/swipe.h"

namespace firebell {

void registerRaceTypes(engine::Registry& registry) {
    registry.add<Scene4_GamePlay>();
    registry.add<G8_FinishLine>();
    registry.add<enemyJumpHandler>();
    registry.add<enemyJump>();
    registry.add<playerhandler>();
    registry.add<playerJump>();
    registry.add<Swipe>();
    registry.add<movingScript>();
    registry.add<runnerLanes>();
}

}  // namespace firebell
