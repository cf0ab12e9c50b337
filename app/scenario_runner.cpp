/*
 * Plays a parsed script against a running game: it performs the timed actions, checks the
 * expectations and reports what failed. The caller first calls beforeLoad, then tick with rising
 * times, and finish once at the end, while record takes in the log lines as they are written.
 * Lines that come due go through run, which hands them to act or expect; both return an empty
 * Outcome for success or the reason for a failure, and fail prints and counts it. Actions that
 * last longer than a moment become activities, which later ticks step before they run new lines.
 */
#include "app/scenario_runner.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <thread>

#include "app/assignment.h"
#include "app/compare.h"
#include "app/object_paths.h"
#include "app/service_state.h"
#include "engine/core/object.h"
#include "engine/input/input.h"
#include "engine/kits/pointer.h"
#include "engine/kits/rating_prompt.h"
#include "engine/media/audio_source.h"
#include "engine/media/particle_system.h"
#include "engine/net/http.h"
#include "engine/physics/held_contacts.h"
#include "engine/physics/physics.h"
#include "engine/reflect/message.h"
#include "engine/reflect/type_info.h"
#include "engine/store/prefs.h"
#include "engine/ui/button.h"

namespace app {

namespace {

/// Lines due within this much of a frame's start run before it, so float sums never skip one.
constexpr double kTimeEpsilon = 1e-9;
/// How far from the expected position an object may be when the script gives no tolerance.
constexpr float kDefaultDistance = 0.01f;

// Exactly one half carries news: either `object` is set and `why` is empty, or `object` is null
// and `why` says what could not be found. Callers test `object` and pass `why` on as their own
// failure.
struct Found {
    engine::GameObject* object = nullptr;
    std::string why;
};

// The path is resolved anew on each call, so a line sees the world as it is when it runs. A result
// is meant for use at once; an action that goes on over several frames has to hold the object in a
// Ref instead, as move does.
Found find(engine::Runtime& runtime, const std::string& path) {
    engine::GameObject* o = resolveObject(runtime, path);
    return {o, o ? std::string() : describeMissing(runtime, path)};
}

std::string quoted(const std::string& s) {
    return "\"" + s + "\"";
}

std::string show(const engine::Vector3& v) {
    return "(" + showFloat(v.x) + ", " + showFloat(v.y) + ", " + showFloat(v.z) + ")";
}

// Components already being destroyed are left out, as they are when expectField, expectEnabled and
// send look for one, so a failure message does not list a component that the same check has just
// passed over.
std::string componentNames(const engine::GameObject& o) {
    std::string out;
    for (const auto& c : o.components())
        if (!c->destroying()) out += (out.empty() ? "" : ", ") + c->typeInfo().name;
    return out.empty() ? "none" : out;
}

/// Why an object is not active in the hierarchy.
std::string inactiveReason(const engine::GameObject& o) {
    // The object's own switch comes first, then the parents from the nearest upward, so the
    // message names the closest cause. With A/B/C where A and B are both off and C is on, it names
    // B.
    if (!o.activeSelf()) return "it is switched off";
    for (const engine::GameObject* p = o.parent(); p; p = p->parent())
        if (!p->activeSelf()) return "its parent " + quoted(p->path()) + " is switched off";
    // All the switches up to the root are on, so the caller's finding that the object is inactive
    // must have another cause than a switch.
    return "it is not in the running world";
}

// Turns a literal into a value by the way it was written, knowing nothing of the receiver: 2
// becomes an int and 2.5 a float. Where the target's type matters the caller adjusts the result,
// as setGame does for float fields.
engine::Value toValue(const Literal& l) {
    switch (l.kind) {
        case Literal::Kind::Number:
            if (l.integral) return engine::Value(static_cast<int>(l.number));
            return engine::Value(static_cast<float>(l.number));
        case Literal::Kind::Bool:
            return engine::Value(l.boolean);
        case Literal::Kind::Vector:
            if (l.vector.size() == 3)
                return engine::Value(engine::Vector3(l.vector[0], l.vector[1], l.vector[2]));
            // A vector without exactly three components is passed on as its source text rather
            // than cut or padded.
            return engine::Value(l.text);
        case Literal::Kind::Text:
        case Literal::Kind::Word:
            return engine::Value(l.text);
    }
    return {};
}

// Null when the runtime has no saved-value store; callers answer that with kNoStore.
engine::Prefs* prefsOf(engine::Runtime& runtime) {
    return runtime.service<engine::Prefs>();
}

const std::string kNoStore = "this build has no saved progress";
const std::string kNoGameState = "this program has no shared game state";

/// Lines that write state and may run before the scene loads.
bool writesState(Verb verb) {
    return verb == Verb::SetSaved || verb == Verb::SetGame;
}

}  // namespace

// The runner must be built before the log lines it is to judge are handed to record, because the
// tables that record fills are laid out here. The script's lines must stay in place while the
// runner lives: activities point at them and indexOf works from their addresses.
ScenarioRunner::ScenarioRunner(engine::Runtime& runtime, const Script& script, std::ostream& report,
                               const GameLayer* game)
    : runtime_(runtime),
      script_(script),
      report_(report),
      game_(game),
      ranEarly_(script.lines.size(), false) {
    // Texts are registered up front since record counts only what is already in the table. That
    // way a line written long before its expectation comes due still counts.
    for (size_t i = 0; i < script.lines.size(); ++i) {
        const ScriptLine& line = script.lines[i];
        // Expectations with the same text share one counter, as emplace leaves an existing entry
        // alone.
        if (line.verb == Verb::ExpectLog || line.verb == Verb::ExpectNoLog ||
            line.verb == Verb::ExpectLogCount)
            logCounts_.emplace(line.text(0), 0);
        // Progress is kept by line index and not by text, so two order expectations that share
        // texts advance independently.
        if (line.verb == Verb::ExpectLogOrder) orderProgress_.emplace(i, 0);
    }
}

// Runs the state-writing lines due at time zero, so that the scene already finds their values when
// it loads. runGame stores the saved values from the options before this call, so a script line
// for the same key wins.
void ScenarioRunner::beforeLoad() {
    // The loop stops at the first later line, which relies on the script being sorted by time.
    // Other verbs at time zero are passed over and wait for the first tick.
    for (size_t i = 0; i < script_.lines.size() && script_.lines[i].time <= kTimeEpsilon; ++i) {
        if (!writesState(script_.lines[i].verb)) continue;
        // next_ stays where it is, so tick will meet this line again; the flag keeps it from
        // running twice.
        ranEarly_[i] = true;
        run(script_.lines[i]);
    }
}

// Only a whole, exact match counts. Totals run from the start and are never reset, so an
// expectation judges everything recorded up to the moment it runs.
void ScenarioRunner::record(const std::string& line) {
    if (auto it = logCounts_.find(line); it != logCounts_.end()) ++it->second;
    // One log line moves an order expectation on by at most one text. For the order A, B and the
    // log B, A, B, `seen` goes 0, 1, 2: the early B is ignored. An order of A, A needs two
    // separate writes.
    for (auto& [index, seen] : orderProgress_) {
        const ScriptLine& order = script_.lines[index];
        if (seen < order.args.size() && order.text(seen) == line) ++seen;
    }
}

// Works by pointer difference, so `line` must be an element of script_.lines itself; a copy would
// give a meaningless index.
size_t ScenarioRunner::indexOf(const ScriptLine& line) const {
    return static_cast<size_t>(&line - script_.lines.data());
}

// Activities begun in earlier ticks are stepped first, then newly due lines run, so an expectation
// sees this tick's movement. runGame calls this before each frame and once more after the last,
// which lets lines due at the very end still run.
void ScenarioRunner::tick(double now) {
    now_ = now;
    // In start order, so that of two moves of one object the later one wins each frame.
    for (size_t i = 0; i < activities_.size();) {
        // This reference points into the vector, so a step must not start another activity:
        // growing the vector could move the element being stepped.
        Activity& a = activities_[i];
        // The share comes from elapsed time and not from adding up frames, so errors do not build
        // up. A half-second drag begun at 1.0 s has a share of 0.5 at 1.25 s.
        const double share = a.duration > 0 ? std::min(1.0, (now - a.start) / a.duration) : 1.0;
        // A share that rounding leaves just under 1 counts as finished, and the step is then given
        // exactly 1. The key and drag steps test for share >= 1 to let go, so without this they
        // might be dropped while still pressed.
        const bool over = share >= 1.0 - kTimeEpsilon;
        const Outcome why = a.step(over ? 1.0 : share);
        if (why) fail(*a.line, *why);
        // A step that failed is dropped at once, so a broken move is reported a single time and
        // not on every later tick.
        if (over || why) {
            // Erasing shifts the next activity into slot i, so i stays put and the start order is
            // kept.
            activities_.erase(activities_.begin() + static_cast<std::ptrdiff_t>(i));
        } else {
            ++i;
        }
    }
    // next_ only moves forward, so a line runs at most once and in script order. At 60 frames a
    // second a line timed 0.51 s waits for tick 31, at about 0.517 s, since tick 30 is at 0.5 s.
    for (; next_ < script_.lines.size() && script_.lines[next_].time <= now + kTimeEpsilon; ++next_)
        if (!ranEarly_[next_]) run(script_.lines[next_]);
}

// Lines whose time never came are failures, actions as well as expectations, so a run that stops
// early cannot pass by skipping its checks. They are not added to checked_, which counts
// expectations that were really tried.
void ScenarioRunner::finish(double endedAt) {
    for (; next_ < script_.lines.size(); ++next_)
        fail(script_.lines[next_], "not reached: the run ended at " + showNumber(endedAt) + " s");
    // Unfinished activities are dropped without a last step and without a failure: a key still
    // held stays held, and a move stops where it got to.
    activities_.clear();
}

// A failed action adds to the failures but not to the expectation counts, so a run can fail even
// though all its expectations held.
void ScenarioRunner::run(const ScriptLine& line) {
    if (!isExpectation(line.verb)) {
        if (auto why = act(line)) fail(line, *why);
        return;
    }
    ++checked_;
    if (auto why = expect(line)) {
        fail(line, *why);
    } else {
        ++held_;
    }
}

// The time printed is the one the line is set for, even when a move or drag breaks some frames
// later. The stream is flushed each time, so the report survives a run that dies afterwards.
void ScenarioRunner::fail(const ScriptLine& line, const std::string& message) {
    ++failures_;
    report_ << script_.label << ":" << line.number << ": at " << showNumber(line.time)
            << " s: " << line.source << ": " << message << std::endl;
}

// Runs the first step at once, so the effect begins in the tick where the line is due, and leaves
// the rest to tick. Failures are reported here rather than returned, which is why callers return
// an empty Outcome after it; passing the reason on as well would count it twice.
void ScenarioRunner::start(const ScriptLine& line, double duration,
                           std::function<Outcome(double)> step) {
    if (auto why = step(0)) return fail(line, *why);
    // With no duration both ends happen in the same tick: a key is pressed and released, or a move
    // lands on its target straight away.
    if (duration <= 0) {
        if (auto why = step(1)) fail(line, *why);
        return;
    }
    // Timing starts from the current tick and not from the line's own time, so a line that waited
    // for its frame still gets its full duration.
    activities_.push_back({&line, now_, duration, std::move(step)});
}

// ---- Actions ----------------------------------------------------------------------------------

ScenarioRunner::Outcome ScenarioRunner::act(const ScriptLine& line) {
    // The verbs listed must cover everything that isExpectation does not claim, because run sends
    // all of those here.
    switch (line.verb) {
        case Verb::Press:
            return press(line);
        case Verb::Tap:
            return tap(line);
        case Verb::KeyPress:
        case Verb::KeyRelease:
        case Verb::KeyTap:
        case Verb::KeyHold:
            return key(line);
        case Verb::TouchBegin:
        case Verb::TouchMove:
        case Verb::TouchEnd:
            return touch(line);
        case Verb::Drag:
            return drag(line);
        case Verb::Move:
        case Verb::Place:
            return move(line);
        case Verb::TriggerEnter:
        case Verb::TriggerStay:
        case Verb::TriggerExit:
        case Verb::CollisionEnter:
            return contact(line);
        case Verb::Activate:
        case Verb::Deactivate:
            return activate(line);
        case Verb::SetGame:
            return setGame(line);
        case Verb::RatingRate:
        case Verb::RatingLater:
        case Verb::RatingNever:
            return answerRating(line);
        case Verb::ParticleHit:
            return particleHit(line);
        case Verb::SetSaved:
            return setSaved(line);
        case Verb::Network:
            runtime_.device().reachability =
                static_cast<engine::NetworkReachability>(line.integer(0));
            return {};
        case Verb::NetworkSettle:
            return settleNetwork();
        case Verb::TimeScale:
            runtime_.setTimeScale(static_cast<float>(line.real(0)));
            return {};
        case Verb::Send:
            return send(line);
        case Verb::Say:
            // Narration goes into the output between the game's own lines, marked as ours.
            runtime_.log().write("# " + line.text(0));
            return {};
        case Verb::End:
        // Neither line touches the world: runGame takes the run's length and the dump list from
        // the script itself.
        case Verb::Dump:
            return {};
        // A verb that neither switch knows shows up as a failed line instead of being quietly
        // ignored.
        default:
            return "not an action";
    }
}

namespace {

/// Presses the object's button: nothing when it took the press, else why not (`refused` tells
/// whether the button was there to refuse it).
std::optional<std::string> pressButton(engine::Runtime& runtime, const std::string& path,
                                       bool& refused) {
    // Stays false when the object or its Button is missing. expectRefusedPress depends on this to
    // tell a real refusal from a mistyped path.
    refused = false;
    auto found = find(runtime, path);
    if (!found.object) return found.why;
    auto* button = found.object->getComponent<engine::Button>();
    if (!button)
        return quoted(path) + " has no Button (its components: " + componentNames(*found.object) +
               ")";
    // The press is tried first and the cause worked out only after a refusal, so the button itself
    // decides and these checks merely explain.
    if (button->press()) return {};
    refused = true;
    // The first cause that applies is the one named: a button that is both not interactable and
    // inactive reports only the former.
    if (!button->interactable) return "the button is not interactable";
    if (!button->enabled()) return "the Button component is disabled";
    if (!found.object->activeInHierarchy())
        return "the button's object is inactive: " + inactiveReason(*found.object);
    // Reached by elimination. If press() gains another reason to refuse, it needs its own check
    // above this line or it will be reported as a scaling problem.
    return "the button is scaled to nothing";
}

}  // namespace

ScenarioRunner::Outcome ScenarioRunner::press(const ScriptLine& line) {
    bool refused = false;
    // For an action, a refused press and a missing button are both failures, so the flag is
    // dropped and the reason alone is used.
    return pressButton(runtime_, line.text(0), refused);
}

// Needs no Button, unlike press. The object must be active in the hierarchy, which is checked here
// so that the failure can name the switch responsible.
ScenarioRunner::Outcome ScenarioRunner::tap(const ScriptLine& line) {
    auto found = find(runtime_, line.text(0));
    if (!found.object) return found.why;
    if (!found.object->activeInHierarchy())
        return "an inactive object cannot be tapped: " + inactiveReason(*found.object);
    engine::tapObject(*found.object);
    return {};
}

// Press, release and tap are single calls; a hold presses now and leaves the release to a later
// tick. A press without a release line leaves the key down.
ScenarioRunner::Outcome ScenarioRunner::key(const ScriptLine& line) {
    auto* input = runtime_.service<engine::Input>();
    if (!input) return "this runtime has no input";
    const std::string name = line.text(0);
    switch (line.verb) {
        case Verb::KeyPress:
            input->press(name);
            break;
        case Verb::KeyRelease:
            input->release(name);
            break;
        case Verb::KeyTap:
            input->tap(name);
            break;
        default:
            // The step outlives this call, so the name is captured by value. A half-second hold
            // started at 0.5 s presses there and releases at the tick for 1.0 s; the shares in
            // between do nothing.
            start(line, line.real(1), [input, name](double share) -> Outcome {
                // Comparing with exactly 0 is sound because start passes a literal 0, and later
                // ticks have a share above it.
                if (share == 0) input->press(name);
                if (share >= 1) input->release(name);
                return {};
            });
    }
    return {};
}

ScenarioRunner::Outcome ScenarioRunner::touch(const ScriptLine& line) {
    auto* input = runtime_.service<engine::Input>();
    if (!input) return "this runtime has no input";
    const int finger = line.integer(0);
    // Handled before the position is read, as the end of a touch uses none.
    if (line.verb == Verb::TouchEnd) {
        input->endTouch(finger);
        return {};
    }
    const engine::Vector2 at(line.vector(1));
    if (line.verb == Verb::TouchBegin) {
        input->beginTouch(finger, at);
    } else {
        input->moveTouch(finger, at);
    }
    return {};
}

ScenarioRunner::Outcome ScenarioRunner::drag(const ScriptLine& line) {
    auto* input = runtime_.service<engine::Input>();
    if (!input) return "this runtime has no input";
    const engine::Vector2 from(line.vector(0)), to(line.vector(1));
    // Going from x = 0 to x = 100 in one second, the finger is put down at 0, is at 25 after a
    // quarter of a second and is lifted at 100.
    start(line, line.real(2), [input, from, to](double share) -> Outcome {
        // Drags use finger 0, the one a single-finger game reads.
        if (share == 0) {
            input->beginTouch(0, from);
        } else {
            input->moveTouch(0, from + (to - from) * static_cast<float>(share));
        }
        // The move to the end point comes before this, so the finger is lifted at `to` and not at
        // the place of the previous frame.
        if (share >= 1) input->endTouch(0);
        return {};
    });
    return {};
}

// Place sets the position once; Move glides there over the given time, starting from wherever the
// object is when the line runs.
ScenarioRunner::Outcome ScenarioRunner::move(const ScriptLine& line) {
    auto found = find(runtime_, line.text(0));
    if (!found.object) return found.why;
    const engine::Vector3 to = line.vector(1);
    if (line.verb == Verb::Place) {
        found.object->transform().setPosition(to);
        return {};
    }
    // The object may be destroyed between two ticks, so the step keeps a Ref and asks it again
    // each time instead of holding a plain pointer.
    engine::Ref<engine::GameObject> object(*found.object);
    // The start is read once and each step sets a position computed from it. Anything else that
    // shifts the object meanwhile is overwritten on the next tick, not added. From x = 2 to x = 6,
    // a share of 0.25 gives 3.
    const engine::Vector3 from = found.object->transform().position();
    start(line, line.real(2), [object, from, to](double share) -> Outcome {
        engine::GameObject* o = object.get();
        if (!o || o->destroying()) return "the object was destroyed during the move";
        o->transform().setPosition(from + (to - from) * static_cast<float>(share));
        return {};
    });
    return {};
}

// Hands the contact to the engine directly: neither object is moved here, so they need not be
// anywhere near each other. Both must exist, and at most one of the tests below matches, as a line
// has one verb.
ScenarioRunner::Outcome ScenarioRunner::contact(const ScriptLine& line) {
    auto a = find(runtime_, line.text(0));
    if (!a.object) return a.why;
    auto b = find(runtime_, line.text(1));
    if (!b.object) return b.why;
    auto* physics = runtime_.service<engine::Physics>();
    if (!physics) return "this runtime has no physics";
    if (line.verb == Verb::TriggerEnter) physics->deliverTriggerEnter(*a.object, *b.object);
    if (line.verb == Verb::TriggerStay)
        engine::holdTrigger(runtime_, *a.object, *b.object, line.real(2));
    if (line.verb == Verb::TriggerExit) physics->deliverTriggerExit(*a.object, *b.object);
    if (line.verb == Verb::CollisionEnter) physics->deliverCollisionEnter(*a.object, *b.object);
    return {};
}

ScenarioRunner::Outcome ScenarioRunner::activate(const ScriptLine& line) {
    auto found = find(runtime_, line.text(0));
    if (!found.object) return found.why;
    // Switching an object on does not make it active in the hierarchy while a parent is off; a
    // later expectation on it would then fail and name that parent.
    found.object->setActive(line.verb == Verb::Activate);
    return {};
}

ScenarioRunner::Outcome ScenarioRunner::setGame(const ScriptLine& line) {
    const std::string& name = line.text(0);
    const engine::FieldInfo* field = gameField(name);
    // A null field means either no shared state at all or no such field; repeating gameField's own
    // test tells the two apart for the message.
    if (!field)
        return game_ && game_->sharedState ? "the game state has no field " + quoted(name)
                                           : kNoGameState;
    const Literal& l = line.literal(1);
    engine::Value value = toValue(l);
    // The literal as the field holds it: "2" sets a float, "2.5" never sets an int.
    if (field->kind == engine::FieldKind::Float && l.kind == Literal::Kind::Number)
        value = static_cast<float>(l.number);
    // Refused before anything is written, so the field keeps its old value: 2.5 for an int is
    // reported, not rounded.
    if (field->kind == engine::FieldKind::Int && l.kind == Literal::Kind::Number && !l.integral)
        return "game." + name + " is an int; expected a whole number, got " + l.shown();
    if (!field->set(game_->sharedState(runtime_), value))
        return "game." + name + " does not take " + l.shown();
    return {};
}

// A non-null result also proves that game_ and its sharedState are set, so callers use both
// without testing again.
const engine::FieldInfo* ScenarioRunner::gameField(const std::string& name) const {
    if (!game_ || !game_->sharedState) return nullptr;
    // The state's own description: the one checked when the script was read is its class's.
    return game_->sharedState(runtime_).typeInfo().field(name);
}

ScenarioRunner::Outcome ScenarioRunner::answerRating(const ScriptLine& line) {
    auto* prompt = runtime_.service<engine::RatingPrompt>();
    if (!prompt) return "this runtime has no rating prompt";
    // An answer given while no prompt is up is a failure, so a script notices when the game did
    // not ask at the expected time.
    if (!prompt->shown()) return "the rating prompt is not showing";
    if (line.verb == Verb::RatingRate) prompt->answerRate(line.integer(0));
    if (line.verb == Verb::RatingLater) prompt->answerLater();
    if (line.verb == Verb::RatingNever) prompt->answerNever();
    return {};
}

ScenarioRunner::Outcome ScenarioRunner::particleHit(const ScriptLine& line) {
    auto system = find(runtime_, line.text(0));
    if (!system.object) return system.why;
    auto target = find(runtime_, line.text(1));
    if (!target.object) return target.why;
    auto* particles = system.object->getComponent<engine::ParticleSystem>();
    if (!particles)
        return quoted(line.text(0)) +
               " has no ParticleSystem (its components: " + componentNames(*system.object) + ")";
    particles->emitHit(*target.object);
    return {};
}

// A headless run spends game seconds in microseconds, so a real server's answer would land on
// whatever frame the machine's speed gives; holding the run until the answers are in makes the
// frame they land on the same in every run.
ScenarioRunner::Outcome ScenarioRunner::settleNetwork() {
    auto* http = runtime_.service<engine::Http>();
    // No network service means nothing can be pending, so this succeeds where other verbs would
    // report the missing service.
    if (!http) return {};
    // The limit is in real seconds on a clock that does not jump when the system time is changed;
    // game time stands still while this waits.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (http->pending() > 0 && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        // No frame runs during the wait, so the service has to be polled here for its answers to
        // come in.
        http->poll();
    }
    // The loop ends either because nothing is pending or because time ran out; asking again tells
    // which, and an answer that came with the last poll still counts.
    if (http->pending() > 0)
        return std::to_string(http->pending()) + " requests still running after 10 s";
    return {};
}

