#pragma once
// Where the last frame's time went, step by step in the order Runtime::frame runs them, so the
// developer overlay can show which step is slow. Measuring is a clock read per step: it changes
// nothing the game sees, but ten reads cost as much as a thousand update calls, so the runtime
// times one frame in four (the first among them), which the overlay cannot tell apart.
#include <array>
#include <chrono>

namespace engine {

struct FrameTimes {
    static constexpr int kSteps = 10;
    /// The steps' names, in running order.
    static constexpr std::array<const char*, kSteps> kNames = {
        "scene loads", "start",  "physics",     "input", "update",
        "sequences",   "tweens", "late update", "GUI",   "end of frame"};
    /// Seconds each step took in the last frame.
    std::array<double, kSteps> seconds{};

    double total() const {
        double sum = 0;
        for (double s : seconds)
            sum += s;
        return sum;
    }
};

/// Times the steps of one frame: lap() closes the running step and starts the next. One that is
/// not `on` reads no clock and leaves the times as they were.
class FrameStopwatch {
  public:
    FrameStopwatch(FrameTimes& times, bool on)
        : times_(times),
          on_(on),
          last_(on ? std::chrono::steady_clock::now() : std::chrono::steady_clock::time_point{}) {}
    void lap() {
        if (!on_) return;
        const auto now = std::chrono::steady_clock::now();
        if (step_ < FrameTimes::kSteps)
            times_.seconds[static_cast<size_t>(step_++)] =
                std::chrono::duration<double>(now - last_).count();
        last_ = now;
    }

  private:
    FrameTimes& times_;
    bool on_;
    std::chrono::steady_clock::time_point last_;
    int step_ = 0;
};

}  // namespace engine
