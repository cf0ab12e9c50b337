#pragma once
// An animation state machine as the game drives it: named bool, float, int and trigger
// parameters, and animation events. The states and clips are scene content that the window front
// end plays; headless, the animator keeps the parameters and a record of every call in order.
#include <map>
#include <string>
#include <string_view>

#include "engine/core/component.h"
#include "engine/media/journal.h"
#include "engine/reflect/describe.h"

namespace engine {

enum class AnimatorParameter { Bool, Float, Int, Trigger };

/// One parameter call, as recorded.
struct AnimatorCall {
    enum class Kind { SetBool, SetFloat, SetInteger, SetTrigger, ResetTrigger };
    Kind kind;
    std::string name;
    /// The value set: 0 or 1 for bools, the number for floats and ints, 1 / 0 for triggers.
    float value = 0;
};

class Animator : public Behaviour {
    FIREBELL_TYPE(Animator)
  public:
    /// The name of the state machine this animator plays (scene content).
    std::string controller;
    /// Playback speed of the states, 1 = as authored.
    float speed = 1;

    // A parameter takes its type from its first set; a set of another type is logged and ignored,
    // because the state machine would not see it either. Reads of unknown names give 0 / false.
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

  private:
    struct Parameter {
        AnimatorParameter type;
        float value = 0;
        int timesSet = 0;
    };
    Parameter* typed(std::string_view name, AnimatorParameter type);
    const Parameter* find(std::string_view name, AnimatorParameter type) const;
    void setTriggerOp(std::string name) { setTrigger(name); }
    void resetTriggerOp(std::string name) { resetTrigger(name); }
    void fireEventOp(std::string name) { fireEvent(name); }

    std::map<std::string, Parameter, std::less<>> parameters_;
    Journal<AnimatorCall> calls_;
    Journal<std::string> events_;
};

const char* toString(AnimatorParameter type);

}  // namespace engine