ScenarioRunner::Outcome ScenarioRunner::setSaved(const ScriptLine& line) {
    auto* prefs = prefsOf(runtime_);
    if (!prefs) return kNoStore;
    prefs->setInt(line.text(0), line.integer(1));
    return {};
}

// Returns nullopt with `why` filled in on failure. Success gives an empty value for no arguments,
// the bare value for one and a list for more.
std::optional<engine::Value> ScenarioRunner::sendArgument(const ScriptLine& line,
                                                          const engine::Behaviour& c,
                                                          std::string& why) {
    const std::string name = c.typeInfo().name + "." + line.text(1);
    // The operation must exist on this component, since the lookup is dereferenced unchecked; send
    // picks its receivers by that very test.
    const std::vector<engine::ArgKind>& kinds = c.typeInfo().op(line.text(1))->args;
    // The first two arguments are the object path and the operation name, so a line with four
    // arguments gives the operation two.
    const size_t given = line.args.size() - 2;
    // Giving nothing is accepted whatever the operation takes, and the call gets an empty value;
    // the count is compared only once at least one argument is present.
    if (given == 0) return engine::Value{};
    if (given != kinds.size()) {
        std::string list;
        for (auto k : kinds)
            list += (list.empty() ? "" : ", ") + std::string(engine::toString(k));
        why = name + (kinds.empty() ? " takes no argument"
                                    : " takes " + std::to_string(kinds.size()) +
                                          (kinds.size() == 1 ? " argument (" : " arguments (") +
                                          list + "), got " + std::to_string(given));
        return std::nullopt;
    }
    engine::ValueList values;
    for (size_t i = 0; i < kinds.size(); ++i) {
        const Literal& l = line.literal(i + 2);
        // Only object arguments need the world to resolve them; the rest are converted by how they
        // were written.
        if (kinds[i] != engine::ArgKind::Object) {
            values.push_back(toValue(l));
            continue;
        }
        if (l.kind != Literal::Kind::Text) {
            why = name + " takes an object path in quotes" +
                  (kinds.size() > 1 ? " as argument " + std::to_string(i + 1) : "");
            return std::nullopt;
        }
        auto target = find(runtime_, l.text);
        if (!target.object) {
            why = target.why;
            return std::nullopt;
        }
        values.emplace_back(target.object);
    }
    if (values.size() == 1) return values[0];
    return engine::Value(std::move(values));
}

