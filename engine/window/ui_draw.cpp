#include "engine/window/ui_draw.h"

#include <algorithm>
#include <cmath>

#include "engine/core/object.h"
#include "engine/kits/pointer.h"
#include "engine/ui/button.h"
#include "engine/ui/layout.h"
#include "engine/ui/text.h"

namespace engine::window {

namespace {

// Sizes at the reference height, scaled with the screen.
constexpr float kCornerRadius = 10;
constexpr float kOutline = 2;
constexpr float kNameHeight = 18;
constexpr float kLabelHeight = 18;

class Painter {
  public:
    Painter(UiDraw& out, const FontAtlas* font) : out_(out), font_(font) {}

    void box(const Rect& r, const Color& c, float radius) {
        if (r.width <= 0 || r.height <= 0 || c.a <= 0) return;
        const float hw = r.width * 0.5f, hh = r.height * 0.5f;
        const float cx = r.x + hw, cy = r.y + hh;
        radius = std::min({radius, hw, hh});
        auto v = [&](float sx, float sy) {
            return UiVertex{cx + sx * hw, cy + sy * hh, 0,       0,  c.r, c.g,    c.b,
                            c.a,          sx * hw,      sy * hh, hw, hh,  radius, 0};
        };
        quad(v(-1, -1), v(1, -1), v(1, 1), v(-1, 1));
    }

    void text(std::string_view s, float cx, float cy, float lineHeight, float wrap,
              const Color& c) {
        if (!font_ || s.empty() || c.a <= 0) return;
        for (const GlyphQuad& g : font_->layout(s, lineHeight, wrap)) {
            auto v = [&](float x, float y, float u, float w) {
                return UiVertex{cx + x, cy + y, u, w, c.r, c.g, c.b, c.a, 0, 0, 0, 0, 0, 1};
            };
            quad(v(g.x0, g.y0, g.u0, g.v1), v(g.x1, g.y0, g.u1, g.v1), v(g.x1, g.y1, g.u1, g.v0),
                 v(g.x0, g.y1, g.u0, g.v0));
        }
    }

    /// Vertices from here on are clipped to `rect` (or not).
    void clip(bool clipped, const Rect& rect) {
        auto& segments = out_.segments;
        if (!segments.empty()) {
            auto& last = segments.back();
            if (last.clipped == clipped && (!clipped || last.clip == rect)) return;
            last.count = out_.vertices.size() - last.first;
            if (last.count == 0) segments.pop_back();
        }
        segments.push_back({out_.vertices.size(), 0, clipped, rect});
    }
    void finish() {
        if (!out_.segments.empty())
            out_.segments.back().count = out_.vertices.size() - out_.segments.back().first;
    }

  private:
    void quad(const UiVertex& a, const UiVertex& b, const UiVertex& c, const UiVertex& d) {
        out_.vertices.insert(out_.vertices.end(), {a, b, c, a, c, d});
    }

    UiDraw& out_;
    const FontAtlas* font_;
};

Color scaled(const Color& c, float k) {
    return {c.r * k, c.g * k, c.b * k, c.a};
}

/// Dark text on light boxes, light text on dark ones.
Color contrast(const Color& c) {
    const float luma = 0.3f * c.r + 0.59f * c.g + 0.11f * c.b;
    return luma > 0.55f ? Color{0.1f, 0.1f, 0.12f, c.a} : Color{0.97f, 0.97f, 0.97f, c.a};
}

Rect scaleRect(const Rect& r, float kx, float ky) {
    return {r.x * kx, r.y * ky, r.width * kx, r.height * ky};
}

const std::string& textOf(const Behaviour& element) {
    if (auto* mesh = dynamic_cast<const TextMesh*>(&element)) return mesh->text;
    return static_cast<const Text&>(element).text;
}

}  // namespace

UiDraw buildUi(Runtime& runtime, float width, float height, const FontAtlas* font) {
    UiDraw out;
    Painter paint(out, font);
    const Vector2 screen = screenSize(runtime.device());
    const float kx = width / screen.x, ky = height / screen.y;
    const float unit = height / kReferenceHeight;
    const Pointer* pointer = runtime.service<Pointer>();

    for (const UiElement& e : layoutUi(runtime, screen)) {
        paint.clip(e.clipped, scaleRect(e.clip, kx, ky));
        const Rect rect = scaleRect(e.rect, kx, ky);
        const Rect visible = scaleRect(e.visible, kx, ky);
        if (e.kind == UiElement::Kind::Text) {
            paint.text(textOf(*e.element), rect.x + rect.width * 0.5f, rect.y + rect.height * 0.5f,
                       e.lineHeight * ky, e.wrapWidth * kx, e.color);
            continue;
        }
        Color fill = e.color;
        const Button* button = e.element->gameObject().getComponent<Button>();
        if (button && !button->pressable()) fill = Color{0.6f, 0.6f, 0.6f, fill.a * 0.6f};
        if (button && pointer && pointer->heldButton() == button) fill = scaled(fill, 0.7f);
        // A box over the whole screen (a panel, a fade) is the screen: square and unframed.
        const bool covers = visible.x <= 0 && visible.y <= 0 &&
                            visible.x + visible.width >= width &&
                            visible.y + visible.height >= height;
        const float radius = covers ? 0 : kCornerRadius * unit;
        const float inset = covers ? 0 : kOutline * unit;
        // A bar or image only partly shown keeps its whole track visible, dimmed.
        if (!(visible == rect))
            paint.box(rect, {fill.r * 0.3f, fill.g * 0.3f, fill.b * 0.3f, fill.a * 0.5f}, radius);
        if (!covers) paint.box(visible, scaled(fill, 0.55f), radius);
        paint.box({visible.x + inset, visible.y + inset, visible.width - 2 * inset,
                   visible.height - 2 * inset},
                  fill, radius - inset);
        // Greybox art: the object's name tells the player what the box is.
        const float nameHeight = std::min(kNameHeight * unit, rect.height * 0.45f);
        const std::string& name = e.element->gameObject().name();
        const float cx = rect.x + rect.width * 0.5f;
        const float cy =
            button ? rect.y + rect.height * 0.5f : rect.y + rect.height - nameHeight * 0.9f - inset;
        paint.text(name, cx, cy, nameHeight, std::max(rect.width - 4 * inset, nameHeight),
                   contrast(fill));
    }

    // On-screen labels: rectangles from the top left, y down, in screen pixels.
    paint.clip(false, {});
    for (const GuiLabel& l : runtime.gui().labels()) {
        const float lineHeight =
            l.fontSize > 0 ? static_cast<float>(l.fontSize) * ky : kLabelHeight * unit;
        const Rect r = scaleRect(l.rect, kx, ky);
        paint.text(l.text, r.x + r.width * 0.5f, height - (r.y + r.height * 0.5f), lineHeight,
                   std::max(r.width, lineHeight), l.color);
    }
    paint.finish();
    return out;
}

}  // namespace engine::window
