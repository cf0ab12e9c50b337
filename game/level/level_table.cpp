#include "game/level/level_table.h"

namespace firebell {

namespace {

constexpr LevelSwitch on(LevelList list, int index) {
    return {list, index, true};
}
constexpr LevelSwitch off(LevelList list, int index) {
    return {list, index, false};
}

using L = LevelList;

constexpr std::array<LevelRow, 9> kRows{{
    {1, "FirstLevel", 280, 1, {on(L::levelTracks, 0)}, 1, false},
    {2, "SecondLevel", 285, 3, {on(L::levelTracks, 0)}, 1, false},
    {3, "thirdLevel", 195, 3, {on(L::levelTracks, 1)}, 1, false},
    {4, "forthLevel", 235, 8, {off(L::dummyObjects, 0), on(L::levelTracks, 0)}, 2, true},
    {5, "fifthLevel", 225, 7, {on(L::levelTracks, 0), off(L::dummyObjects, 0)}, 2, true},
    // The sliding-puzzle level: no character and no main camera.
    {6,
     "SixthLevel",
     460,
     std::nullopt,
     {off(L::gamePlayers, 0), off(L::gamePlayers, 1), off(L::registryMainCam, 0)},
     3,
     false},
    {7, "SeventhLevel", 170, 4, {on(L::levelTracks, 2)}, 1, false},
    {8, "EigthLevel", 280, 5, {on(L::levelTracks, 3)}, 1, false},
    {9, "", 240, 5, {on(L::levelTracks, 4)}, 1, false},
}};

}  // namespace

const LevelRow* levelRow(int level) {
    for (const auto& row : kRows)
        if (row.level == level) return &row;
    return nullptr;
}

}  // namespace firebell
