#pragma once
// The doors between the five campus areas. Each door kind has one row: the shared-state flag
// that is true while the player is inside, and for the way in and the way out the area root
// hidden, the one shown and the guard point the player is placed at. Entry doors (doorsSwitch)
// and exit doors (doorOut) run the same passage.
//
// A passage moves the body that entered the door, whichever character is played. The flag
// changes before the 1.3 s wait, so a second entry during the wait finds it changed and makes no
// second swap; the pause button still goes up and comes straight back. It comes back only while
// the level is in free play (mission_clock.h), never over an end panel or a cut scene.
#include <string_view>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/flow/routine.h"
#include "game/level/level_support.h"
#include "game/state/game_manager.h"

namespace firebell {

class trackGameObjects;

/// Door kind, set on each door in the scene.
enum class doors { gym = 0, classRoom = 1, library = 2, corridors = 3, outside = 4 };

/// The campus areas: the elements of the level controller's `environment`.
namespace area {
inline constexpr int gym = 0;
inline constexpr int corridors = 1;
inline constexpr int classRoom = 2;
inline constexpr int library = 3;
inline constexpr int outdoors = 4;
}  // namespace area

struct AreaPassage {
    int hidden = 0;
    int shown = 0;
    /// The placeholder whose world position and rotation the player takes.
    std::string_view guardPoint;
};

struct AreaDoorRow {
    /// True while the player is inside the area this door leads into.
    bool GameManager::*inside = nullptr;
    AreaPassage entry;
    AreaPassage exit;
};

/// The row of a door kind; null for `outside`, which makes no passage.
const AreaDoorRow* areaDoorRow(doors kind);

/// The names a scene may give a door kind.
std::vector<std::pair<std::string, int>> doorKindNames();

/// The passage through a door of `kind` into (`entering`) or out of its area, as a timed
/// sequence of `door`: the pause button up, the fade and the swap 1.3 s in when the flag allows
/// it, the body at the guard point, the pause button back.
engine::Routine passDoor(engine::Behaviour& door, FaultLog& faults,
                         engine::Ref<trackGameObjects> level, engine::Ref<engine::GameObject> body,
                         doors kind, bool entering);

}  // namespace firebell
