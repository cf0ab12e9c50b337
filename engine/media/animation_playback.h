#pragma once
// Where one animator stands in its controller: the current state, how far its clip has played, and
// the blend out of the state it left. A step says which events the clip passed and how far root
// motion moved; the animator delivers both.
//
// A transition makes its destination the current state at once (game code asks isInState and
// gets the state the player is about to see); the source only fades out over the transition's
// duration: its root motion blends out, its events no longer fire, and no further transition
// starts until the blend has ended (a trigger set meanwhile stays set and is taken after it).
#include <string_view>
#include <vector>

#include "engine/media/animation_controller.h"

namespace engine {

/// The parameter side of the transitions: whether a condition holds, and taking a trigger.
class AnimationParameters {
  public:
    virtual ~AnimationParameters() = default;
    virtual bool holds(const AnimationCondition& condition) const = 0;
    virtual void consume(std::string_view trigger) = 0;
};

/// What one step played.
struct AnimationStep {
    /// Events the current state's clip passed, in clip order, once per loop passed.
    std::vector<const AnimationEvent*> events;
    /// Root motion along the object's own axes.
    Vector3 motion{0, 0, 0};
};

class AnimationPlayback {
  public:
    /// Starts `state` from its beginning, dropping any blend.
    void enter(int state);
    /// Plays `seconds` (game seconds times the animator's speed), then takes at most one
    /// transition. Nothing moves for 0 seconds: at time scale 0 the animator stands still.
    void advance(const AnimatorController& controller, double seconds, AnimationParameters& params,
                 AnimationStep& out);

    /// The current state's index, -1 before enter.
    int state() const { return state_; }
    /// Clip seconds into the current state; passes of a loop add up.
    double clipTime() const { return time_; }
    /// Passes of the current clip: 0..1 in the first, 2.5 halfway through the third; a clip that
    /// does not loop stays at 1 from its end.
    double normalizedTime(const AnimatorController& controller) const;
    /// The state the running transition fades out, or -1.
    int leaving() const { return leaving_; }
    /// How far the running transition is, 0..1; 1 when none runs.
    float blend() const;

  private:
    void transition(const AnimatorController& controller, AnimationParameters& params);

    int state_ = -1;
    double time_ = 0;
    bool fresh_ = true;  // no step played in this state yet: events at its start are still due
    int leaving_ = -1;
    double leavingTime_ = 0;
    double blendElapsed_ = 0;
    double blendDuration_ = 0;
};

}  // namespace engine
