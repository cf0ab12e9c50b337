/*
 * Turns queued key, touch and mouse events into the state that game code reads for one frame. The
 * press, touch and mouse calls only append to a queue; apply(), run in the runtime's input phase,
 * clears the previous frame's edges and then plays the queue in order. An event that would hide an
 * earlier one of the same key or finger stays queued for the next frame, so a quick tap still
 * shows both its down and its up.
 */
#include "engine/input/input.h"

#include <algorithm>
#include <memory>
#include <utility>

namespace engine {

namespace {

bool isEnded(const Touch& t) {
    return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
}

}  // namespace

Touch Input::touch(int i) const {
    // An index out of range gives a default Touch rather than failing.
    if (i < 0 || i >= touchCount()) return {};
    return touches_[static_cast<size_t>(i)];
}

bool Input::getMouseButton(int button) const {
    return getKey(mouseButtonKey(button));
}
bool Input::getMouseButtonDown(int button) const {
    return getKeyDown(mouseButtonKey(button));
}
bool Input::getMouseButtonUp(int button) const {
    return getKeyUp(mouseButtonKey(button));
}

void Input::queueKey(Kind kind, std::string_view key) {
    // Checked on entry, so apply() sees only known key names.
    if (!isKeyName(key)) {
        log_.write("Unknown key \"" + std::string(key) + "\" ignored");
        return;
    }
    queued_.push_back({kind, std::string(key)});
}

void Input::press(std::string_view key) {
    queueKey(Kind::Press, key);
}
void Input::release(std::string_view key) {
    queueKey(Kind::Release, key);
}
void Input::tap(std::string_view key) {
    // Both are queued together, but the release waits one apply(), so the key is held for one
    // frame.
    press(key);
    release(key);
}

void Input::beginTouch(int fingerId, Vector2 position) {
    queued_.push_back({Kind::Begin, {}, fingerId, position});
}
void Input::moveTouch(int fingerId, Vector2 position) {
    queued_.push_back({Kind::Move, {}, fingerId, position});
}
void Input::endTouch(int fingerId) {
    queued_.push_back({Kind::End, {}, fingerId});
}
void Input::cancelTouch(int fingerId) {
    queued_.push_back({Kind::Cancel, {}, fingerId});
}
void Input::moveMouse(Vector2 position) {
    queued_.push_back({Kind::Pointer, {}, 0, position});
}

// The pointer is good only until touches_ next grows or shrinks.
Touch* Input::findTouch(int fingerId) {
    auto it = std::find_if(touches_.begin(), touches_.end(),
                           [&](const Touch& t) { return t.fingerId == fingerId; });
    return it == touches_.end() ? nullptr : &*it;
}

void Input::apply() {
    // Ended touches stay listed for one frame. They must go before the loop below, which would
    // turn them back into Stationary ones.
    std::erase_if(touches_, isEnded);
    for (Touch& t : touches_) {
        t.phase = TouchPhase::Stationary;
        t.deltaPosition = {0, 0};
    }
    // These two sets last one frame, while held_ carries over.
    down_.clear();
    up_.clear();

    // Once one event of a key or finger waits, the later ones wait behind it, keeping their order.
    std::vector<Event> waiting;
    std::set<std::string, std::less<>> waitingKeys;
    std::set<int> waitingFingers;
    // Press, release, press of one key takes three frames: the first press applies and the others
    // wait, then the release applies and the last press waits again.
    for (Event& e : std::exchange(queued_, {})) {
        if (e.kind == Kind::Pointer) {
            // Mouse moves never wait; the last one in the queue wins.
            mouse_ = e.position;
        } else if (e.kind == Kind::Press || e.kind == Kind::Release) {
            if (waitingKeys.contains(e.key) || !applyKey(e)) {
                // The key is copied here before the event is moved away on the next line.
                waitingKeys.insert(e.key);
                waiting.push_back(std::move(e));
            }
        } else if (waitingFingers.contains(e.finger) || !applyTouch(e)) {
            waitingFingers.insert(e.finger);
            waiting.push_back(std::move(e));
        }
    }
    queued_ = std::move(waiting);
}

// False means "keep for the next frame". True means the event is used up, even if it changed
// nothing, such as a press of a held key or a release of one that is up.
bool Input::applyKey(const Event& e) {
    if (e.kind == Kind::Press) {
        if (held_.contains(e.key)) return true;
        if (up_.contains(e.key)) return false;
        held_.insert(e.key);
        down_.insert(e.key);
        return true;
    }
    if (!held_.contains(e.key)) return true;
    if (down_.contains(e.key)) return false;
    held_.erase(e.key);
    up_.insert(e.key);
    return true;
}

bool Input::applyTouch(const Event& e) {
    Touch* t = findTouch(e.finger);
    switch (e.kind) {
        case Kind::Begin:
            if (!t) {
                touches_.push_back({e.finger, e.position, {0, 0}, TouchPhase::Began});
                return true;
            }
            // True for a finger still down, which drops the repeated begin.
            return !isEnded(*t);  // a finger lifted this frame comes down again next frame
        case Kind::Move:
            if (!t || isEnded(*t)) return true;
            // The first frame of a touch keeps its starting position; movement shows from the next
            // one.
            if (t->phase == TouchPhase::Began) return false;
            // A move to the same spot leaves the touch Stationary.
            if (e.position == t->position) return true;
            // Several moves in one frame add up to one Moved with the whole distance.
            t->deltaPosition += e.position - t->position;
            t->position = e.position;
            t->phase = TouchPhase::Moved;
            return true;
        default:  // End, Cancel
            if (!t || isEnded(*t)) return true;
            if (t->phase == TouchPhase::Began) return false;
            // The distance moved this frame is kept: a move from x 10 to 18 followed by an end
            // gives an Ended touch with a delta of 8.
            t->phase = e.kind == Kind::End ? TouchPhase::Ended : TouchPhase::Canceled;
            return true;
    }
}

Input& installInput(Runtime& runtime) {
    Input& input = runtime.provide<Input>(std::make_unique<Input>(runtime.log()));
    runtime.onPhase(Phase::Input, [&runtime] {
        // The service is looked up each frame instead of captured, so the phase does nothing when
        // there is none.
        if (Input* in = runtime.service<Input>()) in->apply();
    });
    return input;
}

const char* toString(TouchPhase phase) {
    switch (phase) {
        case TouchPhase::Began:
            return "Began";
        case TouchPhase::Moved:
            return "Moved";
        case TouchPhase::Stationary:
            return "Stationary";
        case TouchPhase::Ended:
            return "Ended";
        case TouchPhase::Canceled:
            return "Canceled";
    }
    // Reached only by a value outside the enumerators.
    return "?";
}

}  // namespace engine
