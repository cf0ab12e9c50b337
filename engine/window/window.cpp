/*
 * Opens the SDL window with its GL context and turns SDL's events into the engine's own input
 * events. Opening tries each context kind in turn and keeps the first that works. Pumping only
 * collects events into the caller's list; a separate step replays them into the game's input, so
 * the two can happen at different times. Positions leave here as drawable pixels from the bottom
 * left, scaled by a cached drawable size that is read again on opening and on size changes. The
 * rest reads frames back, saves them as PNG and finds the data folder.
 */
#include "engine/window/window.h"

#include <cstdio>
#include <cstdlib>

#include <SDL.h>

#include "engine/input/input.h"
#include "engine/window/gl.h"
#include "engine/window/keys.h"

#if FIREBELL_WINDOW_X11
#include <X11/Xlib.h>
#endif

#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STBIW_WINDOWS_UTF8
#include <stb/stb_image_write.h>

namespace engine::window {

namespace {

struct ContextKind {
    int profile, major, minor;
    bool es;
};
#if FIREBELL_WINDOW_X11
// Xlib ends the process itself when the display goes away; end it our way instead: one line and
// exit code 2. Saved progress is already on disk, as it is written when it changes.
int onDisplayLost(Display*) {
    std::fputs("firebell play: the display went away; the game ends\n", stderr);
    std::fflush(stderr);
    // _Exit runs no destructors or exit handlers, which would talk to the dead connection, and it
    // need not flush streams, hence the flush above. Returning is no way out: Xlib then exits by
    // itself.
    std::_Exit(2);
}
#endif

// In order of preference: the desktop core profile is tried only when no ES 3.0 context can be
// made.
constexpr ContextKind kContexts[] = {{SDL_GL_CONTEXT_PROFILE_ES, 3, 0, true},
                                     {SDL_GL_CONTEXT_PROFILE_CORE, 3, 3, false}};

}  // namespace

Result<std::unique_ptr<Window>> Window::open(const WindowOptions& options) {
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0)
        return Failure{std::string("no display: ") + SDL_GetError()};
    // Without a display SDL falls back to drawing off screen; a player would see nothing, so
    // that only counts when asked for by name (SDL_VIDEODRIVER=offscreen renders for tools).
    const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    const char* asked = SDL_getenv("SDL_VIDEODRIVER");
    // The whole string must match: with "offscreen" asked for, the offscreen driver is accepted,
    // but with the list "x11,offscreen" or nothing set it is refused.
    if ((driver == "offscreen" || driver == "dummy") && !(asked && driver == asked)) {
        // No Window exists yet whose destructor would shut SDL down, so this undoes the init by
        // hand.
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        return Failure{"no display to open a window on (DISPLAY is not set)"};
    }
    // Fingers are read as touches; SDL must not also turn them into mouse clicks, nor the mouse
    // into fingers.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_ORIENTATIONS, "LandscapeLeft LandscapeRight");
#if FIREBELL_WINDOW_X11
    if (driver == "x11") XSetIOErrorHandler(&onDisplayLost);
#endif
    // From here on a failed return destroys this object, and its destructor shuts SDL down.
    std::unique_ptr<Window> w(new Window());
    std::string why;
    for (const ContextKind& kind : kContexts) {
        // The attributes must be set before the window is created, since SDL picks the window's
        // pixel format from them. That is why each kind gets a new window, not just a new context.
        SDL_GL_ResetAttributes();
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, kind.profile);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, kind.major);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, kind.minor);
        SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
        SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
        SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
        SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
        SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
        w->window_ = SDL_CreateWindow(
            options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options.width,
            options.height, SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
        if (!w->window_) {
            why = SDL_GetError();
            continue;
        }
        w->context_ = SDL_GL_CreateContext(w->window_);
        if (w->context_) {
            w->es_ = kind.es;
            break;
        }
        why = SDL_GetError();
        SDL_DestroyWindow(w->window_);
        // Cleared so that the destructor does not destroy the same window again if no later kind
        // succeeds.
        w->window_ = nullptr;
    }
    // The message carries the error of the last attempt only.
    if (!w->context_) return Failure{"no OpenGL ES 3.0 or GL 3.3 context: " + why};
    SDL_GL_MakeCurrent(w->window_, w->context_);
    // Frames are paced by the game loop; a vsync wait would slow scripted runs to the display.
    SDL_GL_SetSwapInterval(0);
    const auto* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    const auto* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    w->description_ = std::string(version ? version : "?") + " on " + (renderer ? renderer : "?");
    w->refreshSize();
    return w;
}

