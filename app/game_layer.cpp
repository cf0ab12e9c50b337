// The one place where the program meets the game layer.
#include "app/game_layer.h"

#if FIREBELL_HAS_GAME
#include "game/register.h"
#endif

namespace app {

GameLayer linkedGameLayer() {
    GameLayer layer;
#if FIREBELL_HAS_GAME
    // Game layer call point. The game's per-runtime set-up (layer.install) and its shared game
    // state for the dump (layer.sharedState, GameManager::Instance() as JSON) go here too once
    // the game offers them.
    layer.registerTypes = &firebell::registerGameTypes;
#endif
    return layer;
}

}  // namespace app
