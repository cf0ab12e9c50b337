#include "tests/game/support/game_stage.h"

#include "engine/store/prefs.h"
#include "game/register.h"

namespace firebell::testing {

GameStage::GameStage() {
    registerGameTypes(registry());
}

int GameStage::saved(std::string_view key) {
    return prefs().getInt(key);
}

void GameStage::save(std::string_view key, int value) {
    prefs().setInt(key, value);
}

}  // namespace firebell::testing