// Replays one collected event into the game's input. Call it in the order the events were
// collected, so that a touch begins before it moves. A touch's end passes on no position, and a
// pointer event moves the mouse without touching.
void deliver(const InputEvent& event, Input& input) {
    switch (event.kind) {
        case InputEvent::Kind::KeyDown:
            input.press(event.key);
            break;
        case InputEvent::Kind::KeyUp:
            input.release(event.key);
            break;
        case InputEvent::Kind::TouchBegin:
            input.beginTouch(event.finger, event.position);
            break;
        case InputEvent::Kind::TouchMove:
            input.moveTouch(event.finger, event.position);
            break;
        case InputEvent::Kind::TouchEnd:
            input.endTouch(event.finger);
            break;
        case InputEvent::Kind::Pointer:
            input.moveMouse(event.position);
            break;
    }
}

// Also runs for a window that failed to open, so either handle may be null. The context goes
// before the window it was made for, and SDL itself last.
Window::~Window() {
    if (context_) SDL_GL_DeleteContext(context_);
    if (window_) SDL_DestroyWindow(window_);
    // The program has one window; SDL's helpers (its bus connection) go with it.
    SDL_Quit();
}

// The drawable can have more pixels than the window has points on a high-density display, so its
// size is asked for separately.
void Window::refreshSize() {
    SDL_GL_GetDrawableSize(window_, &width_, &height_);
}

void Window::resize(int width, int height) {
    SDL_SetWindowSize(window_, width, height);
    // Read at once, so the new size does not wait for the size event of the next pump.
    refreshSize();
}

// Maps SDL's finger id to a small touch number that stays the same until the finger lifts. An
// unknown finger gets a number only when `begin` is set, otherwise -1. With 0 and 1 down, lifting
// 0 frees it, and the next finger gets 0 while the other stays 1.
int Window::fingerSlot(SDL_FingerID finger, bool begin) {
    if (auto it = fingers_.find(finger); it != fingers_.end()) return it->second;
    if (!begin) return -1;
    // The lowest free number, so a single finger on a phone is touch 0 like the mouse.
    int slot = 0;
    for (bool taken = true; taken; ++slot) {
        taken = false;
        for (const auto& [id, s] : fingers_)
            taken = taken || s == slot;
        // Leaves before the loop's ++slot, which would otherwise step past the free number.
        if (!taken) break;
    }
    fingers_[finger] = slot;
    return slot;
}

