#pragma once
// Text shown by the UI: the 2-D text mesh of the sprite toolkit (clocks, briefings, counters) and
// the plain label of a canvas. Immediate labels drawn each frame are Gui::label
// (engine/core/gui.h).
#include <memory>
#include <string>

#include "engine/core/component.h"
#include "engine/reflect/describe.h"
#include "engine/ui/font.h"

namespace engine {

class TextMesh : public Behaviour {
    FIREBELL_TYPE(TextMesh)
  public:
    std::string text;
    Color color = Color::white();
    std::shared_ptr<Font> font;
    /// Points; 0 takes the font's own size.
    int fontSize = 0;
    /// World units per point, scaling the whole text.
    float characterSize = 1;
};

class Text : public Behaviour {
    FIREBELL_TYPE(Text)
  public:
    std::string text;
    Color color = Color::white();
    std::shared_ptr<Font> font;
    /// Points.
    int fontSize = 14;
};

}  // namespace engine
