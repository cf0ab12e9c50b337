// The scenario script parser. Every command is one row of kCommands: its words, its verb and a
// pattern of argument slots (upper case), fixed words (lower case) and an optional tail in [ ].
// The slots are rows of kSlots, so a new command is one line and reads the same as the others.
#include <algorithm>
#include <cctype>
#include <cmath>
#include <limits>
#include <string_view>

#include "app/assignment.h"
#include "app/compare.h"
#include "app/script.h"
#include "app/script_tokens.h"
#include "app/service_state.h"
#include "engine/core/device.h"
#include "engine/reflect/registry.h"

#include "engine/input/key_names.h"

namespace app {

namespace {

// Turns a scenario's text into a Script, or into a list of errors. For each line parseScript
// tokenizes, reads an optional time, lets findCommand pick the row, has readArgs turn the
// remaining tokens into typed Args through the slot readers, and passes timed lines to checkLine,
// which compares names and values with the service table and, when given, the registry and the
// game state's fields. A reader's error gains a prefix on the way up: the command, then label and
// line number. A pattern's slot order fixes the argument indexes the checks read, so change both
// together.
struct Command {
    std::string_view words;
    Verb verb;
    // An element that findSlot knows reads an argument; any other must stand in the script
    // literally and yields none, so `KEY for SECONDS` gives two arguments, at 0 and 1.
    std::string_view pattern;
    /// Untimed lines (dump) take no at/after and do not count towards the run's length.
    bool timed = true;
};

// clang-format off
const Command kCommands[] = {
    {"press",            Verb::Press,           "PATH"},
    {"tap",              Verb::Tap,             "PATH"},
    {"key press",        Verb::KeyPress,        "KEY"},
    {"key release",      Verb::KeyRelease,      "KEY"},
    {"key tap",          Verb::KeyTap,          "KEY"},
    {"key hold",         Verb::KeyHold,         "KEY for SECONDS"},
    {"touch begin",      Verb::TouchBegin,      "FINGER POINT"},
    {"touch move",       Verb::TouchMove,       "FINGER POINT"},
    {"touch end",        Verb::TouchEnd,        "FINGER"},
    {"drag",             Verb::Drag,            "POINT to POINT over SECONDS"},
    {"move",             Verb::Move,            "PATH to POSITION over SECONDS"},
    {"place",            Verb::Place,           "PATH at POSITION"},
    {"activate",         Verb::Activate,        "PATH"},
    {"deactivate",       Verb::Deactivate,      "PATH"},
    {"trigger enter",    Verb::TriggerEnter,    "PATH PATH"},
    {"trigger stay",     Verb::TriggerStay,     "PATH PATH for SECONDS"},
    {"trigger exit",     Verb::TriggerExit,     "PATH PATH"},
    {"collision enter",  Verb::CollisionEnter,  "PATH PATH"},
    {"particle hit",     Verb::ParticleHit,     "PATH PATH"},
    {"set",              Verb::SetSaved,        "KEYNAME INT32"},
    {"set game",         Verb::SetGame,         "GAMEFIELD VALUE"},
    {"rating rate",      Verb::RatingRate,      "STARS"},
    {"rating later",     Verb::RatingLater,     ""},
    {"rating never",     Verb::RatingNever,     ""},
    {"network",          Verb::Network,         "REACHABILITY"},
    {"network settle",   Verb::NetworkSettle,   ""},
    {"timescale",        Verb::TimeScale,       "SCALE"},
    {"send",             Verb::Send,            "PATH OPERATION [VALUE...]"},
    {"say",              Verb::Say,             "TEXT"},
    {"end",              Verb::End,             ""},
    {"dump",             Verb::Dump,            "PATH", false},
    {"expect log",       Verb::ExpectLog,       "TEXT [count COUNT]"},
    {"expect log order", Verb::ExpectLogOrder,  "TEXT TEXT..."},
    {"expect no log",    Verb::ExpectNoLog,     "TEXT"},
    {"expect saved",     Verb::ExpectSaved,     "KEYNAME COMPARE INT32"},
    {"expect field",     Verb::ExpectField,     "PATH FIELD COMPARE VALUE"},
    {"expect enabled",   Verb::ExpectEnabled,   "PATH TYPE"},
    {"expect disabled",  Verb::ExpectDisabled,  "PATH TYPE"},
    {"expect game",      Verb::ExpectGame,      "GAMEFIELD COMPARE VALUE"},
    {"expect ads",       Verb::ExpectService,   "SERVICEVALUE COMPARE VALUE"},
    {"expect audio",     Verb::ExpectService,   "SERVICEVALUE COMPARE VALUE"},
    {"expect rating",    Verb::ExpectService,   "SERVICEVALUE COMPARE VALUE"},
    {"expect sound",     Verb::ExpectSound,     "PATH PLAYBACK"},
    {"expect clip",      Verb::ExpectClip,      "PATH COMPARE VALUE"},
    {"expect particles", Verb::ExpectParticles, "PATH PLAYBACK"},
    {"expect refused press", Verb::ExpectRefusedPress, "PATH"},
    {"expect active",    Verb::ExpectActive,    "PATH"},
    {"expect inactive",  Verb::ExpectInactive,  "PATH"},
    {"expect position",  Verb::ExpectPosition,  "PATH POSITION [within DISTANCE]"},
    {"expect scale",     Verb::ExpectScale,     "PATH SCALE3 [within DISTANCE]"},
    {"expect timescale", Verb::ExpectTimeScale, "COMPARE NUMBER"},
    {"expect scene",     Verb::ExpectScene,     "NAME"},
    {"expect label",     Verb::ExpectLabel,     "TEXT"},
    {"expect no label",  Verb::ExpectNoLabel,   "TEXT"},
};
// clang-format on

using SlotResult = engine::Result<Arg>;
// The common failure of the slot readers. It names only what was expected and seen; readArgs puts
// the command in front.
engine::Failure got(const std::string& expected, const Token& t) {
    return engine::Failure{"expected " + expected + ", got " + t.shown};
}

// Only a quoted token will do, and unlike readText an empty one is refused.
SlotResult readPath(const Token& t) {
    if (t.kind != Token::Kind::Text || t.text.empty()) return got("an object path in quotes", t);
    return Arg{t.text};
}
SlotResult readText(const Token& t) {
    if (t.kind != Token::Kind::Text) return got("a text in quotes", t);
    return Arg{t.text};
}
// Takes a bare word or a quoted text, so a name with spaces can be written in quotes.
SlotResult readName(const Token& t) {
    if (t.kind == Token::Kind::Vector || t.text.empty()) return got("a name", t);
    return Arg{t.text};
}
// Unknown names fail here, at parse time, rather than when the line is due.
SlotResult readKey(const Token& t) {
    if (t.kind != Token::Kind::Word) return got("a key name", t);
    if (!engine::isKeyName(t.text))
        return engine::Failure{"unknown key \"" + t.text +
                               "\" (key names are A, Alpha1, Space, Return, LeftArrow, Mouse0...)"};
    return Arg{t.text};
}
// Stored as an int, which is what ScriptLine::integer() asks the variant for; a double here would
// make that std::get throw.
SlotResult readFinger(const Token& t) {
    auto n = t.kind == Token::Kind::Word ? parseInt32(t.text) : std::nullopt;
    if (!n || *n < 0) return got("a finger number (0, 1, ...)", t);
    return Arg{int(*n)};
}
SlotResult readInt32(const Token& t) {
    auto n = t.kind == Token::Kind::Word ? parseInt32(t.text) : std::nullopt;
    if (!n) return got("a 32-bit integer", t);
    return Arg{int(*n)};
}
SlotResult readNumber(const Token& t) {
    auto n = t.kind == Token::Kind::Word ? parseNumber(t.text) : std::nullopt;
    if (!n) return got("a number", t);
    return Arg{*n};
}
// For durations and distances: 0 passes, negative numbers do not.
SlotResult readAmount(const Token& t) {
    auto n = t.kind == Token::Kind::Word ? parseNumber(t.text) : std::nullopt;
    if (!n || *n < 0) return got("a number of 0 or more", t);
    return Arg{*n};
}
/// A time scale is a float in the runtime; a larger one would become infinite.
SlotResult readScale(const Token& t) {
    auto n = readAmount(t);
    // The bound is tested on the double, before anything narrows it to a float.
    if (n && std::get<double>(*n) > std::numeric_limits<float>::max())
        return got("a time scale of at most " + showFloat(std::numeric_limits<float>::max()), t);
    return n;
}
/// A vector of `size` numbers that each fit a float (z is 0 for points).
SlotResult readVector(const Token& t, size_t size, const char* what) {
    // The count must match exactly: (1, 2) is a point but no position, and (1, 2, 3) the reverse.
    if (t.kind != Token::Kind::Vector || t.numbers.size() != size) return got(what, t);
    engine::Vector3 v(0, 0, 0);
    for (size_t i = 0; i < size; ++i) {
        // Checked before the cast below, because converting a double outside the float range is
        // undefined.
        if (std::abs(t.numbers[i]) > std::numeric_limits<float>::max()) return got(what, t);
        v[static_cast<int>(i)] = static_cast<float>(t.numbers[i]);
    }
    return Arg{v};
}
SlotResult readPoint(const Token& t) {
    return readVector(t, 2, "a screen point (x, y)");
}
SlotResult readPosition(const Token& t) {
    return readVector(t, 3, "a position (x, y, z)");
}
SlotResult readScale3(const Token& t) {
    return readVector(t, 3, "a scale (x, y, z)");
}
SlotResult readStars(const Token& t) {
    auto n = t.kind == Token::Kind::Word ? parseInt32(t.text) : std::nullopt;
    if (!n || *n < 1 || *n > 5) return got("a number of stars from 1 to 5", t);
    return Arg{int(*n)};
}
SlotResult readCount(const Token& t) {
    auto n = t.kind == Token::Kind::Word ? parseInt32(t.text) : std::nullopt;
    if (!n || *n < 0) return got("a count of 0 or more", t);
    return Arg{int(*n)};
}
/// `playing` or `stopped`, as 1 or 0.
SlotResult readPlayback(const Token& t) {
    if (t.kind == Token::Kind::Word && (t.text == "playing" || t.text == "stopped"))
        return Arg{t.text == "playing" ? 1 : 0};
    return got("playing or stopped", t);
}
// `=` and `==` mean the same; toString gives back `=` for both.
SlotResult readCompare(const Token& t) {
    static const std::pair<std::string_view, Compare> ops[] = {
        {"=", Compare::Equal},        {"==", Compare::Equal},  {"!=", Compare::NotEqual},
        {"<", Compare::Less},         {">", Compare::Greater}, {"<=", Compare::LessEqual},
        {">=", Compare::GreaterEqual}};
    if (t.kind == Token::Kind::Word)
        for (auto [word, op] : ops)
            if (t.text == word) return Arg{op};
    return got("a comparison (=, !=, <, >, <=, >=)", t);
}
// Decides the literal's kind from the token alone, without knowing the field it is meant for;
// checkFieldExpectation later gets the two together. The order of the tests matters: a quoted "3"
// or "true" stays a text, and a bare word is the fallback once it is neither a boolean nor a
// number.
SlotResult readValue(const Token& t) {
    Literal l;
    l.text = t.text;
    if (t.kind == Token::Kind::Text) {
        l.kind = Literal::Kind::Text;
    } else if (t.kind == Token::Kind::Vector) {
        if (t.numbers.size() < 2 || t.numbers.size() > 4)
            return got("a vector of 2 to 4 numbers", t);
        l.kind = Literal::Kind::Vector;
        l.vector = t.numbers;
    } else if (t.text == "true" || t.text == "false") {
        l.kind = Literal::Kind::Bool;
        l.boolean = t.text == "true";
    } else if (auto n = parseNumber(t.text)) {
        // `3` is integral, while `3.0` and `3e0` are not, although all three hold the same number.
        // 2147483648 has no fraction either but exceeds the 32-bit maximum by one, so it is not
        // integral.
        l.kind = Literal::Kind::Number;
        l.number = *n;
        // Beyond 32 bits a whole number is used as a float; casting it to int is undefined.
        l.integral = t.text.find_first_of(".eE") == std::string::npos &&
                     std::abs(*n) <= std::numeric_limits<int32_t>::max();
    } else {
        l.kind = Literal::Kind::Word;
    }
    return Arg{l};
}
// Letters, digits and underscores, not starting with a digit. The casts to unsigned char are
// needed because the cctype functions are undefined for negative char values.
bool isIdentifier(std::string_view s) {
    return !s.empty() && !std::isdigit(static_cast<unsigned char>(s[0])) &&
           std::all_of(s.begin(), s.end(), [](char c) {
               return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
           });
}
SlotResult readField(const Token& t) {
    const std::string& s = t.text;
    const auto dot = s.find('.');
    FieldRef f;
    // Splits at the first dot. For a quoted token or one without a dot, type and field stay empty
    // and the identifier test at the end refuses them; `A.b.c` fails there too, since its field
    // would be `b.c`.
    if (t.kind == Token::Kind::Word && dot != std::string::npos) {
        f.type = s.substr(0, dot);
        f.field = s.substr(dot + 1);
        // In `items[12]` the bracket is at 5 and the size is 9, so the digits are the 9 - 5 - 2 =
        // 2 characters from 6 on: `12`.
        if (auto open = f.field.find('['); open != std::string::npos && f.field.back() == ']') {
            auto index =
                parseInt32(std::string_view(f.field).substr(open + 1, f.field.size() - open - 2));
            if (!index || *index < 0) return got("a list index of 0 or more in " + s, t);
            f.index = size_t(*index);
            // Cuts the brackets off, so that the field is the bare name the type is searched for
            // and passes the identifier test below.
            f.field.resize(open);
        }
    }
    if (!isIdentifier(f.type) || !isIdentifier(f.field))
        return got("a component field as Type.field or Type.field[index]", t);
    return Arg{f};
}
SlotResult readOperation(const Token& t) {
    if (t.kind != Token::Kind::Word || !isIdentifier(t.text)) return got("an operation name", t);
    return Arg{t.text};
}
// The shared reader for bare names; `what` is the wording of the error. Whether the name exists is
// left to checkLine.
SlotResult readIdentifier(const Token& t, const char* what) {
    if (t.kind != Token::Kind::Word || !isIdentifier(t.text)) return got(what, t);
    return Arg{t.text};
}
SlotResult readGameField(const Token& t) {
    return readIdentifier(t, "a field of the game state");
}
SlotResult readType(const Token& t) {
    return readIdentifier(t, "a component type");
}
SlotResult readServiceValue(const Token& t) {
    return readIdentifier(t, "a value name");
}
// The enumeration value is stored as an int, as Arg has no alternative of its own for it.
SlotResult readReachability(const Token& t) {
    using R = engine::NetworkReachability;
    static const std::pair<std::string_view, R> names[] = {
        {"off", R::NotReachable},
        {"carrier", R::ReachableViaCarrierDataNetwork},
        {"wifi", R::ReachableViaLocalAreaNetwork}};
    for (auto [word, r] : names)
        if (t.kind == Token::Kind::Word && t.text == word) return Arg{int(r)};
    return got("off, carrier or wifi", t);
}

// Ties an upper-case pattern element to its reader. The name is matched whole, so the order of the
// rows does not matter and KEY does not catch KEYNAME.
struct Slot {
    std::string_view name;
    /// What is missing, for "press: missing an object path".
    std::string_view missing;
    // Must produce the Arg alternative that the ScriptLine accessor used for this position
    // expects, since std::get throws on a different one.
    SlotResult (*read)(const Token&);
};

// clang-format off
const Slot kSlots[] = {
    {"PATH",         "an object path in quotes",     readPath},
    {"TEXT",         "a text in quotes",             readText},
    {"NAME",         "a name",                       readName},
    {"KEYNAME",      "a saved-value name",           readName},
    {"KEY",          "a key name",                   readKey},
    {"FINGER",       "a finger number",              readFinger},
    {"INT32",        "an integer",                   readInt32},
    {"NUMBER",       "a number",                     readNumber},
    {"SECONDS",      "a number of seconds",          readAmount},
    {"SCALE",        "a time scale",                 readScale},
    {"DISTANCE",     "a distance",                   readAmount},
    {"POINT",        "a screen point (x, y)",        readPoint},
    {"POSITION",     "a position (x, y, z)",         readPosition},
    {"SCALE3",       "a scale (x, y, z)",            readScale3},
    {"COUNT",        "a count",                      readCount},
    {"STARS",        "a number of stars",            readStars},
    {"PLAYBACK",     "playing or stopped",           readPlayback},
    {"GAMEFIELD",    "a field of the game state",    readGameField},
    {"TYPE",         "a component type",             readType},
    {"SERVICEVALUE", "a value name",                 readServiceValue},
    {"COMPARE",      "a comparison",                 readCompare},
    {"VALUE",        "a value",                      readValue},
    {"FIELD",        "a component field (Type.field)", readField},
    {"OPERATION",    "an operation name",            readOperation},
    {"REACHABILITY", "off, carrier or wifi",         readReachability},
};
// clang-format on

const Slot* findSlot(std::string_view name) {
    // Null is a regular answer: readArgs then treats the element as a fixed word. A misspelt slot
    // name in kCommands is therefore not reported as such but becomes a word that scripts have to
    // contain.
    for (const auto& s : kSlots)
        if (s.name == name) return &s;
    return nullptr;
}

// The views point into `text`, so it must outlive them; the command table's string literals do.
std::vector<std::string_view> words(std::string_view text) {
    std::vector<std::string_view> out;
    size_t i = 0;
    while (i < text.size()) {
        // Without a further space find gives npos, and min turns that into the end of the text.
        // Empty pieces are dropped, so no element is empty and readArgs may call front() and
        // back(); an empty pattern gives an empty list.
        const size_t end = std::min(text.find(' ', i), text.size());
        if (end > i) out.push_back(text.substr(i, end - i));
        i = end + 1;
    }
    return out;
}

/// The command whose words start the tokens, the longest one when several do.
const Command* findCommand(const std::vector<Token>& tokens, size_t from, size_t& length) {
    const Command* best = nullptr;
    length = 0;
    for (const auto& c : kCommands) {
        const auto w = words(c.words);
        // Skips commands no longer than the best so far, and those with more words than there are
        // tokens left, which keeps the indexing below in range. For `expect log order "a" "b"` the
        // two-word `expect log` matches first and the three-word row then replaces it.
        if (w.size() <= length || from + w.size() > tokens.size()) continue;
        // Only bare words count as command words. `set game 3` is thus read as `set game`, whereas
        // `set "game" 3` is a plain `set` of the saved value named game.
        bool match = true;
        for (size_t i = 0; i < w.size() && match; ++i)
            match = tokens[from + i].kind == Token::Kind::Word && tokens[from + i].text == w[i];
        if (match) {
            best = &c;
            length = w.size();
        }
    }
    return best;
}

/// Reads the arguments of a command by its pattern. An element in [ ] may be left out (with
/// the rest of the pattern); a slot ending in ... takes every token left, one at least.
engine::Result<std::vector<Arg>> readArgs(const Command& c, const std::vector<Token>& tokens,
                                          size_t from) {
    std::vector<Arg> args;
    size_t at = from;
    const std::string name(c.words);
    for (auto element : words(c.pattern)) {
        if (element.front() == '[') {
            element.remove_prefix(1);
            // Once the tail has begun it must be complete: `expect log "x"` stops here, but
            // `expect log "x" count` goes on and fails for want of a count.
            if (at == tokens.size()) break;  // the tail is left out
        }
        // The closing bracket has to go before the dots are looked for, as `[VALUE...]` ends in
        // `...]`.
        if (element.back() == ']') element.remove_suffix(1);
        const bool repeated = element.ends_with("...");
        if (repeated) element.remove_suffix(3);
        const Slot* slot = findSlot(element);
        // Tested for each element before its first token is read, which is why a repeated slot
        // needs at least one token: `TEXT TEXT...` takes two texts or more.
        if (at == tokens.size()) {
            return engine::Failure{
                name + ": missing " +
                (slot ? std::string(slot->missing) : "\"" + std::string(element) + "\"")};
        }
        // Runs once for an ordinary element and up to the last token for a repeated one, so a
        // repeated slot can only be the last element of a pattern.
        do {
            const Token& t = tokens[at++];
            if (!slot) {
                if (t.kind != Token::Kind::Word || t.text != element)
                    return engine::Failure{name + ": expected \"" + std::string(element) +
                                           "\", got " + t.shown};
                // In a do-while, continue goes to the condition, so a fixed word ends the loop
                // here without adding an argument.
                continue;
            }
            auto arg = slot->read(t);
            if (!arg) return engine::Failure{name + ": " + arg.error()};
            args.push_back(std::move(*arg));
        } while (repeated && at < tokens.size());
    }
    // Leftover tokens are an error rather than ignored, so `press "a" "b"` fails instead of
    // pressing only the first.
    if (at < tokens.size())
        return engine::Failure{name + ": unexpected " + tokens[at].shown +
                               " at the end of the line"};
    return args;
}

// Joins the names of anything with a `name` string, as in `speed, lives`; an empty list gives an
// empty string, which checkField words differently.
template <class List>
std::string namesOf(const List& fields) {
    std::string known;
    for (const auto& f : fields)
        known += (known.empty() ? "" : ", ") + f.name;
    return known;
}

/// Checks `expect field` against the registered component types.
std::string checkField(const ScriptLine& line, const engine::Registry& registry) {
    // Argument positions follow the pattern PATH FIELD COMPARE VALUE; the object path at 0 is not
    // checked, as the registry knows types and not objects.
    const FieldRef& ref = line.field(1);
    const engine::TypeInfo* type = registry.type(ref.type);
    if (!type) return "unknown component type \"" + ref.type + "\"";
    const engine::FieldInfo* field = type->field(ref.field);
    if (!field) {
        const std::string known = namesOf(type->fields);
        return ref.type + " has no field \"" + ref.field + "\"" +
               (known.empty() ? " (it has no fields)" : " (its fields: " + known + ")");
    }
    return checkFieldExpectation(*field, ref, line.compare(2), line.literal(3));
}

/// `expect game FIELD op V` and `set game FIELD V` against the game state's fields.
std::string checkGameField(const ScriptLine& line, const std::vector<engine::FieldInfo>& fields) {
    // Both commands have the field name at 0, but `set game` has no comparison, so its value is at
    // 1 and that of `expect game` at 2.
    const std::string& name = line.text(0);
    const auto it =
        std::find_if(fields.begin(), fields.end(), [&](const auto& f) { return f.name == name; });
    if (it == fields.end())
        return "the game state has no field \"" + name + "\" (its fields: " + namesOf(fields) + ")";
    // The game state has no component type, so `game` stands in its place for messages, as in
    // `game.lives`.
    const FieldRef ref{"game", name, std::nullopt};
    if (line.verb == Verb::ExpectGame)
        return checkFieldExpectation(*it, ref, line.compare(1), line.literal(2));
    // Lists and references to objects, components or assets may be expected but not set; this test
    // comes after the `expect game` return for that reason.
    if (it->array || it->kind == engine::FieldKind::Object ||
        it->kind == engine::FieldKind::Component || it->kind == engine::FieldKind::Asset)
        return "game." + name + " cannot be set from a script";
    // Setting borrows the check for expectations: the value has to be one the field could be
    // compared with by `=`.
    return checkFieldExpectation(*it, ref, Compare::Equal, line.literal(1));
}

/// The checks that need no registry: service values and clips.
std::string checkValue(const ScriptLine& line) {
    if (line.verb == Verb::ExpectService) {
        // The service is not in the pattern. parseScript inserts it at 0 before this check runs,
        // which moves the value name to 1, the comparison to 2 and the literal to 3.
        const std::string& service = line.text(0);
        const ServiceValue* value = findServiceValue(service, line.text(1));
        if (!value)
            return service + " has no value \"" + line.text(1) +
                   "\" (its values: " + serviceValueNames(service) + ")";
        return checkFieldExpectation(value->field, {service, line.text(1), std::nullopt},
                                     line.compare(2), line.literal(3));
    }
    if (line.verb == Verb::ExpectClip) {
        const Literal& l = line.literal(2);
        // Clips are compared by name, so an ordering such as `<` is turned down.
        if (line.compare(1) != Compare::Equal && line.compare(1) != Compare::NotEqual)
            return "a clip compares with = or !=";
        // The word none must be bare; "none" in quotes is the name of a clip.
        if (l.kind != Literal::Kind::Text && !(l.kind == Literal::Kind::Word && l.text == "none"))
            return "expected a clip name in quotes or none, got " + l.shown();
    }
    return {};
}

/// Every check of a line's names and values; empty when it is fine.
std::string checkLine(const ScriptLine& line, const engine::Registry* registry,
                      const std::vector<engine::FieldInfo>* gameFields) {
    // Runs first and for every timed line; the checks below are skipped when their table was not
    // given, and such names then pass unchecked.
    if (auto why = checkValue(line); !why.empty()) return why;
    if (registry && line.verb == Verb::ExpectField) return checkField(line, *registry);
    if (registry && (line.verb == Verb::ExpectEnabled || line.verb == Verb::ExpectDisabled) &&
        !registry->type(line.text(1)))
        return "unknown component type \"" + line.text(1) + "\"";
    if (gameFields && (line.verb == Verb::ExpectGame || line.verb == Verb::SetGame))
        return checkGameField(line, *gameFields);
    return {};
}

/// Whether a word starts commands of several words ("expect", "key"), so that a message about
/// an unknown one can show the second word too.
bool isGroup(std::string_view word) {
    // True for `key` and `expect`, false for `press`, whose only row is a single word.
    for (const auto& c : kCommands) {
        const auto w = words(c.words);
        if (w.size() > 1 && w[0] == word) return true;
    }
    return false;
}

/// The source of a line from its command on, without the comment.
std::string sourceOf(const std::vector<Token>& tokens, size_t from) {
    // Built from the tokens and not from the raw text, so runs of spaces come out as one.
    std::string out;
    for (size_t i = from; i < tokens.size(); ++i)
        out += (i > from ? " " : "") + tokens[i].shown;
    return out;
}

}  // namespace

bool isExpectation(Verb verb) {
    // Depends on the order of the enumeration: a new action must be declared before ExpectLog and
    // a new expectation after it, or it is counted as the wrong sort.
    return verb >= Verb::ExpectLog;
}

const char* toString(Compare compare) {
    switch (compare) {
        case Compare::Equal:
            return "=";
        case Compare::NotEqual:
            return "!=";
        case Compare::Less:
            return "<";
        case Compare::Greater:
            return ">";
        case Compare::LessEqual:
            return "<=";
        case Compare::GreaterEqual:
            return ">=";
    }
    // Reached only by a value outside the enumeration; the switch has no default.
    return "?";
}

std::string Literal::shown() const {
    switch (kind) {
        case Kind::Number:
            return showNumber(number);
        case Kind::Bool:
            return boolean ? "true" : "false";
        case Kind::Text:
            // The quotes keep the text "3" apart from the number 3 in messages.
            return "\"" + text + "\"";
        case Kind::Word:
            return text;
        case Kind::Vector: {
            std::string out = "(";
            for (size_t i = 0; i < vector.size(); ++i)
                out += (i ? ", " : "") + showNumber(vector[i]);
            return out + ")";
        }
    }
    return text;
}

std::string FieldRef::shown() const {
    // Gives `Enemy.items[2]` with an index and `Enemy.items` without.
    return type + "." + field + (index ? "[" + std::to_string(*index) + "]" : "");
}

int Script::expectations() const {
    return static_cast<int>(
        std::count_if(lines.begin(), lines.end(), [](auto& l) { return isExpectation(l.verb); }));
}

engine::Result<Script> parseScript(std::string_view text, std::string label,
                                   const engine::Registry* registry,
                                   const std::vector<engine::FieldInfo>* gameFields) {
    Script script;
    script.label = std::move(label);
    std::string errors;
    // Adds one line to the error list without ending the parse. Each call below is followed by
    // continue, so a script line gives at most one error of its own, the first one found.
    auto fail = [&](int number, const std::string& message) {
        errors += (errors.empty() ? "" : "\n") + script.label + ":" + std::to_string(number) +
                  ": " + message;
    };

    // The time of the last accepted timed line. A rejected line or a dump leaves it alone, so a
    // following `after` counts from the line before those.
    double previous = 0;
    std::optional<double> end;
    int number = 0;
    size_t pos = 0;
    // With <=, an empty text and the piece behind a final newline each count as one more line;
    // having no tokens, it does nothing.
    while (pos <= text.size()) {
        // On a last line without a newline, eol is the text's size, and the pos set below goes
        // past it and ends the loop.
        const size_t eol = std::min(text.find('\n', pos), text.size());
        const std::string_view raw = text.substr(pos, eol - pos);
        pos = eol + 1;
        ++number;

        auto tokens = tokenize(raw);
        if (!tokens) {
            fail(number, tokens.error());
            continue;
        }
        if (tokens->empty()) continue;

        // The time: "at T", "after T", or none (the time of the line before).
        size_t at = 0;
        double time = previous;
        bool hasTime = false;
        const std::string& first = (*tokens)[0].text;
        if ((*tokens)[0].kind == Token::Kind::Word && (first == "at" || first == "after")) {
            hasTime = true;
            auto t = tokens->size() > 1 && (*tokens)[1].kind == Token::Kind::Word
                         ? parseNumber((*tokens)[1].text)
                         : std::nullopt;
            if (!t || *t < 0) {
                fail(number, "expected a number of seconds of 0 or more after \"" + first + "\"");
                continue;
            }
            // With `at 1`, `after 0.5`, a line without a time and `after 0.5`, the times are 1,
            // 1.5, 1.5 and 2.
            time = first == "at" ? *t : previous + *t;
            at = 2;
            // Tested on the sum, so that a chain of `after` lines cannot pass the limit either:
            // `after 1` following `at 86400` is refused.
            if (time > kMaxRunSeconds) {
                fail(number, "at " + showNumber(time) + " s is later than a run may last (" +
                                 showNumber(kMaxRunSeconds) + " s)");
                continue;
            }
        }

        size_t length = 0;
        const Command* command = findCommand(*tokens, at, length);
        if (!command) {
            // Only possible behind a time, as in `at 5` alone, because lines without tokens were
            // skipped above.
            if (at == tokens->size()) {
                fail(number, "a time without an action or expectation");
            } else {
                std::string shown = (*tokens)[at].shown;
                // `key smash` is reported with both words, since `key` by itself would look like a
                // known one; for other words the first is enough.
                if (isGroup((*tokens)[at].text) && at + 1 < tokens->size())
                    shown += " " + (*tokens)[at + 1].shown;
                fail(number, "unknown command \"" + shown + "\"");
            }
            continue;
        }

        ScriptLine line;
        line.number = number;
        line.verb = command->verb;
        line.source = sourceOf(*tokens, at);
        auto args = readArgs(*command, *tokens, at + length);
        if (!args) {
            fail(number, args.error());
            continue;
        }
        line.args = std::move(*args);
        // `expect log "x" count 3` leaves two arguments, because the fixed word count adds none.
        // The optional tail is thus told from the plain form by the number of arguments alone.
        if (line.verb == Verb::ExpectLog && line.args.size() == 2) line.verb = Verb::ExpectLogCount;
        // Which service `expect ads|audio|rating` asks is the command's second word.
        if (line.verb == Verb::ExpectService)
            line.args.insert(line.args.begin(), std::string(words(command->words)[1]));

        // Dumps leave the loop before the time and end checks, so they may stand anywhere, even
        // below the end line, and are not part of script.lines.
        if (!command->timed) {
            if (hasTime) {
                fail(number,
                     std::string(command->words) + " takes no time; drop the \"" + first + "\"");
                continue;
            }
            script.dumps.push_back(line.text(0));
            continue;
        }
        // The tolerance absorbs rounding in sums: `at 0.1` and `after 0.2` give
        // 0.30000000000000004, and a following `at 0.3` must still pass. Refusing earlier times is
        // what keeps the lines in order, as nothing sorts them.
        if (time < previous - 1e-9) {
            fail(number, "at " + showNumber(time) + " is earlier than the line before (" +
                             showNumber(previous) + " s); lines run in time order");
            continue;
        }
        // Lines at the same time as the end are still accepted below it: after `at 10 end`, `at
        // 10` passes and `at 10.5` does not.
        if (end && time > *end + 1e-9) {
            fail(number, "this line comes after the end line (at " + showNumber(*end) + " s)");
            continue;
        }
        if (line.verb == Verb::End) {
            // Reached by a second end at the same time; a later one was already refused above.
            if (end) {
                fail(number, "a second end line");
                continue;
            }
            end = time;
        }
        if (auto why = checkLine(line, registry, gameFields); !why.empty()) {
            fail(number, std::string(command->words) + ": " + why);
            continue;
        }
        line.time = time;
        // Moved on only here, after the last check, so that a line with an error cannot shift the
        // times of those below it.
        previous = time;
        script.lines.push_back(std::move(line));
    }
    // One error anywhere rejects the whole script; the lines that parsed are not handed out.
    if (!errors.empty()) return engine::Failure{errors};
    // An end line may make the run longer than its last action. With neither an end nor any timed
    // line, such as a script of dumps alone, the length is 0.
    script.length = end.value_or(script.lines.empty() ? 0 : script.lines.back().time);
    return script;
}

}  // namespace app