// Appends the waiting events to `events` in order of arrival and returns false once a quit or
// close was among them. The queue is still drained to its end in that case.
bool Window::pumpEvents(std::vector<InputEvent>& events) {
    bool open = true;
    SDL_Event e;
    int windowW = 0, windowH = 0;
    SDL_GetWindowSize(window_, &windowW, &windowH);
    // Mouse coordinates are window points; the game's are drawable pixels from the bottom left.
    const float sx = windowW > 0 ? static_cast<float>(width_) / static_cast<float>(windowW) : 1;
    const float sy = windowH > 0 ? static_cast<float>(height_) / static_cast<float>(windowH) : 1;
    // For an 800 x 600 window with a 1600 x 1200 drawable both scales are 2, so the mouse at (100,
    // 50) becomes (200, 1100).
    auto pixel = [&](int x, int y) {
        return Vector2(static_cast<float>(x) * sx,
                       static_cast<float>(height_) - static_cast<float>(y) * sy);
    };
    using Kind = InputEvent::Kind;
    auto key = [&](Kind kind, std::string name) {
        events.push_back({kind, std::move(name), 0, {}});
    };
    auto touch = [&](Kind kind, int finger, Vector2 at) {
        events.push_back({kind, {}, finger, at});
    };
    while (SDL_PollEvent(&e)) {
        // The filter sees every event first; one it returns true for goes no further, not even a
        // quit.
        if (filter_ && filter_(e)) continue;
        switch (e.type) {
            case SDL_QUIT:
                open = false;
                break;
            case SDL_WINDOWEVENT:
                if (e.window.event == SDL_WINDOWEVENT_CLOSE) open = false;
                if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) refreshSize();
                break;
            case SDL_MOUSEMOTION:
                if (e.motion.which == SDL_TOUCH_MOUSEID) break;
                touch(Kind::Pointer, 0, pixel(e.motion.x, e.motion.y));
                // A held left button acts as touch 0, so dragging the mouse also moves that touch.
                if (mouseDown_) touch(Kind::TouchMove, 0, pixel(e.motion.x, e.motion.y));
                break;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP: {
                if (e.button.which == SDL_TOUCH_MOUSEID) break;
                const bool down = e.type == SDL_MOUSEBUTTONDOWN;
                const int button = e.button.button == SDL_BUTTON_LEFT     ? 0
                                   : e.button.button == SDL_BUTTON_RIGHT  ? 1
                                   : e.button.button == SDL_BUTTON_MIDDLE ? 2
                                                                          : -1;
                if (button < 0) break;
                const Vector2 at = pixel(e.button.x, e.button.y);
                // The pointer moves first, so that the press or release that follows finds it in
                // the right place.
                touch(Kind::Pointer, 0, at);
                key(down ? Kind::KeyDown : Kind::KeyUp, mouseButtonKey(button));
                // Only a real change of the left button counts, which keeps each touch begin
                // paired with one end.
                if (button == 0 && down != mouseDown_) {
                    mouseDown_ = down;
                    touch(down ? Kind::TouchBegin : Kind::TouchEnd, 0, at);
                }
                break;
            }
            case SDL_FINGERDOWN:
            case SDL_FINGERMOTION:
            case SDL_FINGERUP: {
                // Only a finger going down may claim a number; a motion or lift whose start was
                // not seen here is dropped.
                const int slot = fingerSlot(e.tfinger.fingerId, e.type == SDL_FINGERDOWN);
                if (slot < 0) break;
                // SDL gives finger positions as fractions of the window from the top left, so they
                // scale by the drawable directly: y 0.25 on a height of 1200 is 900.
                const Vector2 at(e.tfinger.x * static_cast<float>(width_),
                                 (1 - e.tfinger.y) * static_cast<float>(height_));
                if (e.type == SDL_FINGERDOWN) touch(Kind::TouchBegin, slot, at);
                if (e.type == SDL_FINGERMOTION) touch(Kind::TouchMove, slot, at);
                if (e.type == SDL_FINGERUP) {
                    touch(Kind::TouchEnd, slot, at);
                    // Frees the number for the next finger.
                    fingers_.erase(e.tfinger.fingerId);
                }
                break;
            }
            case SDL_KEYDOWN:
            case SDL_KEYUP: {
                // The system's auto-repeat is dropped, so a held key is one press.
                if (e.key.repeat) break;
                std::string name = keyName(e.key.keysym.sym);
                if (name.empty()) break;
                key(e.type == SDL_KEYDOWN ? Kind::KeyDown : Kind::KeyUp, std::move(name));
                break;
            }
            default:
                break;
        }
    }
    return open;
}

void Window::keepAwake(bool awake) {
    if (awake == awake_) return;
    awake_ = awake;
    awake ? SDL_DisableScreenSaver() : SDL_EnableScreenSaver();
}

void Window::present() {
    SDL_GL_SwapWindow(window_);
}

// Returns the frame as tightly packed RGBA, top row first. Call it before present(): after a swap
// the back buffer's content is undefined.
std::vector<uint8_t> Window::readPixels() const {
    const size_t row = static_cast<size_t>(width_) * 4;
    std::vector<uint8_t> bottomUp(row * static_cast<size_t>(height_));
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
    // GL's rows run from the bottom; pictures' from the top.
    std::vector<uint8_t> rgba(bottomUp.size());
    // With a height of 3, picture row 0 comes from GL row 2, and row 2 from GL row 0.
    for (int y = 0; y < height_; ++y)
        std::copy_n(bottomUp.data() + static_cast<size_t>(height_ - 1 - y) * row, row,
                    rgba.data() + static_cast<size_t>(y) * row);
    return rgba;
}

// The app's own writable folder on Android; nothing on other platforms or when SDL cannot provide
// one. SDL allocates the path, so it is copied and then released with SDL_free.
std::optional<std::filesystem::path> platformDataFolder() {
#ifdef __ANDROID__
    if (char* path = SDL_GetPrefPath("Firebell", "firebell")) {
        std::filesystem::path folder(path);
        SDL_free(path);
        return folder;
    }
#endif
    return std::nullopt;
}

Result<bool> writePng(const std::filesystem::path& file, int width, int height,
                      const std::vector<uint8_t>& rgba) {
    // Too few bytes would make the encoder read past the end: 2 x 2 pixels need 16. Extra bytes
    // are ignored.
    if (width <= 0 || height <= 0 || rgba.size() < static_cast<size_t>(width) * height * 4)
        return Failure{file.string() + ": nothing to write"};
    if (!stbi_write_png(file.string().c_str(), width, height, 4, rgba.data(), width * 4))
        return Failure{file.string() + ": cannot write the screenshot"};
    return true;
}

}  // namespace engine::window
