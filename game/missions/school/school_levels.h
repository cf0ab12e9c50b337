#pragma once
// The school campaign's level numbers that its mission rules key on (its levels.json numbers the
// levels the same way), and the goal check that a chase or a throwing level runs when its count
// is reached.
#include <optional>

#include "engine/core/component.h"
#include "game/level/level_support.h"

namespace firebell {

class trackGameObjects;

/// The classroom throw: its target falls at the fifth hit and the eighth launch fails the level,
/// so seven balls are there for the five hits.
inline constexpr int kLimitedThrowLevel = 11;
inline constexpr int kLimitedThrowHits = 5;
inline constexpr int kFailingLaunch = 8;
/// In every other level a target falls at its second hit.
inline constexpr int kHitsToFell = 2;
/// The library: a librarian hit reveals the next one.
inline constexpr int kRevealChainLevel = 19;
/// The detention escape: a ball on the teacher takes her marker off the map.
inline constexpr int kTeacherLevel = 20;
/// The chase whose pupils move themselves; in every other chase a carrier moves each pupil.
inline constexpr int kSimpleChaseLevel = 3;

/// Catches that win a chase level, or none for a level whose catches win nothing.
std::optional<int> catchesNeeded(int level);

/// Runs the goal check of "PakingPoint" with the level controller's `col`, as a met goal; a
/// missing controller or goal is reported through `faults`.
void runGoalCheck(const engine::Behaviour& who, trackGameObjects* level, FaultLog& faults);

}  // namespace firebell
