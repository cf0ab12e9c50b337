// `firebell run` in-process, on a small scene with a probe component that logs what reaches it:
// saved values written before the load, every kind of script action, expectations that hold and
// fail with their messages, the run's length, and the dump.
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include <gmock/gmock.h>
#include <nlohmann/json.hpp>

#include "app/cli.h"
#include "engine/core/device.h"
#include "engine/core/runtime.h"
#include "tests/app/probe.h"

namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;
using ::testing::Not;

// Gives each test a scratch folder and runs the command line inside the test process. Runs within
// one test share the data folder, so what one saves the next one reads, and several tests depend
// on that. A test may also change layer_ before a run to swap one of the game's hooks.
class Run : public ::testing::Test {
  protected:
    // The exit code as the tests see it: 0 for a run whose lines all held, 1 when a script line
    // failed or was not reached, 2 when the arguments or the campaign were refused.
    struct Outcome {
        int code;
        std::string out;
        std::string err;
    };

    Run() {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        // The test's name keeps tests apart, and the process id keeps apart two processes running
        // the same test at once.
        dir_ = fs::temp_directory_path() /
               ("firebell-app-" + std::string(info->name()) + "-" + std::to_string(getpid()));
        // Process ids are reused, so a folder left by a killed run could turn up here with old
        // progress in it.
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    ~Run() override { fs::remove_all(dir_); }

    /// `firebell run` on the probe content with this test's data folder, and `script` if any.
    Outcome run(std::vector<std::string> args, const std::string& script = "") {
        if (!script.empty()) {
            // The temporary stream closes at the end of this statement, so the script is written
            // out before the run opens it.
            std::ofstream(dir_ / "t.scenario") << script;
            args.insert(args.end(), {"--script", (dir_ / "t.scenario").string()});
        }
        const std::string content = std::string(FIREBELL_APP_FIXTURES) + "/probe";
        // Goes in front, so that run stays the first word and the caller's own arguments, such as
        // the scene name Gate, follow the common ones.
        args.insert(args.begin(),
                    {"run", "--content", content, "--data", (dir_ / "data").string()});
        std::ostringstream out, err;
        const int code = app::runFirebell(args, layer_, out, err);
        return {code, out.str(), err.str()};
    }

    std::string scriptPath() const { return (dir_ / "t.scenario").string(); }
    fs::path data() const { return dir_ / "data"; }

    app::GameLayer layer_ = app_test::probeLayer();

  private:
    fs::path dir_;
};

TEST_F(Run, SavedValuesAreWrittenBeforeTheSceneLoadsAndKeptInTheDataFolder) {
    // Even with a length of 0 seconds the scene loads and Probe awakes, which is what writes the
    // line looked for below.
    auto first = run({"--set", "levelCondiotions=2", "--seconds", "0"});
    EXPECT_EQ(first.code, 0) << first.err;
    EXPECT_THAT(first.out, HasSubstr("awake levelCondiotions=2\n"));

    auto second = run({"--seconds", "0"});
    EXPECT_THAT(second.out, HasSubstr("awake levelCondiotions=2\n"));
}

TEST_F(Run, EachCampaignKeepsItsOwnProgressInItsOwnFolder) {
    ASSERT_EQ(run({"--set", "levelCondiotions=2", "--seconds", "0"}).code, 0);
    auto other = run({"--campaign", "other", "--seconds", "0"});
    ASSERT_EQ(other.code, 0) << other.err;
    EXPECT_THAT(other.out, HasSubstr("awake levelCondiotions=0\n"));
    ASSERT_EQ(run({"--campaign", "other", "--set", "levelCondiotions=5", "--seconds", "0"}).code,
              0);
    // The first run named no campaign, yet its 2 is found under campus: that is the default. It
    // also outlived the 5 written to other in between.
    EXPECT_THAT(run({"--campaign", "campus", "--seconds", "0"}).out,
                HasSubstr("awake levelCondiotions=2\n"));
    EXPECT_THAT(run({"--campaign", "other", "--seconds", "0"}).out,
                HasSubstr("awake levelCondiotions=5\n"));
    EXPECT_TRUE(fs::exists(data() / "campus" / "prefs.json"));
    EXPECT_TRUE(fs::exists(data() / "other" / "prefs.json"));
    EXPECT_FALSE(fs::exists(data() / "prefs.json"));
}

TEST_F(Run, ProgressSavedBeforeThereWereCampaignsBelongsToTheCampus) {
    fs::create_directories(data());
    std::ofstream(data() / "prefs.json") << "{\"levelCondiotions\": 4}\n";
    // Whichever campaign runs first, the old progress goes to the campus and no further.
    auto other = run({"--campaign", "other", "--seconds", "0"});
    ASSERT_EQ(other.code, 0) << other.err;
    EXPECT_THAT(other.out, HasSubstr("awake levelCondiotions=0\n"));
    EXPECT_THAT(other.out, HasSubstr("prefs.json moved to"));
    EXPECT_FALSE(fs::exists(data() / "prefs.json"));
    EXPECT_THAT(run({"--seconds", "0"}).out, HasSubstr("awake levelCondiotions=4\n"));

    // An old file turning up beside the campus's own progress is kept, never merged or lost.
    std::ofstream(data() / "prefs.json") << "{\"levelCondiotions\": 9}\n";
    auto again = run({"--seconds", "0"});
    // 4 and not 9: once the campus has progress of its own, the file at the top is reported and
    // left alone.
    EXPECT_THAT(again.out, HasSubstr("awake levelCondiotions=4\n"));
    EXPECT_THAT(again.out, HasSubstr("is left where it is"));
    EXPECT_TRUE(fs::exists(data() / "prefs.json"));
}

TEST_F(Run, ACampaignIsRefusedWhenUnknownOrWhenTheGameCannotReadIt) {
    auto unknown = run({"--campaign", "nope"});
    EXPECT_EQ(unknown.code, 2);
    EXPECT_THAT(unknown.err, HasSubstr("unknown campaign \"nope\""));
    EXPECT_THAT(unknown.err, HasSubstr("(known: campus, other)"));

    // Reports the campaign's data as broken. generic_string writes the path with forward slashes
    // on any platform, which the expected text relies on.
    layer_.readCampaign = [](const fs::path& folder) -> engine::Result<app::CampaignData> {
        return engine::Failure{(folder / "levels.json").generic_string() + ": broken"};
    };
    auto broken = run({"--campaign", "other"});
    EXPECT_EQ(broken.code, 2);
    EXPECT_THAT(broken.err, HasSubstr("campaigns/other/levels.json: broken"));

    layer_.readCampaign = [](const fs::path&) -> engine::Result<app::CampaignData> {
        return app::CampaignData{3, [](engine::Runtime& rt) { rt.log().write("installed"); }};
    };
    auto installed = run({"--seconds", "0"});
    EXPECT_EQ(installed.code, 0) << installed.err;
    // If the installed line was not written, find gives npos, the largest value, and the
    // comparison fails too.
    EXPECT_LT(installed.out.find("installed\n"), installed.out.find("awake"))
        << "the campaign's data is there before the first scene";
}

TEST_F(Run, ActionsReachTheGame) {
    // A line without a time runs at the time of the line before it. Space goes down at 0.2 for 0.5
    // seconds, so it is still down at 0.6 and up by 0.8; the drag starts at 0.9 and has ended at
    // 1.4, before the check at 1.5. The raw string needs its own delimiter because the script
    // contains a closing bracket followed by a quote, which would otherwise end it.
    auto r = run({}, R"s(
        key tap Return
        at 0.1 expect log "down Return"
        expect log "up Return"
        at 0.2 key hold Space for 0.5
        at 0.6 expect log "down Space"
        expect no log "up Space"
        at 0.8 expect log "up Space"
        touch begin 2 (10, 20)
        at 0.9 expect log "touch 2 began at (10, 20)"
        touch end 2
        drag (0, 0) to (100, 50) over 0.5
        at 1.5 expect log "touch 0 began at (0, 0)"
        expect log "touch 0 ended at (100, 50)"
        tap "Probe"
        expect log "tapped Probe"
        trigger enter "Probe" "Ball"
        expect log "trigger enter Ball"
        trigger exit "Probe" "Ball"
        expect log "trigger exit Ball"
        collision enter "Probe" "Ball"
        expect log "collision enter Ball"
        particle hit "Hose" "Probe"
        expect log "particle from Hose"
        send "Probe" greet "you"
        expect log "hello you"
        set levelCondiotions 7
        expect saved levelCondiotions = 7
        network off
        timescale 0.5
        expect timescale = 0.5
    )s");
    EXPECT_EQ(r.code, 0) << r.err;
    // Counts the expect lines alone; the actions, network off among them, just have to be
    // accepted.
    EXPECT_THAT(r.err, HasSubstr("16 of 16 expectations held"));
    EXPECT_THAT(r.out, HasSubstr("hello you\n"));
}

// One script line, an expectation or an action, with the text its failure must carry. The table
// pins the tolerances too: 2.5004 passes as 2.5 while 2.51 does not, and 3.0005 still counts as 3,
// so the != line fails. Distances are straight lines: from (2, 2, 2) to (1, 1, 1) is the square
// root of 3, hence 1.7320508, which is beyond the 0.5 allowed.
struct ExpectCase {
    const char* line;
    const char* failure;  // empty: the line holds
};

// Every line runs at 0.5 s on the probe scene as it loads.
const ExpectCase kExpectations[] = {
    {R"(expect field "Probe" Probe.count = 3)", ""},
    {R"(expect field "Probe" Probe.count > 3)", "saw 3"},
    {R"(expect field "Probe" Probe.speed = 2.5004)", ""},
    {R"(expect field "Probe" Probe.speed = 2.51)", "saw 2.5"},
    {R"(expect field "Probe" Probe.speed < 2.5)", "saw 2.5"},
    {R"(expect field "Probe" Probe.label != "ready")", R"(saw "ready")"},
    {R"(expect field "Probe" Probe.ready = false)", "saw true"},
    {R"(expect field "Probe" Probe.offset = (1, 2, 3))", ""},
    {R"(expect field "Probe" Probe.offset != (1, 2, 3.0005))", "saw (1, 2, 3)"},
    {R"(expect field "Probe" Probe.mode = Busy)", ""},
    {R"(expect field "Probe" Probe.target = "Room/Lamp")", ""},
    {R"(expect field "Probe" Probe.target = none)", R"(saw "Room/Lamp")"},
    {R"(expect field "Probe" Probe.steps[1] = 5)", ""},
    {R"(expect field "Probe" Probe.steps[2] = 5)", "steps has 2 elements; there is no [2]"},
    {R"(expect field "Ball" Probe.count = 3)",
     R"("Ball" has no Probe (its components: Rigidbody, SphereCollider))"},
    {R"(expect active "Room/Lamp")", R"(it is inactive: its parent "Room" is switched off)"},
    {R"(expect inactive "Room/Lamp")", ""},
    {R"(expect active "Room/Lam")",
     R"(no object "Room/Lam": "Room" has no child "Lam" (its children: Lamp))"},
    {R"(expect active "Probe")", ""},
    {R"(expect saved levelCondiotions = 1)", "saw 0 (never written)"},
    {R"(expect position "Ball" (0, 10, 0))", ""},
    {R"(expect position "Ball" (0, 10.5, 0) within 0.1)", "saw (0, 10, 0), 0.5 away"},
    {R"(expect scene "Probe")", ""},
    {R"(expect scene 3)", R"(the running scene is "Probe" (build index 0))"},
    {R"(expect label "ready")", ""},
    {R"(expect label "steady")", R"(the labels on screen: "ready")"},
    {R"(expect no label "ready")", "the label is on screen"},
    {R"(expect log "awake")",
     R"(not written as a whole line; the latest line containing it: "awake coins=0")"},
    {R"(expect no log "awake levelCondiotions=0")", "the line was written"},
    {R"(tap "Room/Lamp")",
     R"(an inactive object cannot be tapped: its parent "Room" is switched off)"},
    {R"(send "Probe" hideMission)",
     R"(no component of "Probe" has the operation hideMission (its components: Probe, BoxCollider))"},
    {R"(press "Probe")", R"("Probe" has no Button (its components: Probe, BoxCollider))"},
    {R"(place "Nowhere" at (0, 0, 0))",
     R"(no object "Nowhere" in the scene (its roots: Probe, Ball, Hose, Room, Music, Bell, Locked, Greet))"},
    {R"(expect scale "Bell" (2, 2, 2))", ""},
    {R"(expect scale "Bell" (1, 1, 1) within 0.5)", "saw (2, 2, 2), 1.7320508 away"},
    {R"(expect enabled "Probe" Probe)", ""},
    {R"(expect disabled "Probe" Probe)", "its Probe is enabled"},
    {R"(expect enabled "Ball" Probe)",
     R"("Ball" has no Probe (its components: Rigidbody, SphereCollider))"},
    {R"(expect game coins = 0)", ""},
    {R"(expect game speed > 1)", "saw 1"},
    {R"(expect game hero = "FireMan")", ""},
    {R"(expect audio paused = false)", ""},
    {R"(expect audio volume = 0.5)", "saw 1"},
    {R"(expect ads initialised = false)", ""},
    {R"(expect ads interstitials = 1)", "saw 0"},
    {R"(expect rating shown = false)", ""},
    {R"(expect rating answer = none)", ""},
    {R"(expect rating answer = Later)", "saw none"},
    {R"(expect sound "Music" playing)", ""},
    {R"(expect sound "Bell" playing)", "it is stopped"},
    {R"(expect sound "Probe" stopped)",
     R"("Probe" has no AudioSource (its components: Probe, BoxCollider))"},
    {R"(expect clip "Music" = "theme")", ""},
    {R"(expect clip "Bell" = none)", R"(its clip is "theme")"},
    {R"(expect particles "Hose" playing)", ""},
    {R"(expect particles "Hose" stopped)", "it is playing"},
    {R"(expect refused press "Locked")", ""},
    {R"(expect refused press "Greet")", "the button took the press"},
    {R"(expect log "awake coins=0" count 1)", ""},
    {R"(expect log "hello button" count 2)", "written 1 time"},
    {R"(expect log order "awake levelCondiotions=0" "awake coins=0")", ""},
    {R"(expect log order "awake coins=0" "awake levelCondiotions=0")",
     R"(no "awake levelCondiotions=0" was written after "awake coins=0" (it was written before it))"},
    {R"(expect no log "awake coins=0")", "the line was written"},
    {R"(send "Probe" aim "Fire1" 2)", "Probe.aim takes 3 arguments (string, int, object), got 2"},
    {R"(send "Probe" aim 1 2 3)", "Probe.aim takes an object path in quotes as argument 3"},
    {R"(send "Probe" greet "a" "b")", "Probe.greet takes 1 argument (string), got 2"},
    {"rating later", "the rating prompt is not showing"},
};

TEST_F(Run, ExpectationsHoldOrSayWhatWasSeen) {
    std::string script;
    int expectations = 0, held = 0;
    for (const auto& c : kExpectations) {
        // One line per case and no blank line in front, so that case i is line i + 1 of the script
        // and errors can be matched to their case.
        script += std::string("at 0.5 ") + c.line + "\n";
        // Failing actions such as tap or press are reported but stay out of the held count.
        if (std::string_view(c.line).starts_with("expect")) {
            ++expectations;
            held += *c.failure == '\0';
        }
    }
    auto r = run({}, script);
    EXPECT_EQ(r.code, 1);
    for (size_t i = 0; i < std::size(kExpectations); ++i) {
        const auto& c = kExpectations[i];
        const std::string where = "t.scenario:" + std::to_string(i + 1) + ": ";
        if (*c.failure == '\0') {
            EXPECT_THAT(r.err, Not(HasSubstr(where))) << c.line;
        } else {
            // For the second case this is t.scenario:2: at 0.5 s: expect field "Probe" Probe.count
            // > 3: saw 3. The closing newline makes the text match to its very end, so extra words
            // would fail.
            EXPECT_THAT(r.err, HasSubstr(where + "at 0.5 s: " + c.line + ": " + c.failure + "\n"))
                << c.line;
        }
    }
    EXPECT_THAT(r.err, HasSubstr(std::to_string(held) + " of " + std::to_string(expectations) +
                                 " expectations held"));
}

TEST_F(Run, ProbesFollowTheGameThroughARun) {
    // The first two lines take effect before the load, so awake already logs their values. The
    // trigger stays from 0.5 to 1.5 and writes 50 lines, one for each 0.02 seconds; checking at
    // 1.6 leaves time for the exit to be logged. Lamp turns active through its parent Room alone.
    auto r = run({}, R"s(
        set game coins 5                    # at 0: before the scene loads
        set levelCondiotions 4
        expect log "awake coins=5"
        expect log "awake levelCondiotions=4"
        at 0.5 set game hero "Witch"
        expect game hero = "Witch"
        set game speed 2
        expect game speed = 2
        trigger stay "Probe" "Ball" for 1
        expect log "trigger enter Ball"
        at 1.6 expect log "trigger stay Ball" count 50
        expect log order "trigger enter Ball" "trigger stay Ball" "trigger exit Ball"
        activate "Room"
        expect active "Room/Lamp"
        deactivate "Probe"
        expect inactive "Probe"
        activate "Probe"
        send "Probe" aim "Fire1" 2 "Ball"
        expect log "aim Fire1 2 Ball"
        send "Music" stop
        expect sound "Music" stopped
    )s");
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_THAT(r.err, HasSubstr("11 of 11 expectations held"));
}

TEST_F(Run, MovesStepEachFrameAndLinesPastTheRunAreNotReached) {
    // Ball starts at (0, 10, 0), so halfway through the one second move it is at height 5, and at
    // 1 it has arrived.
    auto r = run({"--seconds", "1.5"}, R"(
        move "Ball" to (0, 0, 0) over 1
        at 0.5 expect position "Ball" (0, 5, 0)
        at 1 expect position "Ball" (0, 0, 0)
        at 2 expect active "Ball"
    )");
    EXPECT_EQ(r.code, 1);
    EXPECT_THAT(r.err, Not(HasSubstr("t.scenario:3:")));
    EXPECT_THAT(r.err, Not(HasSubstr("t.scenario:4:")));
    EXPECT_THAT(r.err, HasSubstr("t.scenario:5: at 2 s: expect active \"Ball\": not reached: the "
                                 "run ended at 1.5 s"));
}

TEST_F(Run, DumpShowsNamedObjectsSavedValuesSettingsAndTheGameState) {
    // A described component that sits on no object, as the game's shared state does.
    app_test::Probe shared;
    // Differs from the default 3 that the scene's Probe holds, so a dump that took the wrong
    // object would show.
    shared.count = 7;
    // Captured by reference; shared outlives the run, as run returns only once the command has
    // finished.
    layer_.sharedState = [&shared](engine::Runtime&) -> engine::Behaviour& { return shared; };
    auto r = run({"--dump", "--seconds", "0", "--set", "coins=5", "--setting",
                  "app.identifier=com.firebell.probe"},
                 "dump \"Probe\"\ndump \"Nowhere\"\n");
    ASSERT_EQ(r.code, 0) << r.err;
    // The log comes first; the dump is the rest of the output.
    const auto start = r.out.find("\n{\n");
    // The search wants a newline before the brace, which the awake lines supply. Parsing also
    // fails if anything but white space follows the JSON.
    ASSERT_NE(start, std::string::npos) << r.out;
    const auto dump = nlohmann::json::parse(r.out.substr(start));

    EXPECT_EQ(dump["game"]["count"], 7);
    EXPECT_EQ(dump["game"]["label"], "ready");
    EXPECT_TRUE(dump["game"]["target"].is_null());
    EXPECT_EQ(dump["saved"]["coins"], 5);
    EXPECT_EQ(dump["device"]["applicationIdentifier"], "com.firebell.probe");
    EXPECT_EQ(dump["scene"]["name"], "Probe");
    EXPECT_TRUE(dump["objects"]["Nowhere"].is_null());
    const auto& probe = dump["objects"]["Probe"];
    EXPECT_EQ(probe["active"], true);
    EXPECT_EQ(probe["position"], nlohmann::json::array({0, 0, 0}));
    const auto& fields = probe["components"][0]["fields"];
    EXPECT_EQ(probe["components"][0]["type"], "Probe");
    EXPECT_EQ(fields["speed"], 2.5);
    EXPECT_EQ(fields["target"], "Room/Lamp");
    EXPECT_EQ(fields["steps"], nlohmann::json::array({4, 5}));
    EXPECT_EQ(fields["tint"], nlohmann::json::array({1, 0, 0, 1}));
    // The enum comes out as its number, Busy being 1, though scripts write the name.
    EXPECT_EQ(fields["mode"], 1);
}

TEST_F(Run, DumpShowsTheAdsAudioAndRatingState) {
    auto r = run({"--dump", "--seconds", "0.5"}, "");
    ASSERT_EQ(r.code, 0) << r.err;
    const auto dump = nlohmann::json::parse(r.out.substr(r.out.find("\n{\n")));
    EXPECT_EQ(dump["ads"], (nlohmann::json{{"initialised", false},
                                           {"banner", false},
                                           {"interstitials", 0},
                                           {"shown", 0},
                                           {"showing", false},
                                           {"consent", nullptr}}));
    EXPECT_EQ(dump["audio"]["paused"], false);
    EXPECT_EQ(dump["audio"]["volume"], 1);
    // Bell holds the same clip but is stopped, so it is missing from the list.
    EXPECT_EQ(dump["audio"]["playing"],
              nlohmann::json::array({{{"object", "Music"}, {"clip", "theme"}}}));
    EXPECT_EQ(dump["rating"]["shown"], false);
    EXPECT_EQ(dump["rating"]["answer"], nullptr);
}

// Headless, the wall clock shows a fixed day, so the same run gives the same dump on any day.
TEST_F(Run, TheWallClockShowsAFixedDayUnlessTheDateIsGiven) {
    auto dumpOf = [&](std::vector<std::string> args) {
        args.insert(args.end(), {"--dump", "--seconds", "1"});
        auto r = run(args);
        EXPECT_EQ(r.code, 0) << r.err;
        std::error_code ec;
        // The first open is saved and would carry over to the next run, so each dump starts from
        // an empty folder. The error code form keeps a failed removal from throwing.
        fs::remove_all(data(), ec);
        return nlohmann::json::parse(r.out.substr(r.out.find("\n{\n")));
    };
    const auto first = dumpOf({});
    EXPECT_EQ(first, dumpOf({}));
    // The date counts seconds and the saved value minutes, hence the division by 60.
    EXPECT_EQ(first["saved"]["rating.firstOpenMinute"], engine::kFixedDate / 60);
    const auto later = dumpOf({"--date", "2030-06-01"});
    EXPECT_EQ(later["saved"]["rating.firstOpenMinute"], *engine::parseDate("2030-06-01") / 60);
}

TEST_F(Run, TheRatingPromptCountsDaysByTheGivenDate) {
    // The zeros take launches, events and play time out of the decision, leaving the three days to
    // settle it.
    const std::vector<std::string> due = {
        "--setting", "rating.minLaunches=0",    "--setting", "rating.minCustomEvents=0",
        "--setting", "rating.minPlayMinutes=0", "--setting", "rating.minDaysSinceFirstOpen=3"};
    auto with = [&](const char* date, const char* script) {
        auto args = due;
        args.insert(args.end(), {"--date", date});
        return run(args, script);
    };
    // This run also saves the first open as 1 March, from which the later ones count, so the order
    // of the three matters.
    EXPECT_EQ(with("2025-03-01", "at 0.1 expect rating due = false\n").code, 0);
    // Only two days have passed. The line expects true on purpose, so that its failure shows the
    // false that was seen.
    auto early = with("2025-03-03", "at 0.1 expect rating due = true\n");
    EXPECT_THAT(early.err, HasSubstr("saw false"));
    // 4 March is exactly three days on, and the limit is inclusive.
    auto r = with("2025-03-04", "at 0.1 expect rating due = true\n");
    EXPECT_EQ(r.code, 0) << r.err;
}

TEST_F(Run, ABadDateIsRefused) {
    // A day that does not exist, a short year, a day before 1970, a one-digit month, and no date
    // at all.
    for (const char* date : {"2025-02-30", "25-01-01", "1969-12-31", "2025-1-01", "tomorrow"}) {
        auto r = run({"--date", date});
        EXPECT_EQ(r.code, 2) << date;
        EXPECT_THAT(r.err, HasSubstr("expected a day as YYYY-MM-DD from 1970-01-01 on, got " +
                                     std::string(date)));
    }
}

// Names from the command line and the script are bytes; the dump shows them, it never throws.
TEST_F(Run, DumpOfNamesThatAreNotUtf8StillPrints) {
    // Neither byte can occur in valid UTF-8. They go to different parts of the dump, so that their
    // replacements do not clash.
    auto r = run({"--dump", "--seconds", "0", "--set", "\xff=1"}, "dump \"\xfe\"\n");
    ASSERT_EQ(r.code, 0) << r.err;
    const auto start = r.out.find("\n{\n");
    ASSERT_NE(start, std::string::npos) << r.out;
    const auto dump = nlohmann::json::parse(r.out.substr(start));
    // These three bytes are U+FFFD, the replacement character, in UTF-8; it takes the place of the
    // bad byte.
    EXPECT_EQ(dump["saved"]["\xEF\xBF\xBD"], 1);
    EXPECT_TRUE(dump["objects"]["\xEF\xBF\xBD"].is_null());
}

}  // namespace

