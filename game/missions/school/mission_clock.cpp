#include "game/missions/school/mission_clock.h"

#include <algorithm>

#include "game/level/collision_detector.h"
#include "game/level/track_game_objects.h"

namespace firebell {

bool levelInPlay(const trackGameObjects& level) {
    const bool won = level.levelWinScript && level.levelWinScript->gameWin;
    // A hazard that strikes while paused sets `crashed` and finishes the loss on resume. The
    // clock's own `timeOver` is not asked: it comes up 3 s before the loss, while still in play.
    return level.startgame && !level.gameOver && !level.crashed && !won;
}

bool inFreePlay(const trackGameObjects& level) {
    if (!levelInPlay(level)) return false;
    const auto holders = level.runtime().findObjectsOfType<ClockHolder>();
    return std::ranges::none_of(holders, [](const ClockHolder* h) { return h->holdsClock(); });
}

}  // namespace firebell
