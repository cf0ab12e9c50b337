/*
 * Turns levels.json text into a checked table and keeps it as a runtime service. Parsing reads the
 * rows first, then the two mode ranges, which are checked against those rows, and last the goal
 * limit, which defaults to the highest row. The value readers return an empty optional with a
 * message, and a shared Reader adds the place and keeps the first error, so a caller gets either a
 * whole table or one line of text. The lookups at the end need the table installed first; without
 * one they give null or a row of no rules.
 */
#include "game/level/level_table.h"

#include <algorithm>
#include <charconv>
#include <memory>

#include "engine/scene/content_files.h"
#include "engine/scene/field_values.h"
#include "game/level/level_support.h"

namespace firebell {

namespace {

using nlohmann::json;
using namespace engine::scene_file;

// Levels are numbered from 1; the bound keeps a stray number from sizing the story list or the
// level screen.
constexpr int kMaxLevel = 999;

// Collects the first error of a read; every reader below stops once there is one.
struct Reader {
    std::string label;
    std::string error;

    bool failed() const { return !error.empty(); }
    // Later calls leave the first message in place, so code may go on reading after a failure
    // without hiding its cause. A message reads like: label: level 3, key "timer": reason.
    void fail(const std::string& where, const std::string& message) {
        if (error.empty())
            error = oneLine(label + ": " + (where.empty() ? "" : where + ": ") + message);
    }
    void checkKeys(const json& object, std::initializer_list<std::string_view> known,
                   const std::string& where) {
        for (const auto& item : object.items())
            if (std::find(known.begin(), known.end(), item.key()) == known.end())
                fail(where, "unknown key \"" + item.key() + "\"");
    }
    // An empty result means either that the key is absent or that its value was refused; only
    // failed() tells the two apart. The return type is whatever optional the given reader returns.
    template <class Read>
    auto field(const json& object, const char* key, const std::string& where, Read read)
        -> decltype(read(object, error)) {
        auto it = object.find(key);
        if (it == object.end()) return std::nullopt;
        std::string message;
        auto value = read(*it, message);
        if (!value) fail(where + (where.empty() ? "" : ", ") + "key \"" + key + "\"", message);
        return value;
    }
};

// "levelTracks[0] on", "dummyObjects[3] off", "gamePlayers[1] off" or "mainCam off".
std::optional<LevelSwitch> readSwitch(const json& v, std::string& error) {
    auto text = readString(v, error);
    if (!text) return std::nullopt;
    const std::string_view s = *text;
    // Splits at the last space: "levelTracks[0] on" gives the target "levelTracks[0]" and the
    // state "on". Without a space both parts are empty, and the state check refuses the text.
    const auto space = s.rfind(' ');
    const std::string_view state = space == std::string_view::npos ? "" : s.substr(space + 1);
    const std::string_view target = s.substr(0, space == std::string_view::npos ? 0 : space);
    LevelSwitch out;
    if (state != "on" && state != "off") {
        error = "expected \"LIST[INDEX] on\" or \"... off\", got " + shown(v);
        return std::nullopt;
    }
    out.on = state == "on";
    // The camera is a single object, so this returns before any bracket is looked for and the
    // index stays 0.
    if (target == "mainCam") {
        out.list = LevelList::registryMainCam;
        return out;
    }
    // Without a bracket the whole target is taken as the list name and the rest stays empty, so a
    // bare "levelTracks" passes the name check but fails the index check.
    const auto open = target.find('[');
    const std::string_view list = target.substr(0, open);
    if (list == "levelTracks")
        out.list = LevelList::levelTracks;
    else if (list == "dummyObjects")
        out.list = LevelList::dummyObjects;
    else if (list == "gamePlayers")
        out.list = LevelList::gamePlayers;
    else {
        error = "expected levelTracks, dummyObjects, gamePlayers or mainCam, got " + shown(v);
        return std::nullopt;
    }
    const std::string_view rest =
        open == std::string_view::npos ? std::string_view{} : target.substr(open + 1);
    int index = -1;
    // For "dummyObjects[3] off" the rest is "3]": the index becomes 3 and "]" is left over, which
    // is the only remainder accepted. "3x]" and "3]]" leave something else, "-1]" parses but is
    // negative, and a number too big for an int sets the error code.
    const auto [end, ec] = std::from_chars(rest.data(), rest.data() + rest.size(), index);
    const std::string_view after(end, static_cast<size_t>(rest.data() + rest.size() - end));
    if (rest.empty() || ec != std::errc{} || index < 0 || after != "]") {
        error = "expected an element index 0 or more in brackets, got " + shown(v);
        return std::nullopt;
    }
    out.index = index;
    return out;
}

// There is no word for "none": a level without doors leaves the key out, and readRow fills in that
// value.
std::optional<LevelDoors> readDoors(const json& v, std::string& error) {
    auto text = readString(v, error);
    if (!text) return std::nullopt;
    if (*text == "first") return LevelDoors::first;
    if (*text == "named") return LevelDoors::named;
    error = "expected \"first\" or \"named\", got " + shown(v);
    return std::nullopt;
}

std::optional<LevelArea> readArea(const json& v, std::string& error) {
    static constexpr std::pair<std::string_view, LevelArea> kAreas[] = {
        {"gym", LevelArea::gym},
        {"corridors", LevelArea::corridors},
        {"classRoom", LevelArea::classRoom},
        {"library", LevelArea::library},
        {"outdoors", LevelArea::outdoors}};
    auto text = readString(v, error);
    if (!text) return std::nullopt;
    for (const auto& [name, area] : kAreas)
        if (*text == name) return area;
    error = "expected \"gym\", \"corridors\", \"classRoom\", \"library\" or \"outdoors\", got " +
            shown(v);
    return std::nullopt;
}

// An empty array gives a list that is set but empty, which differs from a missing key: unset shows
// every button.
std::optional<std::vector<std::string>> readNames(const json& v, std::string& error) {
    if (!v.is_array()) {
        error = "expected an array of button names, got " + shown(v);
        return std::nullopt;
    }
    std::vector<std::string> out;
    for (const auto& e : v) {
        auto name = readString(e, error);
        if (!name) return std::nullopt;
        out.push_back(std::move(*name));
    }
    return out;
}

std::optional<std::vector<LevelSwitch>> readSwitches(const json& v, std::string& error) {
    if (!v.is_array()) {
        error = "expected an array, got " + shown(v);
        return std::nullopt;
    }
    std::vector<LevelSwitch> out;
    for (const auto& e : v) {
        auto s = readSwitch(e, error);
        if (!s) return std::nullopt;
        out.push_back(*s);
    }
    return out;
}

std::optional<std::vector<int>> readControls(const json& v, std::string& error) {
    if (!v.is_array()) {
        error = "expected an array of control sets (0 or 1), got " + shown(v);
        return std::nullopt;
    }
    std::vector<int> out;
    for (const auto& e : v) {
        auto n = readInt(e, error);
        if (!n) return std::nullopt;
        if (*n != 0 && *n != 1) {
            error = "expected control set 0 or 1, got " + shown(e);
            return std::nullopt;
        }
        out.push_back(*n);
    }
    return out;
}

std::optional<LevelRange> readRange(const json& v, std::string& error) {
    // The size test refuses extra keys, and the contains tests must come first because indexing a
    // const JSON object needs the key to exist.
    if (!v.is_object() || !v.contains("first") || !v.contains("last") || v.size() != 2) {
        error = "expected {\"first\": N, \"last\": M}, got " + shown(v);
        return std::nullopt;
    }
    auto first = readInt(v["first"], error);
    // The last level is read only if the first was readable, so the message from a bad first
    // survives and one test of last covers both.
    auto last = first ? readInt(v["last"], error) : std::nullopt;
    if (!last) return std::nullopt;
    if (*first < 1 || *last < *first) {
        error = "expected levels from 1 with the last at or after the first, got " + shown(v);
        return std::nullopt;
    }
    return LevelRange{*first, *last};
}

// The level number is read before the other fields so that their errors can name the level; until
// then the row is named by its position, counted from 0.
std::optional<LevelRow> readRow(const json& e, size_t i, Reader& r) {
    std::string where = "row #" + std::to_string(i);
    if (!e.is_object()) {
        r.fail(where, "expected a level row, got " + shown(e));
        return std::nullopt;
    }
    LevelRow row;
    auto level = r.field(e, "level", where, readInt);
    if (r.failed()) return std::nullopt;
    if (!level || *level < 1 || *level > kMaxLevel) {
        r.fail(where, "expected \"level\": a number from 1 to " + std::to_string(kMaxLevel));
        return std::nullopt;
    }
    row.level = *level;
    where = "level " + std::to_string(row.level);
    r.checkKeys(
        e,
        {"level", "debugLine", "timer", "firePalces", "switches", "resetParkCounter", "puzzle",
         "doors", "controls", "companionLoses", "felledToWin", "story", "startArea", "buttons"},
        where);
    // From here on the fields are read without stopping at a failure. Defaults may stand in for
    // refused values, but the check at the end drops the whole row.
    if (auto v = r.field(e, "debugLine", where, readString)) row.debugLine = *v;
    auto timer = r.field(e, "timer", where, readFloat);
    // The timer is the one required field besides the level; a timer of the wrong type has already
    // been reported by its reader.
    if (!timer && !r.failed()) r.fail(where, "missing \"timer\" (seconds on the clock)");
    row.timer = timer.value_or(0);
    // Stays an optional rather than falling back to 0, so that a missing key can leave the scene's
    // own value alone.
    row.firePalces = r.field(e, "firePalces", where, readInt);
    if (auto v = r.field(e, "switches", where, readSwitches)) row.switches = std::move(*v);
    row.resetParkCounter = r.field(e, "resetParkCounter", where, readBool).value_or(false);
    row.puzzle = r.field(e, "puzzle", where, readBool).value_or(false);
    row.doors = r.field(e, "doors", where, readDoors).value_or(LevelDoors::none);
    if (auto v = r.field(e, "controls", where, readControls)) row.controls = std::move(*v);
    row.companionLoses = r.field(e, "companionLoses", where, readBool).value_or(false);
    row.felledToWin = r.field(e, "felledToWin", where, readInt);
    if (row.felledToWin && *row.felledToWin < 1)
        r.fail(where + ", key \"felledToWin\"", "expected a number of targets from 1");
    row.story = r.field(e, "story", where, readString);
    row.startArea = r.field(e, "startArea", where, readArea);
    row.buttons = r.field(e, "buttons", where, readNames);
    if (r.failed()) return std::nullopt;
    return row;
}

// The running campaign's table.
class InstalledLevels : public engine::Service {
  public:
    explicit InstalledLevels(LevelTable table) : table(std::move(table)) {}
    LevelTable table;
};

}  // namespace

// The pointer leads into the rows vector, so adding rows or destroying the table can invalidate
// it.
const LevelRow* LevelTable::row(int level) const {
    for (const auto& r : rows)
        if (r.level == level) return &r;
    return nullptr;
}

// Rows may stand in any order in the file, so the maximum is searched for; an empty table gives 0.
int LevelTable::lastLevel() const {
    int last = 0;
    for (const auto& r : rows)
        last = std::max(last, r.level);
    return last;
}

engine::Result<LevelTable> parseLevelTable(std::string_view text, const std::string& label) {
    auto parsed = parseJson(text, label);
    if (!parsed) return engine::Failure{parsed.error()};
    const json& doc = *parsed;
    Reader r{label, {}};
    // Both keys must be known to exist before the const lookups below.
    if (!doc.is_object() || !doc.contains("levels") || !doc.contains("modes")) {
        r.fail("", "expected {\"modes\": [...], \"levels\": [...]}");
        return engine::Failure{r.error};
    }
    r.checkKeys(doc, {"modes", "goalUnlocksUpTo", "levels"}, "");

    LevelTable table;
    const json& levels = doc["levels"];
    if (!levels.is_array() || levels.empty())
        r.fail("key \"levels\"", "expected an array of level rows, got " + shown(levels));
    for (size_t i = 0; !r.failed() && i < levels.size(); ++i) {
        auto row = readRow(levels[i], i, r);
        if (!row) break;
        // The lookup returns the first match, so a second row for the same level could never be
        // reached and is refused.
        if (table.row(row->level)) {
            r.fail("level " + std::to_string(row->level), "the level has two rows");
            break;
        }
        table.rows.push_back(std::move(*row));
    }

    const json& modes = doc["modes"];
    if (!r.failed() && (!modes.is_array() || modes.size() != 2))
        r.fail("key \"modes\"", "expected the two modes' level ranges, got " + shown(modes));
    for (size_t m = 0; !r.failed() && m < 2; ++m) {
        std::string message;
        if (auto range = readRange(modes[m], message))
            table.modes[m] = *range;
        else
            r.fail("mode " + std::to_string(m + 1), message);
    }
    // If the first mode ends at level 10, the second may start at 11 or later. Gaps between them
    // are allowed, overlaps are not.
    if (!r.failed() && table.modes[1].first <= table.modes[0].last)
        r.fail("key \"modes\"", "the second mode must start after the first mode's last level");
    // Each level inside a mode needs a row, while rows outside both ranges are accepted. The break
    // leaves only the inner loop; the failed() test ends the outer one. A huge last level costs
    // little, since the walk stops at the first number without a row.
    for (size_t m = 0; !r.failed() && m < 2; ++m)
        for (int level = table.modes[m].first; level <= table.modes[m].last; ++level)
            if (!table.row(level)) {
                r.fail("mode " + std::to_string(m + 1),
                       "level " + std::to_string(level) + " has no row");
                break;
            }

    // Set after the rows are read, because the default is the highest level among them; the
    // optional key then overrides it.
    table.goalUnlocksUpTo = table.lastLevel();
    if (auto v = r.field(doc, "goalUnlocksUpTo", "", readInt)) {
        if (*v < 1)
            r.fail("key \"goalUnlocksUpTo\"", "expected a level from 1");
        else
            table.goalUnlocksUpTo = *v;
    }
    if (r.failed()) return engine::Failure{r.error};
    return table;
}

engine::Result<LevelTable> readLevelTable(const std::filesystem::path& file) {
    auto text = readText(file);
    if (!text) return engine::Failure{text.error()};
    return parseLevelTable(*text, engine::scene_file::label(file));
}

void installLevelTable(engine::Runtime& runtime, LevelTable table) {
    runtime.provide(std::make_unique<InstalledLevels>(std::move(table)));
}

// Points into the installed service's own table, not a copy.
const LevelTable* levelTable(engine::Runtime& runtime) {
    auto* installed = runtime.service<InstalledLevels>();
    return installed ? &installed->table : nullptr;
}

const LevelRow* levelRow(engine::Runtime& runtime, int level) {
    const LevelTable* table = levelTable(runtime);
    return table ? table->row(level) : nullptr;
}

const LevelRow& levelRules(engine::Runtime& runtime, int level) {
    // Static, so the returned reference stays valid after the call. It has level 0, a timer of 0
    // and no doors; a caller that must tell a missing row from a plain one should use levelRow.
    static const LevelRow kNoRules;
    const LevelRow* row = levelRow(runtime, level);
    return row ? *row : kNoRules;
}

// The saved number may be outside the table: a stored -5 finds no row and gets the empty rules.
const LevelRow& playedLevelRules(engine::Runtime& runtime) {
    return levelRules(runtime, storedLevel(runtime));
}

}  // namespace firebell
