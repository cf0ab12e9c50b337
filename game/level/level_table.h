#pragma once
// What each level number sets up in the one level scene of a campaign: the clock, the number of
// fires, the scenery switched on or off, the line the level start writes to the debug log, and
// the level's own rules (the puzzle, the doors, the controls shown). Each campaign holds its
// table in its levels.json (docs/scenes.md); the program reads it once and installs it, and
// the level and menu components read the running campaign's table from the runtime.
#include <array>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/result.h"
#include "engine/core/runtime.h"

namespace firebell {

/// The editor-set arrays a row switches elements of.
enum class LevelList { levelTracks, dummyObjects, gamePlayers, registryMainCam };

struct LevelSwitch {
    LevelList list = LevelList::levelTracks;
    /// Element of the list (ignored for the single main camera).
    int index = 0;
    bool on = true;
};

/// The campus area a level begins in (the order of the level controller's `environment`).
enum class LevelArea { gym = 0, corridors = 1, classRoom = 2, library = 3, outdoors = 4 };

/// Which doors a level kicks open.
enum class LevelDoors {
    none,
    /// The scene's first lockable door, whatever its name; it stays usable after the kick.
    first,
    /// The doors named in the door table; each is closed for good once its kick ends.
    named,
};

struct LevelRow {
    int level = 0;
    /// Empty for a level that writes no line.
    std::string debugLine;
    /// Seconds on the clock.
    float timer = 0;
    /// Fire places; unset leaves the scene's value.
    std::optional<int> firePalces;
    /// In order.
    std::vector<LevelSwitch> switches;
    /// The truck levels start their route from the first stop.
    bool resetParkCounter = false;
    /// The sliding-puzzle level: no character is placed, no HUD comes, the puzzle is shown.
    bool puzzle = false;
    LevelDoors doors = LevelDoors::none;
    /// Elements of the controller's `Controlls` shown when the controls come.
    std::vector<int> controls;
    /// A companion's death loses the level.
    bool companionLoses = false;
    /// Targets felled (each falls at its second hit) that win a throwing level; unset for a
    /// level whose felled targets win nothing.
    std::optional<int> felledToWin;
    /// The campus area the player begins in: its area root is shown (the other areas hidden)
    /// and the area flags say the player is inside (a classroom or the library also inside the
    /// corridors, which lead out), so the exit doors work from the start. Unset leaves the areas as
    /// the scene has them.
    std::optional<LevelArea> startArea;
    /// Names of the in-play buttons (the controller's `actionButtons`) shown when the controls
    /// come; unset shows every one.
    std::optional<std::vector<std::string>> buttons;
    /// Replaces the built-in briefing story of the level when set.
    std::optional<std::string> story;
};

/// Levels first..last, both included.
struct LevelRange {
    int first = 1;
    int last = 1;
    bool contains(int level) const { return level >= first && level <= last; }
};

struct LevelTable {
    std::vector<LevelRow> rows;
    /// The level screen's two modes; the first level of the second unlocks it.
    std::array<LevelRange, 2> modes{};
    /// The goal check (vehicle and chase levels) raises "Level" up to this; the normal win
    /// raises it up to the last level.
    int goalUnlocksUpTo = 1;

    /// The row of a level, or null for a number the table does not have.
    const LevelRow* row(int level) const;
    /// The highest level of the table: a win unlocks up to it.
    int lastLevel() const;
    /// "Level" at which the mode screen opens the second mode.
    int secondModeFrom() const { return modes[1].first; }
};

/// Reads levels.json text; every error is one line naming `label`.
engine::Result<LevelTable> parseLevelTable(std::string_view text, const std::string& label);
/// Reads a levels.json file.
engine::Result<LevelTable> readLevelTable(const std::filesystem::path& file);

/// Makes `table` the running campaign's table (replacing one installed before).
void installLevelTable(engine::Runtime& runtime, LevelTable table);
/// The running campaign's table, or null when none is installed.
const LevelTable* levelTable(engine::Runtime& runtime);
/// The row of `level` in the running campaign's table, or null.
const LevelRow* levelRow(engine::Runtime& runtime, int level);
/// The rules of `level`: its row, or a row of no rules when the table lacks it.
const LevelRow& levelRules(engine::Runtime& runtime, int level);
/// The rules of the level being played (the stored level, read now).
const LevelRow& playedLevelRules(engine::Runtime& runtime);

}  // namespace firebell
