#pragma once
// The doors the fireman kicks open: which of the registry's `dummyObjects` each one shows, hides
// and pushes, and how hard.
#include <array>
#include <string_view>

namespace firebell {

struct DoorRow {
    /// Empty for level 7's door, which is chosen by the level rather than by name.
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

/// The door opened in `level` at the door `doorName`, or null when no door opens there.
const DoorRow* doorRow(int level, std::string_view doorName);

}  // namespace firebell