ScenarioRunner::Outcome ScenarioRunner::send(const ScriptLine& line) {
    auto found = find(runtime_, line.text(0));
    if (!found.object) return found.why;
    const std::string& operation = line.text(1);
    // The receivers are collected before any is called, because an operation may add or destroy
    // components and so upset a loop over the live list.
    std::vector<engine::Ref<engine::Behaviour>> receivers;
    for (const auto& c : found.object->components())
        if (!c->destroying() && c->typeInfo().op(operation)) receivers.emplace_back(c.get());
    if (receivers.empty()) {
        return "no component of " + quoted(line.text(0)) + " has the operation " + operation +
               " (its components: " + componentNames(*found.object) + ")";
    }
    for (auto& r : receivers) {
        engine::Behaviour* c = r.get();
        // An earlier receiver's operation may have destroyed this one; it is then skipped without
        // a failure.
        if (!c || c->destroying()) continue;
        std::string why;
        // Built afresh for each receiver, as two classes may declare the same operation with
        // different arguments.
        auto arg = sendArgument(line, *c, why);
        // Receivers before this one have already been called; the failure stops the rest but
        // undoes nothing.
        if (!arg) return why;
        engine::callOperation(*c, operation, *arg);
    }
    return {};
}

// ---- Expectations -----------------------------------------------------------------------------