namespace {

// A gate that opens by its animation: the trigger comes from the script, the event and the
// root motion from the controller, played in game time as in a window.
TEST_F(Run, AnimationOpensTheGateAndTheDumpShowsItsState) {
    // The end line sets the length here, in place of --seconds. The 1.5 seconds between the
    // trigger and the check leave the animation time to reach its event.
    auto r = run({"Gate", "--dump"}, R"(
        at 0.5 send "Gate" setTrigger "open"
        at 2 expect log "hello open gate"
        dump "Gate"
        at 3 end
    )");
    ASSERT_EQ(r.code, 0) << r.err;
    const auto start = r.out.find("\n{\n");
    ASSERT_NE(start, std::string::npos) << r.out;
    const auto gate = nlohmann::json::parse(r.out.substr(start))["objects"]["Gate"];
    EXPECT_NEAR(gate["position"][1].get<double>(), 2, 1e-5);
    const auto& animator = gate["components"][0]["animator"];
    EXPECT_EQ(animator["state"], "Open");
    // Null means no transition is under way: the gate has fully arrived in Open.
    EXPECT_EQ(animator["transitionFrom"], nullptr);
    // The script set this trigger and the transition used it up, so it reads false again.
    EXPECT_EQ(animator["parameters"], (nlohmann::json{{"open", false}}));
    EXPECT_GT(animator["normalizedTime"].get<double>(), 0.5);
    EXPECT_LT(animator["normalizedTime"].get<double>(), 1);
    EXPECT_EQ(gate["components"][0]["fields"]["controller"], "gateMachine");
}

}  // namespace
