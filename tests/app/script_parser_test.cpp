// The scenario script parser: every command of the language in a good line, the faults people
// make in bad ones (each with its message), and how times add up over the lines.
#include <gmock/gmock.h>

#include "app/script.h"
#include "engine/reflect/registry.h"
#include "engine/testing/case_name.h"
#include "tests/app/probe.h"

namespace {

using app::Verb;
using ::testing::HasSubstr;

// A script line with what its one parsed line must carry. The time is when the line runs, in
// seconds, and not how long its action lasts: "at 1 key hold W for 0.5" expects 1, and "drag (0,
// 0) to (100, 50) over 0.25" expects 0.
struct GoodLine {
    const char* text;
    Verb verb;
    double time;
};

// Each line alone in a script, so a line without a time runs at 0.
const GoodLine kGoodLines[] = {
    {R"(at 2 press "HUD/pause")", Verb::Press, 2},
    {R"(after 1.5 tap "Door")", Verb::Tap, 1.5},
    {"key press Space", Verb::KeyPress, 0},
    {"key release LeftArrow", Verb::KeyRelease, 0},
    {"key tap Return", Verb::KeyTap, 0},
    {"at 1 key hold W for 0.5", Verb::KeyHold, 1},
    {"touch begin 1 (10, 20)  # a finger goes down", Verb::TouchBegin, 0},
    {"touch move 1 (30, 20)", Verb::TouchMove, 0},
    {"touch end 1", Verb::TouchEnd, 0},
    {"drag (0, 0) to (100, 50) over 0.25", Verb::Drag, 0},
    {R"(move "Player" to (1, 2, 3) over 2)", Verb::Move, 0},
    {R"(place "Player" at (1, -2, +3))", Verb::Place, 0},
    {R"(trigger enter "FireMan" "Fire1")", Verb::TriggerEnter, 0},
    {R"(trigger exit "FireMan" "Fire1")", Verb::TriggerExit, 0},
    {R"(collision enter "Truck" "Wall")", Verb::CollisionEnter, 0},
    {R"(particle hit "Hose" "Fire1")", Verb::ParticleHit, 0},
    {"set levelCondiotions -3", Verb::SetSaved, 0},
    {R"(set "levelCondiotions" 2147483647)", Verb::SetSaved, 0},
    {"network carrier", Verb::Network, 0},
    {"network settle", Verb::NetworkSettle, 0},
    {"timescale 0.3", Verb::TimeScale, 0},
    {R"(send "Track" hideMission)", Verb::Send, 0},
    {R"(send "Levels" selectLevel 3)", Verb::Send, 0},
    {"at 4 end", Verb::End, 4},
    {R"(expect log "pakr liya chor")", Verb::ExpectLog, 0},
    {R"(expect no log "playerDead")", Verb::ExpectNoLog, 0},
    {"expect saved levelCondiotions >= 2", Verb::ExpectSaved, 0},
    {R"(expect field "Track" trackGameObjects.Timer <= 3)", Verb::ExpectField, 0},
    {R"(expect field "Track" trackGameObjects.environment[4] = "HUD/pause")", Verb::ExpectField, 0},
    {R"(expect active "HUD/pause")", Verb::ExpectActive, 0},
    {R"(expect inactive "HUD/pause")", Verb::ExpectInactive, 0},
    {R"(expect position "Player" (1, 2, 3) within 0.5)", Verb::ExpectPosition, 0},
    {R"(expect position "Player" (1, 2, 3))", Verb::ExpectPosition, 0},
    {"expect timescale = 0", Verb::ExpectTimeScale, 0},
    {R"(expect scene "1MainMenu")", Verb::ExpectScene, 0},
    {R"(trigger stay "FireMan" "Fire1" for 2.5)", Verb::TriggerStay, 0},
    {R"(activate "Levels/Level2")", Verb::Activate, 0},
    {"rating rate 4", Verb::RatingRate, 0},
    {"rating never", Verb::RatingNever, 0},
    {R"(deactivate "HUD")", Verb::Deactivate, 0},
    {"set game coins 5", Verb::SetGame, 0},
    {R"(send "Crane" lift "Hook" 2 true 0.5)", Verb::Send, 0},
    {R"(expect log "1=targetAreas" count 2)", Verb::ExpectLogCount, 0},
    {R"(expect log order "FirstLevel" "collided" "LevelComplete")", Verb::ExpectLogOrder, 0},
    {R"(expect enabled "Track" trackGameObjects)", Verb::ExpectEnabled, 0},
    {R"(expect disabled "Track" trackGameObjects)", Verb::ExpectDisabled, 0},
    {"expect game doorOpenBool = true", Verb::ExpectGame, 0},
    {"expect ads interstitials >= 2", Verb::ExpectService, 0},
    {"expect audio paused = true", Verb::ExpectService, 0},
    {"expect rating answer = Never", Verb::ExpectService, 0},
    {R"(expect sound "Music" playing)", Verb::ExpectSound, 0},
    {R"(expect clip "Music" != none)", Verb::ExpectClip, 0},
    {R"(expect particles "Fire1" stopped)", Verb::ExpectParticles, 0},
    {R"(expect refused press "HUD/next")", Verb::ExpectRefusedPress, 0},
    {R"(expect scale "Panel" (1, 1, 1) within 0.1)", Verb::ExpectScale, 0},
};

// GoogleTest finds PrintTo by argument-dependent lookup, so it has to stay in the namespace of
// GoodLine. Without it a failing case would be shown as the raw bytes of the struct.
void PrintTo(const GoodLine& c, std::ostream* os) {
    *os << c.text;
}

// Holds no state of its own: the fixture only ties the table's row type to the test, and a row
// gets a fresh fixture object.
class GoodLines : public ::testing::TestWithParam<GoodLine> {};

// Parses without a registry, so a component type such as trackGameObjects passes here although
// nobody has registered it. What is tested is the grammar and the choice of verb; names are
// checked in the ScriptFields tests below.
TEST_P(GoodLines, ParseToTheirCommand) {
    const GoodLine& c = GetParam();
    auto script = app::parseScript(c.text, "t.scenario");
    // Has to be an ASSERT: the checks below reach into the script through ->, and a refused line
    // leaves no script to look at.
    ASSERT_TRUE(script.ok()) << c.text << "\n" << script.error();
    // Guards the lines[0] below, and shows that a trailing "# a finger goes down" neither adds a
    // second line nor spoils the first.
    ASSERT_EQ(script->lines.size(), 1u) << c.text;
    EXPECT_EQ(script->lines[0].verb, c.verb) << c.text;
    // In the first line of a script "after" counts from 0, so "after 1.5 tap" runs at 1.5, the
    // same as "at 1.5" would.
    EXPECT_DOUBLE_EQ(script->lines[0].time, c.time) << c.text;
}

// GoogleTest wants case names that are unique in the suite and made of letters, digits and
// underscores. The name is built from the line itself, so a new row must still differ from the
// others once caseName has turned it into a name.
INSTANTIATE_TEST_SUITE_P(Script, GoodLines, ::testing::ValuesIn(kGoodLines), [](const auto& info) {
    return engine::testing::caseName(info.param.text);
});

// The message is a fragment, not the whole error: the file and line in front of it are checked
// separately, and some rows leave out the command name as well.
struct BadLine {
    const char* text;
    const char* message;
};

// Several rows sit just past a limit whose good side is in kGoodLines or in the message:
// 2147483647 is accepted there and 2147483648 refused here, since it no longer fits 32 signed
// bits. 1e39 is a fine double but larger than the greatest float, about 3.4e38, so both a time
// scale and a coordinate of that size are refused. When a limit moves, change both sides.
const BadLine kBadLines[] = {
    {R"(jump "Player")", R"(unknown command "jump")"},
    {"expect foo 3", R"(unknown command "expect foo")"},
    {"key squeeze Space", R"(unknown command "key squeeze")"},
    {"at 2", "a time without an action or expectation"},
    {R"(at soon press "A")", R"(expected a number of seconds of 0 or more after "at")"},
    {R"(after -1 press "A")", R"(expected a number of seconds of 0 or more after "after")"},
    {"press HUD/pause", "press: expected an object path in quotes, got HUD/pause"},
    {R"(press "")", R"(press: expected an object path in quotes, got "")"},
    {R"(press "HUD/pause)", "a text in quotes is not closed"},
    {"press", "press: missing an object path in quotes"},
    {R"(press "A" "B")", R"(press: unexpected "B" at the end of the line)"},
    {"key press Spcae", R"(key press: unknown key "Spcae")"},
    {"key hold Space 0.5", "key hold: expected \"for\", got 0.5"},
    {"touch begin -1 (0, 0)", "touch begin: expected a finger number (0, 1, ...), got -1"},
    {"drag (0, 0) (1, 1) over 1", "drag: expected \"to\", got (1, 1)"},
    {"drag (0, 0) to (1, x) over 1", "expected numbers separated by commas in (1, x)"},
    {"drag (0, 0) to (1, 1", "a ( is not closed"},
    {R"(move "P" to (1, 2) over 1)", "move: expected a position (x, y, z), got (1, 2)"},
    {R"(move "P" to (1, 2, 3))", R"(move: missing "over")"},
    {"set levelCondiotions 2.5", "set: expected a 32-bit integer, got 2.5"},
    {"set levelCondiotions 2147483648", "set: expected a 32-bit integer, got 2147483648"},
    {"network 5g", "network: expected off, carrier or wifi, got 5g"},
    {"timescale -1", "timescale: expected a number of 0 or more, got -1"},
    {"timescale 1e39", "timescale: expected a time scale of at most 3.4028235e+38, got 1e39"},
    {R"(send "Track" "hideMission")", R"(send: expected an operation name, got "hideMission")"},
    {"expect saved levelCondiotions ~ 2",
     "expect saved: expected a comparison (=, !=, <, >, <=, >=), got ~"},
    {R"(expect field "Track" Timer = 3)",
     "expect field: expected a component field as Type.field or Type.field[index], got Timer"},
    {R"(expect field "Track" T.list[x] = 3)",
     "expect field: expected a list index of 0 or more in T.list[x], got T.list[x]"},
    {R"(expect position "P" (1, 2, 3) within)", R"(expect position: missing a distance)"},
    {R"(at 1 dump "Track")", R"(dump takes no time; drop the "at")"},
    {R"(at 1e9 press "A")", "at 1e+09 s is later than a run may last (86400 s)"},
    {R"(place "P" at (1e39, 0, 0))", "place: expected a position (x, y, z), got (1e39, 0, 0)"},
    {R"(trigger stay "A" "B" 2)", R"(trigger stay: expected "for", got 2)"},
    {R"(expect log "A" count -1)", "expect log: expected a count of 0 or more, got -1"},
    {R"(expect log "A" times 2)", R"(expect log: expected "count", got times)"},
    {R"(expect log order "A")", "expect log order: missing a text in quotes"},
    {R"(expect log order "A" B)", "expect log order: expected a text in quotes, got B"},
    {"expect ads banner", "expect ads: missing a comparison"},
    {"expect ads baner = true",
     R"(expect ads: ads has no value "baner" (its values: initialised, banner, interstitials, shown, showing))"},
    {R"(expect audio volume = "loud")",
     R"(expect audio: audio.volume is a float; expected a number, got "loud")"},
    {"expect rating answer = Maybe",
     "expect rating: rating.answer is an enumeration; expected a number or one of its names, "
     "got Maybe"},
    {R"(expect sound "Music" loud)", "expect sound: expected playing or stopped, got loud"},
    {R"(expect clip "Music" < "a")", "expect clip: a clip compares with = or !="},
    {R"(expect clip "Music" = theme)",
     "expect clip: expected a clip name in quotes or none, got theme"},
    {R"(expect scale "X" (1, 1))", "expect scale: expected a scale (x, y, z), got (1, 1)"},
    {"set game 3 4", "set game: expected a field of the game state, got 3"},
    {R"(expect enabled "X")", "expect enabled: missing a component type"},
    {R"(activate "A" "B")", R"(activate: unexpected "B" at the end of the line)"},
    {"rating rate 6", "rating rate: expected a number of stars from 1 to 5, got 6"},
};

// Prints the script text, because the case name is made from the message and doesn't show which
// line was parsed.
void PrintTo(const BadLine& c, std::ostream* os) {
    *os << c.text;
}

class BadLines : public ::testing::TestWithParam<BadLine> {};

// Checks the place and the message apart, so a row passes whatever stands between the two. For
// "jump" the error has to begin with "t.scenario:2: " and contain the text unknown command "jump"
// somewhere.
TEST_P(BadLines, AreRefusedWithFileLineAndMessage) {
    const BadLine& c = GetParam();
    // A comment line first, so the fault is on line 2.
    auto script = app::parseScript(std::string("# header\n") + c.text, "t.scenario");
    // Stops the case when the line was accepted, as there is then no fault whose place and text
    // could be compared.
    ASSERT_FALSE(script.ok()) << c.text;
    // The header line gives no command but still counts, so the number is that of the line in the
    // source and not of the command in the script.
    EXPECT_THAT(script.error(), ::testing::StartsWith("t.scenario:2: ")) << c.text;
    EXPECT_THAT(script.error(), HasSubstr(c.message)) << c.text;
}

// Named by the message: two bad lines may differ only in their quotes.
INSTANTIATE_TEST_SUITE_P(Script, BadLines, ::testing::ValuesIn(kBadLines), [](const auto& info) {
    return engine::testing::caseName(info.param.message);
});

// Follows the clock of the parser: "at" sets it, "after" adds to the time of the line before, and
// a line without a time takes that time over. Here that gives 1, then 1 + 0.5 = 1.5, again 1.5,
// and 1.5 + 2 = 3.5.
TEST(ScriptTimes, AddUpOverLinesAndSetTheLength) {
    auto script = app::parseScript(R"(
        at 1 press "A"          # 1
        after 0.5 press "B"     # 1.5
        expect active "B"       # 1.5, with the line before
        dump "B"
        after 2 press "C"       # 3.5
    )",
                                   "t.scenario");
    ASSERT_TRUE(script.ok()) << script.error();
    // Five commands but four lines: the dump is kept apart in script->dumps and takes no place on
    // the clock, so the press after it still counts from 1.5.
    ASSERT_EQ(script->lines.size(), 4u);
    EXPECT_DOUBLE_EQ(script->lines[1].time, 1.5);
    EXPECT_DOUBLE_EQ(script->lines[2].time, 1.5);
    EXPECT_EQ(script->lines[2].number, 4);
    // With no end line the script is as long as the time of its last line, here the press of "C"
    // at 3.5.
    EXPECT_DOUBLE_EQ(script->length, 3.5);
    EXPECT_EQ(script->dumps, std::vector<std::string>{"B"});
    // Counts the "expect active" line; the three presses and the dump are not expectations.
    EXPECT_EQ(script->expectations(), 1);

