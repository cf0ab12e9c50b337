#pragma once
// The witch mode's shared rules: which character `playerNumber` names, and for which of them the
// dragons play their walk and attack states.
#include <string_view>

#include "engine/core/runtime.h"

namespace firebell {

/// `playerNumber` of each character, by the name of its object.
inline constexpr int kArissa = 0;
inline constexpr int kUseThis = 1;
inline constexpr int kWitch = 2;

/// The character number of an object name, or -1 for a body that is none of the three.
int characterNumber(std::string_view objectName);

/// Whether dragons switch walk and attack for the character being played: the fighters, 1 and the
/// witch, 2; Arissa's levels keep the dragons as the scene left them.
bool dragonsAnimateFor(int playerNumber);

/// The character being played (the shared game state's `playerNumber`).
int playedCharacter(engine::Runtime& runtime);

}  // namespace firebell
