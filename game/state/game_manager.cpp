#include "game/state/game_manager.h"

namespace firebell {

GameManager* GameManager::instance = nullptr;

GameManager& GameManager::Instance() {
    // Never destroyed: components of scenes torn down at exit may still read it.
    if (!instance) instance = new GameManager();
    return *instance;
}

}  // namespace firebell
