#pragma once
// What a character's death means for the level, added to the kits' character controllers:
// - the player (a third-person controller) dying logs "playerDead" and loses the level;
// - an enemy dying logs "enemy died", counts in `enemiesCount` and leaves the mini-map;
// - a companion dying in a level whose row says companionLoses loses it ("friend died").
// Both rules mark the character dead and raise its death event.
#include "engine/core/runtime.h"

namespace firebell {

/// Adds the rules to every character controller of the running scene and of the kept objects,
/// active or not, that does not have them yet. The level controller calls it when it is
/// created; whatever copies characters in later (spawners) calls it after the copy.
void watchCharacters(engine::Runtime& runtime);

}  // namespace firebell
