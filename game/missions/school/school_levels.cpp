/*
 * Turns a level number into its winning catch count, and passes a met goal to the scene's goal
 * object, with a fault line in place of the call when a piece is missing.
 */
#include "game/missions/school/school_levels.h"

#include "engine/core/runtime.h"
#include "engine/reflect/type_info.h"
#include "game/level/collision_detector.h"
#include "game/level/track_game_objects.h"

namespace firebell {

std::optional<int> catchesNeeded(int level) {
    if (level >= 1 && level <= 4) return 2;
    if (level >= 5 && level <= 7) return 3;
    if (level == 8) return 4;
    // Zero and negative numbers end here as well as 9 and up, so no count is kept apart from a
    // count of 0.
    return std::nullopt;
}

void runGoalCheck(const engine::Behaviour& who, trackGameObjects* level, FaultLog& faults) {
    if (!level) {
        faults.report(who, who.typeInfo().name + ": no trackGameObjects in the scene");
        return;
    }
    engine::GameObject* parking = who.runtime().find("PakingPoint");
    auto* goal = parking ? parking->getComponent<collisionDetector>() : nullptr;
    if (!goal) {
        faults.report(who, who.typeInfo().name + ": no collisionDetector on \"PakingPoint\"");
        return;
    }
    goal->goalReached(level->col.get());
}

}  // namespace firebell
