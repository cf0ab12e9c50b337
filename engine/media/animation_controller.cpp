/*
 * Builds an animator's state machine from its JSON entry and refuses the whole entry at the first
 * error the readers report. Data is read in the order it is needed: parameters, then all state
 * names, then each state's body, the transitions from any state and last the starting state.
 * Conditions can therefore look up their parameter, and transitions can turn a state name into an
 * index. Each reader returns false with a message in `error`, and the callers put the place in
 * front of it on the way out.
 */
#include "engine/media/animation_controller.h"

#include <algorithm>
#include <limits>

#include "engine/media/asset_entry.h"

namespace engine {

using nlohmann::json;

// parameterType() matches the JSON against these same words, so changing one changes what scenes
// may write as well as the messages.
const char* toString(AnimatorParameter type) {
    switch (type) {
        case AnimatorParameter::Bool:
            return "bool";
        case AnimatorParameter::Float:
            return "float";
        case AnimatorParameter::Int:
            return "int";
        case AnimatorParameter::Trigger:
            return "trigger";
    }
    // Reached only by a value outside the enum.
    return "?";
}

int AnimatorController::stateIndex(std::string_view name) const {
    for (size_t i = 0; i < states.size(); ++i)
        if (states[i].name == name) return static_cast<int>(i);
    return -1;
}

// The pointer leads into `parameters`, so it is valid only until that vector changes.
const AnimatorParameterDecl* AnimatorController::parameter(std::string_view name) const {
    for (const auto& p : parameters)
        if (p.name == name) return &p;
    return nullptr;
}

namespace {

// Returns false so that a reader can set the message and give up in one statement.
bool fail(std::string& error, std::string message) {
    error = std::move(message);
    return false;
}

// Names the part of the entry a reader failed in: `state "Opening", event 2: ...`.
bool within(const std::string& where, bool ok, std::string& error) {
    // Nested calls build the path from the inside out: "event 2: ..." from readState() becomes
    // `state "Opening": event 2: ...` in fromEntry().
    if (!ok) error = where + ": " + error;
    return ok;
}

std::string inQuotes(const std::string& s) {
    return "\"" + s + "\"";
}

bool parameterType(const json& v, AnimatorParameter& out) {
    if (!v.is_string()) return false;
    for (auto type : {AnimatorParameter::Bool, AnimatorParameter::Float, AnimatorParameter::Int,
                      AnimatorParameter::Trigger}) {
        if (v.get_ref<const std::string&>() == toString(type)) {
            out = type;
            return true;
        }
    }
    return false;
}

bool readInitial(const json& v, AnimatorParameterDecl& p, std::string& error) {
    if (!entry::checkKeys(v, {"default"}, error) || !v.contains("default")) return true;
    // Every type shares the one float: true becomes 1, false 0, and an int is converted.
    switch (p.type) {
        case AnimatorParameter::Bool: {
            bool b = false;
            if (!entry::flag(v, "default", b, error)) return false;
            p.initial = b ? 1.0f : 0.0f;
            return true;
        }
        case AnimatorParameter::Float:
            return entry::number(v, "default", p.initial, error);
        case AnimatorParameter::Int: {
            int i = 0;
            if (!entry::integer(v, "default", i, error)) return false;
            p.initial = static_cast<float>(i);
            return true;
        }
        case AnimatorParameter::Trigger:
            // Even a default of false is refused.
            return fail(error, "a trigger has no \"default\": it starts unset");
    }
    return true;
}

// "parameters": {"walk": "bool", "Speed": {"type": "float", "default": 1}}.
bool readParameters(const json& entry, AnimatorController& c, std::string& error) {
    auto it = entry.find("parameters");
    if (it == entry.end()) return true;
    if (!it->is_object()) return fail(error, "\"parameters\" must map names to types");
    for (const auto& [name, v] : it->items()) {
        AnimatorParameterDecl p;
        p.name = name;
        // Takes the short form "bool" as well as an object. An object without a "type" gives a
        // null here, which parameterType() turns down like any other wrong type.
        const json type = v.is_object() ? v.value("type", json()) : v;
        bool ok = parameterType(type, p.type);
        if (!ok)
            fail(error, R"(the type must be "bool", "float", "int" or "trigger")");
        else if (v.is_object())
            ok = readInitial(v, p, error);
        if (!within("parameter " + inQuotes(name), ok, error)) return false;
        c.parameters.push_back(std::move(p));
    }
    return true;
}

bool argument(const json& entry, Value& out, std::string& error) {
    auto it = entry.find("argument");
    // The argument is optional; `out` then keeps the value it came with.
    if (it == entry.end()) return true;
    if (it->is_string()) {
        out = it->get<std::string>();
    } else if (it->is_boolean()) {
        out = it->get<bool>();
    } else if (it->is_number_float()) {
        // How the number is written picks the type the operation receives: 2.0 arrives as a float,
        // 2 as an int.
        out = it->get<float>();
    } else if (it->is_number_integer()) {
        // Read through entry::integer, which can report a failure; get<int>() would convert a
        // number too large for an int without a word.
        int i = 0;
        if (!entry::integer(entry, "argument", i, error)) return false;
        out = i;
    } else {
        return fail(error, "\"argument\" must be a string, a number or true / false");
    }
    return true;
}

// `length` is that of the state's clip and must already be read: in a clip of 2 seconds an event
// at 2.5 is refused. The checks stop at the first failure, so its message is the one reported.
bool readEvent(const json& v, float length, AnimationEvent& out, std::string& error) {
    if (!entry::checkKeys(v, {"time", "operation", "argument"}, error) ||
        !entry::require(v, "time", error) || !entry::number(v, "time", out.time, error) ||
        !entry::inRange(out.time, 0, length, "time", error) ||
        !entry::require(v, "operation", error) ||
        !entry::text(v, "operation", out.operation, error) || !argument(v, out.argument, error))
        return false;
    if (out.operation.empty()) return fail(error, "\"operation\" must not be empty");
    return true;
}

// Pairs a key of the JSON condition with the test it stands for.
struct TestKey {
    const char* name;
    AnimationCondition::Test test;
};

// The keys a parameter of each type may be tested with; a trigger takes none.
std::vector<TestKey> testKeys(AnimatorParameter type) {
    using Test = AnimationCondition::Test;
    switch (type) {
        case AnimatorParameter::Bool:
            // "is" stands for both bool tests; readCondition() switches to IsFalse when its value
            // is false.
            return {{"is", Test::IsTrue}};
        case AnimatorParameter::Float:
            return {{"greater", Test::Greater}, {"less", Test::Less}};
        case AnimatorParameter::Int:
            return {{"equals", Test::Equals},
                    {"notEqual", Test::NotEqual},
                    {"greater", Test::Greater},
                    {"less", Test::Less}};
        case AnimatorParameter::Trigger:
            // The empty list tells readCondition() that this type takes no test key.
            break;
    }
    return {};
}

// The one test key a condition carries decides what it compares. Keys that do not fit the
// parameter's type are reported, so a float tested with "equals" never silently fails to match.
bool readCondition(const json& v, const AnimatorController& c, AnimationCondition& out,
                   std::string& error) {
    using Test = AnimationCondition::Test;
    if (!entry::checkKeys(v, {"parameter", "is", "greater", "less", "equals", "notEqual"}, error) ||
        !entry::require(v, "parameter", error) ||
        !entry::text(v, "parameter", out.parameter, error))
        return false;
    // Finds any declared parameter, since fromEntry() reads them all before the first condition.
    const AnimatorParameterDecl* p = c.parameter(out.parameter);
    if (!p) return fail(error, "no parameter " + inQuotes(out.parameter) + " under \"parameters\"");
    out.type = p->type;
    const std::string kind = std::string("a ") + toString(p->type) + " parameter";
    const std::vector<TestKey> keys = testKeys(p->type);
    // Counts the keys other than "parameter" and a possible "type". "parameter" is known to be
    // present by now, so the unsigned subtraction cannot wrap. {"parameter": "Speed", "greater":
    // 1} has two keys and gives 1.
    const size_t tests = v.size() - 1 - v.count("type");
    if (keys.empty()) {
        if (tests != 0) return fail(error, kind + " takes no test: it holds while set");
        out.test = Test::TriggerSet;
        return true;
    }
    auto given = std::find_if(keys.begin(), keys.end(),
                              [&](const TestKey& k) { return v.contains(k.name); });
    // The count catches no test or several, so a range such as "greater" with "less" takes two
    // conditions. The search catches a single key of the wrong type: "equals" on a float fails
    // with `a float parameter is tested with one of "greater", "less"`.
    if (tests != 1 || given == keys.end()) {
        std::string names = keys.size() > 1 ? "one of " : "";
        for (size_t i = 0; i < keys.size(); ++i)
            names += (i ? ", \"" : "\"") + std::string(keys[i].name) + "\"";
        return fail(error, kind + " is tested with " + names);
    }
    out.test = given->test;
    switch (p->type) {
        case AnimatorParameter::Bool: {
            bool is = true;
            if (!entry::flag(v, "is", is, error)) return false;
            out.test = is ? Test::IsTrue : Test::IsFalse;
            return true;
        }
        case AnimatorParameter::Int: {
            int threshold = 0;
            if (!entry::integer(v, given->name, threshold, error)) return false;
            // Kept as a float, which holds whole numbers exactly up to 16777216.
            out.threshold = static_cast<float>(threshold);
            return true;
        }
        // Only floats get here; triggers have returned above.
        default:
            return entry::number(v, given->name, out.threshold, error);
    }
}

// `from` is null for an "anyState" transition, which has no source state to time an exit by.
bool readTransition(const json& v, const AnimatorController& c, const AnimationState* from,
                    AnimationTransition& out, std::string& error) {
    std::string to;
    if (!entry::checkKeys(v, {"to", "conditions", "exitTime", "duration"}, error) ||
        !entry::require(v, "to", error) || !entry::text(v, "to", to, error))
        return false;
    // Stored as an index into `states`, so the order of the states must not change after loading.
    out.to = c.stateIndex(to);
    if (out.to < 0) return fail(error, "\"to\": no state " + inQuotes(to));
    if (auto it = v.find("conditions"); it != v.end()) {
        if (!it->is_array()) return fail(error, "\"conditions\" must be an array");
        for (size_t i = 0; i < it->size(); ++i) {
            AnimationCondition cond;
            if (!within("condition " + std::to_string(i + 1),
                        readCondition((*it)[i], c, cond, error), error))
                return false;
            out.conditions.push_back(std::move(cond));
        }
    }
    if (v.contains("exitTime")) {
        // Without a source state there is no clip length or loop flag to measure the time against.
        if (!from) return fail(error, "an \"anyState\" transition has no \"exitTime\"");
        // Counted in passes of the source clip. On a looping state 2.5 means halfway through the
        // third pass; a clip that does not loop stops at 1, so a larger value would not be
        // reached.
        float exit = 0;
        if (!entry::number(v, "exitTime", exit, error) ||
            !entry::inRange(exit, 0, from->loop ? std::numeric_limits<float>::max() : 1, "exitTime",
                            error))
            return false;
        out.exitTime = exit;
    }
    if (!entry::number(v, "duration", out.duration, error) ||
        !entry::atLeast(out.duration, 0, "duration", error))
        return false;
    // Neither would switch in the first frame and never let the source state play.
    if (out.conditions.empty() && !out.exitTime)
        return fail(error, from ? "a transition needs \"conditions\" or an \"exitTime\""
                                : "an \"anyState\" transition needs \"conditions\"");
    return true;
}

// Serves a state's own list and "anyState" alike; `from` is passed on and is null for the latter.
// On failure `out` keeps the transitions read so far, and fromEntry() drops the whole controller.
bool readTransitions(const json& list, const AnimatorController& c, const AnimationState* from,
                     std::vector<AnimationTransition>& out, std::string& error) {
    if (!list.is_array()) return fail(error, "transitions must be an array");
    for (size_t i = 0; i < list.size(); ++i) {
        AnimationTransition t;
        if (!within("transition " + std::to_string(i + 1),
                    readTransition(list[i], c, from, t, error), error))
            return false;
        out.push_back(std::move(t));
    }
    return true;
}

// The length and loop flag come before events and transitions, which are checked against them. The
// name is already set by fromEntry().
bool readState(const json& v, const AnimatorController& c, AnimationState& s, std::string& error) {
    if (!entry::checkKeys(v, {"length", "loop", "speed", "events", "motion", "transitions"},
                          error) ||
        !entry::require(v, "length", error) || !entry::number(v, "length", s.length, error) ||
        !entry::atLeast(s.length, 0, "length", error) || !entry::flag(v, "loop", s.loop, error) ||
        !entry::number(v, "speed", s.speed, error) || !entry::atLeast(s.speed, 0, "speed", error) ||
        !entry::vector3(v, "motion", s.motion, error))
        return false;
    // Playback divides the clip time by the length to count passes of a loop. Without looping, a
    // length of 0 is allowed and the state is at its end at once.
    if (s.loop && s.length == 0) return fail(error, "a looping state needs a \"length\" above 0");
    if (auto it = v.find("events"); it != v.end()) {
        if (!it->is_array()) return fail(error, "\"events\" must be an array");
        for (size_t i = 0; i < it->size(); ++i) {
            AnimationEvent e;
            if (!within("event " + std::to_string(i + 1), readEvent((*it)[i], s.length, e, error),
                        error))
                return false;
            s.events.push_back(std::move(e));
        }
        // Stable, so events at the same time fire in the order written: times 0.5, 0.2, 0.5 become
        // 0.2 and then the two at 0.5, first one first.
        std::stable_sort(s.events.begin(), s.events.end(),
                         [](const auto& a, const auto& b) { return a.time < b.time; });
    }
    if (auto it = v.find("transitions"); it != v.end())
        return within("\"transitions\"", readTransitions(*it, c, &s, s.transitions, error), error);
    return true;
}

}  // namespace

// Returns null with `error` set on failure; the half-filled controller is then freed.
std::shared_ptr<Asset> AnimatorController::fromEntry(const std::string& name, const json& entry,
                                                     std::string& error) {
    auto c = std::make_shared<AnimatorController>(name);
    // `entry::` names the namespace of reading helpers, while `entry` alone is the JSON parameter;
    // the controller's starting index is reached as c->entry.
    if (!entry::checkKeys(entry, {"parameters", "entry", "states", "anyState"}, error) ||
        !readParameters(entry, *c, error) || !entry::require(entry, "states", error) ||
        !entry::require(entry, "entry", error))
        return nullptr;
    const json& states = entry.at("states");
    // An empty object is refused too, as there would be no state to start in.
    if (!states.is_object() || states.empty()) {
        fail(error, "\"states\" must map state names to states");
        return nullptr;
    }
    // Names first, so a transition may lead to a state written after it.
    for (const auto& [stateName, _] : states.items()) {
        // The JSON object iterates in key order, so indices follow the sorted names and not the
        // order written. That is why the starting state has to be named.
        c->states.emplace_back();
        c->states.back().name = stateName;
    }
    // The vector no longer grows here, so the references to its elements that readState() passes
    // on stay valid. Each name came from `states`, so the lookup finds its key.
    for (auto& s : c->states)
        if (!within("state " + inQuotes(s.name), readState(states[s.name], *c, s, error), error))
            return nullptr;
    // Optional; the null source makes readTransition() refuse an "exitTime" here.
    if (auto it = entry.find("anyState");
        it != entry.end() &&
        !within("\"anyState\"", readTransitions(*it, *c, nullptr, c->anyState, error), error))
        return nullptr;
    std::string first;
    if (!entry::text(entry, "entry", first, error)) return nullptr;
    c->entry = c->stateIndex(first);
    // Catches a misspelt name at load, before -1 could be used as an index.
    if (c->entry < 0) {
        fail(error, "\"entry\": no state " + inQuotes(first));
        return nullptr;
    }
    return c;
}

}  // namespace engine