ScenarioRunner::Outcome ScenarioRunner::expect(const ScriptLine& line) {
    switch (line.verb) {
        case Verb::ExpectLog:
        case Verb::ExpectNoLog:
        case Verb::ExpectLogCount:
            return expectLog(line);
        case Verb::ExpectLogOrder:
            return expectLogOrder(line);
        case Verb::ExpectSaved:
            return expectSaved(line);
        case Verb::ExpectField:
            return expectField(line);
        case Verb::ExpectEnabled:
        case Verb::ExpectDisabled:
            return expectEnabled(line);
        case Verb::ExpectGame:
            return expectGame(line);
        case Verb::ExpectService:
            return expectService(line);
        case Verb::ExpectSound:
        case Verb::ExpectParticles:
            return expectPlayback(line);
        case Verb::ExpectClip:
            return expectClip(line);
        case Verb::ExpectRefusedPress:
            // Unlike the other expectations this one acts on the game: it really presses the
            // button.
            return expectRefusedPress(line);
        case Verb::ExpectActive:
        case Verb::ExpectInactive:
            return expectActive(line);
        case Verb::ExpectPosition:
        case Verb::ExpectScale:
            return expectVector(line);
        case Verb::ExpectTimeScale: {
            const float scale = runtime_.time().timeScale;
            if (compareNumbers(scale, line.compare(0), line.real(1))) return {};
            return "saw " + showFloat(scale);
        }
        case Verb::ExpectScene:
            return expectScene(line);
        case Verb::ExpectLabel:
        case Verb::ExpectNoLabel:
            return expectLabel(line);
        default:
            return "not an expectation";
    }
}

