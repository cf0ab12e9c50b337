/*
 * Runs the walk through a campus door as one timed routine. passDoor looks up the row for the door
 * kind, flips the GameManager flag that row points at, waits behind the fade, then swaps two
 * entries of the level's environment and moves the body to the guard point. What differs between
 * doors sits in the table, so ways in and out share one path and are told apart by `entering`.
 */
#include "game/missions/school/area_doors.h"

#include <array>
#include <string>

#include "game/level/track_game_objects.h"
#include "game/missions/school/mission_clock.h"
#include "game/missions/school/school_support.h"

namespace firebell {

namespace {

constexpr double kSwapDelay = 1.3;

using G = GameManager;
// Row order must follow the numeric values of `doors`, because areaDoorRow indexes by them:
// library is 2 and picks the third row.
constexpr std::array<AreaDoorRow, 4> kRows{{
    {&G::gymIn,
     {area::outdoors, area::gym, "guardPosGymIN"},
     {area::gym, area::outdoors, "guardPosGymOUT"}},
    {&G::classRoomIn,
     {area::corridors, area::classRoom, "guardPosClassIN"},
     {area::classRoom, area::corridors, "guardPosClassOUT"}},
    {&G::libraryIn,
     {area::corridors, area::library, "guardPosLibraryIN"},
     {area::library, area::corridors, "guardPosLibraryOUT"}},
    {&G::corriderIn,
     {area::outdoors, area::corridors, "guardPosCorridorIN"},
     {area::corridors, area::outdoors, "guardPosCorridorOUT"}},
}};

// A negative index turns into a huge size_t and fails the bound test, so it gives false.
bool isPlayer(const trackGameObjects& level, int index, const engine::GameObject& body) {
    return static_cast<size_t>(index) < level.gamePlayers.size() &&
           level.gamePlayers[static_cast<size_t>(index)].get() == &body;
}

void swapAreas(trackGameObjects& level, const AreaPassage& passage, engine::Behaviour& door,
               FaultLog& faults) {
    constexpr std::string_view what = "trackGameObjects: environment";
    setElementActive(level.environment, passage.hidden, false, what, door, faults);
    setElementActive(level.environment, passage.shown, true, what, door, faults);
}

}  // namespace

// With four rows, `outside` (4) fails 4 < 4 and gives null, as does a value outside the enum.
const AreaDoorRow* areaDoorRow(doors kind) {
    const auto index = static_cast<size_t>(kind);
    return index < kRows.size() ? &kRows[index] : nullptr;
}

// The numbers must stay equal to the values of `doors`.
std::vector<std::pair<std::string, int>> doorKindNames() {
    return {{"gym", 0}, {"classRoom", 1}, {"library", 2}, {"corridors", 3}, {"outside", 4}};
}

// The routine keeps its own copies of `level` and `body`, but `door` and `faults` are plain
// references and must outlive it.
engine::Routine passDoor(engine::Behaviour& door, FaultLog& faults,
                         engine::Ref<trackGameObjects> level, engine::Ref<engine::GameObject> body,
                         doors kind, bool entering) {
    slidePauseButton(door, faults, false);
    GameManager& game = GameManager::Instance(door.runtime());
    const AreaDoorRow* row = areaDoorRow(kind);
    if (!level)
        faults.report(door,
                      std::string(door.typeInfo().name) + ": no trackGameObjects in the scene");
    // Entering with the flag false passes (false != true); leaving with it already false does not,
    // and control drops to the last step.
    if (row && level && game.*row->inside != entering) {
        if (entering && kind == doors::corridors) door.log("doorEntry");
        startScreenFade(*level);
        game.*row->inside = entering;
        co_await engine::seconds(kSwapDelay);

        // The screen is covered now.
        const AreaPassage& passage = entering ? row->entry : row->exit;
        // `level` and `body` are tested again because either may have gone during the wait.
        // Without a guard point the areas still swap and the body stays where it was.
        if (level) swapAreas(*level, passage, door, faults);
        engine::GameObject* guard = findObject(door, passage.guardPoint, faults);
        if (body && guard) {
            body->transform().setPosition(guard->transform().position());
            body->transform().setRotation(guard->transform().rotation());
        }
        if (entering && level && body) {
            if (kind == doors::classRoom && isPlayer(*level, 0, *body)) door.log("gatesEnternce");
            if (kind == doors::corridors && isPlayer(*level, 1, *body)) door.log("second Player");
        }
    }
    if (level && inFreePlay(*level)) slidePauseButton(door, faults, true);
}

}  // namespace firebell
