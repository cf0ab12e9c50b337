#pragma once
// What the station's hands-on props share: the centred prompt while the player can use one, and
// the E key that uses it.
#include <memory>
#include <string_view>

#include "engine/core/gui.h"
#include "engine/core/runtime.h"
#include "engine/ui/font.h"

namespace firebell {

/// Draws `text` in the middle of the screen, white, 35 points, in `font` (the default without).
void drawPropPrompt(engine::Gui& gui, engine::Runtime& runtime,
                    const std::shared_ptr<engine::Font>& font, std::string_view text);
/// Whether E went down this frame.
bool usePressed(const engine::Runtime& runtime);

}  // namespace firebell
