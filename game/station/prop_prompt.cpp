/*
 * Draws the shared prompt in a fixed 200 by 45 box and polls the E key, keeping no state between
 * calls.
 */
#include "game/station/prop_prompt.h"

#include <string>

#include "engine/input/input.h"

namespace firebell {

void drawPropPrompt(engine::Gui& gui, engine::Runtime& runtime,
                    const std::shared_ptr<engine::Font>& font, std::string_view text) {
    engine::Device& device = runtime.device();
    // Whole pixels for the centre, as the layout the props were made for.
    const float x = static_cast<float>(static_cast<int>(device.screenWidth) / 2) - 50;
    // At a screen height of 1080 this gives 540 - 22.5 = 517.5, half the label's height above the
    // middle.
    const float y = static_cast<float>(static_cast<int>(device.screenHeight) / 2) - 22.5f;
    gui.label({x, y, 200, 45}, std::string(text), font ? font->name() : std::string(), 35,
              engine::Color::white());
}

bool usePressed(const engine::Runtime& runtime) {
    const auto* input = runtime.service<engine::Input>();
    // Without an input service the key counts as not pressed.
    return input && input->getKeyDown("E");
}

}  // namespace firebell
