#pragma once
// The doors the fireman kicks open: which of the registry's `dummyObjects` each one shows, hides
// and pushes, and how hard.
#include <array>
#include <string_view>

#include "game/level/level_table.h"

namespace firebell {

struct DoorRow {
    /// Empty for the door of a level whose doors are "first": chosen by the level, not by name.
    std::string_view doorName;
    /// Shown when the door opens, hidden again when the kick ends.
    int shownAtOpen = 0;
    std::array<int, 2> hiddenAtOpen{};
    /// The body the kick pushes.
    int kicked = 0;
    /// Newtons along the body's forward direction (negative: away from its front).
    float forceFactor = 0;
    int shownDuringKick = 0;
};

/// The door opened in a level with `doors` at the door `doorName`, or null when no door opens
/// there.
const DoorRow* doorRow(LevelDoors doors, std::string_view doorName);

}  // namespace firebell
