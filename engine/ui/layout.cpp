/*
 * Turns the active scene objects into a sorted list of screen rectangles and answers hit tests
 * from that same list. layoutUi picks a camera, indexes the scroll lists once, then adds the boxes
 * and the text of each active object; both go through place, which takes either the canvas or the
 * world route. Placed items carry sort keys beside the element, and the keys are dropped when the
 * result is copied out. buttonAt runs the whole layout on each call and reads it from the front
 * backwards. No layout is kept between calls, so results follow the scene as it stands.
 */
#include "engine/ui/layout.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "engine/core/object.h"
#include "engine/media/camera.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/scroll_list.h"
#include "engine/ui/sprite_renderer.h"
#include "engine/ui/text.h"

namespace engine {

namespace {

constexpr Vector2 kButtonSize{1.8f, 0.8f};
constexpr Vector2 kPanelSize{12, 7};
constexpr Vector2 kBarSize{3, 0.4f};
constexpr Vector2 kSpriteSize{1, 1};
// Text: points per canvas unit of line height, and the smallest line a player can still read.
constexpr float kPointsPerUnit = 44;
constexpr float kMinLinePixels = 12;
constexpr float kDefaultPoints = 16;
// Lines wrap at this share of the screen's width.
constexpr float kWrapShare = 0.8f;

/// Where scroll lists put their elements: for an object inside a list, the offset from its own
/// position to where the list shows it, and the list's window.
class Scrolling {
  public:
    explicit Scrolling(const Runtime& runtime) {
        // Lists are keyed by their content object, so if two active lists share one content, the
        // last one found is used.
        for (const ScrollList* list : runtime.findObjectsOfType<ScrollList>())
            if (list->isActiveAndEnabled() && list->content.get())
                lists_[list->content.get()] = list;
    }

    /// False when `o` is in no list.
    bool find(const GameObject& o, Vector2& offset, Vector2& windowCentre,
              float& windowHeight) const {
        if (lists_.empty()) return false;
        // `a` climbs from the object to the direct child of a list's content, so a label nested in
        // a row is found through that row. With nested lists the innermost one wins. The content
        // object itself is not moved by its own list.
        for (const GameObject* a = &o; a && a->parent(); a = a->parent()) {
            auto it = lists_.find(a->parent());
            if (it == lists_.end()) continue;
            const ScrollList& list = *it->second;
            const auto& siblings = a->parent()->children();
            size_t index = 0;
            while (index < siblings.size() && siblings[index].get() != a)
                ++index;
            // With a viewport of 100 and ten elements of 20, the range is 100. At position 1
            // windowTop is 0 and element 0 is centred at top.y + 50 - 10, 40 above the list's
            // centre. At position 0 windowTop is 100 and element 5 takes that same place: 50 - 110
            // + 100 = 40.
            const float range = std::max(0.0f, list.contentHeight() - list.viewportHeight);
            const float windowTop = (1 - list.verticalNormalizedPosition()) * range;
            const Vector3 top = list.transform().position();
            const float shownY = top.y + list.viewportHeight * 0.5f -
                                 (static_cast<float>(index) + 0.5f) * list.elementHeight +
                                 windowTop;
            // Measured from the row, not from `o`, so everything inside a row shifts by the same
            // amount and keeps its place within it. The horizontal position is left alone.
            offset = {0, shownY - a->transform().position().y};
            windowCentre = {top.x, top.y};
            windowHeight = list.viewportHeight;
            return true;
        }
        return false;
    }

