#pragma once
// Keys, touches and the mouse as the game reads them during a frame.
//
// Everything that feeds input (the window front end, scenario scripts, tests) injects events;
// they are queued and applied together in the frame's input phase, so every component of a frame
// sees the same state however the events arrived. "Down" and "up" last exactly one frame, and a
// key or finger changes at most once per frame: a press and release that arrive together read
// down in one frame and up in the next, so a quick tap is never lost.
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/runtime.h"
#include "engine/input/key_names.h"

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

/// One finger on the screen. Positions are screen pixels, origin bottom left, y up.
struct Touch {
    int fingerId = -1;
    Vector2 position{0, 0};
    /// Pixels moved since the previous frame.
    Vector2 deltaPosition{0, 0};
    TouchPhase phase = TouchPhase::Began;
};

class Input : public Service {
  public:
    /// `log` receives one line for each injected key name that does not exist.
    explicit Input(Log& log) : log_(log) {}

    // Reading. Key names are those of key_names.h; an unknown name reads false.

    /// Held down now.
    bool getKey(std::string_view key) const { return held_.contains(key); }
    /// Went down this frame.
    bool getKeyDown(std::string_view key) const { return down_.contains(key); }
    /// Went up this frame.
    bool getKeyUp(std::string_view key) const { return up_.contains(key); }
    /// Any key or mouse button held.
    bool anyKey() const { return !held_.empty(); }
    /// Any key or mouse button went down this frame.
    bool anyKeyDown() const { return !down_.empty(); }

    /// Fingers on the screen this frame, including those that ended or were cancelled in it.
    int touchCount() const { return static_cast<int>(touches_.size()); }
    /// Touch `i` in the order the fingers went down; a default Touch (fingerId -1) out of range.
    Touch touch(int i) const;
    const std::vector<Touch>& touches() const { return touches_; }

    /// Pointer position in screen pixels, origin bottom left.
    Vector2 mousePosition() const { return mouse_; }
    /// Mouse button `button` (0 primary, 1 secondary, 2 middle) held; also key "Mouse<button>".
    bool getMouseButton(int button) const;
    bool getMouseButtonDown(int button) const;
    bool getMouseButtonUp(int button) const;

    // Injection: takes effect at the next input phase.

    void press(std::string_view key);
    void release(std::string_view key);
    /// Down in the next frame, up in the one after.
    void tap(std::string_view key);
    void beginTouch(int fingerId, Vector2 position);
    void moveTouch(int fingerId, Vector2 position);
    void endTouch(int fingerId);
    /// The system took the finger away (a call came in): reads Canceled rather than Ended.
    void cancelTouch(int fingerId);
    void mouseDown(int button) { press(mouseButtonKey(button)); }
    void mouseUp(int button) { release(mouseButtonKey(button)); }
    void moveMouse(Vector2 position);

    /// The input phase: applies the queued events to this frame's state.
    void apply();

  private:
    enum class Kind { Press, Release, Begin, Move, End, Cancel, Pointer };
    struct Event {
        Kind kind;
        std::string key;
        int finger = 0;
        Vector2 position{0, 0};
    };

    void queueKey(Kind kind, std::string_view key);
    /// False when the event has to wait for the next frame (its key already changed in this one).
    bool applyKey(const Event& e);
    /// False when the event has to wait for the next frame (its finger already began or ended).
    bool applyTouch(const Event& e);
    Touch* findTouch(int fingerId);

    Log& log_;
    std::vector<Event> queued_;
    std::set<std::string, std::less<>> held_, down_, up_;
    std::vector<Touch> touches_;
    Vector2 mouse_{0, 0};
};

/// Provides the Input service and applies its events in the runtime's input phase.
Input& installInput(Runtime& runtime);

const char* toString(TouchPhase phase);

}  // namespace engine
