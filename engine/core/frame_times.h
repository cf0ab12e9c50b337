#pragma once
// Where the last frame's time went, step by step in the order Runtime::frame runs them, so the
// developer overlay can show which step is slow. Measuring is a clock read per step: it changes
// nothing the game sees.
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

/// Times the steps of one frame: lap() closes the running step and starts the next.
class FrameStopwatch {
  public:
    explicit FrameStopwatch(FrameTimes& times)
        : times_(times), last_(std::chrono::steady_clock::now()) {}
    void lap() {
        const auto now = std::chrono::steady_clock::now();
        if (step_ < FrameTimes::kSteps)
            times_.seconds[static_cast<size_t>(step_++)] =
                std::chrono::duration<double>(now - last_).count();
        last_ = now;
    }

  private:
    FrameTimes& times_;
    std::chrono::steady_clock::time_point last_;
    int step_ = 0;
};

}  // namespace engine