ScenarioRunner::Outcome ScenarioRunner::expectLog(const ScriptLine& line) {
    const std::string& text = line.text(0);
    // The constructor registered the text of each of the three verbs that come here, so at() finds
    // it.
    const int count = logCounts_.at(text);
    if (line.verb == Verb::ExpectNoLog) {
        if (count == 0) return {};
        return "the line was written" + (count > 1 ? " " + std::to_string(count) + " times" : "");
    }
    // A count must match exactly, and 0 holds when nothing was written. If some were expected and
    // none came, control falls through to the search below, which explains more than a bare
    // number.
    if (line.verb == Verb::ExpectLogCount) {
        if (count == line.integer(1)) return {};
        if (count > 0)
            return "written " + std::to_string(count) + (count == 1 ? " time" : " times");
    } else if (count > 0) {
        return {};
    }
    // The recent lines are enough to tell what came instead.
    const auto& lines = runtime_.log().lines();
    if (lines.empty()) return "not written; the log is empty";
    // Searches from the newest line back for one that merely contains the text, which reveals a
    // near miss: expecting "Score 5" when the log says "Score 50".
    for (auto it = lines.rbegin(); it != lines.rend(); ++it)
        if (it->find(text) != std::string::npos)
            return "not written as a whole line; the latest line containing it: " + quoted(*it);
    return "not written; the latest of " + std::to_string(lines.size()) +
           " lines: " + quoted(lines.back());
}

