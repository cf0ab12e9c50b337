#pragma once
// An animation state machine as the game drives it: named bool, float, int and trigger
// parameters, and animation events. With a controller (scene content) the animator plays its
// states in game time, in the media step before update: it sends each state's timed events,
// moves the object by the state's root motion and takes the transitions whose conditions hold.
// Without one it only keeps the parameters; either way it records every call in order.
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/component.h"
#include "engine/media/animation_controller.h"
#include "engine/media/animation_playback.h"
#include "engine/media/journal.h"
#include "engine/media/media_clock.h"
#include "engine/reflect/describe.h"

namespace engine {

/// One parameter call, as recorded.
struct AnimatorCall {
    enum class Kind { SetBool, SetFloat, SetInteger, SetTrigger, ResetTrigger };
    Kind kind;
    std::string name;
    /// The value set: 0 or 1 for bools, the number for floats and ints, 1 / 0 for triggers.
    float value = 0;
};

class Animator : public Behaviour, private Ticker, private AnimationParameters {
    FIREBELL_TYPE(Animator)
  public:
    /// The state machine this animator plays (scene content); null for none. Code changes it
    /// with setController.
    std::shared_ptr<AnimatorController> controller;
    /// Playback speed of every state, 1 = as authored.
    float speed = 1;

    /// Plays `machine` from its entry state, keeping the parameters set so far.
    void setController(std::shared_ptr<AnimatorController> machine);
    /// The current state's name; empty without a controller. During a transition this is
    /// already its destination.
    std::string currentState() const;
    bool isInState(std::string_view state) const;
    /// Passes of the current state's clip (see AnimationPlayback::normalizedTime); 0 without a
    /// controller.
    float normalizedTime() const;
    bool isInTransition() const;
    /// The state a running transition fades out; empty when none runs.
    std::string transitionSource() const;
    /// Jumps to the start of a state, without a blend; an unknown name logs a line and returns
    /// false.
    bool play(std::string_view state);
    /// Every parameter with its value (triggers: whether set), by name.
    std::vector<std::pair<std::string, Value>> parameterValues() const;

    // A parameter takes its type from the controller, or else from its first set; a set of another
    // type is logged and ignored, because the state machine would not see it either. Reads of
    // unknown names give 0 / false.
    void setBool(std::string_view name, bool value);
    bool getBool(std::string_view name) const;
    void setFloat(std::string_view name, float value);
    float getFloat(std::string_view name) const;
    void setInteger(std::string_view name, int value);
    int getInteger(std::string_view name) const;
    /// Sets a trigger; it stays set until reset or consumed by a transition (consumeTrigger).
    void setTrigger(std::string_view name);
    void resetTrigger(std::string_view name);
    bool isTriggerSet(std::string_view name) const;
    /// Clears a set trigger and says whether it was set; the state machine's transitions use it.
    bool consumeTrigger(std::string_view name);
    /// How many times a trigger was set.
    int triggerCount(std::string_view name) const;

    /// Every parameter call in order (bounded).
    const Journal<AnimatorCall>& calls() const { return calls_; }
    /// Animation events fired, in order (bounded).
    const Journal<std::string>& events() const { return events_; }

    /// An animation event: sends the operation `name` to every component of this object. A disabled
    /// or inactive animator plays nothing and fires nothing; returns whether it fired.
    bool fireEvent(std::string_view name);
    bool fireEvent(std::string_view name, const Value& argument);

    void awake() override;
    void onEnable() override;

  private:
    struct Parameter {
        AnimatorParameter type;
        float value = 0;
        int timesSet = 0;
    };
    Parameter* typed(std::string_view name, AnimatorParameter type);
    const Parameter* find(std::string_view name, AnimatorParameter type) const;
    const std::string& stateName(int index) const;
    void bind();
    void declare(const AnimatorParameterDecl& declared);
    bool advance(const MediaStep& step) override;
    void deliver(const AnimationEvent& event);
    int send(std::string_view name, const Value& argument);
    bool holds(const AnimationCondition& condition) const override;
    void consume(std::string_view trigger) override { consumeTrigger(trigger); }
    void setTriggerOp(std::string name) { setTrigger(name); }
    void resetTriggerOp(std::string name) { resetTrigger(name); }
    void fireEventOp(std::string name) { fireEvent(name); }
    void playOp(std::string state) { play(state); }

    std::map<std::string, Parameter, std::less<>> parameters_;
    Journal<AnimatorCall> calls_;
    Journal<std::string> events_;
    // The controller the playback stands in; `controller` may have been changed since.
    std::shared_ptr<AnimatorController> bound_;
    AnimationPlayback playback_;
    // Timed events nobody received, logged once each so a looping state does not flood the log.
    std::set<std::string, std::less<>> unheard_;
};

}  // namespace engine