    // An expectation written below the end line is accepted when it has the same time as the end.
    // The order test below has the opposite case, a press at 4 after an end at 3, which is
    // refused.
    auto ended = app::parseScript("at 1 press \"A\"\nat 5 end\nat 5 expect active \"A\"", "t");
    ASSERT_TRUE(ended.ok()) << ended.error();
    EXPECT_DOUBLE_EQ(ended->length, 5);
}

TEST(ScriptTimes, OrderFaultsAreReportedForEveryLine) {
    auto script = app::parseScript(R"(at 2 press "A"
at 1 press "B"
at 3 end
at 4 press "C"
at 3 end
jump)",
                                   "t.scenario");
    ASSERT_FALSE(script.ok());
    EXPECT_EQ(script.error(),
              "t.scenario:2: at 1 is earlier than the line before (2 s); lines run in time order\n"
              "t.scenario:4: this line comes after the end line (at 3 s)\n"
              "t.scenario:5: a second end line\n"
              "t.scenario:6: unknown command \"jump\"");
}

// Used by two tables that cut the message differently. In kFieldChecks it leaves out "expect
// field: ", which the test adds; in kGameChecks it begins with the command, as the commands there
// vary.
struct FieldCase {
    const char* text;
    const char* message;  // empty: the line is fine
};

