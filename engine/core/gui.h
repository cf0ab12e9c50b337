#pragma once
// Immediate-mode on-screen labels: components draw in onGUI every frame; the list is rebuilt each
// frame, so it always shows what was drawn last.
#include <string>
#include <vector>

#include "engine/core/math.h"

namespace engine {

struct GuiLabel {
    Rect rect;
    std::string text;
    std::string font;
    int fontSize = 0;
    Color color;
};

class Gui {
  public:
    void label(const Rect& rect, std::string text, std::string font = {}, int fontSize = 0,
               Color color = Color::white()) {
        labels_.push_back({rect, std::move(text), std::move(font), fontSize, color});
    }
    const std::vector<GuiLabel>& labels() const { return labels_; }
    void clear() { labels_.clear(); }

  private:
    std::vector<GuiLabel> labels_;
};

}  // namespace engine
