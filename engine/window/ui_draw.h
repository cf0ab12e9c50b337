#pragma once
// The UI pass as vertices: every element of engine/ui/layout.h in its rectangle, sprites without
// art as rounded rectangles in their colour with their name (sprites with an image file show it),
// text through the glyph atlas, and the frame's on-screen labels on top. Plain data, so it is
// checked without a display.
#include <memory>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/runtime.h"
#include "engine/media/texture.h"
#include "engine/window/font_atlas.h"

namespace engine::window {

struct UiVertex {
    float x, y;  // screen pixels, origin bottom left
    float u, v;  // atlas coordinates (text) or image coordinates (sprites with an image)
    float r, g, b, a;
    float localX, localY;  // pixels from the box's centre (rounded boxes)
    float halfWidth, halfHeight;
    float radius;
    float mode;  // 0 rounded box, 1 glyph, 2 image
};

struct UiDraw {
    std::vector<UiVertex> vertices;  // triangles
    /// Runs of vertices drawn with one clip (a scroll list's window) or none: one draw call each.
    struct Segment {
        size_t first = 0, count = 0;
        bool clipped = false;
        Rect clip;  // drawable pixels, origin bottom left
        /// The image the run's sprites show, or none.
        std::shared_ptr<Texture> image;
    };
    std::vector<Segment> segments;
};

/// Builds the UI of `runtime` for a drawable of `width` x `height` pixels. Layout runs on the
/// device's screen size; the drawable may differ (a window resized but not yet told), and the
/// layout is scaled to it. `font` may be null: then no text is drawn.
UiDraw buildUi(Runtime& runtime, float width, float height, const FontAtlas* font);

}  // namespace engine::window