// With a registry the parser knows the component types, so a misspelt field is a script fault.
const FieldCase kFieldChecks[] = {
    {R"(expect field "P" Probe.count >= 3)", ""},
    {R"(expect field "P" Probe.mode = Idle)", ""},
    {R"(expect field "P" Probe.steps[1] = 5)", ""},
    {R"(expect field "P" Probe.target = none)", ""},
    {R"(expect field "P" Probe.tint = (1, 0, 0))", ""},
    {R"(expect field "P" Prob.count = 3)", R"(unknown component type "Prob")"},
    {R"(expect field "P" Probe.cuont = 3)", R"(Probe has no field "cuont" (its fields: count,)"},
    {R"(expect field "P" Probe.label < "a")", "Probe.label is a string; compare it with = or !="},
    {R"(expect field "P" Probe.count = "3")",
     R"(Probe.count is an int; expected a number, got "3")"},
    {R"(expect field "P" Probe.mode = Sleeping)",
     "Probe.mode is an enumeration; expected a number or one of its names, got Sleeping"},
    {R"(expect field "P" Probe.mode = 99999999999)",
     "Probe.mode is an enumeration; expected a number or one of its names, got 99999999999"},
    {R"(expect field "P" Probe.offset = (1, 2))",
     "Probe.offset is a vector; expected a vector (x, y, z), got (1, 2)"},
    {R"(expect field "P" Probe.steps = 4)",
     "Probe.steps is a list; name one element, as in Probe.steps[0]"},
    {R"(expect field "P" Probe.count[0] = 4)", "Probe.count[0]: count is not a list"},
};

