#include "engine/media/animation_playback.h"

#include <algorithm>
#include <cmath>

#include "engine/media/media_clock.h"

namespace engine {

namespace {

// A very short loop in a very long frame would otherwise fire its events thousands of times.
constexpr double kMaxLoopsPerStep = 64;

double normalized(const AnimationState& s, double time) {
    if (s.length <= 0) return 1;
    const double n = time / s.length;
    return s.loop ? n : std::min(n, 1.0);
}

// Moves `time` on by `clipSeconds`; a clip that does not loop stops at its end. Returns the clip
// seconds actually played, which is what root motion moves by.
double playClip(const AnimationState& s, double& time, double clipSeconds) {
    if (s.loop) {
        time += clipSeconds;
        return clipSeconds;
    }
    double next = time + clipSeconds;
    if (next + kPlaybackTolerance >= s.length) next = s.length;
    const double played = std::max(0.0, next - time);
    time = next;
    return played;
}

// Events between the clip times `before` and `after`: the end of the span counts, its start only
// in a state's first step, so an event at 0 fires when the state starts and none fires twice.
void passEvents(const AnimationState& s, double before, double after, bool fromStart,
                std::vector<const AnimationEvent*>& out) {
    if (s.events.empty()) return;
    double first = 0;
    double last = 0;
    if (s.loop) {
        first = std::floor(before / s.length);
        last =
            std::min(std::floor((after + kPlaybackTolerance) / s.length), first + kMaxLoopsPerStep);
    }
    for (double pass = first; pass <= last; ++pass) {
        for (const AnimationEvent& e : s.events) {
            const double at = pass * s.length + e.time;
            const bool started =
                fromStart ? at + kPlaybackTolerance >= before : at > before + kPlaybackTolerance;
            if (started && at <= after + kPlaybackTolerance) out.push_back(&e);
        }
    }
}

bool exitReached(const AnimationTransition& t, const AnimationState& s, double time) {
    if (!t.exitTime) return true;
    double n = normalized(s, time);
    // Below 1 on a loop the exit time recurs in every pass.
    if (s.loop && *t.exitTime < 1) n -= std::floor(n + kPlaybackTolerance);
    return n + kPlaybackTolerance >= *t.exitTime;
}

bool conditionsHold(const AnimationTransition& t, const AnimationParameters& params) {
    return std::all_of(t.conditions.begin(), t.conditions.end(),
                       [&](const AnimationCondition& c) { return params.holds(c); });
}

}  // namespace

void AnimationPlayback::enter(int state) {
    state_ = state;
    time_ = 0;
    fresh_ = true;
    leaving_ = -1;
}

double AnimationPlayback::normalizedTime(const AnimatorController& controller) const {
    if (state_ < 0 || state_ >= static_cast<int>(controller.states.size())) return 0;
    return normalized(controller.states[state_], time_);
}

float AnimationPlayback::blend() const {
    if (leaving_ < 0 || blendDuration_ <= 0) return 1;
    return static_cast<float>(std::min(1.0, blendElapsed_ / blendDuration_));
}

void AnimationPlayback::advance(const AnimatorController& controller, double seconds,
                                AnimationParameters& params, AnimationStep& out) {
    if (state_ < 0 || seconds <= 0) return;
    const AnimationState& s = controller.states[state_];
    const double before = time_;
    const double played = playClip(s, time_, seconds * s.speed);
    passEvents(s, before, time_, fresh_, out.events);
    fresh_ = false;

    // The current state's share of the motion: the mean of its blend weight over this step,
    // which rises linearly over the transition and is 1 after it.
    double weight = 1;
    if (leaving_ >= 0) {
        const AnimationState& from = controller.states[leaving_];
        const double fromPlayed = playClip(from, leavingTime_, seconds * from.speed);
        const double start = blendElapsed_;
        const double inside = std::max(0.0, std::min(start + seconds, blendDuration_) - start);
        weight =
            (inside * (2 * start + inside) / (2 * blendDuration_) + (seconds - inside)) / seconds;
        out.motion += from.motion * static_cast<float>(fromPlayed * (1 - weight));
        blendElapsed_ = start + seconds;
        if (blendElapsed_ + kPlaybackTolerance >= blendDuration_) leaving_ = -1;
    }
    out.motion += s.motion * static_cast<float>(played * weight);
    if (leaving_ < 0) transition(controller, params);
}

void AnimationPlayback::transition(const AnimatorController& controller,
                                   AnimationParameters& params) {
    const AnimationTransition* taken = nullptr;
    for (const auto& t : controller.anyState) {
        if (t.to != state_ && conditionsHold(t, params)) {
            taken = &t;
            break;
        }
    }
    const AnimationState& s = controller.states[state_];
    for (size_t i = 0; !taken && i < s.transitions.size(); ++i) {
        const auto& t = s.transitions[i];
        if (exitReached(t, s, time_) && conditionsHold(t, params)) taken = &t;
    }
    if (!taken) return;
    for (const auto& c : taken->conditions)
        if (c.test == AnimationCondition::Test::TriggerSet) params.consume(c.parameter);
    const int from = state_;
    const double fromTime = time_;
    enter(taken->to);
    if (taken->duration > 0) {
        leaving_ = from;
        leavingTime_ = fromTime;
        blendElapsed_ = 0;
        blendDuration_ = taken->duration;
    }
}

}  // namespace engine
