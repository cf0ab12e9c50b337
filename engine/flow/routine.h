#pragma once
// Timed sequences as C++20 coroutines. A sequence reads top-down like the behaviour it plays:
//
//     engine::Routine trackGameObjects::fade() {
//         co_await engine::seconds(0.07f);
//         ...
//     }
//     startRoutine(fade());
//
// Waits take their time from the runtime's clock; a sequence can also wait for a tween to end
// (co_await the handle a request returns, engine/tween/handle.h). A sequence must hold Refs,
// never plain references, to objects that may be destroyed while it waits.
#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <utility>

namespace engine {

class Scheduler;

/// Identifies a sequence or delayed call in the scheduler; stale ids are harmless.
struct TaskId {
    uint32_t slot = UINT32_MAX;
    uint32_t generation = 0;
    bool valid() const { return slot != UINT32_MAX; }
    friend bool operator==(const TaskId&, const TaskId&) = default;
};
using RoutineHandle = TaskId;

class [[nodiscard]] Routine {
  public:
    struct promise_type {
        Scheduler* scheduler = nullptr;
        TaskId task;
        std::coroutine_handle<> continuation;

        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        struct FinalAwaiter {
            bool await_ready() noexcept { return false; }
            std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept {
                auto next = h.promise().continuation;
                return next ? next : std::noop_coroutine();
            }
            void await_resume() noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        // Game code raises nothing; an escaping exception is a programming fault.
        void unhandled_exception() { std::terminate(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            reset();
            handle_ = std::exchange(o.handle_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { reset(); }

    explicit operator bool() const { return static_cast<bool>(handle_); }
    bool done() const { return !handle_ || handle_.done(); }
    /// Hands the coroutine frame to a new owner (the scheduler).
    Handle release() { return std::exchange(handle_, {}); }

    /// Awaiting a sequence runs it within the awaiting one and resumes when it ends.
    struct Awaiter {
        Handle child;
        bool await_ready() const noexcept { return !child || child.done(); }
        std::coroutine_handle<> await_suspend(Handle parent) noexcept {
            child.promise().scheduler = parent.promise().scheduler;
            child.promise().task = parent.promise().task;
            child.promise().continuation = parent;
            return child;
        }
        void await_resume() const noexcept {}
    };
    Awaiter operator co_await() & { return {handle_}; }
    Awaiter operator co_await() && { return {handle_}; }

  private:
    void reset() {
        if (handle_) handle_.destroy();
        handle_ = {};
    }
    Handle handle_;
};

enum class WaitKind { ScaledTime, RealTime, NextFrame, PhysicsStep, Condition };

/// The awaitables. Each registers the waiting sequence with its scheduler.
struct Wait {
    WaitKind kind;
    double seconds = 0;
    std::function<bool()> condition;

    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h);
    void await_resume() const noexcept {}
};

/// Waits the given seconds of scaled game time (frozen while the time scale is 0).
inline Wait seconds(double s) {
    return {WaitKind::ScaledTime, s, {}};
}
/// Waits the given seconds of real time, whatever the time scale.
inline Wait realSeconds(double s) {
    return {WaitKind::RealTime, s, {}};
}
/// Resumes in the next frame.
inline Wait nextFrame() {
    return {WaitKind::NextFrame, 0, {}};
}
/// Resumes after the next physics step.
inline Wait nextPhysicsStep() {
    return {WaitKind::PhysicsStep, 0, {}};
}
/// Resumes in the first later frame in which the condition holds.
///
/// g++ 12 destroys the captures of a lambda written inside a co_await expression twice, so a
/// lambda there may capture only what has no destructor (this, plain pointers, numbers). A
/// condition that owns something (a shared_ptr) is named first:
///     auto answered = [request] { return request->done(); };
///     co_await engine::until(answered);
inline Wait until(std::function<bool()> condition) {
    return {WaitKind::Condition, 0, std::move(condition)};
}

}  // namespace engine
