/*
 * Puts a test on one school level: both constructors go through loadLevel, which hands over the
 * level table and saves the level number before it loads the fixture. The public one then runs a
 * frame.
 */
#include "tests/game/school/school_stage.h"

#include <algorithm>

#include <gtest/gtest.h>

#include "game/state/progress_keys.h"

namespace firebell::testing {

LevelTable schoolTable() {
    auto table =
        readLevelTable(std::string(FIREBELL_CONTENT_DIR) + "/campaigns/school/levels.json");
    EXPECT_TRUE(table.ok()) << table.error();
    // A failed read has already been reported as a test failure; the empty table keeps the failed
    // result from being dereferenced.
    return table.ok() ? *table : LevelTable{};
}

SchoolStage::SchoolStage(const std::string& fixture, int level, LevelTable table) {
    loadLevel(fixture, level, std::move(table));
    frames(1);
}

SchoolStage::SchoolStage(const std::string& fixture, int level, Unstarted) {
    loadLevel(fixture, level, schoolTable());
}

void SchoolStage::loadLevel(const std::string& fixture, int level, LevelTable table) {
    useLevelTable(std::move(table));
    save(keys::levelCondiotions, level);
    EXPECT_TRUE(loadFile(std::string(FIREBELL_SCHOOL_FIXTURES) + "/" + fixture));
}

bool SchoolStage::logged(std::string_view line) const {
    return timesLogged(line) > 0;
}

int SchoolStage::timesLogged(std::string_view line) const {
    return static_cast<int>(std::count(log().begin(), log().end(), line));
}

}  // namespace firebell::testing
