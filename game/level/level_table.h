#pragma once
// What each level number sets up in the one level scene: the clock, the number of fires, the
// scenery switched on or off, and the line the level start writes to the debug log.
#include <array>
#include <cstddef>
#include <optional>
#include <span>
#include <string_view>

namespace firebell {

/// The editor-set arrays a row switches elements of.
enum class LevelList { levelTracks, dummyObjects, gamePlayers, registryMainCam };

struct LevelSwitch {
    LevelList list = LevelList::levelTracks;
    /// Element of the list (ignored for the single main camera).
    int index = 0;
    bool on = true;
};

struct LevelRow {
    int level = 0;
    /// Empty for a level that writes no line.
    std::string_view debugLine;
    /// Seconds on the clock.
    float timer = 0;
    /// Fire places; unset leaves the scene's value.
    std::optional<int> firePalces;
    std::array<LevelSwitch, 3> switches{};
    size_t switchCount = 0;
    /// The truck levels start their route from the first stop.
    bool resetParkCounter = false;

    std::span<const LevelSwitch> switched() const { return {switches.data(), switchCount}; }
};

/// The row of a level, or null for a number the table does not have.
const LevelRow* levelRow(int level);

}  // namespace firebell
