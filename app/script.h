#pragma once
// A scenario script, parsed: timed actions and expectations in time order, the objects to dump,
// and the run's length. The language is described in docs/scenarios.md.
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/result.h"

namespace engine {
class Registry;
struct FieldInfo;
}  // namespace engine

namespace app {

enum class Verb {
    // Actions.
    Press,
    Tap,
    KeyPress,
    KeyRelease,
    KeyTap,
    KeyHold,
    TouchBegin,
    TouchMove,
    TouchEnd,
    Drag,
    Move,
    Place,
    TriggerEnter,
    TriggerStay,
    TriggerExit,
    CollisionEnter,
    ParticleHit,
    SetSaved,
    SetGame,
    Activate,
    Deactivate,
    RatingRate,
    RatingLater,
    RatingNever,
    Network,
    NetworkSettle,
    TimeScale,
    Send,
    Say,
    End,
    Dump,
    // Expectations.
    ExpectLog,
    ExpectNoLog,
    ExpectLogCount,
    ExpectLogOrder,
    ExpectSaved,
    ExpectField,
    ExpectEnabled,
    ExpectDisabled,
    ExpectGame,
    ExpectService,
    ExpectSound,
    ExpectClip,
    ExpectParticles,
    ExpectRefusedPress,
    ExpectActive,
    ExpectInactive,
    ExpectPosition,
    ExpectScale,
    ExpectTimeScale,
    ExpectScene,
    ExpectLabel,
    ExpectNoLabel,
};

bool isExpectation(Verb verb);

/// The longest run a script or --seconds may ask for (a day), so a slip of the keyboard such as
/// `at 1e9` is an error rather than a run that never ends.
inline constexpr double kMaxRunSeconds = 24 * 3600;

enum class Compare { Equal, NotEqual, Less, Greater, LessEqual, GreaterEqual };
const char* toString(Compare compare);

/// A value written in a script: a number, true/false, a quoted text, a (x, y[, z[, w]]) vector,
/// or a bare word (an enumeration name, `none`).
struct Literal {
    enum class Kind { Number, Bool, Text, Vector, Word } kind = Kind::Number;
    double number = 0;
    /// The number had no fraction or exponent ("3", not "3.0").
    bool integral = false;
    bool boolean = false;
    std::string text;
    std::vector<double> vector;

    /// As written, for messages.
    std::string shown() const;
};

/// `Type.field` or `Type.field[index]`.
struct FieldRef {
    std::string type;
    std::string field;
    std::optional<size_t> index;

    std::string shown() const;
};

/// One argument of a line; which alternative a position holds follows from the command.
using Arg = std::variant<std::string, double, int, engine::Vector3, Compare, Literal, FieldRef>;

struct ScriptLine {
    /// 1-based line number in the file.
    int number = 0;
    /// Seconds of run time since the run began.
    double time = 0;
    Verb verb = Verb::End;
    /// The line as written, without its time and comment.
    std::string source;
    std::vector<Arg> args;

    const std::string& text(size_t i) const { return std::get<std::string>(args[i]); }
    double real(size_t i) const { return std::get<double>(args[i]); }
    int integer(size_t i) const { return std::get<int>(args[i]); }
    const engine::Vector3& vector(size_t i) const { return std::get<engine::Vector3>(args[i]); }
    Compare compare(size_t i) const { return std::get<Compare>(args[i]); }
    const Literal& literal(size_t i) const { return std::get<Literal>(args[i]); }
    const FieldRef& field(size_t i) const { return std::get<FieldRef>(args[i]); }
    bool has(size_t i) const { return i < args.size(); }
};

struct Script {
    /// Names the script in messages (its file).
    std::string label;
    /// Timed lines, in time order (file order among equal times).
    std::vector<ScriptLine> lines;
    /// Object paths of the `dump` lines, in file order.
    std::vector<std::string> dumps;
    /// Seconds the run lasts: the `end` line's time, else the last line's.
    double length = 0;
    /// Number of expectation lines.
    int expectations() const;
};

/// Parses a script. With a registry, component types and fields named by `expect field` and
/// `expect enabled` are checked here too, and with the shared game state's fields the names of
/// `expect game` and `set game`. Fails with every error, one "label:line: message" a line.
engine::Result<Script> parseScript(std::string_view text, std::string label,
                                   const engine::Registry* registry = nullptr,
                                   const std::vector<engine::FieldInfo>* gameFields = nullptr);

}  // namespace app
