#pragma once
// Touches and clicks on the world. A touch (the mouse is touch 0) that begins over a UI button
// belongs to the button, which is pressed when the touch ends over it again; otherwise it
// belongs to the first collider, triggers included, that the main camera's ray through the
// touch point meets. That collider's object hears onMouseDown, then onMouseUp when the touch
// ends anywhere, and onMouseUpAsButton when it ends over the same collider. One touch is
// followed at a time: the first that begins while none is followed.
//
// The pass runs in the frame's input phase, right after the input state of the frame is set, so
// the hooks come before update.
//
// Which button a screen point reaches: the topmost UI box under it, when that box is a pressable
// button, by the rectangles the window draws (engine/ui/layout.h: canvases 10 units tall from the
// screen's centre, world sprites through the camera, greybox sizes by role). A front end with a
// layout of its own replaces this test with setButtonTest.
#include <functional>

#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/core/runtime.h"

namespace engine {

class Button;
class Collider;

/// What a touch beginning at a screen point reaches; at most one of the two is set.
struct PointerTarget {
    Button* button = nullptr;
    Collider* collider = nullptr;
};

class Pointer : public Service {
  public:
    /// The button that takes a press at a screen point (pixels, origin bottom left), or null.
    using ButtonTest = std::function<Button*(Vector2 screen)>;

    explicit Pointer(Runtime& runtime);

    /// What a touch beginning at `screen` (pixels, origin bottom left) reaches now.
    PointerTarget pick(Vector2 screen) const;
    /// The button under the followed touch, shown pressed until the touch ends; or null.
    Button* heldButton() const { return button_.get(); }
    /// Replaces the built-in button test; an empty function restores it.
    void setButtonTest(ButtonTest test);

    /// The input phase's pass over the frame's touches.
    void update();

  private:
    void begin(int finger, Vector2 screen);
    void end(Vector2 screen, bool released);

    Runtime& runtime_;
    ButtonTest buttonTest_;
    bool following_ = false;
    int finger_ = -1;
    Ref<Button> button_;
    Ref<Collider> collider_;
    Ref<GameObject> object_;  // the collider's object, which hears onMouseUp even if it goes
};

/// A tap as a script gives it: onMouseDown, onMouseUp and onMouseUpAsButton for every component
/// of `object`, enabled or not, as a touch that began and ended over its collider. Components
/// that go (or an object that goes) during a hook hear nothing more.
void tapObject(GameObject& object);

/// The built-in button test over the running scene, on the device's screen.
Button* buttonAt(Runtime& runtime, Vector2 screen);

/// Provides the Pointer service and runs it in the input phase (once).
Pointer& installPointer(Runtime& runtime);

}  // namespace engine
