#pragma once
// Small steps the throwing targets and the chased pupils share.
#include "engine/core/component.h"
#include "game/level/level_support.h"

namespace firebell {

/// Enables the environCheck of `character`, so it shows whenever its area does; a character
/// without one is reported.
void enableEnvironCheck(engine::GameObject& character, const engine::Behaviour& who,
                        FaultLog& faults);

/// Takes the mini-map icon on `holder` or its descendants off the map if it is still there (an
/// earlier ball may have taken it already).
void removeMapIconIfAny(engine::GameObject& holder);
/// Hides that icon, keeping it registered.
void hideMapIcon(engine::GameObject& holder);

}  // namespace firebell
