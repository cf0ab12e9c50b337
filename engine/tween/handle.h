#pragma once
// A handle on one tween, as a request returns it: whether the tween still plays, how it ended,
// and a way for a sequence to wait for that end, so a chain of slides reads top-down:
//
//     engine::Routine trackGameObjects::gameOverPanel() {
//         if (co_await tween::moveY(*panel, 0, 1, tween::Local) == TweenEnd::Completed)
//             stopControlls();
//     }
//
// Handles are weak: they keep neither the tween nor its object alive. A handle on a tween that
// has ended, on an object that is gone or being destroyed, or from a refused request does not
// wait at all. A sequence stopped while it waits (its component destroyed or switched off) is
// never resumed.
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/object.h"
#include "engine/flow/scheduler.h"

namespace engine {

/// How a tween ended.
enum class TweenEnd : uint8_t {
    /// It landed on its target.
    Completed,
    /// A new request of the same kind on the same object took its place.
    Replaced,
    /// Stopped, its object destroyed (or marked for it), or never begun (a refused request).
    Killed,
};

namespace tweening {

/// What a tween shares with the handles on it; the tween service writes it.
struct Ticket {
    Ref<const GameObject> target;
    std::optional<TweenEnd> end;
    struct Waiter {
        Scheduler* scheduler = nullptr;
        Scheduler::Parked parked;
    };
    std::vector<Waiter> waiters;
};

}  // namespace tweening

class TweenHandle {
  public:
    /// A handle on no tween: it reads as killed.
    TweenHandle() = default;
    TweenHandle(std::shared_ptr<tweening::Ticket> ticket, bool started)
        : ticket_(std::move(ticket)), started_(started) {}

    /// This request began the tween. False when it was refused, or dropped as identical to the
    /// running tween, which the handle then follows.
    bool started() const { return started_; }
    /// The tween plays or waits in its delay.
    bool running() const { return !end(); }
    /// How the tween ended; empty while it runs. A tween whose object is gone or being destroyed
    /// reads as killed at once, before the tween service has noticed.
    std::optional<TweenEnd> end() const;

    // co_await in an engine::Routine: resumes in the tween phase of the frame in which the tween
    // ends (at once when it has already), with how it ended. Time scale 0 freezes the wait with
    // the tween.
    bool await_ready() const noexcept { return !running(); }
    bool await_suspend(Routine::Handle waiter) const;
    TweenEnd await_resume() const { return end().value_or(TweenEnd::Killed); }

  private:
    std::shared_ptr<tweening::Ticket> ticket_;
    bool started_ = false;
};

}  // namespace engine
