/*
 * Sets up a stage in two steps, registering the component types and then installing a level table,
 * and gives tests integer prefs by key.
 */
#include "tests/game/support/game_stage.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/store/prefs.h"
#include "game/register.h"

namespace firebell::testing {

GameStage::GameStage() {
    registerGameTypes(registry());
    useLevelTable();
}

int GameStage::saved(std::string_view key) {
    return prefs().getInt(key);
}

void GameStage::save(std::string_view key, int value) {
    prefs().setInt(key, value);
}

void GameStage::useLevelTable(std::string_view campaign) {
    auto table = readLevelTable(std::string(FIREBELL_CONTENT_DIR) + "/campaigns/" +
                                std::string(campaign) + "/levels.json");
    // A failed read returns from this function alone, so the caller, the constructor included,
    // carries on with no new table installed.
    ASSERT_TRUE(table.ok()) << table.error();
    useLevelTable(std::move(*table));
}

void GameStage::useLevelTable(LevelTable table) {
    installLevelTable(runtime(), std::move(table));
}

}  // namespace firebell::testing