ScenarioRunner::Outcome ScenarioRunner::expectLogOrder(const ScriptLine& line) {
    // record has done the matching already; `seen` is both the number of texts matched and the
    // index of the first one missing.
    const size_t seen = orderProgress_.at(indexOf(line));
    if (seen == line.args.size()) return {};
    std::string why = seen == 0 ? "no " + quoted(line.text(0)) + " was written"
                                : "no " + quoted(line.text(seen)) + " was written after " +
                                      quoted(line.text(seen - 1));
    // Written, but too early, is the likely slip; say so.
    if (seen > 0) {
        const std::string& missing = line.text(seen);
        // The counters know only texts named by some log expectation, so the log's own lines are
        // searched too. For the order A, B and the log B, A, `seen` is 1 and B is found there,
        // which adds the hint.
        const auto counted = logCounts_.find(missing);
        const auto& recent = runtime_.log().lines();
        if ((counted != logCounts_.end() && counted->second > 0) ||
            std::find(recent.begin(), recent.end(), missing) != recent.end())
            why += " (it was written before it)";
    }
    return why;
}

ScenarioRunner::Outcome ScenarioRunner::expectSaved(const ScriptLine& line) {
    auto* prefs = prefsOf(runtime_);
    if (!prefs) return kNoStore;
    const std::string& key = line.text(0);
    // A key that was never written is compared like any other, using what getInt returns for it;
    // hasKey only adds a note to the failure.
    const int32_t seen = prefs->getInt(key);
    if (compareNumbers(seen, line.compare(1), line.integer(2))) return {};
    return "saw " + std::to_string(seen) + (prefs->hasKey(key) ? "" : " (never written)");
}

