/*
 * Checks the shared game state from inside and from outside. Inside, GameManager and its field
 * table are used directly on test stages. Outside, the program's run command is called in this
 * process with a new data folder, and its JSON dump and analytics file are parsed. Both sides are
 * held to the same key list, so a field added, renamed or removed fails them until the list is
 * changed too.
 */
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <gmock/gmock.h>
#include <nlohmann/json.hpp>

#include "app/cli.h"
#include "engine/reflect/type_info.h"
#include "game/state/progress_keys.h"
#include "tests/game/support/game_stage.h"

namespace {

namespace fs = std::filesystem;
using firebell::GameManager;
using ::testing::ElementsAreArray;
using ::testing::UnorderedElementsAreArray;

/// The real program's `run` on the shipped content, with a data folder of its own.
struct FreshProgram {
    // Owned by this object and removed with it. Empty when the folder could not be made.
    fs::path data;
    // Replaced by each run(), not added to.
    std::string out, err;
    // Stays -1 until run() has been called, so a check for 0 cannot pass on a program that was not
    // started.
    int code = -1;

    // mkdtemp writes the chosen name over the six X characters, so it needs a buffer it may
    // change. The condition is evaluated first, which means dir already holds the real name when
    // the path is built from it. On failure mkdtemp returns null and data is left empty.
    FreshProgram() {
        std::string dir = (fs::temp_directory_path() / "firebell-state-XXXXXX").string();
        data = ::mkdtemp(dir.data()) ? fs::path(dir) : fs::path();
    }
    // The error_code form reports a failed removal without throwing; an exception leaving a
    // destructor would end the whole test program. The empty check skips removal when no folder
    // was made.
    ~FreshProgram() {
        std::error_code ec;
        if (!data.empty()) fs::remove_all(data, ec);
    }
    // Wraps the caller's arguments: {"0", "--seconds", "0"} becomes run 0 --seconds 0 --data and
    // the folder. Calling it again on the same object reuses that folder, so what the first run
    // saved is still there.
    void run(std::vector<std::string> args) {
        args.insert(args.begin(), "run");
        args.insert(args.end(), {"--data", data.string()});
        std::ostringstream o, e;
        code = app::runFirebell(args, app::linkedGameLayer(), o, e);
        out = o.str();
        err = e.str();
    }
    /// The JSON that follows the log in the output.
    nlohmann::json dump() const {
        // With a log in front, the dump is found by a brace alone on its line, so a brace inside a
        // log message does not match. The text cut out then begins with the line break, which the
        // parser skips as white space. Without a dump the result is a null value rather than an
        // error.
        const auto start = out.starts_with("{") ? 0 : out.find("\n{\n");
        return start == std::string::npos ? nlohmann::json()
                                          : nlohmann::json::parse(out.substr(start));
    }
    std::vector<nlohmann::json> analytics() const {
        std::vector<nlohmann::json> lines;
        // A missing file is not an error: the first getline fails and the result is empty. A line
        // that is not valid JSON makes parse throw, which fails the calling test.
        std::ifstream in(data / "analytics.jsonl");
        for (std::string line; std::getline(in, line);)
            lines.push_back(nlohmann::json::parse(line));
        return lines;
    }
};

// The keys of the dump's shared state: tools that read dumps depend on every one of them.
const std::vector<std::string> kSharedStateKeys = {"arrowPos",
                                                   "nextLevel",
                                                   "parkCounter",
                                                   "rockCounter",
                                                   "showtag",
                                                   "firsttimetag",
                                                   "stopRePos",
                                                   "liftslabs",
                                                   "onceTime",
                                                   "countSlabs",
                                                   "objName",
                                                   "rotArrows",
                                                   "first",
                                                   "ShowButtons",
                                                   "firstArrow",
                                                   "secArrow",
                                                   "countCont",
                                                   "eighthlevelCounter",
                                                   "eighthlevelCounter1",
                                                   "eighthlevelCounter2",
                                                   "countContainers",
                                                   "parkingGoalOpen",
                                                   "showCraneControls",
                                                   "FadeProcess",
                                                   "firstCarKin",
                                                   "secCarKin",
                                                   "drillBtnbool",
                                                   "drillBarCount",
                                                   "drillCounter",
                                                   "darar",
                                                   "b_ExitDialogEnable",
                                                   "countChors",
                                                   "carNum",
                                                   "playerNumber",
                                                   "healthValue",
                                                   "levelTargets",
                                                   "achiveAllTargets",
                                                   "firsttime",
                                                   "respawnPos",
                                                   "enemyLapCounter",
                                                   "totalGameLaps",
                                                   "poniHealth",
                                                   "coins",
                                                   "playerRank",
                                                   "stopRotation",
                                                   "enemiesCount",
                                                   "gymIn",
                                                   "classRoomIn",
                                                   "libraryIn",
                                                   "corriderIn",
                                                   "OutDoor",
                                                   "nextActive",
                                                   "changeDir",
                                                   "changeMode",
                                                   "changeMode1",
                                                   "firstTime",
                                                   "changeCameraState",
                                                   "modeNum",
                                                   "startWaterThrowing",
                                                   "showLevelComplete",
                                                   "targetedAreas",
                                                   "doorOpenBool",
                                                   "doorOpenBool1",
                                                   "doorOpenBool2",
                                                   "doorOpenBool3",
                                                   "doorName",
                                                   "countRates",
                                                   "LevelCompleteAd",
                                                   "boolyesno",
                                                   "link",
                                                   "texture",
                                                   "IsServerAdShowed"};

TEST(GameManager, OneForEachRuntimeMadeOnFirstUseAndKeptAcrossSceneLoads) {
    // Two stages bring two runtimes, which is what tells a state for each runtime from one global
    // shared by the process.
    firebell::testing::GameStage stage, other;
    GameManager& state = GameManager::Instance(stage.runtime());
    EXPECT_EQ(&GameManager::Instance(stage.runtime()), &state);
    EXPECT_NE(&GameManager::Instance(other.runtime()), &state);

    // Must differ from the starting value of 0, or a state rebuilt during a load would look the
    // same as one that was kept.
    state.countChors = 3;
    ASSERT_TRUE(stage.load(R"({"objects": [{"name": "A"}]})"));
    ASSERT_TRUE(stage.load(R"({"objects": [{"name": "B"}]})"));
    EXPECT_EQ(GameManager::Instance(stage.runtime()).countChors, 3);
    EXPECT_EQ(GameManager::Instance(other.runtime()).countChors, 0) << "no state leaks across";
}

// Scripts and tools reach the fields by name; no scene can make a second shared state.
TEST(GameManager, FieldsAreReadAndSetByName) {
    firebell::testing::GameStage stage;
    GameManager& state = stage.game();
    const engine::TypeInfo& type = state.typeInfo();
    std::vector<std::string> names;
    for (const auto& f : type.fields)
        names.push_back(f.name);
    // Compared in order here, because the field table keeps the order of declaration.
    EXPECT_THAT(names, ElementsAreArray(kSharedStateKeys)) << "every field, in declared order";

    // Written through the table and read from the member, which proves that the name is bound to
    // the right field. The value differs from the starting modeNum of 1.
    ASSERT_TRUE(type.field("modeNum")->set(state, engine::Value(2)));
    EXPECT_EQ(state.modeNum, 2);
    // A value of the wrong type is refused by returning false, and the field keeps its 2 rather
    // than being reset or half written.
    EXPECT_FALSE(type.field("modeNum")->set(state, engine::Value(std::string("two"))));
    EXPECT_EQ(state.modeNum, 2);
    // The opposite direction to modeNum: set on the member, read back through the table.
    state.respawnPos = {1, 2, 3};
    EXPECT_EQ(*type.field("respawnPos")->get(state).as<engine::Vector3>(),
              engine::Vector3(1, 2, 3));
    // Names are matched by case, and an unknown one gives a null pointer, so callers have to check
    // before using the field.
    EXPECT_EQ(type.field("modenum"), nullptr);
    // The scene registry does not know the type, so a component entry with this name has nothing
    // to create.
    EXPECT_EQ(stage.registry().type("GameManager"), nullptr);

    // What the program hands its scripts and its dump.
    const app::GameLayer layer = app::linkedGameLayer();
    // Addresses are compared, not contents: the program's layer has to hand out this very object,
    // or scripts would change a copy that the game does not read.
    EXPECT_EQ(&layer.sharedState(stage.runtime()), &state);
    EXPECT_EQ(layer.sharedStateType, &type);
}

TEST(FreshProgram, DumpShowsTheSharedStateOfAGameJustStarted) {
    FreshProgram program;
    // With zero seconds the dump is taken before game time passes, so the values below are
    // starting values and not the result of play.
    program.run({"0", "--seconds", "0", "--dump"});
    ASSERT_EQ(program.code, 0) << program.err;
    // If no dump was found this is a null value without keys, and the key comparison below reports
    // it.
    const nlohmann::json game = program.dump()["game"];
    std::vector<std::string> keys;
    for (const auto& [key, value] : game.items())
        keys.push_back(key);
    // Order is left out here, unlike in the field table test: this JSON type keeps its object keys
    // sorted, so the declared order is lost.
    EXPECT_THAT(keys, UnorderedElementsAreArray(kSharedStateKeys));
    // What the first screens and the first level rely on.
    EXPECT_EQ(game["modeNum"], 1);
    EXPECT_EQ(game["carNum"], 1);
    EXPECT_EQ(game["healthValue"], 100);
    EXPECT_EQ(game["objName"], "Model_Trucks_Flatbed");
    EXPECT_EQ(game["respawnPos"], nlohmann::json::array({0, 0, 0}));
    // An unset object reference is dumped as null, while an unset string such as doorName is
    // dumped as empty text. A reader of dumps has to tell the two apart.
    EXPECT_TRUE(game["texture"].is_null());
    EXPECT_EQ(game["doorName"], "");
}

// The number follows the text directly, 7 giving rankOfLevel7. A value stored under one spelling
// is not found under another, so a change here would cut off ranks already saved.
TEST(ProgressKeys, RankKeyHasNoSeparator) {
    EXPECT_EQ(firebell::keys::rankOfLevel(7), "rankOfLevel7");
}

// The main menu's analytics component: one session, then the design event after it.
TEST(GameAnalyticsScript, StartsTheSessionAndSendsTheDesignEvent) {
    FreshProgram program;
    // Half a second of game time lets the menu's component start and send, which a run of zero
    // seconds would not show.
    program.run({"0", "--seconds", "0.5"});
    ASSERT_EQ(program.code, 0) << program.err;
    const auto events = program.analytics();
    // Stops the test on a wrong count, since the lines below index the vector and would read past
    // its end. Exactly two also rules out a session started twice or an event sent again in later
    // frames.
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0]["event"], "session_start");
    // The name sent is literally eventName, not a placeholder for a field of that name. Its
    // position after session_start matters as much as its content.
    EXPECT_EQ(events[1]["event"], "eventName");
    EXPECT_EQ(events[1]["kind"], "design");
    EXPECT_EQ(events[1]["value"], 50);
}

}  // namespace
