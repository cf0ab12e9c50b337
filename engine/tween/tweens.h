#pragma once
// The tweening facility: moves, scales and turns objects towards target values over time.
//
//     tweens.request({.target = pause, .kind = TweenKind::Move, .axis = TweenAxis::Y,
//                     .local = true, .to = {0, 0.72f, 0}, .duration = 1});
//
// Rules a caller can rely on:
// - One tween per object and kind. A new request of the same kind on the same object replaces
//   the current one, also while that one still waits in its delay.
// - A request identical to a tween that has begun (past its delay) is dropped, so a request
//   repeated every frame keeps a loop going instead of restarting it. One identical to a tween
//   still in its delay replaces it: the delay starts over, as a button pressed again would.
// - Only the named axes are written; the others are read back at each step, so code or another
//   tween may move them meanwhile.
// - The start value is read when the tween begins, after its delay; a speed turns into a
//   duration (distance over the named axes, or angle, divided by speed) at that moment.
// - Time is the game clock (scaled seconds): time scale 0 freezes tweens and their delays. The
//   frame in which a request is made does not count, so a 1 s tween requested at game time T
//   lands in the first frame whose game time reaches T + 1, as a wait of 1 s would resume. The
//   last step lands exactly on the target.
// - The completion call is sent as a message (every component of the receiver with that
//   operation runs it) once, in the tween phase of the frame the tween lands. Loops never end,
//   so they send none; nor does a stopped or replaced tween. Ping-pong plays forth and back along
//   the curve; restart jumps back to the start value.
// - A request returns a handle on its tween (handle.h); a dropped request returns one on the
//   running tween. Sequences waiting on a handle resume in the tween phase: right after the
//   completion call when the tween lands; after the walk when it was replaced or stopped since
//   the last phase, or its target has gone, so a request or a stop never runs another sequence
//   inside its caller.
// - Objects that are inactive keep their tweens stepping: a panel slid while hidden is where it
//   was sent when shown again, and completion calls that drive the game flow come on time.
// - A destroyed target drops its tween silently; one marked for destruction never completes.
// - Rotations are Euler angles in degrees, each named axis interpolated from the start angle to
//   the target exactly as given: 0 to 1080 spins three turns, 5 to -5 swings through 0, and 355
//   to 5 turns back 350 degrees rather than taking the short way. The start angle is the one
//   read (0..360), or where a replaced rotation tween had got to (540 half way to 1080).
// - Scale tweens act on the local scale whatever `local` says.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/runtime.h"
#include "engine/tween/easing.h"
#include "engine/tween/handle.h"
#include "engine/tween/request.h"

namespace engine {

/// The runtime's tweens, stepped in the frame's tween phase.
class Tweens : public Service {
  public:
    explicit Tweens(Runtime& runtime) : runtime_(runtime) {}
    ~Tweens() override;

    /// Starts a tween, replacing the object's tween of that kind. A request identical to the
    /// running tween gets a handle on that one (not started); one without a live target gets an
    /// empty handle.
    TweenHandle request(const TweenRequest& request);
    /// Stops every tween of an object where it stands, without completion calls.
    void stop(const GameObject& object);
    /// Stops the object's tween of one kind where it stands, without a completion call.
    void stop(const GameObject& object, TweenKind kind);
    /// Whether the object has a tween of this kind, playing or waiting in its delay.
    bool isRunning(const GameObject& object, TweenKind kind) const;
    /// Tweens playing or waiting.
    size_t count() const { return live_; }

    /// Brings every tween to the runtime's game time (scaled seconds). The tween phase hook
    /// calls this once a frame.
    void step();

  private:
    // Stepping data, packed for the per-frame walk. The target is held as a Ref holds it, but
    // unpacked: its address stays usable as the key of its slot after the object is gone.
    struct Tween {
        GameObject* object = nullptr;  // only valid while `life` has not expired
        std::weak_ptr<const Lifeline> life;
        EaseFunction ease = nullptr;
        Vector3 from{0, 0, 0};
        Vector3 to{0, 0, 0};
        double start = 0;    // game time at which it begins (request time plus delay)
        float duration = 0;  // derived from speed when it begins
        float rate = 0;      // 1 / duration, once begun
        TweenKind kind = TweenKind::Move;
        TweenAxis axis = TweenAxis::All;
        TweenLoop loop = TweenLoop::None;
        bool local = false;
        bool began = false;
        bool dead = false;

        GameObject* alive() const { return life.expired() ? nullptr : object; }
    };
    // What the walk rarely needs: the rest of the request, and the rotation bookkeeping.
    struct Detail {
        float duration = 0;  // as requested
        float speed = 0;
        float delay = 0;
        std::string onComplete;
        Ref<GameObject> onCompleteTarget;  // resolved: the target when none was given
        // The rotation this tween last wrote and the Euler angles it wrote it from. While nobody
        // else turns the object, the untouched angles come from here: a decomposition would
        // flip them (x past 90 degrees reads back as 180 - x with y and z turned half round).
        Quaternion written{0, 0, 0, 0};
        Vector3 writtenEuler{0, 0, 0};
        std::shared_ptr<tweening::Ticket> ticket;
    };
    struct Slots {
        std::array<int32_t, 3> at{-1, -1, -1};  // by TweenKind
    };

    EaseFunction resolveEase(const std::string& name);
    bool identical(size_t index, const TweenRequest& r, EaseFunction ease,
                   const Ref<GameObject>& receiver) const;
    void begin(size_t index, Transform& transform, double now);
    /// Where the tween stands at `progress` (0..1 before the curve).
    static Vector3 valueAt(const Tween& t, float progress);
    /// Writes a value on the tween's axes, in its space.
    void place(size_t index, Transform& transform, const Vector3& value);
    void placeAny(size_t index, Transform& transform, const Vector3& value);
    void turn(size_t index, Transform& transform, const Vector3& value);
    void finish(size_t index);
    /// Marks a tween dead with how it ended; it leaves the arrays in compact().
    void retire(size_t index, TweenEnd end);
    /// Retires a tween and frees its object's slot.
    void release(size_t index, TweenEnd end);
    /// Resumes the sequences waiting on tweens that ended outside the walk.
    void wakeEnded();
    static void wake(tweening::Ticket& ticket);
    void compact();
    /// Index of the object's live tween of a kind, or -1.
    int32_t find(const GameObject& object, TweenKind kind) const;

    Runtime& runtime_;
    std::vector<Tween> tweens_;
    std::vector<Detail> details_;  // parallel to tweens_
    std::vector<uint32_t> dead_;
    std::unordered_map<const GameObject*, Slots> slots_;
    std::vector<std::string> unknownEases_;
    std::vector<std::shared_ptr<tweening::Ticket>> ended_;  // with waiters, not yet woken
    size_t live_ = 0;
};

/// Adds the tween service and its frame hook to a runtime (once; later calls return it).
Tweens& installTweens(Runtime& runtime);

}  // namespace engine