ScenarioRunner::Outcome ScenarioRunner::expectField(const ScriptLine& line) {
    auto found = find(runtime_, line.text(0));
    if (!found.object) return found.why;
    const FieldRef& ref = line.field(1);
    const engine::Behaviour* component = nullptr;
    // Takes the first live component whose class name is exactly the one asked for; further
    // components of that class are not looked at.
    for (const auto& c : found.object->components())
        if (!component && !c->destroying() && c->typeInfo().name == ref.type) component = c.get();
    if (!component) {
        return quoted(line.text(0)) + " has no " + ref.type +
               " (its components: " + componentNames(*found.object) + ")";
    }
    const engine::FieldInfo* field = component->typeInfo().field(ref.field);
    if (!field) return ref.type + " has no field \"" + ref.field + "\"";
    // Checks that the comparison makes sense for the field before reading it, so a badly put
    // expectation gets its own reason and not a puzzling "saw".
    if (auto why = checkFieldExpectation(*field, ref, line.compare(2), line.literal(3));
        !why.empty())
        return why;
    engine::Value value = field->get(*component);
    if (ref.index) {
        const auto* list = value.as<engine::ValueList>();
        // Indices count from 0, so [3] needs at least four elements. A value that is not a list is
        // reported as having none.
        if (!list || *ref.index >= list->size()) {
            return ref.field + " has " + std::to_string(list ? list->size() : 0) +
                   " elements; there is no [" + std::to_string(*ref.index) + "]";
        }
        // The element lives inside the list that `value` owns, so it is copied out first;
        // assigning it straight to `value` could destroy it while it is being read.
        engine::Value element = (*list)[*ref.index];
        value = std::move(element);
    }
    if (fieldHolds(*field, value, line.compare(2), line.literal(3))) return {};
    return "saw " + showValue(value);
}

ScenarioRunner::Outcome ScenarioRunner::expectEnabled(const ScriptLine& line) {
    auto found = find(runtime_, line.text(0));
    if (!found.object) return found.why;
    const std::string& type = line.text(1);
    for (const auto& c : found.object->components()) {
        if (c->destroying() || c->typeInfo().name != type) continue;
        const bool wanted = line.verb == Verb::ExpectEnabled;
        // The first live component of the class decides. This is the component's own switch, so it
        // can be enabled on an object that is inactive.
        if (c->enabled() == wanted) return {};
        return "its " + type + " is " + (c->enabled() ? "enabled" : "disabled");
    }
    return quoted(line.text(0)) + " has no " + type +
           " (its components: " + componentNames(*found.object) + ")";
}

/// Compares a value read from the game state or a service with the line's literal.
std::optional<std::string> compareValue(const engine::FieldInfo& field, const FieldRef& ref,
                                        const std::optional<engine::Value>& value, Compare compare,
                                        const Literal& wanted) {
    if (auto why = checkFieldExpectation(field, ref, compare, wanted); !why.empty()) return why;
    if (!value) return ref.type + " cannot be read here";
    if (fieldHolds(field, *value, compare, wanted)) return {};
    // An enum is reported by its name; a number that no name matches falls through and is shown as
    // it is.
    if (const int* n = value->as<int>(); n && field.kind == engine::FieldKind::Enum)
        for (const auto& [name, number] : field.enumNames)
            if (number == *n) return "saw " + name;
    return "saw " + showValue(*value);
}

ScenarioRunner::Outcome ScenarioRunner::expectGame(const ScriptLine& line) {
    const std::string& name = line.text(0);
    const engine::FieldInfo* field = gameField(name);
    if (!field)
        return game_ && game_->sharedState ? "the game state has no field " + quoted(name)
                                           : kNoGameState;
    // Reads the state at the moment of the check. "game" takes the place of a class name in the
    // reference, and there is no list index.
    return compareValue(*field, {"game", name, std::nullopt},
                        field->get(game_->sharedState(runtime_)), line.compare(1), line.literal(2));
}

ScenarioRunner::Outcome ScenarioRunner::expectService(const ScriptLine& line) {
    const ServiceValue* value = findServiceValue(line.text(0), line.text(1));
    if (!value) return line.text(0) + " has no value \"" + line.text(1) + "\"";
    auto seen = value->read(runtime_);
    // Caught here so that the message can name the missing service, as distinct from an unknown
    // value name above.
    if (!seen) return "this runtime has no " + line.text(0);
    return compareValue(value->field, {line.text(0), line.text(1), std::nullopt}, seen,
                        line.compare(2), line.literal(3));
}

