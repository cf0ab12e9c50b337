#include "engine/window/ui_draw.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "engine/core/object.h"
#include "engine/kits/drive_pad.h"
#include "engine/kits/pointer.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/layout.h"
#include "engine/ui/sprite_renderer.h"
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

    /// `image` over `r` in `c`; `uv` is the part of the image, top left to bottom right.
    void image(const Rect& r, const Rect& uv, const Color& c, const std::shared_ptr<Texture>& t) {
        if (r.width <= 0 || r.height <= 0 || c.a <= 0) return;
        use(t);
        auto v = [&](float sx, float sy) {
            return UiVertex{r.x + sx * r.width,
                            r.y + sy * r.height,
                            uv.x + sx * uv.width,
                            uv.y + (1 - sy) * uv.height,
                            c.r,
                            c.g,
                            c.b,
                            c.a,
                            0,
                            0,
                            0,
                            0,
                            0,
                            2};
        };
        quad(v(0, 0), v(1, 0), v(1, 1), v(0, 1));
    }

    /// Vertices from here on are clipped to `rect` (or not).
    void clip(bool clipped, const Rect& rect) {
        const auto& segments = out_.segments;
        if (!segments.empty() && segments.back().clipped == clipped &&
            (!clipped || segments.back().clip == rect))
            return;
        start(clipped, rect, segments.empty() ? nullptr : segments.back().image);
    }
    void finish() {
        if (!out_.segments.empty())
            out_.segments.back().count = out_.vertices.size() - out_.segments.back().first;
    }

  private:
    /// A run drawing `t` as its image; boxes and glyphs draw in any run.
    void use(const std::shared_ptr<Texture>& t) {
        auto& segments = out_.segments;
        if (segments.empty()) start(false, {}, t);
        if (segments.back().image == t) return;
        if (!segments.back().image) {
            // A run that shows no image yet takes this one: its boxes and glyphs sample none.
            segments.back().image = t;
            return;
        }
        start(segments.back().clipped, segments.back().clip, t);
    }
    void start(bool clipped, const Rect& rect, std::shared_ptr<Texture> image) {
        auto& segments = out_.segments;
        if (!segments.empty()) {
            auto& last = segments.back();
            last.count = out_.vertices.size() - last.first;
            if (last.count == 0) segments.pop_back();
        }
        segments.push_back({out_.vertices.size(), 0, clipped, rect, std::move(image)});
    }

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

/// The sprite on a box element when it has an image to show: a file, or pixels the game set.
const Sprite* imageSprite(const Behaviour& element) {
    const Sprite* sprite = nullptr;
    if (auto* image = dynamic_cast<const Image*>(&element)) sprite = image->sprite.get();
    if (auto* renderer = dynamic_cast<const SpriteRenderer*>(&element))
        sprite = renderer->sprite.get();
    if (!sprite || !sprite->texture) return nullptr;
    const Texture& t = *sprite->texture;
    return !t.file().empty() || t.revision() > 0 ? sprite : nullptr;
}

/// The part of the sprite's texture that `visible` shows of `rect`, top left to bottom right.
Rect imagePart(const Sprite& sprite, const Rect& rect, const Rect& visible) {
    const Texture& t = *sprite.texture;
    const float w = static_cast<float>(t.width()), h = static_cast<float>(t.height());
    Rect whole = sprite.rect.width > 0 && sprite.rect.height > 0
                     ? Rect{sprite.rect.x / w, sprite.rect.y / h, sprite.rect.width / w,
                            sprite.rect.height / h}
                     : Rect{0, 0, 1, 1};
    if (rect.width <= 0 || rect.height <= 0) return whole;
    // Screen y runs up, image rows down.
    const float left = (visible.x - rect.x) / rect.width;
    const float top = (rect.y + rect.height - visible.y - visible.height) / rect.height;
    return {whole.x + left * whole.width, whole.y + top * whole.height,
            whole.width * visible.width / rect.width, whole.height * visible.height / rect.height};
}

/// The colour of a bar drawn in a plain colour (a clipped sprite on a texture made from a
/// colour, not an image): a health bar is read by its colour and length, not by a name on it.
std::optional<Color> plainBarColor(const Behaviour& element) {
    auto* bar = dynamic_cast<const ClippedSprite*>(&element);
    if (!bar || !bar->sprite || !bar->sprite->texture || !bar->sprite->texture->hasPixels())
        return std::nullopt;
    return bar->sprite->texture->pixel(0, 0);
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
        if (const auto* pad = e.element->gameObject().getComponent<DrivePad>(); pad && pad->held)
            fill = scaled(fill, 0.7f);
        if (const Sprite* sprite = imageSprite(*e.element)) {
            paint.image(visible, imagePart(*sprite, rect, visible), fill, sprite->texture);
            continue;
        }
        const std::optional<Color> barColor = plainBarColor(*e.element);
        if (barColor)
            fill = {fill.r * barColor->r, fill.g * barColor->g, fill.b * barColor->b,
                    fill.a * barColor->a};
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
        if (barColor) continue;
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