// The shared game state's fields are checked too, when the game layer names them.
const FieldCase kGameChecks[] = {
    {"expect game coins >= 3", ""},
    {R"(set game hero "Witch")", ""},
    {"set game speed 2", ""},
    {R"(expect enabled "P" Probe)", ""},
    {"expect game cions = 3",
     R"(expect game: the game state has no field "cions" (its fields: coins, speed, hero))"},
    {"set game hero 3", "set game: game.hero is a string; expected a text in quotes, got 3"},
    {R"(expect game hero < "a")", "expect game: game.hero is a string; compare it with = or !="},
    {R"(expect enabled "P" Prob)", R"(expect enabled: unknown component type "Prob")"},
};

// Gives the parser both sources of names: the registry for the component type in "expect enabled",
// and the field list for "set game" and "expect game".
TEST(ScriptFields, GameFieldsAndComponentTypesAreChecked) {
    engine::Registry registry;
    // The good rows name Probe, so it has to be registered before the first parse, or they would
    // be refused like the misspelt Prob.
    registry.add<app_test::Probe>();
    // The message for "cions" lists these fields up to the closing bracket, so adding one to the
    // probe's shared state means changing that row too.
    const auto& fields = app_test::probeLayer().sharedStateType->fields;
    for (const auto& c : kGameChecks) {
        auto script = app::parseScript(c.text, "t.scenario", &registry, &fields);
        // A good line needs its own branch: with an empty message the check below would still look
        // for "t.scenario:1: " in an error.
        if (*c.message == '\0') {
            EXPECT_TRUE(script.ok()) << c.text << "\n" << script.error();
        } else {
            // Place and message are joined into one substring, so nothing may stand between them.
            // For the misspelt coins the error must contain "t.scenario:1: expect game: the game
            // state has no field" and the rest without a gap.
            EXPECT_THAT(script.error(), HasSubstr(std::string("t.scenario:1: ") + c.message))
                << c.text;
        }
    }
}

// Passes the registry but no game fields, as these rows use component fields alone. The row for
// "cuont" stops its list after "count,", so fields that come later in Probe can change without
// breaking it.
TEST(ScriptFields, AreCheckedAgainstTheRegistry) {
    engine::Registry registry;
    registry.add<app_test::Probe>();
    for (const auto& c : kFieldChecks) {
        auto script = app::parseScript(c.text, "t.scenario", &registry);
        if (*c.message == '\0') {
            EXPECT_TRUE(script.ok()) << c.text << "\n" << script.error();
        } else {
            // The command name is put in here, so the row for Prob demands "t.scenario:1: expect
            // field: unknown component type" in one piece.
            EXPECT_THAT(script.error(),
                        HasSubstr(std::string("t.scenario:1: expect field: ") + c.message))
                << c.text;
        }
    }
}

}  // namespace
