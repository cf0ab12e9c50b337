#pragma once
// The developer overlay (F1, Dear ImGui): the running scene's object tree, the selected object's
// components with their fields from the describe tables (editable while the game runs: an edit
// is a change to the field, seen in the next frame and in a dump), the log, and frame times. It
// is a tool for the people who build levels; hidden, it draws nothing and takes no input.
#include <memory>

#include "engine/core/ref.h"
#include "engine/core/runtime.h"

union SDL_Event;
struct SDL_Window;

namespace engine::window {

class DevOverlay {
  public:
    DevOverlay(SDL_Window* window, void* glContext, bool es);
    ~DevOverlay();
    DevOverlay(const DevOverlay&) = delete;
    DevOverlay& operator=(const DevOverlay&) = delete;

    bool visible() const { return visible_; }
    void setVisible(bool on) { visible_ = on; }
    /// Sees each event first: F1 shows or hides the overlay; while shown, the mouse over it and
    /// typing into it are its own. True when the game must not get the event.
    bool handle(const SDL_Event& event);
    /// Draws the overlay over the frame when shown. `gameMs` is the last frame's game step and
    /// `drawMs` its drawing, in milliseconds of real time.
    void draw(Runtime& runtime, double gameMs, double drawMs);

  private:
    void objectTree(Runtime& runtime);
    void inspector();

    bool visible_ = false;
    Ref<GameObject> selected_;
};

}  // namespace engine::window
