/*
 * Holds the fixed door rows and picks one by the level's door kind or by name.
 */
#include "game/level/door_table.h"

namespace firebell {

namespace {

constexpr int kOpenDoorButton = 4;

constexpr DoorRow kFirstDoor{{}, 3, {kOpenDoorButton, 5}, 2, -13000, 6};
constexpr std::array<DoorRow, 3> kNamedDoors = {{
    {"doors10", 10, {kOpenDoorButton, 16}, 7, -15000, 13},
    {"doors11", 11, {kOpenDoorButton, 17}, 8, -13000, 14},
    {"doors12", 12, {kOpenDoorButton, 18}, 9, -13000, 15},
}};

}  // namespace

const DoorRow* doorRow(LevelDoors doors, std::string_view doorName) {
    // The kind is tested first, so in such a level the name is ignored and the result is never
    // null.
    if (doors == LevelDoors::first) return &kFirstDoor;
    for (const DoorRow& row : kNamedDoors)
        if (row.doorName == doorName) return &row;
    return nullptr;
}

}  // namespace firebell
