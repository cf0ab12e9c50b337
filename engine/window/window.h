#pragma once
// The game's window: SDL2 owns it, its events and its GL context. The context is OpenGL ES 3.0,
// the phone's API; where the driver has no ES, a desktop GL 3.3 core context stands in and the
// shaders change only their version line. Events reach the game through engine/input exactly as
// injected ones do: the mouse is touch 0, real fingers are touches, keys go by their engine names.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/result.h"

struct SDL_Window;
union SDL_Event;
typedef void* SDL_GLContext;
typedef int64_t SDL_FingerID;

namespace engine {
class Input;
}

namespace engine::window {

/// One thing the player did, as the game's input takes it.
struct InputEvent {
    enum class Kind { KeyDown, KeyUp, TouchBegin, TouchMove, TouchEnd, Pointer };
    Kind kind = Kind::Pointer;
    /// Keys: the engine's key name ("W", "Mouse0").
    std::string key;
    int finger = 0;
    /// Touches and the pointer: screen pixels from the bottom left.
    Vector2 position{0, 0};
};

/// Hands one event to the game's input.
void deliver(const InputEvent& event, Input& input);

struct WindowOptions {
    /// Drawable size in pixels; landscape by default.
    int width = 1280;
    int height = 720;
    std::string title = "Firebell";
};

class Window {
  public:
    /// Opens the window and its context; fails with a message when there is no display or no
    /// usable GL.
    static Result<std::unique_ptr<Window>> open(const WindowOptions& options);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    /// Reads the events that arrived, adding the player's input to `events`; false once the
    /// player closed the window.
    bool pumpEvents(std::vector<InputEvent>& events);
    /// The drawable's size in pixels, as of the last events.
    int width() const { return width_; }
    int height() const { return height_; }
    /// The context speaks OpenGL ES (otherwise desktop GL 3.3 core).
    bool es() const { return es_; }
    /// The context's version and renderer, for the log.
    const std::string& description() const { return description_; }

    /// Sees every event before the game does; an event it returns true for goes no further (the
    /// developer overlay's own clicks and typing).
    void setEventFilter(std::function<bool(const SDL_Event&)> filter) {
        filter_ = std::move(filter);
    }
    SDL_Window* sdlWindow() const { return window_; }
    SDL_GLContext glContext() const { return context_; }

    /// Asks for a drawable of `width` x `height` pixels; the new size holds from the next events
    /// (a window manager may give another).
    void resize(int width, int height);
    /// Keeps the screen from dimming while the game asks it to (its sleep time-out "never").
    void keepAwake(bool awake);
    /// Shows the frame drawn.
    void present();
    /// The frame drawn (before present), RGBA rows from the top.
    std::vector<uint8_t> readPixels() const;

  private:
    Window() = default;
    void refreshSize();
    int fingerSlot(SDL_FingerID finger, bool begin);

    SDL_Window* window_ = nullptr;
    SDL_GLContext context_ = nullptr;
    bool es_ = true;
    int width_ = 0, height_ = 0;
    std::string description_;
    bool mouseDown_ = false;
    bool awake_ = false;
    std::function<bool(const SDL_Event&)> filter_;
    std::map<SDL_FingerID, int> fingers_;
};

/// Where a phone keeps the game's saved progress: SDL's preference folder on Android; none on the
/// desktop, where the headless run's data folder serves both.
std::optional<std::filesystem::path> platformDataFolder();

/// Writes RGBA rows from the top as a PNG file; fails with a message naming the file.
Result<bool> writePng(const std::filesystem::path& file, int width, int height,
                      const std::vector<uint8_t>& rgba);

}  // namespace engine::window
