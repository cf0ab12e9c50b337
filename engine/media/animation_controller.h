#pragma once
// An animator's state machine as scene content: the parameters it reads, its states (clip length,
// loop, speed, timed events, root motion) and the transitions between them. Animators share one
// controller; where each of them stands in it is AnimationPlayback's business.
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/asset.h"
#include "engine/core/math.h"
#include "engine/reflect/value.h"

namespace engine {

enum class AnimatorParameter { Bool, Float, Int, Trigger };

const char* toString(AnimatorParameter type);

/// A parameter the controller reads, with the value an animator starts from.
struct AnimatorParameterDecl {
    std::string name;
    AnimatorParameter type = AnimatorParameter::Bool;
    /// 0 / 1 for bools and triggers, the number for floats and ints.
    float initial = 0;
};

/// One test of a transition on a parameter.
struct AnimationCondition {
    enum class Test { IsTrue, IsFalse, Greater, Less, Equals, NotEqual, TriggerSet };
    std::string parameter;
    AnimatorParameter type = AnimatorParameter::Bool;
    Test test = Test::IsTrue;
    /// The number compared with (floats and ints).
    float threshold = 0;
};

struct AnimationTransition {
    /// Index of the destination state.
    int to = 0;
    /// All must hold; triggers among them are consumed when the transition is taken.
    std::vector<AnimationCondition> conditions;
    /// Normalized time of the source state from which the transition may be taken; none for
    /// "at any time". Below 1 on a looping state: from that point of every loop.
    std::optional<float> exitTime;
    /// Seconds the blend from the source state takes; 0 switches at once.
    float duration = 0;
};

/// An operation sent to every component of the animator's object when the clip passes `time`.
struct AnimationEvent {
    /// Seconds into the clip, 0..length.
    float time = 0;
    std::string operation;
    /// Empty, or the one argument the operation takes.
    Value argument;
};

struct AnimationState {
    std::string name;
    /// Seconds one pass of the clip takes at speed 1.
    float length = 0;
    bool loop = false;
    /// Playback speed of this state, 1 = as authored.
    float speed = 1;
    /// Sorted by time.
    std::vector<AnimationEvent> events;
    /// Root motion: units per clip second along the object's own axes (z forward).
    Vector3 motion{0, 0, 0};
    /// Checked in order; the first whose exit time and conditions hold is taken.
    std::vector<AnimationTransition> transitions;
};

class AnimatorController : public Asset {
  public:
    explicit AnimatorController(std::string name = {}) : Asset(std::move(name)) {}
    std::string_view kind() const override { return "animatorController"; }

    std::vector<AnimatorParameterDecl> parameters;
    std::vector<AnimationState> states;
    /// Taken from whatever state is current (never into the current state itself), before the
    /// current state's own transitions.
    std::vector<AnimationTransition> anyState;
    /// Index of the state an animator starts in.
    int entry = 0;

    /// Index of the state of that name, or -1.
    int stateIndex(std::string_view name) const;
    const AnimatorParameterDecl* parameter(std::string_view name) const;

    /// Scene entry (docs/scenes.md, "Animator controllers"): {"type": "animatorController",
    /// "parameters": {...}, "entry": "Closed", "states": {...}, "anyState": [...]}.
    static std::shared_ptr<Asset> fromEntry(const std::string& name, const nlohmann::json& entry,
                                            std::string& error);
};

}  // namespace engine
