#pragma once
// Where UI elements are on the screen. Drawing and finger hit-testing (the pointer of
// engine/kits/pointer.h) both take their rectangles from here, so what a player sees is exactly
// what a finger lands on.
//
// Canvas space: every Image, Text, TextMesh and sprite under a Canvas or an Image is placed by its
// world position in canvas units, the origin at the screen's centre, y up, the screen 10 units
// tall whatever its resolution (the reference 1280 x 720 is 17.8 x 10), so a canvas scales with
// the window's height. Anything else with a sprite is in the world and is projected through the
// main camera.
//
// Elements without art get a size by their role, so greybox screens are usable: a button
// 1.8 x 0.8 units, an image that is not a button covers the screen (panels, fades, overlays), a
// sprite with children is a 12 x 7 panel, a clipped sprite a 3 x 0.4 bar, any other sprite 1 x 1.
// A sprite with a texture rectangle takes its own size. The object's scale applies; an element
// scaled to nothing or fully transparent is not on screen and takes no finger.
//
// A scroll list lays its content's children out top to bottom from its own position, each
// `elementHeight` units tall, moved by its scroll position, and clips them to its window of
// `viewportHeight` units (as wide as the screen).
#include <vector>

#include "engine/core/math.h"
#include "engine/core/runtime.h"

namespace engine {

class Behaviour;
class Button;
class Camera;
class GameObject;

/// The screen's height in canvas units.
inline constexpr float kCanvasUnitsTall = 10;
/// The resolution canvases are authored at, in pixels.
inline constexpr float kReferenceWidth = 1280;
inline constexpr float kReferenceHeight = 720;

/// Screen pixels per canvas unit on a screen `screenHeight` pixels tall.
inline float canvasScale(float screenHeight) {
    return screenHeight / kCanvasUnitsTall;
}
/// The device's screen in pixels (the reference size where it has none).
Vector2 screenSize(const Device& device);
/// A rectangle given by its centre and size in canvas units, in screen pixels (origin bottom
/// left, y up, as touches have them).
Rect canvasToScreen(Vector2 centre, Vector2 size, Vector2 screen);

struct UiElement {
    enum class Kind { Box, Text };
    Kind kind = Kind::Box;
    /// The Image, SpriteRenderer, Text or TextMesh.
    const Behaviour* element = nullptr;
    /// The whole element in screen pixels (for text: the line box it is centred in).
    Rect rect;
    /// The drawn part: the filled share of an image, the clip rectangle of a clipped sprite.
    Rect visible;
    Color color;
    /// The pressable button on the element's object, or null.
    Button* button = nullptr;
    /// Text only: the height of one line and the widest a line may be, in screen pixels.
    float lineHeight = 0;
    float wrapWidth = 0;
    /// Drawn in screen space over the 3-D scene (canvas) rather than projected from the world.
    bool onCanvas = false;
    /// Inside a scroll list: only the part within `clip` (screen pixels) shows or takes fingers.
    bool clipped = false;
    Rect clip;
};

/// The camera the screen shows: the main camera, else the enabled camera of lowest depth (a
/// scene whose camera is not tagged still shows its world).
const Camera* viewCamera(const Runtime& runtime);

/// Every UI element on a screen of `screen` pixels, back to front: world sprites first (by
/// sorting order, then the farthest first), then canvas elements by their canvas's sorting
/// order, their z (higher behind) and hierarchy order.
std::vector<UiElement> layoutUi(const Runtime& runtime, Vector2 screen);

/// The button a finger at `point` (screen pixels) lands on: the topmost box under it, when that
/// box is a pressable button. A panel over a button takes the finger itself.
Button* buttonAt(const Runtime& runtime, Vector2 screen, Vector2 point);

bool contains(const Rect& r, Vector2 point);

}  // namespace engine