  private:
    std::unordered_map<const GameObject*, const ScrollList*> lists_;
};

// An element together with the keys layoutUi sorts by.
struct Placed {
    UiElement element;
    int sortingOrder = 0;
    float depth = 0;  // world sprites: distance from the camera, farther drawn first
    // Last tie-breaker: counts elements as they are added, so boxes on one object keep component
    // order and its text comes after them.
    size_t sequence = 0;
    // Canvas elements: per level from the root, (-local z, visit order), so among siblings the
    // higher z is behind and otherwise the hierarchy order holds.
    std::vector<std::pair<float, size_t>> path;
};

// Null for a button that would ignore a press; its box is still laid out and still covers what
// lies behind it.
Button* pressableButton(const GameObject& o) {
    Button* b = o.getComponent<Button>();
    return b && b->pressable() ? b : nullptr;
}

bool spriteHasSize(const Sprite* s) {
    return s && s->rect.width > 0 && s->rect.height > 0;
}

/// The element's size in canvas or world units before its object's scale.
Vector2 boxSize(const GameObject& o, const Sprite* sprite, bool isImage, bool isBar,
                Vector2 screenUnits) {
    // The order of these tests matters: a button whose image has no art must get the button size
    // before the image test would stretch it over the whole screen.
    if (spriteHasSize(sprite)) return sprite->size();
    if (o.getComponent<Button>()) return kButtonSize;
    if (isImage) return screenUnits;
    if (isBar) return kBarSize;
    if (!o.children().empty()) return kPanelSize;
    return kSpriteSize;
}

/// The unscaled size of the first box (image or sprite) on `o`, if it has one.
bool boxOf(const GameObject& o, Vector2 screenUnits, Vector2& size) {
    // An image is preferred over a sprite renderer on the same object, and neither visibility nor
    // alpha is tested, so a hidden panel still sets the wrap width of its text.
    if (auto* image = o.getComponent<Image>()) {
        size = boxSize(o, image->sprite.get(), true, false, screenUnits);
        return true;
    }
    if (auto* sr = o.getComponent<SpriteRenderer>()) {
        size = boxSize(o, sr->sprite.get(), false, dynamic_cast<const ClippedSprite*>(sr),
                       screenUnits);
        return true;
    }
    return false;
}

/// How wide a text's lines may be, in its own units: within the box it sits on (a panel's
/// notice), else most of the screen.
float wrapUnits(const GameObject& o, Vector2 screen) {
    // A 1280 x 720 screen has 72 pixels per unit and so is about 17.8 units wide; without a box
    // above the text, lines get 80% of that, about 14.2 units.
    const Vector2 screenUnits(screen.x / canvasScale(screen.y), kCanvasUnitsTall);
    for (const GameObject* p = o.parent(); p; p = p->parent()) {
        Vector2 size;
        if (!boxOf(*p, screenUnits, size)) continue;
        const float parentScale = std::fabs(p->transform().lossyScale().x);
        const float ownScale = std::fabs(o.transform().lossyScale().x);
        // Avoids dividing by zero; place rejects an object of zero scale anyway.
        if (ownScale <= 0) break;
        // Dividing by the text's own scale cancels the scaling place applies later. In a 12-unit
        // panel of scale 1, text of scale 0.5 gets 12 / 0.5 * 0.8 = 19.2 own units, which come out
        // as 9.6 canvas units, 80% of the panel.
        return size.x * parentScale / ownScale * kWrapShare;
    }
    return kWrapShare * screenUnits.x;
}

/// Under a canvas or an image: placed in canvas units rather than in the world.
bool inCanvasSpace(const GameObject& o) {
    // The object itself counts, so an image is in canvas space even with no canvas above it.
    for (const GameObject* p = &o; p; p = p->parent())
        if (p->getComponent<Canvas>() || p->getComponent<Image>()) return true;
    return false;
}

// Canvas-space elements with no canvas found sort as order 0.
int canvasOrder(const GameObject& o) {
    const Canvas* c = o.getComponentInParent<Canvas>();
    return c ? c->sortingOrder : 0;
}

// The smallest upright rectangle around the points, so a rotated sprite gets a box larger than
// itself. Reads corners[0] first, so `n` must be at least 1.
Rect boundsOf(const Vector3* corners, int n) {
    float x0 = corners[0].x, x1 = x0, y0 = corners[0].y, y1 = y0;
    for (int i = 1; i < n; ++i) {
        x0 = std::min(x0, corners[i].x);
        x1 = std::max(x1, corners[i].x);
        y0 = std::min(y0, corners[i].y);
        y1 = std::max(y1, corners[i].y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

/// The element's rectangle in screen pixels; false when it cannot be on screen.
bool place(const GameObject& o, Vector2 size, bool onCanvas, const Camera* camera, Vector2 screen,
           const Scrolling& scrolling, UiElement& element, float& depth) {
    Rect& out = element.rect;
    const Transform& t = o.transform();
    const Vector3 scale = t.lossyScale();
    // Absolute values let an object mirrored by a negative scale keep a positive size.
    const Vector2 scaled(size.x * std::fabs(scale.x), size.y * std::fabs(scale.y));
    if (scaled.x <= 0 || scaled.y <= 0) return false;
    if (onCanvas) {
        // Canvas elements use only position and scale, so rotation does not change their
        // rectangle, and `depth` stays 0.
        const Vector3 p = t.position();
        Vector2 offset{0, 0}, windowCentre;
        float windowHeight = 0;
        if (scrolling.find(o, offset, windowCentre, windowHeight)) {
            element.clipped = true;
            // The window spans the full screen width, so in effect it cuts only above and below.
            element.clip = canvasToScreen(windowCentre,
                                          {screen.x / canvasScale(screen.y), windowHeight}, screen);
        }
        out = canvasToScreen(Vector2(p.x, p.y) + offset, scaled, screen);
        return true;
    }
    // Without a camera, world elements are dropped while canvas elements still show.
    if (!camera) return false;
    const Vector3 c = t.position();
    // Half-extents along the object's own axes, so the corners follow its rotation.
    const Vector3 r = t.right() * (scaled.x * 0.5f), u = t.up() * (scaled.y * 0.5f);
    const Vector3 corners[4] = {
        camera->worldToScreenPoint(c - r - u), camera->worldToScreenPoint(c + r - u),
        camera->worldToScreenPoint(c + r + u), camera->worldToScreenPoint(c - r + u)};
    // One corner at or behind the camera plane drops the whole sprite, because projecting such a
    // point gives no usable screen position.
    for (const Vector3& k : corners)
        if (k.z <= 0) return false;  // behind the camera
    out = boundsOf(corners, 4);
    depth = camera->worldToScreenPoint(c).z;
    return true;
}

// `part` is given in fractions of `r`: a rectangle at x 100, 200 wide, with a part 0.25 wide gives
// x 100 and width 50.
Rect share(const Rect& r, const Rect& part) {
    return {r.x + r.width * part.x, r.y + r.height * part.y, r.width * part.width,
            r.height * part.height};
}

void addBoxes(const GameObject& o, const Camera* camera, Vector2 screen, const Scrolling& scrolling,
              size_t& sequence, std::vector<Placed>& out) {
    const bool onCanvas = inCanvasSpace(o);
    const Vector2 screenUnits(screen.x / canvasScale(screen.y), kCanvasUnitsTall);
    // Each image or sprite renderer on the object becomes its own box, and all of them carry the
    // object's one button.
    for (const auto& c : o.components()) {
        if (c->destroying()) continue;
        const Sprite* sprite = nullptr;
        Color color;
        bool isImage = false, isBar = false;
        Rect part{0, 0, 1, 1};
        int order = 0;
        if (auto* image = dynamic_cast<const Image*>(c.get())) {
            if (!shownOnScreen(*image)) continue;
            sprite = image->sprite.get();
            color = image->color;
            isImage = true;
            part.width = image->fillAmount();
        } else if (auto* sr = dynamic_cast<const SpriteRenderer*>(c.get())) {
            if (!sr->isVisible() || !shownOnScreen(*sr)) continue;
            sprite = sr->sprite.get();
            color = sr->color;
            order = sr->sortingOrder;
            if (auto* clipped = dynamic_cast<const ClippedSprite*>(sr)) {
                isBar = true;
                part = clipped->clipRect();
            }
        } else {
            continue;
        }
        if (color.a <= 0) continue;
        Placed p;
        p.element.element = c.get();
        p.element.color = color;
        p.element.onCanvas = onCanvas;
        p.element.button = pressableButton(o);
        if (!place(o, boxSize(o, sprite, isImage, isBar, screenUnits), onCanvas, camera, screen,
                   scrolling, p.element, p.depth))
            continue;
        // Only the drawn part shrinks with the fill; `rect` stays whole, so the empty end of a bar
        // still takes fingers.
        p.element.visible = share(p.element.rect, part);
        // A sprite renderer in canvas space takes its canvas's order and its own sortingOrder is
        // ignored.
        p.sortingOrder = onCanvas ? canvasOrder(o) : order;
        p.sequence = sequence++;
        out.push_back(p);
    }
}

template <class T>
float textPoints(const T& text, float characterSize) {
    float points = static_cast<float>(text.fontSize);
    // The size comes from the text itself, then from its font, then from the default of 16 points.
    if (points <= 0) points = text.font ? static_cast<float>(text.font->size) : kDefaultPoints;
    return points * characterSize;
}

void addText(const GameObject& o, const Camera* camera, Vector2 screen, const Scrolling& scrolling,
             size_t& sequence, std::vector<Placed>& out) {
    const std::string* content = nullptr;
    Color color;
    float points = 0;
    const Behaviour* element = nullptr;
    // At most one text is laid out per object: a shown TextMesh wins, and a Text is considered
    // only when there is none or it is hidden.
    if (auto* mesh = o.getComponent<TextMesh>(); mesh && shownOnScreen(*mesh)) {
        content = &mesh->text;
        color = mesh->color;
        points = textPoints(*mesh, mesh->characterSize);
        element = mesh;
    } else if (auto* text = o.getComponent<Text>(); text && shownOnScreen(*text)) {
        content = &text->text;
        color = text->color;
        points = textPoints(*text, 1);
        element = text;
    }
    if (!element || content->empty() || color.a <= 0 || points <= 0) return;
    const bool onCanvas = inCanvasSpace(o);
    Placed p;
    p.element.kind = UiElement::Kind::Text;
    p.element.element = element;
    p.element.color = color;
    p.element.onCanvas = onCanvas;
    // The box is one line tall: 44 points make one unit, 72 pixels on a canvas at 720 high, and
    // the default 16 points make about 26 pixels.
    if (!place(o, {wrapUnits(o, screen), points / kPointsPerUnit}, onCanvas, camera, screen,
               scrolling, p.element, p.depth))
        return;
    p.element.visible = p.element.rect;
    // The floor grows with the screen: 12 pixels at 720 high, 24 at 1440. It raises only the line
    // height; the rectangle keeps its computed size.
    p.element.lineHeight =
        std::max(p.element.rect.height, kMinLinePixels * screen.y / kReferenceHeight);
    p.element.wrapWidth = p.element.rect.width;
    // A world text sorts with the sprite it is written on (a panel's caption over the panel).
    const SpriteRenderer* under = o.getComponentInParent<SpriteRenderer>();
    p.sortingOrder = onCanvas ? canvasOrder(o) : under ? under->sortingOrder : 0;
    p.sequence = sequence++;
    out.push_back(p);
}

}  // namespace

Rect canvasToScreen(Vector2 centre, Vector2 size, Vector2 screen) {
    const float k = canvasScale(screen.y);
    const float w = size.x * k, h = size.y * k;
    return {screen.x * 0.5f + centre.x * k - w * 0.5f, screen.y * 0.5f + centre.y * k - h * 0.5f, w,
            h};
}

// The left and bottom edges belong to the rectangle and the right and top do not, so a point on
// the seam of two touching boxes falls in just one.
bool contains(const Rect& r, Vector2 point) {
    return point.x >= r.x && point.x < r.x + r.width && point.y >= r.y && point.y < r.y + r.height;
}

Vector2 screenSize(const Device& device) {
    // Width and height fall back separately.
    return {device.screenWidth > 0 ? device.screenWidth : kReferenceWidth,
            device.screenHeight > 0 ? device.screenHeight : kReferenceHeight};
}

const Camera* viewCamera(const Runtime& runtime) {
    if (const Camera* main = Camera::main(runtime)) return main;
    const Camera* best = nullptr;
    // On equal depth the camera found first is kept.
    for (const Camera* c : runtime.findObjectsOfType<Camera>())
        if (c->isActiveAndEnabled() && (!best || c->depth < best->depth)) best = c;
    return best;
}

std::vector<UiElement> layoutUi(const Runtime& runtime, Vector2 screen) {
    const Camera* camera = viewCamera(runtime);
    const Scrolling scrolling(runtime);
    std::vector<Placed> placed;
    size_t sequence = 0;
    std::unordered_map<const GameObject*, size_t> visited;
    runtime.forEachActiveObject([&](GameObject& o) {
        // Numbers objects from 0 in visit order; the right side is evaluated before the new key is
        // inserted.
        visited[&o] = visited.size();
        const size_t first = placed.size();
        addBoxes(o, camera, screen, scrolling, sequence, placed);
        addText(o, camera, screen, scrolling, sequence, placed);
        // Only the entries just added for this object get a path. Looking up visited[a] needs
        // parents to be visited before their children, since an unknown ancestor would be entered
        // as 0.
        for (size_t i = first; i < placed.size(); ++i) {
            if (!placed[i].element.onCanvas) continue;
            for (const GameObject* a = &o; a; a = a->parent())
                placed[i].path.emplace_back(-a->transform().localPosition().z, visited[a]);
            // Collected from leaf to root, then turned round so that comparison starts at the
            // root. With z negated, siblings at z 2 and z 0 compare as -2 < 0, which puts the one
            // at z 2 first, behind the other.
            std::reverse(placed[i].path.begin(), placed[i].path.end());
        }
        return true;
    });
    // Each key is consulted only when those before it are equal. World elements have empty paths,
    // so after depth they go straight to the sequence.
    std::stable_sort(placed.begin(), placed.end(), [](const Placed& a, const Placed& b) {
        if (a.element.onCanvas != b.element.onCanvas) return !a.element.onCanvas;
        if (a.sortingOrder != b.sortingOrder) return a.sortingOrder < b.sortingOrder;
        if (!a.element.onCanvas && a.depth != b.depth) return a.depth > b.depth;
        if (a.path != b.path) return a.path < b.path;  // an ancestor (a prefix) first
        return a.sequence < b.sequence;
    });
    std::vector<UiElement> out;
    out.reserve(placed.size());
    for (auto& p : placed)
        out.push_back(p.element);
    return out;
}

Button* buttonAt(const Runtime& runtime, Vector2 screen, Vector2 point) {
    const auto elements = layoutUi(runtime, screen);
    // The list is back to front, so walking it in reverse meets the topmost box first. Text is
    // passed over, letting a caption on a button leave the press to the box below it.
    for (auto it = elements.rbegin(); it != elements.rend(); ++it) {
        if (it->kind != UiElement::Kind::Box || !contains(it->rect, point)) continue;
        // A row scrolled out of its window keeps its rectangle, so without this test it would take
        // fingers outside the list.
        if (it->clipped && !contains(it->clip, point)) continue;
        // The search ends at the first box hit even when its button is null.
        return it->button;
    }
    return nullptr;
}

}  // namespace engine
