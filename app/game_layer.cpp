// The one place where the program meets the game layer.
#include "app/game_layer.h"

#include "game/register.h"
#include "game/state/game_state_json.h"

namespace app {

GameLayer linkedGameLayer() {
    GameLayer layer;
    layer.registerTypes = &firebell::registerGameTypes;
    layer.sharedState = &firebell::gameStateJson;
    return layer;
}

}  // namespace app
