// The one place where the program meets the game layer.
#include "app/game_layer.h"

#if FIREBELL_HAS_GAME
#include "game/register.h"
#include "game/state/game_manager.h"
#endif

namespace app {

GameLayer linkedGameLayer() {
    GameLayer layer;
#if FIREBELL_HAS_GAME
    layer.registerTypes = &firebell::registerGameTypes;
    layer.sharedState = [](engine::Runtime& runtime) -> engine::Behaviour& {
        return firebell::GameManager::Instance(runtime);
    };
    layer.sharedStateType = &firebell::GameManager::staticType();
#endif
    return layer;
}

}  // namespace app