ScenarioRunner::Outcome ScenarioRunner::expectPlayback(const ScriptLine& line) {
    auto found = find(runtime_, line.text(0));
    if (!found.object) return found.why;
    const bool sound = line.verb == Verb::ExpectSound;
    bool playing = false;
    if (sound) {
        auto* source = found.object->getComponent<engine::AudioSource>();
        if (!source)
            return quoted(line.text(0)) +
                   " has no AudioSource (its components: " + componentNames(*found.object) + ")";
        playing = source->isPlaying();
    } else {
        auto* system = found.object->getComponent<engine::ParticleSystem>();
        if (!system)
            return quoted(line.text(0)) +
                   " has no ParticleSystem (its components: " + componentNames(*found.object) + ")";
        playing = system->isPlaying();
    }
    // The number 1 asks for playing and any other for stopped, so the check holds when both sides
    // agree: stopped with 0 passes.
    if (playing == (line.integer(1) == 1)) return {};
    return playing ? "it is playing" : "it is stopped";
}

ScenarioRunner::Outcome ScenarioRunner::expectClip(const ScriptLine& line) {
    auto found = find(runtime_, line.text(0));
    if (!found.object) return found.why;
    auto* source = found.object->getComponent<engine::AudioSource>();
    if (!source)
        return quoted(line.text(0)) +
               " has no AudioSource (its components: " + componentNames(*found.object) + ")";
    const Literal& wanted = line.literal(2);
    // Any literal that is not quoted text means no clip, written as the empty name to match what
    // `seen` holds when the source has none.
    const std::string want = wanted.kind == Literal::Kind::Text ? wanted.text : "";
    const std::string seen = source->clip ? source->clip->name() : "";
    // Compares two truths: whether the names match and whether they should. Seen "hit", wanted
    // "hit" with not-equal gives true against false, so it fails.
    if ((seen == want) == (line.compare(1) == Compare::Equal)) return {};
    return "its clip is " + (seen.empty() ? std::string("none") : quoted(seen));
}

ScenarioRunner::Outcome ScenarioRunner::expectRefusedPress(const ScriptLine& line) {
    bool refused = false;
    auto why = pressButton(runtime_, line.text(0), refused);
    // Only a refusal by an existing button holds. Otherwise `why` names the missing object or
    // Button, or is empty because the press went through, and whatever the button does has then
    // already been set off.
    if (refused) return {};
    return why ? why : "the button took the press";
}

ScenarioRunner::Outcome ScenarioRunner::expectActive(const ScriptLine& line) {
    auto found = find(runtime_, line.text(0));
    if (!found.object) return found.why;
    // Judged through the whole hierarchy, so an object that is switched on under a switched-off
    // parent counts as inactive.
    const bool active = found.object->activeInHierarchy();
    if (line.verb == Verb::ExpectActive) {
        if (active) return {};
        return "it is inactive: " + inactiveReason(*found.object);
    }
    if (!active) return {};
    return "it is active";
}

ScenarioRunner::Outcome ScenarioRunner::expectVector(const ScriptLine& line) {
    auto found = find(runtime_, line.text(0));
    if (!found.object) return found.why;
    const engine::Transform& t = found.object->transform();
    // Scale is the object's own, relative to its parent, while position is the same one that Move
    // and Place set.
    const engine::Vector3 seen = line.verb == Verb::ExpectScale ? t.localScale() : t.position();
    const float within = line.has(2) ? static_cast<float>(line.real(2)) : kDefaultDistance;
    // One distance is judged for the whole vector, not each axis by itself, and a distance equal
    // to the tolerance still passes.
    const float away = engine::distance(seen, line.vector(1));
    if (away <= within) return {};
    return "saw " + show(seen) + ", " + showFloat(away) + " away";
}

ScenarioRunner::Outcome ScenarioRunner::expectScene(const ScriptLine& line) {
    const engine::Scene& scene = runtime_.scene();
    const std::string& wanted = line.text(0);
    // Text that reads as a whole number is matched against the build index alone; other text is
    // matched against the scene's name.
    if (auto index = parseInt32(wanted)) {
        if (scene.buildIndex() == *index) return {};
    } else if (scene.name() == wanted) {
        return {};
    }
    return "the running scene is " + quoted(scene.name()) + " (build index " +
           std::to_string(scene.buildIndex()) + ")";
}

ScenarioRunner::Outcome ScenarioRunner::expectLabel(const ScriptLine& line) {
    const auto& labels = runtime_.gui().labels();
    // One label with exactly this text is enough; a label that merely contains it does not count.
    const bool shown = std::ranges::any_of(
        labels, [&](const engine::GuiLabel& l) { return l.text == line.text(0); });
    const bool wanted = line.verb == Verb::ExpectLabel;
    if (shown == wanted) return {};
    if (shown) return "the label is on screen";
    // Only a wanted label that is missing gets this far, so the labels that are there are listed
    // to show what came instead.
    std::string seen;
    for (const engine::GuiLabel& l : labels)
        seen += (seen.empty() ? "" : ", ") + quoted(l.text);
    return seen.empty() ? "no labels on screen" : "the labels on screen: " + seen;
}

}  // namespace app
